/*
 * Reads, writes and checks a place in the tutorial script, and answers look-ahead questions about
 * it. The script is cut into sections at its restore points; a place is a section index plus an
 * offset from that section's start. ReadPosition rejects negative numbers, while PastEnd and
 * Command deal with the upper end of the script.
 */
#include "tutorial/shared/SharedRealmTutorial.h"

#include <stdexcept>

#include "realm/model/StreamWords.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "tutorial/shared/TutorialCommandSequence.h"

namespace VorudizovEdade {

void TutorialSection::Initialise(TextReader* reader) {
  if (reader == nullptr) {
    // Length 0 is what makes Enabled() answer false, so a missing reader switches the tutorial
    // off.
    StartIndex = Length = CommandIndex = 0;
    return;
  }
  // Read into locals so a bad word leaves the section unchanged.
  const int32_t start = ParsingHelpers::ReadInt(*reader);
  // The words come as start, length, command, which is not the order in which the fields are
  // declared.
  const int32_t length = ParsingHelpers::ReadInt(*reader);
  const int32_t command = ParsingHelpers::ReadInt(*reader);
  StartIndex = start;
  Length = length;
  CommandIndex = command;
}

std::string TutorialSection::Serialize(bool serverSave) const {
  std::string out;
  ParsingHelpers::WriteInt(out, StartIndex);
  ParsingHelpers::WriteInt(out, Length);
  // With start 12, length 5 and command 3 this writes 12 5 3, or 12 5 0 for a server save.
  ParsingHelpers::WriteInt(out, serverSave ? 0 : CommandIndex);
  return out;
}

std::vector<int32_t> SharedRealmTutorial::GetSectionsStarts() {
  const auto& commands = TutorialCommandSequence::Commands();
  std::vector<int32_t> starts;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    // Index 0 counts even when it is no restore point, and the single test keeps it from being
    // listed twice. Restore points at 4 and 9 give 0, 4, 9.
    if (i == 0 || commands[i]->Type() == TutorialCommandType::RestorePoint) starts.push_back(static_cast<int32_t>(i));
  }
  return starts;
}

int32_t SharedRealmTutorial::GetSectionLength(int32_t sectionIndex) {
  const std::vector<int32_t> starts = GetSectionsStarts();
  const auto n = static_cast<int32_t>(starts.size());
  if (sectionIndex < 0) throw std::out_of_range("GetSectionLength: negative section index");
  if (sectionIndex > n - 1) return 0;
  // The last section has no following start and runs to the end of the script. With starts 0, 4, 9
  // and 12 commands the lengths are 4, 5 and 3.
  if (sectionIndex == n - 1) return TutorialCommandSequence::CommandCount - starts[sectionIndex];
  return starts[sectionIndex + 1] - starts[sectionIndex];
}

bool SharedRealmTutorial::TutorialCommandBreaksAdvisorFlow(TutorialCommandType command) {
  using T = TutorialCommandType;
  switch (command) {
    case T::SendMetrics:
    case T::LockCameraInput:
    case T::ClearSelection:
    case T::SpawnBanditCamp:
    case T::PrepBlacksmith:
    case T::SetDigsiteLocation:
    case T::MoveCameraToCell:
    case T::ForceSelectCell:
    case T::HighlightQuestPanel:
    case T::HighlightWorkerPanel:
    case T::HighlightPickup:
    case T::HighlightButton:
    case T::HighlightCell:
    case T::ShowObjectives:
    case T::ShowHighlights:
    case T::ShowLastCompletedObjectives:
    case T::SetNextArmyPanelPage:
    case T::AdvanceHonorLevel:
    case T::SetPlayerResource:
    case T::StartKingsPath:
    case T::StartHonorLevelQuests:
    case T::AwardAdvisor:
    case T::HighlightAdvisorIcon: return false;
    // A command type not listed above counts as breaking the flow, so a new silent command must be
    // added to the list.
    default: return true;
  }
}

bool SharedRealmTutorial::NextAdvisorPanelIsFlowing() const {
  const std::vector<int32_t> starts = GetSectionsStarts();
  const auto& commands = TutorialCommandSequence::Commands();
  const auto n = static_cast<int32_t>(starts.size());
  // Positions are checked when read; a section outside the script still
  // ends the scan instead of indexing outside it.
  if (m_sectionIndex < 0 || m_sectionIndex >= n || m_section.CommandIndex < 0) return false;
  int32_t s = m_sectionIndex;
  // 64 bits wide, so the increment below cannot overflow even from the largest 32-bit command
  // index.
  int64_t i = m_section.CommandIndex;
  while (true) {
    // Steps first, so the current command itself is not judged.
    ++i;
    if (i >= GetSectionLength(s)) {
      ++s;
      if (s >= n) return false;
      // A later section opens with a restore point, which breaks the flow, so a scan that gets
      // here ends with false.
      i = 0;
    }
    const TutorialCommandType t = commands[static_cast<std::size_t>(starts[s] + i)]->Type();
    if (t == TutorialCommandType::TutorialComplete || static_cast<int32_t>(t) > 43) return false;
    if (!TutorialCommandBreaksAdvisorFlow(t)) continue;
    return t == TutorialCommandType::ShowAdvisorStory || t == TutorialCommandType::ShowAdvisorInstruction;
  }
}

bool SharedRealmTutorial::Position::PastEnd() const { return ScriptIndex() >= TutorialCommandSequence::CommandCount; }

const TutorialCommand& SharedRealmTutorial::Position::Command() const {
  // The two parts are tested separately because their sum can hide a negative one: start -1 with
  // command 1 would give index 0.
  if (Section.StartIndex < 0 || Section.CommandIndex < 0 || PastEnd())
    throw std::out_of_range("tutorial position outside the script");
  return *TutorialCommandSequence::Commands()[static_cast<std::size_t>(ScriptIndex())];
}

SharedRealmTutorial::Position SharedRealmTutorial::ReadPosition(TextReader& reader) {
  Position position;
  position.SectionIndex = ParsingHelpers::ReadInt(reader);
  position.Section.Initialise(&reader);
  // The checks run after all four words are read, so the reader has already moved past the
  // position when one of them throws.
  if (position.SectionIndex < 0) throw FormatError("tutorial position: negative section index");
  if (position.Section.StartIndex < 0) throw FormatError("tutorial position: negative start index");
  if (position.Section.CommandIndex < 0) throw FormatError("tutorial position: negative command index");
  return position;
}

}  // namespace VorudizovEdade
