/*
 * Renders two coloured quads on black through a camera that carries effect components, and
 * compares sampled colours with formulas worked out on the CPU. The ImageEffects fixture builds
 * the scene and holds the comparison helpers; the tests add a component, set its fields, render,
 * and destroy it where the next picture must start plain. Quality and RenderSettings are reached
 * through current() rather than the camera, and have to be set before the render that depends on
 * them.
 */
#include <cmath>
#include <functional>

#include "engine/core/prefab.h"
#include "engine/render/image_effects.h"
#include "engine/render/quality.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using Rgb = std::array<float, 3>;

// The known picture: black, a quad (0.25, 0.5, 0.75) on the left and one
// (0.75, 0.25, 0.5) on the right, both across the middle half of the height.
constexpr Rgb kLeft{0.25f, 0.5f, 0.75f}, kRight{0.75f, 0.25f, 0.5f}, kBlack{0, 0, 0};

// The two quads fill columns 0 to 63 and rows 16 to 47 side by side, so (16, 32) and (48, 32) are
// inside one quad each and (32, 5) is below both.
class ImageEffects : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The base may skip the test; the scene is then not built and camera_ stays null. GoogleTest
    // leaves out the test body in that case but still runs TearDown.
    if (IsSkipped()) return;
    Quality::reset();
    camera_ = &RenderTestHelper::add_camera({0, 0, -10});
    RenderTestHelper::add_mesh("Left", Mesh::quad(), RenderTestHelper::material("Engine/Unlit", {kLeft[0], kLeft[1], kLeft[2], 1}),
                               {-0.5f, 0, 0});
    RenderTestHelper::add_mesh("Right", Mesh::quad(),
                               RenderTestHelper::material("Engine/Unlit", {kRight[0], kRight[1], kRight[2], 1}), {0.5f, 0, 0});
  }
  void TearDown() override {
    // Tests flip switches in Quality::current(), which is not part of the scene; the reset keeps
    // them from reaching the next test.
    Quality::reset();
    RenderTest::TearDown();
  }
  static void expect_pixel(const Image& img, int x, int y, Rgb expected, const std::string& what, int tolerance = 3) {
    auto p = img.pixel(x, y);
    // The formulas may leave the range 0 to 1, which the picture cannot hold: adding 0.8 to the
    // right quad's red of 0.75 gives 1.55, and the pixel reads 255. Alpha is not compared.
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(p[i], std::clamp(expected[i], 0.0f, 1.0f) * 255, tolerance) << what << " at " << x << "," << y << " channel " << i;
  }
  // The three sample points: inside each quad and the background.
  static void expect_picture(const Image& img, const std::function<Rgb(Rgb)>& f, const std::string& what) {
    expect_pixel(img, 16, 32, f(kLeft), what + " (left)");
    expect_pixel(img, 48, 32, f(kRight), what + " (right)");
    expect_pixel(img, 32, 5, f(kBlack), what + " (background)");
  }
  static std::shared_ptr<Texture2D> solid(Color c, int w = 4, int h = 4) {
    auto t = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t->set_pixel(x, y, c);
    return t;
  }
  // An N = 8 strip lookup that swaps red and blue.
  static std::shared_ptr<Texture2D> swap_lookup() {
    // Blue picks one of 8 slices laid side by side, red the column in the slice and green the row.
    // Texel (7, 0) stands for pure red (r = 7, b = 0) and stores (0, 0, 1), pure blue.
    const int n = 8;
    auto t = std::make_shared<Texture2D>(n * n, n);
    // Without clamping, a filtered sample at the rim could blend with the texel on the opposite
    // edge.
    t->wrap = WrapMode::clamp;
    for (int b = 0; b < n; ++b)
      for (int g = 0; g < n; ++g)
        for (int r = 0; r < n; ++r)
          t->set_pixel(b * n + r, g, {b / float(n - 1), g / float(n - 1), r / float(n - 1), 1});
    return t;
  }
  Camera* camera_ = nullptr;
};

