// The army setup panel over a realm with a few units: how it is reached, the
// names and order of its list rows, the heal costs it shows, what its
// disabled buttons answer, and the army order a drag and a removal send.
#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "shell/Client.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "text/LocalizedStringIDNames.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"
#include "ui/framework/Localize.h"
#include "ui/panels/army/ArmySetupPanel.h"
#include "ui/panels/army/SetupsPanelGroup.h"
#include "ui/realm/RealmMenuPanel.h"
#include "ui/realm/ShopPanels.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;
using Unit = ::MilitaryConfig::Unit;

class ArmySetupPanelTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    PrepareRealm();
  }
  // The tuning and an empty army configuration of the realm made last.
  void PrepareRealm() {
    auto settings = std::make_unique<BattleSystemSetup>();
    settings->HealSettings->MilitiaCostValue = 400;
    settings->HealSettings->RecruitedUnitCostValue = std::vector<int32_t>{2500, 1000, 3000};
    settings->HealSettings->HealCostForSingleUnit = 3;
    // Every unit type's setup at three tiers, none unique.
    settings->Units = Array2D<std::unique_ptr<BattleSystemSetup::UnitSetup>>(static_cast<int32_t>(UnitType::Count), 3);
    for (int32_t t = 0; t < static_cast<int32_t>(UnitType::Count); ++t)
      for (int32_t tier = 0; tier < 3; ++tier)
        (*settings->Units)(t, tier) = std::make_unique<BattleSystemSetup::UnitSetup>();
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(settings));
    realm->State.MilitaryConfig = std::make_unique<::MilitaryConfig>();
  }
  Unit& Own(int32_t id, UnitType type, int32_t rank = 0, int32_t attack = 0) {
    auto unit = std::make_unique<Unit>();
    unit->ID(id);
    unit->Type(type);
    unit->RankIndex(rank);
    unit->AttackBuffUpgrade(attack);
    Unit& made = *unit;
    Config().AddUnitToAvailableUnits(std::move(unit));
    return made;
  }
  void Assign(int32_t id, int32_t x, int32_t y) {
    Config().AddUnitToAssignedUnits(std::make_unique<::MilitaryConfig::ArmyUnitConfig>(id, x, y));
  }
  ::MilitaryConfig& Config() { return *realm->State.MilitaryConfig; }
  ArmySetupPanel* Open() {
    EXPECT_TRUE(panels->TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Army, nullptr));
    Frames(3);
    return panels->GetPanelAs<ArmySetupPanel>(T::ArmySetupPanel);
  }
  engine::SceneObject* Node(ArmySetupPanel* panel, const std::string& name) {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(panel->Transform(), name);
    return node ? node->scene_object() : nullptr;
  }
  std::string Text(ArmySetupPanel* panel, const std::string& name) {
    engine::SceneObject* node = Node(panel, name);
    auto* label = node ? node->get_component<engine::ui::Label>() : nullptr;
    return label ? label->text : "<none>";
  }
  void Click(engine::SceneObject* node) {
    ASSERT_NE(node, nullptr);
    node->get_component<UIButtonClick>()->Execute();
  }
  // The node names of the owned-unit rows, in the list's order.
  Strings Rows(ArmySetupPanel* panel) {
    Strings names;
    std::vector<engine::Transform*> rows;
    for (const auto& [id, item] : panel->UnitRows())
      if (item.Transform) rows.push_back(item.Transform);
    std::stable_sort(rows.begin(), rows.end(),
                     [&](engine::Transform* a, engine::Transform* b) { return panel->SortUnitList(a, b) < 0; });
    for (engine::Transform* row : rows) names.push_back(row->scene_object()->name());
    return names;
  }
  std::string ArmyOrders() const {
    std::string orders;
    for (const std::string& line : Lines())
      if (line.starts_with("ArmyConfig")) orders += line + "\n";
    return orders;
  }
};

TEST_F(ArmySetupPanelTest, TheMenuBarSetupsButtonOpensThePanelOnTheRealmsArmy) {
  Own(5, UnitType::Swordsmen);
  Own(7, UnitType::Spearmen);
  Assign(7, 0, 1);
  auto* menu = panels->GetPanelAs<RealmMenuPanel>(T::RealmMenuPanel);
  ASSERT_NE(menu, nullptr);
  engine::Transform* setups = TransformHelpers::FindIncludingInactive(menu->Transform(), "SetupsButton");
  ASSERT_NE(setups, nullptr);
  Click(setups->scene_object());
  Frames(3);
  // The button opens the setups group on its army tab.
  EXPECT_EQ(panels->ActivePanelType(), T::SetupsPanelGroupPanel);
  EXPECT_EQ(panels->CurrentSetupsPanelGroupTab(), ::SetupsPanelGroupTabType::Army);
  auto* panel = panels->GetPanelAs<ArmySetupPanel>(T::ArmySetupPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsVisible());
  ASSERT_EQ(panel->WorkingArmy().Army().size(), 1u);
  EXPECT_EQ(panel->WorkingArmy().Army()[0].ID, 7);
  EXPECT_TRUE(Node(panel, "icon7")->self_active()) << "card 7 shows (0, 1)";
  EXPECT_FALSE(Node(panel, "icon8")->self_active());
}

