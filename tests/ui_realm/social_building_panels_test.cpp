// The friends panel, the hero chronicle, the church's pledge, the court's
// advisors and the daily reward calendar, opened through the realm's panel
// manager over a client realm state fed by state streams.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "quests/shared/FriendsDetails.h"
#include "quests/shared/HeroesCategoriesDetails.h"
#include "realm/model/MasterRecords.h"
#include "shell/Client.h"
#include "shell/LocalizedText.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/realm/RecordsPanelGroup.h"
#include "tuning/BattleSystemSetup.h"
#include "ui/framework/Localize.h"
#include "ui/realm/DailyRewardPanel.h"
#include "ui/realm/FriendsSetupPanel.h"
#include "ui/realm/HeroesPanel.h"
#include "ui/realm/PledgeAdvisorsPanels.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;

// One row of the friend list as the tests write it. Status is the status word sent as text, such
// as InRealm or RequestSource, and it decides which buttons the panel offers.
struct Friend {
  int32_t Id;
  std::string Name;
  std::string Status;
  int32_t Honour = 1200;
};

// One friend in the list's comma form: portrait, crest, honour, duel record, status.
std::string FriendText(const Friend& f) {
  // The name goes in unescaped, so a test name must hold no comma or semicolon or it would shift
  // the fields behind it. Friend {3, "Olaf", "InRealm"} becomes "v,3,Olaf," then the two fixed
  // groups, then "1200,v;False;30,InRealm".
  return "v," + std::to_string(f.Id) + "," + f.Name + ",v;8;1;1;14;4;-1;3;-1;2,v;6;6;13;1;12;5;3," +
         std::to_string(f.Honour) + ",v;False;30," + f.Status;
}

// Shared ground for the tests below: SetUp installs the prices and rewards, Stream plays the
// server's part, Open brings a panel up, and the static helpers read or click nodes by path. What
// the client sends is read from Lines(), what the player is told from LastMessage().
class SocialBuildingPanelsTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    auto settings = std::make_unique<BattleSystemSetup>();
    // Three prizes only. The saint ranking test lists five heroes against this table and relies on
    // the last two places having no entry.
    settings->ZEVAGoldRewards = std::vector<int32_t>{500, 300, 100};
    // Durations are in seconds; the advisors test reads them back as offers of 1, 7 and 30 days.
    settings->AdvisorDurations = std::vector<int32_t>{86400, 7 * 86400, 30 * 86400};
    // The middle value, 50, is the one the advisors test looks for in the second benefit line.
    settings->AdvisorEffectPercentages = std::vector<int32_t>{25, 50, 20};
    // The table is indexed by the enum's value, so it is sized one past Advisor30Day. The other
    // indices written below must not lie beyond that one; prices left unset cost 0.
    std::vector<int32_t> gold(static_cast<size_t>(GoldCostType::Advisor30Day) + 1, 0);
    gold[static_cast<size_t>(GoldCostType::Advisor1Day)] = 10;
    gold[static_cast<size_t>(GoldCostType::Advisor7Day)] = 50;
    gold[static_cast<size_t>(GoldCostType::Advisor30Day)] = 150;
    settings->GoldCosts = gold;
    // Ownership passes to the tuning tables here, so every value has to be set before this line;
    // settings is null afterwards.
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(settings));
  }
  // Hands one state text to the client realm at once. The texts used here start with a section
  // letter on its own line and end with the line "a". Panels already open show the change only
  // after a following Frames call.
  void Stream(const std::string& text) {
    StringTextReader reader(text);
    realm->State.DeserializeState(reader);
  }
  // The number of friends comes first and must match the entries that follow, which is why it is
  // taken from the vector. An empty vector gives "o\nv,0\na\n": a record that exists but holds no
  // friends, which is not the same as having no record at all.
  void GiveFriends(const std::vector<Friend>& friends) {
    std::string text = std::string("o\nv,").append(std::to_string(friends.size()));
    for (const Friend& f : friends) text.append(",").append(FriendText(f));
    Stream(text + "\na\n");
  }
  // A panel as the player reaches it: the hero chronicle and the friend list
  // are the records group's two tabs (the group opens on the chronicle).
  template <class P>
  P* Open(T type, std::shared_ptr<GamePanelInitialiser> initialiser = nullptr) {
    // These two types are reached through their group, so the initialiser is not used for them.
    // The caller gets null if the group or its tab icon can't be found.
    if (type == T::HeroesPanel || type == T::FriendsSetupPanel) {
      if (!ShowRecords(type == T::FriendsSetupPanel)) return nullptr;
      return panels->GetPanelAs<P>(type);
    }
    // Used for panels shown on their own. The manager gets six frames to finish opening before it
    // is asked which panel is active.
    EXPECT_TRUE(panels->TryShowPanel(type, std::move(initialiser)));
    Frames(6, 0.1);
    EXPECT_EQ(panels->ActivePanelType(), type);
    return panels->GetPanelAs<P>(type);
  }
  bool ShowRecords(bool friends) {
    // The checks here are EXPECT and not ASSERT because a fatal assertion needs a function that
    // returns void. Failure is handed back through the bool, and Open turns it into null.
    EXPECT_TRUE(panels->TryShowRecordsPanelGroupPanel());
    Frames(6, 0.1);
    EXPECT_EQ(panels->ActivePanelType(), T::RecordsPanelGroupPanel);
    auto* group = panels->GetPanelAs<RecordsPanelGroup>(T::RecordsPanelGroupPanel);
    if (!group) return false;
    if (friends) {
      // The group opens on the chronicle, which asks for its details; only
      // what the friends tab sends matters here.
      realm->Services.Lines.clear();
      engine::Transform* icon = TransformHelpers::FindIncludingInactive(group->Transform(), "Tab1/Icon");
      EXPECT_NE(icon, nullptr);
      if (!icon) return false;
      // The group learns which tab was chosen from the clicked object, so the icon of the second
      // tab is passed rather than an index.
      group->OnTabClicked(*icon->scene_object());
      Frames(6, 0.1);
    }
    return true;
  }
  // Finds hidden nodes as well, which Shown needs to look at their state. Returns null when the
  // path leads nowhere.
  static engine::Transform* Node(GamePanel& panel, const std::string& path) {
    return TransformHelpers::FindIncludingInactive(panel.Transform(), path);
  }
  // A path that finds nothing counts as not shown, just like an inactive node, so a false result
  // alone does not prove that the node exists.
  static bool Shown(GamePanel& panel, const std::string& path) {
    engine::Transform* node = Node(panel, path);
    return node && node->scene_object()->active_in_tree();
  }
  static std::string Text(GamePanel& panel, const std::string& path) {
    engine::Transform* node = Node(panel, path);
    auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
    // The placeholder carries the path, so a failed comparison names the node that had no label.
    return label ? label->text : "<no label " + path + ">";
  }
  static bool Enabled(GamePanel& panel, const std::string& path) {
    engine::Transform* node = Node(panel, path);
    auto* button = node ? node->scene_object()->get_component<engine::ui::Button>() : nullptr;
    // A missing node or button also reads as disabled.
    return button && button->is_enabled();
  }
  // Runs the click handler directly and does not ask whether the button is enabled. Several tests
  // depend on this to see what a disabled button says or refuses to send. The ASSERT leaves only
  // this helper, not the calling test, and the node must carry a UIButtonClick.
  static void Click(GamePanel& panel, const std::string& path) {
    engine::Transform* node = Node(panel, path);
    ASSERT_NE(node, nullptr) << path;
    node->scene_object()->get_component<UIButtonClick>()->Execute();
  }
  std::string LastMessage() const {
    // No message at all reads as an empty string. Messages pile up during a test, so clear them
    // first where an older one could be mistaken for the new one.
    return realm->Services.Messages.empty() ? std::string() : realm->Services.Messages.back();
  }
  FriendsSetupPanel* OpenFriends() { return Open<FriendsSetupPanel>(T::FriendsSetupPanel); }
};

