/*
 * Lets a test run a client realm state with no real scene: it sets fields on the doubles, drives
 * the state, then compares the recorded text lines. SceneRealm joins the pieces: it builds the
 * grid and gives the state a pointer to its SceneServices, which in turn hands out pointers to the
 * doubles it holds. Many records name a cell by its coordinates through At, while lookups such as
 * allowed cells or pickups go by the cell's address, so those entries hold only for cells of the
 * same grid. Structures join the state through SceneRealm::Build and are taken out again by its
 * destructor.
 */
#pragma once
// Recording stand-ins (over the do-nothing doubles of null_realm_scene.h)
// for what the client realm state and the realm scene controller talk to:
// the services of the realm state, the camera, the pickups, the interface
// manager, the panel manager, the cell displays (with their progress bars
// and icons) and the tutorial runner; and a realm state
// over a 12 x 12 test grid (3 x 3 regions of 4 x 4 cells) whose scene parts
// are these doubles. Each double answers from public fields and records the
// calls the tests look at.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/TextReader.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/ClientRealmTuning.h"
#include "engine/render/geometry.h"
#include "realm/client/IRealmCamera.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/IRealmPickups.h"
#include "realm/client/IRealmTutorialRunner.h"
#include "realm/client/SelectionItem.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/model/Region.h"
#include "realm/rules/SharedStructure.h"
#include "tests/support/null_realm_scene.h"
#include "tests/support/test_realm_state.h"
#include "tuning/MilitaryConfig.h"

namespace realm_client_testing {

using namespace ZarizadirEzoder;

// Cell (3, 4) becomes "3,4" and a null cell "none", so a record can be written without checking
// the pointer first.
inline std::string At(const GridCell* cell) {
  return cell ? std::to_string(cell->X) + "," + std::to_string(cell->Y) : "none";
}

// The realm state's services without a scene: orders, messages, season
// changes and panel requests are recorded; the displays' sections are one
// line each.
class RecordingServices : public test_support::NullRealmServices {
 public:
  // The line is kept, but the caller gets no number back, whatever was sent.
  std::optional<int32_t> SendClientMessage(const std::string& line) override {
    Lines.push_back(line);
    return std::nullopt;
  }
  bool HasBlockingPendingOrder() const override { return BlockingOrder; }
  bool BlockingOrder = false;  // an order awaits its answer
  // The address of the member is handed out, so a test may change TuningTables after the state is
  // built and the next lookup sees the change.
  const ClientRealmTuning* Tuning() const override { return &TuningTables; }
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  const LanguageManager* Texts() const override { return InterfaceTexts; }
  void SetSeason(SeasonType season) override { SeasonChanges.push_back(season); }
  bool TryShowPanel(GamePanelType type) override {
    Panels.push_back(type);
    return true;
  }
  bool IsRecordsGroupShowingFriends() const override { return ShowingFriends; }
  void ReadSection(VorudizovEdade::ClientRealmStateSerializationToken token, TextReader& reader,
                   ClientRealmState& state, bool validateOnly) override {
    // The section's line is taken in both kinds of reading; left in the reader, it would be read
    // as the start of whatever follows. A real reading then adds the token's character to
    // ForeignSections, while a checking one notes the type cell (1, 1) has at that moment, or
    // nothing if the grid has no such cell.
    reader.ReadLine();
    if (!validateOnly) ForeignSections.push_back(static_cast<char>(token));
    else if (const GridCell* cell = state.HexGrid()->GetCell(1, 1)) CheckedCellTypes.push_back(cell->CellType);
  }

