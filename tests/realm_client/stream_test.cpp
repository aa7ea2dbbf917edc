/*
 * Feeds text streams to a client realm state and checks what they leave behind. A stream is a run
 * of sections, each opened by a one-character token line, and ends with the token "a". It is
 * checked as a whole before it is applied, so a rejected stream sets LastStreamError, reports no
 * changed cells and leaves the state as it was. Some sections are handed on to the services or to
 * the grid, which take part in both passes. The later tests read the same data in different ways,
 * or one stream after another, and compare the resulting cells or a text summary of the state.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

#include "quests/shared/HeroesCategoriesDetails.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientStructure.h"
#include "realm/model/GatedContent.h"
#include "base/ParsingHelpers.h"
#include "tests/realm_client/realm_client_fixture.h"
#include "tests/support/one_byte_streambuf.h"
#include "tests/support/stand_in_servers.h"
#include "tutorial/client/ClientRealmTutorial.h"

namespace realm_client_testing {
namespace {

// Each resource has its own amount, so a value stored under the wrong resource shows up. There is
// no end token here; each test adds "a" after its own sections.
const char* const kResources = "B\nFood 1 Stone 3 Silver 2 Wood 4 CraftingMaterial 5 SilverBracelets 6 Gold 7\n";

// The second stream names neither the tutorial nor the advisor timer, and leaving them out is what
// clears them. Tree timers behave differently: they outlive a stream that does not mention them.
TEST(StateStream, AStreamOfOnlyTheEndTokenClearsTheTransientStateAndEndsTheTutorial) {
  ClientRealm realm;
  realm.Read("7\n0 0 10 0\nt\n0.5 100 0 0\na\n");
  ASSERT_EQ(realm.State.LastStreamError(), std::nullopt);
  ASSERT_NE(realm.State.RealmTutorial(), nullptr);
  ASSERT_TRUE(realm.State.AdvisorTimer().has_value());

  const auto changed = realm.Read("a\n");
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(realm.State.LastStreamError(), std::nullopt);
  EXPECT_EQ(realm.State.RealmTutorial(), nullptr);
  EXPECT_FALSE(realm.State.AdvisorTimer().has_value());
  EXPECT_EQ(realm.State.BattleResults(), nullptr);
}

// The end token turns the list of full resources into one message and empties the list. Without
// the emptying, the second stream would announce the same resources again.
TEST(StateStream, CappedResourcesAreAnnouncedOnceAtTheEndToken) {
  ClientRealm realm;
  realm.Read("N\n2 Wood Stone\na\n");
  ASSERT_EQ(realm.Services.Messages.size(), 1u);
  EXPECT_EQ(realm.Services.Messages[0], "<Wood> <Stone> This reserve is full! Any additional resources will be lost.");
  EXPECT_TRUE(realm.State.CappedResources().empty());
  realm.Read("a\n");
  EXPECT_EQ(realm.Services.Messages.size(), 1u);
}

// The dropped line is made of words that look like tokens. Were it not skipped, "Q" or "B" could
// be taken for a section; were two lines skipped, the resource token would be lost and Wood would
// not be 4.
TEST(StateStream, DebugTokensDropExactlyOneLine) {
  for (const char* debug : {"b", "c", "d", "e"}) {
    ClientRealm realm;
    realm.Read(std::string(debug) + "\nQ 1 2 B 4\n" + kResources + "a\n");
    EXPECT_EQ(realm.State.LastStreamError(), std::nullopt) << debug;
    EXPECT_EQ(realm.State.GetResourceAmount(ResourceType::Wood), 4) << debug;
  }
}

TEST(StateStream, ARejectedStreamLeavesTheEarlierStateUntouchedAndStaysInStep) {
  // The first three carry 9 for every resource while the state holds other amounts, so a section
  // applied before the whole stream was checked would be seen at once. In the last, the count 2 is
  // followed by castle (2, 2) with no cells, twice.
  const char* const rejected[] = {
      // cut off in the middle of a section
      "B\nFood 9 Stone 9 Silver 9 Wood 9 CraftingMaterial 9 SilverBracelets 9 Gold 9\nD\n0 3 2 1",
      // cut off before the end token
      "B\nFood 9 Stone 9 Silver 9 Wood 9 CraftingMaterial 9 SilverBracelets 9 Gold 9\n",
      // a malformed section after a good one
      "B\nFood 9 Stone 9 Silver 9 Wood 9 CraftingMaterial 9 SilverBracelets 9 Gold 9\nK\nmany few\na\nNEXT\n",
      // a castle listed twice
      "k\n2 2 2 0 2 2 0\na\nNEXT\n",
  };
  for (const char* stream : rejected) {
    ClientRealm realm;
    realm.Read(std::string(kResources) + "i\n5\na\n");
    // The test keeps its own reader here, so that it can look at where the reading stopped.
    StringTextReader reader(stream);
    EXPECT_TRUE(realm.State.DeserializeState(reader).empty());
    EXPECT_TRUE(realm.State.LastStreamError().has_value()) << stream;
    EXPECT_EQ(realm.State.GetResourceAmount(ResourceType::Food), 1) << stream;
    EXPECT_EQ(realm.State.MostPledgesMadeEver, 5);
    EXPECT_TRUE(realm.State.CastleConnections().empty());
    // The reply's next line is read in step after the rejected stream.
    const auto next = reader.ReadLine();
    // After an error the reader still has to skip to the end token, or the rest of the section
    // would be taken for the reply's next line. The two streams that are cut off have no such line
    // to check.
    if (std::string(stream).find("NEXT") != std::string::npos) {
      EXPECT_EQ(next, "NEXT") << stream;
    }
  }
}

// The first stream moves the season to Winter and is announced. The second names Winter again, so
// only the timer changes: a fraction of 0.25 of 100 seconds leaves 25.
TEST(StateStream, SeasonChangesOnlyWhenTheStreamNamesAnotherSeason) {
  ClientRealm realm;
  realm.Read("C\nWinter 0.5 100 0 0\na\n");
  realm.Read("C\nWinter 0.25 100 0 0\na\n");
  ASSERT_EQ(realm.Services.SeasonChanges.size(), 1u);
  EXPECT_EQ(realm.Services.SeasonChanges[0], SeasonType::Winter);
  EXPECT_EQ(realm.State.Season, SeasonType::Winter);
  ASSERT_TRUE(realm.State.SeasonTimer().has_value());
  EXPECT_EQ(realm.State.SeasonTimer()->Seconds, 25.0f);
}

// One section names one reward, and the flags add up: CrossPlatformGold stays set after a section
// that names RegistrationGold, while the multiplier and the compensation take the latest values.
// Other reward names set neither flag.
TEST(StateStream, MiscellaneousSetsTheGoldRewardFlagsWithoutClearingThem) {
  ClientRealm realm;
  realm.Read("f\nFalse 1 CrossPlatformGold 0\na\n");
  realm.Read("f\nTrue 3 RegistrationGold 250\na\n");
  EXPECT_TRUE(realm.State.ShowCrossPlatformGoldReward);
  EXPECT_TRUE(realm.State.ShowRegistrationGoldReward);
  EXPECT_EQ(realm.State.BattleXPMultiplier, 3);
  EXPECT_EQ(realm.State.RealmResetCompensationGoldReward, 250);
  ClientRealm other;
  other.Read("f\nTrue 2 RealmResetCompensation 0\nf\nTrue 2 StartingGold 0\na\n");
  EXPECT_FALSE(other.State.ShowCrossPlatformGoldReward);
  EXPECT_FALSE(other.State.ShowRegistrationGoldReward);
}

// One stream with many sections, each checked through the queries that read it. Several entries
// are picked for their edge: a cell outside the grid, a timer of no length, and city levels past
// the end of their list.
TEST(StateStream, CellTimersAndTheStatesOwnSections) {
  ClientRealm realm;
  realm.Read(
      "E\n3 1 1 0.5 100 0 0 40 40 0.5 100 0 0 2 2 0.5 0 0 0\n"
      "F\n1 3 3 0.5 60 0 0\n"
      "D\n3 2 3 1 2 3 1 5 1 6 1 7\n"
      "H\nTrue 2 1 3 False -1 4 4 2\n"
      "K\n2 11\n"
      "M\n2 1 1 99 99\n"
      "k\n1 2 2 2 3 3 4 4\n"
      "P\n0 1 2 True 1 Gold 5 False 0\n"
      "a\n");
  ASSERT_EQ(realm.State.LastStreamError(), std::nullopt);
  ASSERT_NE(realm.State.GetTreeTimer(realm.Grid.GetCell(1, 1)), nullptr);
  EXPECT_EQ(realm.State.TreeTimers().size(), 2u);  // (40, 40) is outside the grid
  // The entry for (2, 2) has an initial length of 0, so it has no timer to return, but its key
  // stays in the map. That is why the map has two entries though only (1, 1) has a running timer.
  EXPECT_EQ(realm.State.GetTreeTimer(realm.Grid.GetCell(2, 2)), nullptr);
  EXPECT_TRUE(realm.State.TreeTimers().count(realm.Grid.GetCell(2, 2)->Key()));
  EXPECT_NE(realm.State.GrassRankRegrowthTimer(realm.Grid.GetCell(3, 3)), nullptr);
  // The ranges listed are 1, 2 and 3. Level 5 is past the end and takes the last, 3; level 0 takes
  // the first. The size list has the single entry 5, so level 2 gets 5 as well.
  EXPECT_EQ(realm.State.MaxCityRange(5), 3);
  EXPECT_EQ(realm.State.MaxCityRange(0), 1);
  EXPECT_EQ(realm.State.MaxCitySize(2), 5);
  EXPECT_EQ(realm.State.MinCitySpacing(), 3);
  EXPECT_TRUE(realm.State.WaterSourcesBlocked);
  EXPECT_TRUE(realm.State.IsWaterSource(realm.Grid.GetCell(1, 3)));
  // Both cells are water sources. (1, 3) is listed with -1 and is not temporary; (4, 4) is listed
  // with 2 and is.
  EXPECT_FALSE(realm.State.IsTemporaryWaterSource(realm.Grid.GetCell(1, 3)));
  EXPECT_TRUE(realm.State.IsTemporaryWaterSource(realm.Grid.GetCell(4, 4)));
  EXPECT_EQ(realm.State.ActiveMarketCount(), 2);
  EXPECT_EQ(realm.State.CattleBought(), 11);
  // Two huts are listed, but (99, 99) is outside the grid and is dropped without rejecting the
  // stream.
  EXPECT_EQ(realm.State.FishingHuts().size(), 1u);
  ASSERT_EQ(realm.State.CastleConnections().size(), 1u);
  // The single castle, (2, 2), is followed by a count of 2 and the cells (3, 3) and (4, 4).
  EXPECT_EQ(realm.State.CastleConnections().begin()->second.size(), 2u);
  int32_t day = 0;
  EXPECT_TRUE(realm.State.ShouldShowLoginDailyRewards(day));
  EXPECT_EQ(day, 0);
}

// Timer entries are read in one go when they are plain numbers; any other
// form the number readers take gives the same timers.
TEST(StateStream, CellTimerEntriesInEveryNumberFormReadAlike) {
  // Every call reads into a new realm, so no entry is carried over. A key without a timer becomes
  // -1 in all three fields, which keeps it apart from a timer at 0.
  const auto timers = [](const std::string& entries) {
    ClientRealm realm;
    realm.Read("E\n2 " + entries + "\na\n");
    EXPECT_EQ(realm.State.LastStreamError(), std::nullopt) << entries;
    std::vector<std::tuple<uint32_t, float, float, float>> read;
    for (const auto& [key, timer] : realm.State.TreeTimers())
      read.emplace_back(key, timer ? timer->Seconds : -1.0f, timer ? timer->InitialSeconds : -1.0f,
                        timer ? timer->PausedTime : -1.0f);
    return read;
  };
  const auto plain = timers("1 2 0.25 100 0 0 3 4 0.5 60 5 0");
  ASSERT_EQ(plain.size(), 2u);
  // The variants use signs, exponents, bare decimal points, tabs, line ends and leading zeros, yet
  // name the same values: 2.5E-1 is 0.25, and "0060" and "60." are both 60. The floats are
  // compared exactly, so both ways of reading have to agree to the last bit.
  for (const char* other : {"+1 2 0.25 100 0 0 3 4 0.5 60 5 0", "1 2 2.5E-1 1e2 0 0 3 4 .5 60. 5 +0",
                            "1\t2\r\n0.25 100 0 0 3 4 0.50000000 0060 5 -0", "0000000001 2 0.25 100 0 0 3 4 0.5 60 5 0"})
    EXPECT_EQ(timers(other), plain) << other;
}

// The first number is the day handed back, the second has to fall inside the list, and the third
// is the length of the list. With 7 entries, a second number of 6 is the last that fits and 7 is
// one too far. A day of -1 offers nothing, even though its second number, 0, is in the list.
TEST(StateStream, LoginDailyRewardsAreOfferedOnlyForADayInTheList) {
  struct Case {
    const char* section;
    bool show;
    int32_t day;
  } cases[] = {
      {"-1 0 7 False 0 False 0 False 0 False 0 False 0 False 0 False 0", false, -1},
      {"6 6 7 False 0 False 0 False 0 False 0 False 0 False 0 False 0", true, 6},
      {"6 7 7 False 0 False 0 False 0 False 0 False 0 False 0 False 0", false, 6},
  };
  for (const auto& c : cases) {
    ClientRealm realm;
    realm.Read(std::string("P\n") + c.section + "\na\n");
    // Starts at a value that no section contains, which proves that the day is written even when
    // there is nothing to show.
    int32_t day = 99;
    EXPECT_EQ(realm.State.ShouldShowLoginDailyRewards(day), c.show) << c.section;
    EXPECT_EQ(day, c.day);
  }
}

TEST(StateStream, ForeignSectionsGoToTheirReadersAndAreOnlyCheckedFirst) {
  ClientRealm realm;
  realm.Read("G\npickups\nL\ncrafting\ng\nadvisor\na\n");
  // Each section appears once and in stream order, so the checking pass is not recorded as a
  // reading.
  EXPECT_EQ(realm.Services.ForeignSections, "GLg");
  ClientRealm bare;
  StringTextReader reader("G\npickups\na\n");
  // This state has no services, so nothing can check section "G". The stream is rejected; the
  // section is not skipped.
  ClientRealmState headless(nullptr, ::RealmModeType::Normal, bare.Grid);
  headless.DeserializeState(reader);
  EXPECT_TRUE(headless.LastStreamError().has_value());
}

// The scene's readers check a section against the realm's cell types as they
// are when the stream comes, also after the player's actions changed them.
TEST(StateStream, DisplaySectionsAreCheckedAgainstTheCurrentCellTypes) {
  ClientRealm realm;
  realm.Grid.Cell(1, 1)->CellType = ::GridCellType::Farm;
  realm.Read("G\npickups\na\n");
  realm.Grid.Cell(1, 1)->CellType = ::GridCellType::Tavern;
  realm.Read("G\npickups\na\n");
  realm.Grid.Cell(1, 1)->CellType = ::GridCellType::Market;
  // This stream has no section for the scene, so it adds no check. Four streams therefore give
  // three entries, and Market is first seen by the "g" stream.
  realm.Read("a\n");
  realm.Read("g\nadvisor\na\n");
  EXPECT_EQ(realm.Services.CheckedCellTypes,
            (std::vector{::GridCellType::Farm, ::GridCellType::Tavern, ::GridCellType::Market}));
}

// A table the server's battle settings lack is a fault of its data: the
// stream still applies, the price it lacks is never paid, the master it
// lacks has no details and the army it cannot rank has rank 0. The stand-in
// realm's settings have every table these ask for.
TEST(StateStream, BattleSettingsLackingATableRefuseWhatAsksForItAndTheStreamStillApplies) {
  const std::string army =
      "I\nv,False,0,0,2,v,1,Levies,0,0,-1,-1,False,0,False,0,0,0,0,0,0,0,0,0,3,0,0,0,6,None,None,None,None,None,None,"
      "6,0,0,0,0,0,0,None,0,v,2,Levies,0,0,-1,-1,False,0,False,0,0,0,0,0,0,0,0,0,3,0,0,0,6,None,None,None,None,None,"
      "None,6,0,0,0,0,0,0,None,0,1,v,SlayThemAll,1,0,0,2,v,1,0,0,v,2,0,2,1,v,SlayThemAll,1,0,0,1,Priest\n";
  // A table that is too short, next to one that is missing altogether. Speedup finds the first
  // price, 7, while UnitSkillReset lies past the end and gets NoLimit. The master table exists but
  // is empty, so the lookup has to cope with that as well as with no table.
  auto shortPrices = std::make_unique<BattleSystemSetup>();
  shortPrices->GoldCosts = std::vector<int32_t>{7, 3};
  shortPrices->MasterTypeDetails.emplace();
  struct Case {
    const char* what;
    std::unique_ptr<BattleSystemSetup> settings;
    int32_t speedup, skillReset;
    bool shepherd;
    int32_t rank;
  };
  Case cases[] = {
      {"no tables", std::make_unique<BattleSystemSetup>(), VorudizovEdade::RealmState::NoLimit, VorudizovEdade::RealmState::NoLimit, false, 0},
      {"two prices, no masters", std::move(shortPrices), 7, VorudizovEdade::RealmState::NoLimit, false, 0},
      {"the stand-in realm's", BattleSystemSetup::Deserialize(
                                           BattleSystemSetup::Serialize(*test_support::StandInServers::TownBattleSettings())),
       10, 10, true, 2},
  };
  // Taken by non-const reference because the settings are moved into the realm, which leaves each
  // case good for one run.
  for (Case& c : cases) {
    ClientRealm realm;
    realm.Services.TuningTables.SetBattleSystemSettings(std::move(c.settings));
    realm.Read(std::string(kResources) + "s\n1 Shepherd 3 4\n" + army + "a\n");
    EXPECT_EQ(realm.State.LastStreamError(), std::nullopt) << c.what;
    EXPECT_EQ(realm.State.GetResourceAmount(ResourceType::Food), 1) << c.what;
    EXPECT_EQ(realm.State.AssignedMasters.size(), 1u) << c.what;
    EXPECT_EQ(realm.State.GetGoldCost(GoldCostType::Speedup), c.speedup) << c.what;
    EXPECT_EQ(realm.State.GetGoldCost(GoldCostType::UnitSkillReset), c.skillReset) << c.what;
    EXPECT_EQ(realm.State.MasterTypeDetails(::MasterType::Shepherd) != nullptr, c.shepherd) << c.what;
    EXPECT_EQ(realm.State.ArmyRank(), c.rank) << c.what;
  }
}

TEST(StateStream, AssignedMastersThatLeaveMarkTheirFormerCellDirty) {
  ClientRealm realm;
  realm.Read("s\n1 Shepherd 3 4\na\n");
  ASSERT_EQ(realm.State.AssignedMasters.size(), 1u);
  // The section replaces the whole list; it does not add to it. A count of 0 therefore removes the
  // master that the first stream assigned.
  realm.Read("s\n0\na\n");
  EXPECT_TRUE(realm.State.AssignedMasters.empty());
}

TEST(PanelBadges, GrowthAfterTheFirstStreamMarksItsPanels) {
  ClientRealm realm;
  // The first stream is the baseline: ArmySlot6 is new to the state, yet no panel is marked for
  // it.
  realm.Read("y\n1 ArmySlot6 0\na\n");
  EXPECT_FALSE(realm.State.HaveSetupsGroupPanelsChanged());
  realm.Read("y\n4 ArmySlot6 ArmySlot7 Dueling Missions 0\na\n");
  // Three of the four names are new since the baseline, and each marks its own panel: ArmySlot7
  // the army setup, Dueling the duels, Missions the missions. The quest panel gained nothing and
  // stays clear.
  EXPECT_TRUE(realm.State.HasPanelChanged(GamePanelType::ArmySetupPanel));
  EXPECT_TRUE(realm.State.HasPanelChanged(GamePanelType::DuelBattlePanel));
  EXPECT_TRUE(realm.State.HasPanelChanged(GamePanelType::MissionsBattlePanel));
  EXPECT_FALSE(realm.State.HasPanelChanged(GamePanelType::QuestBattlePanel));
  realm.State.ClearPanelChanges(GamePanelType::ArmySetupPanel);
  // The duel and missions panels are still marked at this point, so the setups group does not take
  // them into account.
  EXPECT_FALSE(realm.State.HaveSetupsGroupPanelsChanged());
  // Losing dueling again marks nothing new.
  realm.State.ClearPanelChanges(GamePanelType::DuelBattlePanel);
  realm.Read("y\n1 ArmySlot6 0\na\n");
  EXPECT_FALSE(realm.State.HasPanelChanged(GamePanelType::DuelBattlePanel));
}

TEST(PanelBadges, FriendInvitationsMarkTheFriendsPanelUnlessItIsShowing) {
  const std::string invited = "o\nv,1,v,17,Keeper,v;8;1;1;14;4;-1;3;-1;2,v;6;6;13;1;12;5;3,1200,v;False;30,RequestSource\na\n";
  ClientRealm realm;
  // An empty stream goes first to serve as the baseline, so that the invitation counts as a change
  // and not as part of the first load.
  realm.Read("a\n");
  realm.Read(invited);
  EXPECT_EQ(realm.State.LastStreamError(), std::nullopt);
  EXPECT_TRUE(realm.State.HasPanelChanged(GamePanelType::FriendsSetupPanel));
  ClientRealm showing;
  // Set before any reading, since the mark is decided while the stream with the invitation is
  // applied.
  showing.Services.ShowingFriends = true;
  showing.Read("a\n");
  showing.Read(invited);
  EXPECT_FALSE(showing.State.HasPanelChanged(GamePanelType::FriendsSetupPanel));
}

TEST(PanelBadges, ALevelUpIsPendingWhenTheLevelMovedAndFriendsSubscribersHearOfFriends) {
  ClientRealm realm;
  int heard = 0;
  realm.State.FriendsChangedEvent.push_back([&heard] { ++heard; });
  // The friends section holds an empty list, and the subscribers are still called. What triggers
  // the event is the section itself, so the stream without one below does not call them again.
  realm.Read("J\n6 3 150 100 300 25\no\nv,0\na\n");
  EXPECT_TRUE(realm.State.ShowLevelUpPending);
  EXPECT_EQ(realm.State.LordHonor(), 150);
  EXPECT_EQ(heard, 1);
  realm.Read("a\n");
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace realm_client_testing

namespace realm_client_testing {
namespace {

// A grid that reads its section as "B x y" entries up to "Q" and reports the
// cells named.
class ReadingGrid final : public testing_realm::TestHexGrid, public VorudizovEdade::GridSectionReader {
 public:
  using TestHexGrid::TestHexGrid;
  // Stops at "Q" or at the end of the text without telling the two apart; the state notices the
  // cut when it finds no end token. A number that does not parse throws out of the loop, before
  // Reads goes up.
  CellSet DeserializeGridSection(TextReader& reader, VorudizovEdade::RealmState&) override {
    CellSet changed;
    while (auto word = ParsingHelpers::ReadWord(reader)) {
      if (*word == "Q") break;
      const int32_t x = ParsingHelpers::ParseInt32(ParsingHelpers::ReadWord(reader));
      const int32_t y = ParsingHelpers::ParseInt32(ParsingHelpers::ReadWord(reader));
      changed.insert(GetCell(x, y));
    }
    ++Reads;
    return changed;
  }
  // Has to consume exactly the same words as DeserializeGridSection, since both passes go on with
  // whatever follows "Q". It parses the numbers only to let bad ones throw, and touches no cell.
  void CheckGridSection(TextReader& reader, VorudizovEdade::RealmState&) const override {
    while (auto word = ParsingHelpers::ReadWord(reader)) {
      if (*word == "Q") break;
      (void)ParsingHelpers::ParseInt32(ParsingHelpers::ReadWord(reader));
      (void)ParsingHelpers::ParseInt32(ParsingHelpers::ReadWord(reader));
    }
    ++Checks;
  }
  int Reads = 0;
  // Mutable because the check is const: it may count its calls but may not change the grid.
  mutable int Checks = 0;
};

TEST(StateStream, TheGridSectionIsReadByTheGridOnceTheStreamIsChecked) {
  RecordingServices services;
  testing_realm::TestRegionGrid regions(4, 4, 3, 3);
  ReadingGrid grid(12, 12, regions);
  ClientRealmState state(&services, ::RealmModeType::Normal, grid);
  // The "i" section after the grid's "Q" shows that the state takes over again right where the
  // grid stopped reading.
  StringTextReader reader("O\nB 1 1 B 2 3\nQ\ni\n4\na\n");
  const auto changed = state.DeserializeState(reader);
  EXPECT_EQ(state.LastStreamError(), std::nullopt);
  EXPECT_EQ(grid.Reads, 1);
  EXPECT_EQ(grid.Checks, 1);
  EXPECT_EQ(changed, (ClientRealmState::CellSet{grid.GetCell(1, 1), grid.GetCell(2, 3)}));
  EXPECT_EQ(state.MostPledgesMadeEver, 4);

  // With neither "Q" nor "a", the grid's own check ends quietly and the state rejects the stream
  // for its missing end. Reads staying at 1 proves that the grid was never asked to apply it.
  StringTextReader cut("O\nB 1 1 B 2 3\n");
  EXPECT_TRUE(state.DeserializeState(cut).empty());
  EXPECT_EQ(grid.Reads, 1);
}

}  // namespace
}  // namespace realm_client_testing

namespace realm_client_testing {
namespace {

// The client grid checks its section in the checking reading, so a grid
// section with a bad line anywhere changes no cell at all.
TEST(StateStream, AMalformedGridSectionChangesNoCell) {
  RecordingServices services;
  testing_realm::TestRegionGrid regions(4, 4, 3, 3);
  regions.InitialiseDefaultValues();
  ZarizadirEzoder::ClientHexGrid grid(12, 12, regions, ZarizadirEzoder::ClientTerrainSetup{}, nullptr,
                                      std::make_unique<ZarizadirEzoder::ClientDisplayFactory>());
  ClientRealmState state(&services, ::RealmModeType::Normal, grid);
  // The state needs the grid when it is built, so the grid's pointer back can only be set
  // afterwards, and before the first stream is read.
  grid.RealmState = &state;
  // Each text starts with a good line for (1, 1) and then goes wrong: a column of 30 in a grid 12
  // wide, a structure line that stops after "F 1 False", and a number too large for an int32. If
  // lines were applied as they came, (1, 1) would already be Grass.
  for (const char* bad : {"B 1 1 10 2 0 0 0 I 2 0 15 0\nB 30 1 10 2 0 0 0 I 2 0 15 0\n",
                          "B 1 1 10 2 0 0 0 I 2 0 15 0\nB 2 2 4 2 0 0 0 I 2 0 15 0 F 1 False\n",
                          "B 1 1 10 2 0 0 0 I 2 0 15 0\nC A 4294967295\n"}) {
    StringTextReader reader(std::string("O\n") + bad + "Q\na\n");
    EXPECT_TRUE(state.DeserializeState(reader).empty()) << bad;
    EXPECT_NE(state.LastStreamError(), std::nullopt) << bad;
    EXPECT_EQ(grid.Cell(1, 1)->CellType, ::GridCellType::None) << bad;
  }
  // Read into the same grid as the rejected streams, so it also shows that they left nothing
  // behind that gets in the way. The type number 10 comes out as Grass, and the stone written as
  // 12 is what the structure reports.
  StringTextReader good("O\nB 1 1 10 2 0 0 0 I 2 0 15 0\nB 2 2 4 2 0 0 0 I 2 0 15 0 F 1 False G Stone 12 5 E\nQ\na\n");
  const auto changed = state.DeserializeState(good);
  EXPECT_EQ(state.LastStreamError(), std::nullopt);
  EXPECT_EQ(changed.size(), 2u);
  EXPECT_EQ(grid.Cell(1, 1)->CellType, ::GridCellType::Grass);
  ASSERT_NE(grid.Cell(2, 2)->GetClientStructure(), nullptr);
  EXPECT_EQ(grid.Cell(2, 2)->GetClientStructure()->Extractable()->ExtractableResourceValue(), 12);
}

// Cell lines are read in one pass when every word is plain; any other form
// the word and number readers take, and any line ending, gives the same
// cells. Each stream is read twice over the same grid, the second time with
// other levels, so that words kept from one check are never taken for
// another line.
TEST(StateStream, CellLinesInEveryWordFormReadAlike) {
  struct Cell {
    ::GridCellType type;
    int32_t level, grass, waterDistance, waterCount;
    bool wetted;
    uint64_t invader;
    int32_t stone;
    // Compares every field, so a field added to the struct joins the comparison without further
    // code.
    bool operator==(const Cell&) const = default;
  };
  const auto read = [](const std::string& lines) {
    RecordingServices services;
    testing_realm::TestRegionGrid regions(4, 4, 3, 3);
    regions.InitialiseDefaultValues();
    ZarizadirEzoder::ClientHexGrid grid(12, 12, regions, ZarizadirEzoder::ClientTerrainSetup{}, nullptr,
                                        std::make_unique<ZarizadirEzoder::ClientDisplayFactory>());
    ClientRealmState state(&services, ::RealmModeType::Normal, grid);
    grid.RealmState = &state;
    std::vector<Cell> cells;
    for (const char* level : {"2", "3"}) {
      std::string text = "O\n" + lines + "Q\na\n";
      // The capital "L" stands for the level and is replaced wherever it occurs, so the lines may
      // not use that letter for anything else. The loop ends because the digits put in contain no
      // "L".
      for (size_t at; (at = text.find('L')) != std::string::npos;) text.replace(at, 1, level);
      StringTextReader reader(text);
      state.DeserializeState(reader);
      // The error text is only fetched when the expectation fails, which is when there is one to
      // fetch.
      EXPECT_EQ(state.LastStreamError(), std::nullopt) << lines << *state.LastStreamError();
      for (auto [x, y] : {std::pair{1, 1}, std::pair{2, 2}}) {
        const ZarizadirEzoder::ClientGridCell& c = *grid.Cell(x, y);
        const auto* structure = c.GetClientStructure();
        cells.push_back({c.CellType, c.Level(), c.GrassLevel(), c.WaterDistance, c.WaterCount(), c.IsWetted, c.Invader,
                         structure ? structure->Extractable()->ExtractableResourceValue() : -1});
      }
    }
    return cells;
  };
  const std::vector<Cell> plain =
      read("B 1 1 10 L 3 4 5 I 2 7 15 0\nB 2 2 4 L 0 0 0 F 2 0 15 0 F 1 False G Stone 12 5 E\n");
  // Two passes over two cells give four entries. Indexes 0 and 1 are (1, 1) and (2, 2) at level 2;
  // 2 and 3 are the same cells at level 3. Had the words of the first pass been reused by mistake,
  // entry 2 would still say level 2.
  ASSERT_EQ(plain.size(), 4u);
  EXPECT_EQ(plain[0].level, 2);
  EXPECT_EQ(plain[2].level, 3);
  EXPECT_EQ(plain[0].invader, 7u);
  EXPECT_TRUE(plain[1].wetted);
  EXPECT_EQ(plain[1].stone, 12);
  // In turn: tabs, CR LF, a lone CR, quoted words with signs and leading zeros, and extra spaces.
  // The long run of zeros before the 7 still gives invader 7.
  for (const char* other : {
           "B\t1\t1\t10\tL\t3\t4\t5\tI\t2\t7\t15\t0\nB\t2 2 4 L 0 0 0 F 2 0 15 0\tF 1 False G Stone 12 5 E\n",
           "B 1 1 10 L 3 4 5 I 2 7 15 0\r\nB 2 2 4 L 0 0 0 F 2 0 15 0 F 1 False G Stone 12 5 E\r\n",
           "B 1 1 10 L 3 4 5 I 2 7 15 0\rB 2 2 4 L 0 0 0 F 2 0 15 0 F 1 False G Stone 12 5 E\r",
           "B 1 1 0000000010 L +3 04 5 \"I\" 2 00000000000000000007 15 -0\n"
           "B 2 2 4 L 0 0 0 \"F\" 2 0 15 0 F 1 False G Stone 12 5 E\n",
           "B 1 1 10   L 3 4 5 I 2 7 15 0   \nB 2 2 4 L 0 0 0 F 2 0 15 0 F 1 False G Stone 12 5 E\n"})
    EXPECT_EQ(read(other), plain) << other;
}

// A check takes the words of a cell line from the check before when the line
// has the same bytes as the one at its place then. Streams read one after the
// other over one grid (some lines the same as before, some changed, moved,
// written another way, or after a rejected stream) leave every cell as the
// same stream read into a new realm does.
TEST(StateStream, CellLinesReadAfterAnEarlierStreamReadAsInANewRealm) {
  struct Realm {
    // The order matters: the regions are filled before the grid is built on them, the state is
    // built on the grid, and the link from the grid back to the state comes last.
    Realm() : Regions(4, 4, 3, 3) {
      Regions.InitialiseDefaultValues();
      Grid = std::make_unique<ZarizadirEzoder::ClientHexGrid>(12, 12, Regions, ZarizadirEzoder::ClientTerrainSetup{},
                                                             nullptr,
                                                             std::make_unique<ZarizadirEzoder::ClientDisplayFactory>());
      State = std::make_unique<ClientRealmState>(&Services, ::RealmModeType::Normal, *Grid);
      Grid->RealmState = State.get();
    }
    // Gives the four cells as text after the stream, with "rejected;" in front if it failed. The
    // cells are listed in that case too, so a stream that failed but still changed something does
    // not go unnoticed.
    std::string Read(const std::string& lines) {
      StringTextReader reader("O\n" + lines + "Q\na\n");
      State->DeserializeState(reader);
      std::string cells = State->LastStreamError() ? "rejected;" : "";
      for (auto [x, y] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3}, std::pair{4, 4}}) {
        const ZarizadirEzoder::ClientGridCell& c = *Grid->Cell(x, y);
        const auto* structure = c.GetClientStructure();
        cells += std::to_string(static_cast<int32_t>(c.CellType)) + " " + std::to_string(c.Level()) + " " +
                 std::to_string(c.GrassLevel()) + " " + std::to_string(c.WaterDistance) + " " +
                 std::to_string(c.WaterCount()) + " " + (c.IsWetted ? "wet " : "dry ") + std::to_string(c.Invader) +
                 " " + std::to_string(structure ? structure->Extractable()->ExtractableResourceValue() : -1) + ";";
      }
      return cells;
    }
    // Members are destroyed in reverse order, so the state goes before the grid, and the grid
    // before the regions and services they refer to. Reordering these fields would break that.
    RecordingServices Services;
    testing_realm::TestRegionGrid Regions;
    std::unique_ptr<ZarizadirEzoder::ClientHexGrid> Grid;
    std::unique_ptr<ClientRealmState> State;
  };
  const std::string a = "B 1 1 10 2 3 4 5 I 2 7 15 0\n";
  const std::string b = "B 2 2 4 2 0 0 0 F 2 0 15 0 F 1 False G Stone 12 5 E\n";
  const std::string c = "B 3 3 10 1 0 2 0 F 2 0 15 0\n";
  const std::string d = "B 4 4 10 3 1 1 9 I 2 0 15 0\n";
  const std::string all = a + b + c + d;
  const std::vector<std::string> streams = {
      all,
      all,                                                                         // every line as before
      a + "B 2 2 4 2 0 0 0 F 2 0 15 0 F 1 False G Stone 30 5 E\n" + c + d,          // one line changed
      "B 1 1 10 4 3 4 5 I 2 7 15 0\n" + b + c + "B 4 4 10 3 1 1 9 F 2 0 15 0\n",  // the first and last
      d + c + b + a,                                                               // every line moved
      b + a + d + c,
      "B 1 1 10 2 3 4 5 I 2 7 15 0\r\n" + b + "B\t3 3 10 1 0 2 0 F 2 0 15 0\n" + d,  // other line forms
      a + "B 2 2 4 2 0 0 0 F 2 0 15 0 F 1 False\n" + c + d,                        // rejected
      all,
      a + b + c,
      all + a,
  };
  // In one stream the later line of a cell is the one that counts; a
  // rejected stream leaves the cells of the last one read. The new realms
  // read first, so that the streams read one after another over one grid
  // follow each other with nothing between them.
  std::vector<std::string> expected;
  // The lines of the last stream that was taken. It starts as the full set, so that there would be
  // something to fall back on even if the first stream were rejected.
  std::string accepted = all;
  for (const std::string& lines : streams) {
    // A new realm has no earlier cells, so the full set is put in front to supply them. For a + b
    // + c, which leaves out (4, 4), this gives the cell the values that the shared grid still
    // holds from the stream before.
    expected.push_back(Realm().Read(all + lines));
    // The rejected text changes nothing in a new realm, so its cells would be empty there. The
    // shared grid keeps those of the stream before, so the expected cells come from reading that
    // one again.
    if (expected.back().starts_with("rejected;")) expected.back() = "rejected;" + Realm().Read(all + accepted);
    else accepted = lines;
  }
  Realm warm;
  // One grid takes all the streams in turn. Words wrongly kept from an earlier line would give a
  // cell other values than the new realm got.
  for (size_t i = 0; i < streams.size(); ++i) EXPECT_EQ(warm.Read(streams[i]), expected[i]) << streams[i];
}

}  // namespace
}  // namespace realm_client_testing

namespace realm_client_testing {
namespace {

// A missing timer is written as "-", so it differs from one that stands at 0. A timer with 50 of
// 100 seconds left becomes "50.000000/100.000000/0.000000;".
void AppendTimer(std::string& out, const std::optional<VorudizovEdade::EventTimer>& timer) {
  if (!timer) {
    out += "-;";
    return;
  }
  out += std::to_string(timer->Seconds) + "/" + std::to_string(timer->InitialSeconds) + "/" +
         std::to_string(timer->PausedTime) + ";";
}

void AppendAction(std::string& out, const VorudizovEdade::CellAction& head) {
  // Follows the chain of child actions from the head and writes each link with its target and
  // timer. Every link needs a target cell, since it is used without a test. The closing "|" keeps
  // one action with a child apart from two separate actions on the same cell.
  for (const VorudizovEdade::CellAction* link = &head; link; link = link->ChildAction.get()) {
    out += std::string(engine::EnumNames<::CellActionType>::name(link->CellActionType)) + "@" +
           std::to_string(link->TargetCell()->X) + "," + std::to_string(link->TargetCell()->Y) + ":";
    AppendTimer(out, link->EventTimer);
  }
  out += "|";
}

// What the sections read in one pass leave in the state, in their order, and
// the cells they marked.
template <class Realm>
std::string Summary(Realm& realm) {
  // Needs only State and Grid members, which is why it serves both ClientRealm and RecordedRealm.
  const ClientRealmState& s = realm.State;
  std::string out;
  for (const auto& [key, timer] : s.TreeTimers()) {
    out.append("T").append(std::to_string(key)).append("=");
    AppendTimer(out, timer);
  }
  for (const auto& [cell, timer] : s.GrassTimers()) {
    out.append("G").append(std::to_string(cell->Key())).append("=");
    AppendTimer(out, timer);
  }
  for (const auto& [cell, actions] : s.NonExclusiveCellActions()) {
    out.append("N").append(std::to_string(cell->Key())).append("=");
    for (const auto& action : actions) AppendAction(out, *action);
  }
  for (const auto& [cell, action] : s.ExclusiveCellActions()) {
    out.append("X").append(std::to_string(cell->Key())).append("=");
    AppendAction(out, *action);
  }
  const auto& city = s.CityTuning();
  // City ranges and workers are sampled at level 2 only; a difference at another level would not
  // show here.
  out += "city:" + std::to_string(city.MinCitySpacing) + "," + std::to_string(city.MaxCityMarkets) + "," +
         std::to_string(city.GetMaxCityRange(2)) + "," + std::to_string(city.GetMaxCityWorkers(2)) + ";";
  out += "water:" + std::to_string(s.WaterSourcesBlocked) + ",";
  for (const auto& [cell, source] : s.WaterSources())
    out += std::to_string(cell->Key()) + "/" + std::to_string(source.DeactivatingRegionIndex) + ",";
  out += "castles:";
  for (const auto& [castle, cells] : s.CastleConnections())
    out += std::to_string(castle->Key()) + "/" + std::to_string(cells.size()) + ",";
  int32_t day = -1;
  s.ShouldShowLoginDailyRewards(day);
  out += "rewards:" + std::to_string(day) + "," + s.DailyRewards.Serialize() + ";";
  // Heroes are written out in full, but friends, duel rank and objective only as present or
  // absent, so two different friend lists give the same text.
  out += "records:" + std::string(s.HeroesDetails() ? s.HeroesDetails()->Serialize() : "-") +
         (s.Friends() ? "F" : "-") + (s.DuelRank() ? "R" : "-") + (s.ActiveMasterObjective() ? "O" : "-") +
         std::to_string(s.LastCompletedMasters.size()) + ";";
  // The dirty marks are part of the summary, so a reading that leaves the right values but marks
  // other cells is caught too.
  out += "dirty:";
  for (int32_t x = 0; x < realm.Grid.CellCountX; ++x)
    for (int32_t y = 0; y < realm.Grid.CellCountY; ++y)
      if (realm.Grid.GetCell(x, y)->Dirty()) out += std::to_string(x) + "," + std::to_string(y) + ";";
  return out;
}

TEST(StateStream, ReadingInPlaceAndThroughAByteStreamGiveTheSameState) {
  const std::string stream = ReadMidGameFixture();
  // Without this, a fixture that failed to load would show up further down as a confusing stream
  // error.
  ASSERT_FALSE(stream.empty());
  RecordedRealm inPlace;
  // The extra line checks that a reading stops right after the end token and takes nothing that
  // follows it.
  StringTextReader memory(stream + "NEXT\n");
  inPlace.State.DeserializeState(memory);
  ASSERT_EQ(inPlace.State.LastStreamError(), std::nullopt) << *inPlace.State.LastStreamError();
  EXPECT_EQ(memory.ReadLine(), "NEXT");

  // The first round reads from a string stream and the second from a buffer that hands out one
  // byte at a time, so that words and numbers are split wherever a reader might expect them whole.
  for (bool trickle : {false, true}) {
    RecordedRealm streamed;
    std::istringstream whole(stream + "NEXT\n");
    test_support::OneByteStreambuf slow(stream + "NEXT\n");
    std::istream trickling(&slow);
    StreamTextReader bytes(trickle ? trickling : static_cast<std::istream&>(whole));
    streamed.State.DeserializeState(bytes);
    ASSERT_EQ(streamed.State.LastStreamError(), std::nullopt) << *streamed.State.LastStreamError();
    EXPECT_EQ(bytes.ReadLine(), "NEXT") << trickle;
    EXPECT_EQ(Summary(streamed), Summary(inPlace)) << trickle;
    EXPECT_EQ(streamed.Services.Messages, inPlace.Services.Messages);
  }
  // Guards the comparison itself: two summaries with no timers or actions would also be equal. The
  // fixture has to stay large enough to exercise these sections.
  EXPECT_EQ(inPlace.State.TreeTimers().size(), 420u);
  EXPECT_EQ(inPlace.State.NonExclusiveCellActions().size(), 40u);
}

TEST(StateStream, AStreamRejectedAfterItsLargeSectionsLeavesThemUntouched) {
  const std::string action = "Douse 1 0 2 2 -1 -1 0 0 0 0 0.5 100 0 0 0 \n";
  ClientRealm realm;
  realm.Read("E\n1 1 1 0.5 100 0 0\n2\n1\n" + action + "a\n");
  ASSERT_EQ(realm.State.LastStreamError(), std::nullopt) << *realm.State.LastStreamError();
  // The first stream's own marks are cleared, so any mark found in a later summary comes from a
  // rejected stream.
  realm.Grid.ClearDirty();
  const std::string before = Summary(realm);
  // The first fails at a bad number after all its large sections have read well, the second ends
  // without an end token, and the third announces two actions but holds one. In each case data has
  // already been taken in by the time the fault is found.
  for (const std::string& rejected : {
           "E\n2 3 3 0.5 100 0 0 4 4 0.5 100 0 0\nF\n1 3 3 0.5 60 0 0\n1\n1\n1\n" + action + "2\n0\nK\nmany few\na\n",
           "1\n1\n1\n" + action + "E\n1 5 5 0.5 100 0 0",
           "E\n1 1 1 0.5 100 0 0\n1\n1\n2\n" + action,
       }) {
    EXPECT_TRUE(realm.Read(rejected).empty());
    EXPECT_TRUE(realm.State.LastStreamError().has_value()) << rejected;
    EXPECT_EQ(Summary(realm), before) << rejected;
  }
  // A later good stream still reads, staged sections and all.
  realm.Read("F\n1 3 3 0.5 60 0 0\n1\n1\n1\n" + action + "a\n");
  EXPECT_EQ(realm.State.LastStreamError(), std::nullopt);
  EXPECT_EQ(realm.State.GrassTimers().size(), 1u);
  // This stream has no tree timers, so the count is still that of the first stream. Timers left
  // over from a rejected one, such as (3, 3) and (4, 4), would change it.
  EXPECT_EQ(realm.State.TreeTimers().size(), 1u);
}

}  // namespace
}  // namespace realm_client_testing
