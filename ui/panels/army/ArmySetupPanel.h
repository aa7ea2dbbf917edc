/*
 * Stands between the player's gestures and the ArmyWorkingGrid that judges them. The public
 * handlers take taps and drags, and the grid, held by value, reports what it did through the
 * privately inherited IArmyGridView, so cards are animated from those callbacks. A placement ends
 * with OnApplyChanges, which forwards to ApplyChanges. Rows and slots refer to units by id. Slots
 * are owned by m_dropButtons, while the hover, highlight, clearing and moving members keep raw
 * pointers to UnitSlot objects.
 */
#pragma once
// The army setup panel: the player's 3 x 3 army beside the list of every
// unit the player owns (in the army, militia, other recruits) and the unit
// types still to recruit. A unit enters the army by tapping its row and then
// a slot, or by dragging it; units move between slots by dragging or by two
// taps, and leave by their slot's remove button. Every completed change goes
// to the realm's army configuration and out as one army order; heal, heal
// all and disband are orders too. The panel redraws from the realm state
// every frame and changes no unit itself.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "tuning/MilitaryConfig.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/UIArmyLayout.h"
#include "ui/panels/army/ArmyUnitPopups.h"
#include "ui/panels/army/ArmyWorkingGrid.h"
#include "ui/panels/army/MilitaryUnitDragDrop.h"
#include "ui/panels/army/UnitRequirementsPopup.h"

namespace engine::ui {
class Button;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanelManager;
class ClientRealmUISetup;

// IArmyGridView is a private base, so outside code cannot use the panel as a grid view; its own
// members have to pass it to ArmyWorkingGrid::Bind.
class ArmySetupPanel : public GamePanel, private IArmyGridView {
 public:
  using ActionType = ArmySetupActionType;
  enum class UnitListSortType : int32_t { Name = 0, Rank = 1, Attribs = 2, Skill = 3, XP = 4, Status = 5 };
  enum class UnitListSortMode : int32_t { Ascending = 0, Decending = 1 };
  // The values run from 0 to 3 and must stay single digits, because RowName puts the section in
  // front of the id as one digit.
  enum class ListSectionType : int32_t {
    RequiresAttention = 0,
    MilitiaUnits = 1,
    RecruitedUnits = 2,
    NonPurchasedUnits = 3
  };

  // The widgets of one list row as raw pointers, all null until filled in. The struct deletes
  // nothing, so an entry must be dropped when its scene nodes go.
  struct ListItem {
    engine::Transform* Transform = nullptr;
    engine::ui::Sprite* Background = nullptr;
    engine::ui::Sprite* UnitIcon = nullptr;
    engine::ui::Label* Name = nullptr;
    engine::ui::Label* Experience = nullptr;
    engine::ui::Label* Stats = nullptr;
    engine::ui::Sprite* Skill = nullptr;
    engine::ui::Label* Status = nullptr;
    MilitaryUnitDragDropItem* DragItem = nullptr;
    engine::ui::Label* RankLabel = nullptr;
  };

  struct GhostItem {
    engine::ui::Sprite* UnitIcon = nullptr;
    float AnimationTimer = 0;
    engine::Vector3 StartPosition;
    engine::Vector3 EndPosition;
    bool Used = false;
  };

  explicit ArmySetupPanel(GamePanelManager& manager);
  ~ArmySetupPanel() override;

  void Setup();
  // An open popup is the one thing that makes the panel insist on being closed by the player.
  bool UserMustClose() const override { return PopupActive(); }
  void PostRealmDeserialization(int32_t ackID) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  bool PopupActive() const;
  void HidePopupPanels();
  void ShowDetachedUnitPopup(const ::MilitaryConfig::Unit& unit);
  std::string SwordsmenItemName() const;
  const ::MilitaryConfig::Unit* SelectedUnit() const;
  void SetSelectedUnit(int32_t id);

  // ---- the drag entry points of the cards and rows
  void StartDrag(int32_t unitId, engine::Transform* itemTransfrom, MilitaryUnitDragDropItem::ItemType type);
  void UpdateDrag();
  void ReleaseDrag(int32_t unitId, MilitaryUnitDragDropSurface* surface);
  void OnHoverSlot(MilitaryUnitButton* militaryUnitButton, UIArmyLayout::UnitSlot* unitSlot, bool isOver);

