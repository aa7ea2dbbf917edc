/*
 * Sends order texts to a battle that has not yet taken a step and checks that each one either acts
 * in full or leaves the state hash untouched. OrderBattle builds the two armies, and the large
 * table pairs each text with the issuing side, the tutorial flag, an optional setup and the effect
 * to look for. Smaller tests cover the ground the table stands on: order words and their numbers,
 * the splitting into words, and the unit ids. The ids in the order texts depend on the order of
 * the units in OrderBattle.
 */
#include "battle/sim/BattleOrderProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/battle/battle_fixture.h"
#include "tests/battle/battle_helpers.h"

namespace {

using battle_test::ArmyText;
using battle_test::MakeSimulation;
using battle_test::ManualTime;
using battle_test::SimulationOptions;
using namespace VozazaradAderaz;

// The numbers are part of the order text, since a type may be given by number: "3 1" reads as
// "ChargeBoost 1". Moving a name in the enum would change what such a text means.
TEST(BattleOrderTypeTest, WordsAndNumbers) {
  const char* names[] = {"Power", "RangeAttack",      "ChangeSlot",     "ChargeBoost",    "FireArtillery",
                         "Taunt", "StartActiveSkill", "ArmiesWaitTime", "EnableAIPlayers"};
  for (int32_t i = 0; i < 9; ++i) {
    EXPECT_EQ(engine::EnumNames<BattleOrderType>::name(static_cast<BattleOrderType>(i)), names[i]);
    EXPECT_EQ(engine::EnumNames<BattleOrderType>::parse(names[i]), static_cast<BattleOrderType>(i));
  }
  EXPECT_FALSE(engine::EnumNames<BattleOrderType>::parse("power"));
}

// Empty words are kept, so a doubled space shifts what follows: in "Taunt  3 103" the first
// argument is empty and 3 becomes the second. An empty text gives one empty word, not an empty
// list.
TEST(BattleOrderProcessorTest, SplitsAtEverySingleSpace) {
  using Words = std::vector<std::string_view>;
  EXPECT_EQ(BattleOrderProcessor::SplitWords("ChargeBoost"), (Words{"ChargeBoost"}));
  EXPECT_EQ(BattleOrderProcessor::SplitWords("Taunt  3 103"), (Words{"Taunt", "", "3", "103"}));
  EXPECT_EQ(BattleOrderProcessor::SplitWords(""), (Words{""}));
  EXPECT_EQ(BattleOrderProcessor::SplitWords("A "), (Words{"A", ""}));
}

// Left: units 1 (0,0), 2 (0,1), 3 archers (1,1), piece 4 (2,1); powers Scout and WarCry.
// Right: units 100..105; the mercenary reserves are 50 and 150.
SimulationOptions OrderBattle(bool tutorial = false) {
  SimulationOptions o;
  o.isTutorial = tutorial;
  o.tuning = battle_test::BattleTuning();
  // ArmyText numbers units from 1 in list order, so a unit's place here is the id that the orders
  // use. Inserting or moving a unit changes the meaning of the order texts below.
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0},
                     {UnitType::Spearmen, 0, 1},
                     {UnitType::LongbowArchers, 1, 1},
                     {UnitType::Ballista, 2, 1}},
                    {{PowerType::Scout, 1}, {PowerType::WarCry, 2}, {PowerType::Swarm, 0}});
  // The same counting starts at 100 on this side: the macemen are 102, the archers 103 and the
  // hunters 104. Units 101 and 104 share lane 1 with the left spearmen, which the taunt case
  // relies on.
  o.right = ArmyText({{UnitType::Swordsmen, 0, 0},
                      {UnitType::Spearmen, 0, 1},
                      {UnitType::Macemen, 0, 2},
                      {UnitType::LongbowArchers, 1, 0},
                      {UnitType::Hunters, 1, 1},
                      {UnitType::Levies, 1, 2}},
                     {{PowerType::WarCry, 1}});
  return o;
}

