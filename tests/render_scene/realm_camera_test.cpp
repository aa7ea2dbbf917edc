// The realm camera: automatic pans, the pinch, the drag's fling and the
// limits over the opened regions.
#include "hexmarch_source_dir.h"

#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "realm/client/ClientRealm.h"
#include "shell/ClientComponent.h"
#include "realm/client/settings/ClientTerrainSetup.h"
#include "render/scene/RealmCamera.h"
#include "render/terrain/RealmSceneRendering.h"
#include "shell/ClientComponent.h"
#include "shell/Easing.h"
#include "tests/render_scene/render_scene_fixture.h"

namespace render_scene_test {
namespace {

using engine::Vector3;

class PinchingCamera : public RealmCamera {
 public:
  using RealmCamera::RealmCamera;
  bool PinchAllowed() const override { return true; }
};

class RealmCameraTest : public RenderSceneTest {
 protected:
  void SetUp() override {
    engine::Screen::set_size(1280, 720);
    engine::Input::reset();
    settings.CameraVelocityScale = 1.0f;
    settings.DampScale = 2.0f;
    settings.MaxVelocity = 10.0f;
    camera = std::make_unique<PinchingCamera>(nullptr, RealmSceneRendering::CreateMainCamera(), nullptr, nullptr,
                                              &regions, settings);
    camera->CellWidth = 34.0f;
    camera->SetBoundaries(regions);
    camera->Now = [this] { return now; };
    centre = Vector3(regions.WorldRegionSizeX * 2.0f, 0.0f, regions.WorldRegionSizeY * 2.0f);
    camera->Set(centre, 1.0f);
  }
  void TearDown() override { engine::Input::reset(); }

