// The mission of the battle pictures drawn with the cheaper soldier
// techniques: with one combined mesh per unit its start is the same picture
// as with every soldier its own model; with sprite soldiers its start and
// its melee are kept pictures of their own (tests/fixtures/battle_view,
// HEXMARCH_UPDATE_PICTURES=1 writes them anew).
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/sim/UnitModel.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/testing/golden_picture.h"
#include "engine/testing/render_test_helper.h"
#include "shell/PlatformQualitySettings.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace battle_view_test {
namespace {

using engine::testing::RenderTestHelper;
using Tech = ZarizadirEzoder::PlatformQualitySettings::ESoldiersTech;
// At this size the picture has 360,000 pixels, so the limit kWidth * kHeight * 3 / 100 used below
// is 10,800; multiplying before dividing keeps the integer arithmetic exact.
constexpr int kWidth = 800, kHeight = 450;

// Pixels further than 24 levels from the kept picture; `mayWrite` false
// compares with another test's kept picture without writing it.
int DifferingPixels(const engine::Image& image, const std::string& name, bool mayWrite) {
  // Saved before the comparison, so the drawn picture is written out whatever the comparison then
  // finds.
  RenderTestHelper::save(image, name);
  return engine::testing::differing_pixels(image, engine::testing::kept_picture("battle_view", name),
                                          mayWrite);
}

// Clearly red and clearly blue pixels, on the left and right halves.
std::array<int, 4> Armies(const engine::Image& image) {
  // The order is red left, red right, blue left, blue right, and the tests index it by hand. With
  // an odd width the middle column counts as right.
  std::array<int, 4> c{};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto p = image.pixel(x, y);
      // Red must be more than twice both other channels: (120, 50, 40) counts, (120, 70, 40) does
      // not, since 120 is below 140.
      const bool red = p[0] > 90 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
      // Green may come closer to blue than red may: (40, 100, 140) still counts as blue. No pixel
      // can be both colours, as each test wants its own channel above twice the other's.
      const bool blue = p[2] > 90 && p[2] > 2 * p[0] && p[2] > p[1] + 30;
      c[0] += red && x < image.width / 2;
      c[1] += red && x >= image.width / 2;
      c[2] += blue && x < image.width / 2;
      c[3] += blue && x >= image.width / 2;
    }
  return c;
}

class TechniquePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    helper = std::make_unique<RenderTestHelper>(world, kWidth, kHeight);
    // A skip or a failed assertion in SetUp keeps the test body from running, so the tests use
    // helper and camera without checking them again.
    if (!helper->available()) GTEST_SKIP() << "no GL ES 3.0 context";
    engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
    engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
    engine::Screen::set_size(kWidth, kHeight);
    camera = BuildBattlefield();
    ASSERT_NE(camera, nullptr);
    // Seeded last, after the battlefield is built, so the mission and its views start from the
    // same random state in each test and the pictures can be compared between runs.
    engine::Random::init_state(7);
  }
  // The static pointer aims at this fixture's own record and must be cleared before the fixture is
  // destroyed.
  void TearDown() override { ZarizadirEzoder::BattlefieldView::ClientlessQuality = nullptr; }

  // Both tests call this before making the view. The pointer refers to the member itself, not to a
  // copy.
  void Use(Tech tech) {
    quality.SoldiersTech = tech;
    ZarizadirEzoder::BattlefieldView::ClientlessQuality = &quality;
  }

  engine::testing::World world;
  // Declared after the world it was built on, so it is destroyed first.
  std::unique_ptr<RenderTestHelper> helper;
  engine::Camera* camera = nullptr;
  ZarizadirEzoder::PlatformQualitySettings quality;
};

TEST_F(TechniquePicture, CombinedMeshesDrawTheSameStartAsSoldierModels) {
  Use(Tech::SingleMesh);
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  Frame(world, *sim, *view, 0);
  FrameArmies(*camera, *view);
  const engine::Image start = helper->render();
  EXPECT_LT(DifferingPixels(start, "battle_start", false), kWidth * kHeight * 3 / 100)
      << "the combined meshes draw what the soldiers' own models draw";
}

TEST_F(TechniquePicture, SpriteSoldiersAtTheStartAndInTheMelee) {
  Use(Tech::Sprites);
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  Frame(world, *sim, *view, 0);
  Frame(world, *sim, *view, 0);
  FrameArmies(*camera, *view);
  const engine::Image start = helper->render();
  EXPECT_LT(DifferingPixels(start, "battle_sprites_start", true), kWidth * kHeight * 3 / 100);
  const auto s = Armies(start);
  EXPECT_GT(s[0], 200) << "the red army stands on the left";
  EXPECT_GT(s[3], 200) << "the blue army stands on the right";
  // Few pixels may show on the wrong side: with 300 red on the left and 300 blue on the right, the
  // strays must stay below 60.
  EXPECT_LT(s[1] + s[2], (s[0] + s[3]) / 10);

  int frames = 0;
  // Asks the left army alone and stops at the first unit found fighting hand to hand.
  auto inMelee = [&] {
    for (const auto& unit : sim->Battlefield().LeftArmy->Units)
      if (unit->IsMeleeFighting()) return true;
    return false;
  };
  while (!inMelee() && frames++ < 5000) Frame(world, *sim, *view);
  // The loop also ends after 5000 frames without a melee; asking again tells the two endings
  // apart.
  ASSERT_TRUE(inMelee());
  for (int i = 0; i < 60; ++i) Frame(world, *sim, *view);
  // The armies have moved since the first picture, so the camera is framed anew.
  FrameArmies(*camera, *view);
  const engine::Image melee = helper->render();
  EXPECT_LT(DifferingPixels(melee, "battle_sprites_melee", true), kWidth * kHeight * 3 / 100);
  const auto m = Armies(melee);
  // The halves are added up because in the melee either army may stand on both sides of the
  // middle.
  EXPECT_GT(m[0] + m[1], 100);
  EXPECT_GT(m[2] + m[3], 100);
}

}  // namespace
}  // namespace battle_view_test