TEST(BattleOrderProcessorTest, BuildsTheUnitIdSeries) {
  ManualTime time;
  auto sim = MakeSimulation(OrderBattle());
  auto& field = sim->Battlefield();
  for (int32_t id : {1, 2, 3, 50}) EXPECT_EQ(field.GetUnit(id)->Side(), SideType::Left) << id;
  for (int32_t id : {100, 105, 150}) EXPECT_EQ(field.GetUnit(id)->Side(), SideType::Right) << id;
  // The ballista uses up id 4 in the common numbering but is kept as artillery, so it is found by
  // GetArtillery and not as a unit.
  EXPECT_EQ(field.GetUnit(4), nullptr);
  ASSERT_NE(field.GetArtillery(4), nullptr);
  EXPECT_EQ(field.GetUnit(-1), nullptr);
  EXPECT_EQ(field.LeftArmy->Powers.size(), 2u) << "a power of rank 0 is not taken into battle";
}

// One order with its expected outcome. The effect is called only when acts is true, so refused
// orders leave it null; setup may be left out when the starting battle already suits the order.
struct OrderCase {
  const char* order;
  bool leftSide;
  bool tutorial;
  bool acts;                                      // whether the order changes the battle
  std::function<bool(BattleSimulation&)> effect;  // holds after an order that acts
  std::function<void(BattleSimulation&)> setup = nullptr;  // brings the battle to where the order applies
};

