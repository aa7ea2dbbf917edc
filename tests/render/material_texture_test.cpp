/*
 * Checks materials, textures and render textures from loading through to the drawn pixel. Content
 * tests write files into the test's content root, point Resources or Shader at them, then load and
 * compare either fields or logged errors. Drawing tests mostly use unlit quads that fill half or
 * all of the 64-pixel view, so a material's colour or a texel can be read straight from the image.
 * The last tests follow render targets through being drawn to, sampled, lost, recreated, pooled
 * and freed.
 */
#include "hexmarch_source_dir.h"
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

TEST_F(RenderTest, InstanceMaterialIsIsolatedAndSharedChangesReachEveryone) {
  RenderTestHelper::add_camera({0, 0, -10});
  auto shared = RenderTestHelper::material("Engine/Unlit", {0.6f, 0.6f, 0.6f, 1});
  shared->set_name("RE_flags");
  auto& left = RenderTestHelper::add_mesh("Left", Mesh::quad(), shared, {-0.5f, 0, 0});
  auto& right = RenderTestHelper::add_mesh("Right", Mesh::quad(), shared, {0.5f, 0, 0});

  // The first call makes a private copy and installs it as this renderer's material, so
  // shared_material() now returns the copy too. The right renderer still points at the original.
  Material* inst = left.material();
  EXPECT_EQ(inst, left.material()) << "later calls return the same instance";
  EXPECT_EQ(inst->name(), "RE_flags (Instance)");
  EXPECT_NE(inst->name().find("RE_flags"), std::string::npos);
  EXPECT_EQ(left.shared_material().get(), inst);
  EXPECT_EQ(right.shared_material(), shared);

  // Darkening the instance leaves the other renderer alone.
  Color c = inst->color();
  // Each channel drops from 0.6 to 0.198, which reads as about 50 of 255, while the untouched
  // right quad stays at 153.
  inst->set_color({c.r * 0.33f, c.g * 0.33f, c.b * 0.33f, 1});
  Image img = helper().render();
  auto l = img.pixel(16, 32), r = img.pixel(47, 32);
  EXPECT_NEAR(l[0], 0.6 * 0.33 * 255, 3);
  EXPECT_NEAR(r[0], 0.6 * 255, 3);

  // A change to the shared material shows on every renderer still using it.
  shared->set_color({0, 1, 0, 1});
  img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(47, 32), 0, 255, 0));
  // The instance copied its values when it was made, so turning the shared material green does not
  // reach it.
  EXPECT_NEAR(img.pixel(16, 32)[0], 0.6 * 0.33 * 255, 3);

  // Setting a shared material drops the instance.
  left.set_shared_material(shared);
  img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(16, 32), 0, 255, 0));
  EXPECT_NE(left.material(), inst);
}

// Lookup order is shown with one _Color and two quads: the bare material goes from the shader's
// white to the global's red, while the one with its own blue keeps it.
TEST_F(RenderTest, PropertyLookupGoesMaterialThenGlobalThenShaderDefault) {
  auto m = RenderTestHelper::material("Engine/Unlit", {1, 1, 1, 1});
  EXPECT_TRUE(m->has_property("_Color"));
  EXPECT_FALSE(m->has_property("_WindForce"));
  EXPECT_EQ(m->get_texture("_MainTex"), nullptr) << "unset textures read null";
  m->set_float("_WindForce", 2.5f);  // kept though the shader lacks it
  EXPECT_FLOAT_EQ(m->get_float("_WindForce"), 2.5f);
  m->set_texture_scale("_MainTex", {2, 3});
  m->set_texture_offset("_MainTex", {0.5f, 0.25f});
  // Scale and offset share one vector, packed as scale x, scale y, offset x, offset y.
  EXPECT_EQ(m->get_vector("_MainTex_ST"), Vector4(2, 3, 0.5f, 0.25f));
  Material copy(*m);
  // Setting the queue on the copy must leave the source alone, which still reports the Geometry
  // queue.
  copy.render_queue = 2435;
  EXPECT_EQ(copy.get_vector("_MainTex_ST"), Vector4(2, 3, 0.5f, 0.25f));
  EXPECT_EQ(copy.queue(), 2435);
  EXPECT_EQ(m->queue(), queue::Geometry);

  // Drawn: a global colour applies where the material has no value; the
  // material's own value wins over it.
  RenderTestHelper::add_camera({0, 0, -10});
  // Built straight from the shader with no colour set, since a value of its own would hide both
  // the global and the default.
  auto bare = std::make_shared<Material>(Shader::find("Engine/Unlit"));
  RenderTestHelper::add_mesh("Bare", Mesh::quad(), bare, {-0.5f, 0, 0});
  RenderTestHelper::add_mesh("Own", Mesh::quad(), RenderTestHelper::material("Engine/Unlit", {0, 0, 1, 1}), {0.5f, 0, 0});
  Image img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(16, 32), 255, 255, 255)) << "shader default white";
  Shader::set_global_color("_Color", {1, 0, 0, 1});
  img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(16, 32), 255, 0, 0));
  EXPECT_TRUE(near_colour(img.pixel(47, 32), 0, 0, 255));
  // The global belongs to no single material, so left in place it would tint later draws that lack
  // their own _Color.
  Shader::clear_globals();
}