// In the setups group the group's header names the army; the panel on its
// own (an interface without the group) shows the same title in its own.
TEST_F(ArmySetupPanelTest, TheTitleIsTheGroupsHeaderInTheGroupAndThePanelsOwnAlone) {
  Own(5, UnitType::Swordsmen);
  for (const bool grouped : {true, false}) {
    SCOPED_TRACE(grouped ? "in the group" : "alone");
    if (!grouped) {
      MakeInterface();
      PrepareRealm();
      Own(5, UnitType::Swordsmen);
      panels->Missing.insert(T::SetupsPanelGroupPanel);
    }
    ArmySetupPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Node(panel, "Header")->self_active(), !grouped);
    EXPECT_EQ(Text(panel, "Header/Title"), Localize(L::ArmySetup_Title));
    if (grouped) {
      auto* group = panels->GetPanelAs<SetupsPanelGroup>(T::SetupsPanelGroupPanel);
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(group->HeaderTitle(), Localize(L::ArmySetup_Title));
    }
  }
}

// A list taller than its view has a bar whose thumb is the visible share
// and whose value moves the rows.
TEST_F(ArmySetupPanelTest, TheUnitListScrollsWithItsBar) {
  for (int32_t id = 1; id <= 12; ++id) Own(id, UnitType::Swordsmen);
  ArmySetupPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  auto* bar = Node(panel, "ScrollBar")->get_component<engine::ui::ScrollBar>();
  auto* view = Node(panel, "Container")->get_component<engine::ui::ScrollView>();
  ASSERT_TRUE(bar && view);
  EXPECT_EQ(view->vertical_bar.get(), bar);
  EXPECT_GT(bar->bar_size, 0.0f);
  EXPECT_LT(bar->bar_size, 1.0f) << "twelve rows do not fit";
  engine::Transform* row = panel->UnitRows().at(1).Transform;
  ASSERT_NE(row, nullptr);
  const float top = row->position().y;
  bar->set_value(1);
  EXPECT_GT(row->position().y, top) << "the end of the list comes into view";
  bar->set_value(0);
  EXPECT_NEAR(row->position().y, top, 0.5f);
}

// A phone's screen: the remove buttons are scaled up for a finger, and the
// dragged unit's image keeps under the finger of the larger modal panels.
TEST_F(ArmySetupPanelTest, OnASmallScreenTheRemoveButtonsAreLargerAndTheDragImageFollowsTheScaledPanels) {
  const float scale = Client::DisplaySettings()->SmallScreenSettings.AdditionalSetupRemoveButtonScale;
  const float panels = Client::DisplaySettings()->SmallScreenSettings.ModalPanelsScale;
  ASSERT_NE(scale, 1.0f);
  ASSERT_NE(panels, 1.0f);
  engine::Vector3 largeImage;
  for (const bool small : {false, true}) {
    SCOPED_TRACE(small ? "small screen" : "large screen");
    SetDeviceMemory(8192, 2048, small ? 400 : 10);
    ASSERT_EQ(Client::IsSmallScreen(), small);
    MakeInterface();
    PrepareRealm();
    Own(5, UnitType::Swordsmen);
    ArmySetupPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    for (const char* remove : {"remove0", "remove4", "remove8"})
      EXPECT_FLOAT_EQ(Node(panel, remove)->transform().local_scale().x, small ? scale : 1.0f) << remove;
    ui().mouse_move({900, 200});
    Frames();
    panel->UpdateDrag();
    const engine::Vector3 image = Node(panel, "DragItem")->transform().local_position();
    if (!small) {
      largeImage = image;
      EXPECT_GT(std::abs(image.x), 1.0f) << "the pointer is away from the centre";
    } else {
      EXPECT_NEAR(image.x * panels, largeImage.x, 0.01f);
      EXPECT_NEAR(image.y * panels, largeImage.y, 0.01f);
    }
  }
  SetDeviceMemory(8192, 2048, 10);
}