TEST_F(ImageEffects, EachWorkingEffectChangesTheKnownPictureAsExpected) {
  const Image plain = helper().render();
  RenderTestHelper::save(plain, "effects_plain");
  expect_picture(plain, [](Rgb c) { return c; }, "no effect");

  // Screen overlay, every blend mode, with an overlay of (0.8, 0.4, 0.2) at half alpha.
  const Rgb o{0.8f, 0.4f, 0.2f};
  auto& overlay = camera_->scene_object()->add_component<ScreenOverlayEffect>();
  overlay.texture = solid({o[0], o[1], o[2], 0.5f});
  struct Mode {
    OverlayBlendMode mode;
    std::function<float(float, float)> f;
  } modes[] = {
      {OverlayBlendMode::add, [](float c, float v) { return c + v; }},
      {OverlayBlendMode::screen, [](float c, float v) { return 1 - (1 - c) * (1 - v); }},
      {OverlayBlendMode::multiply, [](float c, float v) { return c * v; }},
      {OverlayBlendMode::overlay, [](float c, float v) { return c < 0.5f ? 2 * c * v : 1 - 2 * (1 - c) * (1 - v); }},
      {OverlayBlendMode::alpha_blend, [](float c, float v) { return c + (v - c) * 0.5f; }},
  };
  // In overlay mode the left quad's red 0.25 takes the first branch, 2 * 0.25 * 0.8 = 0.4, and its
  // green 0.5 the second, 1 - 2 * 0.5 * 0.6 = 0.4. The texture's alpha of 0.5 counts in
  // alpha_blend alone.
  for (const auto& m : modes) {
    overlay.blend_mode = m.mode;
    Image img = helper().render();
    RenderTestHelper::save(img, std::string("effects_overlay_") + std::string(EnumNames<OverlayBlendMode>::to_string(m.mode)));
    expect_picture(img, [&](Rgb c) { return Rgb{m.f(c[0], o[0]), m.f(c[1], o[1]), m.f(c[2], o[2])}; },
                   std::string("overlay ") + std::string(EnumNames<OverlayBlendMode>::to_string(m.mode)));
  }
  destroy_now(&overlay);

  // Colour curves: red turned over, green as it is, blue held at a half.
  auto& curves = camera_->scene_object()->add_component<ColorCurves>();
  // Each pair is a position and a value: red 0.25 comes out as 0.75, and black turns into (1, 0,
  // 0.5). The green curve is not set and has to leave its channel alone.
  curves.red_curve = {{0, 1}, {1, 0}};
  curves.blue_curve = {{0, 0.5f}, {1, 0.5f}};
  Image img = helper().render();
  RenderTestHelper::save(img, "effects_curves");
  expect_picture(img, [](Rgb c) { return Rgb{1 - c[0], c[1], 0.5f}; }, "curves");
  destroy_now(&curves);

  // Colour lookup: red and blue swapped, then only half of it.
  auto& lookup = camera_->scene_object()->add_component<ColorLookup>();
  lookup.lookup_texture = swap_lookup();
  img = helper().render();
  RenderTestHelper::save(img, "effects_lookup");
  expect_picture(img, [](Rgb c) { return Rgb{c[2], c[1], c[0]}; }, "lookup");
  // Half way between input and result: the left quad (0.25, 0.5, 0.75) and its swap (0.75, 0.5,
  // 0.25) meet at (0.5, 0.5, 0.5).
  lookup.amount = 0.5f;
  img = helper().render();
  expect_picture(img, [](Rgb c) { return Rgb{(c[0] + c[2]) / 2, c[1], (c[0] + c[2]) / 2}; }, "half lookup");
  // A texture that is not a strip is reported once and left unused.
  lookup.lookup_texture = solid({1, 0, 0, 1}, 16, 16);
  // A strip is N * N wide and N high, so 16 x 16 does not fit. The second render would warn again
  // if the report were made per frame.
  helper().render();
  img = helper().render();
  expect_picture(img, [](Rgb c) { return c; }, "lookup of the wrong shape");
  EXPECT_EQ(world().count_logs(log::Level::Warning, "not a strip"), 1u);
  destroy_now(&lookup);
}

TEST_F(ImageEffects, BloomSpreadsOnlyWhatIsAboveTheThreshold) {
  for (int variant = 0; variant < 2; ++variant) {
    Bloom* bloom = variant == 0 ? static_cast<Bloom*>(&camera_->scene_object()->add_component<BloomQuality>())
                                : static_cast<Bloom*>(&camera_->scene_object()->add_component<BloomFast>());
    // At 0.5, the right quad's red and the left quad's blue, both 0.75, are the channels left to
    // glow. Values of exactly 0.5, such as the left quad's green, are not above the threshold.
    bloom->threshold = 0.5f;
    bloom->intensity = 1;
    bloom->blur_size = 1;
    bloom->blur_iterations = 1;
    Image img = helper().render();
    RenderTestHelper::save(img, variant == 0 ? "effects_bloom_quality" : "effects_bloom_fast");
    const char* name = variant == 0 ? "quality" : "fast";
    // Red only passes the threshold on the right (0.75); blue only on the left.
    EXPECT_GT(img.pixel(48, 50)[0], 8) << name << ": red glows above the right quad";
    EXPECT_LE(img.pixel(4, 52)[0], 2) << name << ": no red glow above the left one, out of the right one's reach";
    EXPECT_GT(img.pixel(16, 50)[2], 8) << name << ": blue glows above the left quad";
    EXPECT_GT(img.pixel(48, 32)[0], 0.75 * 255 + 5) << name << ": brighter inside";
    EXPECT_NEAR(img.pixel(48, 32)[1], 0.25 * 255, 3) << name << ": green is below the threshold everywhere";
    // Removed before the second variant is added, or its picture would hold the glow of both.
    destroy_now(bloom);
  }
}

