/*
 * Renders skies through a perspective camera and checks single pixels to pin down when the sky is
 * drawn, which sky is chosen and how it follows the camera. The rendering tests share a builder
 * for three-colour sky materials and a fixture that supplies the camera. Saturated sky colours
 * against a white clear colour let one pixel show which source won. The last test draws nothing:
 * it reads settings from JSON and checks the resulting material and the logged warnings.
 */
#include "engine/core/resources.h"
#include "engine/render/skybox.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

std::shared_ptr<Material> sky(Color up, Color horizon, Color down) {
  auto m = std::make_shared<Material>(Shader::find("Engine/Skybox"));
  m->set_color("_SkyColor", up);
  m->set_color("_HorizonColor", horizon);
  m->set_color("_GroundColor", down);
  // A sharp change at the horizon: pure sky colour just above it.
  m->set_float("_Exponent", 0.01f);
  return m;
}

class Sky : public RenderTest {
 protected:
  // In perspective each row looks in its own direction, so with this level camera the horizon
  // crosses mid-height, row 60 lies above it and row 3 below. No sky here is white, so white at
  // those rows means a plain clear.
  Camera& camera() {
    Camera& cam = RenderTestHelper::add_camera({0, 0, -10}, /*orthographic=*/false);
    cam.field_of_view = 60;
    cam.clear_mode = CameraClear::skybox;
    cam.background_color = {1, 1, 1, 1};
    return cam;
  }
};

TEST_F(Sky, SceneSkyDrawsBehindOpaqueAndBeforeTransparentDraws) {
  Camera& cam = camera();
  RenderSettings::current().skybox = sky({0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1});
  RenderTestHelper::add_mesh("Opaque", Mesh::quad(), RenderTestHelper::material("Engine/Unlit", {1, 1, 1, 1}), {-0.6f, 0, -5},
                             {0.5f, 0.5f, 1});
  RenderTestHelper::add_mesh("Glass", Mesh::quad(),
                             RenderTestHelper::material("Engine/UnlitTransparent", {1, 1, 1, 0.5f}), {0.6f, 1, -5},
                             {0.5f, 0.5f, 1});
  Image img = helper().render();
  RenderTestHelper::save(img, "sky_scene");
  EXPECT_TRUE(near_colour(img.pixel(32, 60), 0, 0, 255)) << "sky above the horizon";
  EXPECT_TRUE(near_colour(img.pixel(32, 3), 255, 0, 0)) << "ground colour below";
  // The glass centre, 1 unit up at distance 5, lands well above the horizon: half the view height
  // there is 5 × tan 30°, about 2.9.
  Vector3 o = cam.world_to_screen({-0.6f, 0, -5}), g = cam.world_to_screen({0.6f, 1, -5});
  EXPECT_TRUE(near_colour(img.pixel(int(o.x), int(o.y)), 255, 255, 255)) << "the opaque quad hides the sky";
  // Half white over the sky (blue above the horizon): the sky was drawn first.
  EXPECT_TRUE(near_colour(img.pixel(int(g.x), int(g.y)), 128, 128, 255, 4));

  // The camera's own sky wins; without either it clears to its colour.
  auto& own = cam.scene_object()->add_component<Skybox>();
  // Green in all three colours, so row 60, blue under the scene's sky, turns green only through
  // this component.
  own.material = sky({0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1});
  img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(32, 60), 0, 255, 0));
  own.set_enabled(false);
  RenderSettings::current().skybox = nullptr;
  img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(32, 60), 255, 255, 255));
  // A solid-colour camera ignores every sky.
  RenderSettings::current().skybox = sky({0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1});
  cam.clear_mode = CameraClear::solid_color;
  img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(32, 60), 255, 255, 255));
}

TEST_F(Sky, TheSkyTurnsWithTheCameraButDoesNotMoveWithIt) {
  Camera& cam = camera();
  RenderSettings::current().skybox = sky({0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1});
  cam.transform()->set_position({500, 300, -900});
  Image far_away = helper().render();
  EXPECT_TRUE(near_colour(far_away.pixel(32, 60), 0, 0, 255));
  EXPECT_TRUE(near_colour(far_away.pixel(32, 3), 255, 0, 0));
  // Looking straight up: sky everywhere.
  cam.transform()->set_euler_angles({-90, 0, 0});
  // The horizon is now 90 degrees off the view axis, far outside the 30 degree half field of view,
  // so even pixels near opposite corners must be blue.
  Image up = helper().render();
  EXPECT_TRUE(near_colour(up.pixel(5, 5), 0, 0, 255));
  EXPECT_TRUE(near_colour(up.pixel(58, 58), 0, 0, 255));
}

TEST_F(Sky, RenderSettingsTakeTheSkyFromTheSceneFile) {
  world().write_content("resources/Sky/Blue.mat.json",
                        R"({"format":"engine.material/1","shader":"Engine/Skybox","properties":{"_SkyColor":[0,0,1,1]}})");
  // One object takes all four reads, so their order matters: the missing asset is tried while the
  // blue sky is still set, and null then clears it.
  RenderSettings s;
  s.read(nlohmann::ordered_json::parse(R"({"skybox": {"asset": "Sky/Blue"}})"));
  ASSERT_TRUE(s.skybox);
  EXPECT_EQ(s.skybox->get_color("_SkyColor"), Color(0, 0, 1, 1));
  s.read(nlohmann::ordered_json::parse(R"({"skybox": {"asset": "Sky/Missing"}})"));
  EXPECT_TRUE(s.skybox) << "a missing material leaves the sky as it was";
  EXPECT_EQ(world().count_logs(log::Level::Warning, "Sky/Missing"), 1u);
  s.read(nlohmann::ordered_json::parse(R"({"skybox": null})"));
  EXPECT_FALSE(s.skybox);
  s.read(nlohmann::ordered_json::parse(R"({"skybox": 7})"));
  EXPECT_EQ(world().count_logs(log::Level::Warning, "expected an asset reference"), 1u);
}

}  // namespace
}  // namespace render_test
