// The sprite soldiers: the animation data read from the block text, the
// category folding, the facing direction, the fading of dying frames, the
// per-step frame advance and queueing, batches of 512 quads, and a whole
// mission drawn with sprite soldiers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/FormatError.h"
#include "battle/sim/SoldierModel.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/DataBlock.h"
#include "battle/view/SoldierAnimState.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitSprites.h"
#include "battle/view/UnitView.h"
#include "engine/anim/skinned_renderer.h"
#include "engine/render/mesh.h"
#include "shell/PlatformQualitySettings.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace battle_view_test {
namespace {

using namespace ZarizadirEzoder;
using Tech = PlatformQualitySettings::ESoldiersTech;
using Sprites = UnitSprites;

constexpr const char* kData = R"(
Animations {
  LocomoIdle { 0 1 }
  LocomoWalk { 2 3 4 }
  ChargeDie { 5 5 5 5 }
  DefendDieMid { 5 5 5 5 5 5 5 5 5 5 }
}
Size { 512 256 }
Sprites {
  { 0 28 0 0.75 0.0625 1 }  { 0 28 0.0625 0.75 0.125 1 }  { 0 28 0.125 0.75 0.1875 1 }  { 0 28 0.1875 0.75 0.25 1 }
)";

// kData with 24 atlas entries in all: six frames in four directions.
std::string Data() {
  std::string text = kData;
  for (int e = 4; e < 24; ++e) text += "  { 0 28 0 0 0.0625 0.25 }\n";
  return text + "}\n";
}

UnitSprites Read(const std::string& text) {
  const DataBlock data(std::nullopt, text);
  return UnitSprites(data);
}

TEST(UnitSprites, AnimationDataGivesFrameListsAndAtlasEntries) {
  const UnitSprites s = Read(Data());
  ASSERT_EQ(s.SpriteAnims().size(), 138u);
  EXPECT_EQ(s.SpriteAnims()[static_cast<std::size_t>(Category::LocomoWalk)], (std::vector<int32_t>{8, 12, 16}));
  EXPECT_TRUE(s.SpriteAnims()[static_cast<std::size_t>(Category::LocomoRun)].empty());
  // A category without frames draws the idle ones.
  EXPECT_EQ(s.Frames(Category::LocomoRun), (std::vector<int32_t>{0, 4}));
  ASSERT_EQ(s.Sprites().size(), 24u);
  const UnitSprites::Sprite& e = s.Sprites()[1];
  EXPECT_NEAR(e.Size.x, 32 * 0.035f, 1e-5f);
  EXPECT_NEAR(e.Size.y, 64 * 0.035f, 1e-5f);
  EXPECT_NEAR(e.Offset.y, 28 * 0.035f, 1e-5f);
  EXPECT_EQ(e.Coords[0], (engine::Vector2{0.0625f, 0.75f}));
  EXPECT_EQ(e.Coords[2], (engine::Vector2{0.125f, 1}));
  EXPECT_NEAR(e.Distances[0].y, 28 * 0.035f - 32 * 0.035f, 1e-5f) << "the bottom edge lies 4 pixels below the foot point";
  EXPECT_NEAR(e.Distances[2].x, 16 * 0.035f, 1e-5f);
  // The pixel offset's x is mirrored.
  EXPECT_NEAR(UnitSprites::MakeSprite(10, 0, 0, 0, 0, 0, 1, 1).Offset.x, -0.35f, 1e-6f);
  // A number that does not parse is refused.
  EXPECT_THROW(Read("Size { 512 wide }"), FormatError);
}

TEST(UnitSprites, CategoriesFoldToTheOnesTheAtlasDraws) {
  struct Case {
    Category from, drawn;
  };
  const std::vector<Case> cases = {
      {Category::LocomoTurn180, Category::LocomoIdle},      {Category::None, Category::LocomoIdle},
      {Category::LocomoSprint, Category::LocomoSprint},     {Category::LocomoPanicEnd, Category::LocomoPanic},
      {Category::LocomoFleeTurn180, Category::LocomoMeleeIdle}, {Category::RangeDieOnFireMoving, Category::DefendDieOnFire},
      {Category::ChargeDieStationary, Category::ChargeDie}, {Category::AttackHitHighCentre, Category::AttackHitMidRight},
      {Category::AttackHitMidCentre, Category::AttackHitMidLeft},
      {Category::CavalryAttackCavalryHitHighLeft, Category::CavalryAttackInfantryHitLeftRear},
      {Category::CavalryAttackCavalryKillRight, Category::CavalryAttackInfantryKillRightRear},
      {Category::AttackKillHighCentre, Category::AttackKillMid},  {Category::AttackCavalryHitMid, Category::AttackCavalryHitHigh},
      {Category::DefendBlockHighCentre180, Category::DefendBlockMidRight},
      {Category::RangeDieSpearMoving, Category::DefendDieArrowFront}, {Category::RangeDieImpactLeft, Category::DefendDieImpactFront},
      {Category::RangeDieImpaleFront, Category::DefendDieImpaleFront},
      {Category::CavalryDefendCavalryBlockHighRight, Category::CavalryDefendInfantryBlockHighLeft},
      {Category::CavalryDefendCavalryDieRight, Category::CavalryDefendInfantryDieRight},
      // Every range transition plays the aiming frames.
      {Category::RangeIdleToAim, Category::RangeAim},       {Category::MeleeToRangeAimWeapon, Category::RangeAim},
      {Category::RangeFireToAim, Category::RangeAim},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UnitSprites::BattleAnimCategorySprite(c.from), c.drawn) << engine::EnumNames<Category>::name(c.from);
}

TEST(UnitSprites, FacingDirectionAndTheCameraThatDeviates) {
  const engine::Vector3 usual = engine::Vector3{0.6f, -0.6f, 0.5f}.normalized();
  const engine::Vector3 deviating{0, -0.3f, -0.95f};
  EXPECT_EQ(UnitSprites::Direction({-1, 0, 0}, usual), 2);
  EXPECT_EQ(UnitSprites::Direction({-1, 0, 0}, deviating), 1);
  EXPECT_EQ(UnitSprites::Direction({1, 0, 0.2f}, usual), 0);
  EXPECT_EQ(UnitSprites::Direction({0.1f, 0, -1}, usual), 1);
  EXPECT_EQ(UnitSprites::Direction({0, 0, 1}, usual), 3);
  EXPECT_EQ(UnitSprites::Direction({0, 0, 1}, deviating), 2);
  // A tie takes the first direction in the order +x, -z, -x, +z.
  EXPECT_EQ(UnitSprites::Direction({1, 0, -1}, usual), 0);
}

TEST(UnitSprites, DyingFramesFadeOut) {
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(UnitSprites::Alpha(Category::ChargeDie, i, 4), 1 - 0.25f * i);
  const float ten[] = {1, 1, 1, 1, 1, 1, 0.8f, 0.6f, 0.4f, 0.2f};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(UnitSprites::Alpha(Category::DefendDieMid, i, 10), ten[i], 1e-6f) << i;
  EXPECT_FLOAT_EQ(UnitSprites::Alpha(Category::LocomoWalk, 2, 3), 1) << "only dying categories fade";
}

TEST(UnitSprites, TheSpriteStepAdvancesOneFrameAtMostAndQueuesTheFramesEntry) {
  UnitSprites s = Read(Data());
  engine::testing::World world;
  engine::SceneObject& node = engine::SceneObject::create("SoldierSprite");
  node.transform().set_position({2, 0, 3});
  node.transform().set_euler_angles({0, 90, 0});  // facing +x: direction 0 (no camera: the usual angle)
  SoldierAnimSpriteState state(0.3f, true);
  UnitSprites::SoldierSprite sprite;
  sprite.bakePlayIndex = Category::LocomoWalk;
  sprite.bakeState = &state;
  std::vector<int32_t> drawn;
  for (int step = 0; step < 8; ++step) {
    s.SpriteUpdate(sprite, node.transform(), 0.07f);
    ASSERT_EQ(s.Queue().back().size(), static_cast<std::size_t>(step + 1));
    drawn.push_back(s.Queue().back().back().Index);
  }
  // 0.07 s steps: a frame is shown once its 0.1 s are exceeded, never two in
  // one step; the walk loops over its three frames.
  EXPECT_EQ(drawn, (std::vector<int32_t>{8, 8, 12, 16, 16, 8, 12, 12}));
  EXPECT_NEAR(state.Time(), 8 * 0.07f, 1e-5f) << "the clip state's time runs with the frames";
  const UnitSprites::SpriteIndex& q = s.Queue().back().back();
  EXPECT_NEAR((q.Pos - engine::Vector3{2, 0.1f, 3}).magnitude(), 0, 1e-5f);

  // A one-shot death stops on its last frame, at a quarter alpha; a long one
  // below 0.1 is never reached, so every frame is drawn.
  UnitSprites::SoldierSprite dying;
  dying.bakePlayIndex = Category::ChargeDieStationary;
  std::vector<float> alphas;
  for (int step = 0; step < 10; ++step) {
    s.SpriteUpdate(dying, node.transform(), 0.11f);
    alphas.push_back(s.Queue().back().back().Dead);
  }
  EXPECT_EQ(alphas, (std::vector<float>{1, 0.75f, 0.5f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}));
}

struct Technique {
  explicit Technique(Tech tech) {
    quality->SoldiersTech = tech;
    BattlefieldView::ClientlessQuality = quality.get();
  }
  ~Technique() { BattlefieldView::ClientlessQuality = nullptr; }
  std::unique_ptr<PlatformQualitySettings> quality = std::make_unique<PlatformQualitySettings>();
};

TEST(UnitSprites, AMissionDrawsEverySoldierAsOneQuadOfItsUnitsMesh) {
  ViewWorld w;
  Technique t(Tech::Sprites);
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  for (int i = 0; i < 3; ++i) Frame(w.world, *sim, *view);
  for (ArmyView* army : {view->LeftArmy(), view->RightArmy()})
    for (const auto& unit : army->Units()) {
      UnitSprites* sprites = unit->Sprites();
      ASSERT_NE(sprites, nullptr);
      EXPECT_EQ(sprites->Sprites().size(), 64u) << "the generated atlas: 16 frames in four directions";
      ASSERT_EQ(sprites->MeshObjects().size(), 1u);
      EXPECT_EQ(sprites->MeshObjects().front()->name(), "UnitTest");
      const engine::Mesh& mesh = *sprites->MeshObjects().front()->get_component<engine::MeshHolder>()->shared_mesh;
      // One quad for each soldier shown (none of units held in reserve).
      std::size_t shown = 0;
      for (const auto& soldier : unit->Soldiers()) shown += soldier->Transform()->scene_object()->active_in_tree();
      if (unit->Model().IsEnabled()) {
        EXPECT_GT(shown, 0u);
      }
      EXPECT_EQ(static_cast<std::size_t>(mesh.vertex_count()), 4 * shown);
      EXPECT_EQ(mesh.triangles(0).size(), 6 * shown);
      EXPECT_EQ(mesh.bounds().size(), (engine::Vector3{100, 100, 100}));
      if (shown) {
        EXPECT_EQ(mesh.colors().front().r, army->Colour.r) << "quads take the army's colour";
      }
      EXPECT_EQ(sprites->QueuedCount(), 0u) << "the queue empties each step";
      for (const auto& soldier : unit->Soldiers()) {
        EXPECT_EQ(soldier->Transform()->scene_object()->name(), "SoldierSprite");
        EXPECT_EQ(soldier->Animation(), nullptr);
        EXPECT_TRUE(soldier->Transform()->scene_object()->find_components_below<engine::SkinnedRenderer>(true).empty());
      }
    }
  // The soldiers play their view states on the sprite clip states.
  SoldierView& soldier = *view->LeftArmy()->Units().front()->Soldiers().front();
  EXPECT_EQ(soldier.Sprite().bakePlayIndex, Category::LocomoIdle);
  EXPECT_NE(soldier.Sprite().bakeState, nullptr);

  // More than 512 quads in a step go into a second batch, drawn by a second mesh.
  UnitSprites& sprites = *view->LeftArmy()->Units().front()->Sprites();
  for (int i = 0; i < 600; ++i) sprites.AddSprite({0, 0, static_cast<float>(i)}, 0, 1);
  ASSERT_EQ(sprites.Queue().size(), 2u);
  EXPECT_EQ(sprites.Queue()[0].size(), 512u);
  sprites.CreateSpriteMesh();
  ASSERT_EQ(sprites.MeshObjects().size(), 2u);
  EXPECT_EQ(sprites.MeshObjects()[0]->get_component<engine::MeshHolder>()->shared_mesh->vertex_count(), 4 * 512);
  EXPECT_EQ(sprites.MeshObjects()[1]->get_component<engine::MeshHolder>()->shared_mesh->vertex_count(), 4 * 88);
  sprites.AddSprite({0, 0, 0}, 999, 1);
  EXPECT_EQ(sprites.QueuedCount(), 0u) << "an entry the atlas lacks is left out";
}

}  // namespace
}  // namespace battle_view_test