// Takes a texture through encoding, file, sidecar and load to the screen. Four different texels
// make a flip or a swap of either axis show up as a wrong colour.
TEST_F(RenderTest, PngTextureLoadsWithSidecarAndDraws) {
  // A 2x2 image written by the engine itself: red, green (bottom), blue, white (top).
  Texture2D source(2, 2);
  source.set_pixel(0, 0, {1, 0, 0, 1});
  source.set_pixel(1, 0, {0, 1, 0, 1});
  source.set_pixel(0, 1, {0, 0, 1, 1});
  source.set_pixel(1, 1, {1, 1, 1, 1});
  auto png = source.encode_png();
  ASSERT_FALSE(png.empty());
  // Built from an iterator pair so that zero bytes inside the PNG data are kept; a plain C string
  // would end at the first one.
  world().write_content("resources/Test/checker.png", std::string(png.begin(), png.end()));
  world().write_content("resources/Test/checker.tex.json",
                        R"({"format":"engine.texture/1","mipmap":false,"filter":"point","wrap":"clamp","readable":true})");
  // Runs after both files are written, since the load below has to find the image and its sidecar
  // together.
  Resources::init(world().content_root());

  auto tex = Resources::load<Texture2D>("Test/checker");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 2);
  EXPECT_EQ(tex->filter, FilterMode::point);
  EXPECT_EQ(tex->wrap, WrapMode::clamp);
  EXPECT_EQ(tex->get_pixel(1, 0), Color(0, 1, 0, 1)) << "row 0 is the bottom row";
  EXPECT_EQ(tex->get_pixel(0, 1), Color(0, 0, 1, 1));

  RenderTestHelper::add_camera({0, 0, -10});
  auto m = RenderTestHelper::material("Engine/Unlit", {1, 1, 1, 1});
  m->set_main_texture(tex);
  // The 2 by 2 quad fills the view, so each texel covers 32 by 32 pixels. Point filtering keeps
  // the sampled spots free of blending.
  RenderTestHelper::add_mesh("Checker", Mesh::quad(), m, {}, {2, 2, 1});
  Image img = helper().render();
  EXPECT_TRUE(near_colour(img.pixel(10, 10), 255, 0, 0));
  EXPECT_TRUE(near_colour(img.pixel(54, 10), 0, 255, 0));
  EXPECT_TRUE(near_colour(img.pixel(10, 54), 0, 0, 255));
  EXPECT_TRUE(near_colour(img.pixel(54, 54), 255, 255, 255));
  // Asked after the texture has been drawn, so the pixels must outlast its use on the graphics
  // side.
  EXPECT_TRUE(tex->readable()) << "the sidecar asked to keep the pixels";
}

