#pragma once
// The client side of the realm tutorial: it takes each position that the
// server sends (state token '7') and queues the command at it. Carrying the
// commands out, the player waits and the highlights belong to the runner's
// frame step, which builds on the pending and waiting commands kept here.
#include <cstdint>
#include <optional>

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

  // The game time at which the current highlight started; the interface's
  // highlight pulses count from it.
  static inline float ms_highlightTimeStart = 0.0f;

  // Token '7': the section index and the section. End once the position lies
  // past the script; a position that repeats the pending or waiting command
  // changes nothing. FormatError on a malformed or negative position, with
  // the tutorial left as it was.
  VorudizovEdade::TutorialState Initialise(TextReader& reader) override;

  const std::optional<ClientTutorialCommandDetails>& PendingCommand() const { return m_pendingCommand; }
  const std::optional<ClientTutorialCommandDetails>& WaitingCommand() const { return m_waitingCommand; }
  // A section exists and starts the script.
  bool IsBeginning() const { return m_section.Length != 0 && m_section.StartIndex == 0; }

 protected:
  // A position in a later section: the player waits of the runner end.
  virtual void DropPlayerWaits() {}

  std::optional<ClientTutorialCommandDetails> m_pendingCommand;
  std::optional<ClientTutorialCommandDetails> m_waitingCommand;
};

}  // namespace ZarizadirEzoder
