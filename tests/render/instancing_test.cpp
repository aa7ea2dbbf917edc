#include "engine/render/image_effects.h"
#include "engine/render/light.h"
#include "engine/render/quality.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

// A lit grid of turned, scaled cubes in two materials, drawn once with the
// materials shared (each material's cubes go as one instanced call) and once
// with a copy of its material per cube (one call each): the pictures match
// pixel for pixel, so every instance gets its own matrix for position,
// turn, scale and normals.
TEST_F(RenderTest, DrawsOfOneMeshAndMaterialGoAsOneInstancedCallWithTheSamePicture) {
  Camera& camera = RenderTestHelper::add_camera({0, 0, -10}, /*orthographic=*/false);
  camera.far_clip = 100;
  RenderSettings::current().ambient_light = {0.2f, 0.2f, 0.2f, 1};
  auto& sun = SceneObject::create("Sun");
  sun.transform().set_rotation(Quaternion::euler(40, 30, 0));
  auto& light = sun.add_component<Light>();
  light.intensity = 0.8f;

  const std::shared_ptr<Material> shared[] = {RenderTestHelper::material("Engine/TexturedLit", {1, 0.5f, 0, 1}),
                                              RenderTestHelper::material("Engine/TexturedLit", {0, 0.6f, 1, 1})};
  auto mesh = Mesh::cube();
  std::vector<MeshRenderer*> cubes;
  for (int i = 0; i < 25; ++i) {
    const float x = static_cast<float>(i % 5) * 2.2f - 4.4f, y = static_cast<float>(i / 5) * 2.2f - 4.4f;
    auto& r = RenderTestHelper::add_mesh("Cube", mesh, shared[i % 2], {x, y, static_cast<float>(i % 3)},
                                         Vector3(1, 1, 1) * (0.6f + 0.05f * static_cast<float>(i % 4)));
    r.transform()->set_rotation(Quaternion::euler(static_cast<float>(i) * 17, static_cast<float>(i) * 29, 0));
    cubes.push_back(&r);
  }

  Graphics::reset_stats();
  const Image batched = helper().render();
  EXPECT_EQ(Graphics::stats().draw_calls, 2);

  for (MeshRenderer* r : cubes) r->set_shared_material(std::make_shared<Material>(*r->shared_material()));
  Graphics::reset_stats();
  const Image separate = helper().render();
  EXPECT_EQ(Graphics::stats().draw_calls, 25);

  ASSERT_EQ(batched.rgba.size(), separate.rgba.size());
  EXPECT_TRUE(batched.rgba == separate.rgba);
  RenderTestHelper::save(batched, "instanced_cubes");
  int coloured = 0;
  for (int y = 0; y < batched.height; ++y)
    for (int x = 0; x < batched.width; ++x) coloured += batched.pixel(x, y)[0] > 0 || batched.pixel(x, y)[2] > 0;
  EXPECT_GT(coloured, batched.width * batched.height / 16) << "the cubes are in view";
}

// What must not share a call: a blending material (its draws keep their
// back-to-front order), and objects of different layers or shadow reception.
TEST_F(RenderTest, BlendingMaterialsAndDifferentLayersDrawOneByOne) {
  Layers::set_name(8, "Terrain");
  RenderTestHelper::add_camera({0, 0, -10}, true, 4);
  struct Case {
    const char* shader;
    bool split_layer, split_shadows;
    int draws;
  } cases[] = {
      {"Engine/Unlit", false, false, 1},
      {"Engine/UnlitTransparent", false, false, 4},
      {"Engine/Unlit", true, false, 2},
      {"Engine/Unlit", false, true, 2},
  };
  for (const Case& c : cases) {
    auto material = RenderTestHelper::material(c.shader, {1, 0, 0, 1});
    auto quad = Mesh::quad();
    std::vector<MeshRenderer*> quads;
    for (int i = 0; i < 4; ++i)
      quads.push_back(&RenderTestHelper::add_mesh("Quad", quad, material, {static_cast<float>(i) - 1.5f, 0, 0}));
    if (c.split_layer) quads[3]->scene_object()->layer = Layers::index("Terrain");
    if (c.split_shadows) quads[3]->receive_shadows = !quads[3]->receive_shadows;
    Graphics::reset_stats();
    helper().render();
    EXPECT_EQ(Graphics::stats().draw_calls, c.draws) << c.shader << " layer " << c.split_layer << " shadows "
                                                     << c.split_shadows;
    for (MeshRenderer* r : quads) destroy_now(r->scene_object());
  }
}


