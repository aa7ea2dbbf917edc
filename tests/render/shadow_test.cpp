#include <cmath>
#include <string>

#include "engine/render/quality.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

// A ground quad lit by a sun 60 degrees up, a cube above it, and a main
// camera looking straight down: the cube's shadow falls on the ground north
// of it (+z), where the camera sees it past the cube.
class Shadows : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    Quality::reset();
    Quality::current().shadows = ShadowQuality::hard;
    RenderSettings::current().ambient_light = {0.2f, 0.2f, 0.2f, 1};
    camera_ = &RenderTestHelper::add_camera({0, 10, 0}, /*orthographic=*/true, 3);
    camera_->transform()->set_euler_angles({90, 0, 0});
    camera_->scene_object()->tag = "MainCamera";
    auto& sun = SceneObject::create("Sun");
    sun.transform().set_euler_angles({60, 0, 0});
    light_ = &sun.add_component<Light>();
    light_->intensity = 0.8f;
    light_->shadows = LightShadows::hard;
    auto white = RenderTestHelper::material("Engine/VertexColorLit", {1, 1, 1, 1});
    ground_ = &RenderTestHelper::add_mesh("Ground", Mesh::quad(), white, {0, 0, 0}, {6, 6, 1});
    ground_->transform()->set_euler_angles({90, 0, 0});
    caster_ = &RenderTestHelper::add_mesh("Cube", Mesh::cube(), white, {0, 1, 0});
  }
  void TearDown() override {
    Quality::reset();
    RenderTest::TearDown();
  }
  std::array<uint8_t, 4> at(const Image& img, Vector3 world) const {
    Vector3 s = camera_->world_to_screen(world);
    return img.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  Camera* camera_ = nullptr;
  Light* light_ = nullptr;
  MeshRenderer* ground_ = nullptr;
  MeshRenderer* caster_ = nullptr;
  // ndl of the ground to the sun is sin 60.
  const double lit_ = 255 * (0.2 + 0.8 * std::sin(60 * kDeg2Rad));
  const double dark_ = 255 * 0.2;
  const Vector3 in_shadow_{0, 0, 0.95f};
  const Vector3 in_sun_{0, 0, -2};
};

TEST_F(Shadows, CasterDarkensTheReceiverOnlyWhileShadowsAreOn) {
  Image on = helper().render();
  RenderTestHelper::save(on, "shadow_hard");
  EXPECT_NEAR(at(on, in_shadow_)[0], dark_, 3);
  EXPECT_NEAR(at(on, in_sun_)[0], lit_, 3);

  struct Case {
    const char* what;
    std::function<void()> change, undo;
  } cases[] = {
      {"the light casts no shadows", [&] { light_->shadows = LightShadows::none; },
       [&] { light_->shadows = LightShadows::hard; }},
      {"the quality allows none", [] { Quality::current().shadows = ShadowQuality::off; },
       [] { Quality::current().shadows = ShadowQuality::hard; }},
      {"the ground receives none", [&] { ground_->receive_shadows = false; }, [&] { ground_->receive_shadows = true; }},
      {"the cube casts none", [&] { caster_->cast_shadows = ShadowCasting::off; },
       [&] { caster_->cast_shadows = ShadowCasting::on; }},
      {"no main camera", [&] { camera_->scene_object()->tag = "Untagged"; },
       [&] { camera_->scene_object()->tag = "MainCamera"; }},
  };
  for (auto& c : cases) {
    c.change();
    Image off = helper().render();
    EXPECT_NEAR(at(off, in_shadow_)[0], lit_, 3) << c.what;
    c.undo();
  }
  Image again = helper().render();
  EXPECT_NEAR(at(again, in_shadow_)[0], dark_, 3) << "and back on";
}

