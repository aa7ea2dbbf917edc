/*
 * Lets a test script a realm scene and read back what the realm state did to it. The doubles
 * answer queries from public fields the test sets and write the commands they receive as short
 * strings, which the tests compare whole. SceneServices owns one of each double and hands out
 * pointers to them, while SceneRealm ties those services to the grids and a real client state. Log
 * order within one double is the call order, but calls to different doubles are not ordered
 * against each other.
 */
#pragma once
// Recording stand-ins for the realm scene's parts that selection, touches and
// the long press talk to: the camera, the pickups, the interface manager, the
// panel manager and the cell displays, and a realm over a 12 x 12 grid whose
// regions are all open and whose cells are all unlocked.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "realm/client/IRealmCamera.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/IRealmPickups.h"
#include "realm/client/IRealmTutorialRunner.h"
#include "realm/client/SelectionItem.h"
#include "realm/model/Region.h"
#include "realm/rules/SharedStructure.h"
#include "tests/realm_client/realm_client_fixture.h"

namespace realm_client_testing {

// A null cell gives "none", so optional cells can be logged without a check at the caller; cell
// (2, 3) gives "2,3".
inline std::string At(const GridCell* cell) {
  return cell ? std::to_string(cell->X) + "," + std::to_string(cell->Y) : "none";
}

// A camera whose rays are parallel to its forward vector: the ray through a
// screen point starts at the camera position moved by Scale world units per
// pixel along the view's right and up vectors.
class RecordingCamera : public IRealmCamera {
 public:
  bool Controllable() const override { return IsControllable; }
  bool PanIsBlocking() const override { return Blocking; }
  void SetIsInputLocked(bool locked) override { Calls.push_back(locked ? "Lock" : "Unlock"); }
  bool ZoomUsed() const override { return ZoomUsedFlag; }
  void ClearZoomUsed() override {
    Calls.push_back("ClearZoomUsed");
    // With ZoomUsedClears off the flag stays raised after the call, although the call is still
    // logged.
    if (ZoomUsedClears) ZoomUsedFlag = false;
  }
  float NormalisedZoom() const override { return ZoomValue; }
  engine::Vector3 LookAtPos() const override { return LookAt; }
  void Set(engine::Vector3 lookAt, float zoom) override {
    Calls.push_back("Set " + Text(lookAt) + " " + Number(zoom));
  }
  void SetBoundaries(const VorudizovEdade::RegionGrid&) override { Calls.push_back("SetBoundaries"); }
  void UpdateCameraBoundariesWhenRegionGridChanged(const VorudizovEdade::RegionGrid&, engine::Vector3 position,
                                                   bool panIntoNewArea) override {
    Calls.push_back("UpdateBoundaries " + Text(position) + (panIntoNewArea ? " pan" : " stay"));
  }
  // The completion callback is unnamed and dropped, so nothing that waits for a pan to finish will
  // run under this double. The request is logged before the answer is given, which means refused
  // pans appear in Calls as well.
  bool TryBeginPan(engine::Vector3 target, float seconds, float zoom, PanCompleteCallback,
                   bool blockSelections) override {
    Calls.push_back("Pan " + Text(target) + " " + Number(seconds) + " " + Number(zoom) +
                    (blockSelections ? " blocking" : ""));
    return AcceptPans;
  }
  void StartDrag() override { Calls.push_back("StartDrag"); }
  // The pixel delta goes into the log as text, while the look-at is kept as a vector so that tests
  // can compare it with a tolerance. Both lists grow together, one look-at for one "Drag" entry.
  void Drag(engine::Vector2 delta, engine::Vector3 lookAt) override {
    Calls.push_back("Drag " + Number(delta.x) + "," + Number(delta.y));
    DragLookAts.push_back(lookAt);
  }
  void EndDrag() override { Calls.push_back("EndDrag"); }
  void Zoom(float delta) override { Calls.push_back("Zoom " + Number(delta)); }

