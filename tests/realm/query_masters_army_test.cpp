/*
 * Checks the rules for masters on buildings, for the army's units, and for building upgrades and
 * battle rewards. Two fixtures prepare a realm: one holds master tuning and helpers for buildings
 * and masters, the other an army that shares one station cell. The tests write records straight
 * into the realm state, past the rules under test, and then read the answers from cells or from
 * the state. Many cases differ from a passing one in a single property, so a failure points at the
 * check concerned. Where several checks can fail together, the tests also fix which one is
 * reported first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/MasterRecords.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"
#include "tuning/MilitaryConfig.h"

namespace {

using namespace VorudizovEdade;
using testing_realm::GridBuilder;
using testing_realm::TestRealm;
using T = ::GridCellType;
using M = ::MasterType;

// A realm with tuning for two masters, the overseer for farms and quarries and the priest for
// churches. The state keeps raw pointers to the two tuning members, so the fixture must stay where
// it was constructed; moving it would leave those pointers aimed at the old object.
struct MasterRealm {
  MasterRealm() {
    overseer.EffectType = MasterEffectType::IncreasedBuildingRank;
    overseer.LegalBuildings = std::vector<T>{T::Farm, T::Quarry};
    priest.EffectType = MasterEffectType::IncreasedReinforcePower;
    priest.EffectValue = 3;
    priest.LegalBuildings = std::vector<T>{T::Church};
    realm.State->MasterDetails[M::Overseer] = &overseer;
    realm.State->MasterDetails[M::Priest] = &priest;
  }
  // Turns an existing cell into a building by setting its type and adding a matching structure
  // record. Both are needed, since the type lives on the cell while tier and ruin live in the
  // record.
  GridCell* Building(int32_t x, int32_t y, T type, int32_t tier, bool ruined = false) {
    GridCell* cell = realm.Cell(x, y);
    cell->CellType = type;
    auto& s = realm.State->AddStructure(cell);
    s.Constructable = true;
    s.TierValue = tier;
    s.Ruined = ruined;
    return cell;
  }
  // Writes the assignment without asking whether the master may stand there, which lets a test put
  // the priest on a farm. Records are keyed by master, so placing the same master again replaces
  // the earlier cell.
  void Place(const GridCell* cell, M master) {
    realm.State->AssignedMasters.insert_or_assign(
        master, MakeRecordPtr(std::make_unique<AssignedMasterDetails>(*cell, master)));
  }
  // Puts a master into the pool that can be assigned. A negative cooldown stores no timer at all,
  // while 0 stores a timer that has already run out; the two must lead to the same answer.
  void Offer(M master, float cooldown) {
    std::optional<EventTimer> timer;
    if (cooldown >= 0.0f) timer = EventTimer(cooldown);
    realm.State->AssignableMasters.insert_or_assign(
        master, MakeRecordPtr(std::make_unique<AssignableMasterDetails>(master, timer)));
  }

  TestRealm realm = GridBuilder::Blank(10, 10);
  BattleSystemSetup::MasterDetails overseer, priest;
};

TEST(CellMasterTest, WhichMasterMayStandOnTheCell) {
  struct Case {
    std::string name;
    T type;
    int32_t tier;
    bool ruined;
    M master;
    bool allowed;
  };
  // The tier limit belongs to the overseer, not to masters in general: a tier-2 farm refuses him,
  // yet a tier-2 church takes the priest. Ruin is tested at tier 0, so the tier cannot be the
  // reason for that refusal. The shepherd has no entry in MasterDetails and is refused, while None
  // passes even on ruined grass.
  const Case cases[] = {
      {"none is always allowed", T::Grass, 0, true, M::None, true},
      {"overseer on a tier-1 farm", T::Farm, 1, false, M::Overseer, true},
      {"overseer on a tier-2 farm", T::Farm, 2, false, M::Overseer, false},
      {"ruined farm", T::Farm, 0, true, M::Overseer, false},
      {"not a legal building", T::Church, 0, false, M::Overseer, false},
      {"priest in a tier-2 church", T::Church, 2, false, M::Priest, true},
      {"master without tuning", T::Farm, 0, false, M::Shepherd, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MasterRealm r;
    GridCell* cell = r.Building(4, 4, c.type, c.tier, c.ruined);
    EXPECT_EQ(cell->CanAssignMasterType(c.master), c.allowed);
  }
  MasterRealm r;
  // This asks whether some tuned master could ever fit the building. A quarry is on the overseer's
  // list, a tavern is on neither, and no master has been offered or placed yet.
  EXPECT_TRUE(r.Building(4, 4, T::Quarry, 0)->CanHaveMasterAssigned());
  EXPECT_FALSE(r.Building(5, 4, T::Tavern, 0)->CanHaveMasterAssigned());
}

TEST(CellMasterTest, AssignedMasterAndItsEffect) {
  MasterRealm r;
  GridCell* church = r.Building(4, 4, T::Church, 0);
  EXPECT_EQ(church->AssignedMasterType(), M::None);
  // None has the number 15, so a zero-initialised MasterType is not None and must not be read as
  // "no master".
  EXPECT_EQ(static_cast<int>(church->AssignedMasterType()), 15);
  EXPECT_EQ(church->AssignedMasterEffectType(), MasterEffectType::None);
  EXPECT_FLOAT_EQ(church->AssignedMasterEffectValue(), 0.0f);
  r.Place(church, M::Priest);
  EXPECT_TRUE(church->HasAssignedMaster());
  EXPECT_EQ(church->AssignedMasterEffectType(), MasterEffectType::IncreasedReinforcePower);
  EXPECT_FLOAT_EQ(church->AssignedMasterEffectValue(), 3.0f);

  GridCell* near = r.realm.Cell(6, 4);
  GridCell* far = r.realm.Cell(8, 8);
  // Range 0 means the cell itself. (6, 4) lies two steps from the church, so it is covered at 2
  // and missed at 1; (8, 8) is six steps away. The overseer was not placed, so even range 9 finds
  // nothing.
  EXPECT_TRUE(church->HasAssignedMasterInRange(M::Priest, 0));
  EXPECT_TRUE(near->HasAssignedMasterInRange(M::Priest, 2));
  EXPECT_FALSE(near->HasAssignedMasterInRange(M::Priest, 1));
  EXPECT_FALSE(far->HasAssignedMasterInRange(M::Priest, 3));
  EXPECT_FALSE(near->HasAssignedMasterInRange(M::Overseer, 9));
}

TEST(CellMasterTest, CanAssignMasterNeedsAFreeMasterOffCooldown) {
  struct Case {
    std::string name;
    float cooldown;  // < 0: no timer
    bool assignedElsewhere;
    bool masterHere;
    bool canAssign;
  };
  const Case cases[] = {
      {"free master without a timer", -1.0f, false, false, true},
      {"finished cooldown", 0.0f, false, false, true},
      {"running cooldown", 60.0f, false, false, false},
      {"already placed elsewhere", -1.0f, true, false, false},
      {"the cell has a master", -1.0f, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MasterRealm r;
    GridCell* farm = r.Building(4, 4, T::Farm, 0);
    GridCell* church = r.Building(6, 6, T::Church, 0);
    r.Offer(M::Priest, -1.0f);  // cannot stand on a farm
    r.Offer(M::Overseer, c.cooldown);
    if (c.assignedElsewhere) r.Place(r.Building(2, 5, T::Quarry, 0), M::Overseer);
    if (c.masterHere) r.Place(farm, M::Priest);
    // The priest is offered in each case but cannot work a farm, so the farm's answer depends on
    // the overseer and on whether the farm is occupied. The church is the reverse: the overseer's
    // cooldown or posting does not matter to it, and it fails just when the priest is already used
    // up on the farm.
    EXPECT_EQ(farm->CanAssignMaster(), c.canAssign);
    EXPECT_EQ(church->CanAssignMaster(), !c.masterHere);  // the priest is taken when placed here
  }
}

TEST(CellMasterTest, ChurchPowerAndResidentUnit) {
  MasterRealm r;
  GridCell* church = r.Building(4, 4, T::Church, 0);
  r.realm.State->TestStructures[church]->Power = PowerType::Reinforce;
  // Starts at -1 so that the 0 expected below proves the call writes the rank even when there is
  // no configuration to read it from.
  int32_t rank = -1;
  EXPECT_EQ(church->ActivePower(rank), PowerType::Reinforce);
  EXPECT_EQ(rank, 0);  // no army configuration
  r.realm.State->MilitaryConfig = std::make_unique<::MilitaryConfig>();
  r.realm.State->MilitaryConfig->AddPowerToAvailablePowers(
      std::make_unique<MilitaryConfig::PowerConfig>(PowerType::Reinforce, 2));
  EXPECT_EQ(church->ActivePower(rank), PowerType::Reinforce);
  EXPECT_EQ(rank, 2);
  // The structure still carries its power, but a cell that is no longer a church must report None,
  // and the rank from the previous call must be reset to 0.
  church->CellType = T::Farm;
  EXPECT_EQ(church->ActivePower(rank), PowerType::None);
  EXPECT_EQ(rank, 0);

  GridCell* barracks = r.realm.Cell(5, 5);
  EXPECT_EQ(barracks->ResidentUnit(), nullptr);
  // Two units share the cell on purpose: the one added first, 7, is the resident. Units are
  // matched by their own coordinates, so the cell needs no building.
  for (int32_t id : {7, 8}) {
    auto unit = std::make_unique<MilitaryConfig::Unit>();
    unit->ID(id);
    unit->GridCellX(5);
    unit->GridCellY(5);
    r.realm.State->MilitaryConfig->AddUnitToAvailableUnits(std::move(unit));
  }
  ASSERT_NE(barracks->ResidentUnit(), nullptr);
  EXPECT_EQ(barracks->ResidentUnit()->ID(), 7);
  EXPECT_EQ(r.realm.State->GetUnitInCell(barracks), barracks->ResidentUnit());
  EXPECT_EQ(r.realm.State->GetUnitInCell(nullptr), nullptr);
}

// An army of swordsmen stationed at (3, 3), units 1 .. count assigned.
struct ArmyRealm {
  // Adds each unit twice: as an available unit, which owns the data, and as an assignment that
  // refers to it by id.
  explicit ArmyRealm(int32_t count) {
    realm.State->MilitaryConfig = std::make_unique<::MilitaryConfig>();
    for (int32_t id = 1; id <= count; ++id) {
      auto unit = std::make_unique<MilitaryConfig::Unit>();
      unit->ID(id);
      unit->Type(UnitType::Swordsmen);
      unit->GridCellX(3);
      unit->GridCellY(3);
      realm.State->MilitaryConfig->AddUnitToAvailableUnits(std::move(unit));
      realm.State->MilitaryConfig->AddUnitToAssignedUnits(std::make_unique<MilitaryConfig::ArmyUnitConfig>(id, id, 0));
    }
  }
  // The pointer is dereferenced unchecked, so the id must be one of 1 .. count.
  MilitaryConfig::Unit& Unit(int32_t id) const { return *realm.State->MilitaryConfig->GetUnit(id); }
  TestRealm realm = GridBuilder::Blank(8, 8);
};

TEST(ArmyQueryTest, TheFirstProblemThatStopsTheArmy) {
  using L = LocalizedStringID;
  {
    TestRealm bare = GridBuilder::Blank(6, 6);
    EXPECT_EQ(bare.State->GetArmyCannotGotoBattleProblem(), L::ArmySetup_Message_EmptyArmy);
    // Four assigned units still count as an empty army, and five are enough below. A realm without
    // any military configuration gives the same message instead of failing.
    EXPECT_EQ(ArmyRealm(4).realm.State->GetArmyCannotGotoBattleProblem(), L::ArmySetup_Message_EmptyArmy);
  }
  ArmyRealm army(5);
  RealmState& state = *army.realm.State;
  EXPECT_EQ(state.GetArmyCannotGotoBattleProblem(), L::None);
  EXPECT_TRUE(state.ArmyCanGoToBattle());

  // Each problem in turn, the earlier one hiding the later ones.
  state.BattleInProgress = true;
  // The problems are added from the lowest priority to the highest and none is removed, so each
  // new message shows that its check runs before those already failing: disconnected, wounded,
  // unsupported, occupied.
  EXPECT_EQ(state.GetArmyCannotGotoBattleProblem(), L::Battle_Message_ArmyOccupied);
  army.Unit(2).RankIndex(1);  // the cell at (3, 3) has no tier
  EXPECT_TRUE(state.IsAnyAssignedUnitUnsupported());
  EXPECT_EQ(state.GetArmyCannotGotoBattleProblem(), L::ArmySetup_Message_UnsupportedArmy);
  // The entry itself marks the unit as wounded; it needs no running timer.
  state.UnitsHealingTimers[3] = std::nullopt;
  EXPECT_EQ(state.GetArmyCannotGotoBattleProblem(), L::ArmySetup_Message_WoundedUnits);
  army.Unit(4).IsDisconnected(true);
  EXPECT_EQ(state.GetArmyCannotGotoBattleProblem(), L::ArmySetup_Message_DisconnectedUnits);
  EXPECT_FALSE(state.ArmyCanGoToBattle());
}

TEST(ArmyQueryTest, SupportComesFromTheStationsTier) {
  ArmyRealm army(1);
  RealmState& state = *army.realm.State;
  MilitaryConfig::Unit& unit = army.Unit(1);
  unit.RankIndex(1);
  EXPECT_FALSE(state.IsUnitSupported(unit));  // a cell without a building has tier 0
  auto& s = army.realm.State->AddStructure(army.realm.Cell(3, 3));
  s.Constructable = true;
  s.TierValue = 1;
  EXPECT_TRUE(state.IsUnitSupported(unit));
  // Support asks for a station tier at least as high as the rank. With x = 40 on an 8-wide grid
  // there is no station to compare with, and the unit counts as supported; being disconnected
  // overrides that.
  unit.GridCellX(40);  // no cell there
  EXPECT_TRUE(state.IsUnitSupported(unit));
  unit.IsDisconnected(true);
  EXPECT_FALSE(state.IsUnitSupported(unit));
  // An assignment whose unit is gone is skipped.
  state.MilitaryConfig->AddUnitToAssignedUnits(std::make_unique<MilitaryConfig::ArmyUnitConfig>(99, 2, 2));
  // Unit 1 has to be supported again, otherwise it would make the answer true and hide how the
  // missing unit 99 is handled.
  unit.IsDisconnected(false);
  EXPECT_FALSE(state.IsAnyAssignedUnitUnsupported());
}

TEST(ArmyQueryTest, HealingNeedsWoundsAndGold) {
  ArmyRealm army(2);
  RealmState& state = *army.realm.State;
  BattleSystemSetup::HealSetup heal;
  // Table values are thousandths of a gold piece, indexed by rank: one wounded unit of rank 0 adds
  // 2500 / 1000 = 2.5, and two add 5. Healing a single unit uses the flat price of 4 instead, so
  // with 3 gold the whole army can be healed while unit 1 alone cannot.
  heal.RecruitedUnitCostValue = std::vector<int32_t>{2500, 4000, 6000};
  heal.HealCostForSingleUnit = 4;
  state.SetPlayerResource(ResourceType::Gold, 3);
  // Having the gold and being able to heal are separate questions: with nobody wounded the cost is
  // 0 and affordable, but there is nothing to heal.
  EXPECT_FALSE(state.CanHealAllUnits(heal));  // nobody is wounded
  EXPECT_TRUE(state.HasGoldToHealAllUnits(heal));
  state.UnitsHealingTimers[1] = std::nullopt;
  EXPECT_TRUE(state.HasWoundedAssignedUnits());
  EXPECT_TRUE(state.CanHealAllUnits(heal));      // 2.5 -> 2
  EXPECT_TRUE(state.CanHealAssignedUnits(heal));
  EXPECT_FALSE(state.CanHealUnit(heal, 1));      // 4 gold for one unit
  EXPECT_TRUE(state.HasGoldToHealUnit(heal, 2));  // unwounded: nothing to pay
  EXPECT_FALSE(state.CanHealUnit(heal, 2));
  EXPECT_FALSE(state.CanHealUnit(heal, 77));
  state.SetPlayerResource(ResourceType::Gold, 4);
  EXPECT_TRUE(state.CanHealUnit(heal, 1));
  state.UnitsHealingTimers[2] = std::nullopt;  // 5 gold for both
  EXPECT_FALSE(state.HasGoldToHealAllUnits(heal));
  EXPECT_FALSE(state.CanHealAssignedUnits(heal));
}

TEST(ArmyQueryTest, RankUpgradeChecksInOrder) {
  using R = BattleSystemSetup::CanUpgradeMessageType;
  struct Case {
    std::string name;
    int32_t rank, experience, stationTier, upgrades;
    bool militia, stationed;
    int32_t castleTier;
    R expected;
  };
  // Several rows fail more than one check, which fixes the order: the detached unit also has no
  // building, yet Detached is reported. The next rank must not exceed the building's tier, so rank
  // 0 passes at tier 1 and rank 1 does not. Two stat upgrades are too few for the first promotion
  // and five suffice. Militia need no station, as the last two rows show; the castle's tier stands
  // in for it, and without a castle the building check fails.
  const Case cases[] = {
      {"maxed out", 2, 999, 5, 0, false, true, 0, R::MaxedOut},
      {"too little experience", 0, 99, 2, 5, false, true, 0, R::InsufficientExperience},
      {"detached", 0, 100, 0, 5, false, false, 0, R::Detached},
      {"building too low", 1, 300, 1, 10, false, true, 0, R::NeedToLevelUpBuilding},
      {"stats first", 0, 100, 1, 2, false, true, 0, R::NeedToReachMinimumStatUpgrades},
      {"possible", 0, 100, 1, 5, false, true, 0, R::Possible},
      {"militia takes the best castle", 0, 100, 0, 5, true, false, 1, R::Possible},
      {"militia without castles", 0, 100, 0, 5, true, false, -1, R::NeedToLevelUpBuilding},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArmyRealm army(1);
    auto settings = std::make_unique<BattleSystemSetup>();
    // The entry at rank + 1 is the experience needed: 100 to leave rank 0 and 300 to leave rank 1.
    // Rank 2 is refused as maxed out although 999 covers the fourth entry, 600.
    settings->RankExperienceCost = std::vector<int32_t>{0, 100, 300, 600};
    army.realm.State->Settings = std::move(settings);
    MilitaryConfig::Unit& unit = army.Unit(1);
    unit.Type(c.militia ? UnitType::Levies : UnitType::Swordsmen);
    unit.RankIndex(c.rank);
    unit.Experience(c.experience);
    unit.AttackBuffUpgrade(c.upgrades);
    if (c.stationed) {
      auto& s = army.realm.State->AddStructure(army.realm.Cell(3, 3));
      s.Constructable = true;
      s.TierValue = c.stationTier;
    } else {
      // x = 50 lies outside the 8-wide grid, so the unit has no station cell.
      unit.GridCellX(50);
    }
    if (c.castleTier >= 0) {
      GridCell* castle = army.realm.Cell(5, 5);
      auto& s = army.realm.State->AddStructure(castle);
      s.Constructable = true;
      s.TierValue = c.castleTier;
      army.realm.State->ConstructedCastles().insert(castle);
    }
    EXPECT_EQ(army.realm.State->CanUnitUpgradeRank(unit), c.expected);
  }
}

TEST(ArmyQueryTest, BattleStatsSectionReplacesTheTrackerOnlyWhenWhole) {
  TestRealm realm = GridBuilder::Blank(6, 6);
  EXPECT_EQ(realm.State->BattleStatsTracker(), nullptr);
  StringTextReader good("1 2 3 4 5 6 7 8 9 10 11 12 ");
  realm.State->DeserializeBattleStatsTracker(good);
  ASSERT_NE(realm.State->BattleStatsTracker(), nullptr);
  const std::string written = realm.State->BattleStatsTracker()->Serialize();
  EXPECT_EQ(written, "1 2 3 4 5 6 7 8 9 10 11 12 ");
  // Reading breaks at the fourth value, after three good ones. The tracker must still serialize to
  // the old text, so a new one may replace it only once the whole section has been read.
  StringTextReader bad("1 2 3 x ");
  EXPECT_THROW(realm.State->DeserializeBattleStatsTracker(bad), FormatError);
  EXPECT_EQ(realm.State->BattleStatsTracker()->Serialize(), written);
}

TEST(RealmUpgradeTest, UpgradableStateNeedsAnIdleIntactBuildingAndTheCost) {
  struct Case {
    std::string name;
    std::function<void(TestRealm&, GridCell*)> change;
    bool upgradable;
  };
  // An empty std::function would throw when called, so the unchanged case needs a callable that
  // does nothing.
  auto noChange = [](TestRealm&, GridCell*) {};
  const Case cases[] = {
      {"ready", noChange, true},
      {"flooded", [](TestRealm&, GridCell* c) { static_cast<testing_realm::TestGridCell*>(c)->SetWaterCount(1); },
       false},
      {"burnt", [](TestRealm& r, GridCell* c) { r.State->TestStructures[c]->Inspected = true; }, false},
      {"ruined", [](TestRealm& r, GridCell* c) { r.State->TestStructures[c]->Ruined = true; }, false},
      {"too poor", [](TestRealm& r, GridCell*) { r.State->SetPlayerResource(ResourceType::Wood, 4); }, false},
      {"tier 2", [](TestRealm& r, GridCell* c) { r.State->TestStructures[c]->TierValue = 2; }, false},
      {"not a farm-like type", [](TestRealm&, GridCell* c) { c->CellType = T::Houses; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRealm realm = GridBuilder::Blank(8, 8);
    GridCell* farm = realm.Cell(3, 3);
    farm->CellType = T::Farm;
    realm.State->AddStructure(farm).Constructable = true;
    ConstructionCost wood;
    wood.Wood = 5;
    // Costs are also entered for tier 2 and for Houses, so those rows are refused because of the
    // tier or the type and not for lack of a price.
    for (T type : {T::Farm, T::Houses})
      for (int32_t tier : {0, 2}) realm.State->UpgradeCosts[{type, tier}] = wood;
    realm.State->SetPlayerResource(ResourceType::Wood, 5);
    c.change(realm, farm);
    EXPECT_EQ(realm.State->IsStructureInUpgradableState(farm), c.upgradable);
  }
  TestRealm realm = GridBuilder::Blank(8, 8);
  // Null cells and coordinates off the grid are answered with false, so callers may pass on a
  // failed lookup.
  EXPECT_FALSE(realm.State->IsStructureInUpgradableState(nullptr));
  EXPECT_FALSE(realm.State->CanUpgrade(nullptr));
  EXPECT_FALSE(realm.State->CanRaiseCell(-1, 3));
  EXPECT_EQ(realm.State->CanRaiseCell(3, 3), realm.Cell(3, 3)->CanRaise());
}

// Lets a test choose the duel rank directly, since the reward calculation obtains it through this
// virtual method.
class DuelRealmState : public testing_realm::TestRealmState {
 public:
  using TestRealmState::TestRealmState;
  int32_t Rank = 0;
  int32_t PlayerDuelRank() const override { return Rank; }
};

TEST(RewardQueryTest, BattleRewardByMissionResourceAndDuelRank) {
  TestRealm realm = GridBuilder::Blank(6, 6);
  // A second state on the same grid, used in place of realm.State; the realm must outlive it
  // because it owns the grid.
  DuelRealmState state(*realm.Grid);
  BattleSystemSetup tuning;
  (*tuning.RewardTable->Silver)[0] = 95;
  tuning.PVPSilverRewards = std::vector<int32_t>{500, 300};
  BattleSystemSetup::MissionSetup gold, silver, food;
  gold.ResourceReward = ResourceType::Gold;
  silver.ResourceReward = ResourceType::Silver;
  food.ResourceReward = ResourceType::Food;
  state.Missions["M1"] = &gold;
  state.Missions["M2"] = &silver;
  state.Missions["M3"] = &food;
  struct Case {
    std::string mission;
    bool bonus;
    int32_t duelRank;
    ResourceType type1;
    int32_t amount1;
    ResourceType type2;
    int32_t amount2;
  };
  // The mission's own resource comes on top of the 95 silver unless it is gold. Silver joins the
  // base amount, 95 + 95 = 190, and leaves the second slot empty, while food fills that slot. Duel
  // ranks start at 1, so rank 2 reads the second entry, 300. The bonus turns 500 into 650, and 9
  // into 12 because 12.2 is cut to a whole number.
  const Case cases[] = {
      {"M1", false, 0, ResourceType::Gold, 9, ResourceType::None, 0},
      {"M1", true, 0, ResourceType::Gold, 12, ResourceType::None, 0},  // 9 x 1.3 + 0.5
      {"M2", false, 0, ResourceType::Silver, 190, ResourceType::None, 0},
      {"M3", false, 0, ResourceType::Silver, 95, ResourceType::Food, 95},
      {"PVP", false, 2, ResourceType::Silver, 300, ResourceType::None, 0},
      {"", true, 1, ResourceType::Silver, 650, ResourceType::None, 0},
      {"PVP", true, 9, ResourceType::Silver, 0, ResourceType::None, 0},  // no entry for the rank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mission + " " + std::to_string(c.duelRank));
    state.Rank = c.duelRank;
    auto reward = state.GetBattleReward(DifficultyType{}, c.bonus, c.mission, false, tuning);
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->Type1, c.type1);
    EXPECT_EQ(reward->Amount1, c.amount1);
    EXPECT_EQ(reward->Type2, c.type2);
    EXPECT_EQ(reward->Amount2, c.amount2);
  }
  // No reward at all is nullopt, unlike the duel rank without an entry, which still gives a reward
  // of 0 silver.
  EXPECT_FALSE(state.GetBattleReward(DifficultyType{}, false, "M1", true, tuning).has_value());
  EXPECT_FALSE(state.GetBattleReward(DifficultyType{}, false, "Unknown", false, tuning).has_value());
}

}  // namespace
