// Projectiles: whole-step flights, the ballista's launch-point spread, the
// outcome carried from firing, area impacts and restores.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/sim/BattleSimulation.h"
#include "battle/sim/KillChances.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle/soldier_fixture.h"
#include "tests/battle/battle_helpers.h"

namespace {

using namespace VozazaradAderaz;
using battle_test::ArmyText;
using battle_test::MakeSimulation;
using battle_test::ManualTime;
using battle_test::SimulationOptions;

Vector2D At(int32_t x, int32_t y) {
  return Vector2D(Fixed32(x), Fixed32(y));
}

// The javelin takes 25 / 30 s, or 833.3 ms, which is 41.67 steps of 20 ms; rounded up to 42 and
// started at 100, it ends at 142. The bolt started at 100 would end at 250; its launch point gives
// 10 * 20 = 200, 200 mod 250 is 200, and 200 / 100 adds 2, so it ends at 252.
TEST(ProjectileModelTest, FlightsLastWholeSteps) {
  struct Case {
    const char* what;
    ProjectileType type;
    Vector2D from;
    Vector2D to;
    int32_t speed;
    int32_t timestepMsec;
    int32_t start;
    int32_t end;
  };
  const Case cases[] = {
      {"javelin 25 m at 30 m/s: 41.67 steps rounded up", ProjectileType::Javelin, At(0, 0), At(25, 0), 30, 20, 100,
       142},
      {"ballista at (10, 12), 150 steps: 120 mod 150 / 100 adds 1", ProjectileType::BallistaBolt, At(10, 12),
       At(10, 87), 25, 20, 0, 151},
      {"ballista at (10, 20), 150 steps: 200 mod 150 / 100 adds 0", ProjectileType::BallistaBolt, At(10, 20),
       At(10, 95), 25, 20, 0, 150},
      {"the launch point's signs do not matter", ProjectileType::BallistaBolt, At(-10, -12), At(-10, 63), 25, 20, 0,
       151},
      {"the spread counts from the end step, not the flight", ProjectileType::BallistaBolt, At(10, 20), At(10, 95), 25,
       20, 100, 252},
      {"no distance resolves in the launch step", ProjectileType::Arrow, At(3, 4), At(3, 4), 30, 20, 100, 100},
      {"a zero step length flies no steps", ProjectileType::Arrow, At(0, 0), At(30, 0), 30, 0, 100, 100},
      {"a zero speed flies no steps", ProjectileType::Arrow, At(0, 0), At(30, 0), 0, 20, 100, 100},
  };
  // The zero speed and zero step length rows guard the divisions, and the bolt checked after the
  // loop guards the modulo by an end step of 0: 20 * 30 = 600 is used as it is, and 600 / 100
  // gives 6.
  for (const Case& c : cases)
    EXPECT_EQ(ProjectileModel::ComputeEndTimestep(c.start, c.type, c.from, c.to, c.speed, c.timestepMsec), c.end)
        << c.what;
  // The spread of a bolt whose end step is 0 is the product itself.
  EXPECT_EQ(ProjectileModel::ComputeEndTimestep(0, ProjectileType::BallistaBolt, At(20, 30), At(20, 30), 25, 20), 6);
}


// The outcome is fixed at launch: the first flag after the number marks a miss, and landing only
// carries it out.
TEST(ProjectileModelTest, AHitReachesItsTargetWhereverItStandsAndAMissDoesNothing) {
  battle_test::UnitsField f;
  SoldierModel& shooter = *f.left->Soldiers[0];
  SoldierModel& target = *f.right->Soldiers[0];
  SoldierModel& spared = *f.right->Soldiers[1];
  ProjectileModel& hit = f.field().CreateProjectile(ProjectileType::Javelin, shooter.Position(), nullptr, target,
                                                    &shooter, 7, false, false);
  // The end step is copied because the projectile leaves the field's list once it has landed.
  const int32_t end = hit.CurrentState.EndTimestep;
  const int32_t missEnd =
      f.field()
          .CreateProjectile(ProjectileType::Javelin, shooter.Position(), nullptr, spared, &shooter, 7, true, false)
          .CurrentState.EndTimestep;
  // The flight must last more than one step, or there would be no time for the target to walk
  // before the impact.
  EXPECT_GT(end, f.sim->TimestepIndex() + 1);
  EXPECT_TRUE(hit.CurrentState.ToPosition.Equals(target.Position()));
  target.CurrentState.Position += At(3, 0);  // it walks on meanwhile
  // This runs the steps up to end - 1, so the target must still be alive. The single step after it
  // is the one numbered end, in which the projectile lands.
  battle_test::Steps(*f.sim, end - f.sim->TimestepIndex());
  EXPECT_TRUE(target.IsAlive()) << "still flying in step " << end - 1;
  EXPECT_EQ(f.field().Projectiles.size(), 2u);
  battle_test::Steps(*f.sim, 1);
  EXPECT_FALSE(target.IsAlive());
  EXPECT_EQ(target.CurrentState.ProjectileInChest, ProjectileType::Javelin);
  // The spared soldier stands elsewhere, so its projectile may land later. With the hit at 40 and
  // the miss at 42, the index is now 41, and 42 - 41 + 1 = 2 steps run 41 and 42.
  if (missEnd > f.sim->TimestepIndex() - 1) battle_test::Steps(*f.sim, missEnd - f.sim->TimestepIndex() + 1);
  EXPECT_TRUE(spared.IsAlive()) << "a miss does nothing";
  EXPECT_TRUE(f.field().Projectiles.empty());
}

TEST(ProjectileModelTest, ShieldWallSavesFromArrowsAndJavelinsButNotFromArtillery) {
  battle_test::UnitsField f;
  f.right->CurrentState.ActivePowerType = PowerType::ShieldWall;
  SoldierModel& soldier = *f.right->Soldiers[2];
  for (ProjectileType type : {ProjectileType::Arrow, ProjectileType::Javelin, ProjectileType::CrossbowBolt}) {
    // A soldier picked for a ranged kill is marked so that it isn't picked again. When the power
    // saves it, the mark must go and the soldier must be in the list of pickable ones exactly
    // once, even after three saves in a row.
    soldier.MakeRangeKillTarget();
    ProjectileModel p(f.field(), 1, type, At(0, 0), nullptr, soldier, nullptr, 1, false, false);
    soldier.OnProjectileHit(At(0, 0), p);
    EXPECT_TRUE(soldier.IsAlive());
    EXPECT_FALSE(soldier.CurrentState.IsRangeKillTarget) << "pickable again";
    EXPECT_EQ(soldier.CurrentState.SkillOrPowerUsed, static_cast<int32_t>(PowerType::ShieldWall));
    EXPECT_EQ(std::count(f.right->RangeAliveSoldiers.begin(), f.right->RangeAliveSoldiers.end(), &soldier), 1);
  }
  ArtilleryModel* piece = nullptr;
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Trebuchet, 2, 1}});
  battle_test::UnitsField g(o);
  piece = g.field().Artilleries()[0];
  g.right->CurrentState.ActivePowerType = PowerType::ShieldWall;
  SoldierModel& struck = *g.right->Soldiers[0];
  ProjectileModel rock(g.field(), 1, ProjectileType::TrebuchetRock, piece->Position, piece, struck, nullptr, 1, false,
                       false);
  // Read before the hit, since the kill is credited to the army that owns the piece.
  const int32_t kills = piece->Army->ArtilleryKillCount();
  struck.OnProjectileHit(piece->Position, rock);
  EXPECT_FALSE(struck.IsAlive());
  EXPECT_EQ(struck.CurrentState.ProjectileInChest, ProjectileType::None) << "artillery leaves nothing in the chest";
  EXPECT_EQ(piece->Army->ArtilleryKillCount(), kills + 1);
}

