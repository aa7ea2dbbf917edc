// The construction menu and its popup over the test realm: the menu opens
// for a selected buildable cell, a building's popup shows every cost, and
// each confirmation sends the construction order line with its direction
// field (0 for buildings, a bit mask for roads, an index for bridges).
#include <gtest/gtest.h>

#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_framework/layout_checks.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/realm/CellInfoPanel.h"

namespace realm_ui_test {
namespace {

using PS = ZarizadirEzoder::PanelState;
using Page = ConstructionPanelPageType;

class ConstructionTest : public RealmUiTest {
 protected:
  // A tap on a menu button, as the button's click behaviour performs it.
  void Tap(engine::SceneObject* button) {
    ASSERT_NE(button, nullptr);
    button->get_component<UIButtonClick>()->Execute();
  }
  // The town and landscape rules are the evaluator's; where a test needs a
  // button the rules of this bare realm would refuse, it is enabled by hand
  // just before the tap.
  void Enable(engine::SceneObject* button) {
    ASSERT_NE(button, nullptr);
    button->get_component<engine::ui::Button>()->set_is_enabled(true);
  }
  std::string PopupLabel(const char* node) {
    engine::Transform* found = TransformHelpers::FindIncludingInactive(Popup()->Transform(), node);
    return found ? found->scene_object()->get_component<engine::ui::Label>()->text : "<none>";
  }
};

TEST_F(ConstructionTest, SelectingAnOpenGrassCellOpensTheMenuOnItsTownPage) {
  EXPECT_TRUE(Select(5, 5));
  Frames();
  ASSERT_EQ(realmUi->ActiveOptionsPanel(), Construction());
  EXPECT_TRUE(Up(Construction()));
  EXPECT_TRUE(realmUi->IsShowingContructionOptions());
  EXPECT_EQ(Construction()->Cell(), realm->Cell(5, 5));
  EXPECT_EQ(Construction()->GetActiveTabName(), "0CityTab");
  Strings names;
  for (const auto& item : Construction()->ButtonItems())
    if (item.Node->self_active()) names.push_back(item.Node->name());
  EXPECT_EQ(names, (Strings{"Base", "Tavern", "Market", "Blacksmith", "Slums", "Houses", "Mansions"}));
  EXPECT_EQ(MenuButton("Tavern")->transform().find("Label")->scene_object()->get_component<engine::ui::Label>()->text,
            Localize(LocalizedStringID::Tavern_Name));

  // Another page names its buttons by their cell types; the landscape page
  // asks for the height levels.
  Construction()->SetPage(Page::ConstructionTab);
  EXPECT_TRUE(Construction()->ShowCellHeights());
  EXPECT_NE(MenuButton("Path"), nullptr);
  EXPECT_NE(MenuButton("Lowering"), nullptr);
  EXPECT_EQ(MenuButton("Base"), nullptr);

  // A cell the rules do not build on has no options panel.
  realm->Cell(6, 6)->CellType = C::Sea;
  Select(6, 6);
  Frames();
  EXPECT_EQ(realmUi->ActiveOptionsPanel(), nullptr);
  EXPECT_FALSE(Up(Construction()));
}

TEST_F(ConstructionTest, AFarmIsOfferedWithTheStockAndItsPopupShowsEveryCostedResource) {
  Select(5, 5);
  Frames();
  Construction()->SetPage(Page::RuralTab);
  Frames();
  // Without the price the farm's button is disabled; with it, enabled.
  EXPECT_FALSE(MenuButton("Farm")->get_component<engine::ui::Button>()->is_enabled());
  realm->Stock(100, 0, 40, 0, 100);
  Frames();
  EXPECT_TRUE(MenuButton("Farm")->get_component<engine::ui::Button>()->is_enabled());

  Tap(MenuButton("Farm"));
  ASSERT_TRUE(Up(Popup()));
  EXPECT_EQ(Popup()->CellType(), C::Farm);
  EXPECT_FALSE(Popup()->ShownForUpgrade());
  EXPECT_EQ(Popup()->ConfirmLabel(), LocalizedStringID::Structure_Build);
  // Gold, food and wood: the third is not folded into the second slot.
  const auto& costs = Popup()->ShownCosts();
  ASSERT_EQ(costs.size(), 3u);
  EXPECT_EQ(costs[0].Resource, ResourceType::Gold);
  EXPECT_EQ(costs[1].Resource, ResourceType::Food);
  EXPECT_EQ(costs[2].Resource, ResourceType::Wood);
  EXPECT_EQ(PopupLabel("Resource1Label"), "10");
  EXPECT_EQ(PopupLabel("Resource2Label"), "30");
  EXPECT_EQ(PopupLabel("Resource3Label"), "50");
  EXPECT_FALSE(costs[1].Short);
  EXPECT_EQ(Popup()->ShownSeconds(), 60);
  EXPECT_EQ(PopupLabel("TimeLabel"), "1m");
  // With 20 food held of the 30 asked, the food is marked short, and the
  // build button goes off.
  realm->State.SetPlayerResource(ResourceType::Food, 20);
  Popup()->Show(realm->Cell(5, 5), C::Farm, [](int32_t) {}, 0, nullptr);
  EXPECT_FALSE(Popup()->ShownCosts()[0].Short);
  EXPECT_TRUE(Popup()->ShownCosts()[1].Short);
  EXPECT_FALSE(Popup()->BuildButtonEnabled());

  // A cheaper building next: the third slot goes again.
  Construction()->SetPage(Page::CityTab);
  Frames();
  Enable(MenuButton("Tavern"));
  Tap(MenuButton("Tavern"));
  ASSERT_EQ(Popup()->ShownCosts().size(), 1u);
  engine::Transform* third = TransformHelpers::FindIncludingInactive(Popup()->Transform(), "Resource3");
  ASSERT_NE(third, nullptr);
  EXPECT_FALSE(third->scene_object()->self_active());
}

TEST_F(ConstructionTest, ConfirmingATavernSendsItsOrderForTheSelectedCell) {
  Select(12, 7);
  Frames();
  Enable(MenuButton("Tavern"));
  Tap(MenuButton("Tavern"));
  ASSERT_TRUE(Up(Popup()));
  EXPECT_TRUE(Lines().empty());
  Popup()->OnConfirmClicked();
  EXPECT_EQ(Lines(), Strings{"StartConstruction;12;7;0;Tavern"});
  EXPECT_FALSE(Up(Popup()));
  EXPECT_EQ(Popup()->ConfirmSound(), "realm_ui_action_build_confirm");
}

TEST_F(ConstructionTest, ARoadFromARoadKeepsItsConnectionsInTheMask) {
  // (12, 7) is a road joined towards 2; the road to its east (direction 0)
  // and the one towards 3 may be joined.
  VorudizovEdade::GridCell* road = realm->Cell(12, 7);
  realm->Build(road, C::Path).MakePath(1u << 2);
  VorudizovEdade::GridCell* east = road->Neighbours()[0];
  VorudizovEdade::GridCell* west = road->Neighbours()[3];
  ASSERT_TRUE(east && west);
  realm->Build(east, C::Path).MakePath(0);
  realm->Build(west, C::Path).MakePath(0);
  realm->State.SetCurrentSelection(SelectionItem::CellSelection(*road));
  Construction()->SetupAndShow(*road);
  panels->SetActiveOptionsPanel(Construction());
  Construction()->SetPage(Page::ConstructionTab);

  Enable(MenuButton("Path"));
  Tap(MenuButton("Path"));
  EXPECT_EQ(Construction()->PanelState(), PS::PathExtension);
  EXPECT_TRUE(Construction()->IsShowingActionIconOnCell(*east));
  EXPECT_TRUE(Construction()->IsShowingActionIconOnCell(*west));
  // The tap on an arrow cell is the panel's: the selection stays.
  realm->State.FingerUp(east, nullptr);
  EXPECT_EQ(realm->State.SelectedCell(), road);
  ASSERT_TRUE(Up(Popup()));
  EXPECT_EQ(Popup()->CellType(), C::Path);
  EXPECT_EQ(Popup()->Direction(), 0);
  EXPECT_FALSE(Construction()->IsShowingActionIcons());

  Popup()->OnConfirmClicked();
  EXPECT_EQ(Lines(), Strings{"StartConstruction;12;7;5;Path"});
  EXPECT_EQ(Construction()->PanelState(), PS::Main);
  // The finger that lifts after the confirmation does not move the selection.
  EXPECT_TRUE(realm->State.DismissNextFingerUp);
  EXPECT_FALSE(Select(3, 3));
  EXPECT_EQ(realm->State.SelectedCell(), road);
}

TEST_F(ConstructionTest, ABridgeSendsItsDirectionIndex) {
  VorudizovEdade::GridCell* bank = realm->Cell(12, 7);
  VorudizovEdade::GridCell* across = bank->Neighbours()[3];
  realm->Build(across, C::Path).MakePath(0);
  Select(12, 7);
  Frames();
  Construction()->SetPage(Page::ConstructionTab);
  Enable(MenuButton("Bridge"));
  Tap(MenuButton("Bridge"));
  EXPECT_EQ(Construction()->PanelState(), PS::BridgeExtension);
  ASSERT_TRUE(Construction()->IsShowingActionIconOnCell(*across));

  // A tap elsewhere outside the tutorial gives the target picking up.
  EXPECT_FALSE(realmUi->OnGridCellClicked(*realm->Cell(2, 2), nullptr));
  EXPECT_EQ(Construction()->PanelState(), PS::Main);

  Enable(MenuButton("Bridge"));
  Tap(MenuButton("Bridge"));
  EXPECT_TRUE(realmUi->OnGridCellClicked(*across, nullptr));
  ASSERT_TRUE(Up(Popup()));
  EXPECT_EQ(Popup()->CellType(), C::Bridge);
  Popup()->OnConfirmClicked();
  EXPECT_EQ(Lines(), Strings{"StartConstruction;12;7;3;Bridge"});
}

TEST_F(ConstructionTest, ARoadWithOneWayToGoOpensThePopupAtOnce) {
  VorudizovEdade::GridCell* cell = realm->Cell(8, 8);
  realm->Build(cell->Neighbours()[1], C::Path).MakePath(0);
  realm->Stock(0, 0, 0, 10, 0);
  Select(8, 8);
  Frames();
  Construction()->SetPage(Page::ConstructionTab);
  Enable(MenuButton("Path"));
  Tap(MenuButton("Path"));
  ASSERT_TRUE(Up(Popup()));
  EXPECT_EQ(Popup()->CellType(), C::Path);
  EXPECT_EQ(Popup()->Direction(), 1);
  EXPECT_EQ(Popup()->ConfirmLabel(), LocalizedStringID::Action_Confirmation);
  EXPECT_EQ(Construction()->PanelState(), PS::Main);
  EXPECT_FALSE(Construction()->IsShowingActionIcons());
  Popup()->OnConfirmClicked();
  EXPECT_EQ(Lines(), Strings{"StartConstruction;8;8;2;Path"});
}

TEST_F(ConstructionTest, AnOutpostHidesTheMilitaryTabButKeepsItsPage) {
  MakeInterface(::RealmModeType::Outpost);
  engine::Transform* tab = TransformHelpers::FindIncludingInactive(Construction()->Transform(), "2MilitaryTab");
  ASSERT_NE(tab, nullptr);
  EXPECT_FALSE(tab->scene_object()->self_active());
  Construction()->SetPage(Page::MilitaryTab);
  EXPECT_EQ(Construction()->CurrentPage()->PageType(), Page::MilitaryTab);
  EXPECT_NE(MenuButton("Barracks"), nullptr);
  EXPECT_TRUE(Construction()->TryShowButtonsPage("Farm"));
  EXPECT_EQ(Construction()->CurrentPage()->PageType(), Page::RuralTab);
  EXPECT_EQ(Construction()->FindButtonsPageType("Stables"), Page::MilitaryTab);
  EXPECT_EQ(Construction()->FindButtonsPageType("Sea"), Page::None);

  // A normal realm shows it.
  MakeInterface();
  tab = TransformHelpers::FindIncludingInactive(Construction()->Transform(), "2MilitaryTab");
  EXPECT_TRUE(tab->scene_object()->self_active());
}

TEST_F(ConstructionTest, ThePopupForTheCellsOwnUpgradableTypeStandsForItsUpgrade) {
  VorudizovEdade::GridCell* tavern = realm->Cell(4, 4);
  realm->Build(tavern, C::Tavern);
  realm->State.SetCurrentSelection(SelectionItem::CellSelection(*tavern));
  int32_t confirmed = -1;
  Popup()->Show(tavern, C::Tavern, [&](int32_t type) { confirmed = type; }, 0, nullptr);
  EXPECT_TRUE(Popup()->ShownForUpgrade());
  const auto& costs = Popup()->ShownCosts();
  ASSERT_EQ(costs.size(), 2u);
  EXPECT_EQ(costs[0].Resource, ResourceType::Gold);
  EXPECT_EQ(costs[0].Amount, 1);
  EXPECT_EQ(costs[1].Resource, ResourceType::Silver);
  EXPECT_EQ(costs[1].Amount, 2);
  // The time of the next tier.
  EXPECT_EQ(Popup()->ShownSeconds(), 3601);
  EXPECT_EQ(PopupLabel("TimeLabel"), "1h 1m");
  EXPECT_EQ(Popup()->ConfirmLabel(), LocalizedStringID::Structure_Action_Upgrade);
  EXPECT_EQ(Popup()->ConfirmSound(), "realm_ui_action_upgrade_confirm");
  Popup()->OnConfirmClicked();
  EXPECT_EQ(confirmed, static_cast<int32_t>(C::Tavern));

  // Another type on the same cell is a construction of that type.
  Popup()->Show(tavern, C::Farm, [](int32_t) {}, 0, nullptr);
  EXPECT_FALSE(Popup()->ShownForUpgrade());
  EXPECT_EQ(Popup()->ConfirmSound(), "realm_ui_action_build_confirm");
}

TEST_F(ConstructionTest, AHerdPurchaseTakesFiveSeconds) {
  VorudizovEdade::GridCell* farm = realm->Cell(4, 4);
  realm->Build(farm, C::SheepFarm);
  int32_t confirmed = -1;
  Popup()->Show(farm, VorudizovEdade::MobileType::Sheep, [&](int32_t type) { confirmed = type; });
  EXPECT_EQ(Popup()->ShownSeconds(), 5);
  EXPECT_EQ(PopupLabel("TimeLabel"), "5s");
  EXPECT_EQ(PopupLabel("Title"), Localize(LocalizedStringID::Structure_Action_BuySheep));
  ASSERT_EQ(Popup()->ShownCosts().size(), 1u);
  EXPECT_EQ(Popup()->ShownCosts()[0].Amount, 5);
  EXPECT_EQ(Popup()->ConfirmLabel(), LocalizedStringID::Action_Confirmation);
  EXPECT_EQ(Popup()->ConfirmSound(), "realm_ui_action_build_mobile_confirm");
  Popup()->OnConfirmClicked();
  EXPECT_EQ(confirmed, static_cast<int32_t>(VorudizovEdade::MobileType::Sheep));
}

TEST_F(ConstructionTest, PictureOfTheConstructionMenuAndPopup) {
  realm->Stock(100, 0, 40, 0, 100);
  Select(5, 5);
  Frames();
  Construction()->SetPage(Page::RuralTab);
  Frames();
  Tap(MenuButton("Farm"));
  Frames(6, 0.1);
  ASSERT_TRUE(Popup()->IsVisible());
  ASSERT_TRUE(Construction()->IsVisible());
  // Every name on the page stays readable ("Sheep Farm" wraps, never shrinks).
  ASSERT_NE(MenuButton("SheepFarm"), nullptr);
  EXPECT_EQ(layout_checks::SmallLabels(*Construction()->Transform(), 12), Strings{});
  EXPECT_EQ(layout_checks::SmallLabels(*Popup()->Transform(), 12), Strings{});
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "construction_menu_and_popup");
}

}  // namespace
}  // namespace realm_ui_test

