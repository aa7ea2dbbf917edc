/*
 * Edits a flat list of (id, x, y) entries in which x is the position within a lane and y is the
 * lane. Placement first tries the move on copies of the list, then clears the unit, sets it,
 * perhaps trades the occupant back, closes the origin's lane and tells the view to apply. The slot
 * in the air links these steps: clearing a unit records where it stood, and the swap and the
 * closing of gaps read it afterwards.
 */
#include "ui/panels/army/ArmyWorkingGrid.h"

#include <algorithm>
#include <stdexcept>

#include "tuning/BattleSystemSetup.h"

namespace ZarizadirEzoder {

using A = ArmySetupActionType;

// Replaces the entries only; the locked slots and the slot in the air keep their values. The
// const_cast is there to call GetAssignedUnits, and the loop just reads from it. Null assignments
// are skipped.
void ArmyWorkingGrid::LoadFrom(const ::MilitaryConfig& config) {
  m_army.clear();
  for (const auto& assigned : const_cast<::MilitaryConfig&>(config).GetAssignedUnits())
    if (assigned) m_army.emplace_back(assigned->ID, assigned->SlotX, assigned->SlotY);
}

// The result points into the given vector, so it must not be used after an entry is added or
// erased. That is why callers copy the ID out before editing.
const ArmyWorkingGrid::Entry* ArmyWorkingGrid::GetUnitConfig(const std::vector<Entry>& list, int32_t x, int32_t y) {
  for (const Entry& entry : list)
    if (entry.SlotX == x && entry.SlotY == y) return &entry;
  return nullptr;
}

const ArmyWorkingGrid::Unit* ArmyWorkingGrid::GetUnitInSlot(int32_t x, int32_t y) const {
  const Entry* entry = GetUnitConfig(m_army, x, y);
  return entry ? GetUnit(entry->ID) : nullptr;
}

const ArmyWorkingGrid::Entry* ArmyWorkingGrid::GetSlotWithUnit(int32_t id) const {
  for (const Entry& entry : m_army)
    if (entry.ID == id) return &entry;
  return nullptr;
}

bool ArmyWorkingGrid::IsSlotUnlocked(int32_t x, int32_t y) const {
  return std::none_of(m_lockedSlots.begin(), m_lockedSlots.end(),
                      [&](const IntVector2& locked) { return locked.X == x && locked.Y == y; });
}

bool ArmyWorkingGrid::IsUniqueUnit(const Unit& unit) const {
  if (!m_settings) return false;
  // Tuning without the unit's entry marks nothing unique.
  try {
    const BattleSystemSetup::UnitSetup* setup = m_settings->GetUnitSetup(unit.Type(), unit.TierIndex());
    return setup && setup->Unique;
  } catch (const std::out_of_range&) {
    return false;
  }
}

int32_t ArmyWorkingGrid::ClearUnitInGrid(int32_t x, int32_t y, bool animate) {
  const auto before = m_army.size();
  // Erases every match, so the count can exceed one, yet the view is told once, after the entries
  // are gone.
  std::erase_if(m_army, [&](const Entry& entry) { return entry.SlotX == x && entry.SlotY == y; });
  const auto removed = static_cast<int32_t>(before - m_army.size());
  if (removed > 0 && m_view) m_view->OnSlotCleared(x, y, animate);
  return removed;
}

int32_t ArmyWorkingGrid::ClearUnitInDropButtons(int32_t id, bool animate) {
  const Unit* unit = GetUnit(id);
  if (!unit) return 0;
  int32_t removed = 0;
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 3; ++x) {
      const Unit* standing = GetUnitInSlot(x, y);
      if (!standing) continue;
      if (standing->ID() == id || (standing->Type() == unit->Type() && IsUniqueUnit(*standing))) {
        // Recorded before the clear, so the view's callback already sees the new origin. Lanes are
        // scanned in order: with the unit at (0, 1) and a unique twin at (2, 2), the slot in the
        // air ends as (2, 2).
        SetSlotInTheAir(x, y);
        removed += ClearUnitInGrid(x, y, animate);
      }
    }
  return removed;
}

void ArmyWorkingGrid::SetUnitInSlot(int32_t id, int32_t x, int32_t y, bool animate) {
  // Emptying the slot first keeps it to one entry. An entry the same unit has elsewhere is left
  // alone, so the caller must remove it.
  ClearUnitInGrid(x, y, false);
  m_army.emplace_back(id, x, y);
  if (m_view) m_view->OnUnitSet(id, x, y, animate);
}

void ArmyWorkingGrid::PullItemsDown(int32_t y, bool animate) {
  // A unit that came from the list has the origin (-99, -99), so its lane number ends here and
  // nothing moves.
  if (y < 0 || y > 2) return;
  // Going from the front lets one gap travel back: with 0 empty and units on 1 and 2, the first
  // pass moves 1 to 0 and the second moves 2 to 1.
  for (int32_t x = 0; x < 2; ++x) {
    const Unit* upper = GetUnitInSlot(x + 1, y);
    if (!upper || upper->IsArtillery() || GetUnitConfig(m_army, x, y)) continue;
    const int32_t id = upper->ID();
    if (m_view) m_view->OnUnitSlid(x + 1, x, y, animate);
    SetUnitInSlot(id, x, y, animate);
    // The unit briefly has two entries, and this removes the old one. It is cleared without
    // animation because the card has slid away and should not fade.
    ClearUnitInGrid(x + 1, y, false);
  }
}

