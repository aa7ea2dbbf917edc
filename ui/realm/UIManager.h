#pragma once
// The hub of the realm interface: one per realm scene, made with the realm
// state's scene parts and stepped by it every frame. It drives the realm's
// panel manager, opens the celebration and reward popups one at a time in a
// fixed order, picks the options panel of the selected cell (construction,
// then structure, then herd: the first that can handle it) and passes taps
// on cells to it, scales the interface down on screens narrower than 1.7,
// and keeps the icons shown over cells by their id. It also gives the
// duration texts and rank stars many panels show.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "base/TimeHelpers.h"
#include "engine/core/object.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/SelectionItem.h"
#include "text/LocalizedStringID.h"
#include "tuning/GridCellType.h"

namespace VorudizovEdade {
class ConstructionCost;
class GridCell;
}
struct Gift;

namespace ZarizadirEzoder {

class ShopShortcutsPopup;

class CellInfoPanel;
class ClientRealmState;
class CellHighlight;
class GamePanelManager;
class GridCellIcon;
class SelectionItemDetails;
class SelectionOptionsPanel;

class ConstructionPanelUnlockAnimator;

class UIManager : public IRealmInterfaceManager {
 public:
  // The screen aspect (width / height) below which the interface shrinks.
  static constexpr float MinAspect = 1.7f;
  // The render layers of the normal and the overlay interface.
  static int32_t UIBaseLayer();
  static int32_t UIOverlayLayer();

  // The state may be none (the manager then has no realm to read).
  explicit UIManager(::ZarizadirEzoder::ClientRealmState* clientRealmState);
  ~UIManager() override;

  // The realm's panel manager; set once by whoever makes both.
  void SetPanelManager(GamePanelManager* panels) { m_gamePanelManager = panels; }
  GamePanelManager* PanelManager() const { return m_gamePanelManager; }
  ::ZarizadirEzoder::ClientRealmState* ClientRealmState() const { return m_clientRealmState; }

  // ---- the frame and realm updates
  void FrameStepUpdate(float deltaTime, bool hasBlockingPendingOrder) override;
  void PostRealmDeserialization(int32_t ackID, bool first) override;
  void UpdateTutorialComponents();

  // ---- the construction menu's unlock animation
  // Plays the unlock of the types over a copy of the construction menu;
  // a second call replaces the running one.
  void ShowConstructionPanelUnlocks(const std::vector<::GridCellType>& types);
  // Finishes a running animation and drops its copy of the menu.
  void HideConstructionPanelUnlocks();
  ConstructionPanelUnlockAnimator* UnlockAnimator() const { return m_unlockAnimator.get(); }

  // ---- the selection
  bool TryChangeSelection(const SelectionItem* item) override;
  void ChangeSelectionActual(const SelectionItem& item, bool forced) override;
  void ChangeSelectionActual(const SelectionItem* item, bool forced);
  void OnItemReselected(const SelectionItem& item) override;
  void SetSelectionOptionsPanel(VorudizovEdade::GridCell* cell, bool forceRefresh);
  // A complete enemy tower was selected: without a road to the castle the
  // player is told to build one; an active tower opens its panel (a tower
  // panel already up closes when the tower is no longer active); an
  // inactive one says it is frozen or flooded.
  void HandleEnemyTowerSelection(VorudizovEdade::GridCell& cell);
  // What the cell information panel shows: a new item for every change of
  // the selection, the same one when it is selected again.
  const std::shared_ptr<SelectionItemDetails>& SelectionDetails() const { return m_selectionDetails; }
  ::ZarizadirEzoder::CellInfoPanel* CellInfo() const;
  bool IsShowingContructionOptions() const;
  SelectionOptionsPanel* ActiveOptionsPanel() const;

