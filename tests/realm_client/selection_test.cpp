/*
 * Drives a realm state through taps, touches, selection changes, pickups, camera requests and
 * drags, then compares the scene doubles' logs and the resulting selection with expected values.
 * Many tests are tables of cases that build a new realm for every row, so one row's set-up cannot
 * affect the next. CraftingRealm adds a crafting manager with known result boundaries to the
 * scene. The InitialCamera fixture guards the shared preferences, which outlive a single realm and
 * would otherwise carry a stored camera from test to test.
 */
#include <gtest/gtest.h>

#include "shell/Encryption.h"
#include "engine/core/preferences.h"
#include "engine/ui/events.h"
#include "realm/model/RecordPtr.h"
#include "realm/model/RegionGrid.h"
#include "shell/ClientProfile.h"
#include "tests/support/scene_doubles.h"
#include "tests/support/test_crafting_manager.h"
#include "tuning/BattleSystemSetup.h"

namespace realm_client_testing {
namespace {

using T = ::GridCellType;
using Strings = std::vector<std::string>;

// ---- the tap (FingerUp) ----

TEST(FingerUp, ATapSelectsClearsOrDoesNothingByTheCell) {
  // The set-ups are lambdas without captures, which convert to plain function pointers; what they
  // change must therefore arrive through the parameters.
  struct Case {
    const char* name;
    void (*setUp)(SceneRealm&, GridCell*);
    std::optional<std::string> selection;  // after the tap; the earlier selection is 1,1
  };
  const Case cases[] = {
      {"a plain cell is selected", [](SceneRealm&, GridCell*) {}, "cell 5,5"},
      {"a cell with a mobile display selects the mobile",
       [](SceneRealm& r, GridCell* c) { r.Services.CellDisplays.MobileCells.insert(c); }, "mobile 5,5"},
      {"a sea cell clears the selection", [](SceneRealm&, GridCell* c) { c->CellType = T::Sea; }, std::nullopt},
      {"a locked cell changes nothing",
       [](SceneRealm&, GridCell* c) { c->LockType = VorudizovEdade::GridCellLockingType::SoftLocked; }, "cell 1,1"},
      {"a locked sea cell changes nothing",
       [](SceneRealm&, GridCell* c) {
         // Sea alone would clear the selection. With the lock added the earlier selection stays,
         // which pins down that the lock is judged before the cell type.
         c->CellType = T::Sea;
         c->LockType = VorudizovEdade::GridCellLockingType::HardLocked;
       },
       "cell 1,1"},
      {"nothing while a blocking pan runs", [](SceneRealm& r, GridCell*) { r.Services.Camera.Blocking = true; },
       "cell 1,1"},
      {"nothing when the interface takes the click",
       [](SceneRealm& r, GridCell*) { r.Services.Interface.HandlesClicks = true; }, "cell 1,1"},
      {"a cell in a closed region is not selected",
       [](SceneRealm&, GridCell* c) { c->Region->IsOpen = false; }, "cell 1,1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneRealm realm;
    // Starting from a selection on another cell keeps three outcomes apart: still 1,1 means
    // nothing happened, 5,5 means selected, and empty means cleared. It is made before the case's
    // set-up so that a blocking pan or a closed region cannot interfere with it.
    realm.State.SetCurrentSelection(SelectionItem::CellSelection(*realm.Cell(1, 1)));
    GridCell* cell = realm.Cell(5, 5);
    c.setUp(realm, cell);
    realm.State.FingerUp(cell, nullptr);
    const auto& selection = realm.State.CurrentSelection();
    // Both sides become optional strings, so a cleared selection compares equal to nullopt and a
    // mismatch prints the cell.
    EXPECT_EQ(selection ? std::optional(RecordingInterface::Item(*selection)) : std::nullopt, c.selection);
  }
}

TEST(FingerUp, NoCellDoesNothingAndTheInterfaceHearsTheClickFirst) {
  SceneRealm realm;
  realm.State.FingerUp(nullptr, nullptr);
  EXPECT_TRUE(realm.Services.Interface.Calls.empty());

  realm.State.FingerUp(realm.Cell(2, 3), nullptr);
  // The click is offered before any selection is requested. This order is what lets an interface
  // that handles the click keep the selection unchanged, as the table above expects.
  EXPECT_EQ(realm.Services.Interface.Calls, (Strings{"Clicked 2,3", "TryChange cell 2,3"}));
  EXPECT_EQ(realm.State.SelectedCell(), realm.Cell(2, 3));

  realm.Cell(4, 4)->CellType = T::Sea;
  realm.State.FingerUp(realm.Cell(4, 4), nullptr);
  // A tap on the sea reaches the interface as a request with no item, so clearing also passes
  // through the interface.
  EXPECT_EQ(realm.Services.Interface.Calls.back(), "TryChange none");
  EXPECT_EQ(realm.State.SelectedCell(), nullptr);
}

// ---- the selection ----

TEST(TryChangeSelection, RefusedUnderModalAndOverlayPanelsOrByTheInterface) {
  struct Case {
    const char* name;
    void (*setUp)(SceneRealm&);
  };
  const Case cases[] = {
      {"a modal panel", [](SceneRealm& r) { r.Services.Panels.Modal = true; }},
      {"an overlay panel", [](SceneRealm& r) { r.Services.Panels.Overlay = true; }},
      {"the interface refuses", [](SceneRealm& r) { r.Services.Interface.RefuseSelection = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneRealm realm;
    // The cell gets a structure so that a selection that slipped through would also show up as an
    // "OnSelection" entry; on bare grass the last check could not fail.
    realm.Build(realm.Typed(3, 3, T::Farm));
    c.setUp(realm);
    EXPECT_FALSE(realm.State.TryChangeSelection(SelectionItem::CellSelection(*realm.Cell(3, 3))));
    EXPECT_FALSE(realm.State.CurrentSelection().has_value());
    EXPECT_TRUE(realm.Services.CellDisplays.Calls.empty());
  }
}

TEST(TryChangeSelection, TheStructureHearsOnlyANewlySelectedCell) {
  SceneRealm realm;
  GridCell* farm = realm.Typed(3, 3, T::Farm);
  realm.Build(farm);
  GridCell* grass = realm.Cell(6, 6);

  // The second call repeats the selection and the third changes only its kind from cell to mobile.
  // All three succeed, yet the structure hears one, because what counts as new is the cell and not
  // the kind.
  EXPECT_TRUE(realm.State.TryChangeSelection(SelectionItem::CellSelection(*farm)));
  EXPECT_TRUE(realm.State.TryChangeSelection(SelectionItem::CellSelection(*farm)));
  EXPECT_TRUE(realm.State.TryChangeSelection(SelectionItem::MobileSelection(*farm)));
  EXPECT_EQ(realm.Services.CellDisplays.Calls, Strings{"OnSelection 3,3"});

  // A cell without a structure has nobody to tell; coming back is new again.
  EXPECT_TRUE(realm.State.TryChangeSelection(SelectionItem::CellSelection(*grass)));
  EXPECT_TRUE(realm.State.TryChangeSelection(SelectionItem::CellSelection(*farm)));
  // Grass adds no entry, and the return to the farm adds the second one, so the comparison is with
  // the selection just before and not with cells chosen earlier.
  EXPECT_EQ(realm.Services.CellDisplays.Calls, (Strings{"OnSelection 3,3", "OnSelection 3,3"}));
  EXPECT_EQ(realm.State.SelectedCell(), farm);
}

TEST(SelectionOperations, ForceClearAndRefresh) {
  SceneRealm realm;
  RecordingInterface& ui = realm.Services.Interface;
  GridCell* cell = realm.Cell(2, 2);

  // Forcing checks nothing, not even a modal panel.
  realm.Services.Panels.Modal = true;
  realm.State.ForceChangeSelection(SelectionItem::CellSelection(*cell));
  EXPECT_EQ(realm.State.SelectedCell(), cell);
  EXPECT_EQ(ui.Calls, Strings{"ChangeActual cell 2,2 forced"});

  // Refreshing tells the interface of the cell again, as a mobile selection
  // when a mobile stands there now, and keeps the selection.
  realm.Services.CellDisplays.MobileCells.insert(cell);
  realm.State.RefreshSelection();
  EXPECT_EQ(ui.Calls.back(), "Reselected mobile 2,2");
  // The mobile form is built for the interface's benefit alone; the stored selection is still the
  // cell selection that was forced.
  EXPECT_FALSE(realm.State.CurrentSelection()->IsMobileSelection());

  // The modal panel set above is still up. It blocks a new selection but not clearing one.
  realm.State.ClearSelection();
  EXPECT_EQ(realm.State.SelectedCell(), nullptr);
  EXPECT_EQ(ui.Calls.back(), "TryChange none");
  const size_t calls = ui.Calls.size();
  // With nothing selected there is no cell to report, so the interface log must not grow.
  realm.State.RefreshSelection();
  EXPECT_EQ(ui.Calls.size(), calls);
}

// ---- the finger going down on a cell ----

TEST(FingerDown, AUnitBuildingOpensItsPanelOrCollectsWhenTheSelectionIsRefused) {
  // The same touch is tried in both situations because collecting is the fallback. The building is
  // first selected and its panel opened; under an overlay the selection is refused, and the three
  // soldiers are collected instead. An overlay thus stops selecting but not collecting, whereas
  // the later table shows a modal panel stopping both.
  for (bool overlay : {false, true}) {
    SCOPED_TRACE(overlay ? "under an overlay" : "no panel up");
    SceneRealm realm;
    GridCell* barracks = realm.Typed(4, 4, T::Barracks);
    realm.Services.PickupsDisplay.Put(barracks, ResourceType::Soldier, 3);
    realm.Services.Panels.Overlay = overlay;

    realm.State.HandleFingerDownOnCell(*barracks);
    if (!overlay) {
      EXPECT_EQ(realm.Services.Panels.Shown, Strings{"UnitSelection 4,4"});
      EXPECT_EQ(realm.State.SelectedCell(), barracks);
      // Opening the panel leaves the pickup in place, so a touch does one or the other.
      EXPECT_TRUE(realm.Services.PickupsDisplay.Taken.empty());
    } else {
      EXPECT_TRUE(realm.Services.Panels.Shown.empty());
      EXPECT_EQ(realm.State.SelectedCell(), nullptr);
      EXPECT_EQ(realm.Services.PickupsDisplay.Taken, Strings{"4,4->player"});
    }
  }
}

TEST(FingerDown, AChurchOpensItsPanelAndOtherCellsCollect) {
  SceneRealm realm;
  GridCell* church = realm.Typed(2, 2, T::Church);
  GridCell* farm = realm.Typed(6, 6, T::Farm);
  realm.Services.PickupsDisplay.Put(church, ResourceType::Honour);
  realm.Services.PickupsDisplay.Put(farm, ResourceType::Food, 2);

  realm.State.HandleFingerDownOnCell(*church);
  EXPECT_EQ(realm.Services.Panels.Shown, Strings{"Church 2,2"});
  realm.State.HandleFingerDownOnCell(*farm);
  EXPECT_EQ(realm.Services.PickupsDisplay.Taken, Strings{"6,6->player"});
  // The church was selected when its panel opened, and the farm's touch afterwards must not move
  // that selection.
  EXPECT_EQ(realm.State.SelectedCell(), church);  // collecting selects nothing
  // A second touch finds the pickup on its way and takes nothing more.
  realm.State.HandleFingerDownOnCell(*farm);
  EXPECT_EQ(realm.Services.PickupsDisplay.Taken.size(), 1u);
}

TEST(FingerDown, NothingHappensWhenTheTouchCannotCollect) {
  struct Case {
    const char* name;
    void (*setUp)(SceneRealm&, GridCell*);
  };
  const Case cases[] = {
      {"no pickups and no crafting reminder",
       [](SceneRealm& r, GridCell* c) { r.Services.PickupsDisplay.Cells.erase(c); }},
      {"an invader lock", [](SceneRealm&, GridCell* c) { c->Invader = 1; }},
      {"a blocking pan", [](SceneRealm& r, GridCell*) { r.Services.Camera.Blocking = true; }},
      {"the construction popup", [](SceneRealm& r, GridCell*) {
         r.Services.Panels.Visible.insert(GamePanelType::ConstructionPopupPanel);
       }},
      {"a modal panel", [](SceneRealm& r, GridCell*) { r.Services.Panels.Modal = true; }},
      {"the options panel shows its action icons",
       [](SceneRealm& r, GridCell*) { r.Services.Interface.ShowingActionIcons = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneRealm realm;
    GridCell* church = realm.Typed(3, 5, T::Church);
    // A church with a pickup is a cell whose touch normally selects it and opens a panel, so each
    // case has a visible effect to suppress. The case's set-up has to come after this line,
    // because the first one erases the pickup again.
    realm.Services.PickupsDisplay.Put(church, ResourceType::Gold);
    c.setUp(realm, church);
    realm.State.HandleFingerDownOnCell(*church);
    EXPECT_TRUE(realm.Services.PickupsDisplay.Taken.empty());
    EXPECT_TRUE(realm.Services.Panels.Shown.empty());
    EXPECT_EQ(realm.State.SelectedCell(), nullptr);
  }
}

// Crafting result boundaries 10, 20 and 30: a sum of stage results below 10
// is a failed item.
std::unique_ptr<BattleSystemSetup> CraftingTuning() {
  // Builds just the part of the battle settings that rates crafted items. The boundaries are
  // listed in rising order: a total of 5 lies below the first, 15 between the first and second, 25
  // between the second and third, and 35 above the last.
  auto settings = std::make_unique<BattleSystemSetup>();
  auto crafting = std::make_unique<BattleSystemSetup::CraftingSetup>();
  std::vector<std::unique_ptr<BattleSystemSetup::CraftingSetup::ResultBoundaries>> boundaries;
  for (int32_t value : {10, 20, 30}) {
    boundaries.push_back(std::make_unique<BattleSystemSetup::CraftingSetup::ResultBoundaries>());
    boundaries.back()->Value = value;
  }
  crafting->CraftResultBoundaries = std::move(boundaries);
  settings->CraftingSettings = std::move(crafting);
  return settings;
}

// The base class is complete before this constructor body runs, so the manager can be given the
// address of State, and Settings is already filled by its member initialiser when its pointer is
// passed on.
struct CraftingRealm : SceneRealm {
  CraftingRealm() {
    auto manager = std::make_unique<testing_realm::TestCraftingManager>(&State);
    manager->SetBattleSystemSettings(Settings.get());
    // The plain pointer is taken before ownership moves to the state, since the unique pointer is
    // empty afterwards. It is valid only while the state keeps this manager.
    Manager = manager.get();
    State.SetCraftingManager(VorudizovEdade::MakeRecordPtr<VorudizovEdade::CraftingManager>(std::move(manager)));
  }
  // The whole result goes into the first stage, so the sum that is rated equals the number passed
  // in. An item already on the cell is replaced.
  void PutItem(GridCell* cell, CraftingItemType type, float result, bool seen) {
    VorudizovEdade::CraftingItem item;
    item.Type = type;
    item.StageResults[0] = result;
    item.HasSeenResult = seen;
    Manager->ActiveCraftingItems.insert_or_assign(cell, item);
  }
  std::unique_ptr<BattleSystemSetup> Settings = CraftingTuning();
  testing_realm::TestCraftingManager* Manager = nullptr;
};

TEST(PostCraftingPanel, ThePanelFollowsTheItemsQualityAndWhetherItWasSeen) {
  struct Case {
    CraftingItemType type;
    float result;
    bool seen;
    const char* panel;
  };
  // Quality comes first: 5 is below the boundary 10 and gives the failed panel whatever the type's
  // usual panel is. An item of 15 that was not seen yet opens the crafting menu on its cell. For
  // seen items the type decides: equipment and medals share one result panel, while military units
  // and battle consumables use the other, at 15 as well as at 35.
  const Case cases[] = {
      {CraftingItemType::Medals, 5.0f, true, "CraftingFailed 2,2"},
      {CraftingItemType::Medals, 15.0f, false, "CraftingItemMenu 2,2 None 0 none"},
      {CraftingItemType::Troopsequipments, 15.0f, true, "EquipmentResult 2,2"},
      {CraftingItemType::Medals, 25.0f, true, "EquipmentResult 2,2"},
      {CraftingItemType::MilitaryUnit, 15.0f, true, "CraftingResult 2,2"},
      {CraftingItemType::BattleConsumable, 35.0f, true, "CraftingResult 2,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    CraftingRealm realm;
    realm.PutItem(realm.Cell(2, 2), c.type, c.result, c.seen);
    realm.State.TryShowPostCraftingPanel(*realm.Cell(2, 2));
    EXPECT_EQ(realm.Services.Panels.Shown, Strings{c.panel});
  }
  // A cell without an item opens no panel at all.
  CraftingRealm empty;
  empty.State.TryShowPostCraftingPanel(*empty.Cell(2, 2));
  EXPECT_TRUE(empty.Services.Panels.Shown.empty());
}

TEST(FingerDown, ABlacksmithWithACraftedItemForcesItsSelectionAndShowsTheResult) {
  CraftingRealm realm;
  GridCell* smith = realm.Typed(5, 5, T::Blacksmith);
  realm.Services.CellDisplays.BlacksmithCells.insert(smith);
  realm.PutItem(smith, CraftingItemType::MilitaryUnit, 15.0f, true);
  // The crafted item as a pickup is what leads the touch to the result panel; the item held by the
  // crafting manager then decides which panel it is.
  realm.Services.PickupsDisplay.Put(smith, ResourceType::CraftedItem);

  realm.State.HandleFingerDownOnCell(*smith);
  // The ordinary request comes first and the forced change follows, so the interface hears both,
  // in this order.
  EXPECT_EQ(realm.Services.Interface.Calls, (Strings{"TryChange cell 5,5", "ChangeActual cell 5,5 forced"}));
  EXPECT_EQ(realm.Services.Panels.Shown, Strings{"CraftingResult 5,5"});
  // The crafted item stays where it is: showing the result does not collect it.
  EXPECT_TRUE(realm.Services.PickupsDisplay.Taken.empty());

  // With only the reminder icon and no crafted pickup the touch collects.
  CraftingRealm reminder;
  GridCell* other = reminder.Typed(5, 5, T::Blacksmith);
  reminder.Services.Interface.ReminderCells.insert(other);
  reminder.State.HandleFingerDownOnCell(*other);
  // One ordinary request and no forced change. The reminder icon is enough for the touch to be
  // handled, but without a crafted pickup it does not lead to a result.
  EXPECT_EQ(reminder.Services.Interface.Calls, Strings{"TryChange cell 5,5"});
  EXPECT_TRUE(reminder.Services.Panels.Shown.empty());
}

// ---- the tutorial ----

TEST(Tutorial, TheTutorialHearsTouchesAndDecidesWhatMayBeSelected) {
  SceneRealm realm;
  realm.StartTutorial();
  // Stops here if the tutorial did not start, because the tutorial double would then hear nothing
  // and the log comparison below would say little about the cause.
  ASSERT_TRUE(realm.State.TutorialActive());
  RecordingTutorialRunner& tutorial = realm.Services.Tutorial;
  GridCell* farm = realm.Typed(4, 4, T::Farm);
  GridCell* other = realm.Cell(7, 7);
  realm.Services.PickupsDisplay.Put(farm, ResourceType::Food);
  // Both cells hold the same kind of pickup, so only the tutorial's permission can explain why one
  // is collected and the other is not.
  realm.Services.PickupsDisplay.Put(other, ResourceType::Food);
  tutorial.AllowedCells.insert(farm);

  realm.State.HandleFingerDownOnCell(*other);  // told, but the cell may not be touched
  realm.State.FingerUp(other, nullptr);
  realm.State.HandleFingerDownOnCell(*farm);
  realm.State.FingerUp(farm, nullptr);
  // The finger going down on (7, 7) is reported before permission is asked, and neither that touch
  // nor the tap after it has a further effect. On the farm the touch reports and collects, and the
  // selection follows with the tap, since collecting alone selects nothing.
  EXPECT_EQ(tutorial.Calls, (Strings{"FingerDown 7,7", "FingerDown 4,4", "PickupCollected 4,4", "Selected cell 4,4"}));
  EXPECT_EQ(realm.Services.PickupsDisplay.Taken, Strings{"4,4->player"});
  EXPECT_EQ(realm.State.SelectedCell(), farm);
}

// ---- pickups ----

TEST(Pickups, ResourcePickupsAreTakenOnlyForPlainResources) {
  struct Case {
    ResourceType type;
    bool taken;
  };
  // Every pickup here is active and has one icon, so the differing results come from the resource
  // type alone. Honour, soldiers and crafted items are refused by this call although a pickup is
  // present.
  const Case cases[] = {{ResourceType::Gold, true},       {ResourceType::Worker, true},
                        {ResourceType::CraftingMaterial, true}, {ResourceType::Honour, false},
                        {ResourceType::Soldier, false},   {ResourceType::CraftedItem, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EnumNames<ResourceType>::name(c.type)));
    SceneRealm realm;
    realm.Services.PickupsDisplay.Put(realm.Cell(1, 2), c.type);
    EXPECT_EQ(realm.State.TryTakeResourcePickups(*realm.Cell(1, 2)), c.taken);
  }
}

TEST(Pickups, TakingAndShowing) {
  SceneRealm realm;
  RecordingPickups& pickups = realm.Services.PickupsDisplay;
  GridCell* cell = realm.Cell(3, 1);
  EXPECT_FALSE(realm.State.TryTakePickups(*cell));  // nothing there
  pickups.Put(cell, ResourceType::Gold, 0);
  // Success is judged by the number of icons taken, so a take that yields 0 counts as a failure.
  // The double has nevertheless marked the pickup as taken, which is why it is put again before
  // the next step.
  EXPECT_FALSE(realm.State.TryTakePickups(*cell));  // no icon taken
  pickups.Put(cell, ResourceType::Gold, 2);
  cell->Invader = 3;
  // The invader blocks the take before the pickups are touched: the same pickup can still be taken
  // once the invader is gone.
  EXPECT_FALSE(realm.State.TryTakePickups(*cell));
  cell->Invader = 0;
  realm.State.ShowPickup(*cell, 7);
  EXPECT_TRUE(realm.State.TryTakePickups(*cell));
  realm.State.ShowPickup(*cell, 8);  // on its way now
  // Value 7 is shown while the pickup rests on the cell. Value 8 comes after the take, when the
  // pickup is animating, and is dropped.
  EXPECT_EQ(pickups.Shown, Strings{"3,1=7"});

  realm.State.OnPickedUp(*cell, UnitType::Hunters);
  EXPECT_EQ(pickups.PickedUp, Strings{"3,1 Hunters"});
}

// ---- camera requests ----

TEST(CameraRequests, PanMoveLockAndZoom) {
  SceneRealm realm;
  RecordingCamera& camera = realm.Services.Camera;
  EXPECT_TRUE(realm.State.TryPanCamera({1, 0, 2}, 3.0f, 0.5f, {}));
  camera.AcceptPans = false;
  EXPECT_FALSE(realm.State.TryPanCamera({1, 0, 2}, 3.0f, 0.5f, {}));
  // Only a position is passed, so the camera keeps its present zoom of 1, as the "Set (4,0,5) 1"
  // entry shows.
  realm.State.MoveCamera({4, 0, 5});
  realm.State.LockCameraInput(true);
  realm.State.Zoom(0.25f);
  camera.IsControllable = false;
  realm.State.Zoom(0.5f);
  camera.IsControllable = true;
  realm.Services.Panels.Modal = true;
  realm.State.Zoom(0.75f);
  // The refused pan is logged like the accepted one, hence the two equal entries. Zooms of 0.5 and
  // 0.75 are absent because the first met a camera that was not controllable and the second a
  // modal panel.
  EXPECT_EQ(camera.Calls, (Strings{"Pan (1,0,2) 3 0.5", "Pan (1,0,2) 3 0.5", "Set (4,0,5) 1", "Lock", "Zoom 0.25"}));

  realm.Services.WithCamera = false;
  EXPECT_FALSE(realm.State.TryPanCamera({1, 0, 2}, 3.0f, 0.5f, {}));
  realm.State.MoveCamera({4, 0, 5});  // no camera, nothing to move

  // This notice goes to the displays and not to the camera, so it works although the camera is
  // absent by now.
  realm.State.OnCameraMoved();
  EXPECT_EQ(realm.Services.CellDisplays.Calls, Strings{"ProgressBars"});
}

TEST(CameraRequests, TheLastOpenedRegionsCentre) {
  SceneRealm realm;
  // An index of -1 means no region has been opened. The centre is then zero, and the camera must
  // not be told of new boundaries at all.
  realm.Regions.SetCurrentIndex(-1);
  EXPECT_EQ(ClientRealmState::LastOpenedRegionCenter(realm.Regions, {40, 30}), engine::Vector3::zero());
  EXPECT_EQ(realm.State.UpdateCameraBoundariesAndPosition(realm.Regions, true), engine::Vector3::zero());
  EXPECT_TRUE(realm.Services.Camera.Calls.empty());
  // Opening regions 0, 1 and 5 of the 3 x 3: the last one is (2, 1).
  realm.Regions.DiscoveryOrder = {0, 1, 5, 2, 3, 4, 6, 7, 8};
  // The index points into the discovery order and is not itself a region: entry 2 is region 5,
  // which in a grid three wide is column 2, row 1. Using 2 directly would give the centre of
  // region (2, 0), which is (100, 0, 15).
  realm.Regions.SetCurrentIndex(2);
  EXPECT_EQ(ClientRealmState::LastOpenedRegionCenter(realm.Regions, {40, 30}), engine::Vector3(100, 0, 45));
  EXPECT_EQ(realm.State.UpdateCameraBoundariesAndPosition(realm.Regions, true), engine::Vector3(100, 0, 45));
  EXPECT_EQ(realm.Services.Camera.Calls, Strings{"UpdateBoundaries (100,0,45) pan"});
}

// Stored cameras live in the shared preferences, so they are removed both before a test, against
// leftovers, and after it, so that later tests start without them.
class InitialCamera : public ::testing::Test {
 protected:
  // The stored camera's keys hold the encrypted user name.
  void SetUp() override {
    Encryption::SetKeyAndIV("YD3rEBXKcb4rc67whX13gR81LAc7YQjXLZgQowkU3/Q=", "AAECAwQFBgcICQoLDA0ODw==");
    ForgetCameras();
  }
  void TearDown() override {
    // The cameras go before the key is reset, because the names of their entries are derived with
    // that key and could not be formed again afterwards.
    ForgetCameras();
    Encryption::ResetKeyAndIV();
  }
  static void ForgetCameras() {
    // Covers both modes and both user names that the tests use, with four entries for each pair: 2
    // x 2 x 4 = 16 deletions. A test with another user has to add its name here.
    for (::RealmModeType mode : {::RealmModeType::Normal, ::RealmModeType::Outpost})
      for (const char* user : {"player", "someone"})
        for (const char* prefix : {"CamX_", "CamY_", "CamZ_", "CamZoom_"})
          engine::Preferences::shared().delete_key(prefix + ClientProfile::RealmAndUserIdentifier(mode, user));
  }
};

TEST_F(InitialCamera, AStoredCameraOrATutorialStartIsPlacedWithoutPanningIntoANewArea) {
  // The tutorial's first pan wins over the stored camera.
  for (bool tutorialStart : {false, true}) {
    SCOPED_TRACE(tutorialStart ? "tutorial start" : "stored camera");
    SceneRealm realm;
    if (tutorialStart) realm.StartTutorial();
    realm.Regions.SetCurrentIndex(0);
    // The camera is stored in both rounds, so the tutorial round shows that the tutorial's
    // position is preferred and not merely used for want of another.
    ClientProfile::SetRealmCameraInfo(0, "player", {7, 0, 9}, 0.25f);
    realm.State.SetInitialCamera();
    // Region 0 has its centre at (20, 0, 15), half of 40 by 30. The boundaries are set before the
    // camera is placed, and "stay" shows that no pan into the region was requested.
    EXPECT_EQ(realm.Services.Camera.Calls,
              (Strings{"SetBoundaries", "UpdateBoundaries (20,0,15) stay",
                       tutorialStart ? "Set (8,0,9) 0.75" : "Set (7,0,9) 0.25"}));
  }
}

TEST_F(InitialCamera, WithoutAStoredCameraTheCameraPansIntoTheNewArea) {
  SceneRealm realm;
  realm.Regions.SetCurrentIndex(0);
  // Marks that the realm has grown since the camera last went there. The test expects a two second
  // pan to the region's centre, and the mark to be used up by it.
  realm.Regions.HasExpanded = true;
  realm.State.SetInitialCamera();
  EXPECT_EQ(realm.Services.Camera.Calls,
            (Strings{"SetBoundaries", "UpdateBoundaries (20,0,15) pan", "Pan (20,0,15) 2 1"}));
  EXPECT_FALSE(realm.Regions.HasExpanded);
}

TEST_F(InitialCamera, ANewOutpostLooksAtItsOutpostCell) {
  SceneRealm realm(::RealmModeType::Outpost);
  realm.Typed(6, 7, T::VikingOutpost);
  // A second outpost cell makes the choice visible: the camera goes to (6, 7), not to (9, 9).
  realm.Typed(9, 9, T::VikingOutpost);
  // The first argument is the mode, 1 for an outpost. This stored camera would normally be used,
  // so the expected "Set (6,0,7) 1" shows that a new outpost overrides it.
  ClientProfile::SetRealmCameraInfo(1, "player", {7, 0, 9}, 0.25f);
  // The first visit of an outpost marks it newly created.
  StringTextReader firstVisit("R\n4 True 2 True True 600 7200 x 0\na\n");
  realm.State.DeserializeState(firstVisit);
  ASSERT_TRUE(realm.State.IsNewlyCreatedOutpost());
  realm.Regions.SetCurrentIndex(0);
  realm.State.SetInitialCamera();
  EXPECT_EQ(realm.Services.Camera.Calls,
            (Strings{"SetBoundaries", "UpdateBoundaries (20,0,15) stay", "Set (6,0,7) 1"}));
}

TEST_F(InitialCamera, AnOutpostVisitedBeforeIsPlacedLikeAnyRealm) {
  SceneRealm realm(::RealmModeType::Outpost);
  realm.Typed(6, 7, T::VikingOutpost);
  // The outpost cell is present here as well, but without the newly created mark the stored
  // position decides.
  ClientProfile::SetRealmCameraInfo(1, "player", {7, 0, 9}, 0.25f);
  realm.State.SetInitialCamera();
  EXPECT_EQ(realm.Services.Camera.Calls.back(), "Set (7,0,9) 0.25");
}

TEST_F(InitialCamera, NothingWithoutACamera) {
  SceneRealm realm;
  realm.Services.WithCamera = false;
  realm.Regions.SetCurrentIndex(0);
  realm.Regions.HasExpanded = true;
  realm.State.SetInitialCamera();
  realm.State.SaveRealmCamera();
  // The mark stays set when there is no camera, so the pan into the new region is still due once a
  // camera exists. Saving likewise stores nothing.
  EXPECT_TRUE(realm.Regions.HasExpanded);
  EXPECT_FALSE(ClientProfile::HasRealmCameraInfo(0, "player"));
}

TEST_F(InitialCamera, SaveRealmCameraStoresTheLookAtAndZoomPerModeAndUser) {
  SceneRealm realm;
  realm.Services.Camera.LookAt = {3, 0, 4};
  realm.Services.Camera.ZoomValue = 0.5f;
  realm.State.SaveRealmCamera();
  EXPECT_TRUE(ClientProfile::HasRealmCameraInfo(0, "player"));
  // Saving for one mode and user must not be visible under the other mode or another user, which
  // is why both neighbours are checked.
  EXPECT_FALSE(ClientProfile::HasRealmCameraInfo(1, "player"));
  EXPECT_FALSE(ClientProfile::HasRealmCameraInfo(0, "someone"));
  engine::Vector3 lookAt;
  // Starts at a value other than the saved 0.5, so the final check cannot pass unless the zoom was
  // read back. Exact comparison is fine because 3, 4 and 0.5 have exact binary forms.
  float zoom = 0.0f;
  ClientProfile::GetRealmCameraInfo(0, "player", lookAt, zoom);
  EXPECT_EQ(lookAt, engine::Vector3(3, 0, 4));
  EXPECT_EQ(zoom, 0.5f);
}

// ---- the drag ----

TEST(Drag, TheGrabbedPointStaysUnderTheFinger) {
  SceneRealm realm;
  RecordingCamera& camera = realm.Services.Camera;
  // This position is static and not part of the realm, so it outlasts the test. It is set once and
  // the drags pass only deltas, which add up from the start of the drag.
  engine::ui::EventCamera::last_event_position = {100.0f, 100.0f};
  realm.State.StartDrag({0.0f, 0.0f, 0.0f});

  // 20 pixels right are 2 world units along the view's right: the camera
  // moves 2 units left; its look-at is the ground point 10 units (height 10,
  // forward 45 degrees down) ahead.
  realm.State.FingerDrag({10.0f, 0.0f});
  realm.State.FingerDrag({10.0f, 0.0f});
  // 20 pixels up are 2 units along the view's up (0, 0.71, 0.71): the look-at
  // comes 1.41 units nearer, with the height taken before the move.
  realm.State.FingerDrag({-20.0f, 20.0f});
  realm.State.EndDrag();
  // The camera receives the finger's deltas unchanged, in pixels; the world positions travel
  // separately as look-at points.
  EXPECT_EQ(camera.Calls, (Strings{"StartDrag", "Drag 10,0", "Drag 10,0", "Drag -20,20", "EndDrag"}));
  ASSERT_EQ(camera.DragLookAts.size(), 3u);
  // The third delta of -20 cancels the two earlier steps of 10, so x returns to 0 and only the
  // upward 20 pixels remain. They move the camera from z = -10 to -11.41, and 10 units ahead of
  // that is -1.41. Taking the height after the move, 8.59, would give -2.83 instead.
  const engine::Vector3 expected[] = {{-1, 0, 0}, {-2, 0, 0}, {0, 0, -1.4142135f}};
  for (size_t i = 0; i < 3; ++i) {
    // The view vectors are normalised by a square root, so x and z carry rounding errors and need
    // a tolerance; y is expected to be exactly on the ground.
    EXPECT_NEAR(camera.DragLookAts[i].x, expected[i].x, 1e-4f) << i;
    EXPECT_EQ(camera.DragLookAts[i].y, 0.0f) << i;
    EXPECT_NEAR(camera.DragLookAts[i].z, expected[i].z, 1e-4f) << i;
  }
}

TEST(Drag, NoDragOverAPickupOrWhenTheCameraIsNotFree) {
  struct Case {
    const char* name;
    void (*setUp)(SceneRealm&);
  };
  const Case cases[] = {
      {"over a pickup, even one on its way",
       [](SceneRealm& r) {
         r.Services.CellDisplays.FingerCell = r.Cell(2, 2);
         r.Services.PickupsDisplay.Put(r.Cell(2, 2), ResourceType::Gold);
         // An animating pickup is no longer active and cannot be taken, yet it still counts as
         // being under the finger and so prevents the drag.
         r.Services.PickupsDisplay.Cells[r.Cell(2, 2)].Animating = true;
       }},
      {"the camera is not controllable", [](SceneRealm& r) { r.Services.Camera.IsControllable = false; }},
      {"a modal panel", [](SceneRealm& r) { r.Services.Panels.Modal = true; }},
      {"an overlay panel", [](SceneRealm& r) { r.Services.Panels.Overlay = true; }},
      {"a cross-dissolve", [](SceneRealm& r) { r.Services.CrossDissolving = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneRealm realm;
    c.setUp(realm);
    EXPECT_FALSE(realm.State.CanDragCamera());
    realm.State.StartDrag({});
    // A refused start has to silence the rest of the gesture too: neither the move nor the end may
    // reach the camera.
    realm.State.FingerDrag({5, 5});
    realm.State.EndDrag();
    EXPECT_TRUE(realm.Services.Camera.Calls.empty());
  }
  SceneRealm free;
  // The untouched realm allows dragging, so the refusals above come from their set-ups and not
  // from the scene's defaults.
  EXPECT_TRUE(free.State.CanDragCamera());
  free.Services.WithCamera = false;
  EXPECT_FALSE(free.State.CanDragCamera());
}

TEST(Drag, ACameraLookingAlongTheGroundIsNotDragged) {
  SceneRealm realm;
  // A level view never meets the ground, so no look-at point can be computed. The drag still
  // starts, but the finger's move is not passed on to the camera.
  realm.Services.Camera.Forward = {0.0f, 0.0f, 1.0f};
  realm.State.StartDrag({0.0f, 0.0f, 5.0f});
  realm.State.FingerDrag({10.0f, 0.0f});
  EXPECT_EQ(realm.Services.Camera.Calls, Strings{"StartDrag"});
}

}  // namespace
}  // namespace realm_client_testing