  ClientRealmTuning TuningTables;
  std::vector<std::string> Lines;
  std::vector<std::string> Messages;
  std::vector<SeasonType> SeasonChanges;
  std::vector<GamePanelType> Panels;
  std::string ForeignSections;
  // The type of cell (1, 1) as each checking reading of a display section saw it.
  std::vector<::GridCellType> CheckedCellTypes;
  bool ShowingFriends = false;
  // The interface's language; none reads the English texts.
  const LanguageManager* InterfaceTexts = nullptr;
};

// A camera whose rays are parallel to its forward vector: the ray through a
// screen point starts at the camera position moved by Scale world units per
// pixel along the view's right and up vectors. Its screen is the ground
// plane seen from above: x across, z up the screen, ten pixels a unit.
class RecordingCamera : public test_support::NullRealmCamera {
 public:
  bool Controllable() const override { return IsControllable; }
  bool PanIsBlocking() const override { return Blocking; }
  void SetIsInputLocked(bool locked) override { Calls.push_back(locked ? "Lock" : "Unlock"); }
  bool ZoomUsed() const override { return ZoomUsedFlag; }
  // With ZoomUsedClears off, the call is recorded but the flag stays up, so a test can look at a
  // caller that finds the zoom still in use after clearing it.
  void ClearZoomUsed() override {
    Calls.push_back("ClearZoomUsed");
    if (ZoomUsedClears) ZoomUsedFlag = false;
  }
  float NormalisedZoom() const override { return ZoomValue; }
  engine::Vector3 LookAtPos() const override { return LookAt; }
  // Recording is all this does: LookAt and ZoomValue stay as the test set them, so LookAtPos and
  // NormalisedZoom do not follow the call.
  void Set(engine::Vector3 lookAt, float zoom) override {
    Calls.push_back("Set " + Text(lookAt) + " " + Number(zoom));
  }
  void SetBoundaries(const VorudizovEdade::RegionGrid&) override { Calls.push_back("SetBoundaries"); }
  void UpdateCameraBoundariesWhenRegionGridChanged(const VorudizovEdade::RegionGrid&, engine::Vector3 position,
                                                   bool panIntoNewArea) override {
    Calls.push_back("UpdateBoundaries " + Text(position) + (panIntoNewArea ? " pan" : " stay"));
  }
  bool TryBeginPan(engine::Vector3 target, float seconds, float zoom, PanCompleteCallback onComplete,
                   bool blockSelections) override {
    // The request is written down before the answer is chosen, so refused pans are in Calls too. A
    // blocking pan to (1, 0, 2) over half a second at zoom 1 reads "Pan (1,0,2) 0.5 1 blocking".
    Calls.push_back("Pan " + Text(target) + " " + Number(seconds) + " " + Number(zoom) +
                    (blockSelections ? " blocking" : ""));
    // The callback is kept, not run: a test ends the pan by calling PanComplete itself. An
    // accepted pan replaces the callback of the one before, and a refused pan leaves it in place.
    if (AcceptPans) PanComplete = std::move(onComplete);
    return AcceptPans;
  }
  void StartDrag() override { Calls.push_back("StartDrag"); }
  void Drag(engine::Vector2 delta, engine::Vector3 lookAt) override {
    // The text holds just the movement; the look-at point of the same call goes to DragLookAts,
    // one entry for each "Drag" line and in the same order.
    Calls.push_back("Drag " + Number(delta.x) + "," + Number(delta.y));
    DragLookAts.push_back(lookAt);
  }
  void EndDrag() override { Calls.push_back("EndDrag"); }
  void Zoom(float delta) override { Calls.push_back("Zoom " + Number(delta)); }
  void Update() override { ++Updates; }
  // Inside the limit box (x and z) grown by the radius; everywhere without one.
  bool IsInsideLimits(engine::Vector3 position, float radius) const override {
    // Height is not looked at. With a box from 0 to 10 in x and a radius of 2, x = 12 still counts
    // as inside and x = 12.5 does not.
    if (!Limits) return true;
    const engine::Vector3 lo = Limits->min(), hi = Limits->max();
    return position.x >= lo.x - radius && position.x <= hi.x + radius && position.z >= lo.z - radius &&
           position.z <= hi.z + radius;
  }
  std::optional<engine::Bounds> Limits;

  engine::Vector3 MainCameraPosition() const override { return Position; }
  engine::Vector3 MainCameraForward() const override { return Forward; }
  engine::Ray MainCameraRay(engine::Vector2 point) const override {
    // Right comes from the world's up vector, so Forward must not point straight up or down: the
    // cross product would be zero and give no direction. With the default view, right is (1, 0,
    // 0), and the point (10, 0) at Scale 0.1 moves the start one unit, from (0, 10, -10) to (1,
    // 10, -10).
    const engine::Vector3 right = engine::normalize(engine::cross(engine::Vector3::up(), Forward));
    const engine::Vector3 up = engine::cross(Forward, right);
    return {Position + right * (point.x * Scale) + up * (point.y * Scale), Forward};
  }
  std::optional<engine::Vector3> WorldToScreenPoint(engine::Vector3 world) const override {
    // World point (2, 0, 3) gives (20, 30) with a fixed depth of 5. Position, Forward and Scale
    // play no part, so moving the camera does not move the result, and this is not the inverse of
    // MainCameraRay.
    return engine::Vector3{world.x * 10.0f, world.z * 10.0f, 5.0f};
  }
  float ScreenHeight() const override { return 100.0f; }

  static std::string Number(float value) {
    // std::to_string writes six decimals, which are then cut: 0.5 goes from "0.500000" to "0.5",
    // and 10 from "10.000000" through "10." to "10". The decimal point stops the cut before it
    // reaches the zero of 10. A tiny negative value would end as "-0", so that is turned into "0"
    // to keep comparisons steady.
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
  // The callback of the last pan accepted.
  PanCompleteCallback PanComplete;
  float ZoomValue = 1.0f;
  engine::Vector3 LookAt;
  // Together with the default Forward, which falls as fast as it advances, this puts the ray of
  // screen point (0, 0) on the ground at the origin: ten units down, ten units ahead.
  engine::Vector3 Position{0.0f, 10.0f, -10.0f};
  engine::Vector3 Forward = engine::normalize({0.0f, -1.0f, 1.0f});
  float Scale = 0.1f;
  int32_t Updates = 0;
  std::vector<std::string> Calls;
  std::vector<engine::Vector3> DragLookAts;
};

// Answers from Cells, which a test fills with Put. A pickup goes from waiting to animating when it
// is taken and keeps its entry after that, since neither Show nor OnPickedUp changes the map.
class RecordingPickups : public test_support::NullRealmPickups {
 public:
  struct Pickup {
    ResourceType Type = ResourceType::None;
    // The number TryTakePickups returns when the pickup is taken.
    int32_t Icons = 1;
    bool Animating = false;
  };

