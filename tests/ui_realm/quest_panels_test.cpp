// The quests side panel, the quest details dialog and the king's path
// choice over the realm interface: what they show for the realm state's
// quest trackers, the orders they send and how they are reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/TextReader.h"
#include "engine/ui/center_on_child.h"
#include "quests/client/ClientRealmQuests.h"
#include "shell/Client.h"
#include "shell/LanguageManager.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/realm/KingsPathPanel.h"
#include "ui/realm/QuestDetailsPanel.h"
#include "ui/realm/QuestsInfoPanel.h"

namespace realm_ui_test {
namespace {

using P = QuestPageType;

// The battle quest "Quest_A" with the objectives given in the section's
// word form (name, instruction, target, …, complete, counter).
std::string BattleSection(int objectives, const std::string& words) {
  // The number of objectives is written ahead of their records, so it has to equal the number of
  // records in words. With 1 the text starts "True 1 Quest_A Ordered 1 1 Gold 40 False", followed
  // by the one record.
  return "True 1 Quest_A Ordered " + std::to_string(objectives) + " 1 Gold 40 False " + words;
}

// Feeds quest trackers their serialized text, runs frames so that the interface catches up, and
// then reads the panels by node path or looks for the orders sent. A change to the state shows in
// a panel only after Frames(), so the tests keep to the order of read, frames, check. The small
// helpers turn missing nodes into plain answers, which keeps the checks short.
class QuestPanelsTest : public RealmUiTest {
 protected:
  // Reading again updates the tracker and does not start it afresh: a quest named again takes the
  // new values, one followed by DELETE leaves, and the others stay. The number before the first
  // quest counts the entries. An entry such as "L2Q3 False False 1" is Realm_Level2_Quest3 with
  // two flags and a counter of 1.
  void ReadRealm(const std::string& text) {
    StringTextReader reader(text);
    realm->State.RealmQuests()->Initialise(reader);
  }
  void ReadBattle(const std::string& text) {
    StringTextReader reader(text);
    realm->State.BattleQuests()->Initialise(reader);
  }
  QuestsInfoPanel* Quests() { return panels->GetPanelAs<QuestsInfoPanel>(T::QuestsInfoPanel); }
  engine::Transform* Node(GamePanel& panel, const std::string& path) {
    return TransformHelpers::FindIncludingInactive(panel.Transform(), path);
  }
  std::string Text(GamePanel& panel, const std::string& path) {
    engine::Transform* found = Node(panel, path);
    const auto* label = found ? found->scene_object()->get_component<engine::ui::Label>() : nullptr;
    // A missing node and a node without a label both give this text, so a failed comparison prints
    // the path that was looked for.
    return label ? label->text : "<no label " + path + ">";
  }
  bool Shown(GamePanel& panel, const std::string& path) {
    engine::Transform* found = Node(panel, path);
    // A missing node counts as not shown.
    return found && found->scene_object()->self_active();
  }
  // Runs the click component directly, without a pointer, so a button can be clicked even on a
  // page out of view. The object must carry a UIButtonClick, as the result is not tested for null.
  static void Click(engine::SceneObject& button) { button.get_component<UIButtonClick>()->Execute(); }
  // Lines() is called once for each end of the range, so it has to give the same container both
  // times.
  int Count(const std::string& line) const { return static_cast<int>(std::count(Lines().begin(), Lines().end(), line)); }
  std::string AllLines() const {
    std::string all;
    for (const auto& line : Lines()) all += line + " | ";
    return all;
  }
  std::vector<std::string> ItemNames() {
    std::vector<std::string> names;
    // The names carry the place in the list and the quest, as in "Quest_001:Realm_Level7_Quest2",
    // so comparing them checks order and content together.
    for (engine::Transform* item : Quests()->RealmPage().OrderedItems()) names.push_back(item->scene_object()->name());
    return names;
  }
};

TEST_F(QuestPanelsTest, CompleteQuestsAreOfferedOneAtATimeAndEachCollectionIsSentOnce) {
  ClientRealmQuests* quests = realm->State.RealmQuests();
  ASSERT_NE(quests, nullptr);
  // Both quests arrive complete in one text, so two rewards are waiting when the first frame runs.
  ReadRealm("Version1 True False 0 2 L2Q2 True True 1 L2Q3 True True 3");
  Frames();
  ASSERT_TRUE(Up(panels->FindCachedPanel(T::CelebrationPanel)));
  ASSERT_NE(quests->QuestOffering(), nullptr);
  EXPECT_EQ(quests->QuestOffering()->Name(), "Realm_Level2_Quest2");
  // The second waits while the first celebration is up.
  Frames(3);
  EXPECT_EQ(quests->QuestOffering()->Name(), "Realm_Level2_Quest2");
  // The waiting quest keeps its reward pending, which is what lets it be offered later.
  EXPECT_TRUE(quests->ActiveQuests()[1]->RewardsPending());

  const std::string first = "QuestRewardAccepted;Realm_Level2_Quest2";
  const std::string second = "QuestRewardAccepted;Realm_Level2_Quest3";
  panels->HideCurrentPanel(false);
  realm->State.OnCelebrationPanelDismissed();
  // The repeated dismissal must send nothing: it may neither collect the first quest again nor
  // take the second, which has not been offered yet.
  realm->State.OnCelebrationPanelDismissed();
  EXPECT_EQ(Count(first), 1) << AllLines();
  EXPECT_EQ(Count(second), 0) << AllLines();

  // The next offer comes with a frame, not with the dismissal itself.
  Frames();
  ASSERT_TRUE(Up(panels->FindCachedPanel(T::CelebrationPanel)));
  ASSERT_NE(quests->QuestOffering(), nullptr);
  EXPECT_EQ(quests->QuestOffering()->Name(), "Realm_Level2_Quest3");
  panels->HideCurrentPanel(false);
  realm->State.OnCelebrationPanelDismissed();
  EXPECT_EQ(Count(first), 1) << AllLines();
  EXPECT_EQ(Count(second), 1) << AllLines();

  // Nothing is left to offer.
  Frames(2);
  EXPECT_FALSE(Up(panels->FindCachedPanel(T::CelebrationPanel)));
  realm->State.OnCelebrationPanelDismissed();
  // A dismissal with nothing on offer adds no line, so the sum stays at one collection for each of
  // the two quests.
  EXPECT_EQ(Count(first) + Count(second), 2) << AllLines();
}

TEST_F(QuestPanelsTest, WithoutQuestsNoTabShowsAndNoPageIsActive) {
  Frames(2);
  QuestsInfoPanel* panel = Quests();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Up(panel));
  EXPECT_EQ(panel->ActivePage(), nullptr);
  EXPECT_EQ(panel->GetFirstValidTab(), std::nullopt);
  for (P type : {P::Realm, P::Battle, P::Master}) {
    ASSERT_NE(panel->Tab(type), nullptr);
    // The panel is not up, so the test has the tabs worked out itself before it reads them.
    panel->ShowVisibleTabs();
    EXPECT_FALSE(panel->Tab(type)->self_active()) << engine::EnumNames<P>::to_string(type);
  }
}

TEST_F(QuestPanelsTest, AnOutpostRealmShowsOnlyItsShipmentsPageWithoutTabs) {
  MakeInterface(::RealmModeType::Outpost);
  Frames(2);
  // Looked up after MakeInterface(), so that the panel belongs to the outpost interface.
  QuestsInfoPanel* panel = Quests();
  ASSERT_TRUE(Up(panel));
  // Pages are compared by address: the active page has to be the very object that Page() returns.
  EXPECT_EQ(panel->ActivePage(), &panel->Page(P::Outpost));
  for (P type : {P::Realm, P::Battle, P::Master}) EXPECT_FALSE(panel->Tab(type)->self_active());
  EXPECT_TRUE(Shown(*panel, "OutpostQuestPage"));
  EXPECT_FALSE(Shown(*panel, "RealmQuestsPage"));
  EXPECT_EQ(Text(*panel, "Shipped/Amount"), "0");
  EXPECT_EQ(Text(*panel, "Shipped/Title"), Localize(LocalizedStringID::Outpost_Header_ShipmentsMade));
}

TEST_F(QuestPanelsTest, BattleObjectivesShowTheirCountFromATargetOfTwoAndTheirTicks) {
  // Target 1 done, target 2 at 0, target 3 at 1.
  ReadBattle(BattleSection(3, "M1 M1_Name 1 -1 -1 Sheep None 0 True 1 M2 M2_Name 2 -1 -1 Sheep None 0 False 0 "
                              "M3 M3_Name 3 -1 -1 Sheep None 0 False 1"));
  Frames(2);
  QuestsInfoPanel* panel = Quests();
  ASSERT_TRUE(Up(panel));
  ASSERT_EQ(panel->ActivePage(), &panel->Page(P::Battle));
  // The instructions are no text ids here, so only the counts remain.
  struct Row {
    const char* Name;
    const char* Text;
    bool Tick;
  };
  // The space in " 0/2" is the gap between instruction and count, left over when the instruction
  // is empty. The first objective has a target of 1 and so shows no count, just its tick.
  for (const Row& row : {Row{"Objective1", "", true}, Row{"Objective2", " 0/2", false}, Row{"Objective3", " 1/3", false}}) {
    SCOPED_TRACE(row.Name);
    EXPECT_TRUE(Shown(*panel, row.Name));
    EXPECT_EQ(Text(*panel, row.Name), row.Text);
    // The empty box shows for each objective; the tick inside depends on the complete flag, not on
    // the counter.
    EXPECT_TRUE(Shown(*panel, std::string(row.Name) + "/Check"));
    EXPECT_EQ(Shown(*panel, std::string(row.Name) + "/Tick"), row.Tick);
  }
  EXPECT_FALSE(Shown(*panel, "Objective4"));
  EXPECT_TRUE(Shown(*panel, "BattleQuestPage/Separator"));

  // Progress from a realm update redraws the open page.
  ReadBattle(BattleSection(3, "M1 M1_Name 1 -1 -1 Sheep None 0 True 1 M2 M2_Name 2 -1 -1 Sheep None 0 True 2 "
                              "M3 M3_Name 3 -1 -1 Sheep None 0 False 1"));
  Frames();
  EXPECT_EQ(Text(*panel, "Objective2"), " 2/2");
  EXPECT_TRUE(Shown(*panel, "Objective2/Tick"));
}

TEST_F(QuestPanelsTest, WhenTheBattleQuestEndsThePanelTurnsToTheRealmQuestsInTheSameFrame) {
  ReadBattle(BattleSection(1, "M1 M1_Name 2 -1 -1 Sheep None 0 False 0"));
  Frames(2);
  QuestsInfoPanel* panel = Quests();
  ASSERT_TRUE(Up(panel));
  ASSERT_EQ(panel->ActivePage(), &panel->Page(P::Battle));
  // The realm quest is in place before the battle quest goes, and no frame runs in between, so the
  // panel has a page to turn to when it next updates.
  ReadRealm("Version1 True False 0 1 L2Q3 False False 1");
  realm->State.BattleQuests()->ActiveBattleQuest.reset();
  // One frame has to be enough; a second would let a panel that closes for a frame and reopens
  // pass.
  Frames();
  EXPECT_EQ(panel->ActivePage(), &panel->Page(P::Realm));
  EXPECT_FALSE(panel->Tab(P::Battle)->self_active());
  EXPECT_TRUE(panel->Tab(P::Realm)->self_active());
  EXPECT_FALSE(Shown(*panel, "BattleQuestPage"));
  EXPECT_TRUE(Shown(*panel, "RealmQuestsPage"));
}

TEST_F(QuestPanelsTest, ATabFlashesWhenItsPageChangesOutOfViewUntilItIsClicked) {
  ReadBattle(BattleSection(1, "M1 M1_Name 2 -1 -1 Sheep None 0 False 0"));
  Frames(2);
  QuestsInfoPanel* panel = Quests();
  ASSERT_TRUE(Up(panel));
  ASSERT_EQ(panel->ActivePage(), &panel->Page(P::Battle));
  // Goes through DeserializeState() instead of a tracker's Initialise(), as the page marks checked
  // below belong to the realm state. Each message ends with the line "a".
  const auto message = [&](const std::string& sections) {
    StringTextReader reader(sections + "a\n");
    realm->State.DeserializeState(reader);
  };
  // The first state marks nothing. Then the realm quests change while the
  // battle page is in view; so does the battle quest, whose mark goes
  // without a flash.
  message("");
  message("5\nVersion1 True False 0 1 L2Q3 False False 1\n6\n" +
          BattleSection(1, "M1 M1_Name 2 -1 -1 Sheep None 0 False 1") + "\n");
  // Asserted before the frame, because the frame takes the mark away; without this check the test
  // could pass with no mark ever set.
  ASSERT_TRUE(realm->State.HasQuestPageChanged(P::Realm));
  Frames();
  // Both marks are used up by the frame, but only the tab of the page out of view turns its mark
  // into a highlight.
  EXPECT_FALSE(realm->State.HasQuestPageChanged(P::Realm));
  EXPECT_FALSE(realm->State.HasQuestPageChanged(P::Battle));
  EXPECT_TRUE(realmUi->IsWidgetHighlighted(*panel->Tab(P::Realm)));
  EXPECT_FALSE(realmUi->IsWidgetHighlighted(*panel->Tab(P::Battle)));
  EXPECT_EQ(Text(*panel, "Objective1"), " 1/2");
  Frames(3);
  // The highlight outlives the mark: it is still there three frames later with nothing new in the
  // state.
  EXPECT_TRUE(realmUi->IsWidgetHighlighted(*panel->Tab(P::Realm)));
  Click(*panel->Tab(P::Realm));
  // The click ends the highlight and turns the page at once, with no frame in between.
  EXPECT_FALSE(realmUi->IsWidgetHighlighted(*panel->Tab(P::Realm)));
  EXPECT_EQ(panel->ActivePage(), &panel->Page(P::Realm));
}

TEST_F(QuestPanelsTest, TheMasterPageShowsTheDemandWithItsProgress) {
  const auto message = [&](const std::string& sections) {
    StringTextReader reader(sections + "a\n");
    realm->State.DeserializeState(reader);
  };
  message("");
  struct Case {
    // After the kind come the demand and two progress numbers. In "4,6,0" the demand is 4 and the
    // first progress, 6, is cut to 4, giving "4/4"; the 0 is not shown. In "4,1,5" both numbers
    // are shown, as "1/4 & 4/4".
    const char* Record;
    const char* Objective;
  };
  // Progress beyond the demand shows as the demand; a two-part demand shows both parts.
  for (const Case& c : {Case{"v,Shepherd,HaveLivestock,4,6,0", "Shear 4 Sheep: 4/4"},
                        Case{"v,Shepherd,HaveVeryHighAndVeryLowCells,4,1,5", "Shear 4 Sheep: 1/4 & 4/4"}}) {
    SCOPED_TRACE(c.Record);
    // The second record replaces the first in the same realm, so the page has to redraw with the
    // new objective.
    message(std::string("p\n") + c.Record + "\n");
    ASSERT_NE(realm->State.ActiveMasterObjective(), nullptr);
    Frames(2);
    QuestsInfoPanel* panel = Quests();
    ASSERT_TRUE(Up(panel));
    // There are no realm or battle quests here, so the panel comes up on this page without a
    // click.
    ASSERT_EQ(panel->ActivePage(), &panel->Page(P::Master));
    EXPECT_TRUE(panel->Tab(P::Master)->self_active());
    EXPECT_EQ(Text(*panel, "MasterQuestPage/Title"), "Shepherd");
    EXPECT_EQ(Text(*panel, "MasterQuestPage/Objective"), c.Objective);
  }
}

TEST_F(QuestPanelsTest, TheRealmListPutsTheKingsPathFirstAndShowsCountsOnlyWhereTheyTell) {
  // A connected-towns quest with target 2, a king's path quest, a quest of target 3.
  ReadRealm("Version1 True False 0 3 L7Q2 False False 1 P1Q1 False False 0 L2Q3 False False 1");
  Frames(2);
  QuestsInfoPanel* panel = Quests();
  ASSERT_TRUE(Up(panel));
  ASSERT_EQ(panel->ActivePage(), &panel->Page(P::Realm));
  // P1Q1 was sent second but takes place 000, while the other two follow in the order they were
  // sent. The place is part of the name, so a quest that moves in the list gets another item name.
  EXPECT_EQ(ItemNames(), (Strings{"KingsPath_000:Kings_Path1_Quest1", "Quest_001:Realm_Level7_Quest2",
                                  "Quest_002:Realm_Level2_Quest3"}));
  struct Item {
    const char* Name;
    bool Gold;
    bool CountShown;
    // Null where the count is hidden, in which case its text is not compared.
    const char* Count;
  };
  for (const Item& item : {Item{"KingsPath_000:Kings_Path1_Quest1", true, false, nullptr},
                           Item{"Quest_001:Realm_Level7_Quest2", false, false, nullptr},
                           Item{"Quest_002:Realm_Level2_Quest3", false, true, "1/3"}}) {
    SCOPED_TRACE(item.Name);
    const std::string at = std::string("RealmQuestGrid/") + item.Name;
    EXPECT_EQ(Shown(*panel, at + "/GoldBackground"), item.Gold);
    // The two backgrounds exclude each other. The connected-towns item keeps its count background
    // though its count is hidden, so the background follows the kind of quest and not the
    // visibility of the count.
    EXPECT_EQ(Shown(*panel, at + "/CountBackground"), !item.Gold);
    EXPECT_EQ(Shown(*panel, at + "/Count"), item.CountShown);
    if (item.Count) {
      EXPECT_EQ(Text(*panel, at + "/Count"), item.Count);
    }
  }
  // A first build of the list highlights nothing.
  EXPECT_TRUE(panel->RealmPage().HighlightedItems().empty());
}

TEST_F(QuestPanelsTest, OnlyItemsBeyondTheListsLargestSizeAreHighlightedAndTheyPulseForFiveSeconds) {
  ReadRealm("Version1 True False 0 3 L2Q1 False False 0 L2Q2 False False 0 L2Q3 False False 0");
  Frames(2);
  QuestsInfoPanel* panel = Quests();
  ASSERT_TRUE(Up(panel));
  RealmQuestsPage& page = panel->RealmPage();
  EXPECT_TRUE(page.HighlightedItems().empty());

  // Names all five quests again; the first three are already listed, so just places 3 and 4 lie
  // beyond the earlier size of three.
  ReadRealm("Version1 True False 0 5 L2Q1 False False 0 L2Q2 False False 0 L2Q3 False False 0 "
            "L3Q1 False False 0 L3Q2 False False 0");
  Frames();
  std::vector<std::string> pulsing;
  for (const auto& [name, seconds] : page.HighlightedItems()) pulsing.push_back(name);
  EXPECT_EQ(pulsing, (Strings{"Quest_003:Realm_Level3_Quest1", "Quest_004:Realm_Level3_Quest2"}));
  // The fifth item is centred on.
  EXPECT_EQ(page.FocusIndex(), 4);

  // Half a second into a pulse the item is bright; after five seconds it is not.
  Frames(1, 0.45);
  engine::Transform* item = Node(*panel, "RealmQuestGrid/Quest_004:Realm_Level3_Quest2/Instruction");
  ASSERT_NE(item, nullptr);
  const auto* instruction = item->scene_object()->get_component<engine::ui::Label>();
  EXPECT_GT(instruction->overbright(), 0.5f);
  // Twelve steps of 0.5 make 6 seconds, enough to run past the five whatever part of the pulse has
  // already gone by.
  Frames(12, 0.5);
  EXPECT_TRUE(page.HighlightedItems().empty());
  EXPECT_FLOAT_EQ(instruction->overbright(), 0.0f);

  // Shrinking and growing back into the children that exist highlights nothing.
  ReadRealm("Version1 True False 0 3 L2Q3 DELETE L3Q1 DELETE L3Q2 DELETE");
  Frames();
  ASSERT_EQ(realm->State.RealmQuests()->ActiveQuests().size(), 2u);
  // Two quests and three more make five again, which is the largest size so far. So nothing
  // pulses, although L3Q3 was never listed before.
  ReadRealm("Version1 True False 0 3 L2Q3 False False 0 L3Q1 False False 0 L3Q3 False False 0");
  Frames();
  EXPECT_TRUE(page.HighlightedItems().empty());
  // The fifth item is now named after the quest it shows, L3Q3, and no longer after L3Q2.
  EXPECT_EQ(ItemNames().back(), "Quest_004:Realm_Level3_Quest3");
}

TEST_F(QuestPanelsTest, TheDetailsOfAListedQuestFollowItsProgressWhileOpen) {
  ReadRealm("Version1 True False 0 3 L7Q2 False False 1 P1Q1 False False 0 L2Q3 False False 1");
  Frames(2);
  QuestsInfoPanel* list = Quests();
  ASSERT_TRUE(Up(list));
  // Clicks the list item, lets a frame pass and gives the details panel, or null when the item is
  // missing or the panel did not come up. Callers assert the result before using it.
  const auto open = [&](const std::string& item) -> QuestDetailsPanel* {
    engine::Transform* node = Node(*list, "RealmQuestGrid/" + item);
    if (!node) return nullptr;
    Click(*node->scene_object());
    Frames();
    auto* details = panels->FindCachedPanelAs<QuestDetailsPanel>(T::QuestDetailsPanel);
    return details && Up(details) ? details : nullptr;
  };
  // Takes the wording from the language tables, so a changed translation does not break the test.
  const auto description = [](const std::string& key) {
    return std::string(Client::Instance().LanguageManager().GetLocalizedString(key + "_Description"));
  };

  QuestDetailsPanel* details = open("Quest_002:Realm_Level2_Quest3");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(Text(*details, "QuestText"), description("Realm_Level2_Quest3") + "\n\n1/3");
  EXPECT_EQ(details->RewardIcon(), "RE_resource_honour");
  // The counter goes from 1 to 2 while the dialog is open, and the dialog has to follow without
  // being opened again.
  ReadRealm("Version1 True False 0 3 L7Q2 False False 1 P1Q1 False False 0 L2Q3 False False 2");
  Frames();
  EXPECT_EQ(Text(*details, "QuestText"), description("Realm_Level2_Quest3") + "\n\n2/3");
  // The quest leaves the list: the last progress stays.
  ReadRealm("Version1 True False 0 1 L2Q3 DELETE");
  Frames();
  // With the quest gone from the tracker there is nothing to read progress from, so the text must
  // keep 2/3 and neither drop the count nor close the dialog.
  EXPECT_EQ(Text(*details, "QuestText"), description("Realm_Level2_Quest3") + "\n\n2/3");
  Click(*Node(*details, "Confirm")->scene_object());
  Frames();
  EXPECT_FALSE(Up(details));

  // A connected-towns quest of target 2 shows no progress; a king's path
  // quest pays its gold.
  ReadRealm("Version1 True False 0 1 L2Q3 False False 1");
  Frames();
  details = open("Quest_001:Realm_Level7_Quest2");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(Text(*details, "QuestText"), description("Realm_Level7_Quest2"));
  // Another item replaces the open details.
  details = open("KingsPath_000:Kings_Path1_Quest1");
  ASSERT_NE(details, nullptr);
  ASSERT_NE(details->Quest(), nullptr);
  EXPECT_EQ(details->Quest()->Name(), "Kings_Path1_Quest1");
  EXPECT_EQ(details->RewardIcon(), "RE_resource_gold");
  const auto& rewards = details->Quest()->Rewards();
  ASSERT_TRUE(rewards && !rewards->empty());
  // Compared with the quest's own first reward, so the test does not depend on the amount set for
  // it.
  EXPECT_EQ(details->RewardAmount(), rewards->front().Amount);
  EXPECT_EQ(Text(*details, "RewardText"), std::to_string(rewards->front().Amount));
}

TEST_F(QuestPanelsTest, TheKingsPathOffersTheStagesQuestsAndConfirmsTheFirstUntouched) {
  // Has to happen before the frame that brings the panel up, so that the real panel is made and
  // can be read below.
  panels->StandIns.erase(T::KingsPathPanel);
  // The second flag is True here, unlike in the other tests, and no quest is listed; the next
  // frame then offers the choice.
  ReadRealm("Version1 True True 0 0");
  Frames();
  auto* path = panels->FindCachedPanelAs<KingsPathPanel>(T::KingsPathPanel);
  ASSERT_TRUE(Up(path));
  EXPECT_EQ(Count("KingsPathChoiceOffered"), 1) << AllLines();
  EXPECT_FALSE(realm->State.RealmQuests()->KingsPathAdvanced);
  const auto objective = [&](int i) {
    engine::Transform* found = TransformHelpers::FindIncludingInactive(&path->Item(i)->transform(), "Objective");
    return found ? found->scene_object()->get_component<engine::ui::Label>()->text : std::string("<none>");
  };
  const auto text = [](const char* key) {
    return std::string(Client::Instance().LanguageManager().GetLocalizedString(key));
  };
  EXPECT_TRUE(path->Item(0)->self_active());
  EXPECT_TRUE(path->Item(1)->self_active());
  // The first stage offers two quests, so the third item is hidden.
  EXPECT_FALSE(path->Item(2)->self_active());
  EXPECT_EQ(objective(0), text("Kings_Path1_Quest1"));
  EXPECT_EQ(objective(1), text("Kings_Path1_Quest2"));
  // The first item is selected without a click, so confirming straight away is a valid choice.
  EXPECT_EQ(path->SelectedItem(), path->Item(0));
  EXPECT_TRUE(Shown(*path, "Confirm"));
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "kings_path_stage_1");

