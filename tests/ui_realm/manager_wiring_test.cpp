// The realm interface manager over the realm's own panel manager: what a
// selected enemy tower or raider camp opens, Escape on the realm, and the
// height levels that follow the construction menu's showing and hiding.
#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/realm/HeightLevelDisplay.h"
#include "ui/realm/HighlightRenderer.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;

class ManagerWiringTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    panels->StandIns.insert({T::EnemyTowerPanel, T::EnemyInvaderPanel, T::GameMenuPanel});
  }
  // A complete tower at (8, 8); with a road, the road at its west is joined
  // towards it.
  VorudizovEdade::GridCell* Tower(bool road) {
    VorudizovEdade::GridCell* tower = realm->Cell(8, 8);
    realm->Build(tower, C::EnemyTower);
    if (road) {
      VorudizovEdade::GridCell* west = tower->Neighbours()[3];
      realm_client_testing::TestStructure& path = realm->Build(west, C::Path);
      path.MakePath(static_cast<uint8_t>(1u << west->DirectionTo(tower, false)));
      path.Path()->Connected = true;
    }
    return tower;
  }
  StandInPanel* StandIn(T type) { return panels->FindCachedPanelAs<StandInPanel>(type); }
  const std::vector<std::string>& Messages() const { return realm->Services.Messages; }
  void Escape(bool handledByButton = false, bool mouseHeld = false) {
    engine::Input::inject_key(engine::Key::Escape, true);
    if (mouseHeld) engine::Input::inject_mouse_button(0, true);
    world().frame(0.05);
    if (handledByButton) panels->OnEscapeHandled();
    realmUi->FrameStepUpdate(0.05f, false);
    engine::Input::inject_key(engine::Key::Escape, false);
    if (mouseHeld) engine::Input::inject_mouse_button(0, false);
    Frames(3, 0.1);
  }
};

// Selecting a complete tower: without a road to it the player is told to
// build one; with one, an active tower opens its panel with the region
// grid's progress as the tower's index, and a flooded or frozen one says so.
TEST_F(ManagerWiringTest, ASelectedTowerAsksForARoadOpensItsPanelOrSaysWhyNot) {
  realm->Regions.ProgressIndex = 2;
  Tower(false);
  ASSERT_TRUE(Select(8, 8));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages().back(), Localize(L::EnemyTower_Condition_BuildRoad));
  EXPECT_EQ(StandIn(T::EnemyTowerPanel), nullptr);
  ASSERT_TRUE(Select(2, 2));
  Frames();

  MakeInterface();
  panels->StandIns.insert({T::EnemyTowerPanel, T::EnemyInvaderPanel, T::GameMenuPanel});
  realm->Regions.ProgressIndex = 2;
  VorudizovEdade::GridCell* tower = Tower(true);
  ASSERT_TRUE(tower->IsPathOrEnemyTowerConnectedToCastle());
  ASSERT_TRUE(tower->Active());
  ASSERT_TRUE(Select(8, 8));
  EXPECT_TRUE(Messages().empty());
  StandInPanel* panel = StandIn(T::EnemyTowerPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Up(panel));
  const auto* setup = panel->SetUpWith<EnemyTowerPanelInitialiser>();
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->m_towerCell, tower);
  EXPECT_EQ(setup->m_towerIndex, 2);

  // The panel up, its tower floods: selecting it again closes the panel and
  // says nothing more.
  realm->Grid.Cell(8, 8)->SetWaterCount(2);
  ASSERT_FALSE(tower->Active());
  realmUi->HandleEnemyTowerSelection(*tower);
  Frames(4, 0.1);
  EXPECT_FALSE(Up(panel));
  EXPECT_TRUE(Messages().empty());

  // Without the panel: flooded in summer, frozen in winter.
  realmUi->HandleEnemyTowerSelection(*tower);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages().back(), Localize(L::EnemyTower_Message_Flooded));
  realm->State.Season = SeasonType::Winter;
  ASSERT_TRUE(tower->IsIce());
  realmUi->HandleEnemyTowerSelection(*tower);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages().back(), Localize(L::EnemyTower_Message_Frozen));
  EXPECT_FALSE(Up(panel));
}