  bool HasActivePickups(const GridCell& cell) const override {
    auto it = Cells.find(&cell);
    return it != Cells.end() && !it->second.Animating;
  }
  // The type is given for an animating pickup as well, unlike HasActivePickups, which counts it as
  // gone; None comes back for a cell without an entry or one whose entry has that type.
  ResourceType PickupResourceType(const GridCell& cell) const override {
    auto it = Cells.find(&cell);
    return it == Cells.end() ? ResourceType::None : it->second.Type;
  }
  bool Contains(const GridCell& cell, bool includeAnimating) const override {
    auto it = Cells.find(&cell);
    return it != Cells.end() && (includeAnimating || !it->second.Animating);
  }
  void Show(GridCell& cell, int32_t value) override { Shown.push_back(At(&cell) + "=" + std::to_string(value)); }
  int32_t TryTakePickups(GridCell& cell, GridCell* target) override {
    auto it = Cells.find(&cell);
    // A missing pickup and one already taken both give 0 and leave no record. After a Put with 3
    // icons, the first take returns 3 and a second returns 0.
    if (it == Cells.end() || it->second.Animating) return 0;
    it->second.Animating = true;
    // A null target is written as "player" instead of At's "none", so a pickup taken from (3, 3)
    // with no target cell reads "3,3->player".
    Taken.push_back(At(&cell) + "->" + (target ? At(target) : "player"));
    return it->second.Icons;
  }
  void OnPickedUp(GridCell& cell, UnitType unit) override {
    PickedUp.push_back(At(&cell) + " " + std::string(engine::EnumNames<UnitType>::name(unit)));
  }

  // An existing entry is replaced and its animating mark dropped, which makes the cell's pickup
  // ready to be taken again.
  void Put(const GridCell* cell, ResourceType type, int32_t icons = 1) { Cells[cell] = {type, icons, false}; }

  std::map<const GridCell*, Pickup> Cells;
  std::vector<std::string> Taken;
  std::vector<std::string> Shown;
  std::vector<std::string> PickedUp;
};

// An icon that remembers what it was made with.
struct TestIcon : test_support::NullAnimatedIcon {
  // The icon keeps the text built by the display that made it, so a test that gets hold of the
  // icon later can tell its kind and its cell or value.
  explicit TestIcon(std::string what) : What(std::move(what)) {}
  std::string What;
};

// Frame and button calls go straight to Calls. Touch and selection calls pass through
// RecordSelection, which may drop them, and the tutorial's highlights have a list of their own, so
// their order against the other calls is not kept.
class RecordingInterface : public test_support::NullRealmInterfaceManager {
 public:
  void FrameStepUpdate(float delta, bool blocking) override {
    // The step is written with all six decimals, as "Frame:0.500000", not in the camera's
    // shortened form.
    Calls.push_back("Frame:" + std::to_string(delta) + (blocking ? ",blocking" : ""));
  }
  void GlobalOnButtonClicked(engine::SceneObject*) override { Calls.push_back("Button"); }
  // Shown takes a share in the icon and keeps it even after RemoveAnimatedIcon, so an address in
  // Removed can still be matched with an icon that was shown. Removed itself owns nothing.
  void ShowAnimatedIcon(std::shared_ptr<AnimatedIcon2D> icon) override { Shown.push_back(std::move(icon)); }
  void RemoveAnimatedIcon(const AnimatedIcon2D& icon) override { Removed.push_back(&icon); }
  void ShowGridCellIcon(VorudizovEdade::GridCell& cell, const std::string& id,
                        const GridCellIconStyle& style) override {
    // Just the latest icon is remembered; each call overwrites the cell, id and style of the one
    // before.
    IconCell = &cell;
    IconId = id;
    IconStyle = style;
  }
  void OnFingerDown() override { RecordSelection("FingerDown"); }
  bool OnGridCellClicked(GridCell& cell, engine::SceneObject*) override {
    RecordSelection("Clicked " + At(&cell));
    return HandlesClicks;
  }
  bool TryChangeSelection(const SelectionItem* item) override {
    // A null item is written as "none". The attempt is recorded before the answer, so one turned
    // down by RefuseSelection is in Calls as well.
    RecordSelection(std::string("TryChange ") + (item ? Item(*item) : "none"));
    return !RefuseSelection;
  }
  void ChangeSelectionActual(const SelectionItem& item, bool forced) override {
    RecordSelection("ChangeActual " + Item(item) + (forced ? " forced" : ""));
  }
  void OnItemReselected(const SelectionItem& item) override { RecordSelection("Reselected " + Item(item)); }
  bool CellHasActionIcon(const GridCell& cell, std::string_view id) const override {
    // ReminderCells is a short way to give a cell this one icon; the same id listed in ActionIcons
    // works too. Any other id is looked up in ActionIcons alone.
    if (id == "CraftingReminder" && ReminderCells.count(&cell) != 0) return true;
    auto it = ActionIcons.find(&cell);
    return it != ActionIcons.end() && it->second.count(std::string(id)) != 0;
  }
  bool IsOptionsPanelShowingActionIcons() const override { return ShowingActionIcons; }