// ---- friends ----------------------------------------------------------------------------------------

TEST_F(SocialBuildingPanelsTest, WithoutAFriendsRecordThePanelAsksAndWaitsThenShowsTheListByName) {
  FriendsSetupPanel* panel = OpenFriends();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->CurrentSection(), FriendsSectionType::Updating);
  // Exactly one line is expected because ShowRecords dropped the chronicle's own request before
  // switching tabs.
  EXPECT_EQ(Lines(), (Strings{"UpdateFriendsDetails"}));
  EXPECT_EQ(Text(*panel, "Header/Title"), Localize(L::Updating_Realm));
  // The friends arrive in reverse order of name, and Aslak has the highest ID. Selecting him
  // therefore can't come from the order of arrival or from the lowest ID, which both point to
  // Olaf.
  GiveFriends({{3, "Olaf", "InRealm"}, {4, "Bertha", "Offline"}, {5, "Aslak", "RequestTarget"}});
  Frames(1, 0.05);
  EXPECT_EQ(panel->CurrentSection(), FriendsSectionType::Main);
  EXPECT_EQ(Text(*panel, "Header/Title"), Localize(L::Friends_Title));
  // The lowest name is selected first; the items carry the friends' status texts.
  ASSERT_NE(panel->SelectedFriend(), nullptr);
  EXPECT_EQ(panel->SelectedFriend()->ID, 5);
  EXPECT_EQ(Text(*panel, "RightSection/Name"), "Aslak");
  EXPECT_EQ(Text(*panel, "Grid/0/Status"), Localize(L::FriendsList_Online));
  EXPECT_EQ(Text(*panel, "Grid/1/Status"), Localize(L::FriendsList_Offline));
  EXPECT_EQ(Text(*panel, "Grid/2/Status"), Localize(L::FriendsList_Pending));
  EXPECT_FALSE(Shown(*panel, "Grid/3"));
  EXPECT_TRUE(Enabled(*panel, "AddButton"));
  EXPECT_TRUE(Enabled(*panel, "RemoveButton"));
  EXPECT_FALSE(Shown(*panel, "AcceptButton"));
  EXPECT_EQ(Text(*panel, "DuelRank"), std::to_string(panel->SelectedFriend()->PvPRank()));
  // The picture is compared only where the test run can draw; the checks above hold without a
  // renderer.
  if (ui().can_render()) {
    Frames(1, 0.05);
    framework_test::ExpectMatchesKeptPicture(ui().render(), "friends_list");
  }
}

TEST_F(SocialBuildingPanelsTest, FiveFriendsDisableAddAndItsClickSaysTheListIsFull) {
  // The friends are streamed before the panel opens, so it has its record at hand and sends no
  // request. That is what lets the test end with no lines at all.
  GiveFriends({{1, "Olaf", "InRealm"}, {2, "Bertha", "Offline"}, {3, "Edda", "InBattle"}, {4, "Aslak", "InOutpost"},
               {5, "Gunnar", "InRealm"}});
  FriendsSetupPanel* panel = OpenFriends();
  EXPECT_FALSE(Enabled(*panel, "AddButton"));
  // The button is disabled, yet its handler still answers: it gives the reason and opens no popup.
  Click(*panel, "AddButton");
  EXPECT_EQ(LastMessage(), Localize(L::Friends_Message_YouMaxFriends));
  EXPECT_FALSE(panel->IsShowingPopup());
  EXPECT_TRUE(Lines().empty());
}

