#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/graphics.h"
#include "engine/testing/render_test_helper.h"
#include "engine/testing/world.h"
#include "shell/DynamicTexture.h"
#include "shell/EngineRenderTexture.h"

namespace {

using ZarizadirEzoder::EngineRenderTexture;

// Dynamic textures on the real renderer: drawn into, lost with the device and
// redrawn by their callback; clearing the active target returns to the screen.
TEST(EngineRenderTextureTest, DynamicTexturesLiveOnTheRenderer) {
  engine::testing::World world;
  engine::testing::RenderTestHelper helper(world, 32, 32);
  if (!helper.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  ZarizadirEzoder::ClientServices::Reset();
  ZarizadirEzoder::ClientServices::Get().Graphics.Install(std::make_unique<ZarizadirEzoder::EngineGraphicsDevice>());

  int draws = 0;
  ZarizadirEzoder::DynamicTextureManager manager;
  ZarizadirEzoder::DynamicTexture* dynamic = manager.CreateTexture([&draws] {
    ++draws;
    auto texture = std::make_shared<EngineRenderTexture>(16, 16);
    texture->SetName("Crest");
    engine::Graphics::set_render_target(texture->Texture());
    return texture;
  });
  auto* texture = static_cast<EngineRenderTexture*>(dynamic->RenderTexture().get());
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(texture->IsCreated());
  EXPECT_EQ(texture->Texture()->name(), "Crest");
  EXPECT_EQ(engine::Graphics::render_target(), texture->Texture());
  ZarizadirEzoder::ClientServices::Get().Graphics->ClearRenderTarget();
  EXPECT_EQ(engine::Graphics::render_target(), nullptr);

  // A lost texture is found at one frame step and redrawn at the next.
  texture->Release();
  EXPECT_FALSE(texture->IsCreated());
  manager.FramestepUpdate(false);
  EXPECT_EQ(draws, 1);
  manager.FramestepUpdate(false);
  EXPECT_EQ(draws, 2);
  EXPECT_TRUE(dynamic->RenderTexture()->IsCreated());

  manager.Destroy();
  EXPECT_EQ(engine::Graphics::render_target(), nullptr);
  ZarizadirEzoder::ClientServices::Reset();
}

}  // namespace

#include "engine/core/project_settings.h"
#include "engine/render/quality.h"
#include "shell/ClientServices.h"
#include "shell/PlatformQualitySettings.h"

namespace {

// A widget shows the engine texture itself: when the panel that made the
// render texture goes away and destroys it, the widget (drawn for one more
// frame while its scene unloads) still holds a live texture.
TEST(EngineRenderTextureTest, AWidgetsTextureOutlivesTheDestroyedRenderTexture) {
  engine::testing::World world;
  engine::testing::RenderTestHelper helper(world, 32, 32);
  if (!helper.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  auto texture = std::make_shared<EngineRenderTexture>(16, 8);
  std::shared_ptr<engine::Texture> shown = ZarizadirEzoder::WidgetTextureOf(texture);
  ASSERT_NE(shown, nullptr);
  texture->Destroy();
  EXPECT_EQ(texture->Texture(), nullptr);
  EXPECT_EQ(ZarizadirEzoder::WidgetTextureOf(texture), nullptr) << "nothing more to show once destroyed";
  EXPECT_EQ(shown->width(), 16);
  EXPECT_EQ(shown->height(), 8);
}

TEST(EngineRenderTextureTest, PerQualitySettingsReachTheEngineQuality) {
  ASSERT_TRUE(engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json"));
  engine::Quality::reset();
  ZarizadirEzoder::EngineGraphicsDevice device;
  ZarizadirEzoder::GraphicsQualitySettings settings;
  settings.QualityLevel = 1;
  settings.BlendWeights = 2;
  settings.MasterTextureLimit = 1;
  settings.Anisotropic = 2;
  settings.ShadowDistance = 75;
  settings.ShadowProjection = 0;
  settings.ShadowCascades = 2;
  settings.PostProBloom = false;
  settings.PostProColorCorrectionLut = false;
  device.ApplyGraphicsQuality(settings);
  const engine::QualitySettings& q = engine::Quality::current();
  EXPECT_EQ(engine::Quality::level(), 1);
  EXPECT_EQ(q.name, "High");
  EXPECT_EQ(q.bones_per_vertex, 2);
  EXPECT_EQ(q.texture_mip_skip, 1);
  EXPECT_EQ(q.anisotropic, engine::AnisotropicFiltering::forced);
  EXPECT_FLOAT_EQ(q.shadow_distance, 75);
  EXPECT_EQ(q.shadow_projection, engine::ShadowProjection::close_fit);
  EXPECT_EQ(q.shadow_cascades, 2);
  EXPECT_FALSE(q.image_effects.bloom);
  EXPECT_FALSE(q.image_effects.color_lookup);
  EXPECT_TRUE(q.image_effects.screen_overlay);
  EXPECT_TRUE(q.image_effects.global_fog);
  device.SetVSync(true);
  EXPECT_EQ(engine::Quality::current().vsync, 1);
  engine::Quality::reset();
}

// The platform records pick the engine's level by their shadow resolution's
// number (very high 0 … low 3): each number must land on the level of that
// rank, and every level lights the realm with the sun (without it the ground
// is drawn flat grey), the lowest only without shadows.
TEST(EngineRenderTextureTest, EachShadowResolutionPicksALitLevelOfItsRank) {
  ASSERT_TRUE(engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json"));
  using Resolution = ZarizadirEzoder::PlatformQualitySettingsShadowResolution;
  for (Resolution r : {Resolution::VeryHigh, Resolution::High, Resolution::Medium, Resolution::Low}) {
    engine::Quality::reset();
    ZarizadirEzoder::EngineGraphicsDevice device;
    ZarizadirEzoder::GraphicsQualitySettings settings;
    settings.QualityLevel = static_cast<int>(r);
    device.ApplyGraphicsQuality(settings);
    const std::string name(engine::EnumNames<Resolution>::name(r));
    SCOPED_TRACE(name);
    EXPECT_EQ(engine::Quality::current().name, name);
    EXPECT_GE(engine::Quality::current().pixel_light_count, 1);
    EXPECT_EQ(engine::Quality::current().shadows == engine::ShadowQuality::off, r == Resolution::Low);
  }
  engine::Quality::reset();
}

}  // namespace