  // ---- the tutorial's highlights, each recorded in Highlights ----
  bool TryHighlightButton(std::string_view path, bool on) override {
    // Paths that fail are recorded as well, and a path in UnresolvedPaths gives false both for
    // switching on and for switching off.
    Highlights.push_back("Button " + std::string(path) + (on ? " on" : " off"));
    return UnresolvedPaths.count(std::string(path)) == 0;
  }
  bool IsActiveTabButton(std::string_view path) const override { return ActiveTabs.count(std::string(path)) != 0; }
  void HighlightPickup(GridCell& cell, bool on) override {
    Highlights.push_back("Pickup " + At(&cell) + (on ? " on" : " off"));
    // Switching off forgets the highlighted cell whichever cell is named: on for one cell and then
    // off for another leaves none highlighted.
    PickupCell = on ? &cell : nullptr;
  }
  GridCell* HighlightedPickupCell() const override { return PickupCell; }
  bool TryHighlightCellIconsOfType(GridCell* cell, const std::string& type, bool on) override {
    // Here a null cell means no single cell was named and is written as "all", not as At's "none".
    Highlights.push_back("Icons " + (cell ? At(cell) : std::string("all")) + " " + type + (on ? " on" : " off"));
    return true;
  }
  void HighlightQuestPanel(bool on) override { Highlights.push_back(std::string("QuestPanel") + (on ? " on" : " off")); }
  void HighlightWorkerPanel(bool on) override { Highlights.push_back(std::string("WorkerPanel") + (on ? " on" : " off")); }
  void HighlightAdvisorIcon(bool on) override { Highlights.push_back(std::string("AdvisorIcon") + (on ? " on" : " off")); }
  void DismissAdvicePanel() override { Highlights.push_back("DismissAdvice"); }
  // HighlightedWidgets is filled by the test; the highlight calls above do not add to it.
  bool IsWidgetHighlighted(const engine::SceneObject& widget) const override {
    return HighlightedWidgets.count(&widget) != 0;
  }

  // Gives "mobile 3,4" or "cell 3,4" for a selection at (3, 4). The tutorial runner's record uses
  // the same text, so the two lists can be compared.
  static std::string Item(const SelectionItem& item) {
    return (item.IsMobileSelection() ? "mobile " : "cell ") + At(item.Cell());
  }
  void RecordSelection(std::string call) {
    if (RecordsSelection) Calls.push_back(std::move(call));
  }

  // Off: the touch and selection calls are answered but not recorded (for
  // tests that follow only the frame and button calls).
  bool RecordsSelection = true;
  bool HandlesClicks = false;
  bool RefuseSelection = false;
  bool ShowingActionIcons = false;
  std::set<const GridCell*> ReminderCells;
  // The action icons each cell shows, by id.
  std::map<const GridCell*, std::set<std::string>> ActionIcons;
  std::vector<std::string> Calls;
  std::vector<std::shared_ptr<AnimatedIcon2D>> Shown;
  std::vector<const AnimatedIcon2D*> Removed;
  VorudizovEdade::GridCell* IconCell = nullptr;
  std::string IconId;
  GridCellIconStyle IconStyle;
  std::vector<std::string> Highlights;
  std::set<std::string> UnresolvedPaths;
  std::set<std::string> ActiveTabs;
  std::set<const engine::SceneObject*> HighlightedWidgets;
  GridCell* PickupCell = nullptr;
};

// What the panel managers of a realm scene were asked, kept apart from the
// panel manager so that it outlives the scene (a reload makes a new one).
struct PanelLog {
  // A plain count, since the call that raises it carries no text or other value to keep.
  int Disconnects = 0;
  std::vector<LocalizedStringID> Warnings;
  // The opponent's name of each search end; "<none>" when none was found.
  std::vector<std::string> Matches;
  std::vector<std::string> Motds;
  // Each advisor shown: "<mode>:<text>".
  std::vector<std::string> Advisors;
  // Runs when the disconnect panel is shown.
  std::function<void()> OnDisconnectPanel;
};

// Every entry point opens its panel. The selection panels go to Shown, the
// other entry points to Calls; the error panels, the search ends and the
// messages of the day also to the log.
class RecordingPanels : public test_support::NullRealmPanelManager {
 public:
  // A manager made this way has a log to itself. To follow several managers in turn, make the log
  // first and pass it to each; it must not be null, because the recording methods use it
  // unchecked.
  RecordingPanels() : Log(std::make_shared<PanelLog>()) {}
  explicit RecordingPanels(std::shared_ptr<PanelLog> log) : Log(std::move(log)) {}

