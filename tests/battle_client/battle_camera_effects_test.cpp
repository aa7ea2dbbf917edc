// The battle cameras' look on a drawn mission: which of the main camera's
// image effects the quality keeps, the default-values object, the effects
// and fog distances that path nodes and the zoomed view give the camera,
// outright and blended.
#include <gtest/gtest.h>

#include <memory>

#include "battle/client/BattleCameraEffects.h"
#include "battle/client/BattleCameraManager.h"
#include "battle/view/BattlefieldView.h"
#include "engine/core/layers.h"
#include "engine/core/project_settings.h"
#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "realm/client/settings/CameraInfo.h"
#include "shell/Client.h"
#include "shell/PlatformQualitySettings.h"
#include "shell/QualityType.h"
#include "tests/battle_client/battle_scene_fixture.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace battle_client_test {
namespace {

// Sets up a scene with one main camera, then builds a battle, its view and the camera manager and
// reads what the manager did straight from the camera's components and the global fog settings.
// The order matters: effects added to the camera, scene fog and quality flags must be in place
// before Make, because the default values are taken when the manager is built. After that a test
// calls the post-processing methods directly, or reaches them through a camera path or frame
// updates. Look builds the scene objects whose effects and fog the camera is to take over.
class BattleCameraEffectsTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
    Client::Instance().SetQuality(QualityType::Android1High);
    // The 1.6 aspect makes the fog scale exactly 1, since 1.6 / (1600 / 1000) = 1, so the tests
    // can expect the scene's fog distances unchanged. The camera's target below takes its size
    // from here, so this has to come first.
    engine::Screen::set_size(1600, 1000);
    auto& ground = engine::SceneObject::create("Ground");
    ground.layer = engine::Layers::index("Terrain");
    auto& box = ground.add_component<engine::BoxCollider>();
    box.size = {400, 1, 400};
    // Half the box's height below zero, so the ground's upper face lies at y = 0.
    box.center = {0, -0.5f, 0};
    auto& eye = engine::SceneObject::create("Main Camera");
    eye.tag = "MainCamera";
    Camera = &eye.add_component<engine::Camera>();
    Camera->target = std::make_shared<engine::RenderTexture>(engine::Screen::width(), engine::Screen::height(), 0);
    eye.transform().set_position({0, 150, 0});
    eye.transform().set_euler_angles({90, 0, 0});
    // These two distances become the manager's default fog, so they must be set before Make; 100
    // and 500 return as expected values in the tests below.
    engine::RenderSettings::current().fog_start = 100;
    engine::RenderSettings::current().fog_end = 500;
  }
  void TearDown() override {
    // The manager was built on the view and the view on the battle's simulation, so they are
    // released in the reverse order, before the base class takes down the rest.
    Cameras.reset();
    View.reset();
    BattleSceneTest::TearDown();
  }
  // Gives the client's own settings by reference, so a flag changed here is what the manager
  // finds. Change flags after SetUp, which picks the quality level, and before Make.
  static PlatformQualitySettings& Quality() { return *Client::PlatformQualitySettings(); }
  BattleCameraManager& Make() {
    TestBattle& b = Start();
    b.UseSimulation(battle_view_test::MakeMission({}));
    b.IsPvP = false;
    b.LocalClientID = 0;
    View = battle_view_test::MakeView(*b.Simulation());
    // One update of zero length runs on the view before the manager is built on it.
    View->FramestepUpdate(false, 0);
    Cameras = std::make_unique<BattleCameraManager>(b, *View, nullptr);
    return *Cameras;
  }
  template <class T>
  static T* Live(const engine::SceneObject* object) {
    if (!object) return nullptr;
    // A removed component can still be listed while it waits to be destroyed, so those are passed
    // over. A null result therefore means the effect is gone or going, or that there is no object.
    for (T* c : object->get_components<T>())
      if (!c->is_pending_destroy()) return c;
    return nullptr;
  }
  static engine::Vector2 Fog() {
    const engine::RenderSettings& fog = engine::RenderSettings::current();
    // Packs the fog start into x and the fog end into y, so that both can be compared at once.
    return {fog.fog_start, fog.fog_end};
  }
  // A scene object with a contrast effect of that intensity and fog distances.
  static engine::SceneObject& Look(const char* name, float intensity, float fogNear, float fogFar,
                                   engine::Transform* parent = nullptr) {
    auto& object = engine::SceneObject::create(name, parent);
    object.add_component<engine::ContrastBoost>().intensity = intensity;
    auto& info = object.add_component<CameraInfo>();
    // Passing 0 for both distances makes an object without fog of its own, for which the scene's
    // fog is used.
    info.FogNear = fogNear;
    info.FogFar = fogFar;
    return object;
  }

  engine::Camera* Camera = nullptr;
  std::unique_ptr<ZarizadirEzoder::BattlefieldView> View;
  std::unique_ptr<BattleCameraManager> Cameras;
};