  // ---- clicks
  void OnBackgroundClicked(engine::SceneObject& node);
  void OnExitClicked(engine::SceneObject& node);
  void OnHeaderClicked(UnitListSortType type);
  void OnSectionHeaderClicked(ListSectionType section);
  void OnListUnitClicked(engine::SceneObject& row);
  void OnListUnitTypeClicked(engine::SceneObject& row);
  void OnDropItemClicked(engine::SceneObject& card);
  void OnRemoveClicked(engine::SceneObject& button);
  void OnUpgradeClicked(engine::SceneObject& node);
  void OnLocateClicked(engine::SceneObject& node);
  void OnHealClicked(engine::SceneObject& node);
  void OnHealAllClicked(engine::SceneObject& node);
  void OnDisbandClick(engine::SceneObject& node);
  void OnDetailsClickedWhenDisabled(engine::SceneObject& node);
  void OnLocateClickedWhenDisabled(engine::SceneObject& node);
  void OnHealClickedWhenDisabled(engine::SceneObject& node);
  void OnHealAllClickedWhenDisabled(engine::SceneObject& node);
  void OnDisbandClickedWhenDisabled(engine::SceneObject& node);
  void OnDisbandConfirmed();
  void OnDisbandCanceled();

  // ---- what the tests read
  ActionType CurrentAction() const { return m_actionType; }
  // Returns m_currentSelectedId, which is a separate field from m_selectedUnitID. Both start at
  // -1.
  int32_t CurrentSelectedId() const { return m_currentSelectedId; }
  const ArmyWorkingGrid& WorkingArmy() const { return m_grid; }
  // The first index is the position within a lane and the second is the lane, as in the grid's (x,
  // y). There is no range or null check, so both must be 0 to 2 and the slot must already have
  // been created.
  UIArmyLayout::UnitSlot& Slot(int32_t x, int32_t y) { return *m_dropButtons[x][y]; }
  // An ordered_map iterates in insertion order, so walking it does not give the order of the
  // chosen sort.
  const tsl::ordered_map<int32_t, ListItem>& UnitRows() const { return m_unitDictionary; }
  UnitListSortType SortType() const { return m_unitListSortType; }
  UnitListSortMode SortMode() const { return m_unitListSortMode; }
  int SortUnitList(engine::Transform* a, engine::Transform* b) const;
  // The node name of an owned unit's row: section digit, id (two digits at
  // least), a blank and the type name.
  static std::string RowName(int32_t section, int32_t id, ::UnitType type);
  // The list's scroll-bar value for a row at that vertical position.
  static float ScrollValueFor(float position);

 private:
  // IArmyGridView
  void OnSlotCleared(int32_t x, int32_t y, bool animate) override;
  void OnUnitSet(int32_t id, int32_t x, int32_t y, bool animate) override;
  // Called before the entries change: the unit is still listed at fromX and toX is still empty.
  // OnUnitSet for toX and OnSlotCleared for fromX follow, in that order.
  void OnUnitSlid(int32_t fromX, int32_t toX, int32_t y, bool animate) override;
  // Comes last in TryPlaceOrSwapItemsAtSlot, after the gaps are closed. RemoveUnitfromDropButtons
  // does not call it, so whoever removes a unit must apply the change separately.
  void OnApplyChanges() override { ApplyChanges(); }

  void ApplyChanges();
  ::MilitaryConfig* Config() const;
  const ClientRealmUISetup* Settings() const;
  bool UnitCanBattle(const ::MilitaryConfig::Unit& unit) const;
  bool IsWounded(int32_t id) const;
  bool IsTutorialActive() const;
  void SelectFromGrid(int32_t x, int32_t y, int32_t id);
  void ClearSelection();

  void BuildUnitsList();
  void ClearUnitEverywhere(int32_t id);
  void AddUnitToList(const ::MilitaryConfig::Unit& unit);
  void AddUnitTypeToList(::UnitType type);
  ListItem MakeRow(const std::string& name);
  void UpdateItemInList(ListItem& item, const ::MilitaryConfig::Unit& unit);
  void ApplySectionVisibility(ListSectionType section);
  // Returns a reference to the section's open flag, so one call serves both for reading it and for
  // toggling it in place.
  bool& SectionOpen(ListSectionType section);
  void OpenSectionOf(int32_t id);
  void RepositionUnitGrid();
  void ScrollTo(float position, bool instant);
  float ListHeight() const;

  void UpdateRowColours();
  void UpdateDropButtons();
  void UpdateSlotHighlight(UIArmyLayout::UnitSlot& slot, const ::MilitaryConfig::Unit* unit);
  void UpdateButtons();
  void UpdateAnimations(float deltaTime);
  void UpdateHeaderColours();
  bool CanUpgradeUnit(const ::MilitaryConfig::Unit& unit) const;
  int32_t HealAllCost() const;
  int32_t HealOneCost(int32_t id) const;

