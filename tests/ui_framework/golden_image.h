#pragma once
// Kept pictures of screens and panels. A test draws its fixture, then
// compares the picture with the PNG kept under tests/fixtures/ui/: a pixel
// counts as different when a channel is off by more than 24, and at most 1%
// of the pixels may differ (glyph edges move a little between rasteriser
// versions; a changed layout does not pass). With HEXMARCH_UPDATE_UI_IMAGES
// set, the picture is written as the new kept one instead:
//
//   HEXMARCH_UPDATE_UI_IMAGES=1 build/ci/ui_framework_tests --gtest_filter='*Picture*'
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/render/texture.h"

namespace framework_test {

inline void ExpectMatchesKeptPicture(const engine::Image& image, const std::string& name) {
  const auto kept = std::filesystem::path(HEXMARCH_SOURCE_DIR) / "tests/fixtures/ui" / (name + ".png");
  if (std::getenv("HEXMARCH_UPDATE_UI_IMAGES")) {
    std::filesystem::create_directories(kept.parent_path());
    ASSERT_TRUE(image.write_png(kept)) << kept;
  }
  std::ifstream in(kept, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  engine::Texture2D expected(0, 0);
  ASSERT_TRUE(expected.load_image(bytes))
      << "no kept picture " << kept << "; make it with HEXMARCH_UPDATE_UI_IMAGES=1";
  ASSERT_EQ(expected.width(), image.width);
  ASSERT_EQ(expected.height(), image.height);
  int off = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      engine::Color e = expected.get_pixel(x, y);
      auto p = image.pixel(x, y);
      int d = std::max({std::abs(p[0] - static_cast<int>(std::lround(e.r * 255))),
                        std::abs(p[1] - static_cast<int>(std::lround(e.g * 255))),
                        std::abs(p[2] - static_cast<int>(std::lround(e.b * 255)))});
      off += d > 24;
    }
  EXPECT_LT(off, image.width * image.height / 100) << "more than 1% of the pixels differ from " << kept;
}

}  // namespace framework_test
