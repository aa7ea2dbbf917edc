// A battle scene as the executable registers and builds it: loaded by one of
// its registered names, its battle interface is laid out at the interface's
// reference height (the controller's base fixes the root at 1080 before the
// panels are made), so the panels that size themselves by the root's
// minimum height are drawn at full size. Its commanders and outcome title
// are drawn as the game draws them, at 1280x720.
#include "hexmarch_source_dir.h"

#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "battle/client/BattleInfoPanels.h"
#include "battle/client/ClientBattle.h"
#include "battle/client/UnitBattlePanels.h"
#include "engine/core/layers.h"
#include "engine/core/project_settings.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/core/scene.h"
#include "engine/testing/render_test_helper.h"
#include "shell/EngineRenderTexture.h"
#include "shell/LoadingPanel.h"
#include "engine/ui/label.h"
#include "tests/ui_framework/golden_image.h"
#include "engine/ui/widget.h"
#include "tests/shell/client_fixture.h"
#include "ui/framework/InterfaceToolkit.h"
#include "ui/framework/TransformHelpers.h"

namespace app_test {
namespace {

using namespace ZarizadirEzoder;

class BattleSceneBuild : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
    SetDeviceMemory(768, 232);
    ClientServices::Get().Toolkit.Install(std::make_unique<InterfaceToolkit>());
    Client::Instance();
    Client::ClientSettings()->BattleBoxAddress = "battle.test:4431";
    RegisterScenes();
  }
  void TearDown() override {
    engine::ProjectSettings::reset();
    ClientFixture::TearDown();
  }
};

TEST_F(BattleSceneBuild, ARegisteredBattleSceneLaysItsPanelsOutAtTheReferenceHeight) {
  for (const char* name : {"BA_grassland_autumn_LQ", "BA_grassland_summer_LQ"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine::Scenes::exists(name));
    engine::Scenes::load(name);
    world().frames(2);
    ClientBattle* battle = ClientBattle::Instance();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->CurrentPhaseType(), ClientBattle::PhaseType::Connecting);
    engine::SceneObject* rootObject = engine::find("UIRoot");
    ASSERT_NE(rootObject, nullptr);
    const auto* root = rootObject->get_component<engine::ui::Root>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->minimum_height, 1080);
    EXPECT_FLOAT_EQ(BattlePanelHeightScale(), 1);
    engine::Transform* players = TransformHelpers::FindIncludingInactive(&rootObject->transform(), "PlayersInfoPanel");
    ASSERT_NE(players, nullptr);
    EXPECT_FLOAT_EQ(players->local_scale().x, 1);
    for (const char* panel : {"ConsumablesPanel", "ButtonsPanel", "ZoomPanel", "OutcomePanel", "StatisticsPanel"})
      EXPECT_NE(TransformHelpers::FindIncludingInactive(&rootObject->transform(), panel), nullptr) << panel;
    ASSERT_NE(battle->OutcomePanel(), nullptr);
    ASSERT_NE(battle->PlayersInfo(), nullptr);
  }
}

// The battle's message bars are the realm's: the scene gives each a label,
// so a notice and a live-operations broadcast sent to the controller's bars
// are read on screen, where the bare nodes before showed nothing.
TEST_F(BattleSceneBuild, ARegisteredBattleSceneShowsTheTextOfItsMessageBars) {
  ShellOverlays overlays;
  ClientServices::Get().Overlays.Use(overlays);
  engine::Scenes::load("BA_grassland_autumn_LQ");
  world().frames(2);
  ClientBattle* battle = ClientBattle::Instance();
  ASSERT_NE(battle, nullptr);
  engine::SceneObject* rootObject = engine::find("UIRoot");
  ASSERT_NE(rootObject, nullptr);
  struct Case {
    const char* node;
    std::shared_ptr<IMessageBar> bar;
    const char* text;
  };
  for (const Case& c : {Case{"MessageBarNode", battle->MessageBar, "Hold the line"},
                        Case{"LiveOpsMessageBarNode", battle->LiveOpsMessageBar, "Double rewards today"}}) {
    SCOPED_TRACE(c.node);
    ASSERT_NE(c.bar, nullptr);
    engine::Transform* node = TransformHelpers::FindIncludingInactive(&rootObject->transform(), c.node);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->scene_object()->self_active()) << "hidden until a message comes";
    c.bar->ShowMessage(c.text, false, 0, false);
    world().frames(1);
    EXPECT_TRUE(node->scene_object()->self_active());
    engine::Transform* text = TransformHelpers::FindIncludingInactive(node, "MessageLabel");
    ASSERT_NE(text, nullptr);
    auto* label = text->scene_object()->get_component<engine::ui::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, c.text);
  }
}