void ArmyWorkingGrid::RemoveUnitfromDropButtons(int32_t id, int32_t y, bool animate) {
  ClearUnitInDropButtons(id, animate);
  PullItemsDown(y, animate);
  // The clear above left the removed unit's slot in the air; unless it is reset, the next edit
  // would take it for an origin.
  ClearSlotInTheAir();
}

bool ArmyWorkingGrid::CanPlaceOrSwapUnitsAt(int32_t id, int32_t x, int32_t y, bool& canSwap) const {
  canSwap = false;
  if (!m_config) return false;
  const IntVector2 origin = m_inTheAir;
  const Entry* occupantEntry = GetUnitConfig(m_army, x, y);
  const int32_t occupant = occupantEntry ? occupantEntry->ID : -1;

  // A: the army without the origin's and the target's entries, plus the move.
  std::vector<Entry> moved;
  for (const Entry& entry : m_army) {
    // With no origin, -99 matches no entry, so only the target's occupant is left out.
    if (entry.SlotX == origin.X && entry.SlotY == origin.Y) continue;
    if (entry.SlotX == x && entry.SlotY == y) continue;
    moved.push_back(entry);
  }
  moved.emplace_back(id, x, y);

  // B: A with every lane closed up as a removal closes it.
  std::vector<Entry> closed = moved;
  for (int32_t lane = 0; lane < 3; ++lane)
    for (int32_t line = 1; line <= 2; ++line) {
      if (GetUnitConfig(closed, line - 1, lane)) continue;
      auto it = std::find_if(closed.begin(), closed.end(),
                             [&](const Entry& e) { return e.SlotX == line && e.SlotY == lane; });
      if (it == closed.end() || it->ID == id) break;
      const Unit* standing = GetUnit(it->ID);
      if (standing && standing->IsArtillery()) break;
      it->SlotX = line - 1;
    }

  const bool result = m_config->IsValidArmyConfig(closed, m_lockedSlots);
  if (!IsGridSlot(origin.X, origin.Y) || occupant < 0) return result;
  // The trade is tested on the list that was not closed up, since the occupant fills the origin
  // and leaves no gap there.
  moved.emplace_back(occupant, origin.X, origin.Y);
  canSwap = m_config->IsValidArmyConfig(moved, m_lockedSlots);
  return result;
}

bool ArmyWorkingGrid::IsSlotAvailableForAction(ArmySetupActionType action, int32_t id, int32_t x, int32_t y) const {
  // Idle and TappingButtonGrid are answered with false before any army rule is consulted.
  if (action != A::TappingScrollList && action != A::DraggingScrollList && action != A::DraggingButtonGrid)
    return false;
  bool canSwap = false;
  const bool canPlace = CanPlaceOrSwapUnitsAt(id, x, y, canSwap);
  return canPlace || canSwap;
}

bool ArmyWorkingGrid::TryPlaceOrSwapItemsAtSlot(int32_t id, int32_t x, int32_t y, ArmySetupActionType action) {
  const Entry* occupantEntry = GetUnitConfig(m_army, x, y);
  const int32_t occupant = occupantEntry ? occupantEntry->ID : -1;
  // Whether the occupant may take the moved unit's old slot: decided by the
  // rules, so that a move that is valid only with the occupant leaving the
  // army does not make an invalid trade.
  bool swap = false;
  // The rules are consulted here only for an occupied slot; whether an empty one may be filled is
  // for the caller to settle beforehand.
  if (occupant >= 0) {
    bool canPlace = CanPlaceOrSwapUnitsAt(id, x, y, swap);
    if (action == A::TappingButtonGrid || action == A::DraggingScrollList || action == A::DraggingButtonGrid) {
      if (!canPlace && !swap) {
        // Back where it came from (a unit from the list came from nowhere).
        if (HasSlotInTheAir() && !GetUnitConfig(m_army, m_inTheAir.X, m_inTheAir.Y) && !IsUnitInArmy(id))
          SetUnitInSlot(id, m_inTheAir.X, m_inTheAir.Y, true);
        return false;
      }
    }
    if (occupant == id) return false;
  }

  ClearUnitInDropButtons(id, false);
  SetUnitInSlot(id, x, y, true);
  // Read after the clear above, which sets the slot in the air to where the unit stood if it was
  // in the grid.
  const IntVector2 origin = m_inTheAir;
  const bool fromGrid = action == A::TappingButtonGrid || action == A::DraggingButtonGrid;
  if (occupant >= 0 && swap && fromGrid && IsGridSlot(origin.X, origin.Y)) SetUnitInSlot(occupant, origin.X, origin.Y, true);
  // Runs after the trade, so an occupant that took the origin counts as standing there, and before
  // the apply, so the realm receives the closed lane.
  PullItemsDown(origin.Y, true);
  if (m_view) m_view->OnApplyChanges();
  return true;
}

::MilitaryConfig::AssignmentList ArmyWorkingGrid::AssignmentCopy() const {
  ::MilitaryConfig::AssignmentList copy;
  for (const Entry& entry : m_army) copy.push_back(std::make_unique<Entry>(entry.ID, entry.SlotX, entry.SlotY));
  return copy;
}

}  // namespace ZarizadirEzoder
