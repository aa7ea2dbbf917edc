// The comparison of drawn pictures with the kept ones, and the update
// variable that writes the kept ones anew.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "engine/render/graphics.h"
#include "engine/testing/golden_picture.h"
#include "engine/testing/scratch_dir.h"
#include "tests/support/scoped_env.h"

namespace {

using engine::Image;
using engine::testing::differing_pixels;
using hexmarch::testing::ScopedEnv;

// Fills all four bytes of each pixel with the level, then goes over every fourth byte from index 3
// to make the picture opaque.
Image Grey(int width, int height, uint8_t level) {
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(static_cast<size_t>(width * height * 4), level);
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

// The sum is cast back to a byte, so a caller has to stay within 0 to 255: from 100, -30 gives 70,
// while +200 would wrap round to 44.
void Shift(Image& image, int pixel, int channel, int by) {
  auto& value = image.rgba[static_cast<size_t>(pixel * 4 + channel)];
  value = static_cast<uint8_t>(value + by);
}

TEST(GoldenPicture, APixelDiffersWhenAnyColourChannelIsOffByMoreThan24) {
  // With the variable set to 1, differing_pixels would write the kept picture and return 0, so the
  // test must not inherit it from the run's environment.
  ScopedEnv quiet("HEXMARCH_UPDATE_PICTURES", std::nullopt);
  engine::testing::ScratchDir dir("golden_picture");
  const Image kept = Grey(10, 10, 100);
  ASSERT_TRUE(kept.write_png(dir / "kept.png"));
  EXPECT_EQ(differing_pixels(kept, dir / "kept.png"), 0);

  Image drawn = kept;
  Shift(drawn, 0, 0, 24);   // within the tolerance
  Shift(drawn, 1, 1, 25);   // green above it
  Shift(drawn, 2, 2, -30);  // blue below it
  Shift(drawn, 3, 3, -90);  // alpha is not compared
  EXPECT_EQ(differing_pixels(drawn, dir / "kept.png"), 2);

  // The share: fewer than 1 % of 100 pixels is none, fewer than 3 % two.
  EXPECT_NONFATAL_FAILURE(engine::testing::expect_matches_kept_picture(drawn, dir / "kept.png"),
                          "2 of 100 pixels differ");
  // The third argument is the share in percent: 2 of 100 is below 3. This call stands outside the
  // macro, so a failure here fails the test.
  engine::testing::expect_matches_kept_picture(drawn, dir / "kept.png", 3);
}

TEST(GoldenPicture, AMissingOrResizedKeptPictureFailsWithEveryPixelCounted) {
  ScopedEnv quiet("HEXMARCH_UPDATE_PICTURES", std::nullopt);
  engine::testing::ScratchDir dir("golden_picture");
  const Image drawn = Grey(10, 10, 100);
  int off = 0;
  // The nonfatal macro lets its statement assign the local off, so the count can be checked too.
  // Both counts come from the drawn picture's 100 pixels, even where the kept one has 50.
  EXPECT_NONFATAL_FAILURE(off = differing_pixels(drawn, dir / "none.png"), "HEXMARCH_UPDATE_PICTURES=1");
  EXPECT_EQ(off, 100);
  ASSERT_TRUE(Grey(10, 5, 100).write_png(dir / "short.png"));
  EXPECT_NONFATAL_FAILURE(off = differing_pixels(drawn, dir / "short.png"), "is 10 x 5");
  EXPECT_EQ(off, 100);
}

TEST(GoldenPicture, TheUpdateVariableWritesTheKeptPictureUnlessTheTestMayNot) {
  engine::testing::ScratchDir dir("golden_picture");
  const Image before = Grey(8, 8, 40);
  const Image after = Grey(8, 8, 200);
  ASSERT_TRUE(before.write_png(dir / "other.png"));
  {
    ScopedEnv empty("HEXMARCH_UPDATE_PICTURES", "");
    EXPECT_FALSE(engine::testing::updating_pictures());
  }
  ScopedEnv update("HEXMARCH_UPDATE_PICTURES", "1");
  EXPECT_TRUE(engine::testing::updating_pictures());
  EXPECT_EQ(differing_pixels(after, dir / "new" / "kept.png"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "new" / "kept.png"));
  // Compared with another test's kept picture, which stays as it was.
  EXPECT_EQ(differing_pixels(after, dir / "other.png", false), 64);
  // The comparison above still took place, with 200 against 40 off in all 64 pixels. A match with
  // the old picture here proves that the file was not written.
  EXPECT_EQ(differing_pixels(before, dir / "other.png", false), 0);
}

}  // namespace
