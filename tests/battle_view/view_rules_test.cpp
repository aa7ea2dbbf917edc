// The rules of the battlefield, army, artillery and unit views that decide
// what is drawn where: resource paths, charge texts, banner spacing,
// half-rate animation, the ballista's start points and projectile picking.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/sim/UnitModel.h"
#include "battle/view/ArmyView.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/ProjectileView.h"
#include "battle/view/UnitView.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace battle_view_test {
namespace {

using namespace ZarizadirEzoder;
using Quality = ArmyView::SoldiersQuality;

TEST(UnitResources, PathsFollowTheQualityFolders) {
  struct Case {
    UnitType type;
    Quality quality;
    std::string path;
  };
  const std::vector<Case> cases = {
      {UnitType::Swordsmen, Quality::Medium, "Battle/BA_character/tab_MQ/BA_swordsman_generic01_tab_MQ"},
      {UnitType::Swordsmen, Quality::Low, "Battle/BA_character/tab/BA_swordsman_generic01_tab"},
      {UnitType::Levies, Quality::High, "Battle/BA_character/pc/BA_peasant_generic01_pc"},
      {UnitType::PictMercenaries, Quality::High, "Battle/BA_character/pc/BA_warrior_pict01_pc"},
      {UnitType::Ballista, Quality::High, "Battle/BA_character/pc/BA_ballista7_generic01_pc"},
      {UnitType::None, Quality::High, "Battle/BA_character/pc/BA_01_pc"},
  };
  for (const Case& c : cases) EXPECT_EQ(ArmyView::UnitResourcePath(c.type, c.quality), c.path);
  EXPECT_EQ(ArmyView::UnitResourceName(UnitType::VikingAxemen), ArmyView::UnitResourceName(UnitType::VikingMercenaries));
  EXPECT_TRUE(ArmyView::UnitResourceName(UnitType::Count).empty());
}

TEST(UnitViewRules, ChargeTextByValue) {
  struct Case {
    Fixed32 value;
    LocalizedStringID text;
  };
  auto f = [](float v) { return Fixed32(v); };
  const Fixed32 perfect = Fixed32::One - Fixed32::OneTwentieth;
  const std::vector<Case> cases = {
      {f(-0.2f), LocalizedStringID::Charge_Fail}, {Fixed32::Zero, LocalizedStringID::Charge_Fail},
      {f(0.1f), LocalizedStringID::Charge_Weak},  {f(0.3f), LocalizedStringID::Charge_Okay},
      {f(0.6f), LocalizedStringID::Charge_Good},  {f(0.8f), LocalizedStringID::Charge_Great},
      {perfect - Fixed32::FromRaw(1), LocalizedStringID::Charge_Great},
      {perfect, LocalizedStringID::Charge_Perfect}, {Fixed32::One, LocalizedStringID::Charge_Perfect},
  };
  for (const Case& c : cases) EXPECT_EQ(UnitView::ChargeText(c.value), c.text) << static_cast<float>(c.value);
}

TEST(UnitViewRules, BannerKeepsClearOfTheEnemyBanner) {
  const engine::Vector3 offset{0, 0, 1.2f};
  // Our point is target − offset = (0, 0, −1.2); theirs enemy + offset.
  struct Case {
    float enemyX;
    float expectedX;  // where the target ends up
  };
  // The points are |enemyX| apart; closer than 3.2 the target moves away by
  // 40 % of the shortfall.
  const std::vector<Case> cases = {{2.0f, -0.48f}, {-1.0f, 0.88f}, {3.2f, 0.0f}, {5.0f, 0.0f}};
  for (const Case& c : cases) {
    const engine::Vector3 enemy{c.enemyX, 7, -2.4f};
    const engine::Vector3 moved = UnitView::BannerAvoidance({0, 1, 0}, offset, enemy);
    EXPECT_NEAR(moved.x, c.expectedX, 1e-5f) << c.enemyX;
    EXPECT_NEAR(moved.z, 0, 1e-5f);
    EXPECT_FLOAT_EQ(moved.y, 1) << "height is kept";
  }
  // Repeated every step, the gap closes toward the minimum.
  engine::Vector3 target{0, 0, 0};
  const engine::Vector3 enemy{1.0f, 0, -2.4f};
  for (int i = 0; i < 30; ++i) target = UnitView::BannerAvoidance(target, offset, enemy);
  EXPECT_NEAR(std::abs(enemy.x - target.x), UnitView::BannerMinimumDistance, 0.01f);
}

TEST(UnitViewRules, HalfRateUnitsAnimateOnAlternateSteps) {
  for (int32_t step = 0; step < 6; ++step) {
    EXPECT_NE(UnitView::IsOffStep(0, step, 2), UnitView::IsOffStep(1, step, 2)) << "step " << step;
    EXPECT_FALSE(UnitView::IsOffStep(0, step, 1));
    EXPECT_FALSE(UnitView::IsOffStep(1, step, 1));
  }
  auto sim = MakeMission();
  VozazaradAderaz::UnitModel& unit = *sim->Battlefield().LeftArmy->Units.front();
  EXPECT_EQ(UnitView::AnimationDivisor(unit), 2) << "a waiting unit";
  unit.CurrentState.State = VozazaradAderaz::UnitModel::StateType::Charge;
  EXPECT_EQ(UnitView::AnimationDivisor(unit), 1) << "a charging unit animates every step";
  unit.CurrentState.State = VozazaradAderaz::UnitModel::StateType::Wait;
  unit.CurrentState.InSlotChange = true;
  EXPECT_EQ(UnitView::AnimationDivisor(unit), 1) << "so does one changing slots";
}

TEST(ArtilleryViewRules, BallistaBowsTakeProjectilesInTurn) {
  const std::vector<int32_t> active = {7, 9, 12};
  EXPECT_EQ(ArtilleryView::ProjectileTransformIndex(UnitType::Ballista, active, 7, 3), 0u);
  EXPECT_EQ(ArtilleryView::ProjectileTransformIndex(UnitType::Ballista, active, 9, 3), 1u);
  EXPECT_EQ(ArtilleryView::ProjectileTransformIndex(UnitType::Ballista, active, 12, 3), 2u);
  EXPECT_EQ(ArtilleryView::ProjectileTransformIndex(UnitType::Ballista, active, 5, 3), 0u) << "absent: 3 mod 3";
  EXPECT_EQ(ArtilleryView::ProjectileTransformIndex(UnitType::Ballista, active, 5, 2), 1u) << "absent: 3 mod 2";
  EXPECT_EQ(ArtilleryView::ProjectileTransformIndex(UnitType::Mangonel, active, 12, 1), 0u);
}

TEST(BattlefieldViewRules, NearestProjectileOfTheTypeWithinTheBound) {
  engine::testing::World world;
  const ClientBattleSetup settings;
  engine::SceneObject& root = engine::SceneObject::create("Projectiles");
  auto at = [&](ProjectileType type, engine::Vector3 p) {
    auto view = std::make_unique<ProjectileView>(type, root.transform(), nullptr, settings);
    view->Transform()->set_local_position(p);
    return view;
  };
  const auto bolt32 = at(ProjectileType::BallistaBolt, {32, 5, 0});
  EXPECT_EQ(BattlefieldView::NearestProjectile({bolt32.get()}, {0, 0, 0}, ProjectileType::BallistaBolt), nullptr)
      << "32² = 1024 is not below 1000";
  const auto bolt31 = at(ProjectileType::BallistaBolt, {0, -40, 31});
  EXPECT_EQ(BattlefieldView::NearestProjectile({bolt32.get(), bolt31.get()}, {0, 0, 0}, ProjectileType::BallistaBolt),
            bolt31.get())
      << "height does not count";
  const auto arrow = at(ProjectileType::Arrow, {1, 0, 1});
  EXPECT_EQ(BattlefieldView::NearestProjectile({arrow.get(), bolt31.get()}, {0, 0, 0}, ProjectileType::BallistaBolt),
            bolt31.get());
  const auto twin = at(ProjectileType::BallistaBolt, {31, 0, 0});
  EXPECT_EQ(BattlefieldView::NearestProjectile({bolt31.get(), twin.get()}, {0, 0, 0}, ProjectileType::BallistaBolt),
            bolt31.get())
      << "an equally near later one does not replace the first";
}

TEST(BattlefieldViewRules, LoopingAndDyingCategories) {
  using C = VozazaradAderaz::BattleAnimCategoryType;
  EXPECT_TRUE(BattlefieldView::IsLoopingAnimation(C::RangeAim));
  EXPECT_TRUE(BattlefieldView::IsLoopingAnimation(C::LocomoFleeRun));
  EXPECT_FALSE(BattlefieldView::IsLoopingAnimation(C::LocomoPanicStart));
  EXPECT_FALSE(BattlefieldView::IsLoopingAnimation(C::RangeIdleToAim));
  EXPECT_TRUE(BattlefieldView::IsDieAnimation(C::DefendDieMid));
  EXPECT_TRUE(BattlefieldView::IsDieAnimation(C::ChargeDieStationary));
  EXPECT_TRUE(BattlefieldView::IsDieAnimation(C::RangeDieOnFireMoving));
  EXPECT_FALSE(BattlefieldView::IsDieAnimation(C::AttackHitMidCentre));
  EXPECT_FALSE(BattlefieldView::IsDieAnimation(C::LocomoIdle));
}

}  // namespace
}  // namespace battle_view_test
