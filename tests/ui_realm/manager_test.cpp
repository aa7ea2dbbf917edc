// The realm interface manager: the popups it opens one at a time, the
// options panel it keeps in step with the selection, and the herd order
// line of the herd options.
#include <gtest/gtest.h>

#include "quests/client/ClientRealmQuests.h"
#include "tests/realm_display/cell_display_fixture.h"
#include "tests/ui_realm/realm_ui_fixture.h"

namespace realm_ui_test {
namespace {

using VorudizovEdade::GrazerCapability;

// The small advisor's focus button pans a controllable camera to the
// tutorial's focus cell, in a second at full zoom; a camera the player may
// not move stays where it is.
TEST_F(RealmUiTest, TheAdvisorsFocusButtonPansTheCameraToTheTutorialsFocusCell) {
  cell_display_testing::CellRealm drawn;
  StringTextReader tutorial("7\n0 0 10 0\na\n");
  drawn.State.DeserializeState(tutorial);
  ASSERT_TRUE(drawn.State.TutorialActive());
  const ClientGridCell* focus = drawn.Grid.Cell(3, 4);
  drawn.Services.Tutorial.Focus = drawn.Grid.Cell(3, 4);
  UIManager ui(&drawn.State);
  realm_client_testing::RecordingCamera& camera = drawn.Services.Camera;
  camera.IsControllable = false;
  const size_t before = camera.Calls.size();
  ui.OnAdvicePanelFocus();
  EXPECT_EQ(camera.Calls.size(), before);
  camera.IsControllable = true;
  ui.OnAdvicePanelFocus();
  ASSERT_EQ(camera.Calls.size(), before + 1);
  EXPECT_EQ(camera.Calls.back(), "Pan " + realm_client_testing::RecordingCamera::Text(focus->Position) + " 1 1");
}

TEST_F(RealmUiTest, OnePopupAFrameTheCompletedMasterBeforeTheKingsPath) {
  realm->State.LastCompletedMasters.insert(::MasterType::Priest);
  ClientRealmQuests* quests = realm->State.RealmQuests();
  ASSERT_NE(quests, nullptr);
  quests->KingsPathAdvanced = true;
  ASSERT_TRUE(Select(5, 5));
  Frames();
  ASSERT_TRUE(Up(panels->FindCachedPanel(T::CelebrationPanel)));
  EXPECT_FALSE(Up(panels->FindCachedPanel(T::KingsPathPanel)));
  EXPECT_TRUE(realm->State.LastCompletedMasters.empty());
  EXPECT_TRUE(quests->KingsPathAdvanced);
  // Opening the popup cleared the selection, and its options went with it.
  EXPECT_EQ(realm->State.SelectedCell(), nullptr);
  EXPECT_EQ(realmUi->ActiveOptionsPanel(), nullptr);

  // The king's path waits while the celebration is up, then has its turn.
  Frames(3);
  EXPECT_FALSE(Up(panels->FindCachedPanel(T::KingsPathPanel)));
  panels->HideCurrentPanel(false);
  Frames();
  EXPECT_TRUE(Up(panels->FindCachedPanel(T::KingsPathPanel)));
  EXPECT_FALSE(quests->KingsPathAdvanced);

  // Each stage is offered once per realm scene.
  panels->HideCurrentPanel(false);
  quests->KingsPathAdvanced = true;
  Frames(2);
  EXPECT_FALSE(Up(panels->FindCachedPanel(T::KingsPathPanel)));
}

TEST_F(RealmUiTest, ARefusedPopupStaysPendingForALaterFrame) {
  panels->StandIns.erase(T::CelebrationPanel);
  panels->Missing.insert(T::CelebrationPanel);
  realm->State.LastCompletedMasters.insert(::MasterType::Priest);
  ASSERT_TRUE(Select(5, 5));
  Frames(2);
  // No celebration panel in this interface: the master waits, the
  // selection stays.
  EXPECT_EQ(realm->State.LastCompletedMasters.size(), 1u);
  EXPECT_EQ(realm->State.SelectedCell(), realm->Cell(5, 5));
}

TEST_F(RealmUiTest, TheOptionsPanelFollowsTheSelectedCell) {
  ASSERT_TRUE(Select(5, 5));
  Frames();
  ASSERT_EQ(realmUi->ActiveOptionsPanel(), Construction());
  // A building appearing on the cell leaves nothing to build there: the
  // building's own options take the place of the menu.
  realm->Build(realm->Cell(5, 5), C::Farm);
  Frames();
  EXPECT_EQ(realmUi->ActiveOptionsPanel(), panels->GetPanel(T::StructureOptionsPanel));
  EXPECT_FALSE(Up(Construction()));
  EXPECT_EQ(Construction()->LastSelectedCell(), realm->Cell(5, 5));

  // Another cell sets the panel up for that cell; clearing hides it.
  ASSERT_TRUE(Select(7, 7));
  EXPECT_EQ(Construction()->Cell(), realm->Cell(7, 7));
  realm->State.ClearSelection();
  EXPECT_EQ(realmUi->ActiveOptionsPanel(), nullptr);
  EXPECT_FALSE(Up(Construction()));
}

TEST_F(RealmUiTest, ACoveringPanelHidesTheOptionsPanelAndItComesBackForTheCellAfterwards) {
  ASSERT_TRUE(Select(5, 5));
  Frames();
  ASSERT_EQ(realmUi->ActiveOptionsPanel(), Construction());
  ASSERT_TRUE(Up(Construction()));
  panels->TryShowSimpleConfirmationPanel("Demolish?", "Really?", [] {}, [] {});
  Frames();
  EXPECT_FALSE(Up(Construction())) << "hidden under the confirmation";
  EXPECT_EQ(realmUi->ActiveOptionsPanel(), Construction()) << "still the selected cell's panel";
  panels->HideCurrentPanel(false);
  Frames();
  EXPECT_TRUE(Up(Construction())) << "back once nothing covers it";
  EXPECT_EQ(Construction()->Cell(), realm->Cell(5, 5));
}

TEST(GrazerOrderLine, NamesTheCapabilityAndBothCells) {
  testing_realm::TestRegionGrid regions(4, 4, 1, 1);
  testing_realm::TestHexGrid grid(4, 4, regions);
  VorudizovEdade::GridCell herd(20, 11, &grid, nullptr);
  VorudizovEdade::GridCell target(3, 4, &grid, nullptr);
  EXPECT_EQ(GrazerOptionsPanel::GrazerOrderLine(GrazerCapability::Clear, herd, nullptr), "GrazerAction;Clear;20;11;-1;-1");
  EXPECT_EQ(GrazerOptionsPanel::GrazerOrderLine(GrazerCapability::CancelShearing, herd, &target),
            "GrazerAction;CancelShearing;20;11;3;4");
  // Every capability has its button; only the cancels share theirs.
  const auto& details = GrazerOptionsPanel::CapabilityButtonDetails();
  EXPECT_EQ(details.size(), 7u);
  EXPECT_EQ(details.at(GrazerCapability::Clear).ButtonType, SelectionOptionsButtonType::Clear);
  EXPECT_EQ(details.at(GrazerCapability::Complete).ButtonLabel, LocalizedStringID::Structure_Action_SpeedupConstruction);
  EXPECT_EQ(details.at(GrazerCapability::CancelTrading).ButtonType, SelectionOptionsButtonType::Cancel);
}

TEST(SelectedCellOptionsButton, PicturesByTypeNoneForGenericAndTheUpgradeMenu) {
  using BT = SelectionOptionsButtonType;
  EXPECT_EQ(SelectedCellOptionsButton::ButtonTypeSpriteName(BT::Generic, ResourceType::None), "");
  EXPECT_EQ(SelectedCellOptionsButton::ButtonTypeSpriteName(BT::UpgradeMenu, ResourceType::None), "");
  EXPECT_EQ(SelectedCellOptionsButton::ButtonTypeSpriteName(BT::Complete, ResourceType::Gold), "RE_resource_gold");
  EXPECT_EQ(SelectedCellOptionsButton::ButtonTypeSpriteName(BT::Cancel, ResourceType::None), "RE_icon_cross");
  EXPECT_EQ(SelectedCellOptionsButton::ButtonTypeSpriteName(BT::Leaderboard, ResourceType::None), "RE_icon_details");
}

}  // namespace
}  // namespace realm_ui_test
