/*
 * Lets a realm scene run in a test with inert collaborators: commands return at once and queries
 * give fixed answers. No class here declares a field, so a call made earlier does not change a
 * later answer, and these overrides set no call order. Three doubles do slightly more: the
 * services forward a bar text, the camera builds its rays from its own overridable getters, and
 * the legal updater runs its callback. The classes sit in a nested namespace so that its
 * using-directive does not spread into test_support; the using lines at the end lift each name
 * out, and a new double needs one there too.
 */
#pragma once
// The do-nothing doubles of the realm scene's interfaces: each answers as a
// scene without that part would (no panel shown, no cell under a ray, the
// camera always controllable, every button enabled). A test double that
// cares about a few operations derives from one of these and overrides
// those. NullRealmServices reads the scene's sections with the realm's own
// readers and shows a message-bar text as a plain message.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/TextReader.h"
#include "engine/render/geometry.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/IRealmCamera.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/IRealmPickups.h"
#include "realm/client/IRealmTutorialRunner.h"
#include "realm/client/RealmSceneParts.h"
#include "realm/client/SilentRealmServices.h"
#include "realm/rules/SharedHuntingPrey.h"
#include "tutorial/client/ClientRealmTutorial.h"

namespace test_support {
namespace null_realm_scene {

using namespace ZarizadirEzoder;
using VorudizovEdade::GridCell;

// Keeps everything SilentRealmServices does and replaces only the message-bar call, so both kinds
// of message arrive through ShowMessage.
class NullRealmServices : public SilentRealmServices {
 public:
  // The overlay flag, the extra time and the number truncation are dropped here. A test that
  // checks any of them has to override this method, because ShowMessage receives the text alone.
  void ShowMessageBarText(const std::string& text, bool /*overlay*/, float /*extraTime*/,
                          bool /*truncateNumbers*/) override {
    ShowMessage(text);
  }
};

// A camera that never moves: Set, Drag, Zoom and the pan calls store nothing, so position, look-at
// point and zoom read the same before and after them. Both ray methods end in the two MainCamera
// getters, which lets a derived double aim the camera by overriding just those.
class NullRealmCamera : public IRealmCamera {
 public:
  // Stays true even after SetIsInputLocked(true), since the lock is not remembered. A test of
  // locked input needs a double that keeps the flag.
  bool Controllable() const override { return true; }
  bool PanIsBlocking() const override { return false; }
  void SetIsInputLocked(bool /*locked*/) override {}
  bool ZoomUsed() const override { return false; }
  void ClearZoomUsed() override {}
  // Fixed at 1 whatever was passed to Set or Zoom: after Set(p, 0.5f) this still returns 1.0f.
  float NormalisedZoom() const override { return 1.0f; }
  engine::Vector3 LookAtPos() const override { return {}; }
  void Set(engine::Vector3 /*lookAt*/, float /*zoom*/) override {}
  void SetBoundaries(const VorudizovEdade::RegionGrid& /*regionGrid*/) override {}
  void UpdateCameraBoundariesWhenRegionGridChanged(const VorudizovEdade::RegionGrid& /*regionGrid*/,
                                                   engine::Vector3 /*position*/,
                                                   bool /*panIntoNewArea*/) override {}
  // The pan is refused and onComplete is dropped without being called. Code that continues only
  // from that callback will not continue with this double, so such a test has to override this and
  // call it.
  bool TryBeginPan(engine::Vector3 /*target*/, float /*seconds*/, float /*zoom*/,
                   PanCompleteCallback /*onComplete*/, bool /*blockSelections*/) override {
    return false;
  }
  void StartDrag() override {}
  void Drag(engine::Vector2 /*screenDelta*/, engine::Vector3 /*lookAt*/) override {}
  void EndDrag() override {}
  void Zoom(float /*delta*/) override {}
  void Destroy() override {}
  void SetSeason(SeasonType /*season*/, const CameraInfo* /*info*/) override {}
  void SetParticlesDirty() override {}
  void SetParticleNames(const std::string& /*holder*/, const std::string& /*system*/) override {}
  void Update() override {}
  engine::Vector3 MainCameraPosition() const override { return {}; }
  engine::Vector3 MainCameraForward() const override { return engine::Vector3::forward(); }
  // The screen point is ignored, so (0, 0) and (100, 50) give the same ray. Position and direction
  // come from virtual calls, so overriding either getter changes this ray as well.
  engine::Ray MainCameraRay(engine::Vector2 /*screenPoint*/) const override {
    return {MainCameraPosition(), MainCameraForward()};
  }
  // Goes through the virtual MainCameraRay, so a test that overrides that one method steers both
  // ray queries and they cannot disagree.
  engine::Ray ScreenPointToRay(engine::Vector2 screenPoint) const override {
    return MainCameraRay(screenPoint);
  }
  // No world point has a place on the screen, not even one lying on the ray that ScreenPointToRay
  // returns. The two methods are therefore not inverses of each other here.
  std::optional<engine::Vector3> WorldToScreenPoint(engine::Vector3 /*world*/) const override {
    return std::nullopt;
  }
  // Zero, so a test whose code scales by the screen height has to override this; a float division
  // by it gives infinity or NaN, not a usable ratio.
  float ScreenHeight() const override { return 0.0f; }
  // True for each position and radius, including after SetBoundaries, which keeps no limits to
  // test against.
  bool IsInsideLimits(engine::Vector3 /*position*/, float /*radius*/) const override { return true; }
};

// Accepts a position, a value and a colour and forgets them. NullRealmDisplays does not hand this
// out; a double that must return a non-null progress display can override
// CreateCellProgressDisplay and return one of these.
class NullCellProgressDisplay : public ICellProgressDisplay {
 public:
  void PlaceAt(const GridCell& /*cell*/) override {}
  void SetValue(float /*value*/) override {}
  void SetForegroundColour(engine::Color /*colour*/) override {}
};

// Displays for a world in which nothing is drawn: cell lookups find nothing, cell queries say no,
// and the factories return empty pointers. Calling code therefore has to cope with a missing icon
// or progress bar when it runs against this class.
class NullRealmDisplays : public IRealmDisplays {
 public:
  void UpdateMigratingBirds() override {}
  void UpdateCarts() override {}
  void CameraInstructorFrameStep() override {}
  // Pan and wait instructions are discarded when added, so this stays false: after
  // AddCameraWaitInstruction(5.0f) the scene still sees no instruction in progress, and no game
  // time has to pass first.
  bool IsProcessingCameraInstructions() const override { return false; }
  void AddCameraPanInstruction(GridCell& /*cell*/, float /*seconds*/) override {}
  void AddCameraWaitInstruction(float /*seconds*/) override {}
  void UpdateWaterSources() override {}
  void UpdateWaterSourceSeasons() override {}
  void CellFrameStep(GridCell& /*cell*/) override {}
  void StructuresFrameStep() override {}
  void MobileFrameStep(::SharedMobile& /*mobile*/, float /*deltaGameTime*/) override {}
  // Each cell gets the same default position, here and in CellPosition2D. Code that compares or
  // sorts cells by position cannot tell two cells apart unless a test overrides these.
  engine::Vector3 CellPosition(const GridCell& /*cell*/) const override { return {}; }
  engine::Vector3 CellPosition2D(const GridCell& /*cell*/) const override { return {}; }
  // Null for any ray, so a pick through the camera's ray hits no cell. To simulate a tap on a
  // cell, override this and return the cell wanted.
  GridCell* GetCell(const engine::Ray& /*ray*/) const override { return nullptr; }
  bool HasMobileDisplay(const GridCell& /*cell*/) const override { return false; }
  bool IsSeaCell(const GridCell& /*cell*/) const override { return false; }
  bool IsBlacksmithDisplay(const GridCell& /*cell*/) const override { return false; }
  void OnStructureSelected(GridCell& /*cell*/) override {}
  void UpdateProgressBarPositions() override {}
  engine::Vector2 RegionWorldSize() const override { return {}; }
  // Agrees with ClearRegionGridFlags doing nothing: no dirty state is ever reported, so there is
  // none to clear.
  bool RegionGridDirty() const override { return false; }
  void ClearRegionGridFlags() override {}
  void ClearCellCreatures(GridCell& /*cell*/) override {}
  void InitialiseCellCreatures(GridCell& /*cell*/, bool /*force*/) override {}
  void RecreateBurnableStructureDisplays() override {}
  void OnCrossDissolveComplete() override {}
  void RegenerateClouds() override {}
  void UpdateDirtyBatches() override {}
  // This and the three icon factories below return an empty shared_ptr, not a NullAnimatedIcon.
  // Passing that result on to NullRealmInterfaceManager::ShowAnimatedIcon is harmless, as it does
  // not look at the pointer; a test that needs a real object can return a NullAnimatedIcon
  // instead.
  std::shared_ptr<AnimatedIcon2D> CreatePickupValueIcon(int32_t /*value*/,
                                                        engine::Vector3 /*start*/) override {
    return nullptr;
  }
  std::shared_ptr<AnimatedIcon2D> CreateWorkerAdjustmentIcon(int32_t /*amount*/, bool /*skilled*/,
                                                             engine::Vector3 /*start*/,
                                                             float /*delay*/) override {
    return nullptr;
  }
  std::shared_ptr<AnimatedIcon2D> CreateTutorialCellHighlight(GridCell& /*cell*/,
                                                              bool /*holdRequired*/) override {
    return nullptr;
  }
  std::shared_ptr<AnimatedIcon2D> CreateExtinguishedStructureIcon(GridCell& /*cell*/,
                                                                  GridCell* /*water*/) override {
    return nullptr;
  }
  // The caller would own the display, but receives an empty pointer whatever the bar width, so it
  // must check before calling PlaceAt or SetValue.
  std::unique_ptr<ICellProgressDisplay> CreateCellProgressDisplay(int32_t /*barWidth*/) override {
    return nullptr;
  }
};

// An icon object without a scene object behind it, for tests that need a non-null AnimatedIcon2D
// to pass around or compare by address.
class NullAnimatedIcon : public AnimatedIcon2D {
 public:
  // Returns false from the first call on, whatever time is passed. A test that needs an icon to
  // answer true for a while has to override this.
  bool Update(float /*now*/) override { return false; }
  // Null, so code that reaches through the icon to its scene object must check first.
  engine::SceneObject* Obzet() const override { return nullptr; }
};

// Nothing shown through this class can be found again. After ShowGridCellIcon with some id,
// CellHasActionIcon is still false, GridCellIconObject is null and TryRemoveGridCellIcon returns
// false. The answers agree with each other, but a test that follows an icon from showing to
// removal needs its own record.
class NullRealmInterfaceManager : public IRealmInterfaceManager {
 public:
  void FrameStepUpdate(float /*deltaGameTime*/, bool /*blockingMessagePending*/) override {}
  void PostRealmDeserialization(int32_t /*ackId*/, bool /*first*/) override {}
  void GlobalOnButtonClicked(engine::SceneObject* /*button*/) override {}
  void OnGridCellIconClicked(GridCell& /*cell*/, const std::string& /*iconType*/) override {}
  // The shared_ptr is taken by value and not stored, so an icon to which the caller keeps no other
  // reference is destroyed once the call is over.
  void ShowAnimatedIcon(std::shared_ptr<AnimatedIcon2D> /*icon*/) override {}
  void RemoveAnimatedIcon(const AnimatedIcon2D& /*icon*/) override {}
  void ShowGridCellIcon(GridCell& /*cell*/, const std::string& /*id*/,
                        const GridCellIconStyle& /*style*/) override {}
  void OnFingerDown() override {}
  bool OnGridCellClicked(GridCell& /*cell*/, engine::SceneObject* /*button*/) override { return false; }
  // The one Try method of this class that reports success, also for a null item. It neither
  // records the item nor calls ChangeSelectionActual, so a test that expects the selection to take
  // effect has to do that in an override.
  bool TryChangeSelection(const SelectionItem* /*item*/) override { return true; }
  void ChangeSelectionActual(const SelectionItem& /*item*/, bool /*forced*/) override {}
  void OnItemReselected(const SelectionItem& /*item*/) override {}
  bool CellHasActionIcon(const GridCell& /*cell*/, std::string_view /*iconId*/) const override {
    return false;
  }
  bool IsOptionsPanelShowingActionIcons() const override { return false; }
  engine::Transform* FindTransformInHierachicalPosition(std::string_view /*path*/) const override {
    return nullptr;
  }
  bool TryHighlightButton(std::string_view /*path*/, bool /*highlight*/) override { return false; }
  bool IsActiveTabButton(std::string_view /*path*/) const override { return false; }
  void HighlightPickup(GridCell& /*cell*/, bool /*highlight*/) override {}
  GridCell* HighlightedPickupCell() const override { return nullptr; }
  // The cell is a pointer and may be null; it is not dereferenced, and the answer is false either
  // way.
  bool TryHighlightCellIconsOfType(GridCell* /*cell*/, const std::string& /*iconType*/,
                                   bool /*highlight*/) override {
    return false;
  }
  void HighlightQuestPanel(bool /*highlight*/) override {}
  void HighlightWorkerPanel(bool /*highlight*/) override {}
  void HighlightAdvisorIcon(bool /*highlight*/) override {}
  void DismissAdvicePanel() override {}
  void OnPanelShowing(GamePanel& /*panel*/) override {}
  void OnPanelHidden(GamePanel& /*panel*/) override {}
  void HighlightWidget(engine::SceneObject& /*widget*/, bool /*highlight*/, float /*lifetime*/,
                       float /*startTime*/, float /*cycleTime*/) override {}
  bool IsWidgetHighlighted(const engine::SceneObject& /*widget*/) const override { return false; }
  // Mind the opposite sense of NullRealmTutorialRunner::IsButtonEnabled: false here and true there
  // both leave the button usable. A test that blocks a button through one of them must return the
  // matching value.
  bool IsButtonDisabled(const engine::SceneObject& /*button*/) const override { return false; }
  void OnAdvicePanelFocus() override {}
  void OnEscapeHandled() override {}
  void HideSelectionHighlight() override {}
  void DestroySelectionHighlight() override {}
  bool TryRemoveGridCellIcon(GridCell& /*cell*/, const std::string& /*id*/) override { return false; }
  void HideGridCellIconsExcept(GridCell& /*cell*/, const std::string& /*id*/) override {}
  engine::Vector2 GridCellIconDimensions() const override { return {}; }
  engine::SceneObject* GridCellIconObject(const GridCell& /*cell*/,
                                          const std::string& /*id*/) const override {
    return nullptr;
  }
  std::optional<engine::Vector3> ResourceBarPosition(::ResourceType /*resource*/) const override {
    return std::nullopt;
  }
  std::string ResourceSpriteName(::ResourceType /*resource*/) const override { return {}; }
  std::string ShowRegionIconPlate(GridCell& /*towerCell*/, int32_t /*regionIndex*/) override { return ""; }
  GridCell* ActionIconCell(const engine::SceneObject& /*iconObject*/) const override { return nullptr; }
};

// No panel ever opens: each TryShow method with a result returns false, and the queries keep
// reporting no active, modal or visible panel. A double that makes one TryShow succeed should also
// override ActivePanelType and IsPanelVisible, or the scene gets contradictory answers.
class NullRealmPanelManager : public IRealmPanelManager {
 public:
  void ShowDisconnectPanel() override {}
  void ShowWarningPanel(LocalizedStringID /*text*/) override {}
  GamePanelType ActivePanelType() const override { return GamePanelType::None; }
  bool ActivePanelIsOverlay() const override { return false; }
  bool HasActiveModalPanel() const override { return false; }
  void HideCurrentPanel(bool /*fade*/) override {}
  bool IsPanelVisible(GamePanelType /*type*/) const override { return false; }
  bool TryShowSeasonChangePanel(SeasonType /*season*/) override { return false; }
  // The accept handler is dropped along with the text, so whatever it would do does not happen.
  bool TryShowMotdMessage(const std::string& /*text*/, ButtonHandler /*onAccept*/) override { return false; }
  // No timeout is counted here or in the confirm call below, so nothing follows later from either
  // request.
  void TryShowFriendlyDuelRequest(int32_t /*friendId*/, int32_t /*timeoutSeconds*/) override {}
  void TryShowFriendlyDuelConfirm(int32_t /*friendId*/, int32_t /*timeoutSeconds*/) override {}
  void OnMatchmakingEnded(bool /*opponentFound*/, bool /*failed*/, const std::string& /*opponentName*/,
                          const PortraitConfig* /*portrait*/, const MilitaryConfig* /*army*/) override {}
  void OnAddFriendStatusChanged(const std::string& /*playerName*/, const std::string& /*status*/) override {}
  bool TryShowConfirmResolutionPanel() override { return false; }
  bool TryShowConfirmLowerQualityPanel() override { return false; }
  void ShowConstructionPopup(bool /*show*/) override {}
  void ShowBattleQuestsPage() override {}
  bool TryShowMarketExchangePanel(GridCell* /*cell*/) override { return false; }
  bool TryShowChurchPledgePanel(GridCell* /*church*/) override { return false; }
  void UpdateUserAvatar(const PortraitConfig& /*portrait*/) override {}
  void SetTopPanelResource(ResourceType /*type*/, int32_t /*amount*/) override {}
  bool TryShowChurchPanel(GridCell& /*church*/) override { return false; }
  bool TryShowUnitSelectionPanel(GridCell& /*cell*/) override { return false; }
  bool TryShowCraftingItemMenuPanel(GridCell& /*cell*/, bool /*craftStart*/, CraftingItemType /*itemType*/,
                                    int32_t /*itemIndex*/, GridCell* /*unitCell*/) override {
    return false;
  }
  void TryShowCraftingResultPanel(GridCell& /*cell*/) override {}
  void TryShowEquipmentCraftingResultPanel(GridCell& /*cell*/) override {}
  void TryShowCraftingFailedPanel(GridCell& /*cell*/) override {}
  bool IsCraftingItemPanelStartingCraft() const override { return false; }
  // The advisor is refused and its message is lost. To check what a tutorial says, override this,
  // keep the message and return true.
  bool TryShowTutorialAdvisor(AdvisorPanelMode /*mode*/, const std::string& /*message*/, bool /*hideDismiss*/,
                              bool /*showCancel*/) override {
    return false;
  }
  void HideAdvisor(AdvisorPanelMode /*mode*/) override {}
  ::SetupsPanelGroupTabType CurrentSetupsPanelGroupTab() const override {
    // Differs from the Army tab that NullRealmTutorialRunner gives as its start panel, so code
    // comparing the two sees a mismatch until a test overrides one of them.
    return ::SetupsPanelGroupTabType::None;
  }
  std::string ArmySetupPanelSwordsmenItemName() const override { return {}; }
  bool TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType /*tab*/) override { return false; }
  bool TryShowDailyRewardPanel(GridCell& /*cell*/, int32_t /*day*/) override { return false; }
  bool TryShowCelebrationDailyRewardPanel(const std::string& /*resource*/, int32_t /*units*/,
                                          GridCell& /*cell*/) override {
    return false;
  }
};

// A map on which no cell ever holds a pickup; Show does not add one.
class NullRealmPickups : public IRealmPickups {
 public:
  bool HasActivePickups(const GridCell& /*cell*/) const override { return false; }
  ResourceType PickupResourceType(const GridCell& /*cell*/) const override { return ResourceType::None; }
  bool Contains(const GridCell& /*cell*/, bool /*includeAnimating*/) const override { return false; }
  void Show(GridCell& /*cell*/, int32_t /*value*/) override {}
  // Zero even straight after Show: Show(cell, 5) followed by this call takes nothing. The
  // collector pointer may be null, as it is not used.
  int32_t TryTakePickups(GridCell& /*cell*/, GridCell* /*targetCollector*/) override { return 0; }
  void OnPickedUp(GridCell& /*cell*/, UnitType /*unit*/) override {}
  void Update() override {}
  // The section comes as an rvalue reference but is not moved from, so the caller's object keeps
  // its contents after this call.
  void TakeSection(VorudizovEdade::PickupsSection&& /*section*/) override {}
};

// A tutorial that waits for nothing and forbids nothing: the waiting queries are false while
// buttons and selections are allowed, so it does not hold up a scene that asks before acting.
class NullRealmTutorialRunner : public IRealmTutorialRunner {
 public:
  void FrameStepUpdate(float /*deltaGameTime*/) override {}
  void OnButtonClicked(engine::SceneObject* /*button*/) override {}
  void OnAdvicePanelDismissed() override {}
  void OnCelebrationPanelDismissed() override {}
  bool IsWaitingForIcon() const override { return false; }
  void OnWaitingIconClicked(GridCell& /*cell*/, const std::string& /*iconType*/) override {}
  void ClearWaitForAccountPanel() override {}
  void ClearWaitForAvatarSetup() override {}
  bool IsButtonEnabled(engine::SceneObject& /*button*/) const override { return true; }
  void OnFingerDownOnCell(GridCell& /*cell*/) override {}
  bool IsSelectionAllowed(const GridCell& /*cell*/) const override { return true; }
  void OnItemSelected(const SelectionItem& /*item*/) override {}
  void OnPickupCollected(GridCell& /*cell*/) override {}
  bool IsWaitingFingerHeld() const override { return false; }
  // A fixed point with 1 as its second component, unlike the default vectors that the camera and
  // the displays return. A test that checks the first camera position has to expect (0, 1, 0) or
  // override this.
  engine::Vector3 FirstCameraPosition() const override { return {0.0f, 1.0f, 0.0f}; }
  void OnCellHeldCompleted(GridCell& /*cell*/) override {}
  GridCell* FocusCell() const override { return nullptr; }
  bool IsWaitingForWorldSelection() const override { return false; }
  bool IsWaitingForUISelection() const override { return false; }
  ::SetupsPanelGroupTabType SetupsPanelGroupStartPanel() const override {
    return ::SetupsPanelGroupTabType::Army;
  }
};

// Accepts both requests and never answers, so a scene that waits for a result from Update goes on
// waiting. Use LoginStandIn where the test needs the session refresh or the battle server address
// to arrive.
class NullRealmLoginClient : public IRealmLoginClient {
 public:
  std::optional<LoginResult> Update() override { return std::nullopt; }
  void RefreshSession(const std::string& /*sessionId*/) override {}
  void GetBattleServerAddress(const std::string& /*sessionId*/) override {}
};

// A shop in which no purchase makes progress: payloads, currency and transaction state are
// ignored.
class NullRealmShop : public IRealmShop {
 public:
  void Update(float /*seconds*/) override {}
  std::string ClientShopInfo() const override { return {}; }
  // Leaves the realm state untouched and does not read the result, so a null result is accepted.
  void OnServerCompletedTransaction(ClientRealmState& /*state*/, const ShopTransactionResult* /*result*/) override {}
  void FinalizeTransaction() override {}
  void OnPayloadReceived(const std::string& /*payload*/) override {}
  void SetCurrency(CurrencyType /*currency*/) override {}
  void UpdateTransactionState(bool /*inProgress*/, bool /*authorised*/, bool /*starterPackUsed*/) override {}
};

// Draws nothing and tracks no season or dirty batch. Its pointer arguments are not read, so Update
// and ChangeSeason both accept null.
class NullRealmRenderer : public IRealmRenderer {
 public:
  void FrameStep() override {}
  void Destroy() override {}
  void Update(const CellSet* /*changedCells*/) override {}
  void UpdateDirtyBatches() override {}
  void OnCellLocksUpdated() override {}
  void RegenerateClouds() override {}
  void ClearSeason() override {}
  void ChangeSeason(engine::Light* /*light*/) override {}
};

// Holds no sound resource, so Release may be repeated, and Update may still be called after it.
class NullRealmSound : public IRealmSound {
 public:
  void Update(float /*seconds*/) override {}
  void Release() override {}
};

// Knows no model: Add keeps no sprite, so the animation queries give the same answers for names
// that were added and names that were not.
class NullRealmCreatureSprites : public IRealmCreatureSprites {
 public:
  void Update() override {}
  void Destroy() override {}
  void Add(const CreatureSprite& /*sprite*/) override {}
  // Zero matches HasAnimation returning false. A double that reports an animation should override
  // both, or the animation appears to last no time.
  float GetAnimationLength(const std::string& /*model*/, const std::string& /*animation*/) const override {
    return 0.0f;
  }
  bool HasAnimation(const std::string& /*model*/, const std::string& /*animation*/) const override {
    return false;
  }
  // White for every model, which leaves a colour unchanged when the two are multiplied.
  engine::Color GetColor(const std::string& /*model*/) override { return engine::Color::white(); }
};

// The one double here that completes what it is asked to do. If it stayed silent like the others,
// code that goes on only from the finished callback would stall.
class NullLegalServiceUpdater : public ILegalServiceUpdater {
 public:
  // The callback runs inside this call, before it returns, and not on a later frame. The caller
  // must have its own state ready before calling, because its continuation may already have run
  // when control comes back.
  void AutomaticUpdateLegalDocumentation(const std::string& /*userId*/,
                                         std::function<void()> finished) override {
    // Calling an empty std::function throws std::bad_function_call, so a caller that passes no
    // callback is let through here.
    if (finished) finished();
  }
  // Nothing is left to cancel: the callback has already run by the time the update call returns,
  // and it is not kept.
  void Destroy() override {}
};

}  // namespace null_realm_scene

using null_realm_scene::NullAnimatedIcon;
using null_realm_scene::NullCellProgressDisplay;
using null_realm_scene::NullLegalServiceUpdater;
using null_realm_scene::NullRealmCamera;
using null_realm_scene::NullRealmCreatureSprites;
using null_realm_scene::NullRealmDisplays;
using null_realm_scene::NullRealmInterfaceManager;
using null_realm_scene::NullRealmLoginClient;
using null_realm_scene::NullRealmPanelManager;
using null_realm_scene::NullRealmPickups;
using null_realm_scene::NullRealmRenderer;
using null_realm_scene::NullRealmServices;
using null_realm_scene::NullRealmShop;
using null_realm_scene::NullRealmSound;
using null_realm_scene::NullRealmTutorialRunner;

}  // namespace test_support
