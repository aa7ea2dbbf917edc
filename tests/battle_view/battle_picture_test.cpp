// A mission played by the computer on both sides, drawn headless at its
// start, in the melee and at its end: the red army on the left, the blue one
// on the right, on the summer grassland the battle scene builds, framed as
// the battle's main camera frames the armies. The pictures are kept in tests/fixtures/battle_view
// (HEXMARCH_UPDATE_PICTURES=1 writes them anew).
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/client/ClientBattle.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/sim/UnitModel.h"
#include "battle/view/IDecals.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitView.h"
#include "engine/core/layers.h"
#include "engine/core/prefab.h"
#include "engine/physics/collider.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/core/random.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/testing/golden_picture.h"
#include "engine/testing/render_test_helper.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace battle_view_test {
namespace {

using engine::testing::RenderTestHelper;
constexpr int kWidth = 800, kHeight = 450;

struct Counts {
  int red = 0, blue = 0;
  int redLeft = 0, blueRight = 0;
};

// Cloth pixels of each army: clearly red or clearly blue.
Counts CountArmies(const engine::Image& image) {
  Counts c;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto p = image.pixel(x, y);
      const bool red = p[0] > 90 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
      const bool blue = p[2] > 90 && p[2] > 2 * p[0] && p[2] > p[1] + 30;
      c.red += red;
      c.blue += blue;
      c.redLeft += red && x < image.width / 2;
      c.blueRight += blue && x >= image.width / 2;
    }
  return c;
}

// Keeps the picture (on request) and compares it with the kept one.
void CheckKept(const engine::Image& image, const std::string& name) {
  RenderTestHelper::save(image, name);
  engine::testing::expect_matches_kept_picture(image, engine::testing::kept_picture("battle_view", name),
                                               3);
}

bool AnyUnitInMelee(const VozazaradAderaz::BattleSimulation& sim) {
  for (const auto& unit : sim.Battlefield().LeftArmy->Units)
    if (unit->IsMeleeFighting()) return true;
  return false;
}

