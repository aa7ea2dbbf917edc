/*
 * Draws small scenes and compares single pixels with values worked out by hand, covering linear
 * and exponential fog, light and ambient shading, per-camera callbacks and an overridden view
 * matrix. Settings and objects are put in place first, helper().render() returns the image, and
 * the asserts read from it. The scene settings parser is checked without drawing. HookRecorder
 * sits on a mesh object, notes which camera is about to draw it, and can start a second render
 * from inside that callback.
 */
#include "engine/core/layers.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

TEST_F(RenderTest, FogDarkensFarObjects) {
  Camera& cam = RenderTestHelper::add_camera({0, 0, -10}, /*orthographic=*/false);
  cam.field_of_view = 60;
  auto white = RenderTestHelper::material("Engine/Unlit", {1, 1, 1, 1});
  // Two quads of the same screen size side by side, one near and one far.
  RenderTestHelper::add_mesh("Near", Mesh::quad(), white, {-0.6f, 0, -5}, {1, 1, 1});
  // Size and sideways offset grow with depth, so both quads look alike on screen: 1 / 5 equals 7 /
  // 35, and 0.6 / 5 equals 4.2 / 35.
  RenderTestHelper::add_mesh("Far", Mesh::quad(), white, {0.6f * 7, 0, 25}, {7, 7, 1});

  auto& fog = RenderSettings::current();
  fog.fog = true;
  // With black fog over unlit white quads, the red channel is simply 255 times the share that the
  // fog lets through.
  fog.fog_color = Color::black();
  fog.fog_mode = FogMode::linear;
  fog.fog_start = 0;
  fog.fog_end = 40;
  Image img = helper().render();
  // The near quad is 5 units deep (7/8 clear), the far one 35 (1/8 clear).
  Vector3 ns = cam.world_to_screen({-0.6f, 0, -5}), fs = cam.world_to_screen({0.6f * 7, 0, 25});
  auto near_px = img.pixel(static_cast<int>(ns.x), static_cast<int>(ns.y));
  auto far_pixel = img.pixel(static_cast<int>(fs.x), static_cast<int>(fs.y));
  // Linear fog lets through (end - depth) / (end - start): (40 - 5) / 40 gives about 223, and the
  // far quad's (40 - 35) / 40 about 32.
  EXPECT_NEAR(near_px[0], 255.0 * 35 / 40, 4);
  EXPECT_NEAR(far_pixel[0], 255.0 * 5 / 40, 4);

  // The start and end distances stay set but no longer count. Clearness is exp(-density * depth):
  // exp(-0.25) gives about 199 near and exp(-1.75) about 44 far.
  fog.fog_mode = FogMode::exponential;
  fog.fog_density = 0.05f;
  img = helper().render();
  near_px = img.pixel(static_cast<int>(ns.x), static_cast<int>(ns.y));
  far_pixel = img.pixel(static_cast<int>(fs.x), static_cast<int>(fs.y));
  EXPECT_NEAR(near_px[0], 255.0 * std::exp(-0.05 * 5), 4);
  EXPECT_NEAR(far_pixel[0], 255.0 * std::exp(-0.05 * 35), 4);

  // The control: the same far quad comes back fully white, so the darkening above was the fog's
  // doing.
  fog.fog = false;
  img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(static_cast<int>(fs.x), static_cast<int>(fs.y)), 255, 255, 255));
}

TEST_F(RenderTest, RenderSettingsReadFromSceneJson) {
  RenderSettings s;
  s.read(nlohmann::ordered_json::parse(
      R"({"fog": true, "fog_mode": "linear", "fog_color": "#FF000080", "fog_start": 2, "fog_end": 9,
          "ambient_light": [0.5, 0.25, 1, 1], "fog_density": "thick"})"));
  EXPECT_TRUE(s.fog);
  EXPECT_EQ(s.fog_mode, FogMode::linear);
  // The last two hex digits are alpha, and 0x80 is 128 of 255.
  EXPECT_NEAR(s.fog_color.a, 128 / 255.0f, 1e-3f);
  EXPECT_EQ(s.fog_start, 2);
  EXPECT_EQ(s.fog_end, 9);
  EXPECT_EQ(s.ambient_light, Color(0.5f, 0.25f, 1, 1));
  // The string "thick" is no number, so the field keeps its earlier 0.01 while the other fields
  // are still read, and one warning names it.
  EXPECT_EQ(s.fog_density, 0.01f) << "a bad value is left alone";
  EXPECT_EQ(world().count_logs(log::Level::Warning, "fog_density"), 1u);
}

