// The realm's tabbed panel groups as the interface opens them: the
// finances, records and seasons groups switching tabs, reopening on their
// first tab, passing realm updates to the panel of the current tab, and the
// friends tab blinking while the friends panel has news. The records and
// seasons tabs are small test panels of their types here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/sprite.h"
#include "realm/client/ClientShop.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/realm/FinancesPanelGroup.h"
#include "ui/realm/RealmMenuPanel.h"
#include "ui/realm/RecordsPanelGroup.h"
#include "ui/realm/SeasonsPanelGroup.h"
#include "ui/realm/TopPanel.h"

namespace realm_ui_test {
namespace {

// A tab panel that counts the realm updates it hears.
class CountingTabPanel : public StandInPanel {
 public:
  using StandInPanel::StandInPanel;
  void FirstPostRealmDeserialization() override { ++FirstUpdates; }
  void PostRealmDeserialization(int32_t) override { ++Updates; }
  int FirstUpdates = 0;
  int Updates = 0;
};

class GroupTestPanels : public TestPanels {
 public:
  using TestPanels::TestPanels;
  std::unique_ptr<GamePanel> CreatePanel(GamePanelType type) override {
    if (Counting.contains(type)) return std::make_unique<CountingTabPanel>(*this, type);
    return TestPanels::CreatePanel(type);
  }
  // The member types this interface has no class for yet get a node of their
  // own (a stand-in's) and a counting panel.
  std::set<T> Counting{T::HeroesPanel, T::FriendsSetupPanel, T::SeasonInfoPanel, T::SetSeasonPanel};
};

class PanelGroupsTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    Rebuild(true);
  }
  // The interface again, with or without the test panels of the members.
  void Rebuild(bool withMembers) {
    Drop();
    realm = std::make_unique<InterfaceRealm>(::RealmModeType::Normal);
    realmUi = std::make_unique<UIManager>(&realm->State);
    auto made = std::make_unique<GroupTestPanels>(realmUi.get(), nullptr, &realm->State);
    if (withMembers) made->StandIns.insert(made->Counting.begin(), made->Counting.end());
    else made->Counting.clear();
    panels = std::move(made);
    realmUi->SetPanelManager(panels.get());
    realm->Services.Ui = realmUi.get();
    realm->Services.Panels = panels.get();
    shop = std::make_unique<DummyClientShop>([this] { return &realm->State; });
    realm->Services.RealmShop = shop.get();
  }
  static engine::Transform* Node(GamePanel& panel, const std::string& path) {
    return TransformHelpers::FindIncludingInactive(panel.Transform(), path);
  }
  static void ClickTab(GamePanel& group, int tab) {
    engine::Transform* icon = Node(group, "Tab" + std::to_string(tab) + "/Icon");
    ASSERT_NE(icon, nullptr);
    icon->scene_object()->get_component<UIButtonClick>()->Execute();
  }
  static std::string SpriteOf(GamePanel& group, const std::string& path) {
    engine::Transform* node = Node(group, path);
    auto* sprite = node ? node->scene_object()->get_component<engine::ui::Sprite>() : nullptr;
    return sprite ? sprite->sprite_name : "<no sprite " + path + ">";
  }
  GamePanel* Cached(T type) const { return panels->FindCachedPanel(type); }
  CountingTabPanel* Counting(T type) const { return dynamic_cast<CountingTabPanel*>(Cached(type)); }
  void ReadState(const std::string& sections) {
    StringTextReader reader(sections + "a\n");
    realm->State.DeserializeState(reader);
  }

  std::unique_ptr<DummyClientShop> shop;
};

struct GroupCase {
  const char* Name;
  T Group;
  T First;
  T Second;
  const char* SecondIcon;
};

bool OpenGroup(GamePanelManager& panels, T group) {
  switch (group) {
    case T::FinancesPanelGroupPanel: return panels.TryShowFinancesPanelGroupPanel(FinancesPanelGroupTabType::Shop);
    case T::RecordsPanelGroupPanel: return panels.TryShowRecordsPanelGroupPanel();
    case T::SeasonsPanelGroupPanel: return panels.TryShowSeasonsPanelGroupPanel();
    default: return false;
  }
}

