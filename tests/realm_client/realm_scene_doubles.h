/*
 * Records what a realm state does to its scene, so that tests can compare it as text.
 * SceneServices owns one recorder for each scene part and hands out pointers to them; the state
 * calls these, and the tests read the Calls lists, counters and last values. Tests steer the state
 * by setting plain fields such as Active, Dirty or Blocking, or by switching a part off so that
 * its getter returns null. SceneRealm ties the services, the grid and the state together.
 */
#pragma once
// A client realm state over the test grid with recording stand-ins for the
// scene parts its frame step, messages and duels drive: the panel manager,
// the interface manager, the displays (with their progress bars and icons),
// the camera's projection and the tutorial runner. (The selection tests have
// their own stand-ins in scene_doubles.h; these live in their own namespace.)
#include <memory>
#include <string>
#include <vector>

#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmCamera.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/IRealmTutorialRunner.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "tests/realm_client/realm_client_fixture.h"
#include "tuning/MilitaryConfig.h"

namespace realm_events_testing {

using namespace ZarizadirEzoder;
using realm_client_testing::RecordingServices;

// Calls keeps the order of all panel requests in one list. Active changes only when a test sets
// it; no method here does.
struct RecordingPanels : IRealmPanelManager {
  GamePanelType ActivePanelType() const override { return Active; }
  bool ActivePanelIsOverlay() const override { return Overlay; }
  void HideCurrentPanel(bool fade) override {
    Calls.push_back(std::string("Hide:") + (fade ? "fade" : "now"));
    // From here on ActivePanelIsOverlay() answers false, so a state that hides an overlay sees it
    // gone on its next query.
    Overlay = false;
  }
  bool TryShowMotdMessage(const std::string& text, ButtonHandler onAccept) override {
    Calls.push_back("Motd:" + text);
    // Kept so that a test can press the accept button itself. A later message replaces it.
    MotdAccept = std::move(onAccept);
    return true;
  }
  void TryShowFriendlyDuelRequest(int32_t friendId, int32_t timeout) override {
    Calls.push_back("DuelRequest:" + std::to_string(friendId) + "," + std::to_string(timeout));
  }
  void TryShowFriendlyDuelConfirm(int32_t friendId, int32_t timeout) override {
    Calls.push_back("DuelConfirm:" + std::to_string(friendId) + "," + std::to_string(timeout));
  }
  void OnMatchmakingEnded(bool found, bool failed, const std::string& name, const PortraitConfig*,
                          const ::MilitaryConfig*) override {
    // Gives for example "Matchmaking:found,ok,Rider". The portrait and army are not recorded.
    Calls.push_back(std::string("Matchmaking:") + (found ? "found" : "none") + "," +
                    (failed ? "failed" : "ok") + "," + name);
  }
  void OnAddFriendStatusChanged(const std::string& name, const std::string& status) override {
    Calls.push_back("AddFriend:" + name + "," + status);
  }
  void UpdateUserAvatar(const PortraitConfig&) override { Calls.push_back("Avatar"); }

  GamePanelType Active = GamePanelType::None;
  bool Overlay = false;
  ButtonHandler MotdAccept;
  std::vector<std::string> Calls;
};

struct RecordingInterface : IRealmInterfaceManager {
  void FrameStepUpdate(float delta, bool blocking) override {
    // std::to_string writes six decimals, so a blocking step of 0.5 reads
    // "Frame:0.500000,blocking".
    Calls.push_back("Frame:" + std::to_string(delta) + (blocking ? ",blocking" : ""));
  }
  void GlobalOnButtonClicked(engine::SceneObject*) override { Calls.push_back("Button"); }
  // Shares ownership, so a shown icon stays alive and its address can still be compared with the
  // entries in Removed.
  void ShowAnimatedIcon(std::shared_ptr<AnimatedIcon2D> icon) override { Shown.push_back(std::move(icon)); }
  void RemoveAnimatedIcon(const AnimatedIcon2D& icon) override { Removed.push_back(&icon); }
  void ShowGridCellIcon(VorudizovEdade::GridCell& cell, const std::string& id,
                        const GridCellIconStyle& style) override {
    // Only the last request is kept, and the cell by address.
    IconCell = &cell;
    IconId = id;
    IconStyle = style;
  }

