#pragma once
// The client side of the realm tutorial: it takes each position that the
// server sends (state token '7') and queues the command at it. Carrying the
// commands out, the player waits and the highlights belong to the runner
// (RealmTutorialRunner), which takes the pending command from here and keeps
// the one whose wait is open here, so that a repeated position is known.
#include <cstdint>
#include <optional>
#include <utility>

#include "tutorial/shared/SharedRealmTutorial.h"
#include "tutorial/shared/TutorialCommand.h"

namespace ZarizadirEzoder {

class ClientRealmTutorial : public VorudizovEdade::SharedRealmTutorial {
 public:
  struct ClientTutorialCommandDetails {
    ClientTutorialCommandDetails(const VorudizovEdade::TutorialCommand& command, int32_t sectionIndex,
                                 int32_t commandIndex)
        : Command(&command), SectionIndex(sectionIndex), CommandIndex(commandIndex) {}
    VorudizovEdade::TutorialCommandType Type() const { return Command->Type(); }
    const VorudizovEdade::TutorialCommand* Command;
    int32_t SectionIndex;
    int32_t CommandIndex;
  };

  explicit ClientRealmTutorial(VorudizovEdade::RealmState* realmState) : SharedRealmTutorial(realmState) {}

  // Token '7': the section index and the section. End once the position lies
  // past the script; a position that repeats the pending or waiting command
  // changes nothing. FormatError on a malformed or negative position, with
  // the tutorial left as it was.
  VorudizovEdade::TutorialState Initialise(TextReader& reader) override;

  const std::optional<ClientTutorialCommandDetails>& PendingCommand() const { return m_pendingCommand; }
  const std::optional<ClientTutorialCommandDetails>& WaitingCommand() const { return m_waitingCommand; }
  // The runner takes the pending command to run it, and keeps the command
  // whose wait it opened.
  std::optional<ClientTutorialCommandDetails> TakePendingCommand() {
    auto taken = std::move(m_pendingCommand);
    m_pendingCommand.reset();
    return taken;
  }
  void SetWaitingCommand(std::optional<ClientTutorialCommandDetails> command) { m_waitingCommand = command; }
  // A section exists and starts the script.
  bool IsBeginning() const { return m_section.Length != 0 && m_section.StartIndex == 0; }
  // Counts the positions read that lay in a later section than the one
  // before: each ends the runner's player waits.
  uint32_t LaterSectionCount() const { return m_laterSections; }

  // Game time (seconds) at which the current tutorial highlight began; the
  // interface's pulsing of highlighted widgets counts from it.
  static float HighlightTimeStart() { return ms_highlightTimeStart; }
  static void SetHighlightTimeStart(float seconds) { ms_highlightTimeStart = seconds; }

 protected:
  std::optional<ClientTutorialCommandDetails> m_pendingCommand;
  std::optional<ClientTutorialCommandDetails> m_waitingCommand;

 private:
  static inline float ms_highlightTimeStart = 0.0f;
  uint32_t m_laterSections = 0;
  // The repeated position last logged as skipped: a server that sends the
  // same position in every state while the player has not acted logs it
  // once, not with every state.
  std::optional<std::pair<int32_t, int32_t>> m_loggedSkip;
};

}  // namespace ZarizadirEzoder