  // 4 x 4 regions of 10 x 10 cells: room for the farthest view.
  ClientRegionGrid regions{34.0f, 10, 10, 4, 4};
  RealmCamera::Settings settings;
  std::unique_ptr<PinchingCamera> camera;
  Vector3 centre;
  double now = 100.0;
};

TEST_F(RealmCameraTest, APanRefusesASecondPanAndCompletesOnceInTheFrameAfterArrival) {
  camera->SetNormalisedZoom(0.5f);
  int completed = 0;
  const Vector3 target = centre + Vector3(60.0f, 0.0f, 40.0f);
  ASSERT_TRUE(camera->TryBeginPan(target, 1.0f, -3.0f, [&] { ++completed; }, true));
  EXPECT_FALSE(camera->TryBeginPan(centre, 1.0f, 0.0f, {}, false));
  EXPECT_TRUE(camera->PanIsBlocking());
  EXPECT_FALSE(camera->Controllable());

  camera->Update(0.1f);  // the pan starts: nothing moves yet
  EXPECT_EQ(camera->LookAtPos(), centre);
  camera->Update(0.5f);
  camera->Update(0.5f);  // arrives
  EXPECT_EQ(completed, 0);
  EXPECT_NEAR(camera->LookAtPos().x, target.x, 1e-3);
  EXPECT_FLOAT_EQ(camera->NormalisedZoom(), 1.0f) << "a negative zoom pans to the farthest zoom";
  camera->Update(0.1f);
  EXPECT_EQ(completed, 1);
  camera->Update(0.1f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(camera->Controllable());
}

TEST_F(RealmCameraTest, ALongFrameAdvancesAPanByAThirtiethOfASecond) {
  const Vector3 target = centre + Vector3(90.0f, 0.0f, 0.0f);
  ASSERT_TRUE(camera->TryBeginPan(target, 1.0f, 1.0f, {}, false));
  camera->Update(0.01f);
  camera->Update(0.8f);
  const float e = Easing::Function(Easing::Equation::CubicInOut, 1.0f / 30.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_NEAR(camera->LookAtPos().x, centre.x + 90.0f * e, 1e-3);
}

TEST_F(RealmCameraTest, InputLockedDuringAPanDropsItWithoutItsCallback) {
  int completed = 0;
  ASSERT_TRUE(camera->TryBeginPan(centre + Vector3(50, 0, 0), 0.2f, 1.0f, [&] { ++completed; }, false));
  camera->Update(0.1f);
  camera->SetIsInputLocked(true);
  for (int i = 0; i < 5; ++i) camera->Update(0.1f);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(camera->IsInputLocked());
}

TEST_F(RealmCameraTest, TheFirstPinchFrameChangesNothingAndTheNextFrameZooms) {
  camera->SetNormalisedZoom(0.5f);
  engine::Input::inject_touch(0, engine::TouchPhase::down, {500, 300});
  engine::Input::inject_touch(1, engine::TouchPhase::down, {600, 300});
  engine::Input::begin_frame();
  camera->Update(1.0f / 30.0f);
  EXPECT_FLOAT_EQ(camera->NormalisedZoom(), 0.5f);
  EXPECT_TRUE(camera->ZoomUsed());
  // Spreading the fingers: the input is taken up by the next frame.
  engine::Input::inject_touch(1, engine::TouchPhase::moved, {700, 300});
  engine::Input::begin_frame();
  camera->Update(1.0f / 30.0f);
  EXPECT_FLOAT_EQ(camera->NormalisedZoom(), 0.5f);
  engine::Input::begin_frame();
  camera->Update(1.0f / 30.0f);
  EXPECT_LT(camera->NormalisedZoom(), 0.5f) << "spreading the fingers zooms in";
}

// The wheel gives whole notches; each one is a step of a tenth of the zoom's
// range, not a jump across it, and the same step whatever the frame times.
TEST_F(RealmCameraTest, AWheelNotchZoomsATenthOfTheRangeAtAnyFrameRate) {
  struct Case {
    float from;
    float notches;
    float to;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 0.9f}, {0.5f, -1.0f, 0.6f}, {1.0f, 3.0f, 0.7f}, {0.05f, 1.0f, 0.0f}, {1.0f, 10.0f, 0.0f}};
  // Steady frames; a short frame then slow ones; a long frame then quick ones.
  std::vector<float> steady(60, 1.0f / 30.0f);
  std::vector<float> slowing(20, 0.15f);
  slowing.insert(slowing.begin(), 1.0f / 30.0f);
  std::vector<float> quickening(90, 1.0f / 60.0f);
  quickening.insert(quickening.begin(), 0.3f);
  for (const std::vector<float>* frames : {&steady, &slowing, &quickening})
    for (const Case c : cases) {
      SCOPED_TRACE(testing::Message() << c.notches << " notches from " << c.from << " over " << frames->size()
                                      << " frames starting " << frames->front() << " s");
      camera->Set(centre, c.from);
      camera->Zoom(c.notches * ZarizadirEzoder::ClientComponent::ScrollPerWheelNotch);
      for (const float frameTime : *frames) camera->Update(frameTime);
      EXPECT_NEAR(camera->NormalisedZoom(), c.to, 0.005f);
    }
}

TEST_F(RealmCameraTest, OnlyAQuickReleaseFlings) {
  struct Case {
    double releaseAfter;
    bool flings;
  };
  for (const Case c : {Case{0.3, false}, Case{0.05, true}}) {
    SCOPED_TRACE(c.releaseAfter);
    camera->Set(centre, 1.0f);
    now = 200.0;
    camera->StartDrag();
    now += 0.02;
    const Vector3 grabbed = centre + Vector3(2, 0, 0);
    camera->Drag({-40.0f, 0.0f}, grabbed);
    EXPECT_EQ(camera->LookAtPos(), grabbed);
    now += c.releaseAfter;
    camera->EndDrag();
    camera->Update(1.0f / 30.0f);
    EXPECT_EQ(camera->State(), RealmCamera::CameraStateType::InertiaLoop);
    if (c.flings) {
      EXPECT_GT(camera->LookAtPos().x, grabbed.x) << "a drag to the left flings the view to the right";
      EXPECT_LE(camera->DeltaVelocity().magnitude(), settings.MaxVelocity * 0.5f + 1e-4f);
    } else {
      EXPECT_EQ(camera->LookAtPos(), grabbed);
      EXPECT_EQ(camera->DeltaVelocity(), Vector3());
    }
  }
}

TEST_F(RealmCameraTest, ADragAfterTheFingerRestedDoesNotMove) {
  camera->StartDrag();
  now += 0.4;
  const Vector3 before = camera->LookAtPos();
  camera->Drag({-40.0f, 0.0f}, before + Vector3(10, 0, 0));
  EXPECT_EQ(camera->LookAtPos(), before);
}

TEST(RealmCameraLimitsTest, AViewWiderThanTheLimitsEndsOnTheirRightAndFarSides) {
  engine::testing::World world;
  engine::Screen::set_size(1280, 720);
  ClientRegionGrid small{34.0f, 2, 2, 1, 1};
  RealmCamera camera(nullptr, RealmSceneRendering::CreateMainCamera(), nullptr, nullptr, &small, {});
  camera.CellWidth = 34.0f;
  camera.SetBoundaries(small);
  camera.Set({0.0f, 0.0f, 0.0f}, 1.0f);
  camera.CollideInsideLimits();
  const engine::Bounds limits = camera.GetLimits();
  const engine::Bounds view = camera.VisibleGround();
  EXPECT_GT(view.size().x, limits.size().x);
  EXPECT_NEAR(view.max().x, limits.max().x, 1e-2);
  EXPECT_NEAR(view.max().z, limits.max().z, 1e-2);
}

// The camera as the game makes it: the scene's camera and the shipped
// camera, realm and terrain settings.
class ShippedRealmCameraTest : public RenderSceneTest {
 protected:
  void SetUp() override {
    engine::Screen::set_size(1280, 720);
    engine::Input::reset();
    engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
    ClientRealm::CameraSettings() = engine::Handle<ClientCameraSetup>(
        ClientComponent::CreateSetup<ClientCameraSetup>("Realm/ClientCameraSettings"));
    ClientRealm::RealmSettings() = engine::Handle<ClientRealmSetup>(
        ClientComponent::CreateSetup<ClientRealmSetup>("Realm/ClientRealmSettings"));
    ClientRealm::TerrainSettings() = engine::Handle<ClientTerrainSetup>(
        ClientComponent::CreateSetup<ClientTerrainSetup>("Realm/ClientTerrainSettings"));
    ASSERT_TRUE(ClientRealm::CameraSettings() && ClientRealm::RealmSettings() &&
                ClientRealm::TerrainSettings());
    view = &RealmSceneRendering::CreateMainCamera();
    // Drawn at the screen's 16:9, as the client draws it.
    view->target = std::make_shared<engine::RenderTexture>(1280, 720, 0);
    camera = std::make_unique<RealmCamera>(nullptr, *view, nullptr, nullptr, &regions, RealmCamera::Settings::Loaded());
    camera->CellWidth = 34.0f;
    camera->SetBoundaries(regions);
    camera->Now = [this] { return now; };
    centre = Vector3(regions.WorldRegionSizeX * 2.5f, 0.0f, regions.WorldRegionSizeY * 2.5f);
    camera->Set(centre, 1.0f);
  }
  void TearDown() override {
    ClientRealm::CameraSettings() = nullptr;
    ClientRealm::RealmSettings() = nullptr;
    ClientRealm::TerrainSettings() = nullptr;
    engine::Input::reset();
  }

  // A realm as the stand-ins serve it: 5 x 5 regions of 8 x 8 cells.
  ClientRegionGrid regions{34.0f, 8, 8, 5, 5};
  engine::Camera* view = nullptr;
  std::unique_ptr<RealmCamera> camera;
  Vector3 centre;
  double now = 100.0;
};

TEST_F(ShippedRealmCameraTest, AQuickReleaseFlingsTheViewOnAndItComesToRest) {
  camera->Set(centre, 0.5f);
  now = 200.0;
  camera->StartDrag();
  now += 1.0 / 30.0;
  const Vector3 grabbed = centre + Vector3(2, 0, 0);
  camera->Drag({-40.0f, 0.0f}, grabbed);
  now += 0.02;
  camera->EndDrag();
  float travelled = 0;
  for (int frame = 0; frame < 90; ++frame) {
    camera->Update(1.0f / 30.0f);
    travelled = camera->LookAtPos().x - grabbed.x;
  }
  // A 40-pixel step at half zoom moves the ground by several world units; a
  // fling carries the view on by more than that step before it stops.
  EXPECT_GT(travelled, 10.0f) << "the fling coasts on";
  EXPECT_LT(camera->DeltaVelocity().magnitude(), 0.05f) << "and slows to a rest within three seconds";
  const float settled = camera->LookAtPos().x;
  for (int frame = 0; frame < 30; ++frame) camera->Update(1.0f / 30.0f);
  EXPECT_NEAR(camera->LookAtPos().x, settled, 1.0f);
}

// The realm's ground rises up to five terrain levels and carries buildings
// on top: at every zoom the camera must stay above them, or it looks at the
// underside of the terrain and draws nothing but its clear colour.
TEST_F(ShippedRealmCameraTest, AtEveryZoomTheCameraStaysAboveTheHighestGroundAndItsBuildings) {
  constexpr int kHighestLevel = 5;
  constexpr float kTallestModel = 12.0f;
  const float highestGround = kHighestLevel * ClientRealm::TerrainSettings()->CellLevelHeight;
  for (int step = 0; step <= 10; ++step) {
    const float zoom = static_cast<float>(step) / 10.0f;
    SCOPED_TRACE(zoom);
    camera->Set(centre, zoom);
    camera->UpdateCameraTransform();
    const float height = view->scene_object()->transform().position().y;
    EXPECT_GT(height, highestGround + kTallestModel + view->near_clip);
  }
}

// Wherever the player takes the camera and at every zoom, the limits keep the
// look-at point and the ground the camera sees over the realm. A nearest
// view whose upper edge runs level with the horizon sees ground without end:
// the limits then push the look-at point far off the realm, and the frame
// shows nothing but the clear colour.
TEST_F(ShippedRealmCameraTest, AtEveryZoomAndPlaceTheViewStaysOverTheRealm) {
  const engine::Bounds limits = camera->GetLimits();
  const Vector3 size = limits.size();
  const Vector3 places[] = {centre, {-size.x, 0, centre.z}, {2 * size.x, 0, centre.z}, {centre.x, 0, -size.z},
                            {centre.x, 0, 2 * size.z}};
  for (const Vector3& place : places)
    for (int step = 0; step <= 20; ++step) {
      const float zoom = static_cast<float>(step) / 20.0f;
      SCOPED_TRACE(testing::Message() << "zoom " << zoom << " towards " << place.x << ", " << place.z);
      camera->Set(place, zoom);
      camera->Update(1.0f / 30.0f);
      const Vector3 lookAt = camera->LookAtPos();
      EXPECT_TRUE(limits.contains(lookAt)) << "look-at " << lookAt.x << ", " << lookAt.z;
      const engine::Bounds seen = camera->VisibleGround();
      EXPECT_GE(seen.min().z, limits.min().z - 0.5f);
      EXPECT_LE(seen.max().z, limits.max().z + 0.5f);
      EXPECT_GE(seen.min().x, limits.min().x - 0.5f);
      EXPECT_LE(seen.max().x, limits.max().x + 0.5f);
    }
}

// Against every side of the realm and at every zoom, the whole screen shows
// the realm's ground: the rays through the screen's corners meet the ground,
// and the sea's surface a little above it, where the realm's cells lie.
// Beyond their edge there is nothing but the clear colour. The camera's
// limits, the regions' rectangle, reach further: the hexagons' rows end half
// a cell short of it on the east and the regions' depth counts half a side
// more per region than the rows cover.
TEST_F(ShippedRealmCameraTest, AgainstEverySideTheScreensCornersStayOverTheRealm) {
  const int32_t columns = regions.RegionCellCountX * regions.RegionCountX;
  const int32_t rows = regions.RegionCellCountY * regions.RegionCountY;
  const float side = 34.0f * 0.5f / 0.8660254f;
  // Covered by every row: the odd rows start half a cell to the west, the
  // even ones end half a cell further east; the last row's upper corners.
  const engine::Bounds realm = engine::Bounds::from_min_max(
      {0.0f, 0.0f, 0.0f}, {34.0f * static_cast<float>(columns) - 17.0f, 0.0f,
                           side * (1.5f * static_cast<float>(rows) - 0.5f)});
  const Vector3 size = camera->GetLimits().size();
  const Vector3 places[] = {{-size.x, 0, centre.z}, {2 * size.x, 0, centre.z}, {centre.x, 0, -size.z},
                            {centre.x, 0, 2 * size.z}, {-size.x, 0, -size.z}, {2 * size.x, 0, 2 * size.z}};
  const float seaSurface = ClientRealm::TerrainSettings()->CellLevelHeight / 2.0f;
  for (const Vector3& place : places)
    for (int step = 0; step <= 10; ++step) {
      const float zoom = static_cast<float>(step) / 10.0f;
      camera->Set(place, zoom);
      camera->Update(1.0f / 30.0f);
      for (const float height : {0.0f, seaSurface})
        for (const engine::Vector2 corner : {engine::Vector2(0, 0), engine::Vector2(1, 0), engine::Vector2(0, 1),
                                             engine::Vector2(1, 1), engine::Vector2(0.5f, 0)}) {
          SCOPED_TRACE(testing::Message() << "zoom " << zoom << " towards " << place.x << ", " << place.z
                                          << ": the screen's point " << corner.x << ", " << corner.y
                                          << " at height " << height);
          const engine::Ray ray = view->viewport_ray({corner.x, corner.y, 0.0f});
          ASSERT_LT(ray.direction.y, 0.0f) << "it looks down on the ground";
          const Vector3 ground = ray.origin + ray.direction * ((height - ray.origin.y) / ray.direction.y);
          EXPECT_GE(ground.x, realm.min().x - 0.5f);
          EXPECT_LE(ground.x, realm.max().x + 0.5f);
          EXPECT_GE(ground.z, realm.min().z - 0.5f);
          EXPECT_LE(ground.z, realm.max().z + 0.5f);
        }
    }
}

// The main camera drawing into a render texture smaller than the screen
// measures its rays in the texture's pixels: the realm's picking ray through
// a screen point goes through the same place of the picture.
using RealmCameraRays = RenderSceneTest;

TEST_F(RealmCameraRays, APickingRayIntoARenderTextureGoesThroughTheTexturesPoint) {
  engine::Screen::set_size(1280, 720);
  ClientRegionGrid regions{34.0f, 10, 10, 4, 4};
  RealmCamera::Settings settings;
  engine::Camera& view = RealmSceneRendering::CreateMainCamera();
  RealmCamera camera(nullptr, view, nullptr, nullptr, &regions, settings);
  camera.CellWidth = 34.0f;
  camera.SetBoundaries(regions);
  camera.Set(Vector3(regions.WorldRegionSizeX * 2.0f, 0.0f, regions.WorldRegionSizeY * 2.0f), 1.0f);
  const engine::Vector2 point{960.0f, 180.0f};
  auto same = [](const engine::Ray& a, const engine::Ray& b) {
    return engine::distance(a.origin, b.origin) < 1e-3f && engine::distance(a.direction, b.direction) < 1e-5f;
  };
  EXPECT_TRUE(same(camera.ScreenPointToRay(point), view.screen_ray({point.x, point.y, 0.0f})));
  view.target = std::make_shared<engine::RenderTexture>(640, 360, 0);
  const engine::Ray picked = camera.ScreenPointToRay(point);
  EXPECT_TRUE(same(picked, view.screen_ray({480.0f, 90.0f, 0.0f})));
  EXPECT_FALSE(same(picked, view.screen_ray({point.x, point.y, 0.0f})));
}

}  // namespace
}  // namespace render_scene_test

