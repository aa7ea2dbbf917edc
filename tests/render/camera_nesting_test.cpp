/*
 * Renders scenes in which one camera is rendered from inside another camera's draw, or on demand
 * from an update, and checks the pixels, the current camera and the visibility messages that
 * result. A Hook component on a drawn object runs a test's action just before a camera draws that
 * object, and the nested render() calls are made there. The nested cameras are disabled and draw
 * into their own render textures. Layer masks decide which objects, and so which hooks, each
 * camera reaches; they also keep the nesting finite, since no nested camera draws the object whose
 * hook started it.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/frame.h"
#include "engine/render/quality.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

// Runs the action for whichever camera is about to draw the object, and keeps the visibility
// messages in order of arrival. The action may stay empty, as in the visibility test, and calling
// an empty std::function would throw, hence the check.
struct Hook : Behaviour, CameraListener {
  std::function<void(Camera&)> action;
  std::vector<bool> visibility;
  void on_before_render(Camera& camera) override {
    if (action) action(camera);
  }
  void on_visibility(bool v) override { visibility.push_back(v); }
};

// A quad on `layer` whose hook runs `action` before each camera draws it.
Hook& hooked_quad(const char* name, int layer, Color colour, Vector3 position, std::function<void(Camera&)> action) {
  auto& r = RenderTestHelper::add_mesh(name, Mesh::quad(), RenderTestHelper::material("Engine/Unlit", colour), position);
  r.scene_object()->layer = layer;
  auto& h = r.scene_object()->add_component<Hook>();
  h.action = std::move(action);
  return h;
}

class CameraNesting : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A skip raised in the base SetUp ends only that function, so this one has to stop by itself.
    // TearDown still runs after a skip.
    if (IsSkipped()) return;
    Layers::set_name(9, "Reflection");
    Layers::set_name(10, "NoView");
    // The quality settings are reached through static calls and outlive a test, so they are reset
    // on both sides of each one.
    Quality::reset();
  }
  void TearDown() override {
    Quality::reset();
    RenderTest::TearDown();
  }
};

TEST_F(CameraNesting, RendersNestTwoDeepAndEachLevelGetsItsOwnStateBack) {
  const int reflection = Layers::index("Reflection"), noview = Layers::index("NoView");
  // The outer camera draws the right half of the screen only.
  Camera& outer = RenderTestHelper::add_camera({0, 0, -10});
  outer.scene_object()->set_name("Outer");
  outer.rect = {0.5f, 0, 0.5f, 1};
  outer.culling_mask = layer_mask({"Default"});
  outer.background_color = {0, 0, 1, 1};

  auto rt1 = std::make_shared<RenderTexture>(16, 16, 16);
  auto rt2 = std::make_shared<RenderTexture>(8, 8, 16);
  Camera& inner = RenderTestHelper::add_camera({0, 0, -10});
  inner.scene_object()->set_name("Inner");
  // A disabled camera is left out of the ordinary frame; rt1 is filled only by the render() call
  // in the outer quad's hook.
  inner.set_enabled(false);
  inner.target = rt1;
  inner.culling_mask = layer_mask({"Reflection"});
  inner.background_color = {1, 0, 1, 1};
  // Its own matrices, in force wherever the object stands.
  inner.transform()->set_position({100, 0, 0});
  // Equals the view of a camera at (0, 0, -10) looking along +z: a point at z = 0 moves to 10 and
  // is flipped to -10, in front of the camera and between the planes 0.1 and 100. If the object's
  // position at x = 100 were used instead, the quad would be out of view.
  inner.set_world_to_camera_matrix(Matrix4x4::scale({1, 1, -1}) * Matrix4x4::translate({0, 0, 10}));
  // Four units over 16 pixels is 4 pixels a unit, so the unit quad covers pixels 6 to 9: (8, 8)
  // hits it and (1, 1) shows the clear colour.
  inner.set_projection_matrix(ortho(-2, 2, -2, 2, 0.1f, 100));
  Camera& innermost = RenderTestHelper::add_camera({0, 0, -10});
  innermost.scene_object()->set_name("Innermost");
  innermost.set_enabled(false);
  innermost.target = rt2;
  innermost.culling_mask = layer_mask({"NoView"});
  innermost.background_color = {0, 1, 1, 1};

  std::vector<std::string> seen;
  auto note = [&](const char* where) {
    Camera* c = Camera::current();
    seen.push_back(std::string(where) + ":" + (c ? c->scene_object()->name() : "none"));
  };
  hooked_quad("Outer quad", 0, {1, 1, 0, 1}, {}, [&](Camera&) {
    note("outer");
    // The mirror convention: inverted faces for the nested render.
    Graphics::set_front_face_inverted(true);
    inner.render();
    // The outer quad is drawn after this hook returns and has the normal winding, so the inversion
    // must be off again by then.
    Graphics::set_front_face_inverted(false);
    note("outer after");
  });
  // Drawn by the inner camera with inverted faces: its winding is reversed.
  auto reversed = std::make_shared<Mesh>();
  // Both triangles run counter-clockwise seen from -z, where the cameras stand, so they are back
  // faces unless the inversion is on.
  reversed->set_vertices({{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}});
  reversed->set_triangles({0, 1, 2, 3, 4, 5});
  auto& inner_quad = RenderTestHelper::add_mesh("Inner quad", reversed, RenderTestHelper::material("Engine/Unlit", {1, 0, 0, 1}));
  inner_quad.scene_object()->layer = reflection;
  auto& inner_hook = inner_quad.scene_object()->add_component<Hook>();
  inner_hook.action = [&](Camera&) {
    note("inner");
    innermost.render();
    note("inner after");
  };
  // Turns the inversion off and leaves it so: that lasts for the innermost
  // render only.
  hooked_quad("Innermost quad", noview, {0, 1, 0, 1}, {}, [&](Camera&) {
    note("innermost");
    Graphics::set_front_face_inverted(false);
  });

  // The hooks' expected notes hold a single pass, so the drawing that counts is the one in
  // helper().render(), not this frame.
  world().frame();
  Image img = helper().render();
  RenderTestHelper::save(img, "camera_nesting_outer");
  RenderTestHelper::save(Graphics::read_pixels(rt1.get()), "camera_nesting_inner");

  // The two "after" entries are the point: once a nested render returns, the current camera is the
  // enclosing one again, not the nested one or none.
  EXPECT_EQ(seen, (std::vector<std::string>{"outer:Outer", "inner:Inner", "innermost:Innermost", "inner after:Inner",
                                            "outer after:Outer"}));
  EXPECT_EQ(Camera::current(), nullptr);
  EXPECT_FALSE(Graphics::front_face_inverted());
  // Innermost: its own clear and the green quad over the whole 8x8 (ortho 1 over 8 px: the middle 4x4).
  Image deepest = Graphics::read_pixels(rt2.get());
  EXPECT_TRUE(near_colour(deepest.pixel(4, 4), 0, 255, 0));
  EXPECT_TRUE(near_colour(deepest.pixel(0, 0), 0, 255, 255));
  // Inner: drawn with inverted faces again after the innermost render, and
  // through its own matrices: the red quad a quarter of the texture wide in
  // the middle.
  Image middle = Graphics::read_pixels(rt1.get());
  EXPECT_TRUE(near_colour(middle.pixel(8, 8), 255, 0, 0)) << "inverted culling lets the reversed quad through";
  EXPECT_TRUE(near_colour(middle.pixel(1, 1), 255, 0, 255));
  // Outer: its viewport (the right half) and its matrices came back: the
  // yellow quad in the middle of the right half, the left half untouched.
  EXPECT_TRUE(near_colour(img.pixel(48, 32), 255, 255, 0));
  EXPECT_TRUE(near_colour(img.pixel(48, 5), 0, 0, 255));
  EXPECT_TRUE(near_colour(img.pixel(10, 32), 0, 0, 0)) << "outside the outer camera's rect";
}

TEST_F(CameraNesting, PixelLightCountAndLightShadowsAreReadPerDraw) {
  RenderSettings::current().ambient_light = {0.2f, 0.2f, 0.2f, 1};
  auto& sun = SceneObject::create("Sun");
  auto& light = sun.add_component<Light>();
  light.intensity = 0.6f;
  Camera& main = RenderTestHelper::add_camera({0, 0, -10});
  main.culling_mask = layer_mask({"Default"});
  auto rt = std::make_shared<RenderTexture>(16, 16, 16);
  Camera& mirror = RenderTestHelper::add_camera({0, 0, -10});
  mirror.set_enabled(false);
  mirror.target = rt;
  mirror.culling_mask = layer_mask({"Reflection"});
  auto lit = RenderTestHelper::material("Engine/VertexColorLit", {1, 1, 1, 1});
  auto& reflected = RenderTestHelper::add_mesh("Reflected", Mesh::quad(), lit);
  reflected.scene_object()->layer = Layers::index("Reflection");
  auto& water = RenderTestHelper::add_mesh("Water", Mesh::quad(), lit);
  auto& hook = water.scene_object()->add_component<Hook>();
  hook.action = [&](Camera&) {
    const int saved = Quality::current().pixel_light_count;
    Quality::current().pixel_light_count = 0;
    mirror.render();
    Quality::current().pixel_light_count = saved;
  };
  world().frame();
  Image img = helper().render();
  EXPECT_NEAR(Graphics::read_pixels(rt.get()).pixel(8, 8)[0], 0.2 * 255, 3) << "ambient only in the mirror";
  EXPECT_NEAR(img.pixel(32, 32)[0], 0.8 * 255, 3) << "lit again for the draws after it";
}

TEST_F(CameraNesting, MatrixOverridesSurviveMovesAndFieldChanges) {
  Camera& cam = RenderTestHelper::add_camera({0, 0, -10}, /*orthographic=*/false);
  RenderTestHelper::add_mesh("Quad", Mesh::quad(), RenderTestHelper::material("Engine/Unlit", {1, 1, 1, 1}));
  cam.set_projection_matrix(ortho(-1, 1, -1, 1, 0.1f, 100));
  // The view is read while the camera still stands at its starting place and then set as an
  // override with the same value, which freezes it against the changes below.
  const Matrix4x4 view = cam.world_to_camera_matrix();
  cam.set_world_to_camera_matrix(view);
  cam.transform()->set_position({50, 50, 50});
  cam.transform()->set_euler_angles({0, 90, 0});
  cam.field_of_view = 5;
  cam.orthographic = true;
  cam.ortho_size = 20;
  Image img = helper().render();
  EXPECT_EQ(cam.world_to_camera_matrix(), view);
  int white = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) white += near_colour(img.pixel(x, y), 255, 255, 255);
  // The override spans 2 units over 64 pixels, 32 pixels a unit. A view that followed the move, or
  // a projection that followed the new fields, would give another count.
  EXPECT_EQ(white, 32 * 32) << "the override's unit quad over the middle half, as before the changes";
  // world_to_screen follows the overrides too.
  Vector3 s = cam.world_to_screen({0.5f, 0.5f, 0});
  // 0.5 in a range of -1 to 1 lies three quarters of the way across: 0.75 * 64 = 48.
  EXPECT_NEAR(s.x, 48, 1e-3f);
  EXPECT_NEAR(s.y, 48, 1e-3f);
  // With both overrides gone the transform and fields count again: the camera at (50, 50, 50),
  // turned 90 degrees, looks along +x and away from the quad at the origin.
  cam.reset_projection_matrix();
  cam.reset_world_to_camera_matrix();
  img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(32, 32), 0, 0, 0)) << "back to the moved camera";
}