  void ShowDisconnectPanel() override {
    // The count goes up before the callback runs, so the callback already sees this disconnect in
    // it. The check is needed because calling an empty std::function throws.
    ++Log->Disconnects;
    if (Log->OnDisconnectPanel) Log->OnDisconnectPanel();
  }
  void ShowWarningPanel(LocalizedStringID text) override { Log->Warnings.push_back(text); }
  GamePanelType ActivePanelType() const override { return Active; }
  bool ActivePanelIsOverlay() const override { return Overlay; }
  bool HasActiveModalPanel() const override { return Modal; }
  void HideCurrentPanel(bool fade) override {
    Calls.push_back(std::string("Hide:") + (fade ? "fade" : "now"));
    // Hiding ends just the overlay state. Active, Modal and Visible keep what the test gave them,
    // so ActivePanelType still names the same panel afterwards.
    Overlay = false;
  }
  // Visible is set by the test alone: a TryShow call that reports success does not make its panel
  // visible here.
  bool IsPanelVisible(GamePanelType type) const override { return Visible.count(type) != 0; }
  bool TryShowSeasonChangePanel(SeasonType season) override {
    Calls.push_back("SeasonChange:" + std::string(engine::EnumNames<SeasonType>::name(season)));
    return true;
  }
  bool TryShowMotdMessage(const std::string& text, ButtonHandler onAccept) override {
    Calls.push_back("Motd:" + text);
    Log->Motds.push_back(text);
    // The handler is stored and not called; a test accepts the message by calling MotdAccept. A
    // later message replaces the handler, while both texts stay in the lists.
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
    Calls.push_back(std::string("Matchmaking:") + (found ? "found" : "none") + "," + (failed ? "failed" : "ok") +
                    "," + name);
    Log->Matches.push_back(found ? name : std::string("<none>"));
  }
  void OnAddFriendStatusChanged(const std::string& name, const std::string& status) override {
    Calls.push_back("AddFriend:" + name + "," + status);
  }
  void UpdateUserAvatar(const PortraitConfig&) override { Calls.push_back("Avatar"); }
  bool TryShowChurchPanel(GridCell& church) override { return Record("Church " + At(&church)); }
  bool TryShowUnitSelectionPanel(GridCell& cell) override { return Record("UnitSelection " + At(&cell)); }
  bool TryShowCraftingItemMenuPanel(GridCell& cell, bool craftStart, CraftingItemType type, int32_t index,
                                    GridCell* unitCell) override {
    // For cell (3, 4), a craft start, index 2 and no unit cell, the text begins "CraftingItemMenu
    // 3,4 start", goes on with the type's name and ends in "2 none".
    return Record("CraftingItemMenu " + At(&cell) + (craftStart ? " start " : " ") +
                  std::string(engine::EnumNames<CraftingItemType>::name(type)) + " " + std::to_string(index) + " " +
                  At(unitCell));
  }
  void TryShowCraftingResultPanel(GridCell& cell) override { Record("CraftingResult " + At(&cell)); }
  void TryShowEquipmentCraftingResultPanel(GridCell& cell) override { Record("EquipmentResult " + At(&cell)); }
  void TryShowCraftingFailedPanel(GridCell& cell) override { Record("CraftingFailed " + At(&cell)); }
  bool IsCraftingItemPanelStartingCraft() const override { return CraftStartPanel; }
  bool TryShowTutorialAdvisor(AdvisorPanelMode mode, const std::string& message, bool, bool) override {
    // The text is logged even when ShowsAdvisor makes the answer false, so an entry proves that
    // the advisor was asked for, not that it was accepted. The two flags are left out of it.
    Log->Advisors.push_back(std::string(engine::EnumNames<AdvisorPanelMode>::name(mode)) + ":" + message);
    return ShowsAdvisor;
  }
  void HideAdvisor(AdvisorPanelMode mode) override {
    // Kept in this object and not in the log, so the list goes when the panel manager does.
    HiddenAdvisors.push_back(std::string(engine::EnumNames<AdvisorPanelMode>::name(mode)));
  }
  ::SetupsPanelGroupTabType CurrentSetupsPanelGroupTab() const override { return SetupsTab; }
  std::string ArmySetupPanelSwordsmenItemName() const override { return SwordsmenItem; }
  bool TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType tab) override {
    SetupsShown.push_back(tab);
    return true;
  }
  ::SetupsPanelGroupTabType SetupsTab = ::SetupsPanelGroupTabType::None;
  std::string SwordsmenItem;
  std::vector<std::string> HiddenAdvisors;
  std::vector<::SetupsPanelGroupTabType> SetupsShown;

  // The answer is always true, which the bool methods pass on as a panel that opened; the void
  // ones drop it.
  bool Record(const std::string& call) {
    Shown.push_back(call);
    return true;
  }