TEST_F(RenderTest, DirectionalLightShadesByNormalAndLayer) {
  Layers::set_name(8, "Terrain");
  RenderTestHelper::add_camera({0, 0, -10});
  RenderSettings::current().ambient_light = {0.2f, 0.2f, 0.2f, 1};
  auto& sun = SceneObject::create("Sun");
  // Shining along +z, straight onto quads that face -z.
  auto& light = sun.add_component<Light>();
  light.color = {1, 1, 1, 1};
  light.intensity = 0.5f;
  light.culling_mask = layer_mask({"Default"});
  auto lit = RenderTestHelper::material("Engine/VertexColorLit", {1, 1, 1, 1});
  RenderTestHelper::add_mesh("Lit", Mesh::quad(), lit, {-0.5f, 0, 0});
  auto& unlit = RenderTestHelper::add_mesh("OtherLayer", Mesh::quad(), lit, {0.5f, 0, 0});
  unlit.scene_object()->layer = Layers::index("Terrain");
  Image img = helper().render();
  // Full facing adds 0.2 ambient to 0.5 intensity, so 0.7 * 255 is about 178. The other quad gets
  // 0.2 * 255 = 51.
  EXPECT_NEAR(img.pixel(16, 32)[0], 0.7 * 255, 3) << "ambient + light";
  EXPECT_NEAR(img.pixel(47, 32)[0], 0.2 * 255, 3) << "ambient only: the light skips this layer";
}

// Keeps callbacks in arrival order. The camera's name is stored before action runs, so a nested
// render inside action is listed after the camera that caused it.
struct HookRecorder : Behaviour, CameraListener {
  std::vector<std::string> calls;
  std::function<void(Camera&)> action;
  void on_before_render(Camera& camera) override {
    EXPECT_EQ(Camera::current(), &camera);
    calls.push_back(camera.scene_object()->name());
    if (action) action(camera);
  }
  std::vector<bool> visibility;
  void on_visibility(bool v) override { visibility.push_back(v); }
};

TEST_F(RenderTest, BeforeRenderRunsOncePerCameraAndNestedRenderKeepsOuterTarget) {
  Layers::set_name(9, "Reflection");
  Camera& a = RenderTestHelper::add_camera({0, 0, -10});
  a.scene_object()->set_name("A");
  a.background_color = {0, 0, 1, 1};
  Camera& b = RenderTestHelper::add_camera({0, 0, -10});
  b.scene_object()->set_name("B");
  b.depth = 1;
  // B clears nothing, so A's picture stays wherever B does not draw.
  b.clear_mode = CameraClear::nothing;
  b.rect = {0.5f, 0, 0.5f, 1};

  // A camera rendered on demand (disabled) into a texture, from the hook.
  auto rt = std::make_shared<RenderTexture>(16, 16, 16);
  Camera& mirror = RenderTestHelper::add_camera({0, 0, -10});
  mirror.scene_object()->set_name("Mirror");
  // Disabled, so the frame's own camera pass leaves it out and the explicit render() in the hook
  // is what draws it.
  mirror.set_enabled(false);
  mirror.target = rt;
  mirror.background_color = {1, 0, 1, 1};
  // No object is put on this layer, so the texture ends up plain magenta and the quad's hook gets
  // no call for the mirror.
  mirror.culling_mask = layer_mask({"Reflection"});

  auto& quad = RenderTestHelper::add_mesh("Quad", Mesh::quad(), RenderTestHelper::material("Engine/Unlit", {1, 1, 0, 1}));
  auto& hook = quad.scene_object()->add_component<HookRecorder>();
  hook.action = [&](Camera& cam) {
    if (&cam == &a) mirror.render();
  };
  // Not drawn by anyone: no hook for it.
  auto& hidden = RenderTestHelper::add_mesh("Hidden", Mesh::quad(), RenderTestHelper::material("Engine/Unlit", {1, 0, 0, 1}),
                                            {0, 50, 0});
  auto& hidden_hook = hidden.scene_object()->add_component<HookRecorder>();

  world().frame();  // on_start and friends
  Image img = helper().render();
  EXPECT_EQ(hook.calls, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(hidden_hook.calls.empty());
  EXPECT_EQ(Camera::current(), nullptr);
  // The nested render drew its texture and left camera A's target (the screen) intact.
  EXPECT_TRUE(near_colour(Graphics::read_pixels(rt.get()).pixel(8, 8), 255, 0, 255));
  EXPECT_TRUE(near_colour(img.pixel(4, 4), 0, 0, 255));
  EXPECT_TRUE(near_colour(img.pixel(32, 32), 255, 255, 0));
  // Two cameras drew the quad but there is one entry: visibility is reported on a change, not per
  // camera.
  EXPECT_EQ(hook.visibility, std::vector<bool>{true});

  quad.scene_object()->transform().set_position({0, 50, 0});
  helper().render();
  EXPECT_EQ(hook.visibility, (std::vector<bool>{true, false}));
}

TEST_F(RenderTest, MatrixOverrideSurvivesCameraMoves) {
  Camera& cam = RenderTestHelper::add_camera({0, 0, -10});
  RenderTestHelper::add_mesh("Quad", Mesh::quad(), RenderTestHelper::material("Engine/Unlit", {1, 1, 1, 1}));
  Matrix4x4 fixed = cam.world_to_camera_matrix();
  cam.set_world_to_camera_matrix(fixed);
  // Moved 100 units sideways, the camera would lose the quad if its view still followed the
  // transform.
  cam.transform()->set_position({100, 0, -10});
  EXPECT_EQ(cam.world_to_camera_matrix(), fixed);
  Image img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(32, 32), 255, 255, 255));
  // Once the override is gone the view follows the moved transform again, and the centre pixel
  // turns black.
  cam.reset_world_to_camera_matrix();
  img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(32, 32), 0, 0, 0));
}

}  // namespace
}  // namespace render_test