TEST_F(ArmySetupPanelTest, RowsAreNamedBySectionAndIdAndSortedByStrengthFirst) {
  Own(5, UnitType::Swordsmen, 0, 1);
  Own(123, UnitType::Levies);
  Own(8, UnitType::Spearmen, 1, 9);
  Own(9, UnitType::Axemen, 0, 4);
  Assign(9, 0, 0);
  ArmySetupPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SortType(), ArmySetupPanel::UnitListSortType::Attribs);
  EXPECT_EQ(panel->SortMode(), ArmySetupPanel::UnitListSortMode::Decending);
  EXPECT_EQ(Rows(panel), (Strings{"009 Axemen", "1123 Levies", "208 Spearmen", "205 Swordsmen"}));
  // With a ranked unit among the other recruits the militia section starts closed.
  EXPECT_FALSE(panel->UnitRows().at(123).Transform->scene_object()->self_active());
  EXPECT_TRUE(panel->UnitRows().at(5).Transform->scene_object()->self_active());

  // Header clicks: the name sort starts alphabetical, the same header turns
  // the order round, the status sort starts ascending.
  Click(Node(panel, "Header1"));
  EXPECT_EQ(panel->SortType(), ArmySetupPanel::UnitListSortType::Name);
  EXPECT_EQ(panel->SortMode(), ArmySetupPanel::UnitListSortMode::Ascending);
  Click(Node(panel, "Header1"));
  EXPECT_EQ(panel->SortMode(), ArmySetupPanel::UnitListSortMode::Decending);
  Click(Node(panel, "Header5"));
  EXPECT_EQ(panel->SortType(), ArmySetupPanel::UnitListSortType::Status);
  EXPECT_EQ(panel->SortMode(), ArmySetupPanel::UnitListSortMode::Ascending);
}

TEST_F(ArmySetupPanelTest, HealAllShowsTheRoundedGoldOfEveryWoundedUnit) {
  struct Case {
    std::vector<std::pair<UnitType, int32_t>> Wounded;  // type, rank
    const char* Shown;
  };
  // A militia unit of rank 0 costs 400 / 1000 gold, others their rank's entry.
  const std::vector<Case> cases{{{{UnitType::Levies, 0}}, "1"},                              // 0.4
                                {{{UnitType::Swordsmen, 0}}, "2"},                           // 2.5
                                {{{UnitType::Swordsmen, 0}, {UnitType::Spearmen, 2}}, "6"},  // 5.5
                                {{{UnitType::Swordsmen, 1}, {UnitType::Spearmen, 0}}, "4"},  // 3.5
                                {{}, "0"}};
  for (const Case& c : cases) {
    realm->State.MilitaryConfig = std::make_unique<::MilitaryConfig>();
    realm->State.UnitsHealingTimers.clear();
    int32_t id = 1;
    for (const auto& [type, rank] : c.Wounded) {
      Own(id, type, rank);
      realm->State.UnitsHealingTimers[id++] = std::nullopt;
    }
    panels->HideAllPanels();
    Frames(2);
    ArmySetupPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Text(panel, "HealAllValue"), c.Shown) << c.Shown;
  }
}

TEST_F(ArmySetupPanelTest, DisabledButtonsExplainWhy) {
  Own(1, UnitType::Levies);
  Own(2, UnitType::Swordsmen);
  Own(3, UnitType::Trebuchet);
  Assign(2, 0, 0);
  ArmySetupPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  struct Case {
    const char* Note;
    int32_t Selected;          // -1: none
    std::vector<int32_t> Wounded;
    const char* Button;
    std::string Answer;        // "gold": the shortage of gold
  };
  const std::string gold = "gold";
  const std::vector<Case> cases{
      {"nothing to heal", 2, {}, "2Heal", Localize(L::ArmySetup_Message_NoHealUnits)},
      {"heal without a selection", -1, {1}, "2Heal", Localize(L::ArmySetup_Message_NoUnitSelected)},
      {"the selected unit is not hurt", 2, {1}, "2Heal", Localize(L::ArmySetup_Message_NoHealUnit)},
      {"too little gold for one", 1, {1}, "2Heal", gold},
      {"heal all with nobody hurt", -1, {}, "3HealAll", Localize(L::ArmySetup_Message_NoHealUnits)},
      {"too little gold for all", -1, {1, 2}, "3HealAll", gold},
      {"disband a unit", 2, {}, "4Disband", Localize(L::ArmySetup_Message_DisbandBasic)},
      {"disband nothing", -1, {}, "4Disband", Localize(L::ArmySetup_Message_NoUnitSelected)},
      {"customise nothing", -1, {}, "0Details", Localize(L::ArmySetup_Message_NoUnitSelected)},
      {"customise militia", 1, {}, "0Details", Localize(L::ArmySetup_Message_CustomiseBasic)},
      {"customise artillery", 3, {}, "0Details", Localize(L::ArmySetup_Message_CustomiseArtillery)},
      {"customise a soldier", 2, {}, "0Details", ""},
      {"locate", -1, {}, "1Locate", Localize(L::ArmySetup_Message_NoBuilding)},
  };
  for (const Case& c : cases) {
    realm->State.UnitsHealingTimers.clear();
    for (int32_t id : c.Wounded) realm->State.UnitsHealingTimers[id] = std::nullopt;
    panel->SetSelectedUnit(c.Selected);
    realm->Services.Messages.clear();
    engine::SceneObject* button = Node(panel, c.Button);
    ASSERT_NE(button, nullptr) << c.Note;
    button->get_component<UIButtonClick>()->OnClickedDisabled(*button);
    const Strings& said = realm->Services.Messages;
    if (c.Answer.empty()) {
      EXPECT_TRUE(said.empty()) << c.Note;
    } else if (c.Answer == gold) {
      // The shortage is offered beside the button: the way to the gold shop.
      EXPECT_TRUE(said.empty()) << c.Note;
      ShopShortcutsPopup* popup = realmUi->ShopShortcuts();
      ASSERT_NE(popup, nullptr) << c.Note;
      EXPECT_TRUE(popup->IsVisible()) << c.Note;
      EXPECT_TRUE(popup->ToGoldShop()) << c.Note;
      popup->Hide();
    } else {
      EXPECT_EQ(said, Strings{c.Answer}) << c.Note;
    }
  }
}