// Each file here is sound except for one field of the wrong type. The error has to name the file
// or the field's JSON path, and a bad sidecar still lets its asset load, while a bad material or
// shader does not.
TEST_F(RenderTest, ContentReadersNameTheFileAndFieldOfAWrongType) {
  namespace fs = std::filesystem;
  Texture2D source(1, 1);
  // The image itself is valid, so the sidecar's "mipmap" string is the one thing wrong with this
  // texture.
  auto png = source.encode_png();
  world().write_content("resources/Bad/pixel.png", std::string(png.begin(), png.end()));
  world().write_content("resources/Bad/pixel.tex.json", R"({"format":"engine.texture/1","mipmap":"no"})");
  world().write_content("resources/Bad/queue.mat.json", R"({"format":"engine.material/1","shader":"Engine/Unlit","queue":"x"})");
  world().write_content("resources/Bad/colour.mat.json",
                        R"({"format":"engine.material/1","shader":"Engine/Unlit","properties":{"_Color":[1,"g",1]}})");
  world().write_content("resources/Bad/format.mat.json", R"({"format":1,"shader":"Engine/Unlit"})");
  // A real model is copied in for the same reason: only its sidecar's scale is wrong.
  fs::copy_file(fs::path(HEXMARCH_SOURCE_DIR) / "content/resources/Placeholder/Crate.glb",
                world().content_root() / "resources/Bad/crate.glb");
  world().write_content("resources/Bad/crate.model.json", R"({"format":"engine.model/1","scale":"big"})");
  world().write_content("shaders/bad.shader.json",
                        R"({"format":"engine.shader/1","name":"Test/Bad","passes":[{"vertex":"standard.vert",)"
                        R"("fragment":"unlit.frag","zwrite":"yes"}]})");
  world().write_content("shaders/bad_format.shader.json", R"({"format":{"v":1},"name":"Test/BadFormat"})");
  Shader::reload();

  // One row per broken file: how to load it, whether it should still load, and the text its error
  // must contain.
  struct Case {
    const char* name;
    std::function<bool()> load;  // true when the asset still loads (a bad sidecar is only logged)
    bool loads;
    const char* message;
  };
  const Case cases[] = {
      {"texture sidecar", [] { return Resources::load<Texture2D>("Bad/pixel") != nullptr; }, true,
       "pixel.tex.json: /mipmap: expected a boolean"},
      {"material queue", [] { return Resources::load<Material>("Bad/queue") != nullptr; }, false,
       "queue.mat.json: /queue: expected an integer"},
      {"material colour", [] { return Resources::load<Material>("Bad/colour") != nullptr; }, false,
       "colour.mat.json: /properties/_Color/1: expected a number"},
      {"material format", [] { return Resources::load<Material>("Bad/format") != nullptr; }, false,
       "format.mat.json: /format"},
      {"model sidecar", [] { return Resources::load<Prefab>("Bad/crate") != nullptr; }, true,
       "crate.model.json: /scale: expected a number"},
      // Shaders are read, and their errors logged, when the set is reloaded.
      {"shader pass", [] { return Shader::reload(), Shader::find("Test/Bad") != nullptr; }, false,
       "/passes/0/zwrite: expected true or false"},
      {"shader format", [] { return Shader::reload(), Shader::find("Test/BadFormat") != nullptr; }, false,
       "bad_format.shader.json at /format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counts below are exact, so errors from setup or an earlier row must go first. The shader
    // rows reload the whole set and log both bad shaders again; each message picks out its own.
    world().clear_logs();
    EXPECT_EQ(c.load(), c.loads);
    EXPECT_EQ(world().count_logs(engine::log::Level::Error, c.message), 1u);
    // That text opens the JSON library's own exception messages, so a zero count means the error
    // was worded by the reader and not passed on raw.
    EXPECT_EQ(world().count_logs(engine::log::Level::Error, "json.exception"), 0u);
  }
}

TEST_F(RenderTest, RenderTextureShownOnQuadBySecondCamera) {
  Layers::set_name(9, "Reflection");
  // The first camera sees a green quad on layer Reflection and draws into a texture.
  auto rt = std::make_shared<RenderTexture>(32, 32, 24);
  Camera& to_texture = RenderTestHelper::add_camera({0, 0, -10}, true, 0.5f);
  to_texture.target = rt;
  // Drawn before the screen camera, so the texture is filled by the time the quad samples it.
  to_texture.depth = -1;
  to_texture.background_color = {1, 0, 0, 1};
  // The two masks keep the cameras apart. Without them this camera would also draw the quad that
  // samples its own target, and the screen camera would see the inner quad directly.
  to_texture.culling_mask = layer_mask({"Reflection"});
  auto& inner = RenderTestHelper::add_mesh("Inner", Mesh::quad(), RenderTestHelper::material("Engine/Unlit", {0, 1, 0, 1}),
                                           {}, {0.5f, 0.5f, 1});
  inner.scene_object()->layer = Layers::index("Reflection");

  // The screen camera shows that texture on a quad filling the screen.
  Camera& screen = RenderTestHelper::add_camera({0, 0, -10});
  screen.culling_mask = layer_mask({"Default"});
  auto shown = RenderTestHelper::material("Engine/Unlit", {1, 1, 1, 1});
  shown->set_main_texture(rt);
  RenderTestHelper::add_mesh("Screen", Mesh::quad(), shown, {}, {2, 2, 1});

  Image img = helper().render();
  // The texture camera sees one unit, so the half-unit quad fills texels 8 to 24 of 32, shown on
  // screen as pixels 16 to 48. Pixel 4 falls on texel 2, in the red border.
  EXPECT_TRUE(near_colour(img.pixel(32, 32), 0, 255, 0)) << "the inner quad, through the texture";
  EXPECT_TRUE(near_colour(img.pixel(4, 4), 255, 0, 0)) << "the texture's background";
  Image direct = Graphics::read_pixels(rt.get());
  EXPECT_EQ(direct.width, 32);
  EXPECT_TRUE(near_colour(direct.pixel(16, 16), 0, 255, 0));
  RenderTestHelper::save(img, "render_texture_on_quad");
}

// After a loss the object survives but its storage does not: is_created() turns false, and the
// owner has to call create() and draw the contents again.
TEST_F(RenderTest, DeviceLossReleasesRenderTexturesUntilRecreated) {
  auto rt = std::make_shared<RenderTexture>(16, 16, 0);
  ASSERT_TRUE(rt->create());
  Graphics::set_render_target(rt.get());
  Graphics::clear(false, true, {0, 0, 1, 1});
  // Null makes the screen the target again, so later draws do not land in the texture.
  Graphics::set_render_target(nullptr);
  EXPECT_TRUE(near_colour(Graphics::read_pixels(rt.get()).pixel(8, 8), 0, 0, 255));

  Graphics::simulate_device_loss();
  EXPECT_FALSE(rt->is_created());
  EXPECT_FALSE(helper().read().rgba.empty()) << "the screen survives";

  // The game notices and redraws its texture.
  ASSERT_TRUE(rt->create());
  EXPECT_TRUE(rt->is_created());
  Graphics::set_render_target(rt.get());
  Graphics::clear(false, true, {1, 1, 0, 1});
  Graphics::set_render_target(nullptr);
  EXPECT_TRUE(near_colour(Graphics::read_pixels(rt.get()).pixel(8, 8), 255, 255, 0));
}

TEST_F(RenderTest, TemporaryTargetsAreReusedAndFreedWhenUnused) {
  RenderTexture* a = RenderTexture::acquire_temporary(32, 32, 0);
  RenderTexture::release_temporary(a);
  RenderTexture* b = RenderTexture::acquire_temporary(32, 32, 0);
  // The released target is handed out again for the same size and depth, while the next request
  // gets a new one because b is still held.
  EXPECT_EQ(a, b);
  RenderTexture* c = RenderTexture::acquire_temporary(32, 32, 0);
  EXPECT_NE(b, c);
  RenderTexture::release_temporary(b);
  RenderTexture::release_temporary(c);
  // Released targets stay in the list for reuse, so this count still includes both.
  size_t before = RenderTexture::all().size();
  // Rendering without asking for them again lets both idle targets age out of the pool.
  for (int i = 0; i < 20; ++i) helper().render();
  EXPECT_EQ(RenderTexture::all().size(), before - 2);
}

}  // namespace
}  // namespace render_test