TEST_F(Shadows, StrengthSoftEdgesAndShadowOnlyCasters) {
  light_->shadow_strength = 0.5f;
  Image half = helper().render();
  EXPECT_NEAR(at(half, in_shadow_)[0], 255 * (0.2 + 0.8 * std::sin(60 * kDeg2Rad) * 0.5), 3);
  light_->shadow_strength = 1;

  // Soft shadows need both the light's soft mode and the quality's "all".
  auto edge_pixels = [&](const Image& img) {
    int n = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        int v = img.pixel(x, y)[0];
        n += v > dark_ + 6 && v < lit_ - 6;
      }
    return n;
  };
  light_->shadows = LightShadows::soft;
  Image soft_but_hard = helper().render();
  Quality::current().shadows = ShadowQuality::all;
  Image soft = helper().render();
  RenderTestHelper::save(soft, "shadow_soft");
  EXPECT_NEAR(at(soft, in_shadow_)[0], dark_, 3) << "the middle of the shadow is still dark";
  EXPECT_GT(edge_pixels(soft), edge_pixels(soft_but_hard)) << "the 3x3 taps grade the edge";

  // A caster that only casts: not drawn, still shadowing the ground below it.
  caster_->cast_shadows = ShadowCasting::shadows_only;
  Image only = helper().render();
  EXPECT_NEAR(at(only, {0, 0, 0.3f})[0], dark_, 3) << "the ground under the hidden cube is in its shadow";
  EXPECT_NEAR(at(only, {0, 0, -0.4f})[0], lit_, 3) << "just south of the shadow";
}

TEST_F(Shadows, ALightSwitchedOffForOneRenderCastsNoShadowThere) {
  // A reflection-style render from a hook turns the light's shadows off for
  // its own render only.
  struct Hook : Behaviour, CameraListener {
    Camera* other = nullptr;
    Light* light = nullptr;
    void on_before_render(Camera& camera) override {
      if (&camera == other) return;
      LightShadows saved = light->shadows;
      light->shadows = LightShadows::none;
      other->render();
      light->shadows = saved;
    }
  };
  auto rt = std::make_shared<RenderTexture>(64, 64, 24);
  Camera& copy = RenderTestHelper::add_camera({0, 10, 0}, true, 3);
  copy.transform()->set_euler_angles({90, 0, 0});
  copy.set_enabled(false);
  copy.target = rt;
  auto& hook = ground_->scene_object()->add_component<Hook>();
  hook.other = &copy;
  hook.light = light_;
  Image img = helper().render();
  Image reflected = Graphics::read_pixels(rt.get());
  EXPECT_NEAR(at(img, in_shadow_)[0], dark_, 3);
  EXPECT_NEAR(at(reflected, in_shadow_)[0], lit_, 3);
}

// Hard shadows to 80 units, a main camera looking north along the ground
// from 8 units up and a sun 30 degrees up in the east.
Camera& LowSunFromTheEast() {
  RenderSettings::current() = RenderSettings{};
  RenderSettings::current().ambient_light = {0.2f, 0.2f, 0.2f, 1};
  Quality::reset();
  Quality::current().shadows = ShadowQuality::hard;
  Quality::current().shadow_distance = 80;
  Camera& camera = RenderTestHelper::add_camera({0, 8, -10}, /*orthographic=*/false);
  camera.transform()->set_euler_angles({20, 0, 0});
  camera.scene_object()->tag = "MainCamera";
  auto& sun = SceneObject::create("Sun");
  sun.transform().set_euler_angles({30, -90, 0});
  Light& light = sun.add_component<Light>();
  light.intensity = 0.8f;
  light.shadows = LightShadows::hard;
  return camera;
}

