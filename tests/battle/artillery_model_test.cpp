/*
 * Checks how an artillery piece reloads, fires and reacts to a consumable, using a piece that
 * belongs to a full simulation. MakePieceBattle prepares a piece that is ready to shoot, and the
 * tests then call TryFire, Update or ChangeState on it directly instead of stepping the battle. A
 * shot shows up in several places at once: the shared random series, the battlefield's volley
 * counter and projectile list, and the piece's own state.
 */
#include "battle/sim/ArtilleryModel.h"

#include <gtest/gtest.h>

#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattlefieldModel.h"
#include "tests/battle/battle_fixture.h"

namespace {

using battle_test::ArmyText;
using battle_test::MakeSimulation;
using battle_test::ManualTime;
using battle_test::SimulationOptions;
using namespace VozazaradAderaz;

// The piece pointer does not own anything. It points into the simulation and is valid only as long
// as sim is kept.
struct PieceBattle {
  std::unique_ptr<BattleSimulation> sim;
  ArtilleryModel* piece;
};

// The tuning has to be changed before the simulation is built from it. The piece is second in the
// army text and so has id 2.
PieceBattle MakePieceBattle(UnitType type, int32_t projectileCount) {
  SimulationOptions o;
  auto tuning = battle_test::BattleTuning();
  (*tuning->Units)(static_cast<int32_t>(type), 0)->ArtilleryProjectileCount = projectileCount;
  tuning->Consumables = std::vector<std::unique_ptr<BattleSystemSetup::ConsumableSetup>>();
  // The list needs one entry for each consumable type, since its position is the type's number.
  // Only TacticalAdvisor gets a value, 20, and the rest stay at 0 so that they cannot affect a
  // result.
  for (int32_t c = 0; c < static_cast<int32_t>(ConsumableType::Count); ++c) {
    auto setup = std::make_unique<BattleSystemSetup::ConsumableSetup>();
    setup->Value = c == static_cast<int32_t>(ConsumableType::TacticalAdvisor) ? 20 : 0;
    tuning->Consumables->push_back(std::move(setup));
  }
  o.tuning = tuning;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}, {type, 2, 1}});
  PieceBattle b{MakeSimulation(o), nullptr};
  b.piece = b.sim->Battlefield().GetArtillery(2);
  // A new piece starts in a reload. Setting both the state and the remaining time makes it able to
  // fire without stepping the battle through ten seconds.
  b.piece->CurrentState.State = ArtilleryStateType::Idle;
  b.piece->CurrentState.ReloadTimeLeft = Fixed32::Zero;
  return b;
}

TEST(ArtilleryModelTest, StartsReloadingForItsFullReloadTime) {
  ManualTime time;
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Ballista, 2, 1}});
  auto sim = MakeSimulation(o);
  ArtilleryModel& piece = *sim->Battlefield().GetArtillery(2);
  EXPECT_FALSE(piece.CanFireNow());
  EXPECT_EQ(piece.CurrentState.ReloadTime, Fixed32(10));
  EXPECT_EQ(piece.Position.x, sim->Battlefield().LeftArmy->UnitStartPosition(2, 1).x);
  piece.Update(Fixed32(5));
  // Half of the 10 s is gone, so progress is 1 - 5/10 = 0.5. The second 5 s brings the time left
  // to zero and the piece can fire.
  EXPECT_EQ(piece.ReloadProgress(), Fixed32::One - Fixed32(5) / Fixed32(10));
  piece.Update(Fixed32(5));
  EXPECT_TRUE(piece.CanFireNow());
  EXPECT_EQ(piece.ReloadProgress(), Fixed32::One);
}

