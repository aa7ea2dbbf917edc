/*
 * Compares a drawn image with a PNG from the source tree and reports mismatches as non-fatal gtest
 * failures. differing_pixels() does the reading and counting, and expect_matches_kept_picture()
 * holds the count against a percentage. In update mode the image is written first and then read
 * back through the same path as in a normal run.
 */
#include "engine/testing/golden_picture.h"

#include <gtest/gtest.h>
#include "hexmarch_source_dir.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine::testing {

namespace fs = std::filesystem;

bool updating_pictures() {
  const char* value = std::getenv(kUpdatePicturesVariable);
  return value && *value;
}

fs::path kept_picture(std::string_view folder, std::string_view name) {
  return fs::path(HEXMARCH_SOURCE_DIR) / "tests" / "fixtures" / folder / (std::string(name) + ".png");
}

int differing_pixels(const Image& image, const fs::path& kept, bool may_update) {
  const int all = image.width * image.height;
  if (may_update && updating_pictures()) {
    std::error_code ec;
    fs::create_directories(kept.parent_path(), ec);
    if (!image.write_png(kept)) ADD_FAILURE() << "could not write the kept picture " << kept;
  }
  // A file that cannot be opened leaves the byte vector empty, so a missing picture ends in the
  // same branch as an undecodable one.
  std::ifstream in(kept, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  Texture2D expected(0, 0);
  if (!expected.load_image(bytes)) {
    ADD_FAILURE() << "no kept picture " << kept << "; make it with " << kUpdatePicturesVariable << "=1";
    return all;
  }
  if (expected.width() != image.width || expected.height() != image.height) {
    ADD_FAILURE() << "the kept picture " << kept << " is " << expected.width() << " x " << expected.height()
                  << ", the drawn one " << image.width << " x " << image.height;
    return all;
  }
  int off = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Color e = expected.get_pixel(x, y);
      const auto p = image.pixel(x, y);
      // The largest of the red, green and blue differences decides; alpha is not compared. Kept
      // channels are scaled and rounded first, so 0.5 becomes 128. A difference of 24 still passes
      // and 25 counts.
      const int d = std::max({std::abs(p[0] - static_cast<int>(std::lround(e.r * 255))),
                              std::abs(p[1] - static_cast<int>(std::lround(e.g * 255))),
                              std::abs(p[2] - static_cast<int>(std::lround(e.b * 255)))});
      off += d > 24;
    }
  return off;
}

void expect_matches_kept_picture(const Image& image, const fs::path& kept, int percent) {
  const int off = differing_pixels(image, kept);
  // The limit is an integer and the comparison strict: 64 x 64 at 1 per cent gives 40, so 39
  // differing pixels pass and 40 fail.
  EXPECT_LT(off, image.width * image.height * percent / 100)
      << off << " of " << image.width * image.height << " pixels differ from the kept picture " << kept
      << " (" << percent << "% or more)";
}

}  // namespace engine::testing