namespace realm_ui_test {
namespace {

// The popup's neighbour-bonus section, and the choice it keeps for the next
// card: each test starts with it closed and leaves it so.
class BonusSectionTest : public ConstructionTest {
 protected:
  void SetUp() override {
    ConstructionPopupPanel::SetStartOpen(false);
    ConstructionTest::SetUp();
  }
  void TearDown() override {
    ConstructionTest::TearDown();
    ConstructionPopupPanel::SetStartOpen(false);
  }
  int BackgroundHeight() {
    engine::Transform* found = TransformHelpers::FindIncludingInactive(Popup()->Transform(), "Background");
    return found->scene_object()->get_component<engine::ui::Widget>()->height();
  }
  std::string ArrowSprite() {
    engine::Transform* found = TransformHelpers::FindIncludingInactive(Popup()->Transform(), "Arrow");
    return found->scene_object()->get_component<engine::ui::Sprite>()->sprite_name;
  }
  void OpenTavernCard() {
    Enable(MenuButton("Tavern"));
    Tap(MenuButton("Tavern"));
    ASSERT_TRUE(Up(Popup()));
    ASSERT_EQ(Popup()->CellType(), C::Tavern);
  }
};

TEST_F(BonusSectionTest, TheSectionOpensByItsButtonAndTheNextCardOpensAsTheLastWasLeft) {
  ASSERT_TRUE(Select(5, 5));
  Frames();
  // A tavern profits from military neighbours: its card offers the section,
  // closed at first.
  OpenTavernCard();
  EXPECT_TRUE(Popup()->ExpandButtonShown());
  EXPECT_FALSE(Popup()->IsBonusSectionOpen());
  EXPECT_EQ(BackgroundHeight(), ConstructionPopupPanel::BackgroundHeightClosed);
  EXPECT_EQ(Popup()->BonusesText(), "");
  const engine::Vector3 closedAt = Popup()->PopupPosition();

  // The bonus button opens it: the bonus steps, the contract arrow, a taller
  // card that grows upwards; the choice is kept.
  engine::Transform* bonusButton = TransformHelpers::FindIncludingInactive(Popup()->Transform(), "BonusButton");
  ASSERT_NE(bonusButton, nullptr);
  Tap(bonusButton->scene_object());
  EXPECT_TRUE(Popup()->IsBonusSectionOpen());
  EXPECT_EQ(BackgroundHeight(), ConstructionPopupPanel::BackgroundHeightOpen);
  EXPECT_TRUE(ConstructionPopupPanel::StartOpen());
  int32_t active = -1;
  const std::string expected = BufferedCellInfoPanel::NeighbourBonusText(*realm->Cell(5, 5), C::Tavern, active);
  ASSERT_NE(expected, "");
  EXPECT_EQ(Popup()->BonusesText(), expected);
  EXPECT_EQ(Popup()->BonusesText().rfind(Localize(LocalizedStringID::AdvInfoPanel_Info_NeighbourBonus_CraftsmanBonus_Header), 0),
            0u);
  EXPECT_EQ(ArrowSprite(), "RE_arrow_contract");
  EXPECT_GT(Popup()->PopupPosition().y, closedAt.y);
  Frames(2);
  EXPECT_TRUE(Popup()->IsBonusSectionOpen()) << "the frame step keeps it open";

  // With the choice kept, the next card opens with the section open.
  Popup()->Hide(false);
  Frames();
  OpenTavernCard();
  EXPECT_TRUE(Popup()->IsBonusSectionOpen());
  EXPECT_EQ(Popup()->BonusesText(), expected);

  // A road's card has no section, whatever the choice, and keeps the choice.
  Popup()->Show(realm->Cell(5, 5), realm->Cell(5, 5), C::Path, [](int32_t) {}, 1, nullptr, nullptr);
  EXPECT_FALSE(Popup()->ExpandButtonShown());
  EXPECT_FALSE(Popup()->IsBonusSectionOpen());
  EXPECT_EQ(Popup()->BonusesText(), "");
  EXPECT_TRUE(ConstructionPopupPanel::StartOpen());

  // Closing it by the button is kept too.
  OpenTavernCard();
  ASSERT_TRUE(Popup()->IsBonusSectionOpen());
  Tap(bonusButton->scene_object());
  EXPECT_FALSE(Popup()->IsBonusSectionOpen());
  EXPECT_EQ(ArrowSprite(), "RE_arrow_expand");
  EXPECT_FALSE(ConstructionPopupPanel::StartOpen());
  Popup()->Hide(false);
  OpenTavernCard();
  EXPECT_FALSE(Popup()->IsBonusSectionOpen());
}

// During the tutorial every card opens closed, and the choice is dropped.
TEST_F(BonusSectionTest, TheTutorialsCardsOpenClosed) {
  ConstructionPopupPanel::SetStartOpen(true);
  StringTextReader tutorial("7\n0 0 10 0\na\n");
  realm->State.DeserializeState(tutorial);
  ASSERT_TRUE(realm->State.TutorialActive());
  realm->State.SetCurrentSelection(SelectionItem::CellSelection(*realm->Cell(5, 5)));
  Popup()->Show(realm->Cell(5, 5), C::Tavern, [](int32_t) {}, 0, nullptr);
  EXPECT_TRUE(Popup()->ExpandButtonShown());
  EXPECT_FALSE(Popup()->IsBonusSectionOpen());
  EXPECT_FALSE(ConstructionPopupPanel::StartOpen());
}

}  // namespace
}  // namespace realm_ui_test

