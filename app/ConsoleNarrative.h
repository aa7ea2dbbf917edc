#pragma once
// Short lines on standard output that tell whoever started the client what
// it is doing: which window and driver it draws on, and each step of a
// start (legal notice, consent, device test, login, realm, battle). The
// details stay in the engine log; these lines are for the player.
#include <optional>
#include <string>
#include <string_view>

namespace ZarizadirEzoder::ConsoleNarrative {

// Where the scenes of the journey stand, for naming the step a scene begins.
struct SceneNames {
  std::string_view Realm;        // the client's realm scene
  bool RealmSeenBefore = false;  // the realm was reached earlier in this run
};

// The line the arrival of a scene prints, or none for a scene that is only a
// step between two others (the transition, an overlay loaded beside).
std::optional<std::string> LineForScene(std::string_view scene, bool additive, const SceneNames& names);

// Prints "hexmarch: <text>" on standard output at once.
void Say(std::string_view text);

// Says what the client draws on, then one line at every scene that begins a
// step of the journey (until the client closes).
void Start(bool drawing);

}  // namespace ZarizadirEzoder::ConsoleNarrative
