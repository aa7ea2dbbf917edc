/*
 * Checks how ServerMilitary changes the MilitaryConfig it is built on: adding units, adding and
 * removing masters, and installing army formations and powers. Each test prepares a config, wraps
 * it, calls the wrapper and then looks at the result through either object, since both show the
 * same state. The two TrySet calls judge a whole proposal before changing anything, and hand back
 * through an output vector only the entries that are new.
 */
#include "tuning/ServerMilitary.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "tuning/BattleSystemSetup.h"

namespace {

using ArmyUnitConfig = MilitaryConfig::ArmyUnitConfig;
using PowerConfig = MilitaryConfig::PowerConfig;

// Puts a unit straight into the config under an ID the caller picks, past the numbering done by
// ServerMilitary. The config takes ownership.
void AddUnit(MilitaryConfig& config, int32_t id, UnitType type) {
  auto unit = std::make_unique<MilitaryConfig::Unit>();
  unit->ID(id);
  unit->Type(type);
  config.AddUnitToAvailableUnits(std::move(unit));
}

// Unlock check that opens everything, so a formation can only fail for some other reason.
bool AllUnlocked(GatedContentType) { return true; }

TEST(ServerMilitary, UniqueIDFollowsTheLargestID) {
  BattleSystemSetup tuning;
  MilitaryConfig config;
  ServerMilitary military(tuning, config);
  EXPECT_EQ(military.UniqueID(), 1);
  // The units arrive after the wrapper was built and the largest ID is not the last one. The next
  // ID must come from the current maximum, 7 + 1 = 8, and not from the count (4) or the last unit
  // (3).
  for (int32_t id : {1, 7, 2}) AddUnit(config, id, UnitType::Levies);
  EXPECT_EQ(military.UniqueID(), 8);
}

TEST(ServerMilitary, AddUnitAppendsANewUnitWithTheNextID) {
  BattleSystemSetup tuning;
  MilitaryConfig config;
  AddUnit(config, 4, UnitType::Levies);
  // Cleared here so that the dirty flag checked below can only come from the AddUnit call on the
  // wrapper.
  config.Dirty(false);
  ServerMilitary military(tuning, config);

  const MilitaryConfig::Unit& placed = military.AddUnit(UnitType::Crossbowmen, 2, 3, 1, 40);
  EXPECT_EQ(placed.ID(), 5);
  EXPECT_EQ(placed.Type(), UnitType::Crossbowmen);
  EXPECT_EQ(placed.TierIndex(), 2);
  EXPECT_EQ(placed.GridCellX(), 3);
  EXPECT_EQ(placed.GridCellY(), 1);
  EXPECT_FALSE(placed.IsDisconnected());
  EXPECT_EQ(placed.Experience(), 40);
  for (int32_t tab = 0; tab < 6; ++tab) EXPECT_EQ(placed.GetEquipmentItemTypeForSlot(tab), EquipmentItemType::None);
  EXPECT_TRUE(config.Dirty());
  // The returned reference names the unit stored in the config, not a copy of it.
  EXPECT_EQ(config.GetUnit(5), &placed);

  // One negative coordinate is enough to make the unit disconnected, whichever of the two it is.
  EXPECT_TRUE(military.AddUnit(UnitType::Levies, 0, -1, 2, 0).IsDisconnected());
  EXPECT_TRUE(military.AddUnit(UnitType::Levies, 0, 2, -1, 0).IsDisconnected());
  EXPECT_EQ(military.GetUnitType(5), UnitType::Crossbowmen);
  // An unknown ID is answered with None instead of an error.
  EXPECT_EQ(military.GetUnitType(99), UnitType::None);
}

TEST(ServerMilitary, MastersAreAddedAndRemovedOnce) {
  BattleSystemSetup tuning;
  MilitaryConfig config;
  ServerMilitary military(tuning, config);
  military.AddMaster(MasterType::Shepherd);
  // Adding a master already present and removing one already gone must both leave the list as it
  // is.
  military.AddMaster(MasterType::Shepherd);
  EXPECT_EQ(config.GetMasteries(), std::vector<MasterType>{MasterType::Shepherd});
  military.RemoveMaster(MasterType::Shepherd);
  military.RemoveMaster(MasterType::Shepherd);
  EXPECT_TRUE(config.GetMasteries().empty());
}

TEST(ServerMilitary, ArmyConfigIsInstalledOnlyWhenLegal) {
  BattleSystemSetup tuning;
  MilitaryConfig config;
  AddUnit(config, 1, UnitType::Swordsmen);
  AddUnit(config, 2, UnitType::Axemen);
  AddUnit(config, 3, UnitType::Spearmen);
  config.AddUnitToAssignedUnits(std::make_unique<ArmyUnitConfig>(1, 0, 0));
  ServerMilitary military(tuning, config);
  // Points at the entry the config owns. Passed back in a proposal it stands for a unit that
  // stays, and comparing with it after a rejected call shows that the entry was not replaced.
  const ArmyUnitConfig* kept = config.GetAssignedUnits()[0].get();

  // Unit 3 twice is illegal: nothing changes.
  ArmyUnitConfig twiceA(3, 0, 1), twiceB(3, 0, 2);
  // Filled beforehand so that the check below proves a rejected call empties the output as well.
  std::vector<const ArmyUnitConfig*> added = {kept};
  EXPECT_FALSE(military.TrySetArmyConfig({kept, &twiceA, &twiceB}, added, AllUnlocked));
  EXPECT_TRUE(added.empty());
  ASSERT_EQ(config.GetAssignedUnits().size(), 1u);
  EXPECT_EQ(config.GetAssignedUnits()[0].get(), kept);
  // A null entry makes the proposal illegal.
  EXPECT_FALSE(military.TrySetArmyConfig({kept, nullptr}, added, AllUnlocked));

  // The kept entry is not reported as added; the others are, as installed.
  ArmyUnitConfig second(2, 0, 1), third(3, 1, 0);
  ASSERT_TRUE(military.TrySetArmyConfig({kept, &second, &third}, added, AllUnlocked));
  const auto& assigned = config.GetAssignedUnits();
  ASSERT_EQ(assigned.size(), 3u);
  EXPECT_EQ(assigned[0]->ID, 1);
  EXPECT_EQ(assigned[2]->SlotX, 1);
  ASSERT_EQ(added.size(), 2u);
  // The reported pointers are the config's own entries, not the locals passed in, so they are
  // valid only while the config keeps those entries.
  EXPECT_EQ(added[0], assigned[1].get());
  EXPECT_EQ(added[1], assigned[2].get());
}

TEST(ServerMilitary, LockedSlotsRejectAFormation) {
  BattleSystemSetup tuning;
  MilitaryConfig config;
  AddUnit(config, 1, UnitType::Swordsmen);
  AddUnit(config, 2, UnitType::Axemen);
  ServerMilitary military(tuning, config);
  // (1, 1) opens with the sixth army slot.
  ArmyUnitConfig front(1, 0, 1), behind(2, 1, 1);
  std::vector<const ArmyUnitConfig*> added;
  // Only the sixth slot is locked, so the front unit alone would be no problem; the one behind it
  // sinks the whole formation. The same two entries pass below once everything is open, which
  // shows that the lock was the reason.
  EXPECT_FALSE(military.TrySetArmyConfig({&front, &behind}, added,
                                         [](GatedContentType g) { return g != GatedContentType::ArmySlot6; }));
  EXPECT_TRUE(config.GetAssignedUnits().empty());
  EXPECT_TRUE(military.TrySetArmyConfig({&front, &behind}, added, AllUnlocked));
  EXPECT_EQ(config.GetAssignedUnits().size(), 2u);
}

TEST(ServerMilitary, PowerSelection) {
  BattleSystemSetup tuning;
  MilitaryConfig config;
  config.AddPowerToAvailablePowers(std::make_unique<PowerConfig>(PowerType::Scout, 1));
  config.AddPowerToAvailablePowers(std::make_unique<PowerConfig>(PowerType::WarCry, 2));
  config.AddPowerToAssignedPowers(std::make_unique<PowerConfig>(PowerType::Scout, 1));
  ServerMilitary military(tuning, config);

  PowerConfig scout(PowerType::Scout, 1), warCry(PowerType::WarCry, 2), none(PowerType::None, 0),
      swarm(PowerType::Swarm, 1);
  // None is accepted although it is not among the available powers: it stands for a place left
  // empty.
  EXPECT_FALSE(military.HasInvalidPower({&scout, &warCry, &none}));
  EXPECT_TRUE(military.HasInvalidPower({&scout, &scout}));  // one entry twice
  EXPECT_TRUE(military.HasInvalidPower({&swarm}));          // not unlocked
  EXPECT_TRUE(military.HasInvalidPower({nullptr}));

  std::vector<PowerType> added = {PowerType::Swarm};
  EXPECT_FALSE(military.TrySetPowerConfig({&swarm}, added));
  EXPECT_TRUE(added.empty());
  // The Scout assigned at the start is still the only entry after the rejected call.
  ASSERT_EQ(military.PowersConfig().size(), 1u);

  ASSERT_TRUE(military.TrySetPowerConfig({&none, &warCry, &scout}, added));
  // Scout was assigned before and is not reported, while None counts as new. The order is that of
  // the proposal.
  EXPECT_EQ(added, (std::vector<PowerType>{PowerType::None, PowerType::WarCry}));
  ASSERT_EQ(military.PowersConfig().size(), 3u);
  EXPECT_EQ(military.PowersConfig()[1]->Type, PowerType::WarCry);
  EXPECT_EQ(military.PowersConfig()[1]->Rank, 2);
}

}  // namespace