TEST_F(ImageEffects, EachEffectPassesThroughWhenItsQualitySwitchIsOff) {
  const Image plain = helper().render();
  // The flag is a pointer to member, so one loop can turn a different switch for each case while
  // the component stays in place.
  struct Case {
    const char* name;
    std::function<ImageEffect&()> add;
    bool ImageEffectSwitches::*flag;
  } cases[] = {
      {"bloom",
       [&]() -> ImageEffect& {
         auto& b = camera_->scene_object()->add_component<BloomQuality>();
         // At threshold 0 both quads glow in all their channels, so a switch that had no effect
         // would show.
         b.threshold = 0;
         return b;
       },
       &ImageEffectSwitches::bloom},
      {"overlay",
       [&]() -> ImageEffect& {
         auto& e = camera_->scene_object()->add_component<ScreenOverlayEffect>();
         e.texture = solid({1, 0, 0, 1});
         e.blend_mode = OverlayBlendMode::add;
         return e;
       },
       &ImageEffectSwitches::screen_overlay},
      {"curves",
       [&]() -> ImageEffect& {
         auto& e = camera_->scene_object()->add_component<ColorCurves>();
         e.red_curve = {{0, 1}, {1, 0}};
         return e;
       },
       &ImageEffectSwitches::color_curves},
      {"lookup",
       [&]() -> ImageEffect& {
         auto& e = camera_->scene_object()->add_component<ColorLookup>();
         e.lookup_texture = swap_lookup();
         return e;
       },
       &ImageEffectSwitches::color_lookup},
      {"distance fog",
       [&]() -> ImageEffect& {
         auto& e = camera_->scene_object()->add_component<DistanceFog>();
         e.exclude_far_pixels = false;
         e.height = 100;
         e.height_density = 10;
         return e;
       },
       &ImageEffectSwitches::global_fog},
      {"depth of field (focus)", [&]() -> ImageEffect& { return camera_->scene_object()->add_component<DepthOfFieldFocus>(); },
       &ImageEffectSwitches::depth_of_field},
      {"depth of field (scatter)",
       [&]() -> ImageEffect& { return camera_->scene_object()->add_component<DepthOfFieldScatter>(); },
       &ImageEffectSwitches::depth_of_field},
      {"contrast", [&]() -> ImageEffect& { return camera_->scene_object()->add_component<ContrastBoost>(); },
       &ImageEffectSwitches::contrast_enhance},
  };
  auto same = [](const Image& a, const Image& b) {
    for (size_t i = 0; i < a.rgba.size(); ++i)
      if (std::abs(a.rgba[i] - b.rgba[i]) > 1) return false;
    return a.rgba.size() == b.rgba.size();
  };
  for (const auto& c : cases) {
    ImageEffect& e = c.add();
    Quality::current().image_effects.*c.flag = false;
    EXPECT_TRUE(same(helper().render(), plain)) << c.name << " switched off";
    Quality::current().image_effects.*c.flag = true;
    Image on = helper().render();
    // For depth of field and contrast the picture has to stay the same even with the switch on, so
    // the expectation below is turned round for these two kinds.
    const bool built = e.kind() != ImageEffectKind::depth_of_field && e.kind() != ImageEffectKind::contrast_enhance;
    EXPECT_EQ(!same(on, plain), built) << c.name << (built ? " changes the picture" : " is not built yet: passes through");
    destroy_now(&e);
  }
}