  GamePanelType Active = GamePanelType::None;
  // The crafting item panel is up to start a craft.
  bool CraftStartPanel = false;
  bool ShowsAdvisor = true;
  bool Modal = false;
  bool Overlay = false;
  std::set<GamePanelType> Visible;
  ButtonHandler MotdAccept;
  std::vector<std::string> Shown;
  std::vector<std::string> Calls;
  std::shared_ptr<PanelLog> Log;
};

// Counts itself in and out through Alive, so the counter must outlive the bar. In this way a test
// notices bars that were never released or were released too early.
struct RecordingBar : test_support::NullCellProgressDisplay {
  explicit RecordingBar(int32_t* alive) : Alive(alive) { ++*Alive; }
  ~RecordingBar() override { --*Alive; }
  void PlaceAt(const VorudizovEdade::GridCell& cell) override { Cell = &cell; }
  void SetValue(float value) override { Value = value; }
  void SetForegroundColour(engine::Color colour) override { Colour = colour; }
  int32_t* Alive;
  const VorudizovEdade::GridCell* Cell = nullptr;
  // Starts below zero so that a bar set to 0 can be told from one whose value was never set.
  float Value = -1.0f;
  engine::Color Colour;
};

// Cells stand at (x, 0, y); the finger is on FingerCell.
class RecordingDisplays : public test_support::NullRealmDisplays {
 public:
  void UpdateMigratingBirds() override { Calls.push_back("Birds"); }
  void UpdateCarts() override { Calls.push_back("Carts"); }
  void CameraInstructorFrameStep() override { Calls.push_back("Instructor"); }
  void AddCameraPanInstruction(VorudizovEdade::GridCell& cell, float seconds) override {
    Calls.push_back("Pan " + At(&cell) + " " + std::to_string(seconds));
  }
  void AddCameraWaitInstruction(float seconds) override { Calls.push_back("Wait " + std::to_string(seconds)); }
  void UpdateWaterSources() override { Calls.push_back("Water"); }
  void UpdateWaterSourceSeasons() override { Calls.push_back("WaterSeason"); }
  // Counted instead of written down: one pass over the 12 x 12 grid would otherwise add 144 lines
  // to Calls.
  void CellFrameStep(VorudizovEdade::GridCell&) override { ++CellSteps; }
  void StructuresFrameStep() override { Calls.push_back("Structures"); }
  engine::Vector3 CellPosition(const GridCell& cell) const override {
    // The cell's y becomes the world's z. Cell (3, 5) stands at (3, 0, 5), which the recording
    // camera puts at screen point (30, 50).
    return {static_cast<float>(cell.X), 0.0f, static_cast<float>(cell.Y)};
  }
  engine::Vector3 CellPosition2D(const GridCell& cell) const override { return CellPosition(cell); }
  GridCell* GetCell(const engine::Ray& ray) const override {
    // The ray is kept for the test but does not choose the cell; FingerCell is the answer wherever
    // the ray points, null included.
    Rays.push_back(ray);
    return FingerCell;
  }
  bool HasMobileDisplay(const GridCell& cell) const override { return MobileCells.count(&cell) != 0; }
  bool IsBlacksmithDisplay(const GridCell& cell) const override { return BlacksmithCells.count(&cell) != 0; }
  void OnStructureSelected(GridCell& cell) override { Calls.push_back("OnSelection " + At(&cell)); }
  void UpdateProgressBarPositions() override { Calls.push_back("ProgressBars"); }
  engine::Vector2 RegionWorldSize() const override { return WorldSize; }
  bool RegionGridDirty() const override { return Dirty; }
  // Dirty stays set through any number of RegionGridDirty calls until this one clears it, as
  // nothing else here does.
  void ClearRegionGridFlags() override { Dirty = false; }
  void RegenerateClouds() override { Calls.push_back("Clouds"); }
  void UpdateDirtyBatches() override { Calls.push_back("Batches"); }
  // The icon's text carries the value, as in "Pickup:5", and PickupStart holds the start point of
  // the latest icon only. No line goes to Calls.
  std::shared_ptr<AnimatedIcon2D> CreatePickupValueIcon(int32_t value, engine::Vector3 start) override {
    PickupStart = start;
    return std::make_shared<TestIcon>("Pickup:" + std::to_string(value));
  }
  std::shared_ptr<AnimatedIcon2D> CreateExtinguishedStructureIcon(VorudizovEdade::GridCell& cell,
                                                                  VorudizovEdade::GridCell*) override {
    return std::make_shared<TestIcon>("Extinguished:" + std::to_string(cell.X) + "," + std::to_string(cell.Y));
  }
  std::shared_ptr<AnimatedIcon2D> CreateTutorialCellHighlight(VorudizovEdade::GridCell& cell, bool hold) override {
    return std::make_shared<TestIcon>(std::string(hold ? "Hold:" : "Select:") + std::to_string(cell.X) + "," +
                                      std::to_string(cell.Y));
  }
  std::unique_ptr<ICellProgressDisplay> CreateCellProgressDisplay(int32_t barWidth) override {
    BarWidths.push_back(barWidth);
    // The bar belongs to the caller, and LastBar is a bare pointer that may be used only while the
    // caller keeps it. LiveBars tells how many bars still exist; as each bar points to that
    // counter, this object must not be moved or destroyed before them.
    auto bar = std::make_unique<RecordingBar>(&LiveBars);
    LastBar = bar.get();
    return bar;
  }

  GridCell* FingerCell = nullptr;
  std::set<const GridCell*> MobileCells;
  std::set<const GridCell*> BlacksmithCells;
  engine::Vector2 WorldSize{40.0f, 30.0f};
  bool Dirty = false;
  int32_t CellSteps = 0;
  engine::Vector3 PickupStart;
  std::vector<int32_t> BarWidths;
  int32_t LiveBars = 0;
  RecordingBar* LastBar = nullptr;
  // Mutable because GetCell is const and still has to record its ray.
  mutable std::vector<engine::Ray> Rays;
  std::vector<std::string> Calls;
};

// Selections are allowed on AllowedCells only.
class RecordingTutorialRunner : public test_support::NullRealmTutorialRunner {
 public:
  void FrameStepUpdate(float) override { Calls.push_back("Frame"); }
  void OnButtonClicked(engine::SceneObject*) override { Calls.push_back("Button"); }
  bool IsButtonEnabled(engine::SceneObject&) const override { return ButtonEnabled; }
  void OnFingerDownOnCell(GridCell& cell) override { Calls.push_back("FingerDown " + At(&cell)); }
  bool IsSelectionAllowed(const GridCell& cell) const override { return AllowedCells.count(&cell) != 0; }
  void OnItemSelected(const SelectionItem& item) override {
    Calls.push_back("Selected " + RecordingInterface::Item(item));
  }
  void OnPickupCollected(GridCell& cell) override { Calls.push_back("PickupCollected " + At(&cell)); }
  bool IsWaitingFingerHeld() const override { return WaitingFingerHeld; }
  // A fixed point with a fraction in it, which the camera's record writes as "(8,0.75,9)", so a
  // move to it is easy to pick out.
  engine::Vector3 FirstCameraPosition() const override { return {8.0f, 0.75f, 9.0f}; }
  void OnCellHeldCompleted(GridCell& cell) override { Calls.push_back("CellHeld " + At(&cell)); }
  GridCell* FocusCell() const override { return Focus; }
  bool IsWaitingForWorldSelection() const override { return WaitingWorldSelection; }