TEST_F(BattleCameraEffectsTest, TheQualityDecidesWhichEffectsStayCopyOrGo) {
  engine::SceneObject& eye = *Camera->scene_object();
  eye.add_component<engine::BloomFast>();
  eye.add_component<engine::ContrastBoost>().intensity = 0.8f;
  eye.add_component<engine::ColorLookup>();
  auto& dof = eye.add_component<engine::DepthOfFieldScatter>();
  dof.focal_length = 30;
  // Off and with a focal length of 30, so that a plain copy of this effect would differ from the
  // enabled, zero-length one expected on the default-values object.
  dof.set_enabled(false);
  eye.add_component<engine::ImageEffect>();
  // Bloom is the one kind switched off among the four, so its removal can be told apart from the
  // handling of the three that stay.
  Quality().PostProBloom = false;
  Quality().PostProContrastEnhance = true;
  Quality().PostProColorCorrectionLut = true;
  Quality().PostProDepthOfField = true;

  BattleCameraManager& cameras = Make();
  const engine::SceneObject* defaults = cameras.Effects().DefaultCamera();
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(defaults->name(), "Camera (keep default values)");
  EXPECT_EQ(Live<engine::Bloom>(&eye), nullptr) << "a kind whose flag is off goes";
  EXPECT_EQ(Live<engine::Bloom>(defaults), nullptr);
  ASSERT_NE(Live<engine::ContrastBoost>(defaults), nullptr);
  EXPECT_FLOAT_EQ(Live<engine::ContrastBoost>(defaults)->intensity, 0.8f);
  EXPECT_NE(Live<engine::ColorLookup>(&eye), nullptr) << "the lookup table stays on the camera";
  EXPECT_EQ(Live<engine::ColorLookup>(defaults), nullptr) << "and is not copied";
  const auto* start = Live<engine::DepthOfFieldScatter>(defaults);
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->enabled()) << "the default depth of field starts sharp and on";
  EXPECT_EQ(start->focal_length, 0);
  EXPECT_EQ(start->aperture, 0);
  EXPECT_FLOAT_EQ(Live<engine::DepthOfFieldScatter>(&eye)->focal_length, 30) << "the camera keeps its own";
  int others = 0;
  // Walks the effects through their base type and counts by kind, since the kinds the quality
  // keeps are still on the camera. Each match adds 1, so the sum must stay 0.
  for (engine::ImageEffect* effect : eye.get_components<engine::ImageEffect>())
    others += !effect->is_pending_destroy() && effect->kind() == engine::ImageEffectKind::other;
  EXPECT_EQ(others, 0) << "other effects go";
  EXPECT_FLOAT_EQ(cameras.Effects().LinearFogStart(), 100);
  EXPECT_FLOAT_EQ(cameras.Effects().LinearFogEnd(), 500);
}

