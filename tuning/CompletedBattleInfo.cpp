#include "tuning/CompletedBattleInfo.h"

#include <optional>

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/Words.h"
#include "base/Utf8.h"

namespace {

// Decodes one UTF-8 code point at i (advancing i); a broken sequence reads as
// one replacement, as the token reader sees it.
int32_t NextCodePoint(const std::string& s, std::size_t& i) {
  const Utf8::CodePoint read = Utf8::Decode(s, i);
  i += read.Length;
  return static_cast<int32_t>(read.Value);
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
  info->PlayerWon = Words::ReadBool(reader);
  info->Surrendered = Words::ReadBool(reader);
  info->Truncated = Words::ReadBool(reader);
  info->Experience = Words::ReadInt(reader);
  info->RewardBonus = Words::ReadBool(reader);
  info->Difficulty = Words::ReadInt(reader);
  info->PlayerUsedPowers = Words::ReadBool(reader);
  info->PlayerUsedConsumable = Words::ReadBool(reader);
  info->KilledEnemyUnitCount = Words::ReadInt(reader);
  info->KilledEnemyPictsCount = Words::ReadInt(reader);
  info->PerfectChargeCount = Words::ReadInt(reader);
  info->ArtilleryKillCount = Words::ReadInt(reader);
  std::optional<std::string> opponent = ParsingHelpers::ReadWord(reader);
  if (!opponent) throw FormatError("expected the opponent word, found the end of the text");
  info->OpponentName = DecodeOpponentName(*opponent);
  info->Friendly = Words::ReadBool(reader);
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
  Words::WriteBool(out, PlayerWon);
  Words::WriteBool(out, Surrendered);
  Words::WriteBool(out, Truncated);
  Words::WriteInt(out, Experience);
  Words::WriteBool(out, RewardBonus);
  Words::WriteInt(out, Difficulty);
  Words::WriteBool(out, PlayerUsedPowers);
  Words::WriteBool(out, PlayerUsedConsumable);
  Words::WriteInt(out, KilledEnemyUnitCount);
  Words::WriteInt(out, KilledEnemyPictsCount);
  Words::WriteInt(out, PerfectChargeCount);
  Words::WriteInt(out, ArtilleryKillCount);
  out += opponent;
  out += ' ';
  Words::WriteBool(out, Friendly);
  return out;
}