TEST_F(SocialBuildingPanelsTest, ListCrestsAreReusedWhileThePanelStaysOpenAndFreedWhenItCloses) {
  GiveFriends({{1, "Olaf", "InRealm"}, {2, "Bertha", "Offline"}, {3, "Edda", "InBattle"}});
  // The baseline is taken before the panel exists; closing must bring the shared texture count
  // back to exactly this number.
  const size_t before = Client::Instance().CrestTextures().Count();
  FriendsSetupPanel* panel = OpenFriends();
  EXPECT_EQ(panel->ListCrestTextureCount(), 3u);
  // Both picture buffers of the selection in use.
  panel->SelectFriend(1);
  // Measured only after a second selection, when the panel holds as many textures as it will need.
  // Taken any earlier, the first change of selection could raise the count and look like a leak.
  const size_t open = Client::Instance().CrestTextures().Count();
  // Each new selection fills the list again (the offline colour follows it).
  for (int32_t pick : {0, 1, 2, 1, 0, 2}) {
    // The picks revisit friends already shown, so a texture made anew for each selection would
    // show up as a growing count.
    panel->SelectFriend(pick);
    Frames(1, 0.05);
  }
  panel->Refresh();
  EXPECT_EQ(panel->ListCrestTextureCount(), 3u);
  EXPECT_EQ(Client::Instance().CrestTextures().Count(), open);
  // The panel object outlives its closing, so the pointer can still be asked for its texture
  // count. The six frames let the closing finish first.
  panels->HideCurrentPanel(false);
  Frames(6, 0.1);
  EXPECT_EQ(panel->ListCrestTextureCount(), 0u);
  EXPECT_EQ(Client::Instance().CrestTextures().Count(), before);
}

