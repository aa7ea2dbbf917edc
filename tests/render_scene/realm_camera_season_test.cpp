// The realm camera's look of the season: fog that follows the zoom, the
// season camera's image effects as the quality allows them, the ambient
// particles' roll and the ground-depth plane.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/texture.h"
#include "realm/client/settings/CameraInfo.h"
#include "realm/client/settings/ClientParticleSetup.h"
#include "render/scene/RealmCamera.h"
#include "render/terrain/RealmSceneRendering.h"
#include "render/scene/RealmSeasonScene.h"
#include "render/scene/ScreenOverlayFakeFog.h"
#include "shell/Client.h"
#include "shell/EngineRenderTexture.h"
#include "tests/shell/client_fixture.h"

namespace render_scene_test {
namespace {

using namespace ZarizadirEzoder;

// Sets up a realm camera on the main camera with a known fog of 100 to 800. Most checks read
// shared state, the render settings or the main camera's components, so the order in which a test
// changes them matters.
class CameraSeasonTest : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    Client::Instance().SetQuality(QualityType::Android1High);
    engine::RenderSettings::current().fog_start = 100;
    engine::RenderSettings::current().fog_end = 800;
    camera = std::make_unique<RealmCamera>(nullptr, RealmSceneRendering::CreateMainCamera(), nullptr, nullptr,
                                           nullptr, RealmCamera::Settings{});
  }
  // Several tests have already called Destroy themselves, so it must bear a second call.
  void TearDown() override {
    camera->Destroy();
    camera.reset();
    ClientFixture::TearDown();
  }
  static PlatformQualitySettings& Quality() { return *Client::PlatformQualitySettings(); }
  engine::SceneObject& CameraObject() { return *engine::Camera::main()->scene_object(); }
  // Counts the components of type T, derived ones included, and leaves out those already marked
  // for destruction, which the object may still list.
  template <class T>
  int Live(engine::SceneObject& object) {
    int n = 0;
    for (T* c : object.get_components<T>()) n += c->is_pending_destroy() ? 0 : 1;
    return n;
  }
  // Applies a zoom and returns the fog start and end it leads to. The result is written to the
  // global render settings, so they hold the blended fog afterwards.
  engine::Vector2 FogAt(float zoom) {
    camera->SetNormalisedZoom(zoom);
    camera->UpdateCameraTransform();
    const engine::RenderSettings& fog = engine::RenderSettings::current();
    return {fog.fog_start, fog.fog_end};
  }

  std::unique_ptr<RealmCamera> camera;
};

TEST_F(CameraSeasonTest, FogBlendsFromTheLightsNearValuesToTheSeasonsFogByZoom) {
  CameraInfo& info = engine::SceneObject::create("Directional light summer").add_component<CameraInfo>();
  info.FogNear = 20;
  info.FogFar = 200;
  info.Curve = Easing::Equation::Linear;
  camera->SetSeason(SeasonType::Summer, &info);
  EXPECT_EQ(FogAt(1), engine::Vector2(100, 800)) << "fully out: the season's fog";
  EXPECT_EQ(FogAt(0), engine::Vector2(20, 200)) << "fully in: the light's near values";
  const engine::Vector2 half = FogAt(0.5f);
  // Half way between near and season values: 20 + 80 * 0.5 = 60 and 200 + 600 * 0.5 = 500.
  EXPECT_FLOAT_EQ(half.x, 60);
  EXPECT_FLOAT_EQ(half.y, 500);

  // Without camera information the season's fog holds at every zoom.
  engine::RenderSettings::current().fog_start = 100;
  // SetSeason takes the fog it finds as the season's. The last blend left 60 and 500 there, which
  // would otherwise become the new base.
  engine::RenderSettings::current().fog_end = 800;
  camera->SetSeason(SeasonType::Summer, nullptr);
  EXPECT_EQ(FogAt(0), engine::Vector2(100, 800));
  EXPECT_EQ(FogAt(0.3f), engine::Vector2(100, 800));
}

