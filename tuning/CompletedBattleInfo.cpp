#include "tuning/CompletedBattleInfo.h"

#include <charconv>
#include <optional>

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

namespace {

void AppendBool(std::string& out, bool v) { out += v ? "True " : "False "; }

void AppendInt(std::string& out, int32_t v) {
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
  out += ' ';
}

bool ReadBool(TextReader& r) { return ParsingHelpers::ParseBool(ParsingHelpers::ReadWordView(r)); }
int32_t ReadInt(TextReader& r) { return ParsingHelpers::ParseInt32(ParsingHelpers::ReadWordView(r)); }

// Decodes one UTF-8 code point at i (advancing i); invalid bytes read as one
// replacement each, as the token reader sees them.
int32_t NextCodePoint(const std::string& s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  int32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 0x2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += len;
  return cp;
}

}  // namespace

std::string CompletedBattleInfo::EncodeOpponentName(const std::string& name) {
  if (name.empty()) return EmptyOpponentWord;
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    std::size_t start = i;
    int32_t cp = NextCodePoint(name, i);
    // Any white space would end the word early and shift every later field.
    if (TextReader::IsWhiteSpace(cp))
      out += '=';
    else
      out.append(name, start, i - start);
  }
  return out;
}

std::string CompletedBattleInfo::DecodeOpponentName(const std::string& word) {
  if (word == EmptyOpponentWord) return std::string();
  std::string out = word;
  for (char& c : out)
    if (c == '=') c = ' ';
  return out;
}

std::unique_ptr<CompletedBattleInfo> CompletedBattleInfo::DeserializeForClient(TextReader& reader) {
  auto info = std::make_unique<CompletedBattleInfo>();
  // An empty pair of quotes reads as no word: the empty battle id.
  info->BattleID = ParsingHelpers::ReadWord(reader).value_or(std::string());
  info->PlayerWon = ReadBool(reader);
  info->Surrendered = ReadBool(reader);
  info->Truncated = ReadBool(reader);
  info->Experience = ReadInt(reader);
  info->RewardBonus = ReadBool(reader);
  info->Difficulty = ReadInt(reader);
  info->PlayerUsedPowers = ReadBool(reader);
  info->PlayerUsedConsumable = ReadBool(reader);
  info->KilledEnemyUnitCount = ReadInt(reader);
  info->KilledEnemyPictsCount = ReadInt(reader);
  info->PerfectChargeCount = ReadInt(reader);
  info->ArtilleryKillCount = ReadInt(reader);
  std::optional<std::string> opponent = ParsingHelpers::ReadWord(reader);
  if (!opponent) throw FormatError("expected the opponent word, found the end of the text");
  info->OpponentName = DecodeOpponentName(*opponent);
  info->Friendly = ReadBool(reader);
  return info;
}

std::string CompletedBattleInfo::SerializeForClient() const {
  if (BattleID.find('"') != std::string::npos)
    throw FormatError("a battle id holding a double quote cannot be written");
  std::string opponent = EncodeOpponentName(OpponentName);
  if (opponent.front() == '"') throw FormatError("an opponent name beginning with a double quote cannot be written");

  std::string out = "\"";
  out += BattleID;
  out += "\" ";
  AppendBool(out, PlayerWon);
  AppendBool(out, Surrendered);
  AppendBool(out, Truncated);
  AppendInt(out, Experience);
  AppendBool(out, RewardBonus);
  AppendInt(out, Difficulty);
  AppendBool(out, PlayerUsedPowers);
  AppendBool(out, PlayerUsedConsumable);
  AppendInt(out, KilledEnemyUnitCount);
  AppendInt(out, KilledEnemyPictsCount);
  AppendInt(out, PerfectChargeCount);
  AppendInt(out, ArtilleryKillCount);
  out += opponent;
  out += ' ';
  AppendBool(out, Friendly);
  return out;
}
