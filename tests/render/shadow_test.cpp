#include <cmath>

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

}  // namespace
}  // namespace render_test