  std::vector<std::string> Calls;
  std::vector<std::shared_ptr<AnimatedIcon2D>> Shown;
  std::vector<const AnimatedIcon2D*> Removed;
  VorudizovEdade::GridCell* IconCell = nullptr;
  std::string IconId;
  GridCellIconStyle IconStyle;
};

// An icon that remembers what it was made with.
struct TestIcon : AnimatedIcon2D {
  explicit TestIcon(std::string what) : What(std::move(what)) {}
  std::string What;
};

// Counts itself in and out of a counter it does not own, so a test can tell whether the state has
// dropped a bar. The counter has to outlive every bar.
struct RecordingBar : ICellProgressDisplay {
  explicit RecordingBar(int32_t* alive) : Alive(alive) { ++*Alive; }
  ~RecordingBar() override { --*Alive; }
  void PlaceAt(const VorudizovEdade::GridCell& cell) override { Cell = &cell; }
  void SetValue(float value) override { Value = value; }
  void SetForegroundColour(engine::Color colour) override { Colour = colour; }
  int32_t* Alive;
  const VorudizovEdade::GridCell* Cell = nullptr;
  // -1 until the first SetValue, which tells a bar that was never updated from one set to 0.
  float Value = -1.0f;
  engine::Color Colour;
};

struct RecordingDisplays : IRealmDisplays {
  void UpdateMigratingBirds() override { Calls.push_back("Birds"); }
  void UpdateCarts() override { Calls.push_back("Carts"); }
  void CameraInstructorFrameStep() override { Calls.push_back("Instructor"); }
  void UpdateWaterSources() override { Calls.push_back("Water"); }
  void UpdateWaterSourceSeasons() override { Calls.push_back("WaterSeason"); }
  // Counted rather than listed, so that steps for single cells do not flood Calls.
  void CellFrameStep(VorudizovEdade::GridCell&) override { ++CellSteps; }
  void StructuresFrameStep() override { Calls.push_back("Structures"); }
  bool RegionGridDirty() const override { return Dirty; }
  // Clears the flag like a real consumer would see it: after this call RegionGridDirty() is false
  // until a test sets Dirty again.
  void ClearRegionGridFlags() override { Dirty = false; }
  void RegenerateClouds() override { Calls.push_back("Clouds"); }
  void UpdateDirtyBatches() override { Calls.push_back("Batches"); }
  engine::Vector3 CellPosition(const VorudizovEdade::GridCell& cell) const override {
    // Grid coordinates serve directly as world coordinates: cell (3, 4) lies at (3, 0, 4). This
    // keeps expected positions easy to work out.
    return {static_cast<float>(cell.X), 0.0f, static_cast<float>(cell.Y)};
  }
  engine::Vector3 CellPosition2D(const VorudizovEdade::GridCell& cell) const override {
    return CellPosition(cell);
  }
  std::shared_ptr<AnimatedIcon2D> CreatePickupValueIcon(int32_t value, engine::Vector3 start) override {
    PickupStart = start;
    return std::make_shared<TestIcon>("Pickup:" + std::to_string(value));
  }
  std::shared_ptr<AnimatedIcon2D> CreateExtinguishedStructureIcon(VorudizovEdade::GridCell& cell,
                                                                  VorudizovEdade::GridCell*) override {
    // Names only the first cell; the second argument is ignored.
    return std::make_shared<TestIcon>("Extinguished:" + std::to_string(cell.X) + "," +
                                      std::to_string(cell.Y));
  }
  std::unique_ptr<ICellProgressDisplay> CreateCellProgressDisplay(int32_t barWidth) override {
    BarWidths.push_back(barWidth);
    auto bar = std::make_unique<RecordingBar>(&LiveBars);
    // Taken before ownership passes to the caller. LastBar is valid only while that caller keeps
    // the bar, which LiveBars helps to tell.
    LastBar = bar.get();
    return bar;
  }

