/*
 * Exercises the player's military record: its text form, its change flags, the strength and rank
 * sums, and the rules for placing units on the army grid. A record owns its units, while army
 * assignments refer to them by ID, so several tests use assignments whose unit does not exist.
 * Settings and MakeUnit build the small fixtures for the strength and rank tests, and other tests
 * start from CreateDefaultSetup. Strength and rank are worked out against a BattleSystemSetup
 * passed in by the caller. Each test builds its own records, so the order of the tests does not
 * matter.
 */
#include "tuning/MilitaryConfig.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tuning/BattleSystemSetup.h"

namespace {

using Unit = MilitaryConfig::Unit;

TEST(MilitaryConfig, EmptyAndNullRecords) {
  MilitaryConfig empty;
  // "v" marks a record that is present and "x" a null one. After the flag come the cooldown
  // percentage and the AI tier, then the lengths of five lists, all empty here.
  EXPECT_EQ(MilitaryConfig::Serialize(empty), "v,False,0,0,0,0,0,0,0");
  auto back = MilitaryConfig::Deserialize("v,False,0,0,0,0,0,0,0");
  ASSERT_TRUE(back);
  EXPECT_EQ(MilitaryConfig::Serialize(*back), "v,False,0,0,0,0,0,0,0");

  EXPECT_EQ(MilitaryConfig::Serialize(static_cast<const MilitaryConfig*>(nullptr)), "x");
  EXPECT_EQ(MilitaryConfig::Deserialize("x"), nullptr);

  // Lists written as "-1" read back as empty lists, never null.
  auto missing = MilitaryConfig::Deserialize("v,True,5,2,-1,-1,-1,-1,-1");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->PowerCooldownReductionPercent(), 5);
  EXPECT_EQ(missing->AITier(), 2);
  EXPECT_TRUE(missing->GetAvailableUnits().empty());
  EXPECT_TRUE(missing->GetMasteries().empty());
  // The text is not kept as it was read: a list length of -1 comes back out as 0.
  EXPECT_EQ(MilitaryConfig::Serialize(*missing), "v,True,5,2,0,0,0,0,0");
  EXPECT_EQ(missing->GetUnit(1), nullptr);
}

