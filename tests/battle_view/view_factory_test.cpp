// The battle scene's battlefield view as its factory makes it: drawn from the
// setup's side, season and colours with the crests the renderer drew, stepped
// through the scene hook, its after-frame step run by the engine after the
// clips, and nothing left running once the scene drops it.
#include <gtest/gtest.h>

#include <memory>

#include "battle/client/ClientBattle.h"
#include "battle/view/ArmyView.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/BattlefieldViewFactory.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitView.h"
#include "shell/EngineRenderTexture.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace battle_view_test {
namespace {

using namespace ZarizadirEzoder;
using namespace VozazaradAderaz;

// A crest the scene has no engine texture for.
class ForeignCrest final : public IRenderTexture {
 public:
  bool IsCreated() const override { return true; }
  void Release() override {}
  void Destroy() override {}
  void SetName(std::string name) override { m_name = std::move(name); }
  const std::string& Name() const override { return m_name; }

 private:
  std::string m_name;
};

engine::Transform* Find(engine::Transform& root, std::string_view name) {
  if (root.scene_object()->name() == name) return &root;
  for (int i = 0; i < root.child_count(); ++i)
    if (engine::Transform* found = Find(*root.get_child(i), name)) return found;
  return nullptr;
}

BattleViewSetup RightSideSetup() {
  BattleViewSetup setup;
  setup.Rotated = true;
  setup.PlayerSide = SideType::Right;
  setup.Season = SeasonType::Winter;
  setup.LeftArmyColour = engine::Color(0.9f, 0.2f, 0.1f, 1);
  setup.RightArmyColour = engine::Color(0.1f, 0.3f, 0.9f, 1);
  setup.LeftCrest = std::make_shared<EngineRenderTexture>(32, 32);
  setup.RightCrest = std::make_shared<ForeignCrest>();
  return setup;
}

TEST(BattlefieldViewFactory, MakesTheSetupsViewAndStepsItThroughTheSceneHook) {
  ViewWorld w;
  auto sim = MakeMission();
  // The scene's controller, asleep: the factory only passes it on.
  engine::SceneObject& controller = engine::SceneObject::create("Battle");
  controller.set_active(false);
  ClientBattle& battle = controller.add_component<ClientBattle>();
  BattlefieldViewFactory factory;
  const BattleViewSetup setup = RightSideSetup();
  std::unique_ptr<SceneBattlefieldView> hook = factory.CreateSceneView(battle.Scene(), *sim, setup);
  ASSERT_NE(hook, nullptr);
  BattlefieldView* view = hook->View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(&view->Model(), &sim->Battlefield());
  EXPECT_TRUE(view->Rotated());
  EXPECT_EQ(view->PlayerSide(), SideType::Right);
  EXPECT_EQ(view->Season(), SeasonType::Winter);
  EXPECT_NEAR(view->ArmiesRootNode()->local_euler_angles().y, 180, 1e-3f);
  EXPECT_EQ(view->LeftArmy()->Colour, setup.LeftArmyColour);
  EXPECT_EQ(view->RightArmy()->Colour, setup.RightArmyColour);
  EXPECT_TRUE(view->RightArmy()->IsPlayerArmy());

  // The drawn crest reaches the left army; a crest without an engine texture is none.
  auto* drawn = dynamic_cast<EngineRenderTexture*>(setup.LeftCrest.get());
  ASSERT_NE(view->LeftArmy()->CrestTexture, nullptr);
  EXPECT_EQ(view->LeftArmy()->CrestTexture.get(), drawn->Texture());
  EXPECT_EQ(view->RightArmy()->CrestTexture, nullptr);
  // New crests pass through the hook, the other way round.
  auto redrawn = std::make_shared<EngineRenderTexture>(32, 32);
  hook->SetCrestTexture(std::make_shared<ForeignCrest>(), redrawn);
  EXPECT_EQ(view->LeftArmy()->CrestTexture, nullptr);
  EXPECT_EQ(view->RightArmy()->CrestTexture.get(), redrawn->Texture());

  // The hook's frame step is the view's; the engine's frame runs the
  // after-frame step (a fleeing soldier's dropped weapons go below ground).
  const int32_t steps = view->StepCount();
  hook->FrameStep(false, 0);
  EXPECT_EQ(view->StepCount(), steps + 1);
  hook->PreloadAnimations();
  SoldierView& soldier = *view->LeftArmy()->Units().front()->Soldiers().front();
  SoldierModel& model = *soldier.Model();
  ASSERT_NE(soldier.TransformSkin(), nullptr);
  engine::Transform* weapon = Find(*soldier.TransformSkin(), "RightHandWeapon");
  ASSERT_NE(weapon, nullptr) << "the soldier model holds a weapon";
  model.CurrentState.MeleeFleeState = MeleeFleeStateType::Run;
  hook->FrameStep(false, 0);
  w.world.frame(1.0 / 25);
  EXPECT_LT(weapon->position().y, -5) << "the engine ran the view's after-frame step";

  // Dropped by the scene: the armies go with the view, and the engine's
  // next frames no longer reach it.
  hook.reset();
  w.world.frame(1.0 / 25);
  w.world.frame(1.0 / 25);
  EXPECT_EQ(engine::find("Armies"), nullptr);
}

// A battle scene of the test's own: its record and answers stand apart from
// the battle controller's, so what the view shows comes from the scene it
// is handed.
class OwnScene final : public IBattleScene {
 public:
  BattleSceneRecord& Record() override { return record; }
  int32_t LocalClientID() const override { return 1; }
  bool BannersShown() const override { return bannersShown; }
  float BannerAlpha() const override { return 1; }
  float PanelScaleAspect() const override { return 1; }

  BattleSceneRecord record;
  bool bannersShown = false;
};

TEST(BattlefieldViewFactory, TheViewReadsTheSettingsSeasonIconsGroupAndBannersOfTheSceneItIsHanded) {
  ViewWorld w;
  auto sim = MakeMission();
  engine::SceneObject::create("BA_Camera_autumn");
  OwnScene scene;
  ClientBattleSetup& settings = engine::SceneObject::create("Settings").add_component<ClientBattleSetup>();
  scene.record.BattleSettings = &settings;
  engine::SceneObject& icons = engine::SceneObject::create("UI3D");
  scene.record.UI3DGroup = &icons;
  const SeasonType controllerSeason = ClientBattle::Season;

  BattlefieldViewFactory factory;
  std::unique_ptr<SceneBattlefieldView> hook = factory.CreateSceneView(scene, *sim, BattleViewSetup{});
  ASSERT_NE(hook, nullptr);
  BattlefieldView& view = *hook->View();
  EXPECT_EQ(view.Scene(), &scene);
  EXPECT_EQ(&view.Settings(), &settings);
  EXPECT_EQ(view.UI3DGroup(), &icons.transform());
  EXPECT_EQ(scene.record.Season, SeasonType::Autumn) << "the wind writes the season in the scene's record";
  EXPECT_EQ(ClientBattle::Season, controllerSeason) << "and not in the controller's";
  const UnitView& unit = *view.LeftArmy()->Units().front();
  EXPECT_FALSE(unit.ShowBanner()) << "the scene hides the banners";
  scene.bannersShown = true;
  EXPECT_TRUE(unit.ShowBanner());
}

}  // namespace
}  // namespace battle_view_test