TEST_F(SocialBuildingPanelsTest, ARequestFromAFriendIsAcceptedDeclinedAtOnceOrBlockedAfterConfirmation) {
  GiveFriends({{7, "Aslak", "RequestSource"}, {8, "Olaf", "InRealm"}});
  FriendsSetupPanel* panel = OpenFriends();
  ASSERT_EQ(panel->SelectedFriend()->ID, 7);
  EXPECT_TRUE(Shown(*panel, "AcceptButton"));
  EXPECT_TRUE(Shown(*panel, "BlockButton"));
  EXPECT_EQ(Text(*panel, "RemoveButton/Label"), Localize(L::FriendRequest_Action_Decline));
  // A request can be answered but not asked for a duel.
  EXPECT_FALSE(Enabled(*panel, "DuelButton"));

  // The three answers go to the same request. The client's list changes only through a stream and
  // none comes here, so Aslak stays selected with his buttons after being declined and accepted.
  Click(*panel, "RemoveButton");
  EXPECT_FALSE(panel->IsShowingPopup());
  Click(*panel, "AcceptButton");
  Click(*panel, "BlockButton");
  EXPECT_TRUE(panel->IsShowingPopup());
  EXPECT_FALSE(Shown(*panel, "FriendsSetupPanel"));
  EXPECT_EQ(Text(*panel, "ConfirmCancelNode/Message"), FormatLocalizedText(Localize(L::BlockFriend_Confirm), "Aslak"));
  Click(*panel, "ConfirmCancelNode/Confirm");
  EXPECT_FALSE(panel->IsShowingPopup());
  EXPECT_TRUE(Shown(*panel, "FriendsSetupPanel"));
  // Each answer is the same order with the friend's ID and a different result word, in the order
  // clicked: declined, accepted, blocked.
  EXPECT_EQ(Lines(), (Strings{"ConfirmFriend;7;FailedDeclined", "ConfirmFriend;7;SuccessCompleted",
                              "ConfirmFriend;7;FailedBlocked"}));

  // A friend is removed only after the confirmation; Back sends nothing.
  panel->SelectFriend(1);
  EXPECT_FALSE(Shown(*panel, "AcceptButton"));
  EXPECT_EQ(Text(*panel, "RemoveButton/Label"), Localize(L::Friends_Action_RemoveFriend));
  // The first round ends with Back and the second with Confirm. With the three answers above that
  // makes 3 + 1 = 4 lines; a fifth would mean that Back had sent something.
  Click(*panel, "RemoveButton");
  Click(*panel, "ConfirmCancelNode/Back");
  Click(*panel, "RemoveButton");
  Click(*panel, "ConfirmCancelNode/Confirm");
  EXPECT_EQ(Lines().back(), "RemoveFriend;8");
  EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(SocialBuildingPanelsTest, OnlyTheFirstAnswerForANameIsShownOnePerFrameWithoutAPopup) {
  GiveFriends({{1, "Olaf", "InRealm"}});
  FriendsSetupPanel* panel = OpenFriends();
  // Clears whatever opening the panel may have said, since the checks below compare the whole
  // message list.
  realm->Services.Messages.clear();
  // Edda's second answer is dropped while her first still waits, and Gunnar's is queued beside it,
  // which makes two pending.
  panels->OnAddFriendStatusChanged("Edda", "FailedNotFound");
  panels->OnAddFriendStatusChanged("Edda", "FailedBlocked");
  panels->OnAddFriendStatusChanged("Gunnar", "FailedItsYou");
  // Nothing for the status None or a word that is no status.
  panels->OnAddFriendStatusChanged("Sven", "None");
  panels->OnAddFriendStatusChanged("Sven", "Accepted");
  EXPECT_EQ(panel->PendingAnswers(), 2u);
  // While a popup is open the answers wait.
  Click(*panel, "AddButton");
  Frames(2, 0.05);
  EXPECT_TRUE(realm->Services.Messages.empty());
  Click(*panel, "FriendsNameSetupNode/Back");
  Frames(1, 0.05);
  EXPECT_EQ(realm->Services.Messages, (Strings{FormatLocalizedText(Localize(L::Friends_Message_NotFound), "Edda")}));
  // Three frames, but only Gunnar's answer is left, so the total stops at two messages.
  Frames(3, 0.05);
  EXPECT_EQ(realm->Services.Messages.size(), 2u);
  EXPECT_EQ(realm->Services.Messages.back(), FormatLocalizedText(Localize(L::Friends_Message_FriendSelf), "Gunnar"));
  EXPECT_EQ(panel->PendingAnswers(), 0u);
  // Answers that change the list ask for it again.
  realm->Services.Lines.clear();
  // Edda can be answered again because her earlier answer has been shown and has left the queue.
  panels->OnAddFriendStatusChanged("Edda", "FailedDeclined");
  Frames(1, 0.05);
  EXPECT_EQ(LastMessage(), FormatLocalizedText(Localize(L::Friends_Message_Declined), "Edda"));
  EXPECT_EQ(Lines(), (Strings{"UpdateFriendsDetails"}));
}

TEST_F(SocialBuildingPanelsTest, ATypedNameNeedsThreeCharactersAndMayNotBreakTheOrderLine) {
  // An empty record, not a missing one: the panel goes straight to its main section instead of
  // waiting for details.
  GiveFriends({});
  FriendsSetupPanel* panel = OpenFriends();
  // An empty list: nothing selected, the black crest and the dashes.
  EXPECT_EQ(panel->SelectedFriend(), nullptr);
  EXPECT_EQ(Text(*panel, "RightSection/Name"), Localize(L::Friends_Header_NoFriend));
  EXPECT_EQ(Text(*panel, "Honor"), "-");
  EXPECT_EQ(Text(*panel, "DuelRank"), "-");
  EXPECT_FALSE(Enabled(*panel, "RemoveButton"));
  Click(*panel, "RemoveButton");
  EXPECT_EQ(LastMessage(), Localize(L::FriendsList_NoFriends));

  Click(*panel, "AddButton");
  ASSERT_TRUE(panel->IsShowingPopup());
  auto* entry = Node(*panel, "FriendsNameSetupNode/NamePlate")->scene_object()->get_component<engine::ui::InputField>();
  ASSERT_NE(entry, nullptr);
  struct Case {
    const char* name;
    bool enabled;
  };
  // The cases sit on both sides of the limit: two letters are refused and three accepted. The hint
  // behind the field goes away with the first letter, well before the name is long enough.
  for (const Case& c : {Case{"", false}, Case{"Ol", false}, Case{"Ola", true}}) {
    entry->set_value(c.name);
    Frames(1, 0.05);
    EXPECT_EQ(Enabled(*panel, "FriendsNameSetupNode/Confirm"), c.enabled) << c.name;
    EXPECT_EQ(Shown(*panel, "FriendsNameSetupNode/BackgroundMessage"), std::string(c.name).empty()) << c.name;
  }
  entry->set_value("Ol");
  Frames(1, 0.05);
  // Confirm is disabled at two letters, so this click shows that the handler checks the length for
  // itself.
  Click(*panel, "FriendsNameSetupNode/Confirm");
  EXPECT_EQ(LastMessage(), Localize(L::AddFriend_EnterName));
  // A name that would split the order's fields is refused and the player told.
  for (const char* unsafe : {"Ola;RemoveFriend;3", "Ola\nRemoveFriend"}) {
    entry->set_value(unsafe);
    // The input field may filter the characters itself. Then the name never reaches the handler
    // and there is nothing to check for this case.
    if (entry->value() != unsafe) continue;
    panel->OnAddConfirmed();
    EXPECT_TRUE(Lines().empty()) << unsafe;
    EXPECT_NE(LastMessage(), Localize(L::AddFriend_EnterName)) << unsafe;
    // Brings the name popup up again for the next case.
    Click(*panel, "AddButton");
  }
  // The entry is looked up afresh, as the popup may have been closed and opened since the first
  // lookup.
  entry = Node(*panel, "FriendsNameSetupNode/NamePlate")->scene_object()->get_component<engine::ui::InputField>();
  entry->set_value("Olaf");
  Frames(1, 0.05);
  Click(*panel, "FriendsNameSetupNode/Confirm");
  // Comparing the whole list also proves that none of the refused names above left a line behind.
  EXPECT_EQ(Lines(), (Strings{"AddFriend;Olaf"}));
  EXPECT_FALSE(panel->IsShowingPopup());
}

TEST_F(SocialBuildingPanelsTest, LockedDuelsDisableTheDuelButtonWithItsLock) {
  // The gate is closed before the panel opens, so its first fill already sees duels as locked.
  realm->Gates->Set(GatedContentType::Dueling, false);
  GiveFriends({{1, "Olaf", "InRealm"}});
  FriendsSetupPanel* panel = OpenFriends();
  EXPECT_FALSE(Enabled(*panel, "DuelButton"));
  EXPECT_TRUE(Shown(*panel, "DuelButton/Lock"));
  Click(*panel, "DuelButton");
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(LastMessage().empty());
}

// ---- the hero chronicle -----------------------------------------------------------------------------

std::string HeroesStream(int32_t hours, int32_t saints, int32_t duelists) {
  // Both categories are always present, even with a count of 0, so a test can stream a category
  // without heroes.
  std::vector<std::optional<HeroCategoryDetails>> categories;
  for (auto [type, count] : {std::pair{HeroType::SaintProtector, saints}, std::pair{HeroType::GreatestDuelist, duelists}}) {
    std::vector<HeroDetails> heroes;
    for (int32_t i = 0; i < count; ++i) {
      // The two numbers move in opposite directions: the first hero gets 5 and 40, the second 6
      // and 39. Saints are shown with the 40 as pledges made, duelists with 40 as duels won and 5
      // beside it.
      HeroDetails hero(nullptr, type, 5 + i, 40 - i);
      hero.SetName((type == HeroType::SaintProtector ? "saint" : "duelist") + std::to_string(i + 1));
      heroes.push_back(hero);
    }
    categories.emplace_back(HeroCategoryDetails(type, &heroes));
  }
  return "n\n" + HeroesCategoriesDetails(&categories, hours).Serialize() + "\na\n";
}

TEST_F(SocialBuildingPanelsTest, RemainingHoursReadAsDaysAndHoursFromADayOn) {
  struct Case {
    int32_t hours;
    L id;
    int32_t first, second;
  };
  // 47 hours split into 1 day and 23 hours. The form with days starts at exactly 24, which gives 1
  // and 0; below that the hours stand first and the second number is 0.
  for (const Case& c : {Case{47, L::Heroes_TimeRemaining_With_Days, 1, 23}, Case{23, L::Heroes_TimeRemaining_Only_Hours, 23, 0},
                        Case{24, L::Heroes_TimeRemaining_With_Days, 1, 0}, Case{0, L::Heroes_TimeRemaining_Only_Hours, 0, 0}}) {
    const HeroesPanel::TimeLeft left = HeroesPanel::TimeLeftText(c.hours);
    EXPECT_EQ(left.Id, c.id) << c.hours;
    EXPECT_EQ(left.First, c.first) << c.hours;
    EXPECT_EQ(left.Second, c.second) << c.hours;
  }
}

TEST_F(SocialBuildingPanelsTest, EveryOpeningAsksAgainAndShowsTheLeadersWhenTheDetailsArrive) {
  // Details are already in the state before the panel opens, so the wait checked below can't be
  // put down to missing data.
  Stream(HeroesStream(47, 2, 1));
  auto* panel = Open<HeroesPanel>(T::HeroesPanel);
  ASSERT_NE(panel, nullptr);
  // Details at hand are forgotten: the panel waits for fresh ones, without its exit.
  EXPECT_EQ(Lines(), (Strings{"UpdateHeroesDetails;0"}));
  EXPECT_EQ(panel->CurrentSection(), HeroesSectionType::Updating);
  EXPECT_FALSE(Shown(*panel, "Exit"));
  Stream(HeroesStream(47, 2, 1));
  Frames(1, 0.05);
  ASSERT_EQ(panel->CurrentSection(), HeroesSectionType::Leaders);
  EXPECT_TRUE(Shown(*panel, "Exit"));
  EXPECT_EQ(Text(*panel, "MainSection/Time"), FormatLocalizedText(Localize(L::Heroes_TimeRemaining_With_Days), 1, 23));
  // The stream carries "saint1"; the panel shows names in capitals.
  EXPECT_EQ(Text(*panel, "SaintProtector/Details/Name"), "SAINT1");
  EXPECT_EQ(Text(*panel, "SaintProtector/Details/ActionDesc"),
            FormatLocalizedText(Localize(L::Heroes_Header_PledgesMade), 40));
  EXPECT_EQ(Text(*panel, "GreatestDuelist/Details/ActionDesc"),
            FormatLocalizedText(Localize(L::Heroes_Header_DuelsWon), 40, 5));
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "heroes_leaders");

  panels->HideCurrentPanel(false);
  Frames(6, 0.1);
  EXPECT_FALSE(panel->HasLeaderDisplay(HeroType::SaintProtector));
  // Dropped so that the request of the second opening stands alone in the list.
  realm->Services.Lines.clear();
  // The group is opened directly and given a single frame, because the panel has to be seen asking
  // again right at its opening.
  ASSERT_TRUE(panels->TryShowRecordsPanelGroupPanel());
  Frames(1, 0.05);
  EXPECT_EQ(Lines(), (Strings{"UpdateHeroesDetails;0"}));
  EXPECT_EQ(panel->CurrentSection(), HeroesSectionType::Updating);
}

