#pragma once
// Kept pictures of screens and panels, under tests/fixtures/ui/ (compared
// and, with HEXMARCH_UPDATE_PICTURES set, written anew by
// engine/testing/golden_picture.h):
//
//   HEXMARCH_UPDATE_PICTURES=1 build/ci/ui_framework_tests --gtest_filter='*Picture*'
#include <gtest/gtest.h>
#include "hexmarch_source_dir.h"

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
#include "engine/testing/golden_picture.h"

namespace framework_test {

inline void ExpectMatchesKeptPicture(const engine::Image& image, const std::string& name) {
  engine::testing::expect_matches_kept_picture(image, engine::testing::kept_picture("ui", name));
}

}  // namespace framework_test