  // Empty at the start, so every selection is refused until the test adds cells.
  std::set<const GridCell*> AllowedCells;
  bool WaitingFingerHeld = false;
  GridCell* Focus = nullptr;
  bool WaitingWorldSelection = false;
  // One answer for all buttons; the widget asked about is not looked at.
  bool ButtonEnabled = true;
  std::vector<std::string> Calls;
};

// The realm state's services with every scene part present (each can be
// taken away) and the controller's answers set by hand.
class SceneServices : public RecordingServices {
 public:
  // There is no switch for the runner, nor for the pickups: both are always present. Runner is not
  // owned and must stay alive as long as it is set.
  IRealmTutorialRunner* TutorialRunner() const override { return Runner ? Runner : &Tutorial; }
  IRealmCamera* RealmCamera() const override { return WithCamera ? &Camera : nullptr; }
  IRealmInterfaceManager* InterfaceManager() const override { return WithInterface ? &Interface : nullptr; }
  IRealmPanelManager* PanelManager() const override { return WithPanels ? &Panels : nullptr; }
  IRealmPickups* Pickups() const override { return &PickupsDisplay; }
  IRealmDisplays* Displays() const override { return WithDisplays ? &CellDisplays : nullptr; }
  const ClientRealmUISetup* RealmUISettings() const override { return &UISettings; }
  std::string UserName() const override { return User; }
  bool HasCrossDissolveTexture() const override { return CrossDissolving; }
  VorudizovEdade::GridCell* FingerHeldCell(float& secondsHeld) const override {
    // The seconds are written even when no cell is held, so a test sets HeldCell and HeldSeconds
    // together.
    secondsHeld = HeldSeconds;
    return HeldCell;
  }
  void ClearFingerHeldCell() override {
    // Cell and time are reset together, so the next FingerHeldCell gives null and 0. The counter
    // shows that the clear was asked for, even when nothing was held.
    ++HeldCellClears;
    HeldCell = nullptr;
    HeldSeconds = 0.0f;
  }
  void ShowMessageBarText(const std::string& text, bool overlay, float extraTime, bool truncate) override {
    // The base class still gets the call, so what it does with a message is kept; only the options
    // are added here. An overlay text with 1.5 extra seconds and truncation gives
    // "overlay,1.500000,truncate".
    RecordingServices::ShowMessageBarText(text, overlay, extraTime, truncate);
    BarOptions.push_back(std::string(overlay ? "overlay" : "normal") + "," + std::to_string(extraTime) +
                         (truncate ? ",truncate" : ""));
  }
  void ShowLiveOpsMessage(const std::string& text, bool overlay, float extraTime, bool truncate) override {
    // Text and options share one entry, such as "Hello|normal,0.000000", and nothing goes to
    // BarOptions.
    LiveOps.push_back(text + "|" + (overlay ? "overlay" : "normal") + "," + std::to_string(extraTime) +
                      (truncate ? ",truncate" : ""));
  }
  void LoadPvPBattleLevel() override { ++DuelLoads; }
  ClientContextualAdvisor* ContextualAdvisor() const override { return Advisor; }
  // Replaces the base class's answer, so in a SceneRealm it is Blocking that a test must set;
  // BlockingOrder has no effect there.
  bool HasBlockingPendingOrder() const override { return Blocking; }
  int32_t QualityOptionIndex() const override { return Quality; }

  bool WithCamera = true;
  bool WithInterface = true;
  bool WithPanels = true;
  bool WithDisplays = true;
  bool CrossDissolving = false;
  bool Blocking = false;
  std::string User = "player";
  GridCell* HeldCell = nullptr;
  float HeldSeconds = 0.0f;
  int HeldCellClears = 0;
  int32_t DuelLoads = 0;
  int32_t Quality = 0;
  ClientContextualAdvisor* Advisor = nullptr;
  ClientRealmUISetup UISettings;
  std::vector<std::string> BarOptions;
  std::vector<std::string> LiveOps;
  // The doubles are mutable because the const getters above hand out pointers through which
  // callers change them.
  mutable RecordingCamera Camera;
  mutable RecordingInterface Interface;
  mutable RecordingPanels Panels;
  mutable RecordingPickups PickupsDisplay;
  mutable RecordingDisplays CellDisplays;
  mutable RecordingTutorialRunner Tutorial;
  // A runner that takes the recording one's place.
  IRealmTutorialRunner* Runner = nullptr;
};

// Components set by hand: a collector of one resource with a range, a
// castle, a town building, or a road.
class TestStructure final : public VorudizovEdade::SharedStructure {
 public:
  using SharedStructure::SharedStructure;
  // Upgrades take no time at any level, and InitialiseStates takes nothing from its reader, so a
  // structure has just the components that the Make methods give it.
  int32_t UpgradeSeconds(int32_t) const override { return 0; }
  void InitialiseStates(VorudizovEdade::RealmState*, VorudizovEdade::GridCell*, TextReader&) override {}

