#include "battle/sim/MeleeFight.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "base/ContainerExtensions.h"
#include "tests/battle/battle_helpers.h"
#include "tests/battle/melee_fixture.h"

namespace {

using battle_test::MeleeField;
using battle_test::SimulationOptions;
using namespace VozazaradAderaz;

// Every blow kills with the given percentage (the tuning clamps to it).
SimulationOptions KillPercent(int32_t percent) {
  SimulationOptions o;
  auto t = battle_test::BattleTuning();
  t->KillChanceMinPercent = percent;
  t->KillChanceMaxPercent = percent;
  o.tuning = t;
  return o;
}

std::vector<int32_t> Ids(std::initializer_list<const SoldierModel*> soldiers) {
  std::vector<int32_t> ids;
  for (const SoldierModel* s : soldiers) ids.push_back(s->ID);
  return ids;
}

TEST(MeleeFightTest, SoldiersJoinFightsByTheirSides) {
  MeleeField m;
  SoldierModel &l0 = m.L(0), &l1 = m.L(1), &r0 = m.R(0), &r1 = m.R(1);
  MeleeField::Place(l0, 0, 0);
  MeleeField::Place(r0, 2, 0);
  MeleeField::Place(l1, 0, 1);

  MeleeFight& fight = MeleeField::Engage(l0, r0);
  EXPECT_EQ(fight.ID(), 1);
  EXPECT_EQ(r0.State(), SoldierStateType::MeleeFight) << "drawn into the fight";
  EXPECT_EQ(r0.CurrentState.MeleeFight, fight.ID());
  // A soldier of the other side alone in the fight: the newcomer joins it.
  EXPECT_EQ(&MeleeField::Engage(l1, r0), &fight);
  EXPECT_EQ(m.Field().MeleeFights().size(), 1u);

  EXPECT_EQ(fight.CurrentState.Fighters, Ids({&l0, &r0, &l1}));
  EXPECT_EQ(fight.CurrentState.LeftFighters, Ids({&l0, &l1}));
  EXPECT_EQ(fight.CurrentState.RightFighters, Ids({&r0}));
  EXPECT_EQ(fight.GetFighter(SideType::Right), &r0);
  EXPECT_EQ(fight.GetEnemyFighter(l1), &r0);
  EXPECT_EQ(fight.GetEnemyFighter(r0), &l0);
  EXPECT_EQ(fight.GetFighterCount(SideType::Left), 2);
  EXPECT_TRUE(fight.HasFriends(l1));
  EXPECT_FALSE(fight.HasFriends(r0));
  EXPECT_TRUE(fight.InvolvesUnit(m.LeftUnit()));
  EXPECT_TRUE(fight.SoldierCanLeaveFight(l0));
  EXPECT_FALSE(fight.SoldierCanLeaveFight(r0)) << "alone on its side";
  EXPECT_FALSE(fight.SoldierCanJoinFight(r1)) << "the left side already has friends";
  EXPECT_EQ(fight.ToString(), "fight 1 : " + std::to_string(l0.ID) + " " + std::to_string(r0.ID) + " " +
                                  std::to_string(l1.ID) + "  False False , ");

  fight.RemoveFighter(l0);
  EXPECT_EQ(fight.CurrentState.Fighters, Ids({&r0, &l1}));
  EXPECT_EQ(fight.CurrentState.LeftFighters, Ids({&l1}));
}

TEST(MeleeFightTest, OverlappingFightsPushApartTheSmallerOneFurther) {
  MeleeField m;
  BattlefieldModel& field = m.Field();
  MeleeFight& big = field.CreateMeleeFight(m.L(0), m.R(0));
  for (std::size_t i = 1; i < 3; ++i) {
    big.AddFighter(m.L(i));
    big.AddFighter(m.R(i));
  }
  MeleeFight& small = field.CreateMeleeFight(m.L(3), m.R(3));
  for (std::size_t i = 0; i < 3; ++i) {
    MeleeField::Place(m.L(i), 0, static_cast<int32_t>(i));
    MeleeField::Place(m.R(i), 2, static_cast<int32_t>(i));
  }
  MeleeField::Place(m.L(3), 2, 3);
  MeleeField::Place(m.R(3), 4, 3);
  big.UpdateBounds();
  small.UpdateBounds();
  // Centre (1, 1), farthest fighter sqrt(2) away.
  EXPECT_TRUE(big.CurrentState.BoundsCentre.Equals(Vector2D(Fixed32::One, Fixed32::One)));
  EXPECT_EQ(big.CurrentState.BoundsRadius, Fixed32::ThreeTenth + Fixed32::Sqrt(Fixed32::Two));

  const Vector2D bigCentre = big.CurrentState.BoundsCentre;
  const Vector2D smallCentre = small.CurrentState.BoundsCentre;
  const Vector2D l0 = m.L(0).Position();
  const Vector2D push =
      (Fixed32::Two * Fixed32::OneHundreth) * (bigCentre - smallCentre).Normalized();
  const Fixed32 w = Fixed32(6) / Fixed32(8);

  small.ResolveCollisions(field.MeleeFights());
  EXPECT_TRUE(small.CurrentState.BoundsCentre.Equals(smallCentre)) << "only the lower id pushes";

  big.ResolveCollisions(field.MeleeFights());
  EXPECT_TRUE(big.CurrentState.BoundsCentre.Equals(bigCentre + (Fixed32::One - w) * push));
  EXPECT_TRUE(m.L(0).Position().Equals(l0 + (Fixed32::One - w) * push)) << "the fighters move with it";
  EXPECT_TRUE(small.CurrentState.BoundsCentre.Equals(smallCentre + (-w) * push));
}

TEST(MeleeFightTest, FightsPushOnlyInStepsOfTheirIdsParity) {
  MeleeField m;
  BattlefieldModel& field = m.Field();
  MeleeFight& first = field.CreateMeleeFight(m.L(0), m.R(0));
  MeleeFight& second = field.CreateMeleeFight(m.L(1), m.R(1));
  MeleeField::Place(m.L(0), 0, 0);
  MeleeField::Place(m.R(0), 2, 0);
  MeleeField::Place(m.L(1), 0, 1);
  MeleeField::Place(m.R(1), 2, 1);
  first.UpdateBounds();
  second.UpdateBounds();
  const Vector2D start = first.CurrentState.BoundsCentre;
  m.sim->TimestepUpdateOne(nullptr);  // step 0: even ids only
  EXPECT_TRUE(first.CurrentState.BoundsCentre.Equals(start));
  m.sim->TimestepUpdateOne(nullptr);  // step 1: fight 1 pushes fight 2
  EXPECT_FALSE(first.CurrentState.BoundsCentre.Equals(start));
  EXPECT_LT(first.CurrentState.BoundsCentre.y, start.y);
}

TEST(MeleeFightTest, AKillRollShufflesThenDrawsPerFighterUntilTheFirstWin) {
  struct Case {
    int32_t percent;
    int32_t expectedDraws;  // -1: worked out from the sequence
  } cases[] = {{0, 3 + 4}, {100, 3 + 1}, {30, -1}};
  for (const Case& c : cases) {
    MeleeField m(KillPercent(c.percent));
    MeleeFight& fight = m.Field().CreateMeleeFight(m.L(0), m.R(0));
    fight.AddFighter(m.L(1));
    fight.AddFighter(m.R(1));
    RandomSequence replay = m.sim->Random;
    const int32_t start = m.sim->Random.NextIndex();

    std::vector<int32_t> order = fight.CurrentState.Fighters;
    ListExtensions::Shuffle(order, replay);
    SideType winner = SideType::None;
    for (int32_t id : order) {
      replay.NextFixed();
      if (replay.Roll(Fixed32(c.percent) / Fixed32::OneHundred)) {
        winner = m.Field().GetSoldier(id)->Unit->Side();
        break;
      }
    }

    fight.RollKillChances();
    EXPECT_EQ(fight.CurrentState.Fighters, order) << c.percent;
    EXPECT_EQ(fight.CurrentState.PendingKillSide, winner) << c.percent;
    EXPECT_EQ(m.sim->Random.NextIndex(), replay.NextIndex()) << c.percent;
    if (c.expectedDraws >= 0) {
      EXPECT_EQ(m.sim->Random.NextIndex() - start, c.expectedDraws) << c.percent;
    }
    EXPECT_FALSE(fight.CurrentState.SlayThemAllKill || fight.CurrentState.EnrageKill ||
                 fight.CurrentState.CriticalStrikeKill)
        << "no boost made the difference";
  }
}

TEST(MeleeFightTest, RoundsTurnFightersFirstThenKillOnceBothFace) {
  MeleeField m(KillPercent(30));
  SoldierModel &l0 = m.L(0), &r0 = m.R(0);
  MeleeField::Place(l0, 0, 0);
  MeleeField::Place(r0, 2, 0);
  l0.SetRotation(Fixed32::OneEighty);  // its back to the enemy
  MeleeFight& fight = MeleeField::Engage(l0, r0);
  fight.CurrentState.PendingKillSide = SideType::Right;

  fight.StartRound();
  EXPECT_EQ(fight.PendingAttackSoldier(), &l0) << "a turning round";
  EXPECT_EQ(fight.PendingTargetSoldier(), &r0);
  EXPECT_FALSE(fight.CurrentState.PendingAttackIsKill);
  fight.EndRound();
  EXPECT_EQ(fight.CurrentState.PendingKillSide, SideType::Right) << "the kill is still pending";

  l0.SetRotation(Fixed32::Zero);
  fight.StartRound();
  EXPECT_EQ(fight.PendingAttackSoldier(), &r0) << "the killer faces its victim now";
  EXPECT_EQ(fight.PendingTargetSoldier(), &l0);
  EXPECT_TRUE(fight.CurrentState.PendingAttackIsKill);
  fight.EndRound();
  EXPECT_EQ(fight.CurrentState.PendingKillSide, SideType::None);
  EXPECT_EQ(fight.PendingAttackSoldier(), nullptr);

  // No kill pending: an exchange of blows, two picks and one weighted roll.
  RandomSequence replay = m.sim->Random;
  replay.Next(1);
  replay.Next(1);
  Fixed32 w = Fixed32::OneThousanth + Fixed32(30) / Fixed32::OneHundred;
  bool leftAttacks = replay.Roll(w / (w + w));
  fight.StartRound();
  EXPECT_EQ(fight.PendingAttackSoldier(), leftAttacks ? &l0 : &r0);
  EXPECT_FALSE(fight.CurrentState.PendingAttackIsKill);
  EXPECT_EQ(m.sim->Random.NextIndex(), replay.NextIndex());
}

TEST(MeleeFightTest, ADyingTargetStaysTheTargetUntilDeadAndAnEmptySideEndsTheFight) {
  MeleeField m;
  SoldierModel &l0 = m.L(0), &l1 = m.L(1), &r0 = m.R(0);
  MeleeField::Place(l0, 0, 0);
  MeleeField::Place(r0, 2, 0);
  MeleeField::Place(l1, 0, 1);
  MeleeFight& fight = MeleeField::Engage(l0, r0);
  MeleeField::Engage(l1, r0);
  fight.CurrentState.PendingAttackSoldier = l0.ID;
  fight.CurrentState.PendingTargetSoldier = r0.ID;
  const Fixed32 dt = m.sim->GlobalSettings.TimestepAsFixed32();

  r0.CurrentState.State = SoldierStateType::Dying;
  EXPECT_TRUE(fight.TimestepUpdate(dt)) << "the round is still running";
  EXPECT_TRUE(fight.CurrentState.RightFighters.empty());
  EXPECT_EQ(r0.CurrentState.MeleeFight, MeleeFight::NoFight) << "told to leave";
  EXPECT_EQ(fight.PendingTargetSoldier(), &r0);

  r0.CurrentState.State = SoldierStateType::Dead;
  EXPECT_TRUE(fight.TimestepUpdate(dt));
  EXPECT_EQ(fight.PendingTargetSoldier(), nullptr);
  EXPECT_EQ(fight.PendingAttackSoldier(), &l0);

  fight.EndRound();
  EXPECT_FALSE(fight.TimestepUpdate(dt));
  EXPECT_TRUE(fight.Finished());
  EXPECT_TRUE(fight.CurrentState.Fighters.empty());
  for (const SoldierModel* s : {&l0, &l1}) {
    EXPECT_EQ(s->CurrentState.MeleeFight, MeleeFight::NoFight);
    EXPECT_EQ(s->State(), SoldierStateType::MeleeWait);
  }
}

TEST(MeleeFightTest, AFighterWhoseUnitIsTauntedEndsTheFightAtItsNextUpdate) {
  MeleeField m;
  MeleeField::Place(m.L(0), 0, 0);
  MeleeField::Place(m.R(0), 2, 0);
  MeleeFight& fight = MeleeField::Engage(m.L(0), m.R(0));
  m.RightUnit().CurrentState.TauntingEnemy = m.LeftUnit().UniqueID;
  EXPECT_FALSE(fight.TimestepUpdate(m.sim->GlobalSettings.TimestepAsFixed32()));
  EXPECT_EQ(fight.PendingAttackSoldier(), nullptr);
  EXPECT_EQ(m.L(0).State(), SoldierStateType::MeleeWait);
  EXPECT_EQ(m.R(0).State(), SoldierStateType::MeleeWait);
}

TEST(MeleeFightTest, ARestoredStateBringsBackAFightThatEndedAfterTheSave) {
  MeleeField m;
  MeleeField::Place(m.L(0), 0, 0);
  MeleeField::Place(m.R(0), 2, 0);
  const int32_t id = MeleeField::Engage(m.L(0), m.R(0)).ID();
  const TimelineInfo saved = m.sim->GetTimelineInfo();
  const uint64_t hash = m.sim->StateHash();

  m.RightUnit().CurrentState.TauntingEnemy = m.LeftUnit().UniqueID;
  m.sim->TimestepUpdateOne(nullptr);
  ASSERT_EQ(m.Field().GetMeleeFight(id), nullptr) << "the fight ended and was removed";

  for (int restore = 0; restore < 2; ++restore) {
    m.sim->SetState(saved);
    EXPECT_EQ(m.sim->StateHash(), hash);
    MeleeFight* back = m.Field().GetMeleeFight(id);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(m.L(0).CurrentMeleeFight(), back);
    EXPECT_EQ(back->CurrentState.Fighters, Ids({&m.L(0), &m.R(0)}));
    EXPECT_EQ(back->CurrentState.LeftFighters, Ids({&m.L(0)}));
    EXPECT_EQ(back->CurrentState.RightFighters, Ids({&m.R(0)}));
    // The restored battle goes on exactly as from the save.
    m.sim->TimestepUpdateOne(nullptr);
    uint64_t after = m.sim->StateHash();
    m.sim->SetState(saved);
    m.sim->TimestepUpdateOne(nullptr);
    EXPECT_EQ(m.sim->StateHash(), after);
  }
  EXPECT_EQ(m.Field().CreateMeleeFight(m.L(1), m.R(1)).ID(), id + 1) << "the id counter is part of the save";
}

// One round of the comparison: the step's pass over the fights as `place`
// lays them out, against each fight of the round's parity resolving its
// collisions in turn from the same layout (`seed`, which place draws from,
// is wound back between the two). `moved`: whether the pass moved anything.
template <class Place, class Snapshot>
void StepPassAsEachFightInTurn(BattlefieldModel& field, const std::vector<MeleeFight*>& fights, int round,
                               uint32_t& seed, Place&& place, Snapshot&& snapshot,
                               std::vector<MeleeFight::Bounds>& scratch, bool& moved) {
  const uint32_t roundSeed = seed;
  const int32_t parity = round % 2;
  place();
  const std::vector<Vector2D> before = snapshot();
  MeleeFight::ResolveCollisionsOfStep(field.MeleeFights(), parity, scratch);
  const std::vector<Vector2D> stepped = snapshot();
  seed = roundSeed;
  place();
  for (MeleeFight* f : fights)
    if (f->ID() % 2 == parity) f->ResolveCollisions(field.MeleeFights());
  const std::vector<Vector2D> inTurn = snapshot();
  for (std::size_t k = 0; k < inTurn.size(); ++k)
    ASSERT_TRUE(stepped[k].Equals(inTurn[k])) << "round " << round << ", value " << k;
  moved = false;
  for (std::size_t k = 0; k < before.size(); ++k) moved |= !stepped[k].Equals(before[k]);
}

// A step's collisions, taken over compact copies of the bounds, must push
// exactly as each fight of the parity resolving its collisions in turn.
// Thirty fights in clumps of overlapping bounds, far apart from each other,
// on jittered places; every fourth fight's left fighter is stealing into the
// next fight, so that pushes also move third fights, whose copies must
// follow.
TEST(MeleeFightTest, StepCollisionsPushAsEachFightInTurn) {
  constexpr std::size_t kFights = 30;
  SimulationOptions o;
  o.tuning = battle_test::BattleTuning(8, 4);
  MeleeField m(o);
  BattlefieldModel& field = m.Field();
  std::vector<SoldierModel*> left, right;
  for (const auto& unit : field.LeftArmy->Units)
    for (const auto& s : unit->Soldiers) left.push_back(s.get());
  for (const auto& unit : field.RightArmy->Units)
    for (const auto& s : unit->Soldiers) right.push_back(s.get());
  ASSERT_GE(std::min(left.size(), right.size()), kFights);
  std::vector<MeleeFight*> fights;
  for (std::size_t i = 0; i < kFights; ++i) fights.push_back(&field.CreateMeleeFight(*left[i], *right[i]));
  for (std::size_t i = 0; i + 1 < kFights; i += 4) left[i]->CurrentState.MeleeNewFight = fights[i + 1]->ID();

  uint32_t seed = 12345;
  auto jitter = [&seed](int64_t range) {
    seed = seed * 1664525u + 1013904223u;
    return Fixed32::FromRaw(static_cast<int64_t>(seed >> 8) % range);
  };
  auto place = [&](int round) {
    for (std::size_t i = 0; i < kFights; ++i) {
      // Clumps of five fights, 40 m apart along x; within a clump about a metre between fights.
      const Fixed32 x = Fixed32(static_cast<int32_t>(i / 5) * 40 + static_cast<int32_t>(i % 5)) + jitter(round * 3000 + 1);
      const Fixed32 y = Fixed32(static_cast<int32_t>(i % 3)) + jitter(65536);
      left[i]->CurrentState.Position = Vector2D(x, y);
      right[i]->CurrentState.Position = Vector2D(x + Fixed32::One + jitter(40000), y + jitter(20000));
    }
    for (MeleeFight* f : fights) f->UpdateBounds();
  };
  auto snapshot = [&] {
    std::vector<Vector2D> state;
    for (std::size_t i = 0; i < kFights; ++i) {
      state.push_back(fights[i]->CurrentState.BoundsCentre);
      state.push_back(left[i]->Position());
      state.push_back(right[i]->Position());
    }
    return state;
  };
  std::vector<MeleeFight::Bounds> scratch;
  int movedRounds = 0;
  for (int round = 0; round < 60; ++round) {
    bool moved = false;
    ASSERT_NO_FATAL_FAILURE(
        StepPassAsEachFightInTurn(field, fights, round, seed, [&] { place(round); }, snapshot, scratch, moved));
    movedRounds += moved;
  }
  EXPECT_GT(movedRounds, 50) << "the clumps overlap";
}

// The same comparison on larger fields, where a step's pass must still find
// every overlapping pair, in the same order, however the fights lie: a long
// front of dense clumps, fights without bounds among them (their centres
// still move with stealing fighters), chains of fighters stealing into the
// next fight and fighters stealing into far fights, one fight far wider than
// the others, one fight kilometres away, crowds of fights.
TEST(MeleeFightTest, StepCollisionsPushAsEachFightInTurnOnWideFields) {
  struct Layout {
    const char* name;
    std::size_t fights;
    std::size_t perClump;
    int32_t clumpGap;      // metres along the front between clumps
    int32_t spreadCm;      // a clump's fights jittered over this square
    std::size_t chain;     // chains of this many fighters stealing into the next fight (0: none)
    std::size_t farSteal;  // every n-th fight's right fighter steals into a fight half the list on (0: none)
    std::size_t noBounds;  // every n-th fight without bounds (0: none)
    int32_t wide;          // the first fight's extra fighters this many metres out (0: none)
    int32_t farAway;       // the last fight this many metres down the front (0: with the others)
  } layouts[] = {
      {"front of dense clumps", 144, 6, 5, 150, 3, 0, 0, 0, 0},
      {"fights without bounds", 144, 8, 4, 100, 2, 0, 3, 0, 0},
      {"stealing chains", 120, 8, 6, 120, 6, 7, 0, 0, 0},
      {"one wide fight", 144, 3, 10, 120, 0, 5, 0, 5, 0},
      {"one fight far away", 40, 5, 4, 120, 2, 0, 0, 0, 20000},
      {"crowds", 96, 16, 12, 220, 3, 5, 0, 0, 0},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    SimulationOptions o;
    o.tuning = battle_test::BattleTuning(20, 10);
    MeleeField m(o);
    BattlefieldModel& field = m.Field();
    auto& left = field.LeftArmy->Units.front()->Soldiers;
    auto& right = field.RightArmy->Units.front()->Soldiers;
    const std::size_t extras = layout.wide ? 4 : 0;
    ASSERT_GE(left.size(), layout.fights + extras);
    ASSERT_GE(right.size(), layout.fights);
    std::vector<MeleeFight*> fights;
    std::vector<SoldierModel*> soldiers;
    for (std::size_t i = 0; i < layout.fights; ++i) {
      fights.push_back(&field.CreateMeleeFight(*left[i], *right[i]));
      soldiers.push_back(left[i].get());
      soldiers.push_back(right[i].get());
    }
    for (std::size_t e = 0; e < extras; ++e) {
      fights.front()->AddFighter(*left[layout.fights + e]);
      soldiers.push_back(left[layout.fights + e].get());
    }
    for (std::size_t i = 0; layout.chain && i + 1 < layout.fights; ++i)
      if (i % (layout.chain + 1) != layout.chain) left[i]->CurrentState.MeleeNewFight = fights[i + 1]->ID();
    for (std::size_t i = 0; layout.farSteal && i + layout.fights / 2 < layout.fights; i += layout.farSteal)
      right[i]->CurrentState.MeleeNewFight = fights[i + layout.fights / 2]->ID();

    uint32_t seed = 777;
    auto jitter = [&seed](int32_t centimetres) {
      seed = seed * 1664525u + 1013904223u;
      return Fixed32::FromRaw(static_cast<int64_t>(seed >> 8) % (int64_t{centimetres} * 65536 / 100 + 1));
    };
    auto place = [&] {
      for (std::size_t i = 0; i < layout.fights; ++i) {
        const auto clump = static_cast<int32_t>(i / layout.perClump);
        const bool far = layout.farAway && i + 1 == layout.fights;
        const Fixed32 x = jitter(layout.spreadCm);
        const Fixed32 y = Fixed32(far ? layout.farAway : clump * layout.clumpGap) + jitter(layout.spreadCm);
        left[i]->CurrentState.Position = Vector2D(x, y);
        right[i]->CurrentState.Position = Vector2D(x + Fixed32::One + jitter(40), y + jitter(30));
      }
      for (std::size_t e = 0; e < extras; ++e) {
        const Fixed32 out(e % 2 ? layout.wide : -layout.wide);
        left[layout.fights + e]->CurrentState.Position =
            Vector2D(e < 2 ? out : Fixed32::Zero, Fixed32(layout.clumpGap) + (e < 2 ? Fixed32::Zero : out));
      }
      for (std::size_t i = 0; i < layout.fights; ++i) {
        MeleeFight& f = *fights[i];
        f.UpdateBounds();
        if (layout.noBounds && i % layout.noBounds == 1) f.CurrentState.BoundsRadius = Fixed32::Zero;
      }
    };
    auto snapshot = [&] {
      std::vector<Vector2D> state;
      for (const MeleeFight* f : fights) state.push_back(f->CurrentState.BoundsCentre);
      for (const SoldierModel* s : soldiers) state.push_back(s->Position());
      return state;
    };
    std::vector<MeleeFight::Bounds> scratch;
    int movedRounds = 0;
    constexpr int kRounds = 24;
    for (int round = 0; round < kRounds; ++round) {
      bool moved = false;
      ASSERT_NO_FATAL_FAILURE(StepPassAsEachFightInTurn(field, fights, round, seed, place, snapshot, scratch, moved));
      movedRounds += moved;
    }
    EXPECT_EQ(movedRounds, kRounds) << "the clumps overlap";
  }
}

// A push can carry a fight into the reach of a later fight it did not touch
// before: fight 1 overlaps fight 2 (ten fighters, so fight 1 takes most of
// the push) and stands 13 mm beyond fight 3's reach; pushed about 17 mm
// away from fight 2, towards fight 3, it overlaps fight 3 when it comes to
// it, and pushes it too. All three have the same radius; forty more fights,
// apart from each other, stand on down the front, as in a large melee.
TEST(MeleeFightTest, AStepPushesTheFightsAPushBroughtIntoReach) {
  constexpr std::size_t kOthers = 40;
  SimulationOptions o;
  o.tuning = battle_test::BattleTuning(10, 5);
  MeleeField m(o);
  BattlefieldModel& field = m.Field();
  const Fixed32 radius = Fixed32::ThreeTenth + Fixed32::One;
  const Fixed32 reach = radius + radius;
  const Fixed32 firstY = reach - Fixed32::OneHundreth;
  const Fixed32 thirdY = reach + reach + Fixed32::FromRaw(200);  // 3 mm
  auto place = [](SoldierModel& s, Fixed32 y) { s.CurrentState.Position = Vector2D(Fixed32::Zero, y); };
  MeleeFight& first = field.CreateMeleeFight(m.L(0), m.R(0));
  MeleeFight& second = field.CreateMeleeFight(m.L(1), m.R(1));
  MeleeFight& third = field.CreateMeleeFight(m.L(2), m.R(2));
  place(m.L(0), firstY - Fixed32::One);
  place(m.R(0), firstY + Fixed32::One);
  place(m.L(1), -Fixed32::One);
  place(m.R(1), Fixed32::One);
  for (std::size_t i = 3; i < 7; ++i) {
    second.AddFighter(m.L(i));
    second.AddFighter(m.R(i));
    place(m.L(i), Fixed32::Zero);
    place(m.R(i), Fixed32::Zero);
  }
  place(m.L(2), thirdY - Fixed32::One);
  place(m.R(2), thirdY + Fixed32::One);
  std::vector<MeleeFight*> fights = {&first, &second, &third};
  for (std::size_t k = 0; k < kOthers; ++k) {
    SoldierModel& l = m.L(7 + k);
    SoldierModel& r = m.R(7 + k);
    fights.push_back(&field.CreateMeleeFight(l, r));
    const Fixed32 y = thirdY + Fixed32(static_cast<int32_t>(5 * k + 5));
    place(l, y - Fixed32::One);
    place(r, y + Fixed32::One);
  }
  for (MeleeFight* f : fights) f->UpdateBounds();
  for (const MeleeFight* f : fights) ASSERT_EQ(f->CurrentState.BoundsRadius, radius);
  const TimelineInfo start = m.sim->GetTimelineInfo();

  for (MeleeFight* f : fights)
    if (f->ID() % 2 == 1) f->ResolveCollisions(field.MeleeFights());
  std::vector<Vector2D> inTurn;
  for (const MeleeFight* f : fights) inTurn.push_back(f->CurrentState.BoundsCentre);
  ASSERT_GT(inTurn[2].y, thirdY) << "fight 1 pushed fight 3";

  m.sim->SetState(start);
  std::vector<MeleeFight::Bounds> scratch;
  MeleeFight::ResolveCollisionsOfStep(field.MeleeFights(), 1, scratch);
  for (std::size_t k = 0; k < fights.size(); ++k)
    EXPECT_TRUE(field.MeleeFights()[k]->CurrentState.BoundsCentre.Equals(inTurn[k])) << "fight " << k + 1;
}

// A push can carry a fight far beyond the cell it was filed in before the
// pass: both fighters of each fight of a chain steal into the next one, so
// that a push of the first moves the next one twice, the one after that four
// times, and the chain's last fight 256 times the offset, over 4 m towards a
// fight it stood well out of reach of. It overlaps that fight when its turn
// comes, and must push it, in the same pass as each fight resolving in turn;
// more fights stand on down the front, as in a large melee.
TEST(MeleeFightTest, AStepFollowsAFightAPushCarriedFar) {
  constexpr std::size_t kChain = 8;
  constexpr std::size_t kOthers = 45;
  SimulationOptions o;
  o.tuning = battle_test::BattleTuning(10, 8);
  MeleeField m(o);
  BattlefieldModel& field = m.Field();
  std::size_t nextLeft = 0, nextRight = 0;
  // A fight of a left and a right fighter a metre apart across the front, at y.
  auto fightAt = [&](Fixed32 y) -> MeleeFight& {
    SoldierModel& l = m.L(nextLeft++);
    SoldierModel& r = m.R(nextRight++);
    l.CurrentState.Position = Vector2D(Fixed32::Zero, y);
    r.CurrentState.Position = Vector2D(Fixed32::One, y);
    return field.CreateMeleeFight(l, r);
  };
  std::vector<MeleeFight*> chain;
  for (std::size_t k = 0; k < kChain; ++k) chain.push_back(&fightAt(Fixed32(-6 * static_cast<int32_t>(k + 1))));
  MeleeFight& last = fightAt(Fixed32::Zero);
  chain.push_back(&last);
  const Fixed32 targetY = Fixed32(5) + Fixed32::Half;
  MeleeFight& target = fightAt(targetY);
  // Ten fighters in one place just behind the chain's first fight, which takes most of the push.
  const Vector2D behind(Fixed32::Half, Fixed32(-6) - Fixed32::ThreeTenth);
  MeleeFight& pusher = fightAt(Fixed32::Zero);
  for (std::size_t k = 0; k < 4; ++k) {
    pusher.AddFighter(m.L(nextLeft++));
    pusher.AddFighter(m.R(nextRight++));
  }
  for (int32_t soldier : pusher.CurrentState.Fighters) field.GetSoldier(soldier)->CurrentState.Position = behind;
  std::vector<MeleeFight*> fights(chain);
  fights.push_back(&target);
  fights.push_back(&pusher);
  for (std::size_t k = 0; k < kOthers; ++k) fights.push_back(&fightAt(Fixed32(12 + 4 * static_cast<int32_t>(k))));
  for (std::size_t k = 0; k + 1 < chain.size(); ++k)
    for (int32_t soldier : chain[k]->CurrentState.Fighters)
      field.GetSoldier(soldier)->CurrentState.MeleeNewFight = chain[k + 1]->ID();
  for (MeleeFight* f : fights) f->UpdateBounds();
  const int32_t parity = chain.front()->ID() % 2;
  ASSERT_EQ(last.ID() % 2, parity);
  const TimelineInfo start = m.sim->GetTimelineInfo();
  // A restore builds the fights anew: the snapshot reads them from the field.
  auto snapshot = [&] {
    std::vector<Vector2D> state;
    for (const auto& f : field.MeleeFights()) state.push_back(f->CurrentState.BoundsCentre);
    for (const SoldierModel* s : field.Soldiers()) state.push_back(s->Position());
    return state;
  };

  for (MeleeFight* f : fights)
    if (f->ID() % 2 == parity) f->ResolveCollisions(field.MeleeFights());
  const std::vector<Vector2D> inTurn = snapshot();
  ASSERT_GT(last.CurrentState.BoundsCentre.y, Fixed32(4)) << "the push carried the chain's last fight";
  ASSERT_GT(target.CurrentState.BoundsCentre.y, targetY) << "the chain's last fight pushed the fight it came to";

  m.sim->SetState(start);
  std::vector<MeleeFight::Bounds> scratch;
  MeleeFight::ResolveCollisionsOfStep(field.MeleeFights(), parity, scratch);
  const std::vector<Vector2D> stepped = snapshot();
  ASSERT_EQ(stepped.size(), inTurn.size());
  for (std::size_t k = 0; k < stepped.size(); ++k) EXPECT_TRUE(stepped[k].Equals(inTurn[k])) << "value " << k;
}

}  // namespace