// Shadow casters and the depth pre-pass batch like the camera's own draws: a
// sun with shadows over a ground with a grid of turned cubes (one shared
// mesh, two materials) seen through a distance fog, whose picture depends on
// the depth pre-pass. Once more with a copy of the cube mesh per cube (no
// two draws can share a call): the same picture pixel for pixel, with each
// pass going from 17 calls to 2 (shadow map, depth pre-pass: the ground and
// every cube, whatever their material) or 3 (colour: the ground and one per
// material).
TEST_F(RenderTest, ShadowCastersAndTheDepthPrePassGoAsInstancedCallsWithTheSamePicture) {
  // The quality and the fog's pooled targets do not outlive the test.
  struct PutBack {
    ~PutBack() {
      Quality::reset();
      RenderTexture::release_unused_temporaries(Graphics::frame_count() + 1000);
    }
  } put_back;
  Quality::reset();
  Quality::current().shadows = ShadowQuality::all;
  Camera& camera = RenderTestHelper::add_camera({0, 9, -7}, /*orthographic=*/false);
  camera.transform()->look_at({0, 0, 0});
  camera.far_clip = 40;
  camera.scene_object()->tag = "MainCamera";
  auto& fog = camera.scene_object()->add_component<DistanceFog>();
  fog.height_fog = false;
  auto& rs = RenderSettings::current();
  rs.ambient_light = {0.25f, 0.25f, 0.25f, 1};
  rs.fog = true;
  rs.fog_mode = FogMode::linear;
  rs.fog_start = 4;
  rs.fog_end = 30;
  rs.fog_color = {0.6f, 0.7f, 0.9f, 1};
  auto& sun = SceneObject::create("Sun");
  sun.transform().set_euler_angles({55, 35, 0});
  auto& light = sun.add_component<Light>();
  light.intensity = 0.9f;
  light.shadows = LightShadows::soft;

  auto& ground = RenderTestHelper::add_mesh("Ground", Mesh::quad(),
                                           RenderTestHelper::material("Engine/VertexColorLit", {0.8f, 0.8f, 0.7f, 1}),
                                           {0, 0, 0}, {14, 14, 1});
  ground.transform()->set_euler_angles({90, 0, 0});
  const std::shared_ptr<Material> shared[] = {RenderTestHelper::material("Engine/TexturedLit", {1, 0.5f, 0, 1}),
                                              RenderTestHelper::material("Engine/VertexColorLit", {0, 0.6f, 1, 1})};
  auto mesh = Mesh::cube();
  std::vector<MeshRenderer*> cubes;
  for (int i = 0; i < 16; ++i) {
    const float x = static_cast<float>(i % 4) * 2.4f - 3.6f, z = static_cast<float>(i / 4) * 2.4f - 3.6f;
    auto& r = RenderTestHelper::add_mesh("Cube", mesh, shared[i % 2], {x, 0.6f + 0.2f * static_cast<float>(i % 3), z},
                                         Vector3(1, 1, 1) * (0.7f + 0.1f * static_cast<float>(i % 4)));
    r.transform()->set_rotation(Quaternion::euler(static_cast<float>(i) * 13, static_cast<float>(i) * 31, 0));
    if (i == 5) r.cast_shadows = ShadowCasting::two_sided;  // its own cull: a call of its own in the map
    cubes.push_back(&r);
  }

  Graphics::reset_stats();
  const Image batched = helper().render();
  const int batched_calls = Graphics::stats().draw_calls;

  for (MeshRenderer* r : cubes) r->get_component<MeshHolder>()->shared_mesh = Mesh::cube();
  Graphics::reset_stats();
  const Image separate = helper().render();
  const int separate_calls = Graphics::stats().draw_calls;

  ASSERT_EQ(batched.rgba.size(), separate.rgba.size());
  EXPECT_TRUE(batched.rgba == separate.rgba);
  // Shadow map 17 -> 3 (the two-sided cube apart), depth 17 -> 2, colour 17 -> 3.
  EXPECT_EQ(separate_calls - batched_calls, (17 - 3) + (17 - 2) + (17 - 3));
  RenderTestHelper::save(batched, "instanced_shadows_and_depth");

  // The picture shows what it is for: shadowed and lit ground, fog towards the back.
  int dark = 0, lit = 0;
  for (int y = 0; y < batched.height; ++y)
    for (int x = 0; x < batched.width; ++x) {
      const auto p = batched.pixel(x, y);
      if (p[0] > 150 && p[1] > 150 && p[2] < p[0]) ++lit;
      if (p[0] < 110 && p[1] < 110 && p[2] < 110) ++dark;
    }
  EXPECT_GT(lit, 20) << "sunlit ground";
  EXPECT_GT(dark, 20) << "shadowed ground";
}


