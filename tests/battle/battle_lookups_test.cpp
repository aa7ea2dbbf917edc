// The battlefield's quick lookups must answer as the lists they index: the
// units, soldiers and fights by id, and each unit's list of the fights that
// involve it (the fights whose first left or first right fighter is one of its
// soldiers), through a whole battle with killing melee and with saved states
// restored at random steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "tests/battle/ai_fixture.h"
#include "tests/battle/melee_fixture.h"

namespace {

using namespace VozazaradAderaz;
using battle_test::UnitSlot;

std::unique_ptr<BattleSimulation> KillingBattle() {
  const std::vector<UnitSlot> left = {{UnitType::Swordsmen, 0, 0},     {UnitType::Axemen, 0, 1},
                                      {UnitType::KnightsCavalry, 0, 2}, {UnitType::LongbowArchers, 1, 0},
                                      {UnitType::LightCavalry, 1, 2},   {UnitType::Macemen, 3, 0}};
  const std::vector<UnitSlot> right = {{UnitType::Spearmen, 0, 0},       {UnitType::Swordsmen, 0, 1},
                                       {UnitType::MediumCavalry, 0, 2},  {UnitType::Crossbowmen, 1, 1},
                                       {UnitType::JavelinThrowers, 1, 0}, {UnitType::Levies, 3, 2}};
  battle_test::SimulationOptions o;
  o.seed = 31337;
  o.left = ai_test::Tiered(battle_test::ArmyText(left), 2);
  o.right = ai_test::Tiered(battle_test::ArmyText(right), 3);
  o.tuning = ai_test::KillingTuning(6, 3);
  auto sim = battle_test::MakeSimulation(o);
  sim->CreateAIPlayer(SideType::Left);
  return sim;
}

// The fights that involve the unit, found the long way.
std::vector<const MeleeFight*> FightsOf(const BattlefieldModel& field, const UnitModel& unit) {
  std::vector<const MeleeFight*> fights;
  for (const auto& f : field.MeleeFights()) {
    const SoldierModel* left = f->GetFighter(SideType::Left);
    const SoldierModel* right = f->GetFighter(SideType::Right);
    if ((left && left->Unit == &unit) || (right && right->Unit == &unit)) fights.push_back(f.get());
  }
  return fights;
}

void ExpectLookupsAnswerAsTheLists(const BattlefieldModel& field, int32_t step) {
  for (const ArmyModel* army : {field.LeftArmy.get(), field.RightArmy.get()})
    for (const auto& unit : army->Units) {
      const std::vector<const MeleeFight*> listed(unit->MeleeFights().begin(), unit->MeleeFights().end());
      ASSERT_EQ(listed, FightsOf(field, *unit)) << "unit " << unit->UniqueID << " step " << step;
      for (const auto& f : field.MeleeFights())
        ASSERT_EQ(f->InvolvesUnit(*unit),
                  std::find(listed.begin(), listed.end(), f.get()) != listed.end());
    }
  const int32_t last = field.CurrentState().NextFightID + 3;
  std::vector<const MeleeFight*> byID(static_cast<std::size_t>(last) + 1, nullptr);
  for (const auto& f : field.MeleeFights()) {
    ASSERT_GE(f->ID(), 0);
    ASSERT_LE(f->ID(), last);
    byID[static_cast<std::size_t>(f->ID())] = f.get();
  }
  for (int32_t id = -3; id <= last; ++id)
    ASSERT_EQ(field.GetMeleeFight(id), id < 0 ? nullptr : byID[static_cast<std::size_t>(id)])
        << "fight " << id << " step " << step;
}

TEST(BattleLookupsTest, UnitsAndSoldiersById) {
  battle_test::ManualTime time;
  auto sim = KillingBattle();
  const BattlefieldModel& field = sim->Battlefield();
  for (int32_t id = -3; id <= 300; ++id) {
    UnitModel* expected = field.LeftArmy->GetUnit(id);
    if (!expected) expected = field.RightArmy->GetUnit(id);
    if (id < 0) expected = nullptr;
    EXPECT_EQ(field.GetUnit(id), expected) << id;
  }
  EXPECT_EQ(field.GetUnit(1 << 30), nullptr);
  for (const SoldierModel* s : field.Soldiers()) EXPECT_EQ(field.GetSoldier(s->ID), s);
  EXPECT_EQ(field.GetSoldier(-1), nullptr);
  EXPECT_EQ(field.GetSoldier(1 << 30), nullptr);
}

// A fight whose left fighters come from two units: the involved left unit is
// that of whichever left fighter comes first in Fighters, through joins, kill
// rolls (which reorder the fighters), removals and restores.
TEST(BattleLookupsTest, AFightInvolvesTheUnitsOfItsFirstFightersThroughRollsAndRemovals) {
  battle_test::SimulationOptions o;
  o.seed = 99;
  o.left = battle_test::ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Axemen, 0, 1}});
  o.right = battle_test::ArmyText({{UnitType::Swordsmen, 0, 0}});
  battle_test::MeleeField m(o);
  BattlefieldModel& field = m.Field();
  UnitModel& first = m.LeftUnit(0);
  UnitModel& second = m.LeftUnit(1);
  MeleeFight& fight = field.CreateMeleeFight(m.L(0, 0), m.R(0));
  fight.AddFighter(m.L(0, 1));
  fight.AddFighter(m.L(1, 0));
  fight.AddFighter(m.L(1, 1));
  fight.AddFighter(m.R(1));
  auto check = [&](const char* when) {
    ASSERT_NO_FATAL_FAILURE(ExpectLookupsAnswerAsTheLists(field, m.sim->TimestepIndex())) << when;
    const UnitModel* leftUnit = fight.GetFighter(SideType::Left) ? fight.GetFighter(SideType::Left)->Unit : nullptr;
    EXPECT_EQ(fight.InvolvesUnit(first), leftUnit == &first) << when;
    EXPECT_EQ(fight.InvolvesUnit(second), leftUnit == &second) << when;
    EXPECT_TRUE(fight.InvolvesUnit(m.RightUnit())) << when;
  };
  check("after the joins");
  EXPECT_TRUE(fight.InvolvesUnit(first));
  // Kill rolls until the second unit's soldier has come first, and back.
  bool secondFirst = false, firstAgain = false;
  for (int i = 0; i < 200 && !(secondFirst && firstAgain); ++i) {
    fight.RollKillChances();
    check("after a kill roll");
    if (fight.InvolvesUnit(second)) secondFirst = true;
    if (secondFirst && fight.InvolvesUnit(first)) firstAgain = true;
  }
  EXPECT_TRUE(secondFirst && firstAgain) << "the rolls reordered the fighters both ways";
  const TimelineInfo saved = m.sim->GetTimelineInfo();
  const bool firstAtSave = fight.InvolvesUnit(first);
  // Removing every fighter of the first unit leaves the second one's.
  fight.RemoveFighter(m.L(0, 0));
  fight.RemoveFighter(m.L(1, 0));
  check("after the removals");
  EXPECT_TRUE(fight.InvolvesUnit(second));
  EXPECT_FALSE(fight.InvolvesUnit(first));
  EXPECT_TRUE(first.MeleeFights().empty());
  // The restore rebuilds the fight as it was saved, with its units.
  m.sim->SetState(saved);
  ASSERT_EQ(field.MeleeFights().size(), 1u);
  const MeleeFight& restored = *field.MeleeFights().front();
  EXPECT_EQ(restored.InvolvesUnit(first), firstAtSave);
  EXPECT_EQ(restored.InvolvesUnit(second), !firstAtSave);
  ASSERT_NO_FATAL_FAILURE(ExpectLookupsAnswerAsTheLists(field, m.sim->TimestepIndex()));
}

