/*
 * Checks the fixed table of main quest sets and the lookups over it. A quest's index is its
 * position in the table, so the order is part of what is tested. The first 13 entries are the
 * Kings_Path quests, which carry a gold reward; the realm level quests follow and have none. The
 * remaining tests cover text ids, parameters of chosen entries and the grouping into stages.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "quests/shared/MainQuestLineObjectiveSets.h"
#include "text/LocalizedStringIDNames.h"
#include "tuning/DifficultyType.h"

namespace {

using namespace VorudizovEdade;
using Line = MainQuestLineObjectiveSets;

TEST(MainQuestLine, TableHoldsTheKeysInOrder) {
  const auto& table = Line::ObjectivesSets();
  // Stops the test on a short table, before the fixed indices below would read past its end.
  // Entries 12 and 13 mark the border between the two groups.
  ASSERT_EQ(table.size(), 152u);
  EXPECT_EQ(table[0]->TitleLabel, "Kings_Path1_Quest1");
  EXPECT_EQ(table[12]->TitleLabel, "Kings_Path5_Quest2");
  EXPECT_EQ(table[13]->TitleLabel, "Realm_Level2_Quest1");
  EXPECT_EQ(table[151]->TitleLabel, "Realm_Level59_Quest2");

  std::set<std::string> keys;
  for (size_t i = 0; i < table.size(); ++i) {
    const auto& set = *table[i];
    SCOPED_TRACE(*set.TitleLabel);
    // insert reports false for a repeated key. With a duplicate, a lookup by name could return one
    // position at most, so the index check below would fail for the other.
    EXPECT_TRUE(keys.insert(*set.TitleLabel).second) << "duplicate key";
    EXPECT_EQ(Line::QuestIndex(*set.TitleLabel), static_cast<int32_t>(i));
    EXPECT_EQ(set.FlowType, QuestObjectivesSetFlowType::Unordered);
    EXPECT_TRUE(set.Unique);
    EXPECT_FALSE(set.UnlockedContent.has_value());
    // These two are ASSERTs because the following lines read the first objective through its
    // pointer.
    ASSERT_EQ(set.Objectives().size(), 1u);
    ASSERT_NE(set.Objectives()[0], nullptr);
    // The set's key doubles as the objective's instruction text, while the objective's own name
    // stays unset.
    EXPECT_EQ(set.Objectives()[0]->Instruction(), *set.TitleLabel);
    EXPECT_FALSE(set.Objectives()[0]->Name().has_value());
    EXPECT_NE(set.IconType, IconType::None);
    // rfind starting at position 0 can match only at the start, which makes this a prefix test.
    bool kingsPath = set.TitleLabel->rfind("Kings_Path", 0) == 0;
    EXPECT_EQ(kingsPath, i < 13);
    if (kingsPath) {
      ASSERT_TRUE(set.Rewards().has_value());
      EXPECT_EQ(*set.Rewards(), (std::vector<QuestReward>{{QuestRewardType::Gold, 20}}));
    } else {
      EXPECT_FALSE(set.Rewards().has_value());
    }
  }
}

TEST(MainQuestLine, KeysAreTextIds) {
  for (const auto& set : Line::ObjectivesSets()) {
    // Each key is also looked up as a text id, so a new quest key needs an entry among the text
    // names too.
    EXPECT_TRUE(LocalizedStringIDFromName(*set->TitleLabel).has_value()) << *set->TitleLabel;
  }
}

TEST(MainQuestLine, LookupsAndParameters) {
  // Realm quests begin at level 2, so this key is unknown. The index lookup then gives -1 and the
  // set lookup null.
  EXPECT_EQ(Line::QuestIndex("Realm_Level1_Quest1"), -1);
  EXPECT_EQ(Line::GetQuestObjectivesSetByName("Realm_Level1_Quest1"), nullptr);

  auto consecutive = Line::GetQuestObjectivesSetByName("Realm_Level12_Quest3");
  ASSERT_NE(consecutive, nullptr);
  const auto& o = *consecutive->Objectives()[0];
  EXPECT_EQ(o.Type(), QuestObjectiveType::WinConsecutiveBattlesOfDifficultyType);
  EXPECT_EQ(o.MissionDifficulty(), static_cast<int32_t>(DifficultyType::Normal));
  EXPECT_EQ(o.BattleType(), BattleType::Mission);
  // The client tracker tests count on this target of 5, and on the 3 of Realm_Level2_Quest3 below,
  // in their summed state value.
  EXPECT_EQ(o.TargetCount(), 5);

  auto harbour = Line::GetQuestObjectivesSetByName("Realm_Level16_Quest1");
  // A target of 0 is a legal table value, so code that divides by the target has to allow for it.
  EXPECT_EQ(harbour->Objectives()[0]->TargetCount(), 0);
  EXPECT_EQ(harbour->Objectives()[0]->CellType(), GridCellType::Harbour);

  auto level2 = Line::GetQuestObjectivesSetByName("Realm_Level2_Quest3");
  EXPECT_EQ(level2->Objectives()[0]->Type(), QuestObjectiveType::HaveActiveBuildings);
  EXPECT_EQ(level2->Objectives()[0]->CellType(), GridCellType::Blacksmith);
  EXPECT_EQ(level2->Objectives()[0]->TargetCount(), 3);
  EXPECT_EQ(level2->IconType, IconType::Smithing);
}

TEST(MainQuestLine, KingsPathStages) {
  auto names = [](int32_t stage) {
    std::vector<std::string> out;
    for (const auto& set : Line::KingsPathStageQuests(stage)) out.push_back(*set->TitleLabel);
    return out;
  };
  // Stages count from 0 while the keys count from 1: stage 0 holds the Kings_Path1 quests and
  // stage 4 those of Kings_Path5. A stage outside that range gives an empty list.
  EXPECT_EQ(names(0), (std::vector<std::string>{"Kings_Path1_Quest1", "Kings_Path1_Quest2"}));
  EXPECT_EQ(names(1),
            (std::vector<std::string>{"Kings_Path2_Quest1", "Kings_Path2_Quest2", "Kings_Path2_Quest3"}));
  EXPECT_EQ(names(4), (std::vector<std::string>{"Kings_Path5_Quest1", "Kings_Path5_Quest2"}));
  EXPECT_TRUE(names(5).empty());
  EXPECT_TRUE(names(-1).empty());
}

}  // namespace