TEST_F(ImageEffects, EffectsRunInComponentOrderIntoTheCamerasViewportAndTarget) {
  // Another camera fills the screen first; the effect camera draws the right half.
  Camera& back = RenderTestHelper::add_camera({0, 0, -10});
  back.depth = -1;
  camera_->rect = {0.5f, 0, 0.5f, 1};
  camera_->clear_mode = CameraClear::depth_only;
  auto& curves = camera_->scene_object()->add_component<ColorCurves>();
  curves.red_curve = {{0, 1}, {1, 0}};
  auto& lookup = camera_->scene_object()->add_component<ColorLookup>();
  lookup.lookup_texture = swap_lookup();
  Image img = helper().render();
  RenderTestHelper::save(img, "effects_viewport");
  // Right camera, world x from -0.5 to 0.5 over its 32 px: curves first, then the swap.
  auto chain = [](Rgb c) { return Rgb{c[2], c[1], 1 - c[0]}; };
  // The order shows in the left quad: curves then swap gives (0.75, 0.5, 0.75), while swap then
  // curves would give (0.25, 0.5, 0.25).
  expect_pixel(img, 40, 32, chain(kLeft), "left quad through the chain");
  expect_pixel(img, 56, 32, chain(kRight), "right quad through the chain");
  expect_pixel(img, 10, 32, kLeft, "the other camera's half is left alone");

  // Into a target: the effects write the camera's own texture.
  auto rt = std::make_shared<RenderTexture>(32, 32, 24);
  // Back to the full rect and a solid clear, since no other camera fills the target first. It is
  // square, so the view is two units wide again and pixel 24 of 32 is at x = 0.53, in the right
  // quad.
  camera_->rect = {0, 0, 1, 1};
  camera_->clear_mode = CameraClear::solid_color;
  camera_->target = rt;
  helper().render();
  Image into = Graphics::read_pixels(rt.get());
  expect_pixel(into, 24, 16, chain(kRight), "right quad in the target");
}

// An effect that overrides the hook itself and borrows an existing shader. The test reads calls to
// see whether the hook ran, and changes shader to a name that is not found.
struct GameTint : ImageEffect {
  std::shared_ptr<Material> material;
  std::string shader = "Hidden/Engine/ScreenOverlay";
  int calls = 0;
  void on_image_effect(RenderTexture& src, RenderTexture* dst) override {
    ++calls;
    Material* m = check_shader_and_create_material(shader, material);
    if (!m) {
      // The hook has to fill dst even without a material; without this copy the picture would not
      // be passed on.
      Graphics::blit(src, dst);
      return;
    }
    // Built on the first call that gets this far and shared by all instances from then on.
    static auto green = [] {
      auto t = std::make_shared<Texture2D>(1, 1);
      t->set_pixel(0, 0, {0, 1, 0, 1});
      return t;
    }();
    m->set_texture("_Overlay", green);
    m->set_float("_Intensity", 1);
    // The pass number is the blend mode's enum value, so the order of OverlayBlendMode and that of
    // the shader's passes have to agree.
    Graphics::blit(src, dst, m, static_cast<int>(OverlayBlendMode::add));
  }
};

TEST_F(ImageEffects, GameEffectsUseTheHookAndDisableThemselvesWithoutTheirShader) {
  auto& tint = camera_->scene_object()->add_component<GameTint>();
  Image img = helper().render();
  expect_picture(img, [](Rgb c) { return Rgb{c[0], 1, c[2]}; }, "green added");
  EXPECT_EQ(tint.calls, 1);

  tint.shader = "Hidden/NotThere";
  // The material made for the old shader is dropped along with the name, so the next call cannot
  // go on using it.
  tint.material.reset();
  img = helper().render();
  expect_picture(img, [](Rgb c) { return c; }, "passed through");
  EXPECT_FALSE(tint.enabled()) << "switched itself off";
  EXPECT_EQ(world().count_logs(log::Level::Warning, "its shader is missing"), 1u);
  helper().render();
  EXPECT_EQ(tint.calls, 2) << "not called once disabled";
}

TEST_F(ImageEffects, EffectsLoadFromJsonAndCopyFromCameraToCamera) {
  world().write_content("resources/Season/Camera.prefab.json", R"({
    "format": "engine.prefab/1",
    "root": { "name": "Main Camera Summer", "components": [
      { "type": "Camera", "fields": { "orthographic": true, "ortho_size": 1 } },
      { "type": "ColorCurves", "fields": { "red_curve": [ {"time": 0, "value": 1}, {"time": 1, "value": 0} ] } },
      { "type": "BloomFast", "fields": { "threshold": 0.9, "intensity": 2, "blur_size": 1.5, "blur_iterations": 1 } },
      { "type": "ScreenOverlayEffect", "fields": { "blend_mode": "screen", "intensity": 0.5 } },
      { "type": "DistanceFog", "fields": { "height_fog": false, "start_distance": 3 } },
      { "type": "DepthOfFieldScatter", "fields": { "focal_length": 20, "aperture": 4 } } ] } })");
  auto prefab = Resources::load<Prefab>("Season/Camera");
  ASSERT_TRUE(prefab);
  const SceneObject* season = prefab->root();
  // The loop sees the effects through their base type and copies the curves alone. Bloom and
  // overlay stay on the prefab, so the picture must show just the inverted red.
  for (ImageEffect* e : season->get_components<ImageEffect>()) {
    if (e->kind() == ImageEffectKind::color_curves) {
      ASSERT_NE(copy_component(*e, *camera_->scene_object()), nullptr);
    }
  }
  auto* bloom = season->get_component<BloomFast>();
  ASSERT_NE(bloom, nullptr);
  EXPECT_EQ(bloom->intensity, 2);
  EXPECT_EQ(season->get_component<ScreenOverlayEffect>()->blend_mode, OverlayBlendMode::screen);
  EXPECT_EQ(season->get_component<DepthOfFieldScatter>()->aperture, 4);
  Image img = helper().render();
  expect_picture(img, [](Rgb c) { return Rgb{1 - c[0], c[1], c[2]}; }, "copied curves");
}