  Click(*Node(*path, "Confirm")->scene_object());
  Frames();
  // The two numbers are the stage and the item, both counted from zero: 0;0 is the first quest of
  // the first stage.
  EXPECT_EQ(Count("StartKingsPathQuest;0;0"), 1) << AllLines();
  EXPECT_FALSE(Up(path));

  // The second stage has three; a chosen item is the one sent.
  path->Setup(1);
  for (int i = 0; i < KingsPathPanel::ItemCount; ++i) EXPECT_TRUE(path->Item(i)->self_active()) << i;
  EXPECT_EQ(objective(2), text("Kings_Path2_Quest3"));
  Click(*path->Item(2));
  EXPECT_EQ(path->SelectedItem(), path->Item(2));
  EXPECT_TRUE(Shown(*path, "2/Highlight"));
  // The highlight has to leave the first item when the third is chosen, so that just one choice is
  // marked.
  EXPECT_FALSE(Shown(*path, "0/Highlight"));
  path->OnConfirmClicked(*Node(*path, "Confirm")->scene_object());
  // Stage index 1 and item index 2, the quest whose text was checked above as Kings_Path2_Quest3.
  EXPECT_EQ(Count("StartKingsPathQuest;1;2"), 1) << AllLines();
}

TEST_F(QuestPanelsTest, PicturesOfTheQuestPages) {
  // Skips the whole test, unlike the tests above that leave out just the picture, because the
  // pictures are its purpose.
  if (!ui().can_render()) GTEST_SKIP() << "no renderer";
  ReadRealm("Version1 True False 0 4 L7Q2 False False 1 P1Q1 False False 0 L2Q3 False False 1 L3Q2 False False 0");
  // Texts of the tables stand in for a battle quest's own.
  ReadBattle("True 1 Quest_Name Ordered 2 1 Gold 40 False Realm_Level2_Quest1 Realm_Level2_Quest1 1 -1 -1 Sheep None 0 "
             "True 1 Realm_Level3_Quest2 Realm_Level3_Quest2 2 -1 -1 Sheep None 0 False 0");
  Frames(3);
  QuestsInfoPanel* panel = Quests();
  ASSERT_TRUE(Up(panel));
  // With both kinds of quest present the panel opens on the realm page, so the battle page needs a
  // click on its tab.
  ASSERT_EQ(panel->ActivePage(), &panel->Page(P::Realm));
  framework_test::ExpectMatchesKeptPicture(ui().render(), "quests_realm_page");
  Click(*panel->Tab(P::Battle));
  Frames(2);
  ASSERT_EQ(panel->ActivePage(), &panel->Page(P::Battle));
  framework_test::ExpectMatchesKeptPicture(ui().render(), "quests_battle_page");
  // The battle page is in view at this point. The item is on the realm page, but Node() finds
  // hidden nodes and Click() needs no pointer.
  Click(*Node(*panel, "RealmQuestGrid/Quest_002:Realm_Level2_Quest3")->scene_object());
  // Lets 0.8 seconds pass after the click before the dialog is checked and its picture taken.
  Frames(8, 0.1);
  ASSERT_TRUE(Up(panels->FindCachedPanel(T::QuestDetailsPanel)));
  framework_test::ExpectMatchesKeptPicture(ui().render(), "quest_details");
}

}  // namespace
}  // namespace realm_ui_test