TEST_F(BattleCameraEffectsTest, ASceneObjectsEffectsAndFogTakeOverOutrightOrBlended) {
  engine::SceneObject& eye = *Camera->scene_object();
  eye.add_component<engine::ContrastBoost>().intensity = 0.2f;
  auto& lut = eye.add_component<engine::ColorLookup>();
  lut.amount = 0.4f;
  BattleCameraManager& cameras = Make();
  // Fetched after Make, so it points to the component that outlived the quality's choice; the
  // checks below read this same one after each call.
  auto* contrast = Live<engine::ContrastBoost>(&eye);
  ASSERT_NE(contrast, nullptr);
  // The scene's fog at 1.6 over the 1.6 aspect of the screen: unchanged.
  const float scale = 1.6f / (1600.0f / 1000.0f);

  engine::SceneObject& node = Look("Node", 1.0f, 30, 250);
  // Switched off while its intensity is 1, to show that the enabled flag and the intensity are
  // both taken over.
  node.get_component<engine::ContrastBoost>()->set_enabled(false);
  node.add_component<engine::ColorLookup>().amount = 1;
  node.add_component<engine::BloomFast>();
  cameras.SetupPostProcessing(&node);
  EXPECT_FLOAT_EQ(contrast->intensity, 1.0f);
  EXPECT_FALSE(contrast->enabled()) << "enabled as the node's is";
  EXPECT_FLOAT_EQ(lut.amount, 0.4f) << "the lookup table is never applied from a node";
  EXPECT_EQ(Live<engine::Bloom>(&eye), nullptr) << "a type the camera lacks is skipped";
  EXPECT_EQ(Fog(), engine::Vector2(30, 250));

  // Without fog of its own a node gives the scene's fog.
  engine::SceneObject& plain = Look("Plain", 0.6f, 0, 0);
  cameras.SetupPostProcessing(&plain);
  EXPECT_FLOAT_EQ(contrast->intensity, 0.6f);
  // The previous node had switched the effect off, so this also shows that a later look switches
  // it on again.
  EXPECT_TRUE(contrast->enabled());
  EXPECT_NEAR(Fog().x, 100 * scale, 1e-3f);
  EXPECT_NEAR(Fog().y, 500 * scale, 1e-3f);
  cameras.SetupPostProcessing(nullptr);
  EXPECT_FLOAT_EQ(contrast->intensity, 0.6f) << "nothing but the fog without an object";

  // Blended: a quarter of the way from the default values to the zoomed look.
  engine::SceneObject& zoom = Look("Zoom", 1.0f, 20, 100);
  // The blend starts from the default 0.2, not from the 0.6 left by the last call: 0.2 * 0.75 +
  // 1.0 * 0.25 = 0.4, where starting from 0.6 would give 0.7. The fog becomes 20 * 0.25 + 100 *
  // 0.75 = 80 and 100 * 0.25 + 500 * 0.75 = 400.
  cameras.SetupPostProcessingBlend(&zoom, 0.25f);
  EXPECT_FLOAT_EQ(contrast->intensity, 0.2f * 0.75f + 1.0f * 0.25f);
  EXPECT_NEAR(Fog().x, 20 * 0.25f + 0.75f * 100 * scale, 1e-3f);
  EXPECT_NEAR(Fog().y, 100 * 0.25f + 0.75f * 500 * scale, 1e-3f);
}

TEST_F(BattleCameraEffectsTest, PathNodesTheZoomedViewAndFreePlayApplyTheirLooks) {
  engine::SceneObject& eye = *Camera->scene_object();
  eye.add_component<engine::ContrastBoost>().intensity = 0.2f;
  auto& cinematic = engine::SceneObject::create("CinematicCameras");
  // Make is handed no reference to this object, so the zoomed look has to be in the scene under
  // these names.
  Look("Zoom", 1.0f, 10, 60, &cinematic.transform());
  BattleCameraManager& cameras = Make();
  auto* contrast = Live<engine::ContrastBoost>(&eye);
  ASSERT_NE(contrast, nullptr);

  // A path's first step applies its node's look.
  auto& group = engine::SceneObject::create("Path");
  engine::SceneObject& node = Look("01_node", 0.9f, 40, 300, &group.transform());
  node.add_component<engine::Camera>().set_enabled(false);
  // Much longer than the 0.1 step below, so the path is still at this node when its look is
  // checked.
  node.get_component<CameraInfo>()->WaitTime = 5;
  cameras.CameraPath().Initialize(&group);
  cameras.CameraPath().Update(0.1f);
  EXPECT_FLOAT_EQ(contrast->intensity, 0.9f);
  EXPECT_EQ(Fog(), engine::Vector2(40, 300));

  // Free play: the next frame puts the default values back; at zoom 0 the
  // zoomed view's look has no share.
  cameras.SetState(BattleCameraManager::StateType::Path);
  cameras.SetState(BattleCameraManager::StateType::Main);
  cameras.Update(0.05f);
  EXPECT_FLOAT_EQ(contrast->intensity, 0.2f);
  EXPECT_NEAR(Fog().x, 100, 1e-3f);
  EXPECT_NEAR(Fog().y, 500, 1e-3f);

  // Zoomed in, the zoomed view's look comes in by the fifth power of the zoom.
  cameras.ZoomScroll(1);
  for (int frame = 0; frame < 60; ++frame) cameras.Update(0.1f);
  // The zoom is read back rather than assumed to have reached 1, so the expected blend follows
  // whatever value the 60 updates arrived at.
  const float z = cameras.CameraZoomPan().Zoom();
  // Makes sure the zoomed look has a visible share: 0.8 to the fifth power is about 0.33. Near
  // zoom 0 the checks below would pass on the default values alone.
  EXPECT_GT(z, 0.8f);
  // At a zoom of 0.9, for example, n is about 0.59, which gives a contrast of about 0.67 and a fog
  // start of about 47.
  const float n = z * z * z * z * z;
  EXPECT_NEAR(contrast->intensity, 0.2f * (1 - n) + 1.0f * n, 1e-4f);
  EXPECT_NEAR(Fog().x, 10 * n + (1 - n) * 100, 1e-2f);
  EXPECT_NEAR(Fog().y, 60 * n + (1 - n) * 500, 1e-2f);
}

}  // namespace
}  // namespace battle_client_test