// A mangonel uses 3 draws for the shot and 2 for each projectile, so two projectiles cost 3 + 2 +
// 2 = 7. A ballista with one projectile uses just 2, and with none it draws nothing yet still
// counts as having fired.
TEST(ArtilleryModelTest, ShotsDrawInTheirOrderAndMakeTheirProjectiles) {
  ManualTime time;
  struct Case {
    const char* what;
    UnitType type;
    int32_t projectiles;
    Vector2D target;
    int32_t draws;
    bool fires;
  } cases[] = {
      {"outside the field", UnitType::Mangonel, 1, Vector2D(Fixed32(56), Fixed32::Zero), 0, false},
      {"ballista, one projectile", UnitType::Ballista, 1, Vector2D(), 2, true},
      {"ballista, none", UnitType::Ballista, 0, Vector2D(), 0, true},
      {"mangonel, one projectile", UnitType::Mangonel, 1, Vector2D(), 3 + 2, true},
      // A mangonel keeps no distance between its projectiles: one attempt each.
      {"mangonel, two projectiles", UnitType::Mangonel, 2, Vector2D(), 3 + 2 + 2, true},
  };
  for (const auto& c : cases) {
    PieceBattle b = MakePieceBattle(c.type, c.projectiles);
    BattlefieldModel& field = b.sim->Battlefield();
    int32_t drawsBefore = b.sim->Random.NextIndex();
    int32_t volleyBefore = field.CurrentState().NextVolleyID;
    b.piece->TryFire(c.target);
    // The count matters because the random series is shared: an additional draw would change the
    // numbers handed out after it. A target outside the field must be refused before anything is
    // drawn.
    EXPECT_EQ(b.sim->Random.NextIndex() - drawsBefore, c.draws) << c.what;
    EXPECT_EQ(b.piece->CanFireNow(), !c.fires) << c.what;
    // A shot takes one volley id however many projectiles it makes, even none. A refused shot
    // takes no id and leaves the piece ready.
    EXPECT_EQ(field.CurrentState().NextVolleyID - volleyBefore, c.fires ? 1 : 0) << c.what;
    EXPECT_EQ(static_cast<int32_t>(field.Projectiles.size()), c.fires ? c.projectiles : 0) << c.what;
    EXPECT_EQ(static_cast<int32_t>(b.piece->CurrentState.ActiveProjectileIDs.size()), c.fires ? c.projectiles : 0)
        << c.what;
  }
}

TEST(ArtilleryModelTest, BallistaProjectilesKeepTheirDistanceWithinTwentyAttempts) {
  ManualTime time;
  PieceBattle b = MakePieceBattle(UnitType::Ballista, 3);
  b.piece->TryFire(Vector2D());
  ASSERT_EQ(b.sim->Battlefield().Projectiles.size(), 3u);
  const auto& p = b.sim->Battlefield().Projectiles;
  for (std::size_t i = 0; i < p.size(); ++i) {
    // Measured from the aim point the piece stored when it fired, not from the vector passed to
    // TryFire. The extra tenth in the limit leaves room for fixed-point rounding.
    Vector2D offset = p[i]->CurrentState.ToPosition - b.piece->CurrentState.TargetPosition;
    EXPECT_LE(offset.Magnitude(), Fixed32(2) + Fixed32::OneTenth) << "within the damage radius";
  }
  EXPECT_EQ(b.piece->Projectile(), ProjectileType::BallistaBolt);
}

TEST(ArtilleryModelTest, TacticalAdvisorShortensARunningReload) {
  ManualTime time;
  PieceBattle b = MakePieceBattle(UnitType::Ballista, 1);
  ArtilleryModel& piece = *b.piece;
  // Starts a fresh 10 s reload; the 4 s update then leaves 6 s to be shortened.
  piece.ChangeState(ArtilleryStateType::Reload);
  piece.Update(Fixed32(4));
  ASSERT_EQ(piece.CurrentState.ReloadTimeLeft, Fixed32(6));
  // Takes effect on the running reload immediately, without a simulation step.
  b.sim->Battlefield().LeftArmy->Consumable(ConsumableType::TacticalAdvisor);
  // Works out as 1 - (1 - 8/10) = 0.8. Total and remaining time are both scaled by it, 10 to 8 and
  // 6 to 4.8, so the progress shown does not jump. The long form repeats the model's rounding.
  Fixed32 factor = Fixed32::One - (Fixed32::One - (Fixed32(10) * (Fixed32::One - Fixed32(20) / Fixed32::OneHundred)) /
                                                      Fixed32(10));
  EXPECT_EQ(piece.CurrentState.ReloadTime, Fixed32(10) * factor);
  EXPECT_EQ(piece.CurrentState.ReloadTimeLeft, Fixed32(6) * factor);
  // Plain numbers back up the exact comparison, whose expected value comes from a formula.
  EXPECT_NEAR(static_cast<float>(piece.CurrentState.ReloadTime), 8.0f, 0.001f);
  EXPECT_NEAR(static_cast<float>(piece.CurrentState.ReloadTimeLeft), 4.8f, 0.001f);
  // Back to Idle first, so that the following ChangeState begins a new reload. That one starts
  // with the shortened time of 10 * (1 - 20 / 100) directly, not by scaling a running clock.
  piece.CurrentState.State = ArtilleryStateType::Idle;
  piece.ChangeState(ArtilleryStateType::Reload);
  EXPECT_EQ(piece.CurrentState.ReloadTime, Fixed32(10) * (Fixed32::One - Fixed32(20) / Fixed32::OneHundred));
}

}  // namespace
