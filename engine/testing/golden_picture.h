#pragma once
// Kept ("golden") pictures of the picture tests. A test draws its fixture
// and compares the picture with a PNG kept in the repository under
// tests/fixtures/<folder>/<name>.png: a pixel counts as different when one
// of its colour channels is off by more than 24 levels, and the test allows
// a share of such pixels (glyph edges and filtering move a little between
// drivers and rasteriser versions; a changed layout or scene does not pass).
//
// With HEXMARCH_UPDATE_PICTURES set (non-empty), every picture test writes
// its picture as the new kept one before comparing, for a look that changed
// on purpose:
//
//   HEXMARCH_UPDATE_PICTURES=1 ctest --test-dir build/ci
//   HEXMARCH_UPDATE_PICTURES=1 build/ci/render_terrain_tests --gtest_filter='*Picture*'
#include <filesystem>
#include <string_view>

#include "engine/render/graphics.h"

namespace engine::testing {

// The variable that makes picture tests write their kept pictures.
inline constexpr const char* kUpdatePicturesVariable = "HEXMARCH_UPDATE_PICTURES";

// Whether the kept pictures are being written anew in this run.
bool updating_pictures();

// tests/fixtures/<folder>/<name>.png in the source tree.
std::filesystem::path kept_picture(std::string_view folder, std::string_view name);

// The number of pixels further than 24 levels in a channel from the kept
// picture. When pictures are being updated and `may_update` holds, the
// picture is written as the kept one first. A missing or unreadable kept
// picture, or one of another size, is a test failure and counts as every
// pixel differing.
int differing_pixels(const Image& image, const std::filesystem::path& kept, bool may_update = true);

// Expects fewer than `percent` per cent of the pixels (rounded down) to
// differ from the kept picture, writing it first when pictures are being
// updated.
void expect_matches_kept_picture(const Image& image, const std::filesystem::path& kept, int percent = 1);

}  // namespace engine::testing