TEST_F(SocialBuildingPanelsTest, RankingPlacesPastThePrizeTableWinNothing) {
  // The player's own totals come from the realm state and not from the chronicle's stream, so they
  // are set here.
  realm->State.PledgeCount = 3;
  realm->State.MostPledgesMadeEver = 12;
  auto* panel = Open<HeroesPanel>(T::HeroesPanel);
  Stream(HeroesStream(5, 5, 0));
  Frames(1, 0.05);
  Click(*panel, "SaintProtector/DetailsButton");
  Frames(1, 0.05);
  ASSERT_EQ(panel->CurrentSection(), HeroesSectionType::SaintProtector);
  EXPECT_EQ(Text(*panel, "Header/Title"), Localize(L::SaintProtector_Title));
  const auto& rows = panel->Rows(HeroType::SaintProtector);
  ASSERT_EQ(rows.size(), 5u);
  std::vector<std::string> prizes, places;
  for (const auto& row : rows) {
    prizes.push_back(TransformHelpers::FindIncludingInactive(row.get(), "Prize")->scene_object()->get_component<engine::ui::Label>()->text);
    places.push_back(TransformHelpers::FindIncludingInactive(row.get(), "Pos")->scene_object()->get_component<engine::ui::Label>()->text);
  }
  // Places 1 to 3 take their prize from the table set in SetUp. Places 4 and 5 would index past
  // its end and must read 0 instead.
  EXPECT_EQ(prizes, (Strings{"500 <Gold>", "300 <Gold>", "100 <Gold>", "0 <Gold>", "0 <Gold>"}));
  EXPECT_EQ(places, (Strings{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(Text(*panel, "SaintProtectorSection/YourPledges"), "3");
  EXPECT_EQ(Text(*panel, "SaintProtectorSection/MostPledges"), "12");
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "heroes_saint_ranking");
  // Back and forth reuses the rows; an empty category shows no leader.
  Click(*panel, "SaintProtectorSection/Back");
  Click(*panel, "SaintProtector/DetailsButton");
  // A second visit must still give 5 rows; adding them again would give 10.
  EXPECT_EQ(panel->Rows(HeroType::SaintProtector).size(), 5u);
  Click(*panel, "SaintProtectorSection/Back");
  EXPECT_FALSE(Shown(*panel, "GreatestDuelist/DetailsButton"));
}

// ---- the church's pledge and the court's advisors ---------------------------------------------------

TEST_F(SocialBuildingPanelsTest, ARunningPledgeTurnsTheButtonIntoAnAlwaysEnabledCancel) {
  // The price is read as tuning text: 40 turns up as the silver amount and 10 as the wood amount.
  // It has to be loaded before the panel opens, since the first checks read those labels.
  StringTextReader tuning("ChurchPledgeValues\n0 40 30 20 10 \nClientTuningEnd\n");
  StructureCollectionRanges ranges;
  realm->Services.TuningTables.DeserializeTuningParameters(tuning, &ranges);
  realm->State.PledgeCount = 4;
  VorudizovEdade::GridCell* church = realm->Cell(5, 5);
  // The initialiser tells the panel which cell it acts on. The 5;5 in both orders below comes from
  // this cell.
  auto* panel = Open<ChurchPledgePanel>(T::ChurchPledgePanel, std::make_shared<ChurchPledgePanelInitialiser>(church));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Text(*panel, "PledgesMadeCount"), "4");
  EXPECT_EQ(Text(*panel, "PledgeCostTitle"), Localize(L::Church_Header_Pledge_PledgeCost));
  EXPECT_EQ(Text(*panel, "SilverAmount"), "40");
  EXPECT_EQ(Text(*panel, "WoodAmount"), "10");
  EXPECT_FALSE(Enabled(*panel, "PledgeButton"));
  EXPECT_FALSE(Shown(*panel, "TimeRemainingInfo"));
  Click(*panel, "PledgeButton");
  EXPECT_TRUE(Lines().empty());
  // The stock given matches the price resource by resource, so having exactly enough must do. The
  // button follows on the next frame without the panel being opened again.
  realm->Stock(0, 40, 30, 20, 10);
  Frames(1, 0.05);
  EXPECT_TRUE(Enabled(*panel, "PledgeButton"));
  Click(*panel, "PledgeButton");
  EXPECT_EQ(Lines(), (Strings{"ChurchPledge;5;5"}));

  // The server starts the pledge: the price goes, the time left and the cancel come, even when poor.
  realm->State.AddResources(VorudizovEdade::ConstructionCost(0, -40, -30, -20, -10, 0, 0));
  StringTextReader actions("1\n18 1 0 5 5 -1 -1 0 0 0 0 0.5 100 0 0 0 \n");
  realm->State.InitialiseExclusiveCellActions(actions, false);
  Frames(1, 0.05);
  EXPECT_EQ(Text(*panel, "PledgeCostTitle"), Localize(L::Church_Header_Pledge_TimeRemaining));
  EXPECT_EQ(Text(*panel, "PledgeButton/Label"), Localize(L::Structure_Action_CancelPledge));
  EXPECT_EQ(Node(*panel, "PledgeButton/Icon")->scene_object()->get_component<engine::ui::Sprite>()->sprite_name,
            "RE_icon_cross");
  EXPECT_FALSE(Shown(*panel, "SilverAmount"));
  EXPECT_TRUE(Shown(*panel, "TimeRemainingInfo"));
  EXPECT_FALSE(Text(*panel, "TimeRemainingInfo").empty());
  // Cancelling costs nothing, so the button must not go by the stock as it did before the pledge.
  EXPECT_TRUE(Enabled(*panel, "PledgeButton"));
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "church_pledge_running");
  Click(*panel, "PledgeButton");
  EXPECT_EQ(Lines().back(), "CancelChurchPledge;5;5");
}

