/*
 * Checks the texts and answers the realm client gives the interface about gated content, unit
 * ranks, masters and battle multipliers. Many expected texts are looked up through the realm's own
 * Text and TextByName, so those checks pin which string is chosen and not its wording. Inputs
 * arrive by three routes: battle settings placed in the tuning tables, fields set on the state,
 * and stream text.
 */
#include <gtest/gtest.h>

#include "realm/client/ClientGatedContent.h"
#include "tests/realm_client/realm_client_fixture.h"

namespace realm_client_testing {
namespace {

TEST(GatedContentTexts, UnlockDetailsByContent) {
  ClientRealm realm;
  ClientGatedContent& content = *realm.State.ClientGatedContentRecord();
  const auto fell = content.GetUnlockDetails(GatedContentType::FellAll);
  // Joining the three strings lets one comparison prove that all of them are empty.
  EXPECT_EQ(fell.Title + fell.Header + fell.Description, "");
  EXPECT_TRUE(fell.BulletPoints.empty());
  EXPECT_EQ(content.UnlockedTitle(GatedContentType::Tracking), content.GetHeaderLabel(GatedContentType::Tracking));
  // Without this, the equality above would also hold for two empty texts.
  EXPECT_FALSE(content.UnlockedTitle(GatedContentType::Tracking).empty());
  EXPECT_EQ(content.GetHeaderLabel(GatedContentType::Tavern), realm.State.Text(LocalizedStringID::Unlock_Header_Tavern));
  EXPECT_EQ(content.GetHeaderLabel(GatedContentType::Dueling), realm.State.Text(LocalizedStringID::Unlock_Header_Raid));
  EXPECT_EQ(content.GetHeaderLabel(static_cast<GatedContentType>(61)), realm.State.TextByName("CR_Crest_06"));
  // The mapping is not a fixed offset: from 61 to 70 the value rises by 9, but the crest number
  // goes from 06 to 39.
  EXPECT_EQ(content.GetHeaderLabel(static_cast<GatedContentType>(70)), realm.State.TextByName("CR_Crest_39"));
  EXPECT_EQ(content.GetHeaderLabel(GatedContentType::RegionUnlock3), realm.State.Text(LocalizedStringID::Region3_Name));
  EXPECT_EQ(content.GetDescriptionLabel(static_cast<GatedContentType>(200)), "");
  // These are names of strings, not finished texts; the loop below resolves such names through
  // TextByName and expects a text for each.
  EXPECT_EQ(ClientGatedContent::UnlockedBulletPoints(GatedContentType::ArcheryRange),
            (std::vector<std::string>{"Unlock_Description_ArcheryRange_Unit1", "Unlock_Description_ArcheryRange_Unit2",
                                      "Unlock_Description_ArcheryRange_Unit3", "Unlock_Description_ArcheryRange_Unit4"}));
  EXPECT_EQ(ClientGatedContent::UnlockedBulletPoints(GatedContentType::RegionUnlock3).size(), 2u);
  for (const auto& name : ClientGatedContent::UnlockedBulletPoints(GatedContentType::VikingBarracks))
    EXPECT_FALSE(realm.State.TextByName(name).empty()) << name;
}

TEST(GatedContentTexts, RequirementTextNamesTheFirstHonourLevelThatRewardsTheContent) {
  ClientRealm realm;
  auto settings = std::make_unique<BattleSystemSetup>();
  settings->HonorLevelRewards.emplace();
  // The first level is a null entry and the second has no content rewards. The search has to pass
  // over both, and the Tavern at index 2 is then reported as level 3, since levels count from 1.
  settings->HonorLevelRewards->push_back(nullptr);
  settings->HonorLevelRewards->push_back(std::make_unique<BattleSystemSetup::HonorLevelReward>());
  auto third = std::make_unique<BattleSystemSetup::HonorLevelReward>();
  third->ContentRewards = std::vector<GatedContentType>{GatedContentType::Tavern, GatedContentType::MasterPriest};
  settings->HonorLevelRewards->push_back(std::move(third));
  realm.Services.TuningTables.SetBattleSystemSettings(std::move(settings));
  ClientGatedContent& content = *realm.State.ClientGatedContentRecord();
  EXPECT_EQ(content.UnlockRequirementsText(GatedContentType::Tavern), "Reach Honour Level 3");
  // Content that no level rewards gets an empty text, not an empty optional, which would compare
  // unequal here.
  EXPECT_EQ(content.UnlockRequirementsText(GatedContentType::Market), "");
  // The Tavern stands earlier in the same reward list but is not a master, so it is passed over.
  EXPECT_EQ(content.FirstMasterUnlock(), GatedContentType::MasterPriest);
  EXPECT_NE(content.UnlockRequirementsText(GatedContentType::Region3Renown)->find("18"), std::string::npos);
}

TEST(GatedContentTexts, ReadingDropsOneOccurrenceOfTheUnlockOnOffer) {
  ClientRealm realm;
  // Set before the read, because the reader compares the incoming list with the unlock on offer.
  realm.State.ActiveUnlockContentType = GatedContentType::Market;
  StringTextReader reader("1 Market 3 Market Tavern Market");
  realm.State.DeserializeClientGatedContent(reader);
  // The second list holds Market, Tavern, Market. The first Market is dropped as the one on offer
  // and the later one stays, so a repeated unlock is not lost.
  EXPECT_EQ(realm.State.GatedContent()->LastUnlocked(),
            (std::vector<GatedContentType>{GatedContentType::Tavern, GatedContentType::Market}));
  EXPECT_TRUE(realm.State.HasPendingUnlockedContent());
}

TEST(InterfaceQueries, RanksMastersAndBattleMultipliers) {
  ClientRealm realm;
  ::MilitaryConfig::Unit unit;
  unit.Type(UnitType::Swordsmen);
  unit.RankIndex(2);
  unit.GridCellX(1);
  // The rank index counts from 0 and shows one star more: index 2 gives three stars, index 0 gives
  // one.
  EXPECT_EQ(realm.State.GetUnitRankString(unit), "<Star><Star><Star>");
  unit.RankIndex(0);
  EXPECT_EQ(realm.State.GetUnitRankString(unit), "<Star>");

  realm.State.AssignableMasters.insert_or_assign(
      ::MasterType::Hunter, VorudizovEdade::MakeRecordPtr(std::make_unique<VorudizovEdade::AssignableMasterDetails>(
                                 ::MasterType::Hunter, VorudizovEdade::EventTimer(90.5f))));
  // The Hunter has 90.5 seconds of cooldown left. Passing true ignores the cooldown and passing
  // false respects it, but a master absent from the map is unavailable either way.
  EXPECT_TRUE(realm.State.IsMasterAvailable(::MasterType::Hunter, true));
  EXPECT_FALSE(realm.State.IsMasterAvailable(::MasterType::Hunter, false));
  EXPECT_FALSE(realm.State.IsMasterAvailable(::MasterType::Priest, true));
  // Whole seconds are reported, so 90.5 gives 90.
  EXPECT_EQ(realm.State.MasterCooldownSeconds(::MasterType::Hunter), 90);

  realm.State.BattleXPMultiplier = 3;
  // The multiplier of 3 is overridden in both calls: here by the tutorial battle type, below by
  // the last flag being true.
  EXPECT_EQ(realm.State.GetBattleXPMultiplier(BattleType::Tutorial, 2, false), 1);
  EXPECT_EQ(realm.State.GetBattleXPMultiplier(static_cast<BattleType>(1), 2, true), 1);
}

TEST(InterfaceQueries, OutpostRealmsHaveNoQuestOrMissionSystems) {
  ClientRealm outpost(::RealmModeType::Outpost);
  EXPECT_EQ(outpost.State.RealmQuests(), nullptr);
  EXPECT_EQ(outpost.State.Missions(), nullptr);
  // The count has to cope with the missing quest system and answers 0.
  EXPECT_EQ(outpost.State.CompletedBattleQuestsCount(), 0);
  // Their sections are read all the same, so the stream stays in step.
  outpost.Read("0\n4 7 9 0 0 0 0 0.5 120 0 0 0 0 0 0 2\n5\nVersion1 True False 0 0\ni\n3\na\n");
  EXPECT_EQ(outpost.State.LastStreamError(), std::nullopt);
  // This value comes late in the stream, so reading 3 shows that the sections before it used up
  // exactly their own text.
  EXPECT_EQ(outpost.State.MostPledgesMadeEver, 3);
}

}  // namespace
}  // namespace realm_client_testing
