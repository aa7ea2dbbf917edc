#pragma once
// The battle scene's battlefield view: made by the scene once the battle
// setup has built the simulation, stepped by the battle phases every frame,
// and given its after-frame step (the soldiers' spine twist and dropped
// weapons) once the engine has applied the frame's clips.
#include <memory>

#include "battle/setup/BattleViewHook.h"
#include "battle/view/BattlefieldView.h"
#include "engine/core/object.h"

namespace ZarizadirEzoder {

class BattlefieldViewPostUpdate;

// The scene's hook around the battlefield view it owns.
class SceneBattlefieldView final : public IBattlefieldView {
 public:
  SceneBattlefieldView(IBattleScene& scene, VozazaradAderaz::BattleSimulation& simulation,
                       const BattleViewSetup& setup);
  ~SceneBattlefieldView() override;

  void FrameStep(bool timeLineJumpOccurred, float zoom) override;
  // The view's after-frame step runs after the engine's clip phase instead.
  void AfterSimulationStep() override {}
  void PreloadAnimations() override;
  BattlefieldView* View() override { return &m_view; }
  IDrawnBattlefield* Drawn() override { return &m_view; }
  void SetCrestTexture(std::shared_ptr<IRenderTexture> left, std::shared_ptr<IRenderTexture> right) override;

 private:
  BattlefieldView m_view;
  engine::Handle<BattlefieldViewPostUpdate> m_postUpdate;
};

class BattlefieldViewFactory final : public IBattlefieldViewFactory {
 public:
  std::unique_ptr<IBattlefieldView> CreateView(IBattleScene& scene, VozazaradAderaz::BattleSimulation& simulation,
                                               const BattleViewSetup& setup) override;
  // The same hook, its view handed out typed.
  std::unique_ptr<SceneBattlefieldView> CreateSceneView(IBattleScene& scene,
                                                        VozazaradAderaz::BattleSimulation& simulation,
                                                        const BattleViewSetup& setup);
};

}  // namespace ZarizadirEzoder
