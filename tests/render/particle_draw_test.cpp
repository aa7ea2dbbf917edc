#include <algorithm>
#include <cmath>

#include "engine/render/particles.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

class ParticleDraw : public RenderTest {
 protected:
  // A system that holds still: particles born where the shape puts them,
  // without speed, living long.
  ParticleSystem& still(const char* name, Vector3 at = {}) {
    auto& o = SceneObject::create(name);
    o.set_active(false);
    o.transform().set_position(at);
    auto& p = o.add_component<ParticleSystem>();
    p.auto_play = false;
    p.seed = 5;
    p.start_speed = {0, 0};
    p.lifetime = {100, 100};
    p.emission.rate = 0;
    p.emission.bursts.clear();
    auto& r = o.add_component<ParticleRenderer>();
    r.set_shared_material(RenderTestHelper::material("Engine/Particles/Alpha", {1, 1, 1, 1}));
    r.material()->set_color("_TintColor", {1, 1, 1, 1});
    o.set_active(true);
    return p;
  }
};

TEST_F(ParticleDraw, ParticlesBlendBackToFrontAlongTheView) {
  RenderTestHelper::add_camera({0, 0, -10});
  ParticleSystem& p = still("Stack");
  // Eight quads stacked along the view at different depths, each with its
  // own colour and half alpha.
  p.shape.shape = ParticleShape::box;
  p.shape.box = {0, 0, 6};
  p.start_size = {1, 1};
  p.start_color = {1, 0, 0, 0.5f};
  p.start_color_2 = {0, 0, 1, 0.5f};
  p.emit(8);
  Image img = helper().render();
  RenderTestHelper::save(img, "particles_stack");

  // The same blend computed here, farthest first, and in the wrong order.
  auto states = p.particle_states();
  ASSERT_EQ(states.size(), 8u);
  auto blend = [&](bool far_first) {
    std::sort(states.begin(), states.end(), [&](const auto& a, const auto& b) {
      return far_first ? a.position.z > b.position.z : a.position.z < b.position.z;
    });
    float c[3] = {0, 0, 0};
    for (const auto& s : states) {
      const float col[3] = {s.color.r, s.color.g, s.color.b};
      for (int i = 0; i < 3; ++i) c[i] = col[i] * s.color.a + c[i] * (1 - s.color.a);
    }
    return std::array<float, 3>{c[0] * 255, c[1] * 255, c[2] * 255};
  };
  auto right = blend(true), wrong = blend(false);
  auto px = img.pixel(32, 32);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(px[i], right[i], 4) << "channel " << i;
  EXPECT_GT(std::abs(right[0] - wrong[0]) + std::abs(right[2] - wrong[2]), 20) << "the order shows in the picture";
  EXPECT_TRUE(near_colour(img.pixel(32, 5), 0, 0, 0)) << "size 1: half the view wide";
}

TEST_F(ParticleDraw, RenderModesShapeTheQuads) {
  Camera& cam = RenderTestHelper::add_camera({0, 10, 0});
  cam.transform()->set_euler_angles({90, 0, 0});
  ParticleSystem& p = still("One");
  p.shape.enabled = false;
  p.start_size = {0.5f, 0.5f};
  auto* r = p.scene_object()->get_component<ParticleRenderer>();
  auto covered = [&](int y_or_x, bool along_x) {
    Image img = helper().render();
    int n = 0;
    for (int i = 0; i < 64; ++i) n += img.pixel(along_x ? i : y_or_x, along_x ? y_or_x : i)[0] > 128;
    return n;
  };
  // Looking down on a particle that moves along x.
  p.start_speed = {2, 2};
  p.shape.enabled = true;
  p.shape.shape = ParticleShape::cone;
  p.shape.angle = 0;
  p.shape.radius = 0;
  p.transform()->set_euler_angles({0, 90, 0});  // +z of the emitter is world +x
  p.emit(1);
  struct Case {
    ParticleRenderMode mode;
    int across_x, across_z;
  } cases[] = {
      // 32 px per unit: a size of 0.5 is 16 px.
      {ParticleRenderMode::billboard, 16, 16},   // facing the camera
      {ParticleRenderMode::horizontal, 16, 16},  // flat on the ground, seen from above
      {ParticleRenderMode::stretched, 48, 16},   // three sizes long along its velocity (+x)
  };
  for (const auto& c : cases) {
    r->render_mode = c.mode;
    r->length_scale = 3;
    r->velocity_scale = 0;
    EXPECT_NEAR(covered(32, true), c.across_x, 1) << static_cast<int>(c.mode);
    EXPECT_NEAR(covered(32, false), c.across_z, 1) << static_cast<int>(c.mode);
  }
}

TEST_F(ParticleDraw, SystemsAreCulledSortedWithOtherTransparentsAndSheetsPickFrames) {
  Camera& cam = RenderTestHelper::add_camera({0, 0, -10});
  // A transparent quad in front of the particles draws over them.
  ParticleSystem& p = still("Behind", {0, 0, 5});
  p.shape.enabled = false;
  p.start_size = {1, 1};
  p.start_color = {1, 0, 0, 1};
  p.start_color_2 = {1, 0, 0, 1};
  p.emit(1);
  RenderTestHelper::add_mesh("Front", Mesh::quad(), RenderTestHelper::material("Engine/UnlitTransparent", {0, 0, 1, 0.5f}),
                             {0, 0, -2});
  Image img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(32, 32), 128, 0, 128, 4)) << "blue half over red";
  auto* r = p.scene_object()->get_component<ParticleRenderer>();
  EXPECT_TRUE(r->is_visible());
  cam.culling_mask = 0;
  helper().render();
  EXPECT_FALSE(r->is_visible());
  cam.culling_mask = kEverythingMask;

  // A 2x1 sheet: the left frame red, the right one green; the particle is a
  // quarter through its life, so it shows the first frame.
  auto sheet = std::make_shared<Texture2D>(2, 1);
  sheet->filter = FilterMode::point;
  sheet->set_pixel(0, 0, {1, 0, 0, 1});
  sheet->set_pixel(1, 0, {0, 1, 0, 1});
  r->material()->set_main_texture(sheet);
  r->material()->set_color("_TintColor", {1, 1, 1, 1});
  p.texture_sheet = {true, 2, 1, 1};
  p.start_color = p.start_color_2 = Color::white();
  p.clear();
  p.lifetime = {4, 4};
  p.emit(1);
  p.play();
  world().frames(3, 1.0 / 3);  // one second of four
  img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(32, 40), 128, 0, 128, 4)) << "frame 0, under the blue glass";
  world().frames(6, 1.0 / 3);  // three seconds of four
  img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(32, 40), 0, 128, 128, 4)) << "frame 1";
}

}  // namespace
}  // namespace render_test