  // Each Make method sets one component and leaves the others alone, so a structure can be given
  // several. A second call for the same component replaces it with a fresh one.
  void MakeCollector(ResourceType resource, int32_t range) {
    m_collectorState = std::make_unique<VorudizovEdade::CollectorState>();
    m_collectorState->CollectedResource = resource;
    m_collectorState->SetCollectionRangeWord(range);
  }
  void MakeCastle() { m_townCastleState = std::make_unique<VorudizovEdade::TownCastleState>(); }
  void MakeTownBuilding() { m_townBuildingState = std::make_unique<VorudizovEdade::TownBuildingState>(); }
  // A road joined towards the directions of the mask's bits.
  void MakePath(uint8_t explicitConnections) {
    m_pathState = std::make_unique<VorudizovEdade::PathState>();
    // The mask is stored as given; neighbouring roads are not changed to match, so a test joins
    // both ends itself.
    m_pathState->ExplicitConnectionMask = explicitConnections;
  }
};

// Opens the realm state's protected timers to the tests.
class ExposedState : public ClientRealmState {
 public:
  using ClientRealmState::ClientRealmState;
  // A reference to the optional itself, so a test can start, replace or remove the timer as well
  // as read it.
  std::optional<VorudizovEdade::EventTimer>& Season() { return m_seasonTimer; }
  std::optional<VorudizovEdade::EventTimer>& Advisor() { return m_advisorTimer; }
};

// A realm state over the 12 x 12 test grid, every cell open, with the scene
// doubles as its services.
struct SceneRealm {
  // Regions of 4 x 4 cells, three each way, make the 12 x 12 grid. OpenAllCells has 12 written
  // into its loops, so a change of size must be made in both places.
  explicit SceneRealm(::RealmModeType mode = ::RealmModeType::Normal)
      : Regions(4, 4, 3, 3), Grid(12, 12, Regions), State(&Services, mode, Grid) {
    OpenAllCells();
  }
  ~SceneRealm() {
    // Runs before any member is destroyed, while the structures and the state are both alive.
    // Without it the cells would keep pointers to freed structures, and the state would not be
    // told that they are gone.
    for (auto& structure : Structures) {
      structure->GridCell->Structure = nullptr;
      State.OnStructureDestroyed(*structure);
    }
  }

  // Every region's default values, every cell unlocked and linked to its
  // neighbours.
  void OpenAllCells() {
    Regions.InitialiseDefaultValues();
    for (int32_t y = 0; y < 12; ++y)
      for (int32_t x = 0; x < 12; ++x) Grid.Cell(x, y)->LockType = VorudizovEdade::GridCellLockingType::Unlocked;
    // Linking is a pass of its own, so by the time the first cell looks up its neighbours every
    // cell of the grid is unlocked.
    for (int32_t y = 0; y < 12; ++y)
      for (int32_t x = 0; x < 12; ++x) Grid.Cell(x, y)->SetNeighbours();
  }

  // The returned set is the one DeserializeState gives. The reader lives only for this call, so
  // each Read starts at the beginning of its own text.
  ClientRealmState::CellSet Read(const std::string& stream) {
    StringTextReader reader(stream);
    return State.DeserializeState(reader);
  }
  GridCell* Cell(int32_t x, int32_t y) const { return Grid.Cell(x, y); }
  // A tutorial in its first section, at the script's start.
  void StartTutorial() {
    StringTextReader reader("7\n0 0 10 0\na\n");
    // The same path as Read, with the returned cell set dropped.
    State.DeserializeState(reader);
  }
  GridCell* Typed(int32_t x, int32_t y, ::GridCellType type) const {
    GridCell* cell = Cell(x, y);
    // Written straight into the cell: the state is not told, so whatever it worked out earlier
    // from the old type is not renewed by this call.
    cell->CellType = type;
    return cell;
  }
  // A structure on the cell, known to the state.
  TestStructure& Build(GridCell* cell) {
    // The list owns the structure. The cell is linked before the state is told, so the state finds
    // the structure on its cell when it looks. Components come later, through Make calls on the
    // result, and are not there yet during OnStructureCreated.
    Structures.push_back(std::make_unique<TestStructure>(&State, cell));
    cell->Structure = Structures.back().get();
    State.OnStructureCreated(*Structures.back());
    // The reference stays good when more structures are built, because the list may move its
    // pointers but not the objects they point to.
    return *Structures.back();
  }

  // Members are built in this order, which the constructor relies on: Grid takes Regions, and
  // State takes Services and Grid. They are destroyed in reverse, so Services and its doubles
  // outlive the state that points to them.
  SceneServices Services;
  testing_realm::TestRegionGrid Regions;
  testing_realm::TestHexGrid Grid;
  ExposedState State;
  std::vector<std::unique_ptr<TestStructure>> Structures;
};

// An army of count swordsmen stationed at (3, 3), all assigned.
inline void GiveArmy(ClientRealmState& state, int32_t count) {
  // Any earlier army is thrown away, and a count of 0 leaves an empty configuration, not a null
  // one.
  state.MilitaryConfig = std::make_unique<::MilitaryConfig>();
  // Ids run from 1, so a count of 2 gives units 1 and 2.
  for (int32_t id = 1; id <= count; ++id) {
    auto unit = std::make_unique<::MilitaryConfig::Unit>();
    unit->ID(id);
    unit->Type(UnitType::Swordsmen);
    unit->GridCellX(3);
    unit->GridCellY(3);
    // The unit is moved away here, so the assigned entry below is made from the id and not from
    // the unit. Each swordsman is thus in both lists, as two separate objects with one id.
    state.MilitaryConfig->AddUnitToAvailableUnits(std::move(unit));
    state.MilitaryConfig->AddUnitToAssignedUnits(std::make_unique<::MilitaryConfig::ArmyUnitConfig>(id, id, 0));
  }
}

}  // namespace realm_client_testing