TEST(ShadowCascades, NearAndFarShadowsLandWhereTheyFallWithOneTwoAndFourCascades) {
  // A perspective view north along wide ground, a low sun from the east, and
  // two plates: one near the camera, one far. Each plate's shadow falls 1.73
  // units west of it (tan 60 at 1 unit high), clear of the plates as seen.
  engine::testing::World world;
  RenderTestHelper helper(world, 64, 64);
  if (!helper.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  Camera& camera = LowSunFromTheEast();
  auto white = RenderTestHelper::material("Engine/VertexColorLit", {1, 1, 1, 1});
  auto& ground = RenderTestHelper::add_mesh("Ground", Mesh::quad(), white, {0, 0, 40}, {100, 100, 1});
  ground.transform()->set_euler_angles({90, 0, 0});
  RenderTestHelper::add_mesh("NearPlate", Mesh::cube(), white, {0, 1, 0}, {2, 0.2f, 2});
  RenderTestHelper::add_mesh("FarPlate", Mesh::cube(), white, {0, 1, 40}, {6, 0.2f, 6});

  auto at = [&](const Image& img, Vector3 world_point) {
    Vector3 p = camera.world_to_screen(world_point);
    return static_cast<double>(img.pixel(static_cast<int>(p.x), static_cast<int>(p.y))[0]);
  };
  const double lit = 255 * (0.2 + 0.8 * 0.5), dark = 255 * 0.2;
  for (int cascades : {1, 2, 4}) {
    Quality::current().shadow_cascades = cascades;
    Image img = helper.render();
    RenderTestHelper::save(img, "shadow_cascades_" + std::to_string(cascades));
    EXPECT_NEAR(at(img, {-1.73f, 0, 0}), dark, 6) << cascades << " cascades: near shadow";
    EXPECT_NEAR(at(img, {-1.73f, 0, 40}), dark, 6) << cascades << " cascades: far shadow";
    EXPECT_NEAR(at(img, {3, 0, 0}), lit, 6) << cascades << " cascades: near sun";
    EXPECT_NEAR(at(img, {-6, 0, 40}), lit, 6) << cascades << " cascades: far sun, west of the shadow";
    EXPECT_NEAR(at(img, {-1.73f, 0, 20}), lit, 6) << cascades << " cascades: between the shadows";
  }
  Quality::reset();
}

// The shadow map's tiles are kept while what they are drawn from stays the
// same: a second frame of a still scene draws no shadow caster and looks the
// same. While one plate moves, the frame is what a scene built with the
// plate there from the start draws, pixel for pixel: the tiles it is not in
// are kept, and in the others the still casters are drawn once into a layer
// that later frames copy, drawing only the plate over it.
TEST(ShadowCascades, TilesAreKeptWhileTheirCastersStayAndRedrawnWhenOneMoves) {
  engine::testing::World world;
  RenderTestHelper helper(world, 64, 64);
  if (!helper.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  LowSunFromTheEast();
  Quality::current().shadow_cascades = 4;
  auto white = RenderTestHelper::material("Engine/VertexColorLit", {1, 1, 1, 1});
  // The scene's casters, made afresh (new meshes) for each build.
  std::vector<SceneObject*> built;
  auto build = [&](Vector3 near_plate) {
    for (SceneObject* o : built) destroy_now(o);
    built.clear();
    auto& ground = RenderTestHelper::add_mesh("Ground", Mesh::quad(), white, {0, 0, 40}, {100, 100, 1});
    ground.transform()->set_euler_angles({90, 0, 0});
    built.push_back(ground.scene_object());
    built.push_back(RenderTestHelper::add_mesh("NearPlate", Mesh::cube(), white, near_plate, {2, 0.2f, 2}).scene_object());
    built.push_back(RenderTestHelper::add_mesh("FarPlate", Mesh::cube(), white, {0, 1, 40}, {6, 0.2f, 6}).scene_object());
  };
  auto frame = [&] {
    Graphics::reset_stats();
    Image img = helper.render();
    return std::pair{std::move(img), Graphics::stats().draw_calls};
  };

  build({0, 1, 0});
  const auto [first, first_calls] = frame();
  const auto [still, still_calls] = frame();
  EXPECT_TRUE(still.rgba == first.rgba);
  EXPECT_LT(still_calls, first_calls) << "a still scene draws no caster again";

  built[1]->transform().set_position({1.5f, 1, 0});
  const auto [moved, moved_calls] = frame();
  EXPECT_FALSE(moved.rgba == first.rgba) << "the near shadow moved";
  EXPECT_GT(moved_calls, still_calls);
  EXPECT_LT(moved_calls, first_calls) << "the far plate's own tile is kept";

  // Moving on, only the plate is drawn over the still casters' layer.
  built[1]->transform().set_position({2.5f, 1, 0.5f});
  const auto [again, again_calls] = frame();
  EXPECT_LT(again_calls, moved_calls) << "the still casters are not drawn again";

  build({1.5f, 1, 0});
  const auto [fresh, fresh_calls] = frame();
  EXPECT_EQ(fresh_calls, first_calls);
  EXPECT_TRUE(moved.rgba == fresh.rgba) << "a kept tile draws as a fresh one";
  build({2.5f, 1, 0.5f});
  EXPECT_TRUE(again.rgba == frame().first.rgba) << "the layer and the moving plate draw as a fresh scene";
  Quality::reset();
}

}  // namespace
}  // namespace render_test