// A unit dragged from its list row onto a card joins the army: the army
// order lists every entry in order; dragged back off the grid onto the
// panel's background it returns; its remove button sends the shorter army.
TEST_F(ArmySetupPanelTest, DraggingAUnitIntoTheArmySendsTheArmyOrder) {
  Own(4, UnitType::Swordsmen);
  Own(6, UnitType::Spearmen);
  Own(8, UnitType::Ballista);
  Assign(4, 0, 0);
  ArmySetupPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  Frames(5);
  realm->Services.Lines.clear();
  const ArmySetupPanel::ListItem& row = panel->UnitRows().at(6);
  ASSERT_NE(row.DragItem, nullptr);
  // Rows drag on desktop builds; the phone build's rows are tapped instead.
  row.DragItem->set_enabled(true);
  engine::SceneObject* card = Node(panel, "card7");  // (0, 1)
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(row.Transform->scene_object()->active_in_tree());
  const engine::Vector2 from = ui().screen_point(row.Transform->position());
  const engine::Vector2 to = ui().screen_point(card->transform().position());
  ui().touch_down(0, from);
  Frames();
  for (int i = 1; i <= 6; ++i) {
    ui().touch_move(0, from + (to - from) * (static_cast<float>(i) / 6));
    Frames();
  }
  ui().touch_up(0, to);
  Frames(3);
  EXPECT_EQ(ArmyOrders(), "ArmyConfig;2;4;0;0;6;0;1\n");
  EXPECT_EQ(Config().GetAssignedUnits().size(), 2u);
  EXPECT_EQ(panel->CurrentAction(), ArmySetupPanel::ActionType::Idle);

  // The artillery onto the back line behind nothing: artillery may stand
  // there, and the order lists it last.
  realm->Services.Lines.clear();
  // The toolkit drags a copy of the row, as it does on a real drag.
  engine::Transform* listRow = panel->UnitRows().at(8).Transform;
  engine::SceneObject* dragged = engine::instantiate(*listRow->scene_object(), listRow->parent());
  panel->StartDrag(8, &dragged->transform(), MilitaryUnitDragDropItem::ItemType::ScrollList);
  panel->ReleaseDrag(8, Node(panel, "card1")->get_component<MilitaryUnitDragDropSurface>());  // (2, 1)
  engine::destroy_now(dragged);
  EXPECT_EQ(ArmyOrders(), "ArmyConfig;3;4;0;0;6;0;1;8;2;1\n");

  // Removing the front unit of lane 0 sends the army without it.
  realm->Services.Lines.clear();
  Frames(20, 0.1);
  engine::SceneObject* remove = Node(panel, "remove8");
  ASSERT_NE(remove, nullptr);
  Click(remove);
  EXPECT_EQ(ArmyOrders(), "ArmyConfig;2;6;0;1;8;2;1\n");

  if (ui().can_render()) {
    Frames(20, 0.1);
    framework_test::ExpectMatchesKeptPicture(ui().render(), "army_setup_panel");
  }
}

}  // namespace
}  // namespace realm_ui_test