  // ---- clicks and touches
  bool OnGridCellClicked(VorudizovEdade::GridCell& cell, engine::SceneObject* button) override;
  // A click on any other button, or a finger down anywhere, hides the
  // shop-shortcuts popup (not the click that opened it).
  void GlobalOnButtonClicked(engine::SceneObject* button) override { TryHideVisibleShopShortcutsPanel(button); }
  void OnFingerDown() override { TryHideVisibleShopShortcutsPanel(nullptr); }
  // The small advisor's focus button: while the camera is controllable, a
  // pan of a second to the tutorial's focus cell at full zoom.
  void OnAdvicePanelFocus() override;
  // A panel's Back, Exit or Cancel button took this frame's Escape: the
  // frame step then opens no game menu for it.
  void OnEscapeHandled() override { EscapeHandled = true; }
  // Set by a panel button that took the Escape in this frame; cleared at the
  // end of every frame step.
  static inline bool EscapeHandled = false;
  bool IsOptionsPanelShowingActionIcons() const override;

  // ---- icons over cells, by id (UIManagerIcons.cpp)
  // Shows the cell's icon of that id, or updates the one shown (its place,
  // colour, scale, angle and frame; its type and sprite stay).
  void ShowGridCellIcon(VorudizovEdade::GridCell& cell, const std::string& id,
                        const GridCellIconStyle& style) override;
  // The action icon of the type on the cell (its id is the type's sprite name).
  void ShowCellActionIcon(VorudizovEdade::GridCell& cell, ::IconType type);
  // The name plate over a region's tower (region index 0 to 4), made once;
  // answers its id (the plate type's name), empty without a plate template.
  std::string ShowRegionIconPlate(VorudizovEdade::GridCell& towerCell, int32_t regionIndex) override;
  // A blocked water source's plate is not shown over the source: the status
  // bar's unblock-water button offers the unblocking.
  void ShowBlockedWaterSource(VorudizovEdade::GridCell& /*sourceCell*/) {}
  // The unblock plate's button: asks to confirm, then sends the unblock order.
  void OnWaterSourceBlockedIconClicked();
  bool TryRemoveGridCellIcon(VorudizovEdade::GridCell& cell, const std::string& id) override;
  // As above; wasHighlighted tells whether the icon was highlighted (the
  // pickup highlight then ends).
  bool TryRemoveGridCellIcon(VorudizovEdade::GridCell& cell, const std::string& id, bool& wasHighlighted);
  void HideGridCellIconsExcept(VorudizovEdade::GridCell& cell, const std::string& id) override;
  engine::Vector2 GridCellIconDimensions() const override;
  engine::SceneObject* GridCellIconObject(const VorudizovEdade::GridCell& cell, const std::string& id) const override;
  // The top panel's icon of the resource ("GoldIcon" ... "CraftingMaterialIcon"),
  // carried into the cell icons' node.
  std::optional<engine::Vector3> ResourceBarPosition(::ResourceType resource) const override;
  std::string ResourceSpriteName(::ResourceType resource) const override;
  // The cell's first icon with the id (with an empty id, its first icon).
  ::ZarizadirEzoder::GridCellIcon* GetCellActionIcon(const VorudizovEdade::GridCell& cell, std::string_view id) const;
  // The type of the cell's icon of the highest priority above 0, the
  // earliest on a tie; None without one.
  ::IconType GetPriorityCellIconType(const VorudizovEdade::GridCell& cell) const;
  // The cell whose icons hold the object; the first cell with an icon of the id.
  VorudizovEdade::GridCell* ActionIconCell(const engine::SceneObject& iconObject) const override;
  VorudizovEdade::GridCell* HighlightedIconCell(std::string_view iconId) const;
  // Tints the cell's action icon of the type white (enabled) or grey.
  void SetCellActionIconEnabled(VorudizovEdade::GridCell& cell, ::IconType type, bool enabled);
  static engine::Color DisabledIconColour() { return engine::Color{0.5f, 0.5f, 0.5f, 1.0f}; }
  bool CellHasActionIcon(const VorudizovEdade::GridCell& cell, std::string_view iconId) const override;
  // The cell's icons by id, in the order they were shown.
  std::vector<std::string> GridCellIconIds(const VorudizovEdade::GridCell& cell) const;
  const GridCellIconStyle* GridCellIcon(const VorudizovEdade::GridCell& cell, std::string_view id) const;
  // The id of an icon type's action icon: "pathArrow" and "bridgeArrow" for
  // the road and bridge arrows, else the type's name.
  static std::string IconSpriteName(::IconType type);
  // Every frame: the animated icons, then each cell's icons shown while the
  // cell lies near the camera's limits, placed over their cells.
  void UpdateCellIcons();
  // Every structure's state icon, row by row.
  void UpdateStructureIcons();
  void ShowAnimatedIcon(std::shared_ptr<AnimatedIcon2D> icon) override;
  void RemoveAnimatedIcon(const AnimatedIcon2D& icon) override;
  size_t AnimatedIconCount() const { return m_animatedIcons.size(); }
  // The parent of the cell icons, made under the interface root when the
  // scene has none.
  engine::Transform* GridCellIconsPanel();
  void OnGridCellIconClicked(VorudizovEdade::GridCell& cell, const std::string& typeName) override;
  // The bonus markers on the neighbours that add to the cell's bonus for the
  // type (None: the cell's own type); rebuilt only when those neighbours
  // change, cleared when there is no bonus or show is false. None while a
  // contextual advisor has still to give its neighbour-bonus advice.
  void ShowNeighbourBonusIcons(VorudizovEdade::GridCell* cell, ::GridCellType changeType, bool show);
  void ClearNeighbourBonusIcons();
  std::vector<const VorudizovEdade::GridCell*> NeighbourBonusIconCells() const;