TEST(BattleOrderProcessorTest, OrdersActCompletelyOrNotAtAll) {
  auto unit = [](BattleSimulation& s, int32_t id) -> UnitModel& { return *s.Battlefield().GetUnit(id); };
  // Puts a unit into a charge at full charge speed against the enemy front unit of its lane.
  auto charging = [&](int32_t id) {
    // The id is captured by value because the parameter is gone by the time the table runs this
    // function; the unit lookup is captured by reference and lives as long as the test body.
    return [&, id](BattleSimulation& s) {
      UnitModel& u = unit(s, id);
      u.ChangeState(UnitStateType::Charge);
      // Set after the state change, so that both speeds are equal when the order arrives, whatever
      // the change did to them.
      u.CurrentState.MoveSpeed = u.CurrentState.TargetMoveSpeed;
    };
  };
  auto boosted = [&](int32_t id) {
    return [&, id](BattleSimulation& s) { return unit(s, id).CurrentState.ChargePhase == ChargePhaseType::Faster; };
  };
  auto loaded = [](BattleSimulation& s) {
    // A piece starts the battle still reloading and would refuse to fire, so cases that test
    // something else about firing clear both the state and the remaining time first.
    ArtilleryModel& piece = *s.Battlefield().GetArtillery(4);
    piece.CurrentState.State = ArtilleryStateType::Idle;
    piece.CurrentState.ReloadTimeLeft = Fixed32::Zero;
  };
  // The recharge times checked in these effects come from BattleTuning, which gives the four unit
  // actions 1, 2, 3 and 4 seconds: slot change, shot at a target, shooting order without a target,
  // and taunt.
  const OrderCase cases[] = {
      {"ChargeBoost", true, false, false, nullptr},
      {"ChargeBoost 1", true, false, true, boosted(1), charging(1)},
      {"3 1", true, false, true, boosted(1), charging(1)},
      {"ChargeBoost\r 2", true, false, true, boosted(2), charging(2)},
      {"ChargeBoost 1", true, false, false, nullptr},  // not charging
      {"ChargeBoost 1", false, false, false, nullptr, charging(1)},
      {"ChargeBoost x", true, false, false, nullptr},
      {"ChargeBoost 999", true, false, false, nullptr},
      {"Power 4", true, false, true,
       [](BattleSimulation& s) { return s.Battlefield().LeftArmy->UsedPowers(); }},
      {"Power 4 105", true, false, true,
       [](BattleSimulation& s) {
         return s.Battlefield().LeftArmy->CurrentState.ScoutPowerTargetUnitID == 105;
       }},
      {"Power 9 2", true, false, true,
       [&](BattleSimulation& s) { return unit(s, 2).CurrentState.ActivePowerType == PowerType::WarCry; }},
      {"Power 4 999", true, false, false, nullptr},
      {"Power 11 5", true, false, false, nullptr},
      {"Power 7", true, false, false, nullptr},  // rank 0: not in the army
      {"Power 9 104", false, false, true,
       [&](BattleSimulation& s) { return unit(s, 104).CurrentState.ActivePowerType == PowerType::WarCry; }},
      {"RangeAttack 3 -1", true, false, true,
       [&](BattleSimulation& s) {
         return unit(s, 3).CurrentState.RangeEnemy == -1 &&
                s.Battlefield().LeftArmy->UnitActions[2].CurrentState.RechargeTimeTotal == Fixed32(3);
       }},
      {"RangeAttack 3 103", true, false, true,
       [&](BattleSimulation& s) {
         // A real enemy target uses action 1 with 2 seconds, while -1 uses action 2 with 3. Id 7
         // belongs to no unit, and that order still acts and leaves the target at -1; an existing
         // unit of the own side is refused instead.
         return unit(s, 3).CurrentState.RangeEnemy == 103 &&
                s.Battlefield().LeftArmy->UnitActions[1].CurrentState.RechargeTimeTotal == Fixed32(2);
       }},
      {"RangeAttack 3 7", true, false, true,
       [&](BattleSimulation& s) { return unit(s, 3).CurrentState.RangeEnemy == -1; }},
      {"RangeAttack 3 2", true, false, false, nullptr},  // own side
      {"RangeAttack 3", true, false, false, nullptr},
      {"ChangeSlot 3 1 2", true, false, true,
       [&](BattleSimulation& s) {
         return unit(s, 3).X() == 1 && unit(s, 3).Y() == 2 && unit(s, 3).CurrentState.InSlotChange &&
                s.Battlefield().LeftArmy->UnitActions[0].CurrentState.RechargeTimeTotal == Fixed32(1);
       }},
      {"ChangeSlot 3 1", true, false, false, nullptr},
      {"ChangeSlot 3 2 2", true, false, false, nullptr},  // diagonal
      {"ChangeSlot 3 2 1", true, false, false, nullptr},  // the waiting army's ballista stands there
      {"ChangeSlot 3 0 1", true, false, true,             // a swap with the unit in front
       [&](BattleSimulation& s) {
         // The archers move from x 1 to x 0 and the spearmen take their old place, keeping the id
         // of the unit they swapped with.
         return unit(s, 3).X() == 0 && unit(s, 2).X() == 1 && unit(s, 2).CurrentState.SwapUnit == 3;
       }},
      {"ChangeSlot 100 2 2", true, false, false, nullptr},
      {"Taunt 2 100", true, false, true,  // spearmen waiting in the melee line, their lane cleared
       [&](BattleSimulation& s) {
         return unit(s, 2).CurrentState.TauntedEnemy == 100 && unit(s, 100).IsTaunted() &&
                s.Battlefield().LeftArmy->UnitActions[3].CurrentState.RechargeTimeTotal == Fixed32(4);
       },
       [&](BattleSimulation& s) {
         // Clears lane 1 from front to back: 101 stands at (0,1) and 104 at (1,1). The taunted
         // unit 100 is in the neighbouring lane 0 and stays alive.
         battle_test::KillUnit(unit(s, 101), 0);
         battle_test::KillUnit(unit(s, 104), 0);
         s.Battlefield().RightArmy->RecalculateUnitLists();
         unit(s, 2).ChangeState(UnitStateType::MeleeWait);
       }},
      {"Taunt 3 103", true, false, false, nullptr},  // archers never taunt
      {"Taunt 3 103", false, false, false, nullptr},
      {"Taunt  3 103", true, false, false, nullptr},  // the second word is empty
      {"Taunt 3 2", true, false, false, nullptr},
      {"StartActiveSkill 2", true, false, true,
       [&](BattleSimulation& s) { return unit(s, 2).CurrentState.ActiveSkillUsed; }},
      {"StartActiveSkill 1", true, false, false, nullptr},    // swordsmen have no active skill
      {"StartActiveSkill 100", true, false, false, nullptr},  // searched in the issuer's army only
      {"FireArtillery 4 0_0", true, false, true,
       [](BattleSimulation& s) {
         // One projectile is expected because BattleTuning gives each artillery piece a projectile
         // count of 1.
         const ArtilleryModel& piece = *s.Battlefield().GetArtillery(4);
         return !piece.CanFireNow() && piece.CurrentState.ActiveProjectileIDs.size() == 1;
       },
       loaded},
      {"FireArtillery 4 0_0", true, false, false, nullptr},  // still reloading at the start
      {"FireArtillery 4 -2293760_0", true, false, false, nullptr, loaded},  // x = -35, behind the front line at -30
      {"FireArtillery 4 0_0", false, false, false, nullptr, loaded},
      {"FireArtillery 4 0", true, false, false, nullptr, loaded},
      {"ArmiesWaitTime 655360", true, false, false, nullptr},
      {"ArmiesWaitTime 655360", true, true, true,
       [](BattleSimulation& s) {
         // The time is given raw: 655360 / 65536 = 10 seconds. The same order outside a tutorial
         // is refused by the case before.
         return s.Battlefield().RightArmy->CurrentState.StateTimeLeft == Fixed32(10);
       }},
      {"EnableAIPlayers False", true, false, false, nullptr},
      {"EnableAIPlayers False", true, true, true, [](BattleSimulation& s) { return !s.EnableAIPlayers(); }},
      {"8 False", true, true, true, [](BattleSimulation& s) { return !s.EnableAIPlayers(); }},
      {"EnableAIPlayers maybe", true, true, false, nullptr},
      {"9 1", true, false, false, nullptr},
      {"-1 1", true, false, false, nullptr},
      {"Unknown 1", true, false, false, nullptr},
      {"", true, false, false, nullptr},
      {"Power", true, false, false, nullptr},
  };
  for (const auto& c : cases) {
    // Each case gets its own clock and battle, so no order sees the effects of an earlier one. The
    // clock is declared first and therefore outlives the simulation.
    ManualTime time;
    auto sim = MakeSimulation(OrderBattle(c.tutorial));
    if (c.setup) c.setup(*sim);
    // Taken after the setup, whose own changes would otherwise count as the order's. No step runs
    // between the two hashes, so a difference comes from the order alone.
    uint64_t before = sim->StateHash();
    sim->ExecuteOrder(c.order, c.leftSide, false);
    if (c.acts) {
      // Both checks are needed: the hash shows that something changed, and the effect shows that
      // it was the right thing, since an effect might already hold beforehand.
      EXPECT_NE(sim->StateHash(), before) << c.order;
      EXPECT_TRUE(c.effect(*sim)) << c.order;
    } else {
      EXPECT_EQ(sim->StateHash(), before) << c.order << (c.leftSide ? " (left)" : " (right)");
    }
  }
}

TEST(BattleOrderProcessorTest, EightTrueInATutorialSwitchesTheComputerBackOn) {
  ManualTime time;
  auto sim = MakeSimulation(OrderBattle(true));
  sim->ExecuteOrder("EnableAIPlayers False", true, false);
  // Proves that the computer players are really off, so that the last check cannot pass merely
  // because they were never switched.
  ASSERT_FALSE(sim->EnableAIPlayers());
  sim->ExecuteOrder("8 True", true, false);
  EXPECT_TRUE(sim->EnableAIPlayers());
  EXPECT_EQ(sim->ToString(), "0 t");
}

}  // namespace