  engine::Vector3 MainCameraPosition() const override { return Position; }
  engine::Vector3 MainCameraForward() const override { return Forward; }
  engine::Ray MainCameraRay(engine::Vector2 point) const override {
    // Right is normalised because the cross product shrinks as the view tilts away from level; up
    // needs no such step while Forward has length one. With the default Forward, right is (1, 0,
    // 0) and up is (0, 0.71, 0.71), so screen point (10, 0) starts its ray one unit to the right
    // of Position. A Forward parallel to the world's up has no right vector, so tests must not set
    // one.
    const engine::Vector3 right = engine::normalize(engine::cross(engine::Vector3::up(), Forward));
    const engine::Vector3 up = engine::cross(Forward, right);
    return {Position + right * (point.x * Scale) + up * (point.y * Scale), Forward};
  }

  // Makes floats readable and stable in the logs. std::to_string writes six decimals, so 0.25
  // arrives as "0.250000" and is cut to "0.25", while 3 goes from "3.000000" through "3." to "3".
  // The decimal point stops the trimming, which is why 10 keeps its zero. A tiny negative value
  // ends as "-0" and is turned into "0".
  static std::string Number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
  }
  static std::string Text(engine::Vector3 v) { return "(" + Number(v.x) + "," + Number(v.y) + "," + Number(v.z) + ")"; }

  bool IsControllable = true;
  bool Blocking = false;
  bool ZoomUsedFlag = false;
  bool ZoomUsedClears = true;
  bool AcceptPans = true;
  float ZoomValue = 1.0f;
  engine::Vector3 LookAt;
  // Together with the default Forward, 45 degrees down, this makes the ray through screen point
  // (0, 0) meet the ground at the world origin: 10 units down and 10 ahead from z = -10.
  engine::Vector3 Position{0.0f, 10.0f, -10.0f};
  engine::Vector3 Forward = engine::normalize({0.0f, -1.0f, 1.0f});
  // World units per pixel: at 0.1, a 20 pixel move is 2 units.
  float Scale = 0.1f;
  std::vector<std::string> Calls;
  std::vector<engine::Vector3> DragLookAts;
};

// Keeps at most one pickup for a cell, and a cell missing from the map has none. Taking a pickup
// does not remove its entry but marks it as animating, so the entry passes from active to "on its
// way" and the queries differ in whether they still count it.
class RecordingPickups : public IRealmPickups {
 public:
  struct Pickup {
    ResourceType Type = ResourceType::None;
    int32_t Icons = 1;
    bool Animating = false;
  };

  bool HasActivePickups(const GridCell& cell) const override {
    auto it = Cells.find(&cell);
    return it != Cells.end() && !it->second.Animating;
  }
  // An animating pickup still reports its type here, unlike in HasActivePickups, which ignores it.
  ResourceType PickupResourceType(const GridCell& cell) const override {
    auto it = Cells.find(&cell);
    return it == Cells.end() ? ResourceType::None : it->second.Type;
  }
  bool Contains(const GridCell& cell, bool includeAnimating) const override {
    auto it = Cells.find(&cell);
    return it != Cells.end() && (includeAnimating || !it->second.Animating);
  }
  void Show(GridCell& cell, int32_t value) override { Shown.push_back(At(&cell) + "=" + std::to_string(value)); }
  // A second take finds the entry animating and returns 0 without logging. The result is the icon
  // count, so a pickup put with 0 icons is logged and marked as taken although the caller receives
  // 0. A null target is written as "player".
  int32_t TryTakePickups(GridCell& cell, GridCell* target) override {
    auto it = Cells.find(&cell);
    if (it == Cells.end() || it->second.Animating) return 0;
    it->second.Animating = true;
    Taken.push_back(At(&cell) + "->" + (target ? At(target) : "player"));
    return it->second.Icons;
  }
  void OnPickedUp(GridCell& cell, UnitType unit) override {
    PickedUp.push_back(At(&cell) + " " + std::string(engine::EnumNames<UnitType>::name(unit)));
  }

  // Replaces whatever the cell had and resets the animating mark, so putting again makes a taken
  // pickup available once more.
  void Put(const GridCell* cell, ResourceType type, int32_t icons = 1) { Cells[cell] = {type, icons, false}; }

