/*
 * Draws small scenes into a 64 x 64 image and compares single pixels with the colour the scene
 * should give there. A drawing test adds a camera and meshes through RenderTestHelper, calls
 * helper().render() and reads pixels, with row 0 at the bottom. Cameras and meshes may be changed
 * between renders, and the next render takes up the change. The orthographic camera shows 32 px
 * per world unit with the origin at (32, 32), from which the sample points are derived.
 */
#include <fstream>
#include <iterator>

#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

TEST_F(RenderTest, ColouredQuadFillsExpectedRectangle) {
  // An orthographic camera two units tall over 64 px: the unit quad at the
  // origin covers the middle 32x32 pixels.
  RenderTestHelper::add_camera({0, 0, -10});
  RenderTestHelper::add_mesh("Quad", Mesh::quad(), RenderTestHelper::material("Engine/Unlit", {1, 0, 0, 1}));
  Image img = helper().render();
  ASSERT_EQ(img.width, 64);
  int covered = 0;
  // Coverage is decided at pixel centres: column 16 has its centre at (16.5 - 32) / 32 = -0.48,
  // inside the quad's edge at -0.5, while column 15 falls at -0.52, outside.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      bool inside = x >= 16 && x < 48 && y >= 16 && y < 48;
      bool red = near_colour(img.pixel(x, y), 255, 0, 0);
      EXPECT_EQ(red, inside) << "pixel " << x << "," << y;
      covered += red;
    }
  EXPECT_EQ(covered, 32 * 32);
  RenderTestHelper::save(img, "coloured_quad");

  // The PNG written from a read-back reads back the same, top row first on disk.
  auto file = world().content_root() / "quad.png";
  ASSERT_TRUE(img.write_png(file));
  std::ifstream in(file, std::ios::binary);
  // The stream buffer iterator hands over raw bytes; formatted reading would skip bytes that
  // happen to be white space and spoil the PNG.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  Texture2D decoded(0, 0);
  ASSERT_TRUE(decoded.load_image(bytes));
  EXPECT_EQ(decoded.width(), 64);
  EXPECT_EQ(decoded.get_pixel(20, 20), Color(1, 0, 0, 1));
  EXPECT_EQ(decoded.get_pixel(2, 60), Color(0, 0, 0, 1));
}

TEST_F(RenderTest, CullingMaskHidesLayerByName) {
  Layers::set_name(8, "Terrain");
  Camera& cam = RenderTestHelper::add_camera({0, 0, -10});
  auto& hidden = RenderTestHelper::add_mesh("Hidden", Mesh::quad(), RenderTestHelper::material("Engine/Unlit", {0, 1, 0, 1}),
                                            {-0.5f, 0, 0});
  hidden.scene_object()->layer = Layers::index("Terrain");
  RenderTestHelper::add_mesh("Shown", Mesh::quad(), RenderTestHelper::material("Engine/Unlit", {0, 0, 1, 1}), {0.5f, 0, 0});

  // The quads meet at x = 0, one filling columns 0 to 31 and the other 32 to 63, so a culled quad
  // leaves the black background at its sample point.
  cam.culling_mask = layer_mask({"Default"});
  Image img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(16, 32), 0, 0, 0)) << "the Terrain quad is culled";
  EXPECT_TRUE(near_colour(img.pixel(47, 32), 0, 0, 255));
  EXPECT_FALSE(hidden.is_visible());

  cam.culling_mask = layer_mask({"Default", "Terrain"});
  img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(16, 32), 0, 255, 0));
  EXPECT_TRUE(hidden.is_visible());
}

TEST_F(RenderTest, ClockwiseIsFrontAndInversionSwapsIt) {
  RenderTestHelper::add_camera({0, 0, -10});
  auto mesh = std::make_shared<Mesh>();
  // Left triangle clockwise as seen from the camera, right one counter-clockwise.
  mesh->set_vertices({{-0.9f, -0.5f, 0}, {-0.9f, 0.5f, 0}, {-0.1f, 0.5f, 0}, {0.1f, -0.5f, 0}, {0.9f, 0.5f, 0}, {0.1f, 0.5f, 0}});
  // Both triangles hold the area above their diagonal, and row 40, at y = 0.27, lies inside each
  // at the sampled columns. A black sample therefore means culled, not missed.
  mesh->set_triangles({0, 1, 2, 3, 4, 5});
  RenderTestHelper::add_mesh("Tris", mesh, RenderTestHelper::material("Engine/Unlit", {1, 1, 1, 1}));
  Image img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(14, 40), 255, 255, 255));
  EXPECT_TRUE(near_colour(img.pixel(38, 40), 0, 0, 0));

  Graphics::set_front_face_inverted(true);
  img = helper().render();
  // The flag belongs to Graphics, not to this scene, so it is put back as soon as the picture is
  // taken.
  Graphics::set_front_face_inverted(false);
  EXPECT_TRUE(near_colour(img.pixel(14, 40), 0, 0, 0));
  EXPECT_TRUE(near_colour(img.pixel(38, 40), 255, 255, 255));
}