TEST_F(SocialBuildingPanelsTest, TheAdvisorsOfferThreeDurationsUntilOneIsHired) {
  // 60 gold covers the offers at 10 and 50 but not the one at 150, so both button states appear at
  // once.
  realm->Stock(60, 0, 0, 0, 0);
  panels->TryShowCourtAdvisorsPanel();
  Frames(6, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::CourtAdvisorsPanel);
  auto* panel = panels->GetPanelAs<CourtAdvisorsPanel>(T::CourtAdvisorsPanel);
  // The first offer is a single day.
  EXPECT_EQ(Text(*panel, "BuyButtons/0/Label"), FormatLocalizedText(Localize(L::Advisors_Duration_Day), 1));
  EXPECT_EQ(Text(*panel, "BuyButtons/1/Label"), FormatLocalizedText(Localize(L::Advisors_Duration_Days), 7));
  EXPECT_EQ(Text(*panel, "BuyButtons/2/Label"), FormatLocalizedText(Localize(L::Advisors_Duration_Days), 30));
  EXPECT_EQ(Text(*panel, "BuyButtons/2/Cost"), "150");
  EXPECT_NE(Text(*panel, "BenefitsList").find(FormatLocalizedText(Localize(L::Advisors_Benefit2), 50)),
            std::string::npos);
  EXPECT_TRUE(Enabled(*panel, "BuyButtons/0"));
  EXPECT_TRUE(Enabled(*panel, "BuyButtons/1"));
  EXPECT_FALSE(Enabled(*panel, "BuyButtons/2"));
  EXPECT_EQ(Text(*panel, "Duration"), Localize(L::Advisors_Header_Duration));
  EXPECT_FALSE(Shown(*panel, "TimeLeft"));
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "court_advisors_offers");
  // The third offer can't be paid and its click must send nothing. The order from the second
  // button carries its index counted from 0, hence the 1.
  Click(*panel, "BuyButtons/2");
  Click(*panel, "BuyButtons/1");
  EXPECT_EQ(Lines(), (Strings{"BuyAdvisor;1"}));

  // The server's advisor hides the offers and shows its time.
  Stream("t\n0.5 7200 0 0\na\n");
  Frames(1, 0.05);
  EXPECT_FALSE(Shown(*panel, "BuyButtons"));
  EXPECT_EQ(Text(*panel, "Duration"), Localize(L::Advisors_Header_TimeRemaining));
  EXPECT_TRUE(Shown(*panel, "TimeLeft"));
  EXPECT_FALSE(Text(*panel, "TimeLeft").empty());
}

