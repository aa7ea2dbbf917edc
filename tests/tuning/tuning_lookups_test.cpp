/*
 * Checks the lookups and small formulas of BattleSystemSetup: costs, rewards, battle types,
 * missions, upgrade limits, equipment, powers and prices. Each test fills just the tables its
 * lookups read, often leaving gaps or null entries to fix what happens when data is absent.
 * SetupWithUnits builds the larger fixture shared by the stat and equipment tests. There a
 * MilitaryConfig::Unit supplies the player's side, such as experience, ranks and worn items, and
 * the setup supplies limits and costs. The lookups differ in how they report failure, by a default
 * value, a null pointer or an exception, and the expectations fix which one applies.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"

namespace {

using ACC = BattleSystemSetup::ActionCompleteCost;

TEST(TuningLookups, SpeedupCostRules) {
  BattleSystemSetup s;
  // Starts as Food to show that the call overwrites the resource even without a cost table. The
  // answer is then 0 Silver.
  ResourceType r = ResourceType::Food;
  EXPECT_EQ(s.GetSpeedupCost(r, GridCellType::Farm, CellActionType::Construct), 0);
  EXPECT_EQ(r, ResourceType::Silver);

  s.ActionCompleteCosts.emplace();
  auto& list = *s.ActionCompleteCosts;
  // Order matters in this list. An exact match takes the first entry, so Wood 7 beats Food 9.
  // Among entries with cell None the last one wins whatever its action, which is why Tavern with
  // Construct gets the Silver 5 entered for Upgrading. The null entry must be passed over.
  list.push_back(std::make_unique<ACC>(GridCellType::None, CellActionType::None, ResourceType::Gold, 2));
  list.push_back(std::make_unique<ACC>(GridCellType::Farm, CellActionType::Construct, ResourceType::Wood, 7));
  list.push_back(nullptr);
  list.push_back(std::make_unique<ACC>(GridCellType::Farm, CellActionType::Construct, ResourceType::Food, 9));
  list.push_back(std::make_unique<ACC>(GridCellType::None, CellActionType::Upgrading, ResourceType::Silver, 5));

  struct Case {
    GridCellType cell;
    CellActionType action;
    int32_t multiplier;
    ResourceType resource;
  };
  const Case cases[] = {
      {GridCellType::Farm, CellActionType::Construct, 7, ResourceType::Wood},      // first exact entry
      {GridCellType::Farm, CellActionType::Upgrading, 5, ResourceType::Silver},    // the later default wins
      {GridCellType::Tavern, CellActionType::Construct, 5, ResourceType::Silver},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.cell));
    // Any appears in no cost entry, so a call that failed to write the resource would show up.
    ResourceType out = ResourceType::Any;
    EXPECT_EQ(s.GetSpeedupCost(out, c.cell, c.action), c.multiplier);
    EXPECT_EQ(out, c.resource);
  }
}

TEST(TuningLookups, MissionDifficultyFromTheRankRow) {
  BattleSystemSetup s;
  // With this row the results are Easy up to 0, Normal up to 2, Challenging below 4, Brutal below
  // 6 and Insane from 6 on. The 7 in column 2 stands out of order and affects none of them: rank 4
  // is already Brutal.
  const int32_t row[5] = {0, 2, 7, 4, 6};
  for (int c = 0; c < 5; ++c) (*s.RewardTable->ArmyVsMissionRanks)(3, c) = row[c];
  const std::pair<int32_t, DifficultyType> cases[] = {
      {-1, DifficultyType::Easy},       {0, DifficultyType::Easy},    {1, DifficultyType::Normal},
      {2, DifficultyType::Normal},      {3, DifficultyType::Challenging}, {4, DifficultyType::Brutal},
      {5, DifficultyType::Brutal},      {6, DifficultyType::Insane},  {100, DifficultyType::Insane},
  };
  for (auto [missionRank, expected] : cases)
    EXPECT_EQ(s.GetMissionDifficulty(3, missionRank), expected) << missionRank;
  EXPECT_THROW(s.GetMissionDifficulty(30, 1), std::out_of_range);
}

TEST(TuningLookups, SilverRewardTruncatesAndNeverGoesNegative) {
  BattleSystemSetup s;
  (*s.RewardTable->Silver)[2] = 7;
  (*s.RewardTable->SilverModifier)[static_cast<int>(DifficultyType::Easy)] = -50;
  (*s.RewardTable->SilverModifier)[static_cast<int>(DifficultyType::Brutal)] = -250;
  (*s.RewardTable->SilverModifier)[static_cast<int>(DifficultyType::Insane)] = 100;
  // The modifier's share is truncated before it is added: 50 % of 7 is 3.5, cut to 3, and 7 - 3 =
  // 4. Truncating the final 3.5 would give 3. For Brutal, 7 - 17 is below zero and becomes 0.
  EXPECT_EQ(s.GetSilverReward(2, DifficultyType::Easy), 4);
  EXPECT_EQ(s.GetSilverReward(2, DifficultyType::Brutal), 0);
  EXPECT_EQ(s.GetSilverReward(2, DifficultyType::Insane), 14);
}

TEST(TuningLookups, RealmQuestHonour) {
  BattleSystemSetup s;
  s.Tier1QuestLevelDeltaHonorPercent = 10;
  s.Tier2QuestLevelDeltaHonorPercent = 20;
  s.Tier3QuestLevelDeltaHonorPercent = 50;
  s.HonorLevelRewards.emplace();
  // Levels run from 0 to 13, so 14 is the first level without an entry. Level 0 has no level
  // before it to take a difference from, and its quests earn 0.
  for (int32_t level = 0; level < 14; ++level) {
    auto r = std::make_unique<BattleSystemSetup::HonorLevelReward>();
    r->Level = level;
    r->RequiredHonor = level * level * 10;  // delta from level-1 to level is 10 (2 level - 1)
    s.HonorLevelRewards->push_back(std::move(r));
  }
  struct Case {
    const char* label;
    int32_t honour;
  };
  // For level 12 the difference is 1440 - 1210 = 230, and 50 % of that is 115. For level 2 it is
  // 40 - 10 = 30, which gives 3, 6 or 15 depending on the tier.
  const Case cases[] = {
      {"Realm_Level12_Quest3", 115},  // level 12: delta 230, tier 3: 50 %
      {"Realm_Level2_Quest1", 3},     // level 2: delta 30, tier 1: 10 %
      {"Realm_Level2_Quest2", 6},
      {"Realm_Level2_Quest7", 15},    // tiers above 3 count as tier 3
      {"Realm_Level0_Quest1", 0},
      {"Realm_LevelX_Quest1", 0},     // no level reads as level 0
      {"Other_Level2_Quest1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(s.CalcHonorRewardForRealmQuest(c.label), c.honour) << c.label;

  // The two numbers are treated differently: an unreadable level counts as 0, but an unreadable
  // quest number throws, as does a label with no quest part.
  EXPECT_THROW(s.CalcHonorRewardForRealmQuest("Realm_Level2"), std::invalid_argument);
  EXPECT_THROW(s.CalcHonorRewardForRealmQuest("Realm_Level2_QuestA"), FormatError);
  EXPECT_THROW(s.CalcHonorRewardForRealmQuest("Realm_Level14_Quest1"), std::out_of_range);
}

TEST(TuningLookups, BattleTypeAndFirstBlood) {
  BattleSystemSetup s;
  s.Missions.emplace();
  s.Missions->push_back(std::make_unique<BattleSystemSetup::MissionSetup>());
  // This name also has the shape of a region army. It is listed as a mission and so comes out as
  // Mission, while the unlisted Region4Army comes out as Tower.
  s.Missions->back()->Name = "Region3Army";
  s.Quests.emplace();
  s.Quests->push_back(std::make_unique<BattleSystemSetup::QuestSetup>());
  (*s.Quests->back()->MissionNames)[4] = "QuestFight";
  s.InvadersSettings = std::make_unique<BattleSystemSetup::InvadersSetup>();
  s.InvadersSettings->Regions5Invaders = std::vector<CommaString>{"Inv"};
  s.InvadersSettings->Regions6Raiders = std::vector<CommaString>{"Raid"};

  const std::pair<const char*, BattleType> cases[] = {
      {"FTUEBanditCamp", BattleType::Tutorial}, {"QuestFight", BattleType::Quest},
      {"Region3Army", BattleType::Mission},     {"Region4Army", BattleType::Tower},
      {"PVP", BattleType::PVP},                 {"Inv", BattleType::Invaders},
      {"Raid", BattleType::Raiders},            {"anything", BattleType::Mission},
  };
  // An identifier that matches nothing falls back to Mission, so that result does not prove the
  // mission exists.
  for (auto [id, type] : cases) EXPECT_EQ(s.GetBattleType(id), type) << id;

  EXPECT_FALSE(BattleSystemSetup::CanApplyFirstBloodToBattle(BattleType::Mission, 0, false));
  EXPECT_TRUE(BattleSystemSetup::CanApplyFirstBloodToBattle(BattleType::Quest, 1, false));
  EXPECT_FALSE(BattleSystemSetup::CanApplyFirstBloodToBattle(BattleType::Tutorial, 3, false));
  // Differs from the accepted Quest call only in the last flag, which is enough to refuse it. The
  // neighbouring calls show that the battle type can also refuse, even with a higher number.
  EXPECT_FALSE(BattleSystemSetup::CanApplyFirstBloodToBattle(BattleType::Quest, 1, true));
  EXPECT_FALSE(BattleSystemSetup::CanApplyFirstBloodToBattle(BattleType::None, 2, false));
}

TEST(TuningLookups, MissionNameLookups) {
  BattleSystemSetup s;
  s.Missions.emplace();
  s.SpecialMissions.emplace();
  // The list is a generic parameter so that one helper can fill both the ordinary and the special
  // missions.
  auto add = [](auto& list, const char* name, const char* id) {
    list->push_back(std::make_unique<BattleSystemSetup::MissionSetup>());
    list->back()->Name = name;
    list->back()->NameStringID = id;
  };
  add(s.Missions, "Alpha", "MT_Alpha");
  add(s.SpecialMissions, "Special", "SP_Special");
  // A search that finds nothing has to walk past this null entry, as the lookup of "special" does.
  s.Missions->push_back(nullptr);
  EXPECT_EQ(s.GetMission("Special"), (*s.SpecialMissions)[0].get());
  EXPECT_EQ(s.GetMission("special"), nullptr);
  // This lookup matches the NameStringID without regard to case, whereas GetMission matches Name
  // exactly.
  EXPECT_EQ(s.GetMissionCaseInsentitive("sp_SPECIAL"), (*s.SpecialMissions)[0].get());
  EXPECT_EQ(s.GetMissionNameStringID("Alpha"), "MT_Alpha");
  EXPECT_EQ(s.GetMissionNameStringID("Nope"), "N/A");
  EXPECT_TRUE(s.IsPlayableMission("Alpha"));
  // Only the ordinary list counts as playable, although GetMission finds names in both.
  EXPECT_FALSE(s.IsPlayableMission("Special"));
  EXPECT_EQ(s.GetMission(0), (*s.Missions)[0].get());
  // An index outside the list gives null and does not throw, so callers must test the result.
  EXPECT_EQ(s.GetMission(5), nullptr);
  EXPECT_EQ(s.GetMission(-1), nullptr);
}

// A record with one setup per unit type at tier 0 (and 1), stat bands and skills.
std::unique_ptr<BattleSystemSetup> SetupWithUnits() {
  auto s = std::make_unique<BattleSystemSetup>();
  // The table is addressed by unit type and tier, and each cell must be filled, since a fresh
  // table holds null pointers.
  s->Units = Array2D<std::unique_ptr<BattleSystemSetup::UnitSetup>>(static_cast<int32_t>(UnitType::Count), 2);
  for (int32_t t = 0; t < static_cast<int32_t>(UnitType::Count); ++t) {
    for (int32_t tier = 0; tier < 2; ++tier) {
      auto u = std::make_unique<BattleSystemSetup::UnitSetup>();
      u->Type = static_cast<UnitType>(t);
      u->TierIndex = tier;
      u->SoldierCountX = 5;
      u->SoldierCountY = 2;
      u->Attack = 10;
      u->Charge = 10;
      u->ContactWeapon = ContactWeaponType::ShortSword;
      u->Armour = ArmourType::Cloth;
      // The order of these two entries sets the skill index used with a unit: 0 is Rally and 1 is
      // Enrage.
      u->Skills.emplace();
      u->Skills->push_back(std::make_unique<BattleSystemSetup::UnitSetup::SkillSetup>());
      u->Skills->back()->Type = SkillType::Rally;
      u->Skills->push_back(std::make_unique<BattleSystemSetup::UnitSetup::SkillSetup>());
      u->Skills->back()->Type = SkillType::Enrage;
      (*s->Units)(t, tier) = std::move(u);
    }
  }
  // Bands: base values up to 5 allow 1/2/3 steps per stat, up to 100 allow 4/6/8.
  for (auto* bands : {&s->NonchargeStatLimits, &s->ChargeStatLimits}) {
    bands->emplace();
    for (auto [max, r0, r1, r2] : {std::tuple{5, 1, 2, 3}, std::tuple{100, 4, 6, 8}}) {
      auto b = std::make_unique<BattleSystemSetup::StatLimitSetup>();
      b->Max = max;
      b->RankValues = std::vector<int32_t>{r0, r1, r2};
      (*bands)->push_back(std::move(b));
    }
  }
  // Columns count from 0 while skill ranks count from 1, so column 1 holds the value for rank 2.
  // That is the 25 read back through GetActiveSkillValue.
  s->SkillValues = Array2D<int32_t>(static_cast<int32_t>(SkillType::Count), 3);
  (*s->SkillValues)(static_cast<int32_t>(SkillType::Enrage), 1) = 25;
  s->StatExperienceCost = 10;
  s->SkillExperienceCosts = std::vector<int32_t>{100, 200};
  return s;
}

TEST(TuningLookups, StatLimitsAndUpgradeChecks) {
  auto s = SetupWithUnits();
  // Attack 10 and Charge 10 fall in the second band; Defence and RangeAttack 0 in the first.
  EXPECT_EQ(s->GetStatLimit(UnitType::Swordsmen, 0, 1, StatType::Attack), 6);
  EXPECT_EQ(s->GetStatLimit(UnitType::Swordsmen, 0, 1, StatType::Defence), 2);
  // The sum takes Attack, Defence, RangeAttack and Charge at rank 0. The two base values of 10
  // allow 4 steps each, and the two of 0 allow 1 each.
  EXPECT_EQ(s->GetUpgradeLimit(UnitType::Swordsmen, 0, 0), 4 + 1 + 1 + 4);

  MilitaryConfig::Unit u;
  u.Type(UnitType::Swordsmen);
  u.Experience(25);
  EXPECT_EQ(s->GetUpgradeStatExperienceCost(u, StatType::Attack), 10);
  EXPECT_EQ(s->GetUpgradeStatExperienceCost(u, StatType::None), -1);
  EXPECT_EQ(s->CanUnitUpgradeStat(u, StatType::Attack), BattleSystemSetup::CanUpgradeMessageType::Possible);
  // Four steps is the whole allowance of rank 0, so a higher rank is needed first. Eight is the
  // allowance of the last rank, after which nothing helps.
  u.AttackBuffUpgrade(4);
  EXPECT_EQ(s->CanUnitUpgradeStat(u, StatType::Attack), BattleSystemSetup::CanUpgradeMessageType::NeedToUpgradeRank);
  u.AttackBuffUpgrade(8);
  EXPECT_EQ(s->CanUnitUpgradeStat(u, StatType::Attack), BattleSystemSetup::CanUpgradeMessageType::MaxedOut);
  // Two upgrades are below the limit of 4, so experience decides. The first step cost 10, but the
  // next one here costs more than the 25 available, so the price grows with the upgrades already
  // bought.
  u.AttackBuffUpgrade(2);
  EXPECT_EQ(s->CanUnitUpgradeStat(u, StatType::Attack),
            BattleSystemSetup::CanUpgradeMessageType::InsufficientExperience);

  // Skill points go into one skill only, even before that skill is maxed out.
  MilitaryConfig::Unit k;
  k.Type(UnitType::Swordsmen);
  k.Experience(1000);
  EXPECT_EQ(s->CanUnitUpgradeSkill(k, 0), BattleSystemSetup::CanUpgradeMessageType::Possible);
  // The arguments are the skill index and then the rank. One point in skill 1 closes skill 0, and
  // the unit's own rank must rise before skill 1 can go further.
  k.SetSkillRank(1, 1);
  EXPECT_EQ(s->CanUnitUpgradeSkill(k, 0), BattleSystemSetup::CanUpgradeMessageType::AlreadySpentPointsOnAnotherSkill);
  EXPECT_EQ(s->CanUnitUpgradeSkill(k, 1), BattleSystemSetup::CanUpgradeMessageType::NeedToUpgradeRank);
  // The cost list is read at the rank already reached: rank 1 gives the second entry, 200. At rank
  // 3 no entry is left and the answer is -1.
  EXPECT_EQ(s->GetUpgradeSkillExperienceCost(k), 200);
  k.SetSkillRank(1, 3);
  EXPECT_EQ(s->CanUnitUpgradeSkill(k, 1), BattleSystemSetup::CanUpgradeMessageType::MaxedOut);
  EXPECT_EQ(s->GetUpgradeSkillExperienceCost(k), -1);

  // The active skill: the first skill type with a rank above 0.
  EXPECT_EQ(k.GetActiveSkillType(*s), SkillType::Enrage);
  k.SetSkillRank(1, 2);
  EXPECT_EQ(k.GetActiveSkillValue(*s), 25);
}

TEST(TuningLookups, MinimumStatBeforeUpgradingRank) {
  struct Case {
    int32_t rank;
    int32_t upgrades;
    int32_t expected;
  };
  // The result is how many upgrades are still needed to reach 5 x (rank + 1), reported only when
  // it lies between 1 and 5. At rank 1 with 7 upgrades it is 10 - 7 = 3. With 4 upgrades it would
  // be 6, and with the target reached it is 0, and both give -1.
  const Case cases[] = {{0, 0, 5}, {0, 4, 1}, {0, 5, -1}, {1, 4, -1}, {1, 7, 3}, {3, 20, -1}};
  for (const auto& c : cases) {
    MilitaryConfig::Unit u;
    u.RankIndex(c.rank);
    u.DefenceBuffUpgrade(c.upgrades);
    EXPECT_EQ(BattleSystemSetup::MinimumStatBeforeUpgradingRank(u), c.expected) << c.rank << " " << c.upgrades;
  }
}

TEST(TuningLookups, SoldierCountsAndEquipment) {
  auto s = SetupWithUnits();
  // Both counts are output parameters. For Swordsmen the width stays at 5 and the depth doubles
  // from 2 to 4.
  int32_t x = 0, y = 0;
  s->GetUnitSoldierCount(UnitType::Swordsmen, 2, x, y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 4);
  s->GetUnitSoldierCount(UnitType::Levies, 2, x, y);
  EXPECT_EQ(y, 2);  // militia keep their depth

  using E = EquipmentType;
  EXPECT_EQ(s->GetEquipmentTabs(UnitType::Swordsmen), (std::vector<E>{E::Weapon, E::Armour, E::Medal, E::Medal, E::Medal}));
  // Three tabs hold medals and this lookup gives the first. The one below lists them all, and a
  // type with no tab gives -1.
  EXPECT_EQ(s->GetTabWithEquipmentItemType(UnitType::Swordsmen, E::Medal), 2);
  EXPECT_EQ(s->GetTabsWithEquipmentItemType(UnitType::Swordsmen, E::Medal), (std::vector<int32_t>{2, 3, 4}));
  EXPECT_EQ(s->GetTabWithEquipmentItemType(UnitType::Swordsmen, E::Shield), -1);
  EXPECT_EQ(s->GetEquipmentItemType(UnitType::Swordsmen, 3, 0), EquipmentItemType::StAndrewMedal);
  // The choices on a gear tab begin at T1, so index 2 is T3. T0 is not among them.
  EXPECT_EQ(s->GetEquipmentItemType(UnitType::Swordsmen, 1, 2), EquipmentItemType::T3SuperiorArmour);

  const std::pair<EquipmentItemType, E> items[] = {
      {EquipmentItemType::None, E::None},          {EquipmentItemType::T0SuperiorArmour, E::Armour},
      {EquipmentItemType::T3SuperiorShield, E::Shield}, {EquipmentItemType::T0SuperiorWeapon, E::Weapon},
      {EquipmentItemType::T3SuperiorRangeWeapon, E::RangeWeapon}, {EquipmentItemType::StEustaceMedal, E::Medal},
      {EquipmentItemType::Count, E::None},
  };
  for (auto [item, type] : items) {
    EXPECT_EQ(BattleSystemSetup::GetEquipmentTypeFromItem(item), type);
    // None and the medals have no tier, so the way back from type and tier to item applies to gear
    // only.
    if (type != E::None && type != E::Medal) {
      // Gear items are numbered from 1 in runs of four tiers. Taking off 1 and keeping the
      // remainder by 4 leaves the tier, so a T3 item gives 3.
      int32_t tier = (static_cast<int32_t>(item) - 1) % 4;
      EXPECT_EQ(BattleSystemSetup::GetEquipmentItemType(type, tier), item);
    }
  }
  EXPECT_TRUE(BattleSystemSetup::IsEquipmentABetterThanB(EquipmentItemType::T2SuperiorWeapon,
                                                         EquipmentItemType::T1SuperiorWeapon));
  // Items of different types do not compare: a T2 shield is not better than a T1 weapon despite
  // its higher tier.
  EXPECT_FALSE(BattleSystemSetup::IsEquipmentABetterThanB(EquipmentItemType::T2SuperiorShield,
                                                          EquipmentItemType::T1SuperiorWeapon));

  // Equipping a weapon moves the item attack buff by the value difference.
  s->Equipments = std::vector<std::unique_ptr<BattleSystemSetup::EquipmentSetup>>(21);
  for (auto [item, value] : {std::pair{EquipmentItemType::T1SuperiorWeapon, 3},
                             std::pair{EquipmentItemType::T2SuperiorWeapon, 7}}) {
    (*s->Equipments)[static_cast<int>(item)] = std::make_unique<BattleSystemSetup::EquipmentSetup>();
    (*s->Equipments)[static_cast<int>(item)]->Value = value;
  }
  MilitaryConfig::Unit u;
  u.Type(UnitType::Swordsmen);
  u.AssignEquipmentTypeToTab(0, EquipmentItemType::T1SuperiorWeapon, *s);
  EXPECT_EQ(u.AttackBuffItem(), 3);
  // The old weapon's value comes off as the new one goes on: 3 + (7 - 3) = 7. Adding without the
  // subtraction would leave 10.
  u.AssignEquipmentTypeToTab(0, EquipmentItemType::T2SuperiorWeapon, *s);
  EXPECT_EQ(u.AttackBuffItem(), 7);
  EXPECT_EQ(s->GetEquipmentAttackBuff(u), 7);
  u.AssignEquipmentTypeToTab(2, EquipmentItemType::StDavidMedal, *s);  // medals do not go through here
  EXPECT_EQ(u.GetEquipmentItemTypeForSlot(2), EquipmentItemType::None);

  BattleSystemSetup::BuyMedal(u, EquipmentItemType::StGeorgeMedal);
  // The medal flags have their own numbering: StGeorgeMedal is flag 1 here, although its index in
  // the crafting section is 3.
  EXPECT_TRUE(u.IsMedalEquipped(1));
  EXPECT_TRUE(BattleSystemSetup::IsMedalPaidFor(u, EquipmentItemType::StGeorgeMedal));
  EXPECT_FALSE(BattleSystemSetup::IsMedalPaidFor(u, EquipmentItemType::StDavidMedal));
  // Asking about an item that is not a medal gives false and does not throw.
  EXPECT_FALSE(BattleSystemSetup::IsMedalPaidFor(u, EquipmentItemType::T1SuperiorWeapon));
}

TEST(TuningLookups, PowersAndMasters) {
  BattleSystemSetup s;
  s.Powers = std::vector<std::unique_ptr<BattleSystemSetup::PowerSetup>>(static_cast<int>(PowerType::Count));
  // Starting at 1 leaves the first place null, so the lookups that search this table must pass
  // over it.
  for (int t = 1; t < static_cast<int>(PowerType::Count); ++t) {
    auto p = std::make_unique<BattleSystemSetup::PowerSetup>();
    // Index runs opposite to the type number, so a lookup that mixed up the two would give the
    // wrong power. Index 4 belongs to type number 6.
    p->Index = 10 - t;
    p->RankValues = std::vector<int32_t>{t, 2 * t, 3 * t};
    p->ActiveDuration = 100;
    p->RefreshDuration = 60;
    (*s.Powers)[t] = std::move(p);
  }
  EXPECT_EQ(s.GetPowerType(4), PowerType::SlayThemAll);
  EXPECT_EQ(s.GetPowerType(42), PowerType::None);
  EXPECT_EQ(s.GetPowerActiveDuration(PowerType::ShieldWall, 2), 110);
  EXPECT_EQ(s.GetPowerActiveDuration(PowerType::ShieldWall, 0), 100);
  // Rank works in opposite directions: it lengthens the active time, from 100 to 110 above, and
  // shortens the refresh time, from 60 to 54. Rank 0 leaves the base duration as it is.
  EXPECT_EQ(s.GetPowerRefreshDuration(PowerType::Overwhelm, 3), 54);

  s.MasterTypeDetails.emplace();
  s.MasterTypeDetails->push_back(std::make_unique<BattleSystemSetup::MasterDetails>(
      MasterType::KnightInstructor, nullptr, MasterEffectType::IncreasedReinforcePower, 40, std::vector<GridCellType>{}));
  const std::vector<MasterEffectType> effects{MasterEffectType::IncreasedReinforcePower};
  EXPECT_EQ(s.GetPowerValue(PowerType::Reinforce, 0, &effects, UnitType::Swordsmen), 40);
  // The master's 40 and the rank's 6 add up. The 40 does not reach LightCavalry, and a null effect
  // list means no master bonus, so both of those cases keep only the 6.
  EXPECT_EQ(s.GetPowerValue(PowerType::Reinforce, 2, &effects, UnitType::Swordsmen), 46);
  EXPECT_EQ(s.GetPowerValue(PowerType::Reinforce, 2, &effects, UnitType::LightCavalry), 6);
  EXPECT_EQ(s.GetPowerValue(PowerType::Reinforce, 2, nullptr, UnitType::Swordsmen), 6);

  EXPECT_EQ(s.GetMasterDetailsByType(MasterType::KnightInstructor).EffectValue, 40);
  // The exception is caught by hand because its text is checked too. FAIL makes the test break if
  // nothing is thrown.
  try {
    s.GetMasterDetailsByType(MasterType::Bishop);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Bishop not found in m_masterTypeDetails");
  }
  try {
    s.GetMasterDetailsByEffect(MasterEffectType::GamblingReset);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "GetMasterDetailsByEffect GamblingReset not found!");
  }
}

TEST(TuningLookups, PricesAndIndexErrors) {
  BattleSystemSetup s;
  EXPECT_THROW(s.GetGoldCost(GoldCostType::Speedup), std::out_of_range);  // no table
  // The table has Count entries, so CR_Position_34 at 303 is the last valid index and Count itself
  // is already outside.
  s.GoldCosts = std::vector<int32_t>(static_cast<int>(GoldCostType::Count));
  (*s.GoldCosts)[static_cast<int>(GoldCostType::CR_Position_34)] = 77;
  EXPECT_EQ(s.GetGoldCost(GoldCostType::CR_Position_34), 77);
  EXPECT_THROW(s.GetGoldCost(GoldCostType::Count), std::out_of_range);

  s.ZEVAGoldRewards = std::vector<int32_t>{500, 300};
  EXPECT_EQ(s.ZEVAPositionGoldReward(1), 300);
  // Positions outside the list earn 0 on both sides, unlike the gold costs above, which throw.
  EXPECT_EQ(s.ZEVAPositionGoldReward(2), 0);
  EXPECT_EQ(s.ZEVAPositionGoldReward(-1), 0);

  s.AdvisorEffectPercentages = std::vector<int32_t>{10, 20, 30};
  // None has no place in the table: it gives 0, not the 10 at the front.
  EXPECT_EQ(s.GetAdvisorEffectPercent(AdvisorEffectType::None), 0);
  EXPECT_EQ(s.GetAdvisorEffectPercent(AdvisorEffectType::Political), 30);

  BattleSystemSetup::ShopPackageSetup p;
  p.CostCentsInUsd = 1;
  p.CostCentsInGbp = 2;
  p.CostCentsInEur = 3;
  EXPECT_EQ(p.GetCost(CurrencyType::Eur), 3);
  EXPECT_EQ(p.GetCost(CurrencyType::GBP), 2);
  // Yen has no price set here and gets the USD amount, 1.
  EXPECT_EQ(p.GetCost(CurrencyType::Yen), 1);
}

}  // namespace