TEST_F(RenderTest, WorldToScreenLandsOnTheDrawnPixel) {
  Camera& cam = RenderTestHelper::add_camera({0, 0, -10}, /*orthographic=*/false);
  cam.field_of_view = 60;
  Vector3 point{1.5f, -0.75f, 4};
  auto& r = RenderTestHelper::add_mesh("Dot", Mesh::quad(), RenderTestHelper::material("Engine/Unlit", {1, 1, 0, 1}),
                                       point, {1, 1, 1});
  (void)r;
  Image img = helper().render();
  // At distance 14 the view is 2 * 14 * tan(30°) = 16.2 units high, so a unit is about 4 px and
  // the point lands near (37.9, 29.0). The quad reaches just 2 px to each side: with y turned
  // over, the sample would be in row 34 and miss it.
  Vector3 s = cam.world_to_screen(point);
  EXPECT_NEAR(s.z, 14.0f, 1e-4f);
  EXPECT_TRUE(near_colour(img.pixel(static_cast<int>(s.x), static_cast<int>(s.y)), 255, 255, 0))
      << s.x << "," << s.y;
  // And back: the screen point at that distance is the world point.
  Vector3 back = cam.screen_to_world(s);
  EXPECT_NEAR(back.x, point.x, 1e-3f);
  EXPECT_NEAR(back.y, point.y, 1e-3f);
  EXPECT_NEAR(back.z, point.z, 1e-3f);
}

TEST_F(RenderTest, ViewportRectAndDepthOrderOfCameras) {
  Layers::set_name(9, "Reflection");
  // A full-screen camera drawn first, a second one over the right half later.
  Camera& back = RenderTestHelper::add_camera({0, 0, -10});
  back.depth = 0;
  back.background_color = {0, 0, 1, 1};
  Camera& front = RenderTestHelper::add_camera({0, 0, -10});
  front.depth = 1;
  front.rect = {0.5f, 0, 0.5f, 1};
  front.background_color = {0, 1, 0, 1};
  Image img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(10, 10), 0, 0, 255));
  EXPECT_TRUE(near_colour(img.pixel(50, 10), 0, 255, 0));
  EXPECT_EQ(front.pixel_rect(), Rect(32, 0, 32, 64));

  // Swapping depths puts the full-screen clear on top.
  front.depth = -1;
  // The camera at depth 0 now runs after the one at -1 and clears the whole width, the right half
  // included.
  img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(50, 10), 0, 0, 255));

  // depth_only keeps the colour below.
  front.depth = 1;
  front.clear_mode = CameraClear::depth_only;
  img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(50, 10), 0, 0, 255));
}

TEST_F(RenderTest, QueuesStackInOrderAndTransparentsDrawBackToFront) {
  RenderTestHelper::add_camera({0, 0, -10});
  // Same position, no depth writes for transparents: the later draw wins.
  auto add = [&](const char* name, int q, Color c, float z) {
    auto m = RenderTestHelper::material("Engine/UnlitTransparent", c);
    // At scale 2 the quad fills the view, so the quads added here all cover the centre pixel, and
    // its colour is that of the last one drawn.
    m->render_queue = q;
    return &RenderTestHelper::add_mesh(name, Mesh::quad(), m, {0, 0, z}, {2, 2, 1});
  };
  struct Case {
    int first_queue, second_queue;
    bool second_on_top;
  } cases[] = {
      {2000, 2001, true}, {2435, 2000, false}, {3010, 3100, true}, {4001, 4011, true}, {9500, 4000, false},
  };
  // Both quads sit at z = 0, so distance cannot order them and the queue decides. For {2435, 2000}
  // the second quad is drawn first and the red one covers it, giving (255, 0, 0).
  for (const Case& c : cases) {
    auto* a = add("A", c.first_queue, {1, 0, 0, 1}, 0);
    auto* b = add("B", c.second_queue, {0, 1, 0, 1}, 0);
    Image img = helper().render();
    EXPECT_TRUE(near_colour(img.pixel(32, 32), c.second_on_top ? 0 : 255, c.second_on_top ? 255 : 0, 0))
        << c.first_queue << " vs " << c.second_queue;
    // Both go before the next case, or a quad of a higher queue left over from this one would
    // still be on top.
    destroy_now(a->scene_object());
    destroy_now(b->scene_object());
  }

  // Within one transparent queue the farther quad is drawn first, so the
  // nearer one ends on top whatever the creation order.
  add("Near", 3000, {0, 0, 1, 1}, -1);
  // Near is 9 units from the camera and Far 12. Near is created first, so drawing in creation
  // order would leave yellow in the middle instead of blue.
  add("Far", 3000, {1, 1, 0, 1}, 2);
  Image img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(32, 32), 0, 0, 255));
}