  std::vector<std::string> Calls;
  int32_t CellSteps = 0;
  bool Dirty = false;
  engine::Vector3 PickupStart;
  std::vector<int32_t> BarWidths;
  int32_t LiveBars = 0;
  RecordingBar* LastBar = nullptr;
};

struct RecordingCamera : IRealmCamera {
  void Update() override { ++Updates; }
  // The screen is the ground plane seen from above: x across, z up the screen.
  std::optional<engine::Vector3> WorldToScreenPoint(engine::Vector3 world) const override {
    // Ten screen units per world unit at a fixed depth of 5: cell (3, 4) at (3, 0, 4) lands on
    // (30, 40, 5).
    return engine::Vector3{world.x * 10.0f, world.z * 10.0f, 5.0f};
  }
  float ScreenHeight() const override { return 100.0f; }
  int32_t Updates = 0;
};

struct RecordingRunner : IRealmTutorialRunner {
  void FrameStepUpdate(float) override { Calls.push_back("Frame"); }
  void OnButtonClicked(engine::SceneObject*) override { Calls.push_back("Button"); }
  // One answer for every button, whichever object is asked about.
  bool IsButtonEnabled(engine::SceneObject&) const override { return ButtonEnabled; }
  std::vector<std::string> Calls;
  bool ButtonEnabled = true;
};

class SceneServices : public RecordingServices {
 public:
  // A cleared With flag makes the getter return null, which lets a test run the state without that
  // part. The camera, runner and UI settings have no such switch.
  IRealmPanelManager* PanelManager() const override { return WithPanels ? &Panels : nullptr; }
  IRealmInterfaceManager* InterfaceManager() const override { return WithInterface ? &Interface : nullptr; }
  IRealmDisplays* Displays() const override { return WithDisplays ? &DisplayParts : nullptr; }
  IRealmCamera* RealmCamera() const override { return &Camera; }
  IRealmTutorialRunner* TutorialRunner() const override { return &Runner; }
  const ClientRealmUISetup* RealmUISettings() const override { return &UISettings; }
  void ShowMessageBarText(const std::string& text, bool overlay, float extraTime, bool truncate) override {
    // The base class still gets the call, so its own record stays complete; BarOptions adds the
    // options, for example "overlay,1.500000,truncate".
    RecordingServices::ShowMessageBarText(text, overlay, extraTime, truncate);
    BarOptions.push_back(std::string(overlay ? "overlay" : "normal") + "," + std::to_string(extraTime) +
                         (truncate ? ",truncate" : ""));
  }
  void ShowLiveOpsMessage(const std::string& text, bool overlay, float extraTime, bool truncate) override {
    // Text and options share one entry, split by "|". Unlike the message bar above, this does not
    // call the base class.
    LiveOps.push_back(text + "|" + (overlay ? "overlay" : "normal") + "," + std::to_string(extraTime) +
                      (truncate ? ",truncate" : ""));
  }
  void LoadPvPBattleLevel() override { ++DuelLoads; }
  ClientContextualAdvisor* ContextualAdvisor() const override { return Advisor; }
  bool HasBlockingPendingOrder() const override { return Blocking; }
  int32_t QualityOptionIndex() const override { return Quality; }

  // Mutable because the getters are const but hand out pointers through which the state changes
  // these parts.
  mutable RecordingPanels Panels;
  mutable RecordingInterface Interface;
  mutable RecordingDisplays DisplayParts;
  mutable RecordingCamera Camera;
  mutable RecordingRunner Runner;
  ClientRealmUISetup UISettings;
  bool WithPanels = true;
  bool WithInterface = true;
  bool WithDisplays = true;
  bool Blocking = false;
  std::vector<std::string> BarOptions;
  std::vector<std::string> LiveOps;
  int32_t DuelLoads = 0;
  int32_t Quality = 0;
  ClientContextualAdvisor* Advisor = nullptr;
};

// Opens the realm state's protected timers to the tests.
class ExposedState : public ClientRealmState {
 public:
  using ClientRealmState::ClientRealmState;
  // Returned by reference, so a test can set, replace or reset the timer as well as read it.
  std::optional<VorudizovEdade::EventTimer>& Season() { return m_seasonTimer; }
  std::optional<VorudizovEdade::EventTimer>& Advisor() { return m_advisorTimer; }
};

struct SceneRealm {
  explicit SceneRealm(::RealmModeType mode = ::RealmModeType::Normal)
      : Regions(4, 4, 3, 3), Grid(12, 12, Regions), State(&Services, mode, Grid) {}

  ClientRealmState::CellSet Read(const std::string& stream) {
    StringTextReader reader(stream);
    return State.DeserializeState(reader);
  }

  // The order of these members matters. State is built last from the services and the grid, and
  // the grid from the regions. State is also destroyed first, so progress bars it still owns can
  // count themselves out while LiveBars exists.
  SceneServices Services;
  testing_realm::TestRegionGrid Regions;
  testing_realm::TestHexGrid Grid;
  ExposedState State;
};

// An army of count swordsmen stationed at (3, 3), all assigned.
inline void GiveArmy(ClientRealmState& state, int32_t count) {
  // Replaces any army the state had. A count of 0 leaves an empty config, not a null one.
  state.MilitaryConfig = std::make_unique<::MilitaryConfig>();
  for (int32_t id = 1; id <= count; ++id) {
    auto unit = std::make_unique<::MilitaryConfig::Unit>();
    unit->ID(id);
    unit->Type(UnitType::Swordsmen);
    unit->GridCellX(3);
    unit->GridCellY(3);
    // The unit is moved away here, so the assigned entry below is built from id. With a count of 2
    // the entries are (1, 1, 0) and (2, 2, 0), each under the ID of its available unit.
    state.MilitaryConfig->AddUnitToAvailableUnits(std::move(unit));
    state.MilitaryConfig->AddUnitToAssignedUnits(
        std::make_unique<::MilitaryConfig::ArmyUnitConfig>(id, id, 0));
  }
}

}  // namespace realm_events_testing