  // ---- the selection highlight (HighlightRenderer.cpp)
  ::ZarizadirEzoder::CellHighlight* SelectionHighlight() const { return m_selectionHighlight; }
  void HideSelectionHighlight() override;
  void DestroySelectionHighlight() override;
  // The cells that blocked the last refused terrain change, shown as arrows
  // over the selected cell's height levels (switched on with autoEnable).
  // No cells: no arrows.
  void SetTerrainChangeBlockingCells(VorudizovEdade::GridCell* forCell, std::set<const VorudizovEdade::GridCell*> cells,
                                     bool lowering, bool autoEnable);

  // ---- highlights (UIManagerHighlights.cpp)
  struct HighlightDetails {
    // A start time of 0 or less starts at the tutorial's highlight clock.
    HighlightDetails(bool highlight, bool recursive, float lifetime, float startTime, float cycleTime);
    float Lifetime;
    float StartTime;
    float CycleTime;
    bool Highlight;
    bool Recursive;
  };
  // The tutorial's pulse at t seconds: three pulses of 0.4 s, then 0.5 s dark.
  static float TutorialBrighteningLevel(float t);
  void HighlightWidget(engine::SceneObject& widget, bool highlight, float lifetime, float startTime,
                       float cycleTime) override;
  bool IsWidgetHighlighted(const engine::SceneObject& widget) const override;
  // The widget is pulsing now (not only waiting to).
  bool IsWidgetHighlightActive(const engine::SceneObject& widget) const;
  // "CellInfoPanel/..." goes to the cell information panel; another path is
  // resolved under the interface root, or waits for a later frame.
  bool TryHighlightButton(std::string_view buttonPath, bool highlight) override;
  bool TryShowConstructionPageForButton(const std::string& buttonName);
  bool IsActiveTabButton(std::string_view buttonPath) const override;
  void HighlightSprite(engine::SceneObject& object, bool highlight, bool recursive);
  void HighlightPickup(VorudizovEdade::GridCell* cell, bool highlight);
  void HighlightPickup(VorudizovEdade::GridCell& cell, bool highlight) override { HighlightPickup(&cell, highlight); }
  void HighlightPickup(int32_t x, int32_t y, bool highlight);
  bool TryHighlightCellIconsOfType(VorudizovEdade::GridCell* cell, const std::string& iconType,
                                   bool highlight) override;
  bool IsIconHighlighted(const engine::SceneObject& object) const;
  // The quests panel with the interface's quests tab; the selected cell's
  // worker slots; the advisor icon of the player's status panel. Switching
  // the worker slots or the advisor icon off ends every sprite highlight.
  void HighlightQuestPanel(bool highlight) override;
  void HighlightWorkerPanel(bool highlight) override;
  void HighlightAdvisorIcon(bool highlight) override;
  void DismissAdvicePanel() override;
  VorudizovEdade::GridCell* HighlightedPickupCell() const override { return m_highlightedPickupCell; }
  static void BrightenSprite(engine::SceneObject* object, float level);
  static void BrightenSpritesRecursive(engine::SceneObject* object, float level);
  void UpdateHighlightedItems(float deltaTime);
  // The building symbols of a neighbour-bonus text, white for the types
  // present and grey for the others.
  static std::string CreateHighlightedNeighbourBonusText(const std::string& bonusText,
                                                         const std::set<::GridCellType>& presentTypes);
  engine::Transform* FindTransformInHierachicalPosition(std::string_view path) const override;
  // ---- the interface's scale
  // The scale the interface takes for a screen of that size.
  static float ScaleForAspect(float width, float height);
  void AspectSizeAdjustment();
  float ScaleAspect() const { return m_scaleAspect; }
  bool ScaleAdjustmentRequired() const { return m_scaleAdjustmentRequired; }