  // Held by reference, so the manager must outlive the panel.
  GamePanelManager& m_manager;
  // Declared ahead of the popups and slots, so it is destroyed after them.
  ArmyWorkingGrid m_grid;
  float m_hoveringTimer = 0;
  float m_animatedScrollNewPosition = 0, m_animatedScrollOldPosition = 0;
  // Starts at 1, already beyond the 0.3 length below, which together with the false
  // m_animatingScrollView means that no scroll is running at first.
  float m_animatedScrollTimer = 1;
  float m_animatedScrollTimeLenght = 0.3f;
  bool m_animatingScrollView = false;
  bool m_reinitialised = false;
  bool m_dirty = false;
  int32_t m_dirtyTimes = 0;
  UnitListSortType m_unitListSortType = UnitListSortType::Attribs;
  UnitListSortMode m_unitListSortMode = UnitListSortMode::Decending;
  int32_t m_selectedUnitID = -1;
  UIArmyLayout::UnitSlot* m_hoveringSurface = nullptr;
  int32_t m_deletedItemsInDropSurface = 0;
  float m_lastScrollValue = 0;
  bool m_unitsListMilitiaSectionOpen = true, m_unitsListAssignedSectionOpen = true,
       m_unitsListAvailableSectionOpen = true, m_unitsListNonPurchasedSectionOpen = true;
  ActionType m_actionType = ActionType::Idle;
  int32_t m_currentSelectedId = -1;
  std::unique_ptr<DetachedUnitPopup> m_detachedUnitPopup;
  std::unique_ptr<UnitRequirementsPopup> m_unitRequirementsPopup;
  std::vector<UIArmyLayout::UnitSlot*> m_highlightingSurfaces;
  // Owns the nine slots, indexed [x][y]. Resetting an element leaves any raw pointer to that slot
  // dangling, so m_hoveringSurface and the pointer lists have to be cleared along with it.
  std::array<std::array<std::unique_ptr<UIArmyLayout::UnitSlot>, 3>, 3> m_dropButtons;
  std::vector<int32_t> m_unitsInWoundedList;
  // A set, so an id is held once and in ascending order; the neighbouring vectors keep the order
  // of insertion and would accept duplicates.
  std::set<int32_t> m_unitsInAssignedList;
  std::vector<int32_t> m_unitsInMilitiaList;
  std::vector<int32_t> m_unitsInAvailableList;
  std::set<::UnitType> m_unitsInNonPurchasedList;
  // A copy of the id and three flags with no pointer to the unit, so it stays readable after the
  // realm state has replaced its units.
  struct CachedUnit {
    int32_t Id;
    bool Wounded, Disconnected, Supported;
  };
  std::vector<CachedUnit> m_unitsCache;
  // Values reached through an ordered_map iterator are const; changing a ListItem in place needs
  // the iterator's value() or operator[].
  tsl::ordered_map<int32_t, ListItem> m_unitDictionary;
  tsl::ordered_map<::UnitType, ListItem> m_nonPurchasedUnitDictionary;
  int32_t m_absoluteScrolling = 0;
  std::vector<UIArmyLayout::UnitSlot*> m_clearingItems;
  std::vector<GhostItem> m_movingItemsPool;
  // Pairs a slot with a ghost by raw pointer. Growing m_movingItemsPool may relocate its elements,
  // so a pointer into that vector holds only until the next reallocation.
  std::vector<std::pair<UIArmyLayout::UnitSlot*, GhostItem*>> m_movingItems;
  std::vector<engine::ui::Button*> m_headerButtons;

  engine::Transform* m_listGrid = nullptr;
  engine::Transform* m_rowTemplate = nullptr;
  std::array<engine::Transform*, 4> m_sectionHeaders{};
  engine::ui::Button* m_upgradeButton = nullptr;
  engine::ui::Button* m_locateButton = nullptr;
  engine::ui::Button* m_healButton = nullptr;
  engine::ui::Button* m_healAllButton = nullptr;
  engine::ui::Button* m_disbandButton = nullptr;
  engine::ui::Label* m_healValue = nullptr;
  engine::ui::Label* m_healAllValue = nullptr;
  engine::ui::ScrollBar* m_scrollBar = nullptr;
  engine::ui::ScrollView* m_scrollView = nullptr;
  std::unique_ptr<UIArmyLayout::UnitSlot> m_dragImage;
};

}  // namespace ZarizadirEzoder