// Every registered battle scene stands on its battlefield: its main camera
// looks down across the field at ground that the terrain rays hit, under the
// season's sky and sun.
TEST_F(BattleSceneBuild, ARegisteredBattleSceneIsFoughtOnItsGroundSeenFromAbove) {
  for (const char* name : {"BA_grassland_summer_LQ", "BA_beach_winter_HQ", "BA_woodland_autumn_LQ"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine::Scenes::exists(name));
    engine::Scenes::load(name);
    world().frames(2);
    engine::SceneObject* eye = engine::find("Main Camera");
    ASSERT_NE(eye, nullptr);
    auto* camera = eye->get_component<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(engine::Camera::main(), camera);
    const engine::Vector3 forward = eye->transform().forward();
    EXPECT_LT(forward.y, -0.4f) << "looking down at the field, not from eye level";
    const uint32_t terrain = 1u << engine::Layers::index("Terrain");
    auto hit = engine::Physics::raycast(eye->transform().position(), forward, 1000, terrain);
    ASSERT_TRUE(hit) << "the ground lies in the camera's view";
    EXPECT_NE(engine::find("Sky"), nullptr);
    EXPECT_NE(engine::find("Directional light"), nullptr);
    const std::string season = std::string(name).find("summer") != std::string::npos   ? "summer"
                               : std::string(name).find("winter") != std::string::npos ? "winter"
                                                                                        : "autumn";
    EXPECT_NE(engine::find("BA_Camera_" + season), nullptr);
    // The interface is drawn by its own camera alone: the field's camera
    // drawing it too showed the interface root, which stands at the world's
    // origin, as a small picture in the middle of the field.
    for (const char* layer : {"Vistra", "Vistra2"}) {
      const int index = engine::Layers::index(layer);
      ASSERT_GE(index, 0) << layer;
      for (engine::Camera* other : engine::find_all<engine::Camera>()) {
        if (!other->culling_mask.contains(index)) continue;
        EXPECT_EQ(other->scene_object()->name(), "UICamera") << layer << " drawn by " << other->scene_object()->name();
      }
    }
  }
}

TEST_F(BattleSceneBuild, PictureOfTheCommandersAndTheOutcomeInTheGamesBattleScene) {
  auto render = std::make_unique<engine::testing::RenderTestHelper>(world(), 1280, 720);
  if (!render->available()) GTEST_SKIP() << "no GL ES 3.0 context";
  ClientServices::Get().Graphics.Install(std::make_unique<EngineGraphicsDevice>());
  engine::Scenes::load("BA_grassland_summer_LQ");
  world().frames(2);
  ClientBattle* battle = ClientBattle::Instance();
  ASSERT_NE(battle, nullptr);
  ASSERT_NE(battle->PlayersInfo(), nullptr);
  ASSERT_NE(battle->OutcomePanel(), nullptr);
  battle->PlayersInfo()->ShowPvEPortrait("Aelfric", "Raiders", engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1),
                                         nullptr, nullptr, std::string("BA_panel_rank2_icon"));
  battle->PlayersInfo()->ShowSurrenderButton(true);
  for (int i = 0; i < 6; ++i) {
    world().frame(0.1);
    battle->PlayersInfo()->FramestepUpdate(0.1f);
  }
  framework_test::ExpectMatchesKeptPicture(render->render(), "battle_game_commanders");
  battle->OutcomePanel()->ShowOutcome(true);
  for (int i = 0; i < 6; ++i) world().frame(0.1);
  framework_test::ExpectMatchesKeptPicture(render->render(), "battle_game_outcome");
}

}  // namespace
}  // namespace app_test