// A camera that asks for the depth texture draws its depth pre-pass only when
// a shader of its view samples it: with nothing reading depth the frame
// saves the pre-pass's calls and looks the same; a material that shows the
// depth it reads gets the pre-pass again (its quad drawn in the depth's
// grey, not the white of an absent texture).
TEST_F(RenderTest, TheDepthPrePassIsDrawnOnlyForAShaderThatReadsDepth) {
  world().write_content("shaders/test_depth_view.frag", R"(#version 300 es
precision mediump float;
uniform highp sampler2D _CameraDepthTexture;
in highp vec2 v_uv;
out mediump vec4 frag_color;
// Grey where a drawn depth lies (short of the far plane), white for none.
void main() {
  highp float d = texture(_CameraDepthTexture, gl_FragCoord.xy / vec2(textureSize(_CameraDepthTexture, 0))).r;
  frag_color = vec4(vec3(d < 0.9999 ? 0.5 : 1.0), 1.0);
}
)");
  world().write_content("shaders/test_depth_view.shader.json",
                        R"({"format":"engine.shader/1","name":"Test/DepthView","queue":"Transparent","passes":[)"
                        R"({"light_mode":"unlit","vertex":"standard.vert","fragment":"test_depth_view.frag",)"
                        R"("zwrite":false,"ztest":"always","cull":"off"}]})");
  Shader::reload();
  struct PutBack {
    ~PutBack() { RenderTexture::release_unused_temporaries(Graphics::frame_count() + 1000); }
  } put_back;
  Camera& camera = RenderTestHelper::add_camera({0, 0, -10}, /*orthographic=*/false);
  camera.far_clip = 40;
  RenderTestHelper::add_mesh("Back", Mesh::quad(), RenderTestHelper::material("Engine/Unlit", {0.2f, 0.6f, 0.3f, 1}),
                             {0, 0, 5}, {30, 30, 1});
  for (int i = 0; i < 3; ++i)
    RenderTestHelper::add_mesh("Cube", Mesh::cube(), RenderTestHelper::material("Engine/Unlit", {1, 0.5f, 0, 1}),
                               {static_cast<float>(i) * 2 - 2, 1.5f, 0});

  auto calls = [&](bool wants) {
    camera.wants_depth_texture = wants;
    Graphics::reset_stats();
    Image picture = helper().render();
    return std::pair{Graphics::stats().draw_calls, std::move(picture)};
  };
  const auto [without, plain] = calls(false);
  const auto [asked, asked_picture] = calls(true);
  EXPECT_EQ(asked, without) << "no shader reads depth: no pre-pass";
  EXPECT_TRUE(asked_picture.rgba == plain.rgba);

  auto shader = Shader::find("Test/DepthView");
  ASSERT_TRUE(shader && shader->reads_camera_depth());
  EXPECT_FALSE(Shader::find("Engine/Unlit")->reads_camera_depth());
  auto viewer = std::make_shared<Material>(shader);
  RenderTestHelper::add_mesh("DepthView", Mesh::quad(), viewer, {0, -2, 0}, {3, 1.5f, 1});
  const auto [plain_calls, unused] = calls(false);
  const auto [reading, picture] = calls(true);
  EXPECT_GT(reading, plain_calls) << "the pre-pass draws for the shader that reads it";
  // Under the viewer lies the back quad, whose depth it shows grey; without
  // the request it reads the white of no texture.
  auto count = [](const Image& img, auto&& is) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (const auto q = img.pixel(x, y); q[0] == q[1] && q[1] == q[2] && is(q[0])) ++n;
    return n;
  };
  EXPECT_GT(count(picture, [](int v) { return v > 100 && v < 150; }), 20) << "the depth read";
  EXPECT_GT(count(unused, [](int v) { return v == 255; }), 20) << "without the request the texture is the white default";
}

}  // namespace
}  // namespace render_test
