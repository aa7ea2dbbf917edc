// A fight's round as the soldiers play it: the blow chosen by where the
// enemy stands, the paired defence, protection by powers, and the kill.
#include <gtest/gtest.h>

#include "battle/sim/BattleSimulation.h"
#include "tests/battle/melee_fixture.h"

namespace {

using battle_test::ArmyText;
using battle_test::MeleeField;
using battle_test::SimulationOptions;
using namespace VozazaradAderaz;

using C = BattleAnimCategoryType;

// With the attacker at (0, 0) and the defender at (2, 0), rotation 0 looks along +x and 180 along
// -x. In the first two rows the attacker has its back to the defender, who faces it and blocks in
// front; only the sign of the turn differs by unit type. In the last row both look along +x, so
// the blow is straight but lands in the defender's back and needs the 180 defence.
TEST(MeleeRoundTest, TheBlowAndItsDefenceFollowWhereEachStands) {
  struct Case {
    const char* name;
    UnitType attackerType;
    int32_t attackerRotation, defenderRotation;  // the attacker at (0, 0), the defender at (2, 0)
    C attack;
    int32_t turn;
    C defence;
  } cases[] = {
      {"the enemy behind the attacker", UnitType::Swordsmen, 180, 180, C::AttackHitHighCentre180, -180,
       C::DefendBlockHighCentre},
      {"a spearman turns the other way", UnitType::Spearmen, 180, 180, C::AttackHitHighCentre180, 180,
       C::DefendBlockHighCentre},
      {"a blow in the back", UnitType::Swordsmen, 0, 0, C::AttackHitHighCentre, 0, C::DefendBlockHighCentre180},
  };
  for (const Case& c : cases) {
    SimulationOptions o;
    o.left = ArmyText({{c.attackerType, 0, 0}});
    MeleeField m(o);
    SoldierModel &attacker = m.L(0), &defender = m.R(0);
    MeleeField::Place(attacker, 0, 0);
    MeleeField::Place(defender, 2, 0);
    attacker.SetRotation(Fixed32(c.attackerRotation));
    defender.SetRotation(Fixed32(c.defenderRotation));
    // Each draw moves the sequence's index, so an equal index afterwards proves that these angles
    // settle both categories without a roll.
    const int32_t draws = m.sim->Random.NextIndex();
    // 99 matches no row, so even the row expecting 0 shows that the out parameter was written.
    int32_t turn = 99;
    EXPECT_EQ(attacker.GetMeleeAttackCategory(defender, turn), c.attack) << c.name;
    EXPECT_EQ(turn, c.turn) << c.name;
    EXPECT_EQ(defender.GetMeleeDefendCategory(c.attack, attacker), c.defence) << c.name;
    EXPECT_EQ(m.sim->Random.NextIndex(), draws) << c.name << ": nothing to roll";
  }
}

// Runs the same pick twice, first with no matching last action and then with the last action set
// to the very entry the draw will give.
TEST(MeleeRoundTest, ABlowPickNeverRepeatsTheLastOne) {
  for (bool repeat : {false, true}) {
    MeleeField m;
    SoldierModel &attacker = m.L(0), &defender = m.R(0);
    MeleeField::Place(attacker, 0, 0);
    MeleeField::Place(defender, 2, 0);
    const auto& list = SoldierModel::ms_meleeInfVsInfHitCategories;
    // The copy predicts the draw without advancing the simulation's own sequence, which must still
    // be at the same index when the soldier picks.
    RandomSequence replay = m.sim->Random;
    const auto i = static_cast<std::size_t>(replay.Next(static_cast<int32_t>(list.size())));
    if (repeat) attacker.CurrentState.ActionCategory = list[i];
    int32_t turn = 0;
    // A repeated pick is mirrored in the list instead of drawn again: in a list of four, index 1
    // would become 4 - 1 - 1 = 2.
    EXPECT_EQ(attacker.GetMeleeAttackCategory(defender, turn), repeat ? list[list.size() - 1 - i] : list[i]);
  }
}

// Right soldiers of a unit with the given power active; the power's value is 5.
struct Protected {
  explicit Protected(PowerType power) : m(Options(power)) {
    m.Field().RightArmy->Units[0]->CurrentState.ActivePowerType = power;
    MeleeField::Place(m.L(0), 0, 0);
    MeleeField::Place(m.R(0), 2, 0);
    fight = &MeleeField::Engage(m.L(0), m.R(0));
  }
  static SimulationOptions Options(PowerType power) {
    SimulationOptions o;
    auto t = battle_test::BattleTuning();
    // Every rank gets 5, so the LastStand limit is the same whichever rank the army holds.
    for (auto& p : *t->Powers) p->RankValues = std::vector<int32_t>{5, 5, 5};
    o.tuning = t;
    if (power != PowerType::None) o.right = ArmyText({{UnitType::Swordsmen, 0, 0}}, {{power, 1}});
    return o;
  }
  // The blow of a killing round by the left attacker.
  void KillingBlow() {
    // The kill side has to be set before StartRound, which turns it into a pending kill for that
    // side's attacker.
    fight->CurrentState.PendingKillSide = SideType::Left;
    fight->StartRound();
    ASSERT_TRUE(fight->CurrentState.PendingAttackIsKill);
    ASSERT_EQ(fight->PendingAttackSoldier(), &m.L(0));
    m.L(0).UpdateStateMeleeFight();
  }
  // The attacker's steps until its action has run out and it ends the round.
  void FinishRound() {
    const Fixed32 dt = m.sim->GlobalSettings.TimestepAsFixed32();
    // The limit of 500 steps makes a round that never ends show up as failed expectations instead
    // of a hang. Only the attacker is stepped, since it is the one that closes the round.
    for (int i = 0; i < 500 && fight->PendingAttackSoldier(); ++i) m.L(0).Update(dt);
  }
  MeleeField m;
  MeleeFight* fight = nullptr;
};

// LastStand protects while the living number at most the power's value: with 5, six alive still
// lose the defender and five do not. A saved defender carries the power's number as its indicator
// until the round ends.
TEST(MeleeRoundTest, AKillingRoundKillsUnlessAPowerProtects) {
  struct Case {
    PowerType power;
    std::size_t defendersAlive;
    bool dies;
    int32_t indicator;
  } cases[] = {
      {PowerType::None, 8, true, 0},
      {PowerType::ShieldWall, 8, false, static_cast<int32_t>(PowerType::ShieldWall)},
      {PowerType::LastStand, 6, true, 0},  // more alive than the power's value
      {PowerType::LastStand, 5, false, static_cast<int32_t>(PowerType::LastStand)},
  };
  for (const Case& c : cases) {
    Protected p(c.power);
    // Soldiers are killed from the given index upward, so the defender at index 0 is among those
    // left.
    MeleeField::KeepAlive(p.m.RightUnit(), c.defendersAlive);
    p.KillingBlow();
    SoldierModel& defender = p.m.R(0);
    EXPECT_EQ(!defender.IsAlive(), c.dies) << static_cast<int>(c.power) << " " << c.defendersAlive;
    EXPECT_EQ(defender.CurrentState.SkillOrPowerUsed, c.indicator) << static_cast<int>(c.power);
    // The indicator is checked before this call because finishing the round resets it to 0.
    p.FinishRound();
    EXPECT_EQ(defender.CurrentState.SkillOrPowerUsed, 0) << "the round's end clears the indicator";
    EXPECT_EQ(p.fight->CurrentState.PendingKillSide, SideType::None) << "the pending kill is used up";
    EXPECT_EQ(p.fight->PendingAttackSoldier(), nullptr) << static_cast<int>(c.power) << " " << c.defendersAlive;
    EXPECT_FALSE(p.m.L(0).CurrentState.MeleeFightIsAttacker);
  }
}

TEST(MeleeRoundTest, AnAttackerWhoseTargetDiedBeforeTheBlowEndsItsRound) {
  Protected p(PowerType::None);
  p.fight->StartRound();
  SoldierModel* target = p.fight->PendingTargetSoldier();
  ASSERT_NE(target, nullptr);
  // No kill side was set, so the test asks the fight who attacks. The pointer is kept because the
  // fight forgets its attacker once the round ends.
  SoldierModel* attacker = p.fight->PendingAttackSoldier();
  // Stands in for a target that died between the start of the round and the blow. The attacker
  // must then give up both the fight's pending attack and its own attacker flag, or the round
  // would stay open.
  p.fight->CurrentState.PendingTargetSoldier = MeleeFight::NoSoldier;
  attacker->UpdateStateMeleeFight();
  EXPECT_EQ(p.fight->PendingAttackSoldier(), nullptr);
  EXPECT_FALSE(attacker->CurrentState.MeleeFightIsAttacker);
}

}  // namespace
