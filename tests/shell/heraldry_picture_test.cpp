// Portraits, crests and the realm flag drawn by the compositors on the real
// renderer from the shipped layers, layouts and materials. Kept picture:
// tests/fixtures/ui/heraldry_portraits_crests.png (top row: three portraits
// and a realm flag; bottom row: a banner, a kite shield and a round shield);
// HEXMARCH_UPDATE_PICTURES=1 writes it anew.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/testing/render_test_helper.h"
#include "engine/testing/world.h"
#include "shell/ClientSharedUISetup.h"
#include "shell/CrestGenerator.h"
#include "shell/EngineRenderTexture.h"
#include "shell/PortraitGenerator.h"
#include "tuning/CrestConfig.h"
#include "tests/ui_framework/golden_image.h"

namespace {

using namespace ZarizadirEzoder;
using engine::testing::RenderTestHelper;

constexpr int kCell = 128;

// Copies a cell's pixels into the sheet with its lower left corner at (x, y).
void Paste(engine::Image& sheet, const engine::Image& cell, int x, int y) {
  for (int row = 0; row < cell.height; ++row)
    for (int column = 0; column < cell.width; ++column)
      for (int k = 0; k < 4; ++k)
        sheet.rgba[static_cast<size_t>(((y + row) * sheet.width + x + column) * 4 + k)] =
            cell.rgba[static_cast<size_t>((row * cell.width + column) * 4 + k)];
}

bool Near(std::array<uint8_t, 4> pixel, engine::Color colour, int tolerance = 40) {
  const float channels[3] = {colour.r, colour.g, colour.b};
  for (int k = 0; k < 3; ++k)
    if (std::abs(pixel[static_cast<size_t>(k)] - static_cast<int>(channels[k] * 255)) > tolerance) return false;
  return true;
}

class HeraldryPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    helper = std::make_unique<RenderTestHelper>(world, 4 * kCell, 2 * kCell);
    if (!helper->available()) GTEST_SKIP() << "no GL ES 3.0 context";
    engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
    prefab = engine::Resources::load<engine::Prefab>("ClientSharedUISettings");
    ASSERT_NE(prefab, nullptr);
    settings = prefab->root()->get_component<ClientSharedUISetup>();
    portraits.UseSettings(settings);
    crests.UseSettings(settings);
  }

  engine::Image Portrait(const std::vector<int32_t>& attributes) {
    EngineRenderTexture target(kCell, kCell, 0);
    portraits.RenderPortrait(target, attributes);
    return engine::Graphics::read_pixels(target.Texture());
  }
  engine::Image Crest(CrestPreviewType shape, const std::vector<int32_t>& attributes) {
    EngineRenderTexture target(kCell, kCell, 0);
    crests.RenderCrest(target, attributes, shape);
    return engine::Graphics::read_pixels(target.Texture());
  }

  engine::testing::World world;
  std::unique_ptr<RenderTestHelper> helper;
  engine::AssetRef<engine::Prefab> prefab;
  ClientSharedUISetup* settings = nullptr;
  PortraitGenerator portraits;
  CrestGenerator crests;
};

