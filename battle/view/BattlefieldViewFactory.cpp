/*
 * Wraps the battlefield view in a hook that the battle scene can own and step through an
 * interface. Building the hook also hangs a small component on the armies' root node, and the
 * engine calls that component back for the after-frame step. The component holds a raw pointer
 * into the hook, which the hook clears when it dies.
 */
#include "battle/view/BattlefieldViewFactory.h"

#include "battle/sim/BattleSimulation.h"
#include "battle/view/BattlefieldView.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "shell/EngineRenderTexture.h"

namespace ZarizadirEzoder {

namespace {

// The engine texture of a crest drawn by the renderer; none for a crest
// without one (a headless run).
std::shared_ptr<engine::Texture> CrestTexture(const std::shared_ptr<IRenderTexture>& crest) {
  auto* drawn = dynamic_cast<EngineRenderTexture*>(crest.get());
  if (!drawn || !drawn->Texture()) return nullptr;
  // Shares ownership with the crest while pointing at its inner texture, so the crest object stays
  // alive as long as anyone holds the texture.
  return std::shared_ptr<engine::Texture>(crest, drawn->Texture());
}

}  // namespace

// Runs the view's after-frame step after the engine's clip phase.
class BattlefieldViewPostUpdate : public engine::Behaviour {
 public:
  BattlefieldView* View = nullptr;
  void on_after_update() override {
    if (View) View->FrameStepPostUpdate();
  }
};

SceneBattlefieldView::SceneBattlefieldView(IBattleScene& scene, VozazaradAderaz::BattleSimulation& simulation,
                                           const BattleViewSetup& setup)
    : m_view(setup.Rotated, setup.Season, simulation.Battlefield(), setup.PlayerSide, CrestTexture(setup.LeftCrest),
             CrestTexture(setup.RightCrest), setup.LeftArmyColour, setup.LeftSoldierColour, setup.RightArmyColour,
             setup.RightSoldierColour, &scene) {
  if (engine::Transform* root = m_view.ArmiesRootNode()) {
    auto& post = root->scene_object()->add_component<BattlefieldViewPostUpdate>();
    // m_view sits inside this hook, so its address holds for the hook's whole life; the view
    // cannot be copied, so neither can the hook.
    post.View = &m_view;
    m_postUpdate = &post;
  }
}

SceneBattlefieldView::~SceneBattlefieldView() {
  // Runs before m_view is destroyed; a component that is still on the node then finds no view and
  // does nothing.
  if (m_postUpdate) m_postUpdate->View = nullptr;
}

void SceneBattlefieldView::FrameStep(bool timeLineJumpOccurred, float zoom) {
  m_view.FramestepUpdate(timeLineJumpOccurred, zoom);
}

void SceneBattlefieldView::PreloadAnimations() { m_view.TryPreloadAnimations(); }

void SceneBattlefieldView::SetCrestTexture(std::shared_ptr<IRenderTexture> left, std::shared_ptr<IRenderTexture> right) {
  m_view.SetCrestTexture(CrestTexture(left), CrestTexture(right));
}

std::unique_ptr<IBattlefieldView> BattlefieldViewFactory::CreateView(IBattleScene& scene,
                                                                     VozazaradAderaz::BattleSimulation& simulation,
                                                                     const BattleViewSetup& setup) {
  return CreateSceneView(scene, simulation, setup);
}

std::unique_ptr<SceneBattlefieldView> BattlefieldViewFactory::CreateSceneView(
    IBattleScene& scene, VozazaradAderaz::BattleSimulation& simulation, const BattleViewSetup& setup) {
  return std::make_unique<SceneBattlefieldView>(scene, simulation, setup);
}

}  // namespace ZarizadirEzoder
