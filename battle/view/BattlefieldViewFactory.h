#pragma once
// The battle scene's battlefield view: made by the scene once the battle
// setup has built the simulation, stepped by the battle phases every frame,
// and given its after-frame step (the soldiers' spine twist and dropped
// weapons) once the engine has applied the frame's clips.
#include <memory>

#include "battle/setup/BattleViewHook.h"

namespace ZarizadirEzoder {

class BattlefieldViewFactory final : public IBattlefieldViewFactory {
 public:
  std::unique_ptr<IBattlefieldView> CreateView(IBattleScene& scene, VozazaradAderaz::BattleSimulation& simulation,
                                               const BattleViewSetup& setup) override;
};

}  // namespace ZarizadirEzoder
