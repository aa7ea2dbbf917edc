/*
 * Turns a finished battle's record into one run of fifteen words and back. Writer and reader each
 * list the fields by hand in one shared order, so a change to one needs the same change in the
 * other. The opponent name passes through its own encoding on the way out and the reverse on the
 * way in. Fields outside that list, such as TimeSinceBattle and DecadeIndex, are not carried and
 * come back with their defaults.
 */
#include "tuning/CompletedBattleInfo.h"

#include <optional>

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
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
  // An empty name still needs a word of its own, or the field would vanish between two blanks.
  if (name.empty()) return EmptyOpponentWord;
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    std::size_t start = i;
    // After this call, start to i spans the raw bytes of one code point. They are copied
    // unchanged, while a white space of several bytes shrinks to a single "=": "Al Bo" becomes
    // "Al=Bo".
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
  // Going byte by byte is enough, since in UTF-8 the "=" byte never occurs inside a longer
  // sequence.
  for (char& c : out)
    if (c == '=') c = ' ';
  return out;
}

std::unique_ptr<CompletedBattleInfo> CompletedBattleInfo::DeserializeForClient(TextReader& reader) {
  auto info = std::make_unique<CompletedBattleInfo>();
  // An empty pair of quotes reads as no word: the empty battle id.
  info->BattleID = ParsingHelpers::ReadWord(reader).value_or(std::string());
  info->PlayerWon = ParsingHelpers::ReadBool(reader);
  info->Surrendered = ParsingHelpers::ReadBool(reader);
  info->Truncated = ParsingHelpers::ReadBool(reader);
  info->Experience = ParsingHelpers::ReadInt(reader);
  info->RewardBonus = ParsingHelpers::ReadBool(reader);
  info->Difficulty = ParsingHelpers::ReadInt(reader);
  info->PlayerUsedPowers = ParsingHelpers::ReadBool(reader);
  info->PlayerUsedConsumable = ParsingHelpers::ReadBool(reader);
  info->KilledEnemyUnitCount = ParsingHelpers::ReadInt(reader);
  info->KilledEnemyPictsCount = ParsingHelpers::ReadInt(reader);
  info->PerfectChargeCount = ParsingHelpers::ReadInt(reader);
  info->ArtilleryKillCount = ParsingHelpers::ReadInt(reader);
  std::optional<std::string> opponent = ParsingHelpers::ReadWord(reader);
  // Unlike the battle id, a missing word is an error here, because even an empty name is written
  // as a word.
  if (!opponent) throw FormatError("expected the opponent word, found the end of the text");
  info->OpponentName = DecodeOpponentName(*opponent);
  info->Friendly = ParsingHelpers::ReadBool(reader);
  return info;
}

std::string CompletedBattleInfo::SerializeForClient() const {
  // The id is written between quotes, so a quote inside it would end the word early.
  if (BattleID.find('"') != std::string::npos)
    throw FormatError("a battle id holding a double quote cannot be written");
  std::string opponent = EncodeOpponentName(OpponentName);
  // Calling front() relies on the encoded name never being empty.
  if (opponent.front() == '"') throw FormatError("an opponent name beginning with a double quote cannot be written");

  std::string out = "\"";
  out += BattleID;
  out += "\" ";
  ParsingHelpers::WriteBool(out, PlayerWon);
  ParsingHelpers::WriteBool(out, Surrendered);
  ParsingHelpers::WriteBool(out, Truncated);
  ParsingHelpers::WriteInt(out, Experience);
  ParsingHelpers::WriteBool(out, RewardBonus);
  ParsingHelpers::WriteInt(out, Difficulty);
  ParsingHelpers::WriteBool(out, PlayerUsedPowers);
  ParsingHelpers::WriteBool(out, PlayerUsedConsumable);
  ParsingHelpers::WriteInt(out, KilledEnemyUnitCount);
  ParsingHelpers::WriteInt(out, KilledEnemyPictsCount);
  ParsingHelpers::WriteInt(out, PerfectChargeCount);
  ParsingHelpers::WriteInt(out, ArtilleryKillCount);
  out += opponent;
  out += ' ';
  ParsingHelpers::WriteBool(out, Friendly);
  return out;
}
