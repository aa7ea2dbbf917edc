// The cell icons' own kinds and their wiring: a prey's icon set above its
// cell, the blocked water source's plate and its unblock confirmation, the
// region plate a complete enemy tower shows and takes away, a cell icon
// click that stands for a tap on its cell, the selection marker leaving the
// view on a small screen, the worker-change badges drawn newest on top, and
// the relic catalogue.
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "shell/Client.h"
#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/display/CellAnimatedIcons.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientStructureDisplays.h"
#include "tests/support/drawn_realm_doubles.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "tuning/ArtifactTypeInfo.h"
#include "tuning/PowerTypeInfo.h"
#include "ui/framework/Localize.h"
#include "ui/panels/GenericDialogs.h"
#include "ui/realm/GridCellIcon.h"
#include "ui/realm/HexSelection.h"
#include "ui/realm/HighlightRenderer.h"
#include "ui/realm/UICellIconClick.h"

namespace realm_ui_test {
namespace {

using I = ::IconType;

using CellIconsTest = RealmUiTest;

// Starts from a default-constructed style and changes only the picture. The style comes back by
// value, so a test that needs an offset sets it on its own copy.
GridCellIconStyle Style(I type) {
  GridCellIconStyle style;
  style.Sprite = type;
  return style;
}

TEST(ArtifactTypeInfoCatalogue, RelicsNameTheirPictureTextsAndPower) {
  EXPECT_EQ(ArtifactTypeInfo::GetArtifactSpriteName(::ArtifactType::Blood), "RE_artifact_holy_blood");
  EXPECT_EQ(ArtifactTypeInfo::GetArtifactSpriteName(::ArtifactType::ThornCrown), "RE_artifact_crown_thorns");
  EXPECT_EQ(ArtifactTypeInfo::GetArtifactSpriteName(::ArtifactType::None), std::nullopt);
  // A raw number cast to the enum has to give nullopt just as None does, so a value the catalogue
  // does not know yields no picture name.
  EXPECT_EQ(ArtifactTypeInfo::GetArtifactSpriteName(static_cast<::ArtifactType>(10)), std::nullopt);
  EXPECT_EQ(ArtifactTypeInfo::GetArtifactNameStringID(::ArtifactType::Veil), LocalizedStringID::Church_Header_Artifact_Veil);
  EXPECT_EQ(ArtifactTypeInfo::GetArtifactFlavourStringID(::ArtifactType::Chalice),
            LocalizedStringID::Church_Info_Artifact_Chalice);
  EXPECT_EQ(ArtifactTypeInfo::GetPowerType(::ArtifactType::None), ::PowerType::None);
  // The power of each relic is the one whose relic it is, both ways round.
  const std::pair<::ArtifactType, ::PowerType> powers[] = {
      {::ArtifactType::Blood, ::PowerType::LastStand},  {::ArtifactType::Chalice, ::PowerType::Reinforce},
      {::ArtifactType::Cross, ::PowerType::WarCry},     {::ArtifactType::IronCrown, ::PowerType::Overwhelm},
      {::ArtifactType::Lance, ::PowerType::TakeAim},    {::ArtifactType::Nail, ::PowerType::SlayThemAll},
      {::ArtifactType::Robe, ::PowerType::ShieldWall},  {::ArtifactType::ThornCrown, ::PowerType::Swarm},
      {::ArtifactType::Veil, ::PowerType::Scout}};
  // One table drives both directions. A relic that maps to the right power but is not found again
  // from that power fails on the second check alone.
  for (const auto& [artifact, power] : powers) {
    EXPECT_EQ(ArtifactTypeInfo::GetPowerType(artifact), power) << engine::EnumNames<::ArtifactType>::name(artifact);
    EXPECT_EQ(PowerTypeInfo::GetArtifactType(power), artifact);
  }
}

TEST_F(CellIconsTest, APreysIconStandsTenAboveItsCellInTheDiamondFrame) {
  realm_client_testing::OpenClientGrid world;
  ClientGridCell& cell = *world.Grid.Cell(3, 3);
  GridCellIconStyle style = Style(I::HuntingBoarsLoc);
  // A nonzero offset makes the position check below meaningful: the icon has to stand at the
  // anchor's own x and at the anchor's y plus 10, with none of these fives added.
  style.Offset = {5, 5};
  realmUi->ShowGridCellIcon(cell, "HuntingBoarsLoc", style);
  ::ZarizadirEzoder::GridCellIcon* icon = realmUi->GetCellActionIcon(cell, "HuntingBoarsLoc");
  ASSERT_NE(dynamic_cast<HuntingPreyGridCellIcon*>(icon), nullptr);
  // The same cell takes a second icon under another id. Its type is not a prey's, so the cast has
  // to fail, which shows that the icon's class follows its type and not the cell.
  realmUi->ShowGridCellIcon(cell, "Warn", Style(I::Exclamation));
  EXPECT_EQ(dynamic_cast<HuntingPreyGridCellIcon*>(realmUi->GetCellActionIcon(cell, "Warn")), nullptr);
  // Shown again with another offset, it keeps its place.
  realmUi->ShowGridCellIcon(cell, "HuntingBoarsLoc", style);
  realm->Services.Camera.Limits = engine::Bounds({cell.Position.x - 25, 0, cell.Position.z}, {0, 0, 0});
  Frames(1);
  // The expected place is worked out from the anchor of this very cell, so the test holds wherever
  // the grid puts it. Only the 10 in y is the prey icon's own.
  const engine::Vector3 anchor = ::ZarizadirEzoder::GridCellIcon::CellAnchor(cell);
  const engine::Vector3 at = icon->Obzet()->transform().local_position();
  EXPECT_FLOAT_EQ(at.x, anchor.x);
  EXPECT_FLOAT_EQ(at.y, anchor.y + 10);
  EXPECT_EQ(icon->Obzet()->get_component<engine::ui::Sprite>()->sprite_name, "RE_resource_frame_diamond");
}

TEST_F(CellIconsTest, TheBlockedWaterPlateTitlesItselfAndItsButtonAsksToUnblock) {
  realm_client_testing::OpenClientGrid world;
  ClientGridCell& source = *world.Grid.Cell(2, 2);
  const ClientRealmUISetup& settings = *ClientRealm::RealmUISettings();
  // The plate below is built from this setting, so a null one ends the test here and not inside
  // the constructor.
  ASSERT_TRUE(settings.WaterSourceBlockedGridCellIconMoldex);
  int clicks = 0;
  // Built by hand instead of through the manager, so that the test can pass its own callback. The
  // callback captures clicks by reference, which holds because clicks is declared first and so
  // outlives the plate.
  BlockedWaterSourceGridCellIcon plate(&realm->State, realmUi->GridCellIconsPanel(),
                                       settings.WaterSourceBlockedGridCellIconMoldex.get(), source, "Blocked",
                                       [&] { ++clicks; });
  ASSERT_NE(plate.Obzet(), nullptr);
  EXPECT_EQ(plate.Type(), I::None);
  // Reads a label by its path below the plate, a slash stepping down into a child. The node and
  // its label have to exist, so whoever renames a node in the plate must change these paths too.
  auto text = [&](const char* name) {
    return plate.Obzet()->transform().find(name)->scene_object()->get_component<engine::ui::Label>()->text;
  };
  EXPECT_EQ(text("Title"), Localize(LocalizedStringID::WaterSource_Name));
  EXPECT_EQ(text("UnblockButton/UnblockLabel"), Localize(LocalizedStringID::Structure_Action_Unblock));
  // The offset is set after construction and Update is called to give it the chance to act. If it
  // counted, x would come out 40 away from the anchor.
  plate.Offset = {40, 40};
  plate.Update();
  const engine::Vector3 anchor = ::ZarizadirEzoder::GridCellIcon::CellAnchor(source);
  EXPECT_FLOAT_EQ(plate.Obzet()->transform().local_position().x, anchor.x) << "the offset does not count";
  // Runs the button's click component directly, so no pointer input is needed. The count of
  // exactly 1 shows that the callback is wired to the button and wired once.
  plate.Obzet()->transform().find("UnblockButton")->scene_object()->get_component<UIButtonClick>()->Execute();
  EXPECT_EQ(clicks, 1);
  plate.Destroy();

  // The manager's handler asks first; only the confirmation sends the order.
  realmUi->OnWaterSourceBlockedIconClicked();
  ASSERT_EQ(panels->ActivePanelType(), T::SimpleConfirmationPanel);
  auto* confirmation = dynamic_cast<SimpleConfirmationPanel*>(panels->ActivePanel());
  ASSERT_NE(confirmation, nullptr);
  // The order is looked for only after the confirmation and the frames that follow it. The whole
  // list is compared, so a second order, or one sent by the handler itself, would fail the test.
  confirmation->OnConfirmClicked(*confirmation->Obzet());
  Frames();
  EXPECT_EQ(Lines(), Strings{"UnblockWaterSources"});
}

TEST_F(CellIconsTest, ACompleteEnemyTowerShowsItsRegionsPlateOnceAndDropsIt) {
  VorudizovEdade::GridCell* cell = realm->Cell(6, 6);
  // The cell's type is what counts as complete here: EnemyTower brings the plate, and the change
  // to EnemyTowerBase further down takes it away again, with the structure staying the same.
  cell->CellType = C::EnemyTower;
  realm->Regions.ProgressIndex = 1;
  ClientEnemyTowerStructure tower(&realm->State, cell);
  cell->Structure = &tower;
  // The icon's id is the enum name of its type, so this one string serves both to compare the id
  // list and to fetch the icon.
  const std::string plate(engine::EnumNames<I>::name(I::RegionPlateWedgeford));
  tower.UpdateIcons();
  // The repeated call must not add a second plate: the list of ids still has to hold a single
  // entry.
  tower.UpdateIcons();
  EXPECT_EQ(realmUi->GridCellIconIds(*cell), Strings{plate});
  ASSERT_NE(realmUi->GetCellActionIcon(*cell, plate), nullptr);
  EXPECT_NE(dynamic_cast<RegionPlateGridCellIcon*>(realmUi->GetCellActionIcon(*cell, plate)), nullptr);
  cell->CellType = C::EnemyTowerBase;
  tower.UpdateIcons();
  EXPECT_TRUE(realmUi->GridCellIconIds(*cell).empty());
  EXPECT_EQ(realmUi->ShowRegionIconPlate(*cell, 7), "") << "no region of that index";
  // The tower is a local while the cell belongs to the fixture's realm, so the cell has to let go
  // of it before the test ends or it would keep a dangling pointer.
  cell->Structure = nullptr;
}

TEST_F(CellIconsTest, ACellIconClickIsATapOnItsCell) {
  realmUi->ShowGridCellIcon(*realm->Cell(4, 4), "Warn", Style(I::Exclamation));
  engine::SceneObject* icon = realmUi->GetCellActionIcon(*realm->Cell(4, 4), "Warn")->Obzet();
  ASSERT_NE(icon, nullptr);
  // A click knows only the scene object it sits on, so the manager has to be able to lead from
  // that object back to the cell.
  EXPECT_EQ(realmUi->ActionIconCell(*icon), realm->Cell(4, 4));
  auto& click = icon->add_component<UICellIconClick>();
  click.TapCell(realm->State);
  ASSERT_TRUE(realm->State.CurrentSelection());
  EXPECT_EQ(realm->State.CurrentSelection()->Cell(), realm->Cell(4, 4)) << "the tap selects the icon's cell";
  // An object that is no cell's icon taps nothing.
  engine::SceneObject& stray = engine::SceneObject::create("Stray");
  // The first tap left a selection. Without clearing it, the last check could not tell a tap that
  // did nothing from one that selected a cell.
  realm->State.ClearSelection();
  stray.add_component<UICellIconClick>().TapCell(realm->State);
  EXPECT_FALSE(realm->State.CurrentSelection());
  engine::destroy_now(&stray);
}

// The marker's drawn part carries the watcher; only a small screen outside
// the tutorial gives up the selection when the view leaves it.
TEST_F(CellIconsTest, TheMarkerLeavingTheViewEndsTheSelectionOnASmallScreenOnly) {
  // The highlight itself may be missing, so its object is read behind a null check and the assert
  // below reports either case.
  engine::SceneObject* marker = realmUi->SelectionHighlight() ? realmUi->SelectionHighlight()->Obzet() : nullptr;
  ASSERT_NE(marker, nullptr);
  const auto watchers = marker->find_components_below<HexSelection>(true);
  // Exactly one watcher is required, because the test drives the first one alone and a second
  // would go unnoticed.
  ASSERT_EQ(watchers.size(), 1u);
  HexSelection& watcher = *watchers.front();
  ASSERT_TRUE(Select(5, 5));
  ASSERT_FALSE(Client::IsSmallScreen());
  // The visibility callback is called by hand, so the test does not depend on the camera or on
  // anything being drawn.
  watcher.on_visibility(false);
  EXPECT_TRUE(realm->State.CurrentSelection()) << "a large screen keeps it";
  // A phone's density: the same pixels on a few inches.
  SetDeviceMemory(8192, 2048, 400);
  ASSERT_TRUE(Client::IsSmallScreen());
  // Coming into view must change nothing. The call also gives the watcher a real change from
  // visible to hidden for the next step, which is the one that clears the selection.
  watcher.on_visibility(true);
  EXPECT_TRUE(realm->State.CurrentSelection());
  watcher.on_visibility(false);
  EXPECT_FALSE(realm->State.CurrentSelection());
  // Sets the density to 10 again, so that the phone's 400 does not stay in force for what runs
  // afterwards.
  SetDeviceMemory(8192, 2048, 10);
}

// Each new worker change draws its worker and ring over the older ones'.
TEST_F(CellIconsTest, WorkerChangesDrawNewestOnTop) {
  const float now = static_cast<float>(engine::Time::time());
  auto first = std::make_shared<WorkerAdjustmentAnimatedIcon>(2, false, engine::Vector3{0, 0, 0}, now, 0.0f);
  auto second = std::make_shared<WorkerAdjustmentAnimatedIcon>(-1, true, engine::Vector3{0, 0, 0}, now, 0.0f);
  ASSERT_NE(first->Obzet(), nullptr);
  // Taken before the two badges are shown, because the depths expected below follow from how many
  // icons are already there.
  const size_t before = realmUi->AnimatedIconCount();
  realmUi->ShowAnimatedIcon(first);
  realmUi->ShowAnimatedIcon(second);
  auto depth = [](const AnimatedIcon2D& icon, const char* child) {
    return icon.Obzet()->transform().find(child)->scene_object()->get_component<engine::ui::Widget>()->depth;
  };
  // Each badge takes a pair of depths, the icon below its ring. With no icons before, n is 2: the
  // second badge gets 4 and 5, the first 2 and 3. The pairs do not overlap, so a newer badge
  // covers both parts of an older one.
  const auto n = static_cast<int32_t>(before) + 2;
  EXPECT_EQ(depth(*second, "Icon"), 2 * n);
  EXPECT_EQ(depth(*second, "Ring"), 2 * n + 1);
  EXPECT_EQ(depth(*first, "Icon"), 2 * (n - 1));
  EXPECT_EQ(depth(*first, "Ring"), 2 * (n - 1) + 1);
  auto label = [](const AnimatedIcon2D& icon) {
    return icon.Obzet()->transform().find("Label")->scene_object()->get_component<engine::ui::Label>();
  };
  EXPECT_EQ(label(*first)->text, "+2");
  EXPECT_EQ(label(*second)->text, "-1");
  EXPECT_EQ(label(*second)->color.g, 0.0f) << "a loss reads red";
  EXPECT_EQ(second->Obzet()->transform().find("Icon")->scene_object()->get_component<engine::ui::Sprite>()->sprite_name,
            "RE_icon_worker_skilled");
  // Hidden until its start; gone once risen.
  auto late = std::make_shared<WorkerAdjustmentAnimatedIcon>(1, false, engine::Vector3{0, 0, 0}, now, 5.0f);
  // This badge starts at now plus 5. Half a second after that it is active, and 2.5 seconds after
  // it Update returns true and the object is gone.
  late->Update(now);
  EXPECT_FALSE(late->Obzet()->self_active());
  late->Update(now + 5.5f);
  EXPECT_TRUE(late->Obzet()->self_active());
  EXPECT_TRUE(late->Update(now + 7.5f));
  EXPECT_EQ(late->Obzet(), nullptr);
}

TEST_F(CellIconsTest, PictureOfWorkerChangeBadges) {
  realm_client_testing::OpenClientGrid world;
  realm->Services.Camera.Limits = engine::Bounds({0, 0, 0}, {10000, 0, 10000});
  const float now = static_cast<float>(engine::Time::time());
  // A plain worker gained, a skilled one lost and a skilled one gained, so the picture holds both
  // signs and both kinds of worker.
  const std::pair<int32_t, bool> changes[] = {{3, false}, {-2, true}, {1, true}};
  std::vector<std::shared_ptr<WorkerAdjustmentAnimatedIcon>> shown;
  for (size_t i = 0; i < 3; ++i) {
    auto icon = std::make_shared<WorkerAdjustmentAnimatedIcon>(changes[i].first, changes[i].second,
                                                               engine::Vector3{0, 0, 0}, now, 0.0f);
    // The pointer is kept here as well as handed to the manager, because the next loop moves each
    // badge by hand.
    shown.push_back(icon);
    realmUi->ShowAnimatedIcon(icon);
  }
  // Side by side (a badge and its amount are about 120 interface units
  // wide), halfway through their rise.
  for (size_t i = 0; i < shown.size(); ++i) {
    // The place is set after Update, so that it is the last word on where the badge stands. The
    // three x values come to -135, 0 and 135, which leaves about 15 units between neighbours.
    shown[i]->Update(now + 0.6f);
    shown[i]->Obzet()->transform().set_local_position({-135.0f + 135.0f * static_cast<float>(i), 0, -1});
  }
  world.Grid.Cell(0, 0);
  // Without a graphics context the test is skipped and not failed, though everything above has run
  // by then.
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "realm_worker_changes");
}

}  // namespace
}  // namespace realm_ui_test