TEST(BattlePicture, MissionAtItsStartInTheMeleeAndAtItsEnd) {
  engine::testing::World world;
  RenderTestHelper helper(world, kWidth, kHeight);
  if (!helper.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
  engine::Screen::set_size(kWidth, kHeight);
  engine::Camera* camera = BuildBattlefield();
  ASSERT_NE(camera, nullptr);

  engine::Random::init_state(7);
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  Frame(world, *sim, *view, 0);
  FrameArmies(*camera, *view);
  // Where the armies stood: the end is seen as the start was.
  static const ZarizadirEzoder::ClientBattleCameraSetup cameraSettings;
  const engine::Bounds field = ZarizadirEzoder::BattleCameraMain::StartBounds(*view, cameraSettings);
  const engine::Image start = helper.render();
  CheckKept(start, "battle_start");
  const Counts s = CountArmies(start);
  EXPECT_GT(s.redLeft, 200) << "the red army stands on the left";
  EXPECT_GT(s.blueRight, 200) << "the blue army stands on the right";
  EXPECT_GT(s.redLeft, s.red * 9 / 10);
  EXPECT_GT(s.blueRight, s.blue * 9 / 10);
  // Soldiers, not dots: a man standing in the front army is drawn more
  // than eight pixels tall.
  ZarizadirEzoder::SoldierView& man = *view->LeftArmy()->Units()[0]->Soldiers()[0];
  const engine::Vector3 feet = man.GlobalPosition();
  const float tall =
      camera->world_to_screen(feet + engine::Vector3{0, 1.7f, 0}).y - camera->world_to_screen(feet).y;
  EXPECT_GT(tall, 8) << "a soldier is drawn " << tall << " pixels tall";

  int32_t frames = 0;
  while (!AnyUnitInMelee(*sim) && frames++ < 5000) Frame(world, *sim, *view);
  ASSERT_TRUE(AnyUnitInMelee(*sim)) << "the armies meet";
  for (int i = 0; i < 60; ++i) Frame(world, *sim, *view);
  FrameArmies(*camera, *view);
  const engine::Image melee = helper.render();
  CheckKept(melee, "battle_melee");
  const Counts m = CountArmies(melee);
  EXPECT_GT(m.red, 100);
  EXPECT_GT(m.blue, 100);
  EXPECT_LT(m.redLeft, m.red) << "red soldiers have crossed to the right half";

  while (!Over(*sim) && frames++ < 20000) Frame(world, *sim, *view);
  ASSERT_TRUE(Over(*sim));
  for (int i = 0; i < 30; ++i) Frame(world, *sim, *view, 0);
  FrameBox(*camera, *view, field);
  const engine::Image end = helper.render();
  CheckKept(end, "battle_end");
  const Counts e = CountArmies(end);
  const bool leftWon = sim->Battlefield().RightArmy->AliveUnits.empty();
  EXPECT_GT(leftWon ? e.red : e.blue, 60) << "the winners' colour is still on the field";
  EXPECT_LT(e.red + e.blue, (s.red + s.blue) / 2) << "most soldiers have fallen (lying flat or sunk)";
}

// Arrows, bolts and jars in flight over the melee and the scorch marks the
// jars have left, drawn with the client's battle settings (its projectile
// models and mark atlas) over a ground that takes the marks.
TEST(BattlePicture, VolleysInFlightAndExplosionMarks) {
  engine::testing::World world;
  RenderTestHelper helper(world, kWidth, kHeight);
  if (!helper.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
  engine::Screen::set_size(kWidth, kHeight);
  auto settingsAsset = engine::Resources::load<engine::Prefab>("Battle/ClientBattleSettings");
  ASSERT_TRUE(settingsAsset);
  ZarizadirEzoder::ClientBattle::BattleSettings =
      engine::instantiate(*settingsAsset)->get_component<ZarizadirEzoder::ClientBattleSetup>();
  engine::Camera* camera = BuildBattlefield();
  ASSERT_NE(camera, nullptr);

  engine::Random::init_state(7);
  MissionOptions small;
  small.soldiersX = 4;
  small.soldiersY = 2;
  auto sim = MakeMission(small);
  auto view = MakeView(*sim);
  ASSERT_NE(view->ExplosionDecals(), nullptr);
  auto inFlight = [&] {
    int32_t n = 0;
    for (const auto& [id, volley] : view->Volleys()) n += volley.ProjectileCount;
    return n;
  };
  int32_t frames = 0;
  while (!(view->ExplosionDecals()->Projectors().size() >= 2 && inFlight() >= 8) && !Over(*sim) && frames++ < 8000)
    Frame(world, *sim, *view);
  ASSERT_GE(view->ExplosionDecals()->Projectors().size(), 2u) << "the mangonel's jars have landed";
  ASSERT_GE(inFlight(), 8) << "a volley is in the air";
  // The battle's framing of the marks and the units around them.
  engine::Bounds scorched(view->ExplosionDecals()->Projectors().front()->transform()->position(), {});
  for (const auto& projector : view->ExplosionDecals()->Projectors())
    scorched.grow_to_include(projector->transform()->position());
  scorched.extents = scorched.extents + engine::Vector3{8, 0, 8};
  FrameBox(*camera, *view, scorched);
  const engine::Image image = helper.render();
  CheckKept(image, "battle_volleys_and_marks");
  // The marks darken the ground: drawn without them, the picture is lighter there.
  auto* marks = view->ExplosionDecals()->Decals()->get_component<engine::MeshRenderer>();
  ASSERT_NE(marks, nullptr);
  marks->enabled = false;
  const engine::Image unmarked = helper.render();
  int darker = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      darker += image.pixel(x, y)[1] + 40 < unmarked.pixel(x, y)[1];
  EXPECT_GT(darker, 30) << "the marks show on the ground";
  ZarizadirEzoder::ClientBattle::BattleSettings = nullptr;
}

}  // namespace
}  // namespace battle_view_test