TEST(BattleLookupsTest, FightListsFollowAWholeBattleAndItsRestores) {
  battle_test::ManualTime time;
  auto sim = KillingBattle();
  const BattlefieldModel& field = sim->Battlefield();
  std::mt19937 pick(5);  // chooses restore points only
  std::vector<TimelineInfo> saved;
  std::size_t mostFights = 0;
  int32_t restores = 0;
  int32_t steps = 0;
  while (!(field.LeftArmy->IsFinished() && field.RightArmy->IsFinished()) && steps < 40000) {
    ++steps;
    if (pick() % 60 == 0) saved.push_back(sim->GetTimelineInfo());
    if (!saved.empty() && !field.MeleeFights().empty() && restores < 60 && pick() % 80 == 0) {
      // One of the last few saved states, so that the battle still goes on to its end.
      sim->SetState(saved[saved.size() - 1 - pick() % std::min<std::size_t>(saved.size(), 3)]);
      ++restores;
    } else {
      sim->TimestepUpdateOne(nullptr);
    }
    mostFights = std::max(mostFights, field.MeleeFights().size());
    ASSERT_NO_FATAL_FAILURE(ExpectLookupsAnswerAsTheLists(field, sim->TimestepIndex()));
  }
  EXPECT_TRUE(field.LeftArmy->IsFinished() && field.RightArmy->IsFinished()) << "the battle ends by itself";
  EXPECT_GT(mostFights, 10u);
  EXPECT_GT(restores, 20);
}

}  // namespace
