// The texture writer's stripes: half its input, half a diagonal band that
// runs from red towards blue in four steps every 102 pixels.
#include <gtest/gtest.h>

#include "render/scene/DynamicTextureTest.h"

namespace {

using ZarizadirEzoder::DynamicTextureWrite;

// The input is a little wider than one 102 pixel round, so the restart at red is tested along with
// the steps.
TEST(DynamicTextureTest, TheStripesStepFromRedTowardsBlueAlongTheDiagonal) {
  engine::Texture2D input(110, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 110; ++x) input.set_pixel(x, y, engine::Color(0.5f, 0.5f, 0.5f, 1));
  const auto striped = DynamicTextureWrite::Striped(input);
  ASSERT_NE(striped, nullptr);
  ASSERT_EQ(striped->width(), 110);
  // Column plus row picks the stripe: (101, 0) is still in the fourth, while (101, 1) with sum 102
  // starts again at red. At sum 25 the band is 0.75 red, which gives 0.375 + 0.25 = 0.625.
  const struct {
    int x, y;
    float r, b;
  } cases[] = {{0, 0, 0.75f, 0.25f},    {24, 0, 0.75f, 0.25f},  {25, 0, 0.625f, 0.375f},
               {50, 1, 0.5f, 0.5f},     {51, 0, 0.5f, 0.5f},    {76, 0, 0.375f, 0.625f},
               {101, 0, 0.375f, 0.625f}, {101, 1, 0.75f, 0.25f}, {102, 0, 0.75f, 0.25f}};
  for (const auto& c : cases) {
    const engine::Color p = striped->get_pixel(c.x, c.y);
    EXPECT_NEAR(p.r, c.r, 0.01f) << c.x << "," << c.y;
    // The band adds no green, leaving half of the input's 0.5.
    EXPECT_NEAR(p.g, 0.25f, 0.01f) << c.x << "," << c.y;
    EXPECT_NEAR(p.b, c.b, 0.01f) << c.x << "," << c.y;
  }
  EXPECT_EQ(DynamicTextureWrite::OutputPath().filename(), "TestTexture.png");
  EXPECT_EQ(DynamicTextureWrite::OutputPath().parent_path().filename(), "_RenderTextures");
}

}  // namespace
