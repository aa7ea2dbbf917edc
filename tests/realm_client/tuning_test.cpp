/*
 * Feeds hand-written tuning texts through StringTextReader into the client's tuning tables and its
 * building and herd records, then asks them for prices, times and ranges. ClientRealmTuning is
 * questioned directly first, and later through the realm state and a structure, which read the
 * same tables. kTuningMessage serves several tests, and its numbers mostly run upward so that a
 * returned value tells which position was read. The building and herd tables are class-wide, so
 * the test that fills them empties them again.
 */
#include <gtest/gtest.h>

#include "realm/client/ClientTuningRecords.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "realm/display/ClientStructure.h"
#include "tests/realm_client/realm_client_fixture.h"

namespace realm_client_testing {
namespace {

// Between two entries the price is linear in the seconds, and the multiplier is applied to the
// result. 1830 lies halfway from 60 to 3600, so the price is 10 + 0.5 x 90 = 55, doubled to 110.
// Durations outside the table take the nearest entry's price: 30 seconds cost 10 x 2 = 20 and 7200
// cost 100 x 2 = 200.
TEST(SpeedupPrice, InterpolatesInsideTheTableAndNeverFallsBeyondIt) {
  const std::vector<SpeedupCostPair> table{{60, 10}, {3600, 100}};
  EXPECT_EQ(ClientRealmTuning::GetGeneralSpeedCost(table, 1830, 2), 110);
  EXPECT_EQ(ClientRealmTuning::GetGeneralSpeedCost(table, 30, 2), 20);
  EXPECT_EQ(ClientRealmTuning::GetGeneralSpeedCost(table, 3600, 2), 200);
  const int32_t beyond = ClientRealmTuning::GetGeneralSpeedCost(table, 7200, 2);
  EXPECT_GE(beyond, ClientRealmTuning::GetGeneralSpeedCost(table, 1830, 2));
  EXPECT_EQ(beyond, 200);
  // Healing prices carry no multiplier.
  EXPECT_EQ(ClientRealmTuning::GetGeneralSpeedCost(table, 1830, std::nullopt), 55);
  EXPECT_EQ(ClientRealmTuning::GetGeneralSpeedCost(table, 7200, std::nullopt), 100);
  // A single entry prices every duration alike, without the multiplier.
  const std::vector<SpeedupCostPair> single{{60, 10}};
  for (int32_t seconds : {1, 60, 100000}) EXPECT_EQ(ClientRealmTuning::GetGeneralSpeedCost(single, seconds, 2), 10);
  // Two entries with the same seconds do not divide by zero.
  const std::vector<SpeedupCostPair> flat{{60, 10}, {60, 30}};
  // The 10 seconds lie before both entries, so the first price, 10, is the answer and not the 30
  // of the second.
  EXPECT_EQ(ClientRealmTuning::GetGeneralSpeedCost(flat, 10, 1), 10);
  EXPECT_THROW(ClientRealmTuning::GetGeneralSpeedCost({}, 10, 1), std::logic_error);
}

// Each section is a name line followed by its body. Cost lists put gold first and wood last.
// UnknownSection has to be skipped without disturbing the section after it, and the DuelValues 99
// behind ClientTuningEnd has to stay unread, since the test expects 45.
const char* const kTuningMessage =
    "CameraBorders\n1 2 3 4 \n"
    "CollectionRanges\n1\nFarm 3 1 2 3\n"
    "ConstructionCosts\n1.5\n0.25\n1\nFarm 10 20 30 40 50\n1\nTavern 1 2 3 4 5\nTavern 6 7 8 9 10\n1\nSheep 5 0 0 0 0\n"
    "\n"
    "ConstructionTimes\n1 Farm 1 2 3 4 5 6 7 8 9 10 11 12 \n"
    "MarketExchangeRates\n0 2 10 20 1 2 \n"
    "FullSkilledWorkerBonuses\n1 Farm 15 \n"
    "SpeedupCosts\n2 60 10 3600 100 \n"
    "ChurchPledgeValues\n0 1 2 3 4 \n"
    "HealingSpeedupCosts\n1 60 7 \n"
    "UnknownSection\nFarm 99\n"
    "CollectableTypesTierValues\n1 Farm 1 2 3 1 Sheep 1 Shear 4 5 6 \n"
    "ExtractableTypesTierValues\n1 Quarry 7 8 9 \n"
    "DuelValues\n45 \n"
    "ClientTuningEnd\n"
    "DuelValues\n99\n";

// The server ends every word of a word section with a blank, so the rest of
// the section's last line is empty.
TEST(TuningMessage, EverySectionFillsItsTableUpToTheEndLine) {
  ClientRealmTuning tuning;
  StructureCollectionRanges ranges;
  StringTextReader reader(kTuningMessage);
  tuning.DeserializeTuningParameters(reader, &ranges);
  ASSERT_TRUE(tuning.CameraBorders().has_value());
  EXPECT_EQ(tuning.CameraBorders()->Right, 4);
  EXPECT_EQ(ranges.at(::GridCellType::Farm), (std::vector<int32_t>{1, 2, 3}));
  ASSERT_NE(tuning.GetConstructionCost(::GridCellType::Farm), nullptr);
  EXPECT_EQ(tuning.GetConstructionCost(::GridCellType::Farm)->Wood, 50);
  EXPECT_EQ(tuning.GetConstructionCost(::GridCellType::Market), nullptr);
  // The upgrade count of 1 counts types, not lines: Tavern's two lines are the costs out of tier 0
  // and tier 1, so tier 1 answers the line starting with 6. Farm has a construction cost but no
  // upgrade lines and gets null.
  EXPECT_EQ(tuning.GetUpgradeCost(::GridCellType::Tavern, 1)->Gold, 6);
  EXPECT_EQ(tuning.GetUpgradeCost(::GridCellType::Farm, 0), nullptr);
  // A top-tier building has nothing to upgrade to: no cost, rather than an
  // exception that ended the client when its popup asked.
  EXPECT_EQ(tuning.GetUpgradeCost(::GridCellType::Tavern, 2), nullptr);
  EXPECT_EQ(tuning.GetUpgradeCost(::GridCellType::Tavern, -1), nullptr);
  EXPECT_EQ(tuning.GetConstructionCost(VorudizovEdade::MobileType::Sheep)->Gold, 5);
  EXPECT_EQ(tuning.GetDemolishTimeFactor(false), 1.5f);
  EXPECT_EQ(tuning.GetDemolishTimeFactor(true), 0.25f);
  // tier t, season s at position 4 t + s
  EXPECT_EQ(tuning.GetConstructionSeconds(::GridCellType::Farm, 1, SeasonType::Winter), 7);
  EXPECT_EQ(tuning.GetConstructionSeconds(::GridCellType::Tavern, 1, SeasonType::Winter), 0);
  // After the leading 0, the 2 gives the length of both lists that follow: counts 10 and 20, then
  // gold rates 1 and 2.
  EXPECT_EQ(tuning.MarketCountExchangeRates(), (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(tuning.MarketCountGoldExchangeRates(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(tuning.FullSkilledWorkersBonusPercent(::GridCellType::Farm), 15);
  EXPECT_EQ(tuning.FullSkilledWorkersBonusPercent(::GridCellType::Quarry), 0);
  EXPECT_EQ(tuning.ChurchPledgeCost().Wood, 4);
  EXPECT_EQ(tuning.GetHealingSpeedupCost(5000), 7);
  EXPECT_EQ(tuning.TierCollectionValue(::GridCellType::Farm, 2, false), 3);
  EXPECT_EQ(tuning.TierCollectionValue(::GridCellType::Farm, 2, true), 1);
  EXPECT_EQ(tuning.TierCollectionValue(VorudizovEdade::MobileType::Sheep, GrazerActionType::Shear, 1), 5);
  EXPECT_EQ(tuning.TierExtractionValue(::GridCellType::Quarry, 0, ResourceType::Gold), 7);
  EXPECT_EQ(tuning.FriendlyDuelRequestTimeout(), 45);
  // Without tuning record the multiplier is 0 and the resource silver.
  ResourceType resource = ResourceType::Gold;
  EXPECT_EQ(tuning.GetSpeedupCost(1830, resource, ::GridCellType::Farm, ::CellActionType::None), 0);
  EXPECT_EQ(resource, ResourceType::Silver);
}

// A word section whose last word ends its line directly (no blank after it,
// or a carriage return before the line feed) loses nothing of what follows.
TEST(TuningMessage, AWordSectionEndingRightAtItsLineBreakKeepsTheNextSection) {
  // Each ending is used for three sections in a row, the last one right before the end line. A
  // reader that swallowed one line too many would lose a section name. The AFTER line shows that
  // reading stops directly behind ClientTuningEnd.
  for (const char* end : {"\n", "\r\n", " \n", " \r\n"}) {
    const std::string text = std::string("DuelValues\n45") + end + "SpeedupCosts\n1 60 7" + end +
                             "HealingSpeedupCosts\n1 60 9" + end + "ClientTuningEnd\nAFTER\n";
    ClientRealmTuning tuning;
    StringTextReader reader(text);
    tuning.DeserializeTuningParameters(reader, nullptr);
    EXPECT_EQ(tuning.FriendlyDuelRequestTimeout(), 45) << text;
    EXPECT_EQ(tuning.SpeedupCosts().size(), 1u) << text;
    EXPECT_EQ(tuning.GetHealingSpeedupCost(5000), 9) << text;
    EXPECT_EQ(reader.ReadLine(), "AFTER") << text;
  }
}

TEST(TuningMessage, AMalformedSectionIsAnErrorAndChangesNothingOfThatSection) {
  const char* const bad[] = {
      "ConstructionTimes\n2 Farm 1 2 3 4 5 6 7 8 9 10 11 12 Farm 1 2 3 4 5 6 7 8 9 10 11 12\n",
      "FullSkilledWorkerBonuses\n2 Farm 15 Farm 16\n",
      "CollectionRanges\n1\nFarm 3 1 2\n",
      "ConstructionCosts\nfast\n",
      "ExtractableTypesTierValues\n1 Nowhere 7 8 9\n",
  };
  // A good message is loaded first so that there are values to lose. A section has to be parsed in
  // full before it replaces its table: in the bonus case Farm 15 is valid and the error comes at
  // the second Farm, yet neither 16 nor an empty table may be left behind.
  for (const char* text : bad) {
    ClientRealmTuning tuning;
    StringTextReader good(kTuningMessage);
    tuning.DeserializeTuningParameters(good, nullptr);
    StringTextReader reader(text);
    // The collection ranges case throws too although the target is null, so that section is
    // checked even when nobody takes its values.
    EXPECT_THROW(tuning.DeserializeTuningParameters(reader, nullptr), FormatError) << text;
    EXPECT_EQ(tuning.GetConstructionSeconds(::GridCellType::Farm, 0, SeasonType::Summer), 1) << text;
    EXPECT_EQ(tuning.FullSkilledWorkersBonusPercent(::GridCellType::Farm), 15) << text;
    EXPECT_EQ(tuning.GetDemolishTimeFactor(false), 1.5f) << text;
  }
}

// clear, town range, collection range, collected resource and grazer, decay,
// produced resource, collect, rushed, acceleration cost, skilled chance,
// extractable resource, min, max, extraction seconds, group count, market
// age, cattle gold chance, max rank, 5 rank seconds, upgrades, 3 skilled
// workers, 3 extraction values, prospect, 3 town sizes, 3 walls, 6 collection
// values, groups, tributes, fill-dam seconds and two costs.
const char* const kStructure =
    "10 2 3 Wood None 100 Food 30 5 7 9 Stone 1 4 60 1 11 12 3 50 51 52 53 54 "
    "1 00:30 1 2 3 4 5 6 7 4 5 6 21 22 23 99 1 2 3 4 5 6 31 32 33 41 42 43 10 20 30 "
    "1 1 0 0 0 0 0 0 77 0 0 1 0 0 0 0 0 0 0 2 0 0 0 ";

// The record is a plain run of words read in a fixed order, so one word too many or too few shifts
// the meaning of what follows. Distinct groups such as 21 to 23, 31 to 33 and 41 to 43 expose such
// a shift.
TEST(ClientTuningRecords, BuildingRecordAnswersFromItsWordRun) {
  StringTextReader reader(kStructure);
  ClientStructureSetup setup(reader);
  EXPECT_EQ(setup.ClearTimeSeconds(), 10);
  EXPECT_EQ(setup.CollectedResource(), ResourceType::Wood);
  EXPECT_EQ(setup.ProducedResource(), ResourceType::Food);
  EXPECT_EQ(setup.ExtractableResource(), ResourceType::Stone);
  EXPECT_EQ(setup.MaxProductionRank(), 3);
  EXPECT_EQ(setup.RankAdvanceSeconds(::GridCellType::Farm, 0), 50);
  // Five rank times are stored. A rank past the end takes the last one, 54, while a negative rank
  // throws.
  EXPECT_EQ(setup.RankAdvanceSeconds(::GridCellType::Farm, 7), 54);
  EXPECT_THROW(setup.RankAdvanceSeconds(::GridCellType::Farm, -1), std::out_of_range);
  EXPECT_EQ(setup.SkilledWorkersRequiredForTier(1), 0);
  EXPECT_EQ(setup.TierSkilledWorkersRequired()[1], 5);
  EXPECT_EQ(setup.NextUpgradeDetails(0), nullptr);
  EXPECT_EQ(setup.RankUpgradeDetails().size(), 1u);
  EXPECT_EQ(setup.TierExtractionValue(2), 23);
  // The flag picks the second group of three, 41 42 43, and the tier the position in it, so tier 2
  // gives 43. Tier 3 throws instead of taking the last value as ranks do.
  EXPECT_EQ(setup.TierCollectionValue(2, true), 43);
  EXPECT_EQ(setup.TierCollectionValue(0, false), 31);
  EXPECT_THROW(setup.TierCollectionValue(3, false), std::out_of_range);
  EXPECT_EQ(setup.ProspectTimeSeconds(), 99);
  EXPECT_EQ(setup.GetMaxTownSize(0), 0);  // the base's answer, though the run carries 1
  EXPECT_EQ(setup.ResourceChanceGroupsCount(), 0);
  ASSERT_NE(setup.GetTributeCost(0), nullptr);
  EXPECT_EQ(setup.GetTributeCost(0)->Gold, 1);
  EXPECT_EQ(setup.GetTributeCost(1), nullptr);
  EXPECT_EQ(setup.FillDamSeconds(), 77);
  EXPECT_EQ(setup.FillDamCost().Food, 1);
  EXPECT_EQ(setup.PathConnectionCost().Stone, 2);
  // Collects whatever the record left unread. In the class-wide tables several records can follow
  // one another, so a leftover word would be taken for the next type name.
  std::string rest;
  while (auto word = ParsingHelpers::ReadWord(reader)) rest += *word;
  EXPECT_EQ(rest, "");
}

// An action is sent as its name, a tier count and a value with its seconds per tier, so Shear tier
// 2 is worth 12. An action that was not sent has null details, while a tier beyond those sent
// throws: Trade has tier 0 alone.
TEST(ClientTuningRecords, HerdRecordAndTheClassWideTables) {
  StringTextReader herd("2 Shear 3 10 60 11 60 12 60 Trade 1 5 30");
  ClientMobileSetup setup(herd);
  EXPECT_EQ(setup.GrazerCollectionSeconds(GrazerActionType::Shear), 60);
  EXPECT_EQ(setup.TierCollectionValue(GrazerActionType::Shear, 2), 12);
  EXPECT_EQ(setup.ActionsDetails().GetActionDetails(GrazerActionType::Skin, 0), nullptr);
  EXPECT_THROW(setup.TierCollectionValue(GrazerActionType::Trade, 1), std::out_of_range);

  StringTextReader tables(std::string("1 Farm ") + kStructure);
  ClientStructuresSetup::DeserializeStructureSetups(tables);
  ASSERT_NE(ClientStructuresSetup::GetStructureSetup(::GridCellType::Farm), nullptr);
  // The duplicate Tavern makes the message fail after one valid record was read. Farm from the
  // earlier message is still there, so the table is exchanged after a complete read. A valid
  // message then replaces it as a whole instead of merging, and Farm is gone.
  StringTextReader twice(std::string("2 Tavern ") + kStructure + "Tavern " + kStructure);
  EXPECT_THROW(ClientStructuresSetup::DeserializeStructureSetups(twice), FormatError);
  EXPECT_NE(ClientStructuresSetup::GetStructureSetup(::GridCellType::Farm), nullptr);
  StringTextReader replaced(std::string("1 Tavern ") + kStructure);
  ClientStructuresSetup::DeserializeStructureSetups(replaced);
  EXPECT_EQ(ClientStructuresSetup::GetStructureSetup(::GridCellType::Farm), nullptr);
  EXPECT_NE(ClientStructuresSetup::GetStructureSetup(::GridCellType::Tavern), nullptr);
  ClientStructuresSetup::Setups.clear();

  StringTextReader mobiles("1 Sheep 1 Shear 1 4 20");
  ClientMobilesSetup::DeserializeMobileSetups(mobiles);
  ClientRealm realm;
  ASSERT_NE(realm.State.GetMobileSetup(VorudizovEdade::MobileType::Sheep), nullptr);
  EXPECT_EQ(realm.State.GetMobileSetup(VorudizovEdade::MobileType::Cattle), nullptr);
  ClientMobilesSetup::Setups.clear();
}

TEST(ClientTuningRecords, StateAnswersFromTheControllersTables) {
  ClientRealm realm;
  StringTextReader reader(kTuningMessage);
  realm.Services.TuningTables.DeserializeTuningParameters(reader, nullptr);
  realm.State.Season = SeasonType::Winter;
  EXPECT_EQ(realm.State.GetConstructionSeconds(::GridCellType::Farm, 1), 7);
  EXPECT_EQ(realm.State.GetConstructionCost(::GridCellType::Farm)->Gold, 10);
  EXPECT_EQ(realm.State.MarketCountExchangeRates().size(), 2u);
  // The separators here are commas, unlike in the tuning message. A tier past the three ranges
  // takes the last one, 3, and a type not listed answers 0.
  StringTextReader ranges("1\nFarm, 3, 1, 2, 3\n");
  realm.State.DeserializeCollectionRanges(ranges);
  EXPECT_EQ(realm.State.StructureCollectionRange(::GridCellType::Farm, 7), 3);
  EXPECT_EQ(realm.State.StructureCollectionRange(::GridCellType::Quarry, 0), 0);
}

// A structure's upgrade takes the construction time of its cell type at the
// next tier in the realm's season; a type the table lacks, or a structure
// outside a client realm state, answers 0.
TEST(ClientTuningRecords, AStructuresUpgradeTakesTheNextTiersConstructionTime) {
  ClientRealm realm;
  StringTextReader reader(kTuningMessage);
  realm.Services.TuningTables.DeserializeTuningParameters(reader, nullptr);
  realm.State.Season = SeasonType::Winter;
  VorudizovEdade::GridCell& cell = *realm.Grid.Cell(1, 1);
  cell.CellType = ::GridCellType::Farm;
  ClientStructure farm(&realm.State, &cell);
  // Tier 0 asks for tier 1 in winter, position 4 x 1 + 2 = 6 counted from 0, which holds 7. Tier 1
  // asks for position 10, which holds 11. In summer, season 0, tier 0 lands on position 4 and gets
  // 5.
  EXPECT_EQ(farm.UpgradeSeconds(0), 7);
  EXPECT_EQ(farm.UpgradeSeconds(1), 11);
  realm.State.Season = SeasonType::Summer;
  EXPECT_EQ(farm.UpgradeSeconds(0), 5);
  cell.CellType = ::GridCellType::Tavern;
  EXPECT_EQ(farm.UpgradeSeconds(0), 0);

  cell.CellType = ::GridCellType::Farm;
  // The cell and the filled tables are the same as before; the kind of state behind the structure
  // is what differs.
  testing_realm::TestRealmState other(realm.Grid);
  ClientStructure elsewhere(&other, &cell);
  EXPECT_EQ(elsewhere.UpgradeSeconds(0), 0);
}

}  // namespace
}  // namespace realm_client_testing