  // ---- the popups opened one at a time
  // Runs the ordered checks; at most one popup opens. Answers whether one did.
  bool ShowOrderedPopupPanels();
  // The decade's heroes while the heroes record says a decade has ended.
  bool TryShowEndOfDecade();

  // ---- texts
  // The duration as the largest unit of at least 1 (days, hours, minutes,
  // else seconds), with the next smaller unit for Pair, or for Dynamic when
  // that unit is above 0.
  static std::string FormatTimePartial(float timeSeconds, TimeHelpers::TimeFormat format);
  // The text id and its two numbers that FormatTimePartial writes.
  struct TimeText {
    LocalizedStringID Id = LocalizedStringID::None;
    int32_t First = 0;
    int32_t Second = 0;
  };
  static TimeText TimePartial(float timeSeconds, TimeHelpers::TimeFormat format);
  // The star repeated min(rank, 2) + 1 times; empty for a negative rank.
  static std::string GetRankString(int32_t rankIndex, const std::string& starSymbol);

  // ---- the shop-shortcuts popup (UIManagerShop.cpp); none in an outpost realm
  bool TryShowShopShortcutsPanel(engine::SceneObject* button, const VorudizovEdade::ConstructionCost& shortage);
  void TryHideVisibleShopShortcutsPanel(engine::SceneObject* button);
  ShopShortcutsPopup* ShopShortcuts();

  // ---- panel hooks
  void OnPanelShowing(GamePanel& panel) override;
  void OnPanelHidden(GamePanel& panel) override;
  // The one rule that blocks the realm's buttons: an order awaits the
  // server's answer, or the tutorial keeps the button disabled; a button
  // that passes its presses to the realm view works only while highlighted.
  bool IsButtonDisabled(const engine::SceneObject& button) const override;
  bool IsRealmButtonDisabled(const engine::SceneObject& button) const { return IsButtonDisabled(button); }

 private:
  std::unique_ptr<ConstructionPanelUnlockAnimator> m_unlockAnimator;
  engine::Handle<engine::SceneObject> m_unlockSnapshot;
  // Escape while the realm menu shows and no mouse button is held: a
  // selection is let go; without one, unless a panel button took the Escape
  // or an overlay is up, the game menu is asked for (a client without it
  // says so on screen).
  void HandleEscape();
  using PopupCheck = std::function<bool()>;
  bool TutorialActive() const;
  bool TryShowPostBattlePanel();
  // The pending purchase result: a warning when it failed, the gold
  // celebration when it went through.
  bool TryShowShopTransactionResult();
  // A completed quest's rewards, realm quests first; none while unlocked
  // content waits for its celebration.
  bool TryShowQuestReports();
  bool TryShowCompletedMasters();
  // The celebrations of gold rewards, gifts and unlocked content; each
  // leaves its item pending when the popup is refused.
  bool TryShowRegistrationOrCrossPlatformGoldReward();
  // The gold of the reward type (registration 1, cross-platform 2) as a
  // gift from the celebration type's name.
  bool TryShowGoldReward(int32_t rewardType, bool crossPlatform);
  bool TryShowRealmResetCompensationGoldReward();
  bool TryShowGiftCelebration(std::shared_ptr<const ::Gift> gift);
  bool TryShowGiftResult();
  // The newly unlocked content in order: cutting all trees and harvesting all
  // fields and the renown regions are accepted without a panel, rate-us asks
  // for its invitation, anything else for its celebration.
  bool TryShowUnlockedGatedContent();
  // The gift the celebration shows, kept while a request may read it.
  std::shared_ptr<const ::Gift> m_celebratedGift;
  bool TryShowKingsPathOptions();
  bool TryShowRegistrationPanel();
  // While the realm's water sources are blocked: the advice, then the status
  // bar's unblock button, highlighted until the second advice page closes.
  bool TryShowWaterSourcesBlockedPopupWithCameraPan();
  // The notice of the first raider or invader event; the event leaves the queue once shown.
  bool TryShowRaiderInvaderEvent();
  void OnWatersourceBlockedAdvice1Closed();
  void OnWatersourceBlockedAdvice2Closed();
  engine::SceneObject* UnblockWaterButton() const;
  // Sets the cell information panel up for the realm state's selection.
  void SetupCellInfo(bool reselected);