TEST(ProjectileModelTest, AreaImpactsOfBallistaeSpareTheirOwnSideTrebuchetsDoNot) {
  for (UnitType pieceType : {UnitType::Ballista, UnitType::Trebuchet}) {
    SimulationOptions o;
    o.left = ArmyText({{UnitType::Swordsmen, 0, 0}, {pieceType, 2, 1}});
    battle_test::UnitsField f(o);
    ArtilleryModel& piece = *f.field().Artilleries()[0];
    SoldierModel& own = *f.left->Soldiers[0];
    SoldierModel& enemy = *f.right->Soldiers[0];
    SoldierModel& far = *f.right->Soldiers[7];
    // 20 m from the impact point is the distance that must lie outside the kill radius of both
    // pieces.
    far.CurrentState.Position = own.Position() + At(0, 20);
    // Both stand at the impact point.
    enemy.CurrentState.Position = own.Position();
    ProjectileType type = pieceType == UnitType::Ballista ? ProjectileType::BallistaBolt : ProjectileType::TrebuchetRock;
    ProjectileModel p(f.field(), 1, type, piece.Position, &piece, own.Position(), 1, false, false);
    // A kill chance of at least one takes luck out of the test. It is asked for the piece's own
    // soldier, so a ballista sparing him is due to his side and not to a failed roll.
    ASSERT_GE(KillChances::GetArtilleryKillChance(f.sim->BattleSystemSettings.get(), piece, own), Fixed32::One);
    f.field().AOEProjectileImpact(p);
    EXPECT_FALSE(enemy.IsAlive()) << static_cast<int>(pieceType);
    EXPECT_EQ(own.IsAlive(), pieceType == UnitType::Ballista);
    EXPECT_TRUE(far.IsAlive()) << "out of the kill radius";
  }
}

TEST(ProjectileModelTest, ProgressRunsFromTheDelayedStartAndIsNotClamped) {
  battle_test::UnitsField f;
  ProjectileModel p(f.field(), 1, ProjectileType::Arrow, At(0, 0), nullptr, At(30, 0), 1, false, false);
  // The figures below rest on a flight of 50 steps: 30 m at 30 m/s in steps of 20 ms.
  ASSERT_EQ(p.CurrentState.EndTimestep, 50);
  EXPECT_EQ(p.Progress(Fixed32::Zero), Fixed32::Zero);
  battle_test::Steps(*f.sim, 25);
  EXPECT_EQ(p.Progress(Fixed32::Zero), Fixed32::Half);
  // A delay of one half leaves steps 25 to 50 for the flight, so at step 25 it is just starting. A
  // delay of one leaves no steps, and the result is one instead of a division by zero.
  EXPECT_EQ(p.Progress(Fixed32::Half), Fixed32::Zero) << "started 25 steps late";
  EXPECT_EQ(p.Progress(Fixed32::One), Fixed32::One) << "no steps left to fly";
  battle_test::Steps(*f.sim, 50);
  // 75 steps into a flight of 50 gives 1.5, so a caller that needs a value up to one has to limit
  // it.
  EXPECT_EQ(p.Progress(Fixed32::Zero), Fixed32(75) / Fixed32(50));
}

}  // namespace