  std::map<const GridCell*, Pickup> Cells;
  std::vector<std::string> Taken;
  std::vector<std::string> Shown;
  std::vector<std::string> PickedUp;
};

class RecordingInterface : public IRealmInterfaceManager {
 public:
  void OnFingerDown() override { Calls.push_back("FingerDown"); }
  bool OnGridCellClicked(GridCell& cell, engine::SceneObject*) override {
    Calls.push_back("Clicked " + At(&cell));
    return HandlesClicks;
  }
  // A null item is a request to clear and is logged as "none". Refused requests are logged too, so
  // an entry here does not prove that the selection changed.
  bool TryChangeSelection(const SelectionItem* item) override {
    Calls.push_back(std::string("TryChange ") + (item ? Item(*item) : "none"));
    return !RefuseSelection;
  }
  void ChangeSelectionActual(const SelectionItem& item, bool forced) override {
    Calls.push_back("ChangeActual " + Item(item) + (forced ? " forced" : ""));
  }
  void OnItemReselected(const SelectionItem& item) override { Calls.push_back("Reselected " + Item(item)); }
  // Answers for the crafting reminder alone; other icon ids are reported as absent even on a cell
  // listed in ReminderCells.
  bool CellHasActionIcon(const GridCell& cell, std::string_view id) const override {
    return id == "CraftingReminder" && ReminderCells.count(&cell) != 0;
  }
  bool IsOptionsPanelShowingActionIcons() const override { return ShowingActionIcons; }

  // Static so that the tutorial double and the tests describe selections in the same words, such
  // as "mobile 5,5" or "cell 5,5".
  static std::string Item(const SelectionItem& item) {
    return (item.IsMobileSelection() ? "mobile " : "cell ") + At(item.Cell());
  }

  bool HandlesClicks = false;
  bool RefuseSelection = false;
  bool ShowingActionIcons = false;
  std::set<const GridCell*> ReminderCells;
  std::vector<std::string> Calls;
};

class RecordingPanels : public IRealmPanelManager {
 public:
  bool ActivePanelIsOverlay() const override { return Overlay; }
  bool HasActiveModalPanel() const override { return Modal; }
  bool IsPanelVisible(GamePanelType type) const override { return Visible.count(type) != 0; }
  bool TryShowChurchPanel(GridCell& church) override { return Record("Church " + At(&church)); }
  bool TryShowUnitSelectionPanel(GridCell& cell) override { return Record("UnitSelection " + At(&cell)); }
  // Writes the arguments in order, so a menu on (2, 2) without a craft start, type None, index 0
  // and no unit cell reads "CraftingItemMenu 2,2 None 0 none".
  bool TryShowCraftingItemMenuPanel(GridCell& cell, bool craftStart, CraftingItemType type, int32_t index,
                                    GridCell* unitCell) override {
    return Record("CraftingItemMenu " + At(&cell) + (craftStart ? " start " : " ") +
                  std::string(engine::EnumNames<CraftingItemType>::name(type)) + " " + std::to_string(index) + " " +
                  At(unitCell));
  }
  void TryShowCraftingResultPanel(GridCell& cell) override { Record("CraftingResult " + At(&cell)); }
  void TryShowEquipmentCraftingResultPanel(GridCell& cell) override { Record("EquipmentResult " + At(&cell)); }
  void TryShowCraftingFailedPanel(GridCell& cell) override { Record("CraftingFailed " + At(&cell)); }

  // Returns true without condition, so the panel requests that return a result succeed here;
  // refusing a panel is not something this double can act out.
  bool Record(const std::string& call) {
    Shown.push_back(call);
    return true;
  }

  bool Modal = false;
  bool Overlay = false;
  std::set<GamePanelType> Visible;
  std::vector<std::string> Shown;
};