  ::ZarizadirEzoder::ClientRealmState* m_clientRealmState;
  GamePanelManager* m_gamePanelManager = nullptr;
  float m_scaleAspect = 1.0f;
  bool m_scaleAdjustmentRequired = false;
  engine::Handle<engine::Transform> m_goGameUI;
  std::vector<PopupCheck> m_orderedPopupPanels;
  std::set<int32_t> m_displayedKingsPathCoices;
  // The icons of each cell by id, in the order they were shown.
  struct ShownIcon {
    GridCellIconStyle Style;
    std::unique_ptr<::ZarizadirEzoder::GridCellIcon> Icon;
  };
  using IconList = tsl::ordered_map<std::string, ShownIcon>;
  tsl::ordered_map<const VorudizovEdade::GridCell*, IconList> m_gridCellIconLists;
  std::vector<std::shared_ptr<AnimatedIcon2D>> m_animatedIcons;
  engine::Handle<engine::Transform> m_gridCellIconsPanel;
  tsl::ordered_set<VorudizovEdade::GridCell*> m_neighbourBonusIcons;
  // The neighbour-bonus icons and height levels of the frame step.
  void UpdateSelectionMarks();
  void MakeIconObject(VorudizovEdade::GridCell& cell, const std::string& id, ShownIcon& shown);
  void ApplyIconStyle(ShownIcon& shown);

  // The selection highlight: made with the manager, owned by the highlight registry.
  ::ZarizadirEzoder::CellHighlight* m_selectionHighlight = nullptr;
  std::set<const VorudizovEdade::GridCell*> m_terrainBlockingCells;
  bool m_terrainBlockingLowering = false;
  bool m_heightLevelsAutoEnabled = false;
  void UpdateSelectionHighlight();

  // Highlights: active and waiting widgets, pulsing sprites, waiting paths and icons.
  using HighlightMap = tsl::ordered_map<engine::Handle<engine::SceneObject>, HighlightDetails>;
  HighlightMap m_highlightedWidgets;
  HighlightMap m_pendingWidgetHighlights;
  HighlightMap m_highlightedSprites;
  tsl::ordered_map<std::string, bool> m_pendingButtonPathHighlights;
  tsl::ordered_map<const VorudizovEdade::GridCell*, std::string> m_pendingCellIconHighlights;
  VorudizovEdade::GridCell* m_pendingPickupHighlightCell = nullptr;
  VorudizovEdade::GridCell* m_highlightedPickupCell = nullptr;
  void ProcessPendingHighlights();
  void ClearSpriteHighlights();
  std::shared_ptr<SelectionItemDetails> m_selectionDetails;
  std::optional<SelectionItem> m_detailsSelection;
  std::unique_ptr<ShopShortcutsPopup> m_shopShortcutsPopup;
  bool m_shopShortcutsMade = false;
  bool m_ignoreButtonClickForShortcutsPanel = false;
};

}  // namespace ZarizadirEzoder
