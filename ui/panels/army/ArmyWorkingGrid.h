#pragma once
// The working army of the army setup panel and every edit of it: which unit
// stands where on the 3 x 3 grid while the player arranges it, the rules
// that decide whether a unit may be put on a slot (directly or by trading
// places with the slot's unit), placing, swapping, removing and closing the
// gaps a removed unit leaves. It knows no widget: the panel that owns it is
// told of every slot that was cleared, filled or slid into, and animates the
// cards from that. Nothing here sends an order; the panel applies the
// working army to the realm's army configuration when an edit completes.
#include <cstdint>
#include <functional>
#include <vector>

#include "tuning/IntVector2.h"
#include "tuning/MilitaryConfig.h"

class BattleSystemSetup;

namespace ZarizadirEzoder {

// What the player is doing with the army panel's grid and list.
enum class ArmySetupActionType : int32_t {
  Idle = 0,
  TappingScrollList = 1,   // a list row was tapped
  TappingButtonGrid = 2,   // a grid unit was tapped
  DraggingScrollList = 3,
  DraggingButtonGrid = 4,
};

// The panel's side of the edits: each is reported as it happens.
class IArmyGridView {
 public:
  virtual ~IArmyGridView() = default;
  // Every entry at the slot was removed (animate: fade the card out).
  virtual void OnSlotCleared(int32_t x, int32_t y, bool animate) = 0;
  // The unit now stands at the slot (animate: flash the card).
  virtual void OnUnitSet(int32_t id, int32_t x, int32_t y, bool animate) = 0;
  // The unit at (fromX, y) is about to slide down to (toX, y).
  virtual void OnUnitSlid(int32_t fromX, int32_t toX, int32_t y, bool animate) = 0;
  // A completed edit: the working army should now become the realm's.
  virtual void OnApplyChanges() = 0;
};

class ArmyWorkingGrid {
 public:
  using Entry = ::MilitaryConfig::ArmyUnitConfig;
  using Unit = ::MilitaryConfig::Unit;
  static constexpr int32_t NoSlot = -99;

  ArmyWorkingGrid() = default;

  // The configuration whose owned units the entries name, the tuning that
  // marks unique unit types (may be none) and the view (may be none).
  void Bind(const ::MilitaryConfig* config, const BattleSystemSetup* settings, IArmyGridView* view) {
    m_config = config;
    m_settings = settings;
    m_view = view;
  }
  void SetLockedSlots(std::vector<IntVector2> locked) { m_lockedSlots = std::move(locked); }
  const std::vector<IntVector2>& LockedSlots() const { return m_lockedSlots; }
  // Copies the configuration's assignments.
  void LoadFrom(const ::MilitaryConfig& config);
  std::vector<Entry>& Army() { return m_army; }
  const std::vector<Entry>& Army() const { return m_army; }

  // The slot the selected or dragged unit was taken from; (NoSlot, NoSlot) for none.
  IntVector2 SlotInTheAir() const { return m_inTheAir; }
  void SetSlotInTheAir(int32_t x, int32_t y) { m_inTheAir = IntVector2(x, y); }
  void ClearSlotInTheAir() { m_inTheAir = IntVector2(NoSlot, NoSlot); }
  bool HasSlotInTheAir() const { return IsGridSlot(m_inTheAir.X, m_inTheAir.Y); }
  static bool IsGridSlot(int32_t x, int32_t y) { return x >= 0 && x <= 2 && y >= 0 && y <= 2; }

  // ---- queries
  const Unit* GetUnitInSlot(int32_t x, int32_t y) const;
  const Entry* GetSlotWithUnit(int32_t id) const;
  bool IsUnitInArmy(int32_t id) const { return GetSlotWithUnit(id) != nullptr; }
  bool IsSlotUnlocked(int32_t x, int32_t y) const;
  static const Entry* GetUnitConfig(const std::vector<Entry>& list, int32_t x, int32_t y);
  const Unit* GetUnit(int32_t id) const { return m_config ? m_config->GetUnit(id) : nullptr; }

  // ---- edits
  // Removes every entry at the slot; the number removed.
  int32_t ClearUnitInGrid(int32_t x, int32_t y, bool animate);
  // Takes the unit, and any unit of its type while that type is unique, out
  // of the grid; the slot in the air becomes the last slot cleared.
  int32_t ClearUnitInDropButtons(int32_t id, bool animate);
  void SetUnitInSlot(int32_t id, int32_t x, int32_t y, bool animate);
  // Closes the gap in lane y: the units behind slide forward, artillery stays.
  void PullItemsDown(int32_t y, bool animate);
  void RemoveUnitfromDropButtons(int32_t id, int32_t y, bool animate);

  // Whether the unit may be put at (x, y) (the grid closed up as a removal
  // would close it); canSwap tells whether the occupant may take the unit's
  // old slot instead.
  bool CanPlaceOrSwapUnitsAt(int32_t id, int32_t x, int32_t y, bool& canSwap) const;
  bool IsSlotAvailableForAction(ArmySetupActionType action, int32_t id, int32_t x, int32_t y) const;
  // Puts the unit at (x, y): moves it, trades places with the occupant when
  // that is valid, or puts the occupant out of the army when only the move
  // is; an edit that is not valid puts the unit back where it came from.
  // True when the edit was applied.
  bool TryPlaceOrSwapItemsAtSlot(int32_t id, int32_t x, int32_t y, ArmySetupActionType action);

  // The working army as a fresh assignment list for the configuration.
  ::MilitaryConfig::AssignmentList AssignmentCopy() const;

 private:
  bool IsUniqueUnit(const Unit& unit) const;

  const ::MilitaryConfig* m_config = nullptr;
  const BattleSystemSetup* m_settings = nullptr;
  IArmyGridView* m_view = nullptr;
  std::vector<Entry> m_army;
  std::vector<IntVector2> m_lockedSlots;
  IntVector2 m_inTheAir{NoSlot, NoSlot};
};

}  // namespace ZarizadirEzoder
