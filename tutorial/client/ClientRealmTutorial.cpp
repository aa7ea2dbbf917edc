/*
 * Turns each position read from the server into at most one pending command, dropping repeats and
 * positions past the script's end.
 */
#include "tutorial/client/ClientRealmTutorial.h"

#include "base/DebugHelpers.h"

namespace ZarizadirEzoder {

using VorudizovEdade::TutorialState;

VorudizovEdade::TutorialState ClientRealmTutorial::Initialise(TextReader& reader) {
  const VorudizovEdade::TutorialSection old = m_section;
  const Position position = ReadPosition(reader);

  // The waiting command is compared only when no command is pending.
  const auto& known = m_pendingCommand ? m_pendingCommand : m_waitingCommand;
  if (known && known->SectionIndex == position.SectionIndex &&
      known->CommandIndex == position.Section.CommandIndex) {
    const std::pair<int32_t, int32_t> repeated{position.SectionIndex, position.Section.CommandIndex};
    if (m_loggedSkip != repeated) {
      DebugHelpers::Log("** TutorialState SKIPPED initialize due to matching states");
      m_loggedSkip = repeated;
    }
    return TutorialState::Continue;
  }
  m_loggedSkip.reset();
  if (position.SectionIndex > m_sectionIndex) ++m_laterSections;

  m_sectionIndex = position.SectionIndex;
  m_section = position.Section;
  if (position.PastEnd()) return TutorialState::End;
  // Two sections can reach the same script entry: an old start of 4 with command index 3 equals
  // script index 7, so the command there is not queued again.
  if (old.Length != 0 && int64_t{old.StartIndex} + old.CommandIndex == position.ScriptIndex())
    return TutorialState::Continue;
  m_pendingCommand.emplace(position.Command(), position.SectionIndex, position.Section.CommandIndex);
  return TutorialState::Continue;
}

}  // namespace ZarizadirEzoder