// An incomplete tower opens nothing; an invader or raider camp opens the
// camp panel for its cell.
TEST_F(ManagerWiringTest, ASelectedCampOpensTheCampPanelForItsCell) {
  realm->Build(realm->Cell(4, 4), C::EnemyTowerBase);
  ASSERT_TRUE(Select(4, 4));
  EXPECT_EQ(StandIn(T::EnemyTowerPanel), nullptr);
  EXPECT_EQ(StandIn(T::EnemyInvaderPanel), nullptr);
  EXPECT_TRUE(Messages().empty());

  for (C camp : {C::InvaderCamp, C::RaiderCamp}) {
    SCOPED_TRACE(static_cast<int>(camp));
    MakeInterface();
    panels->StandIns.insert(T::EnemyInvaderPanel);
    realm->Build(realm->Cell(6, 9), camp);
    ASSERT_TRUE(Select(6, 9));
    StandInPanel* panel = StandIn(T::EnemyInvaderPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Up(panel));
    const auto* setup = panel->SetUpWith<EnemyInvaderPanelInitialiser>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->m_invaderCell, realm->Cell(6, 9));
  }
}

// Escape on the realm: a selected cell is let go first; then the game menu
// opens, unless a panel button took the Escape in that frame or a mouse
// button is held. The button's claim lasts one frame.
TEST_F(ManagerWiringTest, EscapeOpensTheGameMenuUnlessAButtonTookIt) {
  Frames();
  ASSERT_TRUE(Up(panels->FindCachedPanel(T::RealmMenuPanel)));
  ASSERT_TRUE(Select(5, 5));
  Frames();
  Escape();
  EXPECT_EQ(realm->State.SelectedCell(), nullptr);
  EXPECT_FALSE(Up(StandIn(T::GameMenuPanel)));

  Escape(/*handledByButton=*/true);
  EXPECT_FALSE(Up(StandIn(T::GameMenuPanel)));
  EXPECT_FALSE(UIManager::EscapeHandled);
  Escape(false, /*mouseHeld=*/true);
  EXPECT_FALSE(Up(StandIn(T::GameMenuPanel)));

  Escape();
  EXPECT_TRUE(Up(StandIn(T::GameMenuPanel)));
  EXPECT_EQ(panels->ActivePanelType(), T::GameMenuPanel);
}

// With the settings' HeightLevelsVisiblePanel off, the height levels come on
// as the construction menu starts showing on its construction page; with it
// on, they go off as the menu starts hiding.
TEST_F(ManagerWiringTest, TheConstructionMenusShowingAndHidingSwitchTheHeightLevels) {
  ClientRealmUISetup& settings = *ClientRealm::RealmUISettings().get();
  CellHighlight* highlight = realmUi->SelectionHighlight();
  ASSERT_NE(highlight, nullptr);
  ASSERT_NE(highlight->HeightLevels(), nullptr);
  realm->State.SetCurrentSelection(SelectionItem::CellSelection(*realm->Cell(5, 5)));
  ConstructionOptionsPanel* menu = Construction();
  ASSERT_NE(menu, nullptr);

  settings.HeightLevelsVisiblePanel = false;
  menu->SetPage(ConstructionPanelPageType::ConstructionTab);
  ASSERT_TRUE(menu->ShowCellHeights());
  highlight->EnableInfoHeightLevels(false);
  menu->SetupAndShow(*realm->Cell(5, 5));
  EXPECT_TRUE(highlight->HeightLevels()->Enable());
  // Hiding with the setting off leaves them.
  menu->Hide(false);
  EXPECT_TRUE(highlight->HeightLevels()->Enable());

  settings.HeightLevelsVisiblePanel = true;
  menu->SetupAndShow(*realm->Cell(5, 5));
  highlight->EnableInfoHeightLevels(true);
  menu->Hide(false);
  EXPECT_FALSE(highlight->HeightLevels()->Enable());
}

}  // namespace
}  // namespace realm_ui_test