TEST_F(HeraldryPictureTest, ThreePortraitsThreeCrestsAndAFlag) {
  engine::Image sheet{4 * kCell, 2 * kCell, std::vector<uint8_t>(static_cast<size_t>(4 * kCell * 2 * kCell * 4), 0)};

  // A man in a helmet (no hair), a bearded red-haired man, a woman with
  // long fair hair. Rows count from the bottom of each picture.
  const engine::Image helmeted = Portrait({0, 0, 1, 2, -1, 3, 0, 0});
  const engine::Image bearded = Portrait({0, 1, 0, 0, 0, 1, -1, 2});
  const engine::Image woman = Portrait({1, 0, 2, 1, 0, 2, -1, 1});
  Paste(sheet, helmeted, 0, kCell);
  Paste(sheet, bearded, kCell, kCell);
  Paste(sheet, woman, 2 * kCell, kCell);
  for (const engine::Image* portrait : {&helmeted, &bearded, &woman}) {
    auto cheek = portrait->pixel(kCell / 2 - 12, kCell * 50 / 100);
    EXPECT_GT(cheek[0], cheek[2] + 40) << "skin on the cheek";
    EXPECT_EQ(portrait->pixel(2, 2)[3], 255) << "opaque";
  }
  // The helmet's steel above the forehead; red hair there on the bearded man.
  auto helmet = helmeted.pixel(kCell / 2, kCell * 68 / 100);
  EXPECT_LT(std::abs(helmet[0] - helmet[2]), 40) << "grey steel";
  auto hair = bearded.pixel(kCell / 2, kCell * 70 / 100);
  EXPECT_GT(hair[0], hair[1] + 30) << "red hair";

  // The flag of a plain crest is all in its first colour, even with a
  // second colour chosen.
  auto flag = std::make_unique<engine::RenderTexture>(kCell, kCell, 0);
  flag->create();
  auto flags = std::make_shared<engine::Material>(*engine::Resources::load<engine::Material>("Realm/Materials/CrestFlags"));
  flags->set_main_texture(std::shared_ptr<engine::Texture>(std::shared_ptr<void>(), flag.get()));
  const auto composite = engine::Resources::load<engine::Material>("Realm/Materials/CrestFlagsComposite");
  ASSERT_NE(composite, nullptr);
  crests.RenderFlag({0, 1, 2, 1, 4, 0}, *flags, composite.get());
  const engine::Image flagImage = engine::Graphics::read_pixels(flag.get());
  Paste(sheet, flagImage, 3 * kCell, kCell);
  const engine::Color blue = settings->CrestColours[1];
  EXPECT_TRUE(Near(flagImage.pixel(kCell / 4, kCell / 4), blue));
  EXPECT_TRUE(Near(flagImage.pixel(kCell * 3 / 4, kCell * 3 / 4), blue));

  // A quartered banner with one cross, a kite shield split in two with two
  // stars, a plain round shield without emblem.
  const engine::Image banner = Crest(CrestPreviewType::Banner, {4, 0, 4, 0, 2, 0});
  const engine::Image kite = Crest(CrestPreviewType::KiteShield, {1, 1, 2, 1, 4, 2});
  const engine::Image round = Crest(CrestPreviewType::RoundShield, {0, 3, 1, -1, 4, 0});
  Paste(sheet, banner, 0, 0);
  Paste(sheet, kite, kCell, 0);
  Paste(sheet, round, 2 * kCell, 0);
  EXPECT_EQ(round.pixel(2, 2)[3], 0) << "transparent outside the shape";
  auto centre = round.pixel(kCell / 2 + 20, kCell / 2 + 20);
  EXPECT_GT(centre[1], centre[0] + 30) << "the plain shield's green";
  // The cross in the banner's middle is in the yellow emblem colour.
  auto cross = banner.pixel(kCell / 2, kCell / 2);
  EXPECT_GT(cross[0], cross[2] + 80) << "yellow emblem";
  EXPECT_GT(cross[1], cross[2] + 50) << "yellow emblem";
  // The flag's banner serves the banner crest too.
  EXPECT_EQ(crests.LayoutsMade(), 3);

  RenderTestHelper::save(sheet, "heraldry_portraits_crests");
  framework_test::ExpectMatchesKeptPicture(sheet, "heraldry_portraits_crests");
}

// The crest a new player wears before choosing one (and heroes and outpost
// entries without a profile): every layer and colour it names ships, and its
// purple primary colour shows rather than the blank of a missing one.
TEST_F(HeraldryPictureTest, TheDefaultCrestIsDrawnFromShippedLayersAndColours) {
  const std::vector<int32_t> values = *CrestConfig::CreateDefaultSetup().AttributeValues;
  ASSERT_EQ(values.size(), 6u);
  for (size_t t = 0; t < values.size(); ++t) {
    const auto attribute = static_cast<VorudizovEdade::CrestAttributeType>(t);
    EXPECT_LT(values[t], crests.AttributeVariationCount(attribute)) << "attribute " << t;
  }
  const engine::Image crest = Crest(CrestPreviewType::RoundShield, values);
  const engine::Color primary = settings->CrestColours.at(static_cast<size_t>(values[1]));
  int inside = 0, primaryPixels = 0;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const auto pixel = crest.pixel(x, y);
      if (pixel[3] == 0) continue;
      ++inside;
      primaryPixels += Near(pixel, primary, 30);
    }
  ASSERT_GT(inside, kCell * kCell / 2);
  EXPECT_GT(primaryPixels, inside / 5) << "the primary colour covers a good part of the shield";
  RenderTestHelper::save(crest, "heraldry_default_crest");
}

}  // namespace