class RecordingDisplays : public IRealmDisplays {
 public:
  // One world unit per cell on the ground plane, with the grid's Y becoming the world's z: cell
  // (6, 7) lies at (6, 0, 7). This spacing is independent of WorldSize below.
  engine::Vector3 CellPosition(const GridCell& cell) const override {
    return {static_cast<float>(cell.X), 0.0f, static_cast<float>(cell.Y)};
  }
  engine::Vector3 CellPosition2D(const GridCell& cell) const override { return CellPosition(cell); }
  // The ray is stored but not used to find the cell: the answer is whatever FingerCell the test
  // set, null by default. Rays is mutable because this is a const query that records.
  GridCell* GetCell(const engine::Ray& ray) const override {
    Rays.push_back(ray);
    return FingerCell;
  }
  bool HasMobileDisplay(const GridCell& cell) const override { return MobileCells.count(&cell) != 0; }
  bool IsBlacksmithDisplay(const GridCell& cell) const override { return BlacksmithCells.count(&cell) != 0; }
  void OnStructureSelected(GridCell& cell) override { Calls.push_back("OnSelection " + At(&cell)); }
  void UpdateProgressBarPositions() override { Calls.push_back("ProgressBars"); }
  engine::Vector2 RegionWorldSize() const override { return WorldSize; }

  GridCell* FingerCell = nullptr;
  std::set<const GridCell*> MobileCells;
  std::set<const GridCell*> BlacksmithCells;
  // Size of one region, x by z. With it the centre of region (2, 1) is (2.5 * 40, 0, 1.5 * 30) =
  // (100, 0, 45).
  engine::Vector2 WorldSize{40.0f, 30.0f};
  mutable std::vector<engine::Ray> Rays;
  std::vector<std::string> Calls;
};

class RecordingTutorialRunner : public IRealmTutorialRunner {
 public:
  void OnFingerDownOnCell(GridCell& cell) override { Calls.push_back("FingerDown " + At(&cell)); }
  // AllowedCells starts empty, so during a tutorial nothing may be selected until a test adds
  // cells.
  bool IsSelectionAllowed(const GridCell& cell) const override { return AllowedCells.count(&cell) != 0; }
  void OnItemSelected(const SelectionItem& item) override {
    Calls.push_back("Selected " + RecordingInterface::Item(item));
  }
  void OnPickupCollected(GridCell& cell) override { Calls.push_back("PickupCollected " + At(&cell)); }
  bool IsWaitingFingerHeld() const override { return WaitingFingerHeld; }
  // The y component carries a zoom and not a height: the initial camera tests expect this to
  // become look-at (8, 0, 9) at zoom 0.75.
  engine::Vector3 FirstCameraPosition() const override { return {8.0f, 0.75f, 9.0f}; }
  void OnCellHeldCompleted(GridCell& cell) override { Calls.push_back("CellHeld " + At(&cell)); }

  std::set<const GridCell*> AllowedCells;
  bool WaitingFingerHeld = false;
  std::vector<std::string> Calls;
};

// Turning WithCamera off makes the camera accessor return null while the Camera double itself
// stays alive, so a test can still read its log afterwards.
class SceneServices : public RecordingServices {
 public:
  IRealmTutorialRunner* TutorialRunner() const override { return &Tutorial; }
  IRealmCamera* RealmCamera() const override { return WithCamera ? &Camera : nullptr; }
  IRealmInterfaceManager* InterfaceManager() const override { return &Interface; }
  IRealmPanelManager* PanelManager() const override { return &Panels; }
  IRealmPickups* Pickups() const override { return &PickupsDisplay; }
  IRealmDisplays* Displays() const override { return &CellDisplays; }
  std::string UserName() const override { return User; }
  bool HasCrossDissolveTexture() const override { return CrossDissolving; }
  // The seconds are written even when the held cell is null. Clearing resets both together and
  // counts the call in HeldCellClears.
  VorudizovEdade::GridCell* FingerHeldCell(float& secondsHeld) const override {
    secondsHeld = HeldSeconds;
    return HeldCell;
  }
  void ClearFingerHeldCell() override {
    ++HeldCellClears;
    HeldCell = nullptr;
    HeldSeconds = 0.0f;
  }

