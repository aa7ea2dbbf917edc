/*
 * Exercises reading a realm's active quests from text and the progress records this creates. A
 * text holds flags, a stage and a number of entries, and each entry is matched by key against the
 * main quest line, then added, replaced in place or deleted. The entry layout depends on the
 * leading version word, and a text without one uses the longest form. Definitions from the main
 * line are shared between readers, so text that carries its own objective details must end up in a
 * copy. The later tests cover change flags, step numbers and placeholder definitions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "quests/shared/ActiveQuestObjective.h"
#include "quests/shared/MainQuestLineObjectiveSets.h"
#include "quests/shared/SharedRealmQuests.h"
#include "base/FormatError.h"
#include "base/TextReader.h"

namespace {

using namespace VorudizovEdade;

// Gives the tests a way to read a whole section from a string and to look up a quest by key.
// Successive Read calls on one object build on the list left by the earlier ones.
class RealmQuests : public SharedRealmQuests {
 public:
  RealmQuests() : SharedRealmQuests(nullptr) {}
  void Read(const std::string& text) {
    StringTextReader reader(text);
    Initialise(reader);
  }
  // Returns null when the key is absent, which the index lookup reports as a negative number. The
  // list owns the record, and a later Read may replace or delete it, so look it up again after
  // each Read.
  const ActiveQuestObjectivesSet* Find(const std::string& key) const {
    int32_t i = GetActiveQuestIndexByName(key);
    return i < 0 ? nullptr : ActiveQuests()[static_cast<size_t>(i)].get();
  }
};

// Joins the keys in list order, each followed by a space, so one comparison covers both membership
// and order. The expected strings therefore end in a space.
std::string Keys(const SharedRealmQuests& quests) {
  std::string out;
  for (const auto& q : quests.ActiveQuests()) out += q->Name().value_or("?") + " ";
  return out;
}

// The short prefix L stands for the realm levels and P for the king's path. Long keys come back
// unchanged, so callers may pass either form.
TEST(RealmQuestSection, KeysExpandFromTheirShortForms) {
  EXPECT_EQ(SharedRealmQuests::ExpandQuestKey("L12Q2"), "Realm_Level12_Quest2");
  EXPECT_EQ(SharedRealmQuests::ExpandQuestKey("P3Q1"), "Kings_Path3_Quest1");
  EXPECT_EQ(SharedRealmQuests::ExpandQuestKey("Realm_Level2_Quest1"), "Realm_Level2_Quest1");
  EXPECT_EQ(SharedRealmQuests::ExpandQuestKey("Kings_Path1_Quest1"), "Kings_Path1_Quest1");
}

// The words after the version are enabled, path advanced, stage and entry count. An entry is a
// key, optionally an objective type and checksum, then the rewards flag, the complete flag and the
// counter.
TEST(RealmQuestSection, VersionedEntriesAppendReplaceAndDelete) {
  RealmQuests quests;
  // The stage is -1 until a section has been read.
  EXPECT_EQ(quests.KingsPathStage(), -1);
  // The writer knew another type: the counter read starts again from 0.
  quests.Read("Version2 True False 3 1 L2Q1 HaveActiveBuildings 12 False False 5");
  EXPECT_TRUE(quests.Enabled);
  EXPECT_FALSE(quests.KingsPathAdvanced);
  EXPECT_EQ(quests.KingsPathStage(), 3);
  ASSERT_EQ(quests.ActiveQuests().size(), 1u);
  const auto& record = *quests.ActiveQuests()[0];
  EXPECT_EQ(record.Name(), "Realm_Level2_Quest1");
  EXPECT_EQ(record.Definition(),
            MainQuestLineObjectiveSets::GetQuestObjectivesSetByName("Realm_Level2_Quest1"));
  EXPECT_EQ(record.Objectives()[0].Counter(), 0);
  EXPECT_FALSE(record.Objectives()[0].Complete());
  EXPECT_FALSE(record.RewardsPending());

  // Without type and checksum the counter stands; a second key appends, the
  // same key replaces in place.
  quests.Read("Version2 False True 4 2 P1Q1 False False 0 L2Q1 True True 1");
  // P1Q1 came first in the text, yet L2Q1 keeps its earlier place and the new key goes to the end.
  EXPECT_EQ(Keys(quests), "Realm_Level2_Quest1 Kings_Path1_Quest1 ");
  EXPECT_FALSE(quests.Enabled);
  EXPECT_TRUE(quests.KingsPathAdvanced);
  EXPECT_TRUE(quests.Find("Realm_Level2_Quest1")->RewardsPending());
  EXPECT_TRUE(quests.Find("Realm_Level2_Quest1")->Complete());
  EXPECT_EQ(quests.Find("Realm_Level2_Quest1")->Objectives()[0].Counter(), 1);

  // A read naming no quests keeps the list but replaces flags and stage.
  quests.Read("Version2 True False 0 0");
  EXPECT_EQ(Keys(quests), "Realm_Level2_Quest1 Kings_Path1_Quest1 ");
  EXPECT_EQ(quests.KingsPathStage(), 0);

  // P2Q2 is not in the list; deleting it is accepted and changes nothing.
  quests.Read("Version2 True False 0 2 P1Q1 DELETE P2Q2 DELETE");
  EXPECT_EQ(Keys(quests), "Realm_Level2_Quest1 ");
}

// With the same type and checksum, the counter is kept as read. If the checksums differ below bit
// 16, the target alone has changed, and the counter is limited to the range from 0 to one less
// than the new target, so the load does not finish the quest by itself. Any other difference
// restarts it at 0.
TEST(RealmQuestSection, CounterKeepingAcrossAChangedTarget) {
  // Realm_Level3_Quest2 is FellTrees with target 1; Realm_Level30_Quest2 is
  // FellTrees with target 25. Both checksums are their targets.
  struct Case {
    std::string text;
    int32_t counter;
  };
  // For the old target 3 against 25, the XOR is 26, below 65536, so 30 is cut to 24. 65561 is
  // 65536 + 25: its low bits match the target, but the XOR is 65536, so the counter restarts.
  const Case cases[] = {
      {"L30Q2 FellTrees 25 False False 30", 30},  // same definition: kept as read
      {"L30Q2 FellTrees 3 False False 30", 24},   // target changed: below the new one
      {"L30Q2 FellTrees 3 False False 2", 2},
      {"L30Q2 FellTrees 3 False False -3", 0},
      {"L3Q2 FellTrees 3 False False 2", 0},       // new target 1: min(0, 2)
      {"L30Q2 FellTrees 65561 False False 7", 0},  // differs above bit 16
      {"L30Q2 SlayUnits 25 False False 7", 0},     // other type
      {"L30Q2 7 25 False False 7", 7},             // a type by number: FellTrees is 7
      {"L30Q2 FellTrees 25 False True 7", 7},      // the complete flag is read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RealmQuests quests;
    quests.Read("Version1 True False 0 1 " + c.text);
    ASSERT_EQ(quests.ActiveQuests().size(), 1u);
    EXPECT_EQ(quests.ActiveQuests()[0]->Objectives()[0].Counter(), c.counter);
  }
}

// A key missing from the main line still has to have all its words consumed, or the next entry
// would start in the wrong place. Each layout is tried: version 1, version 0 and the form without
// a version word.
TEST(RealmQuestSection, UnknownKeysAreReadAndDropped) {
  RealmQuests quests;
  quests.Read("Version1 True False 0 1 L2Q1 False False 1");
  quests.Read("Version1 True False 0 2 L1Q1 WinBattle 1 True True 3 L2Q2 False False 0");
  EXPECT_EQ(Keys(quests), "Realm_Level2_Quest1 Realm_Level2_Quest2 ");
  quests.Read(
      "Version0 True False 0 2 L1Q1 False NoName NoDetails 0 -1 -1 Sheep None 0 True 3 "
      "L2Q2 True NoName X 1 -1 -1 Sheep None 0 False 0");
  EXPECT_EQ(Keys(quests), "Realm_Level2_Quest1 Realm_Level2_Quest2 ");
  // The flag comes from the entry after the dropped one, which shows that reading stayed in step.
  EXPECT_TRUE(quests.Find("Realm_Level2_Quest2")->RewardsPending());
  quests.Read(
      "True False 0 1 Realm_Level1_Quest1 Unordered None 0 1 WinBattle 0 False "
      "NoName NoDetails 0 -1 -1 Sheep None 0 True 3");
  EXPECT_EQ(Keys(quests), "Realm_Level2_Quest1 Realm_Level2_Quest2 ");
}

// Version 0 carries the objective's own fields. Writing them into the main line's definition would
// change that quest for every other reader, so the record gets its own copy.
TEST(RealmQuestSection, VersionZeroLeavesTheSharedLineAlone) {
  auto shared = MainQuestLineObjectiveSets::GetQuestObjectivesSetByName("Realm_Level2_Quest3");
  // The serialized text is a snapshot of the shared objective, compared again after the read.
  const std::string before = shared->Objectives()[0]->Serialize(0);
  RealmQuests quests;
  quests.Read(
      "Version0 True False 0 1 L2Q3 HaveActiveBuildings 369098761 False "
      "Odd Realm_Level2_Quest3 9 -1 -1 Sheep Church 0 False 4");
  EXPECT_EQ(shared->Objectives()[0]->Serialize(0), before);
  const auto& record = *quests.ActiveQuests()[0];
  EXPECT_NE(record.Definition(), shared);
  EXPECT_EQ(record.Name(), "Realm_Level2_Quest3");
  EXPECT_EQ(record.Objectives()[0].Name(), "Odd");
  EXPECT_EQ(record.Objectives()[0].TargetCount(), 9);
  // The counter survives because it is judged against the objective just read, whose target is 9.
  // Against the shared target of 3 it could have been 2 at most.
  EXPECT_EQ(record.Objectives()[0].Counter(), 4);

  // The copy keeps the objective's class: the battle list is read into it.
  auto invaders = MainQuestLineObjectiveSets::GetQuestObjectivesSetByName("Realm_Level17_Quest3");
  quests.Read("Version0 True False 0 1 L17Q3 False "
              "NoName Realm_Level17_Quest3 2 -1 -1 Sheep None 0 2 6 7 False 1");
  // The tail "2 6 7" is a list of two battle types, Invaders and Raiders. The copy takes both
  // while the shared objective keeps its single one, so the list must not be shared between the
  // two.
  const auto& copied = *quests.Find("Realm_Level17_Quest3");
  EXPECT_EQ(dynamic_cast<const QuestObjectiveWinNumberOfBattles&>(*copied.Objectives()[0].Objective()).BattleTypes(),
            (std::vector<BattleType>{BattleType::Invaders, BattleType::Raiders}));
  EXPECT_EQ(dynamic_cast<const QuestObjectiveWinNumberOfBattles&>(*invaders->Objectives()[0]).BattleTypes(),
            std::vector<BattleType>{BattleType::Invaders});
  EXPECT_EQ(invaders->Objectives()[0]->TargetCount(), 1);

  // A later version-1 read refers to the untouched shared definition.
  quests.Read("Version1 True False 0 1 L2Q3 False False 1");
  // The private copy from the first read is gone, and the target is 3 again rather than 9.
  EXPECT_EQ(quests.ActiveQuests()[0]->Definition(), shared);
  EXPECT_EQ(quests.ActiveQuests()[0]->Objectives()[0].TargetCount(), 3);
}

// Without a version word, each entry spells out its definition: flow, icon, unlocked content,
// objective types and rewards, then the rewards flag and the objective's fields and progress.
TEST(RealmQuestSection, LegacyForm) {
  RealmQuests quests;
  quests.Read(
      "True True 2 2 "
      "Realm_Level3_Quest1 Unordered ArcheryRange Castle Tavern 1 UpgradeUnit 1 Gold 5 True "
      "NoName Realm_Level3_Quest1 0 -1 -1 Sheep ArcheryRange 0 True 0 "
      "Kings_Path1_Quest1 Ordered EnemyTower 2 Castle Masters 1 HaveOpenedRegion 0 False "
      "NoName Kings_Path1_Quest1 0 -1 -1 Sheep None 1 False 0");
  EXPECT_TRUE(quests.Enabled);
  EXPECT_TRUE(quests.KingsPathAdvanced);
  EXPECT_EQ(quests.KingsPathStage(), 2);
  ASSERT_EQ(Keys(quests), "Realm_Level3_Quest1 Kings_Path1_Quest1 ");

  const auto& first = *quests.Find("Realm_Level3_Quest1");
  EXPECT_EQ(first.FlowType(), QuestObjectivesSetFlowType::Unordered);
  EXPECT_EQ(first.IconType(), IconType::ArcheryRange);
  ASSERT_TRUE(first.UnlockedContent().has_value());
  // The word Castle stands where the second entry has its count of 2, and Tavern alone ends up in
  // the list.
  EXPECT_EQ(*first.UnlockedContent(), std::vector<GatedContentType>{GatedContentType::Tavern});
  ASSERT_TRUE(first.Rewards().has_value());
  EXPECT_EQ(*first.Rewards(), (std::vector<QuestReward>{{QuestRewardType::Gold, 5}}));
  EXPECT_TRUE(first.RewardsPending());
  // The text said UpgradeUnitRank; the main line says RecruitUnitFrom, so
  // the progress follows the main line's objective with its counter reset.
  auto main = MainQuestLineObjectiveSets::GetQuestObjectivesSetByName("Realm_Level3_Quest1");
  // The record's definition is its own, built from the text, but its progress points at the main
  // line's objective. The complete flag is still taken from the text, even though the types
  // differ.
  EXPECT_EQ(first.Objectives()[0].Objective(), main->Objectives()[0]);
  EXPECT_EQ(first.Objectives()[0].Type(), QuestObjectiveType::RecruitUnitFrom);
  EXPECT_TRUE(first.Objectives()[0].Complete());
  EXPECT_NE(first.Definition(), main);

  const auto& second = *quests.Find("Kings_Path1_Quest1");
  EXPECT_EQ(*second.UnlockedContent(),
            (std::vector<GatedContentType>{GatedContentType::Castle, GatedContentType::Masters}));
  // A reward count of 0 gives no list at all rather than an empty one, so test has_value before
  // dereferencing.
  EXPECT_FALSE(second.Rewards().has_value());

  // DELETE follows the key directly here too, with none of the definition words in between.
  quests.Read("True False 0 1 Realm_Level3_Quest1 DELETE");
  EXPECT_EQ(Keys(quests), "Kings_Path1_Quest1 ");
}

// Entries are applied as they are read and are not rolled back when a later word fails. Each text
// holds at most one good entry before the fault, hence the limit of one in the list.
TEST(RealmQuestSection, MalformedWordsFailAfterTheEntriesBefore) {
  // Faults include a missing or bad version number, a word that is neither a flag nor an objective
  // type, and FillLandfill, which the factory refuses to build. The count of 2000000000 must fail
  // when the text runs out.
  const char* texts[] = {
      "Version",
      "VersionX True",
      "Version1 Maybe False 0 0",
      "Version1 True False 0 2 L2Q1 False False 1 L2Q2 WinBattle abc False False 0",
      "Version1 True False 0 2 L2Q1 False False 1 L2Q2 Perhaps False 0",
      "Version1 True False 0 2 L2Q1 False False 1 L2Q2",
      "Version1 True False 0 2000000000 L2Q1 False False 1",
      "True False 0 1 Realm_Level2_Quest1 Sideways None 0 0 0 False",
      "True False 0 1 Realm_Level2_Quest1 Unordered None 0 1 FillLandfill 0 False "
      "NoName NoDetails 0 -1 -1 Sheep None 0 False",
      "",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    RealmQuests quests;
    EXPECT_THROW(quests.Read(text), FormatError);
    EXPECT_LE(quests.ActiveQuests().size(), 1u);
  }
}

TEST(QuestProgress, RecordFlagsAndNames) {
  auto definition = MainQuestLineObjectiveSets::GetQuestObjectivesSetByName("Realm_Level2_Quest3");
  ActiveQuestObjectivesSet record(definition, nullptr, 1);
  // A new record starts out dirty, so the flag has to be cleared before changes can be observed.
  EXPECT_TRUE(record.Dirty());
  record.SetDirty(false);
  EXPECT_FALSE(record.Dirty());
  // The counter is already 0, and writing an equal value does not count as a change.
  record.Objectives()[0].SetCounter(0);
  EXPECT_FALSE(record.Dirty());
  record.Objectives()[0].SetCounter(2);
  EXPECT_TRUE(record.Dirty());
  // Clearing the set also clears its objectives. If it did not, the counter change above would
  // keep showing through.
  record.SetDirty(false);
  EXPECT_FALSE(record.Objectives()[0].Dirty);
  record.SetRewardsPending(true);
  EXPECT_TRUE(record.Dirty());

  EXPECT_EQ(record.GetUniqueQuestName(), "Realm_Unordered_HaveActiveBuildings_Realm_Level2_Quest3_3_ID");
  EXPECT_EQ(record.GetStepNumberInChain(), 3);
  EXPECT_FALSE(record.IsKingsPathQuest());
  // Version 1 progress is just the complete flag and the counter, the same two words that end an
  // entry in the section text.
  EXPECT_EQ(record.Objectives()[0].Serialize(1), "False 2 ");
  // The counter is 2 against a target of 3, so the first objective is still open. The result
  // points into the record's own objectives, not at a copy.
  EXPECT_EQ(record.FirstIncomplete(), &record.Objectives()[0]);

  struct StepCase {
    std::optional<std::string> key;
    int32_t step;
  };
  // The step is the number after the final Quest, with more than one digit allowed. A missing
  // number, a letter in its place or a missing key gives -1.
  const StepCase steps[] = {
      {"Realm_Level7_Quest2", 2}, {"Kings_Path2_Quest12", 12}, {"Quest", -1}, {"A_B_Quest", -1},
      {"A_B_Questx", -1},         {std::nullopt, -1},          {"", -1}};
  for (const auto& s : steps) {
    auto set = QuestObjectivesSet::Create(s.key, QuestObjectivesSetFlowType::None, {}, std::nullopt,
                                          std::nullopt, true);
    ActiveQuestObjectivesSet r(set, nullptr, 1);
    EXPECT_EQ(r.GetStepNumberInChain(), s.step) << s.key.value_or("(none)");
    // These sets have no objectives, so there is nothing left to finish and they count as
    // complete.
    EXPECT_TRUE(r.Complete());
  }
}

// A default-constructed set is not empty: it holds one dummy objective. That objective reports the
// type WinBattle, so checking Type does not reveal the placeholder and the class has to be tested.
TEST(QuestDefinitions, PlaceholderAndBuilders) {
  QuestObjectivesSet placeholder;
  ASSERT_EQ(placeholder.Objectives().size(), 1u);
  const auto& dummy = *placeholder.Objectives()[0];
  EXPECT_NE(dynamic_cast<const QuestObjectiveDummy*>(&dummy), nullptr);
  EXPECT_EQ(dummy.Instruction(), "Dummy");
  EXPECT_EQ(dummy.X(), -1);
  EXPECT_EQ(dummy.Y(), -1);
  EXPECT_EQ(dummy.Type(), QuestObjectiveType::WinBattle);
  EXPECT_FALSE(placeholder.Unique);
  EXPECT_FALSE(placeholder.TitleLabel.has_value());

  auto iconOnly =
      QuestObjectivesSet::Create(std::string("K"), QuestObjectivesSetFlowType::Unordered, {}, IconType::Dam);
  // Sets made through Create are unique by default, unlike the default-constructed placeholder.
  EXPECT_TRUE(iconOnly->Unique);
  EXPECT_FALSE(iconOnly->Rewards().has_value());
  EXPECT_EQ(iconOnly->IconType, IconType::Dam);
}

}  // namespace