TEST_F(CameraNesting, VisibilityCountsOnDemandRendersOfTheFrame) {
  // Drawn by nothing but a camera that renders on demand during the update.
  FrameLoop::hooks().render = [] { Graphics::render_frame(); };
  Camera& main = RenderTestHelper::add_camera({0, 0, -10});
  main.culling_mask = layer_mask({"Default"});
  auto rt = std::make_shared<RenderTexture>(16, 16, 16);
  Camera& shot = RenderTestHelper::add_camera({0, 0, -10});
  shot.set_enabled(false);
  shot.target = rt;
  shot.culling_mask = layer_mask({"NoView"});
  auto& r = RenderTestHelper::add_mesh("OnlyInShots", Mesh::quad(), RenderTestHelper::material("Engine/Unlit", {1, 1, 1, 1}));
  r.scene_object()->layer = Layers::index("NoView");
  auto& hook = r.scene_object()->add_component<Hook>();

  struct Shooter : Behaviour {
    Camera* camera = nullptr;
    bool shoot = false;
    // Renders during the update, ahead of the frame's own render; the object must count as seen in
    // that frame although the main camera's mask leaves its layer out.
    void on_update() override {
      if (shoot) camera->render();
    }
  };
  auto& shooter = SceneObject::create("Shooter").add_component<Shooter>();
  shooter.camera = &shot;
  world().frame();
  // Messages report changes only: an object not yet seen gets no initial false.
  EXPECT_TRUE(hook.visibility.empty());
  shooter.shoot = true;
  world().frame();
  EXPECT_EQ(hook.visibility, std::vector<bool>{true});
  EXPECT_TRUE(r.is_visible());
  world().frame();
  EXPECT_EQ(hook.visibility, std::vector<bool>{true}) << "still shot every frame";
  shooter.shoot = false;
  world().frame();
  // The first frame without a shot brings the single false; the earlier frames that repeated the
  // shot added nothing.
  EXPECT_EQ(hook.visibility, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace render_test