// ---- the daily reward calendar ----------------------------------------------------------------------

class DailyRewardTest : public SocialBuildingPanelsTest {
 protected:
  // Builds a calendar with days numbered from 1, of which the first claimed ones are marked as
  // taken. Each day gives 10 gold times its number, and every second day 100 silver as well.
  // Calendar(6, 2) gives day 2 20 gold and 100 silver, with days 1 and 2 claimed.
  void Calendar(int32_t days, int32_t claimed) {
    // Cleared first so that a test can replace its calendar halfway through.
    realm->State.DailyRewards.Days.clear();
    for (int32_t d = 0; d < days; ++d) {
      std::vector<VorudizovEdade::DailyReward> items{{ResourceType::Gold, 10 * (d + 1)}};
      if (d % 2 == 1) items.emplace_back(ResourceType::Silver, 100);
      realm->State.DailyRewards.Days.emplace_back(d + 1, items, d < claimed);
    }
  }
  // The day counts from 0 while the node names count from 1, so OpenOn(2) makes Day3 today. Only
  // one frame runs, which leaves the opening animations near their start.
  DailyRewardPanel* OpenOn(int32_t day) {
    EXPECT_TRUE(panels->TryShowDailyRewardPanel(*realm->Cell(2, 2), day));
    Frames(1, 0.05);
    return panels->GetPanelAs<DailyRewardPanel>(T::DailyRewardPanel);
  }
  float BannerY(DailyRewardPanel& panel, int32_t n) {
    // The position is read without a null check, so n must name a day that the panel has.
    return Node(panel, "Day" + std::to_string(n) + "/Banner")->local_position().y;
  }
};

TEST_F(DailyRewardTest, OnDayThreeTheClaimedBannersFallInTurnBeforeTodayUnlocks) {
  Calendar(6, 2);
  DailyRewardPanel* panel = OpenOn(2);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->UserMustClose());
  EXPECT_TRUE(Shown(*panel, "Claim"));
  EXPECT_FALSE(Shown(*panel, "Confirm"));
  EXPECT_EQ(Text(*panel, "RewardTitle/Title"), Localize(L::DailyReward_Header_Gold));
  // The 3 is the number of the day, index 2 plus one, and not its gold, which would be 30.
  EXPECT_EQ(Text(*panel, "RewardTitle/Text"), FormatLocalizedText(Localize(L::DailyReward_RewardGold), 3));
  EXPECT_TRUE(Shown(*panel, "Day3/Bottombanner"));
  EXPECT_FALSE(Shown(*panel, "Day2/OverlayPanel"));
  EXPECT_TRUE(Shown(*panel, "Day4/OverlayPanel"));
  // A day with one reward centres it.
  EXPECT_EQ(Node(*panel, "Day1/Rewards/0")->local_position().x, 0.0f);
  // One falling banner for each day claimed before today.
  EXPECT_EQ(panel->BannerAnims(), 2u);

  // Step the panel on its own clock in tenths from a new setup.
  panel->Setup(realm->Cell(2, 2), 2);
  const float up = static_cast<float>(DailyRewardPanel::BannerUpPos), down = static_cast<float>(DailyRewardPanel::BannerDownPos);
  auto step = [&](int tenths) {
    // The panel's update is called directly, so no other frame time mixes with these steps.
    for (int i = 0; i < tenths; ++i) panel->PanelFrameStepUpdate(0.1f);
  };
  step(5);  // 0.5 s: banner 1 starts
  EXPECT_FLOAT_EQ(BannerY(*panel, 1), up);
  step(2);  // 0.7 s: banner 1 falls, banner 2 waits until 0.75 s
  EXPECT_LT(BannerY(*panel, 1), up);
  EXPECT_FLOAT_EQ(BannerY(*panel, 2), up);
  // Banner 2 started at 0.75 s and has fallen for 0.35 s, not yet long enough to land. By 1.3 s it
  // has had 0.55 s and is down.
  step(4);  // 1.1 s: banner 1 is down, banner 2 on its way
  EXPECT_FLOAT_EQ(BannerY(*panel, 1), down);
  EXPECT_LT(BannerY(*panel, 2), up);
  EXPECT_GT(BannerY(*panel, 2), down);
  step(2);  // 1.3 s: both down, today's lock still closed until 1.75 s
  EXPECT_FLOAT_EQ(BannerY(*panel, 2), down);
  EXPECT_FLOAT_EQ(Node(*panel, "Day3/Lock")->local_scale().x, 1.0f);
  step(10);  // 2.3 s: the lock swells and fades
  EXPECT_GT(Node(*panel, "Day3/Lock")->local_scale().x, 1.0f);
  step(6);  // 2.9 s: open
  EXPECT_FLOAT_EQ(Node(*panel, "Day3/Lock")->local_scale().x, DailyRewardPanel::LockScale);
  if (ui().can_render()) {
    Frames(1, 0.05);
    framework_test::ExpectMatchesKeptPicture(ui().render(), "daily_reward_day_three");
  }
}