TEST_F(ImageEffects, DistanceFogReadsDepthAndTheScenesFog) {
  Camera& cam = RenderTestHelper::add_camera({0, 0, -10}, /*orthographic=*/false);
  cam.field_of_view = 60;
  cam.depth = 1;
  cam.background_color = {0, 0, 1, 1};
  camera_->set_enabled(false);
  destroy_now(find("Left"));
  destroy_now(find("Right"));
  auto white = RenderTestHelper::material("Engine/Unlit", {1, 1, 1, 1});
  RenderTestHelper::add_mesh("Near", Mesh::quad(), white, {-0.6f, 0, -5}, {1, 1, 1});
  // Seven times as far (35 against 5) and seven times as large, so both quads look the same size
  // and sit mirrored about the middle without overlapping.
  RenderTestHelper::add_mesh("Far", Mesh::quad(), white, {0.6f * 7, 0, 25}, {7, 7, 1});
  Vector3 ns = cam.world_to_screen({-0.6f, 0, -5}), fs = cam.world_to_screen({0.6f * 7, 0, 25});
  // Red is read because the quads are white, the fog black and the sky blue: it gives the share of
  // light the fog lets through, and a sample that missed its quad would be 0.
  auto near_px = [&](const Image& img) { return img.pixel(int(ns.x), int(ns.y))[0]; };
  auto far_px = [&](const Image& img) { return img.pixel(int(fs.x), int(fs.y))[0]; };
  auto& rs = RenderSettings::current();
  rs.fog_color = Color::black();
  auto& fog = cam.scene_object()->add_component<DistanceFog>();

  // Height fog alone (no scene fog): both quads stand below the height, at
  // view depths 5 and 35.
  rs.fog = false;
  fog.distance_fog = false;
  fog.height_fog = true;
  fog.height = 1;
  fog.height_density = 0.1f;
  Image img = helper().render();
  RenderTestHelper::save(img, "effects_height_fog");
  // Density times depth is the exponent: 0.1 * 5 = 0.5 leaves about 155 of 255, and 0.1 * 35 = 3.5
  // leaves about 8.
  EXPECT_NEAR(near_px(img), 255 * std::exp(-0.5), 4);
  EXPECT_NEAR(far_px(img), 255 * std::exp(-3.5), 4);
  EXPECT_TRUE(near_colour(img.pixel(32, 3), 0, 0, 255)) << "the sky is left out";
  fog.exclude_far_pixels = false;
  img = helper().render();
  EXPECT_LT(img.pixel(32, 3)[2], 20) << "now the far plane below the height is fogged too";

  // Distance fog on top of the scene's own (linear, 0 to 40): the shaders
  // fog once, the effect once more.
  rs.fog = true;
  rs.fog_mode = FogMode::linear;
  rs.fog_start = 0;
  rs.fog_end = 40;
  fog.exclude_far_pixels = true;
  fog.height_fog = false;
  fog.distance_fog = true;
  img = helper().render();
  // Linear fog lets (40 - depth) / 40 through. For the near quad that is 223 after one pass and
  // 195 after two; for the far one 32 and 4, so a missing pass falls outside the tolerance.
  EXPECT_NEAR(near_px(img), 255 * std::pow(35.0 / 40, 2), 4);
  EXPECT_NEAR(far_px(img), 255 * std::pow(5.0 / 40, 2), 4);
  Quality::current().image_effects.global_fog = false;
  img = helper().render();
  EXPECT_NEAR(near_px(img), 255 * 35.0 / 40, 4);
  EXPECT_NEAR(far_px(img), 255 * 5.0 / 40, 4);
}

}  // namespace
}  // namespace render_test