TEST_F(RenderTest, SubMeshesUseTheirMaterialSlots) {
  RenderTestHelper::add_camera({0, 0, -10});
  auto mesh = std::make_shared<Mesh>();
  mesh->set_vertices({{-1, -0.5f, 0}, {-1, 0.5f, 0}, {0, 0.5f, 0}, {0, -0.5f, 0}, {0, -0.5f, 0}, {0, 0.5f, 0}, {1, 0.5f, 0},
                      {1, -0.5f, 0}});
  // The second argument is the submesh, and the material in the same slot colours it. The vertices
  // along x = 0 are there twice, so the two submeshes share none.
  mesh->set_triangles({0, 1, 2, 0, 2, 3}, 0);
  mesh->set_triangles({4, 5, 6, 4, 6, 7}, 1);
  EXPECT_EQ(mesh->submesh_count(), 2);
  auto& r = RenderTestHelper::add_mesh("Two", mesh, nullptr);
  r.set_shared_materials({RenderTestHelper::material("Engine/Unlit", {1, 0, 0, 1}),
                          RenderTestHelper::material("Engine/Unlit", {0, 0, 1, 1})});
  Image img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(20, 32), 255, 0, 0));
  EXPECT_TRUE(near_colour(img.pixel(44, 32), 0, 0, 255));
}

TEST_F(RenderTest, LargeMeshUses32BitIndices) {
  RenderTestHelper::add_camera({0, 0, -10});
  // A 300x300 grid of vertices; only the last ones are used, past 65,535.
  const int n = 300;
  std::vector<Vector3> v;
  v.reserve(n * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) v.push_back({-1 + 2.0f * x / (n - 1), -1 + 2.0f * y / (n - 1), 0});
  auto mesh = std::make_shared<Mesh>();
  mesh->set_vertices(std::move(v));
  // Vertices run row by row, so at(299, 299) is 299 * 300 + 299 = 89,999. Cut to 16 bits it would
  // be 24,463, a vertex in row 81, and the quad would no longer reach pixel (48, 48).
  auto at = [&](int x, int y) { return static_cast<uint32_t>(y * n + x); };
  // One cell-spanning quad in the top right, from indices above 65,535.
  mesh->set_triangles({at(150, 150), at(150, n - 1), at(n - 1, n - 1), at(150, 150), at(n - 1, n - 1), at(n - 1, 150)});
  EXPECT_TRUE(mesh->uses_32bit_indices());
  RenderTestHelper::add_mesh("Grid", mesh, RenderTestHelper::material("Engine/Unlit", {1, 1, 1, 1}));
  Image img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(48, 48), 255, 255, 255));
  EXPECT_TRUE(near_colour(img.pixel(16, 16), 0, 0, 0));
}

TEST_F(RenderTest, MismatchedArraysAreLoggedOnceAndNotDrawn) {
  RenderTestHelper::add_camera({0, 0, -10});
  auto mesh = Mesh::quad();
  mesh->set_name("Broken");
  mesh->set_colors({Color::white()});  // one colour for four vertices
  RenderTestHelper::add_mesh("Broken", mesh, RenderTestHelper::material("Engine/Unlit", {1, 1, 1, 1}));
  // Two renders with one log line expected: the second must skip the mesh without reporting it
  // again.
  helper().render();
  Image img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(32, 32), 0, 0, 0));
  EXPECT_EQ(world().count_logs(log::Level::Error, "mesh Broken"), 1u);
}

TEST_F(RenderTest, EveryContentShaderCompiles) {
  auto all = Shader::all();
  EXPECT_GE(all.size(), 3u);
  // EXPECT rather than ASSERT lets the loop go on after a shader that fails, so one run names them
  // all.
  for (auto& s : all) EXPECT_TRUE(s->compile()) << s->name();
  for (const char* name : {"Engine/Unlit", "Engine/VertexColorLit", "Engine/TexturedLit"})
    EXPECT_NE(Shader::find(name), nullptr) << name;
  EXPECT_EQ(Shader::find("Engine/Missing"), nullptr);
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

TEST_F(RenderTest, VertexColoursReachTheLitShader) {
  // The test adds no light, so the lit shader has the ambient term to work with; white there lets
  // the vertex colour through unchanged.
  RenderSettings::current().ambient_light = Color::white();
  RenderTestHelper::add_camera({0, 0, -10});
  auto mesh = Mesh::quad();
  mesh->set_colors_rgba8({{0, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}});
  mesh->set_uv2({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh->set_tangents({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}});
  RenderTestHelper::add_mesh("Coloured", mesh, RenderTestHelper::material("Engine/VertexColorLit", {1, 1, 1, 1}));
  // Without colours the attribute reads white.
  RenderTestHelper::add_mesh("Plain", Mesh::quad(), RenderTestHelper::material("Engine/VertexColorLit", {1, 1, 1, 1}),
                             {0, 0.75f, 0}, {0.5f, 0.5f, 1});
  Image img = helper().render();
  // Row 28 is in the large quad, rows 16 to 47, and row 56 in the small one, which spans rows 48
  // to 63 above it.
  EXPECT_TRUE(near_colour(img.pixel(32, 28), 0, 255, 0));
  EXPECT_TRUE(near_colour(img.pixel(32, 56), 255, 255, 255));
}

}  // namespace
}  // namespace render_test