// A tab switch shows the new tab's panel at once, keeps the old one up for
// the first visible frame of the new one and hides it on the second; a
// click on the current tab changes nothing.
TEST_F(PanelGroupsTest, ASwitchHidesTheOldTabsPanelOnTheNewOnesSecondVisibleFrame) {
  const GroupCase cases[] = {
      {"finances", T::FinancesPanelGroupPanel, T::ShopPanel, T::GoldExchangePanel, "RE_panel_tab_resource_exchange"},
      {"records", T::RecordsPanelGroupPanel, T::HeroesPanel, T::FriendsSetupPanel, "RE_panel_tab_friends"},
      {"seasons", T::SeasonsPanelGroupPanel, T::SeasonInfoPanel, T::SetSeasonPanel, "RE_panel_tab_season_cards"},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(OpenGroup(*panels, c.Group));
    Frames(8, 0.1);
    ASSERT_EQ(panels->ActivePanelType(), c.Group);
    GamePanel* group = Cached(c.Group);
    GamePanel* first = Cached(c.First);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(Cached(c.Second), nullptr) << "a tab's panel is made when its tab is first shown";

    ClickTab(*group, 0);
    Frames(1);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(Cached(c.Second), nullptr);

    ClickTab(*group, 1);
    GamePanel* second = Cached(c.Second);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsVisible());
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(SpriteOf(*group, "Tab1/Icon"), c.SecondIcon);
    EXPECT_EQ(SpriteOf(*group, "Tab1/Background"), "RE_panel_tab_select");
    EXPECT_EQ(SpriteOf(*group, "Tab0/Background"), "RE_panel_tab_deselect");
    Frames(1);
    EXPECT_TRUE(first->IsVisible()) << "still up on the new panel's first visible frame";
    Frames(1);
    EXPECT_FALSE(first->IsVisible()) << "gone on the second";
    EXPECT_EQ(first->State(), GamePanel::StateType::Hidden) << "hidden without fade";
    EXPECT_TRUE(second->IsVisible());

    panels->HideCurrentPanel(false);
    Frames(8, 0.1);
    EXPECT_EQ(panels->ActivePanelType(), T::None);
    EXPECT_FALSE(second->IsVisible());
  }
}

// Closing a group right after a switch, before the old panel went, takes
// both tab panels down.
TEST_F(PanelGroupsTest, ClosingDuringASwitchHidesBothTabPanels) {
  for (T groupType : {T::RecordsPanelGroupPanel, T::SeasonsPanelGroupPanel, T::FinancesPanelGroupPanel}) {
    SCOPED_TRACE(engine::EnumNames<T>::to_string(groupType));
    ASSERT_TRUE(OpenGroup(*panels, groupType));
    Frames(8, 0.1);
    GamePanel* group = Cached(groupType);
    ClickTab(*group, 1);
    panels->HideCurrentPanel(false);
    Frames(8, 0.1);
    std::vector<GamePanelType> members;
    for (auto types : {GamePanelInfo::RecordsGroupPanelTypes(), GamePanelInfo::SeasonsGroupPanelTypes(),
                       GamePanelInfo::FinancesGroupPanelTypes()})
      members.insert(members.end(), types.begin(), types.end());
    for (GamePanelType member : members) {
      GamePanel* p = Cached(member);
      if (!p) continue;
      EXPECT_EQ(p->State(), GamePanel::StateType::Hidden) << engine::EnumNames<T>::to_string(member);
    }
  }
}

// The season dial opens the seasons group; closed on the set-season tab,
// it opens again on the season information tab.
TEST_F(PanelGroupsTest, TheSeasonsGroupReopensOnTheSeasonInformation) {
  Frames();
  auto* top = panels->GetPanelAs<TopPanel>(T::TopPanel);
  ASSERT_NE(top, nullptr);
  top->SeasonsWheel()->parent()->scene_object()->get_component<UIButtonClick>()->Execute();
  Frames(8, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::SeasonsPanelGroupPanel);
  auto* group = panels->GetPanelAs<SeasonsPanelGroup>(T::SeasonsPanelGroupPanel);
  EXPECT_EQ(group->CurrentTab(), SeasonsPanelGroupTabType::SeasonInfo);
  ClickTab(*group, 1);
  Frames(3);
  EXPECT_EQ(group->CurrentTab(), SeasonsPanelGroupTabType::SetSeason);
  panels->HideCurrentPanel(false);
  Frames(8, 0.1);
  // A season change opens it too.
  ASSERT_TRUE(panels->TryShowSeasonChangePanel(SeasonType::Winter));
  Frames(8, 0.1);
  EXPECT_EQ(group->CurrentTab(), SeasonsPanelGroupTabType::SeasonInfo);
  EXPECT_TRUE(Cached(T::SeasonInfoPanel)->IsVisible());
  EXPECT_FALSE(Cached(T::SetSeasonPanel)->IsVisible());
  EXPECT_EQ(SpriteOf(*group, "Tab0/Icon"), "RE_panel_tab_season");
  EXPECT_EQ(SpriteOf(*group, "Tab1/Icon"), "RE_panel_tab_season_cards_deselect");
}

// A realm update reaches the current tab's panel only; the first update of
// a scene reaches every tab panel made so far.
TEST_F(PanelGroupsTest, ARealmUpdateReachesOnlyTheCurrentTabsPanel) {
  for (const GroupCase& c : {GroupCase{"records", T::RecordsPanelGroupPanel, T::HeroesPanel, T::FriendsSetupPanel, ""},
                             GroupCase{"seasons", T::SeasonsPanelGroupPanel, T::SeasonInfoPanel, T::SetSeasonPanel, ""}}) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(OpenGroup(*panels, c.Group));
    Frames(8, 0.1);
    GamePanel* group = Cached(c.Group);
    ClickTab(*group, 1);
    Frames(3);
    CountingTabPanel* first = Counting(c.First);
    CountingTabPanel* second = Counting(c.Second);
    ASSERT_TRUE(first && second);
    group->PostRealmDeserialization(4);
    EXPECT_EQ(first->Updates, 0);
    EXPECT_EQ(second->Updates, 1);
    group->FirstPostRealmDeserialization();
    EXPECT_EQ(first->FirstUpdates, 1);
    EXPECT_EQ(second->FirstUpdates, 1);
    panels->HideCurrentPanel(false);
    Frames(8, 0.1);
  }
}