namespace realm_ui_test {
namespace {

// The menu's buttons are reused from page to page: a tutorial highlight left
// on one ends when the page changes or the menu closes, outside the
// tutorial only.
TEST_F(ConstructionTest, ChangingPageOrClosingTheMenuEndsItsButtonsHighlights) {
  ASSERT_TRUE(Select(5, 5));
  Frames();
  ASSERT_EQ(Construction()->GetActiveTabName(), "0CityTab");
  engine::SceneObject* tavern = MenuButton("Tavern");
  ASSERT_NE(tavern, nullptr);
  realmUi->HighlightWidget(*tavern, true, -1, 0, 1);
  ASSERT_TRUE(realmUi->IsWidgetHighlighted(*tavern));
  // A tap on the current page's tab changes nothing.
  auto tab = [&](Page type) -> engine::SceneObject& {
    for (const auto& page : Construction()->Pages())
      if (page->PageType() == type) return *page->TabNode();
    throw std::runtime_error("no tab");
  };
  Construction()->OnTabButtonClicked(tab(Page::CityTab));
  EXPECT_TRUE(realmUi->IsWidgetHighlighted(*tavern));
  Construction()->OnTabButtonClicked(tab(Page::RuralTab));
  EXPECT_NE(tavern->name(), "Tavern") << "the node now stands for a rural building";
  EXPECT_FALSE(realmUi->IsWidgetHighlighted(*tavern));

  engine::SceneObject* farm = MenuButton("Farm");
  ASSERT_NE(farm, nullptr);
  realmUi->HighlightWidget(*farm, true, -1, 0, 1);
  Construction()->Hide(false);
  EXPECT_FALSE(realmUi->IsWidgetHighlighted(*farm));

  // During the tutorial the script's highlights stay.
  StringTextReader tutorial("7\n0 0 10 0\na\n");
  realm->State.DeserializeState(tutorial);
  ASSERT_TRUE(realm->State.TutorialActive());
  Construction()->SetupAndShow(*realm->Cell(5, 5));
  realmUi->HighlightWidget(*farm, true, -1, 0, 1);
  Construction()->OnTabButtonClicked(tab(Page::CityTab));
  Construction()->Hide(false);
  EXPECT_TRUE(realmUi->IsWidgetHighlighted(*farm));
}

}  // namespace
}  // namespace realm_ui_test