// Switches the same camera to winter three times under different quality settings. A second set-up
// must remove the earlier copies, or the counts would grow with each pass.
TEST_F(CameraSeasonTest, OnlyEffectsTheQualityAllowsAreCopiedFromTheSeasonCamera) {
  // SetSeason is told only the season, so the source camera is found by its name.
  engine::SceneObject& season = engine::SceneObject::create("Main Camera Winter");
  auto& seasonCamera = season.add_component<engine::Camera>();
  seasonCamera.background_color = engine::Color(0.1f, 0.2f, 0.3f, 1);
  season.add_component<engine::BloomQuality>().threshold = 0.42f;
  season.add_component<engine::ColorCurves>();
  season.add_component<engine::DistanceFog>();
  season.add_component<ScreenOverlayFakeFog>().offsetMax = 0.25f;
  // A disabled season camera draws nothing itself, but its settings must still be copied.
  seasonCamera.set_enabled(false);

  struct Case {
    const char* name;
    bool bloom;
    bool curves;
    int bloomCopies;
    int curveCopies;
  };
  for (const Case c : {Case{"defaults: bloom on, curves off", true, false, 1, 0},
                       Case{"bloom switched off", false, false, 0, 0},
                       Case{"curves switched on", true, true, 1, 1}}) {
    SCOPED_TRACE(c.name);
    Quality().PostProBloom = c.bloom;
    Quality().PostProColorCorrectionCurves = c.curves;
    camera->SetSeason(SeasonType::Winter, nullptr);
    // The source is a BloomQuality and is counted through its base type Bloom.
    EXPECT_EQ(Live<engine::Bloom>(CameraObject()), c.bloomCopies);
    EXPECT_EQ(Live<engine::ColorCurves>(CameraObject()), c.curveCopies);
    EXPECT_EQ(Live<engine::DistanceFog>(CameraObject()), 1) << "each set-up replaces the copies";
    EXPECT_EQ(Live<ScreenOverlayFakeFog>(CameraObject()), 1);
    if (c.bloom) {
      // A value set on the source shows that the settings are copied and not just the type of
      // effect.
      EXPECT_FLOAT_EQ(CameraObject().get_component<engine::BloomQuality>()->threshold, 0.42f);
    }
    EXPECT_EQ(engine::Camera::main()->background_color.b, 0.3f);
  }
  camera->Destroy();
  EXPECT_EQ(Live<engine::ImageEffect>(CameraObject()), 0);
}

// Replaces the random roll with fixed values around the limit. Both names point to the same object
// here, which serves as the holder that follows the camera and as the system that plays.
TEST_F(CameraSeasonTest, TheAmbientRollPlaysAtThePercentageAndAnEmptyNameDoesNothing) {
  engine::SceneObject& holder = engine::SceneObject::create("Particles Winter");
  auto& system = holder.add_component<engine::ParticleSystem>();
  // Stopped from the start, so that any playing comes from UpdateParticles.
  system.auto_play = false;
  system.stop();
  camera->SetParticleNames("Particles Winter", "Particles Winter");
  // No particle settings are published in this test, so the defaults of a fresh
  // ClientParticleSetup give the expected limit.
  const float percent = ClientParticleSetup().ParticleAmbientRollPercent;
  for (const float roll : {percent, percent + 0.5f}) {
    SCOPED_TRACE(roll);
    camera->ParticleRoll = [roll] { return roll; };
    // Marks the particles as due, so the next update rolls at once and then clears the mark.
    camera->SetParticlesDirty();
    camera->UpdateParticles(0.1f);
    EXPECT_FALSE(camera->ParticlesDirty);
    // The first pass leaves the system playing, so the second also shows that a failed roll stops
    // it.
    EXPECT_EQ(system.is_playing(), roll <= percent) << "a roll equal to the percentage plays";
    EXPECT_GE(camera->ParticleTime(), ClientParticleSetup().ParticleAmbientTimeMin);
  }
  // Autumn's empty system name: the holder follows the camera, nothing plays.
  camera->SetParticleNames("Particles Winter", "");
  camera->SetParticlesDirty();
  // A roll of 0 would always play, so silence here is due to the empty name.
  camera->ParticleRoll = [] { return 0.0f; };
  camera->UpdateParticles(0.1f);
  EXPECT_FALSE(system.is_playing());
  camera->SetParticleNames("", "");
  // The long step runs any waiting time out; with both names empty there is still nothing to move
  // or play.
  camera->UpdateParticles(1000.0f);
}

// The plane depends on the slice count at the time of the call, so the same camera first gets none
// and then one.
TEST_F(CameraSeasonTest, TheGroundDepthPlaneNeedsTwoCloudSlices) {
  Quality().CloudSlices = 1;
  camera->CreateGroundDepth({300, 100, 200}, nullptr);
  EXPECT_EQ(camera->GroundDepth(), nullptr);
  Quality().CloudSlices = 2;
  camera->CreateGroundDepth({300, 100, 200}, nullptr);
  ASSERT_NE(camera->GroundDepth(), nullptr);
  EXPECT_EQ(camera->GroundDepth()->transform().local_position(), engine::Vector3(-50, -2, 0));
  // A handle is used because the object may be freed by Destroy, after which a plain pointer could
  // not be tested.
  engine::Handle<engine::SceneObject> plane(camera->GroundDepth());
  camera->Destroy();
  EXPECT_TRUE(!plane.get() || plane->is_pending_destroy());
}

