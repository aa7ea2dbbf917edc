#pragma once
// Short names for the game's three code-named namespaces, for .cpp files and
// tests; declarations keep the full names.
//   VorudizovEdade  - the realm's shared model and rules (realm/model, realm/rules,
//                     quests/shared, tutorial/shared)
//   VozazaradAderaz - the battle model (battle/sim)
//   ZarizadirEzoder - the client (shell/ and everything above it)
namespace VorudizovEdade {}
namespace VozazaradAderaz {}
namespace ZarizadirEzoder {}

namespace realm = VorudizovEdade;
namespace battle = VozazaradAderaz;
namespace client = ZarizadirEzoder;
