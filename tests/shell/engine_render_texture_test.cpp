#include <gtest/gtest.h>

#include <memory>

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
  ZarizadirEzoder::InstallRendererHooks();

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
  ZarizadirEzoder::RenderTargets::ClearActive();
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
}

}  // namespace