TEST(MilitaryConfig, DefaultSetupRoundTrip) {
  MilitaryConfig c;
  c.CreateDefaultSetup();
  EXPECT_TRUE(c.Dirty());
  const std::string text = MilitaryConfig::Serialize(c);
  // The 3 and the two 6s are array lengths: three skill ranks, six equipment slots and six medal
  // flags. A change to one of these sizes changes the stored text of every unit.
  const std::string levies1 = "v,1,Levies,0,0,-1,-1,False,0,False,0,0,0,0,0,0,0,0,0,3,0,0,0,6,None,None,None,None,None,None,"
                              "6,0,0,0,0,0,0,None,0";
  // Searching backwards from position 0 can only match at the start, so this is a prefix test. The
  // 4 is the number of units.
  EXPECT_EQ(text.rfind("v,False,0,0,4," + levies1 + ",", 0), 0u) << text;
  // Reads as two assigned powers, four army places written as ID, x and y, one unlocked power, and
  // no masteries. The third place, "v,3,1,0", puts unit 3 at (1,0).
  EXPECT_NE(text.find(",2,v,None,0,0,0,v,SlayThemAll,1,0,0,4,v,1,0,0,v,2,0,2,v,3,1,0,v,4,1,2,1,v,SlayThemAll,1,0,0,0"),
            std::string::npos)
      << text;

  auto back = MilitaryConfig::Deserialize(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(MilitaryConfig::Serialize(*back), text);
  EXPECT_EQ(back->GetUnit(3)->Type(), UnitType::Hunters);
  EXPECT_TRUE(back->HasUnit(UnitType::Levies));
  EXPECT_FALSE(back->HasUnit(UnitType::Trebuchet));
  EXPECT_EQ(back->GetAssignedPowerAtIndex(1).Type, PowerType::SlayThemAll);
  EXPECT_THROW(back->GetAssignedPowerAtIndex(2), std::out_of_range);
  EXPECT_EQ(MilitaryConfig::ArmyUnitConfig::Serialize(*back->GetAssignedUnits()[0]), "v,1,0,0");
}

TEST(MilitaryConfig, MalformedTextIsRejected) {
  // In order: one unit is announced but the text ends, the flag is not a boolean, a power has an
  // unknown name, and two masteries are announced but one is given. The third text has the right
  // number of fields, so only the name can make it fail.
  for (const char* text : {"v,False,0,0,1", "v,maybe,0,0,0,0,0,0,0", "v,False,0,0,0,1,v,Nothing,0,0,0,0,0,0",
                           "v,False,0,0,0,0,0,0,2,Priest"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(MilitaryConfig::Deserialize(text), FormatError);
  }
  // An enumeration field may also be given as its number: 14 reads as Shepherd.
  auto masters = MilitaryConfig::Deserialize("v,False,0,0,0,0,0,0,2,Priest,14");
  ASSERT_TRUE(masters);
  EXPECT_TRUE(masters->HasMastery(MasterType::Shepherd));
}

TEST(MilitaryConfig, DirtyFlags) {
  MilitaryConfig c;
  c.CreateDefaultSetup();
  // CreateDefaultSetup leaves the record marked as changed, so the flag has to be cleared before a
  // later change can be seen.
  c.Dirty(false);
  EXPECT_FALSE(c.Dirty());
  c.GetUnit(2)->Experience(10);
  EXPECT_TRUE(c.Dirty());  // a unit's change shows on the record
  c.Dirty(true);
  c.Dirty(false);
  EXPECT_FALSE(c.GetUnit(2)->Dirty());  // clearing the record clears its units

  c.Dirty(true);
  EXPECT_FALSE(c.GetUnit(2)->Dirty());  // setting it does not set theirs
  c.Dirty(false);
  c.GetUnit(2)->Experience(10);  // same value: nothing changes
  EXPECT_FALSE(c.Dirty());
  // The false result does not mean that nothing happened. Swarm is not among the default powers,
  // yet the call still marks the record as changed.
  EXPECT_FALSE(c.SetPowerRank(PowerType::Swarm, 2));
  EXPECT_TRUE(c.Dirty());
}

TEST(MilitaryConfig, BuffTotals) {
  // Each buff is a different power of two, so a total shows exactly which parts went into it.
  // Attack is 1 + 2 + 4 = 7, and ranged attack is 4 + 32 + 64 = 100, which means the town's attack
  // buff counts there as well. Charge is 128 + 256 = 384, without the town buff.
  Unit u;
  u.AttackBuffUpgrade(1);
  u.AttackBuffItem(2);
  u.AttackBuffTown(4);
  u.DefenceBuffUpgrade(8);
  u.DefenceBuffItem(16);
  u.RangeAttackBuffUpgrade(32);
  u.RangeAttackBuffItem(64);
  u.ChargeBuffUpgrade(128);
  u.ChargeBuffItem(256);
  EXPECT_EQ(u.AttackBuffTotal(), 7);
  EXPECT_EQ(u.DefenceBuffTotal(), 24);
  EXPECT_EQ(u.RangeAttackBuffTotal(), 100);
  EXPECT_EQ(u.ChargeBuffTotal(), 384);
}

// Stat bands of 1, 2 and 3 steps per stat and rank: upgrade limits 4, 8 and 12.
std::unique_ptr<BattleSystemSetup> Settings() {
  // The limits follow from four stats that each fall in the single band: 4 x 1, 4 x 2 and 4 x 3.
  auto s = std::make_unique<BattleSystemSetup>();
  s->Units = Array2D<std::unique_ptr<BattleSystemSetup::UnitSetup>>(static_cast<int32_t>(UnitType::Count), 1);
  for (int32_t t = 0; t < static_cast<int32_t>(UnitType::Count); ++t) {
    (*s->Units)(t, 0) = std::make_unique<BattleSystemSetup::UnitSetup>();
    (*s->Units)(t, 0)->Type = static_cast<UnitType>(t);
  }
  for (auto* bands : {&s->NonchargeStatLimits, &s->ChargeStatLimits}) {
    bands->emplace();
    (*bands)->push_back(std::make_unique<BattleSystemSetup::StatLimitSetup>());
    (*bands)->back()->Max = 1000;
    (*bands)->back()->RankValues = std::vector<int32_t>{1, 2, 3};
  }
  return s;
}

// The upgrades all go into the attack buff, which is enough to move a unit's strength.
std::unique_ptr<Unit> MakeUnit(int32_t id, UnitType type, int32_t upgrades = 0) {
  auto u = std::make_unique<Unit>();
  u->ID(id);
  u->Type(type);
  u->AttackBuffUpgrade(upgrades);
  return u;
}

TEST(MilitaryConfig, UnitStrength) {
  auto s = Settings();
  // Strength rises by 1 over each stretch of four upgrades, in proportion within it: 6 upgrades
  // give 1 + 4/4 + 2/4 = 2.5. From 12 on it stays at 4.
  const std::pair<int32_t, float> cases[] = {{0, 1.0f}, {2, 1.5f}, {4, 2.0f}, {6, 2.5f}, {8, 3.0f},
                                             {12, 4.0f}, {13, 4.0f}, {100, 4.0f}};
  for (auto [upgrades, strength] : cases)
    EXPECT_FLOAT_EQ(MakeUnit(1, UnitType::Swordsmen, upgrades)->GetStrength(*s), strength) << upgrades;
  // Item buffs do not count, and artillery is always 1.
  auto u = MakeUnit(1, UnitType::Swordsmen);
  u->AttackBuffItem(10);
  EXPECT_FLOAT_EQ(u->GetStrength(*s), 1.0f);
  EXPECT_FLOAT_EQ(MakeUnit(1, UnitType::Trebuchet, 12)->GetStrength(*s), 1.0f);
}

TEST(MilitaryConfig, ArmyRank) {
  auto s = Settings();
  MilitaryConfig c;
  c.AddUnitToAvailableUnits(MakeUnit(1, UnitType::Swordsmen, 8));  // strength 3.0
  c.AddUnitToAvailableUnits(MakeUnit(2, UnitType::Mangonel));      // strength 1.0
  c.AddUnitToAssignedUnits(std::make_unique<MilitaryConfig::ArmyUnitConfig>(1, 0, 0));
  c.AddUnitToAssignedUnits(std::make_unique<MilitaryConfig::ArmyUnitConfig>(2, 2, 1));
  c.AddUnitToAssignedUnits(std::make_unique<MilitaryConfig::ArmyUnitConfig>(99, 0, 1));  // no such unit
  c.AddPowerToAssignedPowers(std::make_unique<MilitaryConfig::PowerConfig>(PowerType::None, 0));
  c.AddPowerToAssignedPowers(std::make_unique<MilitaryConfig::PowerConfig>(PowerType::SlayThemAll, 1));
  // 0.5 + max(1.95, 3.0) + max(1.95, 1.0) = 5.45
  EXPECT_EQ(c.GetArmyRank(*s), 5);
  EXPECT_EQ(c.ArtilleryUnitCount(), 1);
  EXPECT_EQ(c.GetAssignedSoldierUnitsCount(), 1);
  EXPECT_FALSE(c.IsArtilleryAssignedOnly());

  MilitaryConfig none;
  EXPECT_EQ(none.GetArmyRank(*s), 0);
  // With nobody assigned the answer is true, so a caller that needs actual artillery must also
  // look at the count.
  EXPECT_TRUE(none.IsArtilleryAssignedOnly());

  // The rank is capped at 26.
  MilitaryConfig big;
  // Nine units of strength 4.0 come to 36, well above the cap.
  for (int32_t id = 1; id <= 9; ++id) {
    big.AddUnitToAvailableUnits(MakeUnit(id, UnitType::Swordsmen, 12));
    big.AddUnitToAssignedUnits(std::make_unique<MilitaryConfig::ArmyUnitConfig>(id, 0, 0));
  }
  EXPECT_EQ(big.GetArmyRank(*s), 26);
}

TEST(MilitaryConfig, FormationValidity) {
  MilitaryConfig c;
  c.AddUnitToAvailableUnits(MakeUnit(1, UnitType::Swordsmen));
  c.AddUnitToAvailableUnits(MakeUnit(2, UnitType::Swordsmen));
  c.AddUnitToAvailableUnits(MakeUnit(3, UnitType::Trebuchet));
  c.AddUnitToAvailableUnits(MakeUnit(4, UnitType::Swordsmen));
  using A = MilitaryConfig::ArmyUnitConfig;
  // The cases hold pointers to these two lists, so both must outlive the table.
  const std::vector<IntVector2> none;
  const std::vector<IntVector2> artillerySlotLocked{{2, 1}};
  struct Case {
    const char* what;
    std::vector<A> army;
    const std::vector<IntVector2>* locked;
    bool valid;
  };
  // A(id, x, y) places a unit, and only unit 3 is artillery. A melee unit behind the front needs
  // the slot directly before it filled: at (2,0) it needs (1,0), and (0,0) alone is not enough. At
  // (2,1) melee is refused even with both slots before it filled, whereas artillery may stand
  // there unsupported unless that slot is locked. An empty army is valid.
  const Case cases[] = {
      {"empty", {}, &none, true},
      {"melee at (1,0) alone", {A(1, 1, 0)}, &none, false},
      {"melee at (1,0) behind (0,0)", {A(1, 1, 0), A(2, 0, 0)}, &none, true},
      {"melee at (2,1)", {A(1, 0, 1), A(2, 1, 1), A(4, 2, 1)}, &none, false},
      {"melee at (2,0) behind (1,0)", {A(1, 0, 0), A(2, 1, 0), A(4, 2, 0)}, &none, true},
      {"melee at (2,0) without (1,0)", {A(1, 0, 0), A(4, 2, 0)}, &none, false},
      {"artillery at (2,1)", {A(3, 2, 1)}, &none, true},
      {"artillery at (2,1) locked", {A(3, 2, 1)}, &artillerySlotLocked, false},
      {"artillery at (0,0)", {A(3, 0, 0)}, &none, false},
      {"unknown unit", {A(9, 0, 0)}, &none, false},
      {"unit twice", {A(1, 0, 0), A(1, 0, 1)}, &none, false},
      {"slot twice", {A(1, 0, 0), A(2, 0, 0)}, &none, false},
      {"outside the grid", {A(1, -1, 0)}, &none, false},
      {"outside the grid in y", {A(1, 0, 3)}, &none, false},
  };
  for (const auto& k : cases) EXPECT_EQ(c.IsValidArmyConfig(k.army, *k.locked), k.valid) << k.what;
}

TEST(MilitaryConfig, LockableSlots) {
  EXPECT_EQ(MilitaryConfig::GetGatedContentTypeForSlot(2, 0), GatedContentType::ArmySlot9);
  EXPECT_EQ(MilitaryConfig::GetGatedContentTypeForSlot(1, 1), GatedContentType::ArmySlot6);
  EXPECT_EQ(MilitaryConfig::GetGatedContentTypeForSlot(0, 0), GatedContentType::None);
  // The predicate answers whether a content type is unlocked. ArmySlot6 answers true and its slot
  // (1,1) is left out, while ArmySlot9 answers false and its slot (2,0) is returned.
  auto locked = MilitaryConfig::GetLockedArmySlots(
      [](GatedContentType t) { return t == GatedContentType::ArmySlot6 || t == GatedContentType::ArmySlot8; });
  EXPECT_EQ(locked, (std::vector<IntVector2>{{2, 2}, {2, 0}}));
}

TEST(MilitaryConfig, PowerAndMasteryLists) {
  MilitaryConfig c;
  c.CreateDefaultSetup();
  EXPECT_TRUE(c.IsPowerUnlocked(PowerType::SlayThemAll));
  EXPECT_TRUE(c.SetPowerRank(PowerType::SlayThemAll, 3));
  EXPECT_EQ(c.GetPowerRank(PowerType::SlayThemAll), 3);
  // An assigned power carries its own rank, so raising the unlocked power to 3 leaves the assigned
  // one at 1.
  EXPECT_EQ(c.GetAssignedPowerRank(PowerType::SlayThemAll), 1);
  c.RemovePowerFromAssignedPowers(PowerType::SlayThemAll);
  EXPECT_FALSE(c.HasAssignedPower(PowerType::SlayThemAll));
  EXPECT_TRUE(c.HasAssignedPower(PowerType::None));

  // Masteries are kept with repeats. Two additions need two removals before HasMastery turns
  // false.
  c.AddMastery(MasterType::Bishop);
  c.AddMastery(MasterType::Bishop);
  c.RemoveMastery(MasterType::Bishop);
  EXPECT_TRUE(c.HasMastery(MasterType::Bishop));
  c.RemoveMastery(MasterType::Bishop);
  EXPECT_FALSE(c.HasMastery(MasterType::Bishop));

  // Removing units does not touch the assignments: four remain, but only the two whose units still
  // exist are counted below.
  EXPECT_EQ(c.RemoveUnitsFromAvailableUnits([](const Unit& u) { return u.Type() == UnitType::Levies; }), 2);
  EXPECT_EQ(c.GetAvailableUnits().size(), 2u);
  // Assignments of units that are gone are skipped by the queries.
  EXPECT_EQ(c.GetAssignedSoldierUnitsCount(), 2);
}

TEST(MilitaryConfig, UnitSlotAccessors) {
  Unit u;
  // An index of -1 gives rank 0, but an index past the end throws.
  EXPECT_EQ(u.GetSkillRank(-1), 0);
  EXPECT_THROW(u.GetSkillRank(3), std::out_of_range);
  EXPECT_THROW(u.IsMedalEquipped(6), std::out_of_range);
  EXPECT_THROW(u.EquipItemInSlot(6, EquipmentItemType::StDavidMedal), std::out_of_range);
  u.EquipItemInSlot(5, EquipmentItemType::StDavidMedal);
  EXPECT_TRUE(u.HasEquipmentItem(EquipmentItemType::StDavidMedal));

  // A unit whose text gives shorter slot arrays stays safe to query.
  auto short_unit = Unit::Deserialize("v,1,Levies,0,0,-1,-1,False,0,False,0,0,0,0,0,0,0,0,0,0,0,0,None,0");
  ASSERT_TRUE(short_unit);
  EXPECT_THROW(short_unit->GetSkillRank(0), std::out_of_range);
  EXPECT_FALSE(short_unit->HasEquipmentItem(EquipmentItemType::None));
}

}  // namespace
