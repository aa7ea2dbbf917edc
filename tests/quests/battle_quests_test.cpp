/*
 * Feeds section texts to a shared battle quest tracker and checks the active quest, the enabled
 * state and the completed count that come out. The count depends on the realm's quest list, which
 * the fixture fills before each test, so the order of that list matters as much as the text. Reads
 * on one tracker replace its earlier state, and a failed read must leave no quest behind. The last
 * test skips the text and builds an objectives set straight from a quest setup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "quests/shared/QuestObjectivesSet.h"
#include "quests/shared/SharedBattleQuests.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;

// Lets a test pass a section as a string literal; calling Read again on the same object replaces
// what the previous section set.
class BattleQuests : public SharedBattleQuests {
 public:
  explicit BattleQuests(RealmState* realm) : SharedBattleQuests(realm) {}
  void Read(const std::string& text) {
    StringTextReader reader(text);
    Initialise(reader);
  }
};

// missions and repeats run in parallel: {"Hill Fort", "River"} with {1, 3} asks for one win at the
// first and three at the second.
std::unique_ptr<BattleSystemSetup::QuestSetup> MakeQuestSetup(std::string nameId,
                                                              std::vector<std::string> missions,
                                                              std::vector<int32_t> repeats,
                                                              int32_t reward = 0) {
  auto setup = std::make_unique<BattleSystemSetup::QuestSetup>();
  setup->NameStringID = std::move(nameId);
  setup->CompletionReward = reward;
  // The name list is optional in the setup, so it has to be created before names can be pushed
  // through it.
  setup->MissionNames.emplace();
  for (auto& m : missions) setup->MissionNames->push_back(m);
  setup->MissionRepeats = std::move(repeats);
  return setup;
}

class BattleQuestSection : public ::testing::Test {
 protected:
  // Position in this list decides the completed count: with Quest_B active, the one quest before
  // it counts as done.
  void SetUp() override {
    realm = testing_realm::GridBuilder::Blank(4, 4);
    realm.State->Quests.push_back(MakeQuestSetup("Quest_A", {"M1"}, {1}));
    realm.State->Quests.push_back(MakeQuestSetup("Quest_B", {"M2"}, {1}));
  }
  testing_realm::TestRealm realm;
};

TEST_F(BattleQuestSection, InactiveForms) {
  BattleQuests quests(realm.State.get());
  EXPECT_EQ(quests.CompletedQuestCount(), 0);
  // First flag set and no active quest means the whole line is done, so the count is the list
  // size, 2. With both flags off the section counts as disabled and the count is 0.
  quests.Read("True 0");
  EXPECT_TRUE(quests.Enabled());
  EXPECT_EQ(quests.ActiveBattleQuest, nullptr);
  EXPECT_EQ(quests.CompletedQuestCount(), 2);
  quests.Read("False False");
  EXPECT_FALSE(quests.Enabled());
  EXPECT_EQ(quests.CompletedQuestCount(), 0);
}

TEST_F(BattleQuestSection, ActiveQuestCarriesItsDefinition) {
  BattleQuests quests(realm.State.get());
  // After the two flags come key, flow type, objective count 3, reward count 1, the reward and its
  // pending flag. Each objective then gives name, instruction and target first, and its completion
  // flag and progress last.
  quests.Read(
      "False 1 Quest_B Ordered 3 1 Gold 50 True "
      "Mission_One Mission_One_Name 1 -1 -1 Sheep None 0 True 1 "
      "Mission_Two Mission_Two_Name 3 -1 -1 Sheep None 0 False 2 "
      "Mission_Three Mission_Three_Name 1 -1 -1 Sheep None 0 False 0");
  // The first flag is False here, so it is the active quest alone that makes the section enabled.
  EXPECT_TRUE(quests.Enabled());
  ASSERT_NE(quests.ActiveBattleQuest, nullptr);
  const auto& quest = *quests.ActiveBattleQuest;
  EXPECT_EQ(quest.Name(), "Quest_B");
  EXPECT_EQ(quest.FlowType(), QuestObjectivesSetFlowType::Ordered);
  // Uniqueness, icon and unlocked content have no word in the text; the reader has to supply these
  // values itself.
  EXPECT_TRUE(quest.Unique());
  EXPECT_EQ(quest.IconType(), IconType::None);
  EXPECT_FALSE(quest.UnlockedContent().has_value());
  ASSERT_TRUE(quest.Rewards().has_value());
  EXPECT_EQ(*quest.Rewards(), (std::vector<QuestReward>{{QuestRewardType::Gold, 50}}));
  EXPECT_TRUE(quest.RewardsPending());
  ASSERT_EQ(quest.Objectives().size(), 3u);
  EXPECT_EQ(quest.Objectives()[1].Name(), "Mission_Two");
  EXPECT_EQ(quest.Objectives()[1].Instruction(), "Mission_Two_Name");
  EXPECT_EQ(quest.Objectives()[1].TargetCount(), 3);
  EXPECT_EQ(quest.Objectives()[1].Counter(), 2);
  EXPECT_EQ(quest.Objectives()[1].Type(), QuestObjectiveType::WinBattle);
  // Mission_One is complete and Mission_Two stands at 2 of 3. The comparison is by address, so the
  // result must point into the quest's own objective list.
  EXPECT_EQ(quest.FirstIncomplete(), &quest.Objectives()[1]);
  EXPECT_EQ(quests.CompletedQuestCount(), 1);

  // Unknown key, no rewards: -1 and no reward array.
  quests.Read("True True Quest_Z Ordered 0 0 False");
  ASSERT_NE(quests.ActiveBattleQuest, nullptr);
  EXPECT_FALSE(quests.ActiveBattleQuest->Rewards().has_value());
  EXPECT_TRUE(quests.ActiveBattleQuest->Objectives().empty());
  EXPECT_EQ(quests.CompletedQuestCount(), -1);
}

TEST_F(BattleQuestSection, MalformedSectionLeavesNoActiveQuest) {
  // The texts cover a bad flag word, a section that ends early, an unknown flow type, two huge
  // counts and an unknown reward type. A count of 2000000000 with one entry behind it must end in
  // FormatError; an allocation failure would be another exception type and fail the test.
  const char* texts[] = {
      "Yes 0",
      "True",
      "True 1 Quest_A Backwards 0 0 False",
      "True 1 Quest_A Ordered 2000000000 0 False NoName NoDetails 1 -1 -1 Sheep None 0 True 1",
      "True 1 Quest_A Ordered 1 2000000000 Gold 5",
      "True 1 Quest_A Ordered 1 1 Diamonds 5 False",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    BattleQuests quests(realm.State.get());
    // A valid quest is loaded first so that the null check below proves the failed read dropped
    // it.
    quests.Read("True 1 Quest_A Ordered 0 0 False");
    EXPECT_THROW(quests.Read(text), FormatError);
    EXPECT_EQ(quests.ActiveBattleQuest, nullptr);
  }
}

TEST_F(BattleQuestSection, DefinitionFromAQuestSetup) {
  BattleSystemSetup::MissionSetup first, second;
  first.NameStringID = std::string("Mission_First_Name");
  second.NameStringID = std::string("Mission_Second_Name");
  // The map holds plain pointers, so both mission setups must stay alive while the set is created.
  realm.State->Missions["Hill Fort"] = &first;
  realm.State->Missions["River"] = &second;
  auto setup = MakeQuestSetup("Quest_C", {"Hill Fort", "River"}, {1, 3}, 75);
  // Each mission name is looked up in the realm's map: the map key becomes the objective's name
  // and the mission's NameStringID its instruction. The reward of 75 turns into a single Gold
  // entry.
  auto set = QuestObjectivesSet::Create(*realm.State, *setup, std::nullopt, true);
  EXPECT_EQ(set->TitleLabel, "Quest_C");
  EXPECT_EQ(set->FlowType, QuestObjectivesSetFlowType::Ordered);
  EXPECT_EQ(*set->Rewards(), (std::vector<QuestReward>{{QuestRewardType::Gold, 75}}));
  ASSERT_EQ(set->Objectives().size(), 2u);
  EXPECT_EQ(set->Objectives()[0]->Name(), "Hill Fort");
  EXPECT_EQ(set->Objectives()[0]->Instruction(), "Mission_First_Name");
  EXPECT_EQ(set->Objectives()[0]->TargetCount(), 1);
  EXPECT_EQ(set->Objectives()[1]->Name(), "River");
  EXPECT_EQ(set->Objectives()[1]->TargetCount(), 3);
  EXPECT_EQ(set->Objectives()[1]->Type(), QuestObjectiveType::WinBattle);
}

}  // namespace