  bool WithCamera = true;
  bool CrossDissolving = false;
  std::string User = "player";
  GridCell* HeldCell = nullptr;
  float HeldSeconds = 0.0f;
  int HeldCellClears = 0;
  // Mutable because the const accessors return non-const pointers to these members; the doubles
  // have to accept commands and log them.
  mutable RecordingCamera Camera;
  mutable RecordingInterface Interface;
  mutable RecordingPanels Panels;
  mutable RecordingPickups PickupsDisplay;
  mutable RecordingDisplays CellDisplays;
  mutable RecordingTutorialRunner Tutorial;
};

// Components set by hand: a collector of one resource with a range, a
// castle, or a town building.
class TestStructure final : public VorudizovEdade::SharedStructure {
 public:
  using SharedStructure::SharedStructure;
  int32_t UpgradeSeconds(int32_t) const override { return 0; }
  void InitialiseStates(VorudizovEdade::RealmState*, VorudizovEdade::GridCell*, TextReader&) override {}

  // Installs a fresh collector state, dropping any earlier one, and sets the range through its
  // setter because it is stored as a word.
  void MakeCollector(ResourceType resource, int32_t range) {
    m_collectorState = std::make_unique<VorudizovEdade::CollectorState>();
    m_collectorState->CollectedResource = resource;
    m_collectorState->SetCollectionRangeWord(range);
  }
  void MakeCastle() { m_townCastleState = std::make_unique<VorudizovEdade::TownCastleState>(); }
  void MakeTownBuilding() { m_townBuildingState = std::make_unique<VorudizovEdade::TownBuildingState>(); }
};

// A ready realm of 3 x 3 regions with 4 x 4 cells each. The services are built with a camera
// present, no panel up and no pickups, so a test needs to set only what differs from an idle
// scene.
struct SceneRealm {
  explicit SceneRealm(::RealmModeType mode = ::RealmModeType::Normal)
      : Regions(4, 4, 3, 3), Grid(12, 12, Regions), State(&Services, mode, Grid) {
    Regions.InitialiseDefaultValues();
    for (int32_t y = 0; y < 12; ++y)
      for (int32_t x = 0; x < 12; ++x) Grid.Cell(x, y)->LockType = VorudizovEdade::GridCellLockingType::Unlocked;
    for (int32_t y = 0; y < 12; ++y)
      for (int32_t x = 0; x < 12; ++x) Grid.Cell(x, y)->SetNeighbours();
  }
  // Runs while all members are still alive. The cell's raw pointer is cut and the state is told
  // first, since Structures is declared last and is therefore destroyed before State and Grid;
  // without this they would keep pointers to dead structures.
  ~SceneRealm() {
    for (auto& structure : Structures) {
      structure->GridCell->Structure = nullptr;
      State.OnStructureDestroyed(*structure);
    }
  }

  GridCell* Cell(int32_t x, int32_t y) const { return Grid.Cell(x, y); }
  // A tutorial in its first section, at the script's start.
  void StartTutorial() {
    StringTextReader reader("7\n0 0 10 0\na\n");
    State.DeserializeState(reader);
  }
  GridCell* Typed(int32_t x, int32_t y, ::GridCellType type) const {
    GridCell* cell = Cell(x, y);
    cell->CellType = type;
    return cell;
  }
  // A structure on the cell, known to the state.
  TestStructure& Build(GridCell* cell) {
    // The vector holds unique pointers, so the raw pointer stored in the cell and the returned
    // reference stay valid when later builds make the vector grow. The cell is linked before the
    // state is told, so the state can already find the structure through its cell.
    Structures.push_back(std::make_unique<TestStructure>(&State, cell));
    cell->Structure = Structures.back().get();
    State.OnStructureCreated(*Structures.back());
    return *Structures.back();
  }

  // Declaration order is construction order: Grid takes Regions, and State takes both the
  // services' address and Grid, so State has to follow them.
  SceneServices Services;
  testing_realm::TestRegionGrid Regions;
  testing_realm::TestHexGrid Grid;
  ClientRealmState State;
  std::vector<std::unique_ptr<TestStructure>> Structures;
};

}  // namespace realm_client_testing