// The records button opens the group on the heroes tab, whichever tab it
// was closed on. News of the friends panel makes the friends tab blink
// until the player looks at the friend list; news that comes while the tabs
// are hidden is dropped without a blink.
TEST_F(PanelGroupsTest, RecordsOpenOnHeroesAndTheFriendsTabBlinksForNews) {
  const std::string invited =
      "o\nv,1,v,17,Keeper,v;8;1;1;14;4;-1;3;-1;2,v;6;6;13;1;12;5;3,1200,v;False;30,RequestSource\n";
  Frames();
  ReadState("");
  ReadState(invited);
  ASSERT_TRUE(realm->State.HasPanelChanged(T::FriendsSetupPanel));
  auto* menu = panels->GetPanelAs<RealmMenuPanel>(T::RealmMenuPanel);
  menu->OnRecordsButtonClicked(*menu->RecordsButton()->scene_object());
  Frames(8, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::RecordsPanelGroupPanel);
  auto* group = panels->GetPanelAs<RecordsPanelGroup>(T::RecordsPanelGroupPanel);
  EXPECT_EQ(group->CurrentTab(), RecordsPanelGroupTabType::Heroes);
  EXPECT_EQ(panels->CurrentRecordsPanelGroupTab(), RecordsPanelGroupTabType::Heroes);
  EXPECT_TRUE(Cached(T::HeroesPanel)->IsVisible());
  EXPECT_TRUE(group->FriendsTabHighlighted());
  engine::SceneObject* friendsIcon = Node(*group, "Tab1/Icon")->scene_object();
  EXPECT_TRUE(realmUi->IsWidgetHighlighted(*friendsIcon));

  ClickTab(*group, 1);
  Frames(3);
  EXPECT_FALSE(realm->State.HasPanelChanged(T::FriendsSetupPanel));
  EXPECT_FALSE(group->FriendsTabHighlighted());
  EXPECT_FALSE(realmUi->IsWidgetHighlighted(*friendsIcon));
  EXPECT_EQ(panels->CurrentRecordsPanelGroupTab(), RecordsPanelGroupTabType::Friends);
  EXPECT_TRUE(panels->IsRecordsGroupShowingFriends());
  panels->HideCurrentPanel(false);
  Frames(8, 0.1);

  ASSERT_TRUE(panels->TryShowRecordsPanelGroupPanel());
  Frames(8, 0.1);
  EXPECT_EQ(group->CurrentTab(), RecordsPanelGroupTabType::Heroes);
  EXPECT_FALSE(panels->IsRecordsGroupShowingFriends());
  // The friends panel hides the tabs for a popup of its own: news now is dropped.
  panels->ShowRecordsPanelGroupTabs(false);
  std::string settled = invited;
  settled.replace(settled.find("RequestSource"), 13, "Offline");
  ReadState(settled);
  ReadState(invited);
  ASSERT_TRUE(realm->State.HasPanelChanged(T::FriendsSetupPanel));
  Frames(1);
  EXPECT_FALSE(realm->State.HasPanelChanged(T::FriendsSetupPanel));
  EXPECT_FALSE(group->FriendsTabHighlighted());
  panels->ShowRecordsPanelGroupTabs(true);
  EXPECT_TRUE(Node(*group, "Tab1")->scene_object()->self_active());
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "records_group_tabs");
}

// A group whose tab panels this interface cannot make yet still opens: its
// tab shows nothing, and switching tabs or updating it breaks nothing.
TEST_F(PanelGroupsTest, AGroupWithoutItsTabPanelsOpensWithEmptyTabs) {
  Rebuild(false);
  for (T groupType : {T::RecordsPanelGroupPanel, T::SeasonsPanelGroupPanel}) {
    SCOPED_TRACE(engine::EnumNames<T>::to_string(groupType));
    ASSERT_TRUE(OpenGroup(*panels, groupType));
    Frames(8, 0.1);
    ASSERT_EQ(panels->ActivePanelType(), groupType);
    GamePanel* group = Cached(groupType);
    ClickTab(*group, 1);
    Frames(3);
    group->PostRealmDeserialization(1);
    group->FirstPostRealmDeserialization();
    EXPECT_EQ(SpriteOf(*group, "Tab1/Background"), "RE_panel_tab_select");
    panels->HideCurrentPanel(false);
    Frames(8, 0.1);
    EXPECT_EQ(panels->ActivePanelType(), T::None);
  }
  EXPECT_EQ(panels->CurrentRecordsPanelGroupTab(), RecordsPanelGroupTabType::None);
}

}  // namespace
}  // namespace realm_ui_test
