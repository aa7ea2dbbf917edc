/*
 * Draws trails through the engine and checks them as pixels of the rendered picture. Both tests
 * hook the renderer into the frame loop, move an object by a fixed step per frame so that its
 * trail gathers points, and then read the picture back. Times and positions are chosen together: a
 * point's age is the sum of the frame times since it was laid, which decides whether it still
 * shows.
 */
#include "engine/core/frame.h"
#include "engine/render/trail.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

TEST_F(RenderTest, TrailFollowsItsObjectAndFadesOutWhenItStops) {
  FrameLoop::hooks().render = [] { Graphics::render_frame(); };
  RenderTestHelper::add_camera({0, 0, -10});
  auto& o = SceneObject::create("Projectile");
  auto& trail = o.add_component<TrailRenderer>();
  trail.set_shared_material(RenderTestHelper::material("Engine/Particles/Alpha", {1, 1, 1, 1}));
  trail.material()->set_color("_TintColor", {1, 1, 1, 1});
  // The move takes 8 steps of 0.05 s after the first point, so that point is 0.4 s old in the
  // first picture and still within its life.
  trail.time = 0.5f;
  trail.start_width = 0.25f;
  trail.end_width = 0.25f;
  trail.start_color = {1, 1, 1, 1};
  trail.end_color = {1, 1, 1, 1};
  trail.min_vertex_distance = 0.05f;
  // From x = -0.8 to 0.8 in 0.4 s, at y = 0.
  for (int i = 0; i <= 8; ++i) {
    o.transform().set_position({-0.8f + 0.2f * static_cast<float>(i), 0, 0});
    world().frame(0.05);
  }
  Image img = helper().read();
  RenderTestHelper::save(img, "trail_moving");
  // 32 px per unit: the path runs from x = 6 to 57 on row 32, 8 px wide.
  EXPECT_TRUE(near_colour(img.pixel(10, 32), 255, 255, 255)) << "the tail";
  EXPECT_TRUE(near_colour(img.pixel(32, 32), 255, 255, 255));
  EXPECT_TRUE(near_colour(img.pixel(55, 32), 255, 255, 255)) << "the head";
  EXPECT_TRUE(near_colour(img.pixel(32, 40), 0, 0, 0)) << "beyond its width";
  EXPECT_TRUE(trail.is_visible());

  // Standing still: the points age out after `time`.
  world().frames(5, 0.05);
  // The point at x = -0.6 was 0.35 s old; 0.25 s more makes 0.6 s, past the limit, so pixel 10 is
  // bare.
  img = helper().read();
  EXPECT_TRUE(near_colour(img.pixel(10, 32), 0, 0, 0)) << "the old tail is gone";
  world().frames(10, 0.05);
  // One point may stay at the resting object, but alone it spans nothing to draw.
  EXPECT_LE(trail.point_count(), 1);
  img = helper().read();
  EXPECT_TRUE(near_colour(img.pixel(50, 32), 0, 0, 0)) << "nothing left to draw";
  EXPECT_FALSE(trail.is_visible());
}

TEST_F(RenderTest, TrailWidthAndColourRunFromHeadToTail) {
  FrameLoop::hooks().render = [] { Graphics::render_frame(); };
  Camera& cam = RenderTestHelper::add_camera({0, 0, -10});
  (void)cam;
  auto& o = SceneObject::create("Streak");
  auto& trail = o.add_component<TrailRenderer>();
  trail.set_shared_material(RenderTestHelper::material("Engine/Particles/Alpha", {1, 1, 1, 1}));
  trail.time = 1;
  trail.start_width = 0.5f;
  trail.end_width = 0;
  trail.start_color = {1, 0, 0, 1};
  trail.end_color = {0, 0, 1, 1};
  for (int i = 0; i <= 10; ++i) {
    o.transform().set_position({0.8f - 0.16f * static_cast<float>(i), 0, 0});
    world().frame(0.09);
  }
  Image img = helper().read();
  RenderTestHelper::save(img, "trail_taper");
  auto head = img.pixel(8, 32), middle = img.pixel(32, 32), tail = img.pixel(54, 32);
  EXPECT_GT(head[0], head[2]) << "red at the head";
  EXPECT_GT(tail[2], tail[0]) << "blue towards the tail";
  EXPECT_GT(middle[0], 60);
  EXPECT_GT(middle[2], 60);
  auto height = [&](int x) {
    int n = 0;
    // The comparison binds last, so a row adds 1 when red plus blue exceeds 60, whichever end's
    // colour it has.
    for (int y = 0; y < 64; ++y) n += img.pixel(x, y)[0] + img.pixel(x, y)[2] > 60;
    return n;
  };
  EXPECT_GT(height(8), height(50)) << "narrower towards the tail";
}

}  // namespace
}  // namespace render_test
