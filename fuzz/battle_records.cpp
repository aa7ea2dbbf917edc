// The battle records on arbitrary text: the battle result of section '8', the
// battle statistics of section 'z', the opponent-name word form and the army
// experience line. A malformed text must end in FormatError; a record that
// reads must write a text that reads back to the same text, and the opponent
// word must stay one word whatever the name holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "tuning/ArmyExperience.h"
#include "tuning/BattleStatsTracker.h"
#include "tuning/CompletedBattleInfo.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void BattleResult(const std::string& text) {
  std::unique_ptr<CompletedBattleInfo> first;
  try {
    StringTextReader reader(text);
    first = CompletedBattleInfo::DeserializeForClient(reader);
  } catch (const FormatError&) {
    return;
  }
  std::string written;
  try {
    written = first->SerializeForClient();
  } catch (const FormatError&) {
    // Only an id read from an unquoted word can hold a quote.
    Check(first->BattleID.find('"') != std::string::npos);
    return;
  }
  StringTextReader again(written);
  auto second = CompletedBattleInfo::DeserializeForClient(again);
  Check(second->SerializeForClient() == written);
  Check(second->BattleID == first->BattleID);
  Check(second->Friendly == first->Friendly);
  Check(second->WasDuelBattle() == first->WasDuelBattle());
}

void BattleStatistics(const std::string& text) {
  std::optional<BattleStatsTracker> first;
  try {
    StringTextReader reader(text);
    first.emplace(reader);
  } catch (const FormatError&) {
    return;
  }
  const std::string written = first->Serialize();
  StringTextReader again(written);
  BattleStatsTracker second(again);
  Check(second.Serialize() == written);
}

// The text as the token reader sees it: invalid UTF-8 bytes become U+FFFD.
std::string AsRead(const std::string& text) {
  StringTextReader reader(text);
  std::string out;
  for (int32_t c = reader.Read(); c != TextReader::EndOfText; c = reader.Read()) TextReader::AppendUtf8(out, c);
  return out;
}

void OpponentWord(const std::string& name) {
  const std::string word = CompletedBattleInfo::EncodeOpponentName(name);
  Check(!word.empty());
  if (word.front() == '"') return;  // the writer refuses such names
  StringTextReader reader(word + " tail");
  std::optional<std::string> read = ParsingHelpers::ReadWord(reader);
  Check(read && *read == AsRead(word));
  std::optional<std::string> tail = ParsingHelpers::ReadWord(reader);
  Check(tail && *tail == "tail");
  // A decoded word has blanks only, which encode back to the same word.
  const std::string back = CompletedBattleInfo::DecodeOpponentName(*read);
  if (*read != CompletedBattleInfo::EmptyOpponentWord) Check(CompletedBattleInfo::EncodeOpponentName(back) == *read);
}

void ArmyExperienceLine(std::string_view text) {
  std::unique_ptr<ArmyExperience> first;
  try {
    first = ArmyExperience::Deserialize(text);
  } catch (const FormatError&) {
    return;
  }
  const std::string written = ArmyExperience::Serialize(first.get());
  auto second = ArmyExperience::Deserialize(written);
  Check(ArmyExperience::Serialize(second.get()) == written);
  if (second) {
    (void)second->TotalExperiencePoints();
    (void)second->FirstBloodBonusExperiencePoints();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  BattleResult(text);
  BattleStatistics(text);
  OpponentWord(text);
  ArmyExperienceLine(text);
  return 0;
}