// Follows the render texture from its creation to Destroy. The interface tree must exist first,
// because the widgets that show the picture are looked up by their path under UICamera.
TEST_F(CameraSeasonTest, TheRenderTextureIsAShareOfTheScreenShownByTheInterfaceUntilDestroy) {
  engine::Screen::set_size(800, 600);
  Quality().RealmRenderSize = {0.5f, 0.75f};
  engine::SceneObject& root = engine::SceneObject::create("UIRoot");
  engine::SceneObject& ui = engine::SceneObject::create("UICamera", &root.transform());
  auto& uiCamera = ui.add_component<engine::Camera>();
  uiCamera.clear_mode = engine::CameraClear::depth_only;
  CreateScreenTextureWidgets();
  // The widget starts inactive, so the lookup has to include inactive objects.
  engine::SceneObject* shown = engine::find_including_inactive("UIRoot/UICamera/Render2Texture");
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->self_active());
  ASSERT_NE(engine::find_including_inactive("UIRoot/UICamera/CrossDissolve/Texture"), nullptr);

  const std::shared_ptr<IRenderTexture> made = camera->CreateRenderTexture();
  ASSERT_NE(made, nullptr);
  auto* texture = dynamic_cast<EngineRenderTexture*>(made.get())->Texture();
  ASSERT_NE(texture, nullptr);
  // 800 * 0.5 = 400 wide and 600 * 0.75 = 450 high.
  EXPECT_EQ(texture->width(), 400);
  EXPECT_EQ(texture->height(), 450);
  EXPECT_EQ(texture->depth_bits(), 0);
  EXPECT_FALSE(texture->mipmaps);
  EXPECT_EQ(engine::Camera::main()->target.get(), texture);
  // The main camera now draws into the texture, so the interface camera has to clear the screen's
  // colour itself; clearing depth only would leave old pixels behind.
  EXPECT_EQ(uiCamera.clear_mode, engine::CameraClear::solid_color);
  EXPECT_TRUE(shown->self_active());
  EXPECT_EQ(shown->get_component<engine::ui::TextureWidget>()->main_texture.get(), texture);

  camera->Destroy();
  EXPECT_EQ(engine::Camera::main()->target, nullptr);
  EXPECT_EQ(camera->RenderTexture(), nullptr);
  EXPECT_EQ(shown->get_component<engine::ui::TextureWidget>()->main_texture, nullptr);
  // The test still holds the wrapper, but the texture inside it is gone, so the plain pointer
  // taken above must not be used any more.
  EXPECT_EQ(dynamic_cast<EngineRenderTexture*>(made.get())->Texture(), nullptr);
}

// The autumn leaves and the winter snow fill a sheet that the camera flies
// through: each particle is a shaped picture on clear ground (a bare quad
// shows as a coloured square) and stays small even a few units before the
// lens.
TEST_F(CameraSeasonTest, WeatherParticlesAreSmallShapedPicturesNotSquares) {
  CreateSeasonSceneObjects();
  const engine::Camera& view = *engine::Camera::main();
  // Half the height seen ten units before the lens: 10 * tan(half the field of view), with degrees
  // turned into radians. At 60 degrees that is about 5.77, or 11.5 for the full height.
  const float halfHeightAtTen = 10.0f * std::tan(view.field_of_view * 0.5f * 3.14159265f / 180.0f);
  for (const char* name : {"XSeason/Particles Autumn", "XSeason/Particles Winter"}) {
    SCOPED_TRACE(name);
    engine::SceneObject* object = engine::find(name);
    ASSERT_NE(object, nullptr);
    const auto* system = object->get_component<engine::ParticleSystem>();
    const auto* renderer = object->get_component<engine::ParticleRenderer>();
    ASSERT_TRUE(system && renderer && renderer->shared_material());
    auto picture = std::dynamic_pointer_cast<engine::Texture2D>(renderer->shared_material()->main_texture());
    ASSERT_NE(picture, nullptr) << "a particle without a picture is a square";
    // The pixels can be read back only from a readable texture, so this is settled before the
    // corners are looked at.
    ASSERT_TRUE(picture->readable());
    const int w = picture->width(), h = picture->height();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
      EXPECT_EQ(picture->get_pixel(x, y).a, 0.0f) << "corner " << x << "," << y;
    // Clear corners alone would also fit an empty picture; the centre has to be mostly opaque.
    EXPECT_GT(picture->get_pixel(w / 2, h / 2).a, 0.5f);
    // Ten units before the lens the largest particle covers under a
    // twentieth of the screen's height.
    EXPECT_LT(system->start_size.max / (2 * halfHeightAtTen), 0.05f);
  }
}

}  // namespace
}  // namespace render_scene_test