TEST_F(DailyRewardTest, TodayAlreadyClaimedShowsConfirmAndUnlocksNothing) {
  // Three days claimed with index 2 as today: the reward is already taken, so there is nothing
  // left to unlock.
  Calendar(6, 3);
  DailyRewardPanel* panel = OpenOn(2);
  EXPECT_TRUE(Shown(*panel, "Confirm"));
  EXPECT_FALSE(Shown(*panel, "Claim"));
  EXPECT_EQ(Text(*panel, "RewardTitle/Text"), Localize(L::DailyReward_RewardClaimed));
  EXPECT_FALSE(panel->HasRewardAnim());
  EXPECT_TRUE(Shown(*panel, "Day3/Awarded/Claimed"));
  Click(*panel, "Confirm");
  Frames(6, 0.1);
  EXPECT_NE(panels->ActivePanelType(), T::DailyRewardPanel);
}

TEST_F(DailyRewardTest, ADayPastTheSixTextsShowsTheLastTitleAndSetupsKeepSixRotations) {
  Calendar(8, 7);
  DailyRewardPanel* panel = OpenOn(7);
  // Index 7 lies past the last title, so the final one is used again. DayText does the same for 9,
  // while a negative index gives no title.
  EXPECT_EQ(Text(*panel, "RewardTitle/Title"), Localize(DailyRewardPanel::DayRewardTitles.back()));
  EXPECT_EQ(DailyRewardPanel::DayText(9), DailyRewardPanel::DayRewardTexts.back());
  EXPECT_EQ(DailyRewardPanel::DayTitle(-1), L::None);
  for (int i = 0; i < 3; ++i) panel->Setup(realm->Cell(2, 2), i);
  // Four setups have run, counting the one from opening. The count must stay at one rotation per
  // day slot instead of growing with each setup.
  EXPECT_EQ(panel->RecordedRotations(), static_cast<size_t>(DailyRewardPanel::DayCount));
}

TEST_F(DailyRewardTest, ClickingLaterDaysSaysWhenToComeBackAndDaysWithoutARecordSayNothing) {
  Calendar(4, 2);
  DailyRewardPanel* panel = OpenOn(2);
  struct Case {
    int32_t day;
    std::string message;
  };
  // Days 5 and 6 have no record in a calendar of four and stay silent. Day 4 is tomorrow, day 2 is
  // claimed and day 3 is today, so only day 4 gives a message.
  for (const Case& c : {Case{5, ""}, Case{6, ""}, Case{4, Localize(L::DailyReward_Message_ReturnTomorrow)},
                        Case{2, ""}, Case{3, ""}}) {
    // Without this, the message for day 4 would still be the last one when days 2 and 3 are
    // checked.
    realm->Services.Messages.clear();
    Click(*panel, "Day" + std::to_string(c.day) + "/ResizeableContainer");
    EXPECT_EQ(LastMessage(), c.message) << c.day;
  }
  Calendar(6, 2);
  // The panel takes in the longer calendar only through a new setup; after it, day 5 has a record
  // and can answer.
  panel->Setup(realm->Cell(2, 2), 2);
  Click(*panel, "Day5/ResizeableContainer");
  // The 5 in the message is the number of the day, not the two days left to wait.
  EXPECT_EQ(LastMessage(), FormatLocalizedText(Localize(L::DailyReward_Message_ReturnMultiple), 5));
}

TEST_F(DailyRewardTest, LeftOpenTenMinutesThePanelClosesWithoutClaiming) {
  Calendar(6, 0);
  DailyRewardPanel* panel = OpenOn(0);
  Frames(6, 0.1);
  EXPECT_TRUE(panel->HasRewardAnim());
  // Opening took about 0.65 s of frames, so this brings the panel to about 599.65 s, just short of
  // the 600 at which it closes. The next step of 1.5 s passes that limit.
  panel->PanelFrameStepUpdate(599.0f);
  EXPECT_EQ(panels->ActivePanelType(), T::DailyRewardPanel);
  panel->PanelFrameStepUpdate(1.5f);
  Frames(6, 0.1);
  EXPECT_NE(panels->ActivePanelType(), T::DailyRewardPanel);
}

}  // namespace
}  // namespace realm_ui_test
