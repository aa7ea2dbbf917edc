/*
 * Drives quest objectives and master demands with hand-made game action records and checks how
 * their counters move. An action goes to the objective together with the realm and the player's
 * progress; the objective updates the progress and answers true when that action completes it.
 * Progress bundles an objective with its state, Battle supplies battle facts, and the fixture
 * provides a blank realm whose state the tests can adjust. Since progress is kept between calls,
 * the order of the actions inside a test matters. Master demands are handled by their own details
 * object, which holds its own count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quests/shared/ActiveQuestObjective.h"
#include "quests/shared/GameActionPlayerRecords.h"
#include "quests/shared/GameActionRecords.h"
#include "quests/shared/MasterObjectiveDetails.h"
#include "quests/shared/QuestObjective.h"
#include "quests/shared/QuestObjectivesSet.h"
#include "realm/model/MasterRecords.h"
#include "tests/support/grid_builder.h"
#include "tuning/BattleStatsTracker.h"
#include "tuning/CompletedBattleInfo.h"
#include "tuning/DifficultyType.h"
#include "tuning/MilitaryConfig.h"

namespace {

using namespace testing_realm;
using T = QuestObjectiveType;

// A realm whose duel rank tests set and which counts the water the tutorial
// is given.
class RulesRealmState : public TestRealmState {
 public:
  using TestRealmState::TestRealmState;
  // Duel demands read this through PlayerDuelRank and work out the rank before a battle from it.
  int32_t DuelRank = 0;
  int32_t WaterAdded = 0;
  int32_t PlayerDuelRank() const override { return DuelRank; }
  void TutorialAddWater() override { ++WaterAdded; }
};

// One objective and one player's progress on it.
struct Progress {
  // The label is the same for all objectives made here; a test that depends on the name has to set
  // it afterwards.
  Progress(T type, QuestObjectiveParameters parameters)
      : Objective(QuestObjective::Create("Label", type, parameters)), State(Objective, nullptr, 0) {}
  bool Handle(const GameAction* action, RealmState& realm, ActiveQuestObjectivesSet* set = nullptr) {
    return Objective->HandleGameAction(action, realm, State, set);
  }
  // Lets a test pass a temporary record. It lives until the end of the calling statement, so the
  // pointer handed on is valid for the whole call but must not be kept.
  bool Handle(const GameAction& action, RealmState& realm, ActiveQuestObjectivesSet* set = nullptr) {
    return Handle(&action, realm, set);
  }
  int32_t Counter() const { return State.Counter(); }
  bool Complete() const { return State.Complete(); }

  // Has to stay declared before State: members are initialised in declaration order, and the
  // constructor hands Objective to State.
  std::shared_ptr<QuestObjective> Objective;
  ActiveQuestObjective State;
};

// A battle record that answers what the realm model's battle record knows.
class Battle : public CompletedBattleInfo {
 public:
  // The enum is written ::BattleType because inside this class the plain name means the member
  // function below.
  Battle(bool won, int32_t difficulty, ::BattleType type = ::BattleType::Mission) : Type(type) {
    PlayerWon = won;
    Difficulty = difficulty;
  }
  ::BattleType BattleType() const override { return Type; }
  bool WasMissionBattle() const override { return Type == ::BattleType::Mission; }
  bool UsedCavalry() const override { return Cavalry; }
  int32_t ArtilleryCount() const override { return Artillery; }

  ::BattleType Type;
  bool Cavalry = false;
  int32_t Artillery = 0;
};

// Gives each test a fresh 8 by 8 realm whose state is a RulesRealmState. The realm member is
// initialised first, and the constructor body then exchanges its state for the new one.
class QuestRulesTest : public ::testing::Test {
 protected:
  QuestRulesTest() {
    // Built on the grid the realm already has, so cells fetched through realm and the state's grid
    // are the same objects.
    realm.State = std::make_unique<RulesRealmState>(*realm.Grid);
    // The realm owns the state and this pointer only borrows it; replacing realm.State would leave
    // it dangling. The cast is valid because the line above stored exactly this type.
    state = static_cast<RulesRealmState*>(realm.State.get());
  }
  // The last argument is the change of duel rank caused by the battle. It is 0 here, so the rank
  // before and after are the same.
  bool Fight(Progress& p, const CompletedBattleInfo& battle) {
    return p.Handle(GameActionBattleResult(battle, nullptr, 0), *state);
  }
  ResourcePackage Package(ResourceType type, int32_t count, GridCellType origin = GridCellType::None) {
    return ResourcePackage(origin, type, count, realm.Cell(3, 3));
  }

  TestRealm realm = GridBuilder::Blank(8, 8);
  RulesRealmState* state = nullptr;
};

TEST_F(QuestRulesTest, ConstructMatchesItsCellTypeAndPosition) {
  // One parameter: the first construction of that type anywhere, uncounted.
  Progress harbour(T::Construct, QuestParams(GridCellType::Harbour));
  EXPECT_FALSE(harbour.Handle(GameActionConstructionComplete(GridCellType::Farm, 4, 4, 1, 0), *state));
  // Completion shows in the answer alone: the counter stays 0, so it cannot be used to tell
  // whether this form is done.
  EXPECT_TRUE(harbour.Handle(GameActionConstructionComplete(GridCellType::Harbour, 6, 2, 1, 0), *state));
  EXPECT_EQ(harbour.Counter(), 0);

  // A bridge objective measures the bridge just built, capped at the target.
  Progress bridge(T::Construct, QuestParams(GridCellType::Bridge, 4, 5, 3));
  // The parameters are x 4, y 5 and target 3. A bridge of 5 at 4,6 would be long enough but stands
  // on the wrong cell.
  EXPECT_FALSE(bridge.Handle(GameActionConstructionComplete(GridCellType::Bridge, 4, 6, 1, 5), *state));
  EXPECT_EQ(bridge.Counter(), 0);
  EXPECT_FALSE(bridge.Handle(GameActionConstructionComplete(GridCellType::Bridge, 4, 5, 1, 2), *state));
  EXPECT_EQ(bridge.Counter(), 2);
  // A length of 5 is stored as min(5, 3) = 3.
  EXPECT_TRUE(bridge.Handle(GameActionConstructionComplete(GridCellType::Bridge, 4, 5, 1, 5), *state));
  EXPECT_EQ(bridge.Counter(), 3);

  // The town-building record is a construction record too.
  Progress tavern(T::Construct, QuestParams(GridCellType::Tavern, 2));
  // Without coordinates in the parameters the 2 is a count, so two taverns on different cells
  // complete it.
  tavern.Handle(GameActionTownBuildingComplete(GridCellType::Tavern, 3, 3, 1, 1, 0), *state);
  EXPECT_TRUE(tavern.Handle(GameActionTownBuildingComplete(GridCellType::Tavern, 4, 3, 2, 2, 0), *state));

  // Clearing counts clear records; once X is set both coordinates must match.
  Progress clearing(T::Construct, QuestParams(GridCellType::Clearing, 5, -1, 2));
  // The -1 for y is no wildcard: a clearing at 5,3 is ignored and only a record that itself says
  // -1 matches.
  clearing.Handle(GameActionClearComplete(GridCellType::Grass, 5, 3, false, false), *state);
  EXPECT_EQ(clearing.Counter(), 0);
  clearing.Handle(GameActionClearComplete(GridCellType::Grass, 5, -1, false, false), *state);
  EXPECT_EQ(clearing.Counter(), 1);
}

TEST_F(QuestRulesTest, ConstructTerraformingFollowsTheDirectionAndFeedsTheTutorial) {
  Progress raise(T::Construct, QuestParams(GridCellType::Raising, 4));
  // The second argument tells raising (true) from lowering (false), and a Raising objective
  // ignores the lowered cell.
  const GameActionRaiseLowerComplete lowered(*realm.Cell(3, 3), false, nullptr);
  const GameActionRaiseLowerComplete raised(*realm.Cell(3, 3), true, nullptr);
  raise.Handle(lowered, *state);
  EXPECT_EQ(raise.Counter(), 0);
  raise.Handle(raised, *state);
  EXPECT_EQ(raise.Counter(), 1);
  EXPECT_EQ(state->WaterAdded, 0);
  // The same record is handled before and after this switch. Both calls count, but only the one
  // made during the tutorial adds water.
  state->Tutorial = true;
  raise.Handle(raised, *state);
  EXPECT_EQ(raise.Counter(), 2);
  EXPECT_EQ(state->WaterAdded, 1);

  // A counter above target from a state text is brought back by any call.
  Progress over(T::Construct, QuestParams(GridCellType::Farm, 3));
  over.State.SetCounter(9);
  over.Handle(GameActionDamFilled(), *state);
  EXPECT_EQ(over.Counter(), 3);
  over.State.SetCounter(7);
  // Even without an action the cap is applied, so it does not depend on a matching record: 7 goes
  // back to the target of 3.
  over.Handle(nullptr, *state);
  EXPECT_EQ(over.Counter(), 3);
}

TEST_F(QuestRulesTest, CollectResourcesCountsMatchingPackages) {
  // Skilled workers also count as workers, while the food in the same batch is ignored. The total
  // 4 + 8 = 12 is then cut to the target of 10.
  Progress workers(T::CollectResources, QuestParams(10, ResourceType::Worker));
  const std::vector<ResourcePackage> first{Package(ResourceType::SkilledWorker, 4), Package(ResourceType::Food, 7)};
  EXPECT_FALSE(workers.Handle(GameActionPickupsTaken(&first, *realm.Cell(3, 3)), *state));
  EXPECT_EQ(workers.Counter(), 4);
  const std::vector<ResourcePackage> second{Package(ResourceType::Worker, 8)};
  EXPECT_TRUE(workers.Handle(GameActionPickupsTaken(&second, *realm.Cell(3, 3)), *state));
  EXPECT_EQ(workers.Counter(), 10);

  Progress wood(T::CollectResources, QuestParams(10, ResourceType::Wood, GridCellType::NaturalWood));
  // Resource types can be combined as bits. Wood with the Treasure bit set is a different value
  // from plain Wood and must not count as such.
  const auto treasure = static_cast<ResourceType>(static_cast<int32_t>(ResourceType::Wood) |
                                                  static_cast<int32_t>(ResourceType::Treasure));
  // The first package fails on its origin and the second on its type, so only the last adds its 2.
  const std::vector<ResourcePackage> packages{Package(ResourceType::Wood, 3, GridCellType::WoodCutter),
                                              Package(treasure, 3, GridCellType::NaturalWood),
                                              Package(ResourceType::Wood, 2, GridCellType::NaturalWood)};
  wood.Handle(GameActionPickupsTaken(&packages, *realm.Cell(3, 3)), *state);
  EXPECT_EQ(wood.Counter(), 2);

  // Here the two numbers are the cell, not a count. Without a resource type the contents do not
  // matter; with one, the batch must hold that resource.
  Progress pickup(T::TakePickup, QuestParams(3, 3));
  Progress goldPickup(T::TakePickup, QuestParams(3, 3, ResourceType::Gold));
  const GameActionPickupsTaken food(&first, *realm.Cell(3, 3));
  EXPECT_TRUE(pickup.Handle(food, *state));
  EXPECT_FALSE(goldPickup.Handle(food, *state));
  const std::vector<ResourcePackage> gold{Package(ResourceType::Gold, 1)};
  EXPECT_TRUE(goldPickup.Handle(GameActionPickupsTaken(&gold, *realm.Cell(3, 3)), *state));
}

TEST_F(QuestRulesTest, CountingKindsStepAsTheirRecordsSay) {
  // Capped amounts, uncapped stored amounts, and the guard.
  Progress recruit(T::RecruitWorkers, QuestParams(5));
  // Plain recruiting accepts both ordinary and skilled workers, 3 + 4 = 7 cut to 5. The skilled
  // objective below ignores a record whose flag is false.
  recruit.Handle(GameActionRecruitWorker(3, false), *state);
  EXPECT_TRUE(recruit.Handle(GameActionRecruitWorker(4, true), *state));
  EXPECT_EQ(recruit.Counter(), 5);
  Progress skilled(T::RecruitSkilledWorkers, QuestParams(5));
  skilled.Handle(GameActionRecruitWorker(3, false), *state);
  EXPECT_EQ(skilled.Counter(), 0);

  Progress trawl(T::TrawlFish, QuestParams(15));
  // An amount of 2 is worth 20, and this kind is not cut to its target of 15. The counter may
  // therefore pass the target, unlike the recruits above.
  EXPECT_TRUE(trawl.Handle(GameActionRushCollection(GridCellType::Harbour, 2, 1), *state));
  EXPECT_EQ(trawl.Counter(), 20);  // stored at ten times, added whole
  trawl.Handle(GameActionRushCollection(GridCellType::Fish, 2, 1), *state);
  EXPECT_EQ(trawl.Counter(), 20);  // complete: the guard holds

  Progress crops(T::HarvestCrops, QuestParams(2));
  // A farm rush that collected 0 does not count, nor does a rush at another kind of building. A
  // harvest and a farm rush that collected something each add one.
  crops.Handle(GameActionRushCollection(GridCellType::Farm, 0, 1), *state);
  crops.Handle(GameActionRushCollection(GridCellType::WoodCutter, 1, 1), *state);
  EXPECT_EQ(crops.Counter(), 0);
  crops.Handle(GameActionCropHarvested(1), *state);
  EXPECT_TRUE(crops.Handle(GameActionRushCollection(GridCellType::Farm, 1, 1), *state));

  Progress exchange(T::PerformExchange, QuestParams(100));
  // Both exchanges have the same amounts and differ only in direction: the objective completes
  // when gold is the second resource, not the first.
  EXPECT_FALSE(exchange.Handle(GameActionCurrencyExchange(ResourceType::Gold, 150, ResourceType::Wood, 3), *state));
  EXPECT_TRUE(exchange.Handle(GameActionCurrencyExchange(ResourceType::Wood, 150, ResourceType::Gold, 3), *state));

  Progress houses(T::UpgradeBuilding, QuestParams(2, GridCellType::Houses));
  // A tavern is accepted where Houses is asked for and a farm is not. The record with 0 leaves the
  // objective open, the one with 1 completes it.
  EXPECT_FALSE(houses.Handle(GameActionBuildingUpgraded(GridCellType::Farm, 1, nullptr), *state));
  EXPECT_FALSE(houses.Handle(GameActionBuildingUpgraded(GridCellType::Tavern, 0, nullptr), *state));
  EXPECT_TRUE(houses.Handle(GameActionBuildingUpgraded(GridCellType::Tavern, 1, nullptr), *state));

  Progress anyMaster(T::BeginMasterObjective, QuestParams(MasterType::None));
  Progress unset(T::BeginMasterObjective, std::nullopt);
  // MasterType::None as a parameter accepts any master, but no parameters at all is a different
  // case: then the hunter is refused and the priest accepted.
  const GameActionMasterObjectiveStarted hunter(MasterType::Hunter);
  EXPECT_TRUE(anyMaster.Handle(hunter, *state));
  EXPECT_FALSE(unset.Handle(hunter, *state));
  EXPECT_TRUE(unset.Handle(GameActionMasterObjectiveStarted(MasterType::Priest), *state));

  // Assigning a power completes both the challenge and the power objective.
  Progress challenge(T::Challenge, std::nullopt), assign(T::AssignPower, std::nullopt);
  const GameActionAssignPower power(PowerType::None);
  EXPECT_TRUE(challenge.Handle(power, *state));
  EXPECT_TRUE(assign.Handle(power, *state));

  // StatType::None asks for no particular stat, so an upgrade of Charge is enough.
  Progress stat(T::UpgradeUnitStat, QuestParams(StatType::None));
  EXPECT_TRUE(stat.Handle(GameActionUnitStatUpgrade(StatType::Charge), *state));
}

TEST_F(QuestRulesTest, ConnectTownsFollowsTheCastleAndCanFall) {
  GridCell* castle = realm.Cell(4, 4);
  TestStructure& s = state->AddStructure(castle);
  s.TownCastle = true;
  Progress towns(T::ConnectTowns, QuestParams(3));
  // One record serves all three steps because the objective looks at the castle's structure when
  // it handles the record, not when the record is made.
  const GameActionCastleTierConnectionCountChange changed(castle);
  // One connection gives 2 and two give 3, but none gives 0 and not 1. The counter is worked out
  // anew each time, which is how it can fall.
  s.ConnectionsForTier = 1;
  towns.Handle(changed, *state);
  EXPECT_EQ(towns.Counter(), 2);
  s.ConnectionsForTier = 0;
  towns.Handle(changed, *state);
  EXPECT_EQ(towns.Counter(), 0);
  s.ConnectionsForTier = 2;
  EXPECT_TRUE(towns.Handle(changed, *state));
  EXPECT_EQ(towns.Counter(), 3);
}

TEST_F(QuestRulesTest, PurchaseGrazersEndsTheQuestsOrderWhenComplete) {
  auto definition = std::make_shared<QuestObjectivesSet>();
  // The set holds the same definition object, so the change of flow type that completion makes is
  // visible through this pointer. Others sharing the definition would see it too.
  definition->FlowType = QuestObjectivesSetFlowType::Ordered;
  ActiveQuestObjectivesSet set(definition, nullptr, 0);
  Progress cattle(T::PurchaseGrazers, QuestParams(MobileType::Cattle, 2));
  const GameActionPurchaseGrazers sheep(MobileType::Sheep, nullptr, 1);
  const GameActionPurchaseGrazers cow(MobileType::Cattle, nullptr, 1);
  cattle.Handle(sheep, *state, &set);
  cattle.Handle(cow, *state, &set);
  EXPECT_EQ(cattle.Counter(), 1);
  EXPECT_EQ(definition->FlowType, QuestObjectivesSetFlowType::Ordered);
  // The second cow reaches the target of 2; the sheep before it did not count. Only this
  // completing step changes the flow type to None.
  EXPECT_TRUE(cattle.Handle(cow, *state, &set));
  EXPECT_EQ(definition->FlowType, QuestObjectivesSetFlowType::None);
  // Without a set the objective still completes.
  Progress alone(T::PurchaseGrazers, QuestParams(MobileType::Sheep, 1));
  EXPECT_TRUE(alone.Handle(sheep, *state));
}

TEST_F(QuestRulesTest, DummyNeverCompletes) {
  QuestObjectiveDummy dummy;
  ActiveQuestObjective progress(std::make_shared<QuestObjectiveDummy>(), nullptr, 0);
  // Even progress already marked complete must not make the dummy answer true.
  progress.SetComplete(true);
  const Battle won(true, 3);
  EXPECT_FALSE(dummy.HandleGameAction(nullptr, *state, progress, nullptr));
  // The cast turns the temporary into something whose address can be taken. The temporary is
  // destroyed when the statement ends, so the pointer serves for this one call only.
  EXPECT_FALSE(dummy.HandleGameAction(&static_cast<const GameAction&>(GameActionBattleResult(won, nullptr, 0)), *state,
                                      progress, nullptr));
}

TEST_F(QuestRulesTest, WinBattleComparesIdsWithoutSpaces) {
  struct Case {
    const char* name;
    const char* battleId;
    bool won;
    bool counts;
  } cases[] = {
      {"Dark Forest", "DarkForest", true, true},
      {"DarkForest", "Dark Forest", true, true},
      {"Dark Forest", "Dark Forest", false, false},
      {"Dark Forest", "darkforest", true, false},
  };
  for (const Case& c : cases) {
    Progress win(T::WinBattle, QuestParams(2));
    // The objective's name says which battle is wanted. Spaces are removed from both name and
    // battle id before comparing, but upper and lower case still have to match.
    win.Objective->SetName(std::string(c.name));
    Battle battle(c.won, 0);
    battle.BattleID = c.battleId;
    Fight(win, battle);
    EXPECT_EQ(win.Counter(), c.counts ? 1 : 0) << c.name << " / " << c.battleId;
  }
}

TEST_F(QuestRulesTest, WinNumberOfBattlesNeedsNormalUnlessRaiding) {
  Progress any(T::WinNumberOfBattles, QuestParams(3));
  // A win at difficulty 0 is too easy to count and a win at 1 is enough. The lost battle at 4 adds
  // nothing, so the counter ends at 1.
  Fight(any, Battle(true, 0, BattleType::Quest));
  EXPECT_EQ(any.Counter(), 0);
  Fight(any, Battle(true, 1, BattleType::Quest));
  Fight(any, Battle(false, 4, BattleType::Quest));
  EXPECT_EQ(any.Counter(), 1);

  // With battle types given, the type decides and the difficulty limit is dropped: a mission won
  // at 3 is refused, while raiders and invaders count at 0.
  Progress raiders(T::WinNumberOfBattles, QuestParams(2, BattleType::Raiders, BattleType::Invaders));
  Fight(raiders, Battle(true, 3, BattleType::Mission));
  EXPECT_EQ(raiders.Counter(), 0);
  Fight(raiders, Battle(true, 0, BattleType::Raiders));
  EXPECT_TRUE(Fight(raiders, Battle(true, 0, BattleType::Invaders)));
}

TEST_F(QuestRulesTest, WinConsecutiveBattlesResetsOnAnEligibleLoss) {
  const auto challenging = static_cast<int32_t>(DifficultyType::Challenging);
  // The parameters are the lowest difficulty, the length of the run and the battle type. Only a
  // loss that meets both the difficulty and the type resets the run.
  Progress run(T::WinConsecutiveBattlesOfDifficultyType, QuestParams(challenging, 3, BattleType::Mission));
  Fight(run, Battle(true, challenging));
  Fight(run, Battle(true, challenging));
  EXPECT_EQ(run.Counter(), 2);
  Fight(run, Battle(false, challenging));
  EXPECT_EQ(run.Counter(), 0);

  // Easier battles and other types neither count nor break the run.
  Fight(run, Battle(true, challenging));
  // These two losses fail on difficulty and on type, so the run goes on: 1 + 1 = 2, and the harder
  // win that follows makes 3.
  Fight(run, Battle(false, challenging - 1));
  Fight(run, Battle(false, challenging, BattleType::Quest));
  Fight(run, Battle(true, challenging));
  EXPECT_EQ(run.Counter(), 2);
  EXPECT_TRUE(Fight(run, Battle(true, challenging + 1)));

  // Without a battle type, duels are ignored.
  Progress noDuels(T::WinConsecutiveBattlesOfDifficultyType, QuestParams(challenging, 3));
  Fight(noDuels, Battle(true, challenging, BattleType::Quest));
  // This lost duel is hard enough to end a run, so the counter staying at 1 shows that duels are
  // skipped before the result is looked at.
  Battle duel(false, challenging, BattleType::PVP);
  duel.OpponentName = "Rival";
  Fight(noDuels, duel);
  EXPECT_EQ(noDuels.Counter(), 1);
}

TEST_F(QuestRulesTest, BattleObjectivesJudgeTheBattleRecord) {
  Progress duel(T::PlayDuel, std::nullopt);
  Battle surrendered(false, 1, BattleType::PVP);
  surrendered.OpponentName = "Rival";
  surrendered.Surrendered = true;
  EXPECT_FALSE(Fight(duel, surrendered));
  // Surrendering rules out a lost duel only; the same record marked as won counts.
  surrendered.PlayerWon = true;
  EXPECT_TRUE(Fight(duel, surrendered));

  Progress missions(T::PlayMissions, QuestParams(2));
  // A mission need not be won, only fought to the end: this loss counts and the surrendered one
  // below does not.
  Fight(missions, Battle(false, 0));
  Battle gaveUp(false, 0);
  gaveUp.Surrendered = true;
  Fight(missions, gaveUp);
  EXPECT_EQ(missions.Counter(), 1);

  Progress noOrders(T::WinBattlesWithoutOrders, QuestParams(2));
  // Two conditions are tested one at a time: this win fails on difficulty 1, the next on the use
  // of powers, and only the last win at difficulty 2 counts.
  Fight(noOrders, Battle(true, 1));
  Battle ordered(true, 2);
  ordered.PlayerUsedPowers = true;
  Fight(noOrders, ordered);
  Fight(noOrders, Battle(true, 2));
  EXPECT_EQ(noOrders.Counter(), 1);

  Progress noCavalry(T::WinBattlesWithoutCavalry, QuestParams(1));
  Battle cavalry(true, 3);
  cavalry.Cavalry = true;
  EXPECT_FALSE(Fight(noCavalry, cavalry));

  // Kills add up over battles, including the lost one: 50 + 40 = 90, cut to 75.
  Progress slay(T::SlayUnits, QuestParams(75));
  Battle fifty(false, 0), forty(true, 0);
  fifty.KilledEnemyUnitCount = 50;
  forty.KilledEnemyUnitCount = 40;
  Fight(slay, fifty);
  EXPECT_TRUE(Fight(slay, forty));
  EXPECT_EQ(slay.Counter(), 75);

  Progress artillery(T::WinBattlesWithArtillery, QuestParams(2));
  Battle guns(true, 2);
  guns.Artillery = 1;
  EXPECT_FALSE(Fight(artillery, guns));
  guns.Artillery = 2;
  EXPECT_TRUE(Fight(artillery, guns));

  Progress tutorial(T::PlayTutorialBattle, std::nullopt);
  // The flags of the record decide here: with both true the objective stays open, with both false
  // it completes.
  EXPECT_FALSE(tutorial.Handle(GameActionTutorialBattleWon(true, true), *state));
  EXPECT_TRUE(tutorial.Handle(GameActionTutorialBattleWon(false, false), *state));

  Progress silver(T::ObtainBattleRewards, QuestParams(ResourceType::Silver, 250));
  BattleReward reward;
  // Both reward slots hold silver, yet one record adds 100 and not 100 + 50 = 150.
  reward.Type1 = ResourceType::Silver;
  reward.Amount1 = 100;
  reward.Type2 = ResourceType::Silver;
  reward.Amount2 = 50;
  silver.Handle(GameActionBattleRewardsObtained(BattleStatsTracker(), reward), *state);
  EXPECT_EQ(silver.Counter(), 100);
}

TEST_F(QuestRulesTest, MasterDemandsCountTheirBattlesAndTracks) {
  MasterObjectiveDetails picts;
  picts.ObjectiveType = MasterObjectiveType::DefeatPictUnits;
  picts.ObjectiveCount = 30;
  // The demand looks at difficulty and not at victory. The 12 kills at difficulty 1 are ignored
  // although that battle was won, and the lost battle at 2 counts twice: 25 + 25 = 50, cut to 30.
  Battle easy(true, 1), hard(false, 2);
  easy.KilledEnemyPictsCount = 12;
  hard.KilledEnemyPictsCount = 25;
  EXPECT_FALSE(picts.HandleGameAction(&static_cast<const GameAction&>(GameActionBattleResult(easy, nullptr, 0)), *state));
  EXPECT_EQ(picts.ProgressCount1, 0);
  const GameActionBattleResult hardResult(hard, nullptr, 0);
  picts.HandleGameAction(&hardResult, *state);
  EXPECT_TRUE(picts.HandleGameAction(&hardResult, *state));
  EXPECT_EQ(picts.ProgressCount1, 30);
  // Already met: the rule answers false without looking.
  EXPECT_FALSE(picts.HandleGameAction(&hardResult, *state));

  // Consecutive duels: the rank before the battle decides whether it counts.
  MasterObjectiveDetails duels;
  duels.ObjectiveType = MasterObjectiveType::WinConsecutiveDuelsAtRank15;
  duels.ObjectiveCount = 5;
  duels.ProgressCount1 = 2;
  Battle lost(false, 1, BattleType::PVP);
  lost.OpponentName = "Rival";
  state->DuelRank = 14;
  duels.HandleGameAction(&static_cast<const GameAction&>(GameActionBattleResult(lost, nullptr, -2)), *state);
  EXPECT_EQ(duels.ProgressCount1, 2);  // 14 - (-2) = 16: above rank 15
  // With no rank change the rank before the battle was 14, good enough for the demand because
  // lower numbers are better. The loss now counts and resets the run from 2 to 0.
  duels.HandleGameAction(&static_cast<const GameAction&>(GameActionBattleResult(lost, nullptr, 0)), *state);
  EXPECT_EQ(duels.ProgressCount1, 0);

  MasterObjectiveDetails beasts;
  beasts.ObjectiveType = MasterObjectiveType::TrackdownXbeasts;
  beasts.ObjectiveCount = 2;
  // A record is one step whatever its number says. Had the 4 been added, the first call would have
  // met the target of 2 and the second would have answered false.
  const GameActionHuntingPreyTracked tracked(realm.Cell(3, 3), 4);
  beasts.HandleGameAction(&tracked, *state);
  EXPECT_TRUE(beasts.HandleGameAction(&tracked, *state));

  MasterObjectiveDetails wheat;
  wheat.ObjectiveType = MasterObjectiveType::HaveFullGrownWheatFields;
  wheat.ObjectiveCount = 0;
  // Progress of -1 is still below the target of 0, so the demand does not count as already met.
  // The false answer then comes from the rule itself, which ignores a hunting record.
  wheat.ProgressCount1 = -1;
  EXPECT_FALSE(wheat.HandleGameAction(&tracked, *state));
}

TEST_F(QuestRulesTest, BrutalMissionDemandNeedsSixVeteransInTheArmy) {
  state->MilitaryConfig = std::make_unique<MilitaryConfig>();
  // Seven assigned units, one of which is not a veteran, one whose id names
  // no available unit.
  for (int32_t id = 1; id <= 7; ++id) {
    auto unit = std::make_unique<MilitaryConfigUnit>();
    unit->ID(id);
    // The rank index starts at 0, so 2 is the third level. Unit 1, with index 1, falls just short.
    unit->RankIndex(id == 1 ? 1 : 2);
    state->MilitaryConfig->AddUnitToAvailableUnits(std::move(unit));
  }
  // Assigned entries refer to units by id only, which is why 99 can be listed without a unit
  // behind it. Units 2 to 6 are the five veterans that count; unit 7 is available but not assigned
  // yet.
  for (int32_t id : {1, 2, 3, 4, 5, 6, 99})
    state->MilitaryConfig->AddUnitToAssignedUnits(std::make_unique<MilitaryConfig::ArmyUnitConfig>(id, 0, 0));
  MasterObjectiveDetails brutal;
  brutal.ObjectiveType = MasterObjectiveType::WinBrutalMissionsWith6Level3Units;
  brutal.ObjectiveCount = 2;
  const Battle won(true, static_cast<int32_t>(DifficultyType::Brutal));
  const GameActionBattleResult result(won, nullptr, 0);
  brutal.HandleGameAction(&result, *state);
  EXPECT_EQ(brutal.ProgressCount1, 0);  // five veterans
  // Unit 7 is the sixth veteran, and the same battle result now counts. The army is therefore
  // examined when the record is handled.
  state->MilitaryConfig->AddUnitToAssignedUnits(std::make_unique<MilitaryConfig::ArmyUnitConfig>(7, 1, 0));
  brutal.HandleGameAction(&result, *state);
  EXPECT_EQ(brutal.ProgressCount1, 1);
  // Six veterans are still assigned, so the only reason this win adds nothing is its lower
  // difficulty.
  const Battle normal(true, static_cast<int32_t>(DifficultyType::Challenging));
  brutal.HandleGameAction(&static_cast<const GameAction&>(GameActionBattleResult(normal, nullptr, 0)), *state);
  EXPECT_EQ(brutal.ProgressCount1, 1);
}

}  // namespace
