/*
 * Checks the records kept around masters, missions, prizes, daily rewards and resource packages,
 * mostly by reading them from their word format and querying the result. Where a record can be
 * written, the output is compared with the input text, down to the trailing space. Malformed
 * sections throw FormatError, and a failed read of the assigned masters leaves the earlier
 * assignments in place. The last test goes through RealmState, which hands each section to the
 * record it owns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "realm/model/GatedContent.h"
#include "realm/model/MasterRecords.h"
#include "realm/model/RealmState.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"
#include "tuning/BattleSystemSetup.h"

namespace {

using namespace VorudizovEdade;
using testing_realm::GridBuilder;
using testing_realm::TestRealm;
using G = GatedContentType;

TEST(DecadePrizesTest, TopFiveWinTheContentPrizes) {
  struct Case {
    int32_t rank;
    GenderType gender;
    G pledge, duel;
  };
  // Ranks count from zero, so 0 to 4 win and 5 is the first without a prize. A gender of None gets
  // the same helmet as Male.
  for (const Case& c : {Case{0, GenderType::Male, G::Cathedral, G::PortraitHelmetMale05},
                        Case{4, GenderType::Female, G::Cathedral, G::PortraitHatFemale07},
                        Case{4, GenderType::None, G::Cathedral, G::PortraitHelmetMale05},
                        Case{5, GenderType::Female, G::None, G::None}}) {
    SCOPED_TRACE(c.rank);
    EXPECT_EQ(HeroesOfTheDecade::GetPledgeGatedContentPrize(c.rank), c.pledge);
    EXPECT_EQ(HeroesOfTheDecade::GetDuelGatedContentPrize(c.gender, c.rank), c.duel);
  }
  BattleSystemSetup settings;
  settings.ZEVAGoldRewards = std::vector<int32_t>{500, 300, 100};
  // Rank 1 picks the second entry, 300. Rank 3 lies past the end of the three entries and gives 0,
  // as do null settings.
  EXPECT_EQ(HeroesOfTheDecade::GetPledgeGoldPrize(&settings, 1), 300);
  EXPECT_EQ(HeroesOfTheDecade::GetDuelGoldPrize(&settings, 3), 0);
  EXPECT_EQ(HeroesOfTheDecade::GetGoldPrize(nullptr, 0), 0);
}

TEST(MasterRecordsTest, AssignableAndAssignedMastersSections) {
  TestRealm realm = GridBuilder::Blank(7, 7);
  // A count, then per master its name or number and four values. The second master is given as 3,
  // which is RecruitingSergeant.
  StringTextReader assignable("2 Hunter 0 0 0 0 3 100 3600 0 0 ");
  realm.State->DeserializeAssignableMasters(assignable);
  ASSERT_EQ(realm.State->AssignableMasters.size(), 2u);
  EXPECT_FALSE(realm.State->IsMasterOnCooldown(MasterType::Hunter));  // a zero timer is none
  EXPECT_TRUE(realm.State->IsMasterOnCooldown(MasterType::RecruitingSergeant));
  // Priest is not in the section at all, and a master without a record counts as not on cooldown.
  EXPECT_FALSE(realm.State->IsMasterOnCooldown(MasterType::Priest));
  realm.State->AssignableMasters.at(MasterType::RecruitingSergeant)->SetOnCooldown(true);
  EXPECT_TRUE(realm.State->IsMasterOnCooldown(MasterType::RecruitingSergeant));
  realm.State->AssignableMasters.at(MasterType::RecruitingSergeant)->SetOnCooldown(false);
  EXPECT_FALSE(realm.State->IsMasterOnCooldown(MasterType::RecruitingSergeant));

  // Here an entry is a master followed by the x and y of its cell.
  StringTextReader assigned("1 Shepherd 3 4 ");
  realm.State->DeserializeAssignedMasters(assigned);
  EXPECT_EQ(realm.State->MastersAssignedCell(MasterType::Shepherd), realm.Cell(3, 4));
  EXPECT_EQ(realm.State->SerializeAssignedMasters(), "1 Shepherd 3 4 ");

  // In turn: None as a master, a number beyond the masters, an unknown name, a count larger than
  // the entries present, and a negative count.
  for (const char* bad : {"1 None 0 0 0 0 ", "1 15 0 0 0 0 ", "1 Wizard 1 2 ", "2 Hunter 1 2 ", "-2 "}) {
    SCOPED_TRACE(bad);
    StringTextReader reader(bad);
    EXPECT_THROW(realm.State->DeserializeAssignedMasters(reader), FormatError);
  }
  // A failed read keeps what was there.
  EXPECT_EQ(realm.State->AssignedMasters.size(), 1u);
}

TEST(MasterRecordsTest, MissionSlots) {
  SharedRealmMissions missions;
  EXPECT_TRUE(missions.CanChangeMission(MissionType::Normal));
  EXPECT_EQ(missions.GetMissionTimeLeftSeconds(MissionType::Brutal), 0.0f);
  // The first three numbers are the mission indices for Normal, Challenging and Brutal, and the
  // last is the active mission type. The pair 0.5 and 120 belongs to Challenging and yields its 60
  // seconds left.
  StringTextReader reader("4 7 9 0 0 0 0 0.5 120 0 0 0 0 0 0 2 ");
  missions.Initialise(&reader);
  EXPECT_EQ(missions.GetMissionIndex(MissionType::Challenging), 7);
  EXPECT_FALSE(missions.CanChangeMission(MissionType::Challenging));
  EXPECT_EQ(missions.GetMissionTimeLeftSeconds(MissionType::Challenging), 60.0f);
  // Only Challenging has time running, so Normal can still be changed although it has an index.
  EXPECT_TRUE(missions.CanChangeMission(MissionType::Normal));
  EXPECT_EQ(missions.ActiveMissionType, 2);
  EXPECT_THROW(missions.GetMissionIndex(MissionType::None), std::out_of_range);
  missions.Initialise(nullptr);  // nothing
  // The null reader has not reset anything; the index from the earlier text is still there.
  EXPECT_EQ(missions.GetMissionIndex(MissionType::Normal), 4);
}

TEST(MasterRecordsTest, DailyRewardsSection) {
  EXPECT_EQ(DailyRewards(0, {}, false).Serialize(), "False 0 ");
  // Current day 1, highest day 3, then 2 days. The first is True with 2 packages, Gold 5 and Wood
  // 100, and the second is False with none.
  StringTextReader reader("1 3 2 True 2 Gold 5 Wood 100 False 0 ");
  DailyRewardsSection section = DailyRewardsSection::Deserialize(reader);
  EXPECT_EQ(section.CurrentLoginDay, 1);
  EXPECT_EQ(section.HighestLoginDay, 3);
  ASSERT_EQ(section.Days.size(), 2u);
  // The text carries no day numbers. They come from the position, counted from zero.
  EXPECT_EQ(section.Days[1].Day, 1);
  EXPECT_EQ(section.Serialize(), "1 3 2 True 2 Gold 5 Wood 100 False 0 ");
  // In turn: an unknown resource, a flag that is neither True nor False, and two days announced
  // with only one given.
  for (const char* bad : {"0 0 1 True 1 Bogus 5 ", "0 0 1 Yes 0 ", "0 0 2 False 0 "}) {
    SCOPED_TRACE(bad);
    StringTextReader badReader(bad);
    EXPECT_THROW(DailyRewardsSection::Deserialize(badReader), FormatError);
  }
}

TEST(MasterRecordsTest, PackagesScaleAndShow) {
  TestRealm realm = GridBuilder::Blank(7, 7);
  // The scale depends on the resource, not the amount: both packages hold 3, yet Food scales by 10
  // and Gold by 1.
  EXPECT_EQ(ResourcePackage(GridCellType::Farm, ResourceType::Food, 3, nullptr).UnitScale(), 10);
  EXPECT_EQ(ResourcePackage(GridCellType::Farm, ResourceType::Gold, 3, nullptr).UnitScale(), 1);
  GridCell* church = realm.Cell(3, 3);
  ResourcePackage soldiers(GridCellType::Church, ResourceType::Soldier, 1, church);
  EXPECT_FALSE(soldiers.Visible());
  // Must be a reference, since a copy would leave the record in the state unchanged and the
  // package would stay hidden.
  auto& town = realm.State->AddStructure(church);
  town.TownBuilding = true;
  town.CastleCell = realm.Cell(4, 4);
  EXPECT_TRUE(soldiers.Visible());
}

}  // namespace

namespace {

TEST(MasterRecordsTest, RealmSectionsReplaceTheRecords) {
  TestRealm realm = GridBuilder::Blank(7, 7);
  RealmState& state = *realm.State;
  StringTextReader noMissions("1 2 3 0 0 0 0 0 0 0 0 0 0 0 0 1 ");
  state.DeserializeMissions(noMissions);  // no missions record: nothing read
  // The section is read only into an existing record, so the record has to be created first. The
  // reader below is a new one with the same words.
  state.RealmMissions = std::make_unique<SharedRealmMissions>();
  StringTextReader missions("1 2 3 0 0 0 0 0 0 0 0 0 0 0 0 1 ");
  state.DeserializeMissions(missions);
  EXPECT_EQ(state.RealmMissions->GetMissionIndex(MissionType::Brutal), 3);

  // One unlocked content, Dueling, followed by an empty recent list.
  StringTextReader gated("1 Dueling 0 ");
  state.DeserializeGatedContent(gated);
  // Stops the test if no content was created, because the next line dereferences it.
  ASSERT_NE(state.GatedContent(), nullptr);
  EXPECT_TRUE(state.GatedContent()->IsUnlocked(G::Dueling));

  std::string avatarText = "False True Ann Valid ";
  // Adds 22 zeros to the four leading words. Each word ends in a space, as the serializer writes
  // it, so the final comparison can be exact.
  for (int i = 0; i < 22; ++i) avatarText += "0 ";
  StringTextReader avatar(avatarText);
  state.DeserializeAvatarSettings(avatar);
  EXPECT_EQ(state.SerializeAvatarSettings(true), avatarText);
}

}  // namespace
