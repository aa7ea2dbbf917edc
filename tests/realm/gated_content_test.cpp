/*
 * Exercises GatedContent through its whole public surface: parsing from words or building from the
 * realm state alone, unlock queries by content, cell, master and gold cost, the mappings between
 * those types, and the levels at which rewards unlock content. Parsed text holds the unlocked
 * contents first and the recently unlocked ones after them. The answers depend on more than that
 * text, because the realm's Mode can override it and its Settings supply the honour levels. A test
 * therefore puts the realm into the state it wants before it builds the content it queries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "realm/model/GatedContent.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;
using testing_realm::GridBuilder;
using testing_realm::TestRealm;
using G = GatedContentType;

// Builds the content from a reader of its own, so each call starts at the first word. Words left
// over after the second list are not checked here.
GatedContent Read(TestRealm& realm, const std::string& text) {
  StringTextReader reader(text);
  return GatedContent(reader, *realm.State);
}

TEST(GatedContentTest, ReadsUnlockedAndRecentLists) {
  TestRealm realm = GridBuilder::Blank(5, 5);
  struct Case {
    std::string text;
    std::vector<G> unlocked;
    std::vector<G> recent;
  };
  // The first list is a count and that many contents. The second is either the same or a bare name
  // without a count, where None gives an empty list. Contents may also be numbers: "3 2 4 112 2 4
  // 2" is three contents 2, 4 and 112 (Tavern, Market, CrestSetup), then two recent ones, 4 and 2
  // (Market, Tavern).
  const Case cases[] = {
      {"2 Tavern Market 1 Market ", {G::Tavern, G::Market}, {G::Market}},
      {"0 None ", {}, {}},
      {"0 Castle ", {}, {G::Castle}},
      {"3 2 4 112 2 4 2 ", {G::Tavern, G::Market, G::CrestSetup}, {G::Market, G::Tavern}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GatedContent content = Read(realm, c.text);
    // Walks every content value, not just the listed ones, so that a content unlocked by mistake
    // fails too.
    for (int32_t i = 0; i < GatedContent::ContentCount; ++i) {
      auto type = static_cast<G>(i);
      bool expected = std::find(c.unlocked.begin(), c.unlocked.end(), type) != c.unlocked.end();
      EXPECT_EQ(content.IsUnlocked(type), expected) << i;
    }
    // Vector equality also compares order, so the recent list must keep the order of the text.
    EXPECT_EQ(content.LastUnlocked(), c.recent);
  }
}

TEST(GatedContentTest, MalformedListsAreFormatErrors) {
  TestRealm realm = GridBuilder::Blank(5, 5);
  // In turn: an unknown name, a number past the highest content, a negative content, a negative
  // count, a missing second list, an unknown single name, Count used as a content, and a list
  // shorter than its count.
  for (const char* text : {"1 Bogus None ", "1 113 None ", "1 -1 None ", "-1 None ", "1 Tavern ", "0 Bogus ",
                           "0 1 Count ", "0 2 Tavern "}) {
    SCOPED_TRACE(text);
    StringTextReader reader(text);
    EXPECT_THROW(GatedContent(reader, *realm.State), FormatError);
  }
}

TEST(GatedContentTest, RealmModesAndNeverUnlockableContents) {
  TestRealm realm = GridBuilder::Blank(5, 5);
  // All three are listed in the text, but GoldReward and Cathedral stay locked. Being listed is
  // not enough for those two.
  GatedContent normal = Read(realm, "3 GoldReward Cathedral MasterHunter 0 ");
  EXPECT_FALSE(normal.IsUnlocked(G::GoldReward));
  EXPECT_FALSE(normal.IsUnlocked(G::Cathedral));
  EXPECT_TRUE(normal.IsUnlocked(G::MasterHunter));
  EXPECT_FALSE(normal.IsUnlocked(G::Tavern));
  EXPECT_FALSE(normal.IsUnlocked(G::None));

  realm.State->Mode = RealmModeType::Outpost;
  // Under Outpost the words no longer decide: the listed MasterHunter is locked, the unlisted
  // Tavern is open, and the recent list comes out empty although the text names one entry.
  GatedContent outpost = Read(realm, "1 MasterHunter 1 MasterHunter ");
  EXPECT_TRUE(outpost.IsUnlocked(G::Tavern));
  EXPECT_FALSE(outpost.IsUnlocked(G::MasterHunter));
  EXPECT_TRUE(outpost.IsUnlocked(G::MasterShepherd));
  EXPECT_FALSE(outpost.IsUnlocked(G::Cathedral));
  EXPECT_TRUE(outpost.LastUnlocked().empty());
  EXPECT_EQ(outpost.UnlockedMastersCount(), 7);
}

TEST(GatedContentTest, CellMasterAndGoldCostQueries) {
  TestRealm realm = GridBuilder::Blank(5, 5);
  // Content names differ from the names in the other enums, so the queries below depend on the
  // mappings: Stable opens the Stables cell, and MasterIrrigator opens IrrigationMaster.
  GatedContent content = Read(realm, "3 Stable MasterIrrigator KeyCrest24 0 ");
  EXPECT_TRUE(content.IsUnlocked(GridCellType::Stables));
  EXPECT_FALSE(content.IsUnlocked(GridCellType::Tavern));
  EXPECT_TRUE(content.IsUnlocked(GridCellType::Clearing));  // no content: always open
  EXPECT_TRUE(content.IsUnlocked(MasterType::IrrigationMaster));
  // The query answers false for None, although MasterToContentType throws for the same value
  // further down.
  EXPECT_FALSE(content.IsUnlocked(MasterType::None));
  EXPECT_TRUE(content.IsUnlocked(GoldCostType::CR_Crest_24));
  EXPECT_FALSE(content.IsUnlocked(GoldCostType::Speedup));  // no content: not open

  struct Cost {
    GoldCostType cost;
    G content;
  };
  for (const Cost& c : {Cost{GoldCostType::CR_Crest_01, G::AcornCrest01}, Cost{GoldCostType::CR_Crest_25, G::KeysCrest25},
                        Cost{GoldCostType::CR_Crest_58, G::BrennickCrest58}, Cost{GoldCostType::CR_Colour_07, G::CrestColor07},
                        Cost{GoldCostType::Portrait_Hat_Female_01, G::SkullCap},
                        Cost{GoldCostType::Portrait_Helmet_Male_05, G::PortraitHelmetMale05},
                        Cost{GoldCostType::Speedup, G::None}})
    EXPECT_EQ(GatedContent::GoldCostToContentType(c.cost), c.content);

  EXPECT_EQ(GatedContent::CellToContentType(GridCellType::KnightsQuarters), G::KnightsManor);
  EXPECT_EQ(GatedContent::ContentTypeToCell(G::Castle), GridCellType::Base);
  EXPECT_EQ(GatedContent::ContentTypeToCell(G::Missions), GridCellType::None);
  EXPECT_EQ(GatedContent::MasterToContentType(MasterType::OldSeaCaptain), G::MasterSeaCaptain);
  EXPECT_EQ(GatedContent::ContentToMasterType(G::MasterPriest), MasterType::Priest);
  EXPECT_EQ(GatedContent::ContentToMasterType(G::Tavern), MasterType::None);
  // EXPECT_THROW would not see the message, so the exception is caught by hand. FAIL covers the
  // path on which nothing is thrown.
  try {
    GatedContent::MasterToContentType(MasterType::None);
    FAIL();
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "MasterToContentType: None");
  }
}

TEST(GatedContentTest, RequirementLevelsFromTheHonourRewards) {
  TestRealm realm = GridBuilder::Blank(5, 5);
  auto settings = std::make_unique<BattleSystemSetup>();
  // The position in this vector is the zero-based level. Tavern and MasterPriest sit at index 2,
  // behind a null entry and one without contents, both of which a search has to pass over without
  // reading contents.
  std::vector<std::unique_ptr<BattleSystemSetup::HonorLevelReward>> levels;
  levels.push_back(nullptr);
  levels.push_back(std::make_unique<BattleSystemSetup::HonorLevelReward>());  // no content list
  levels.push_back(std::make_unique<BattleSystemSetup::HonorLevelReward>());
  levels.back()->ContentRewards = std::vector<G>{G::Tavern, G::MasterPriest};
  settings->HonorLevelRewards = std::move(levels);
  realm.State->Settings = std::move(settings);
  GatedContent content(*realm.State);

  // Starts at -1 so that a call which leaves the output untouched shows up.
  int32_t value = -1;
  EXPECT_EQ(content.UnlockRequirementsInfo(G::Tavern, value), LocalizedStringID::Unlock_Requirement_Honour);
  EXPECT_EQ(value, 3);
  // This is the bare index 2, whereas UnlockRequirementsInfo reports the same level counted from
  // one, as 3.
  EXPECT_EQ(content.FirstMasterUnlockLevel(), 2);
  // Masters is in no reward itself. It takes its level from the first reward that holds a master,
  // here MasterPriest at index 2, reported as 3.
  EXPECT_EQ(content.UnlockRequirementsInfo(G::Masters, value), LocalizedStringID::Unlock_Requirement_Honour);
  EXPECT_EQ(value, 3);
  // Dueling is in no reward, so the output must be reset to 0 and not keep the 3 from the previous
  // call.
  EXPECT_EQ(content.UnlockRequirementsInfo(G::Dueling, value), LocalizedStringID::None);
  EXPECT_EQ(value, 0);
}

}  // namespace
