/*
 * Works out which bonus a building type has on a cell, how large it is and which neighbours bring
 * it about. ChooseRule maps the cell and type to one rule, and Calculate, PotentialBonuses and
 * AdjacentContributorTypes all switch on that rule, so a new rule needs a case in each of them.
 * Calculate turns the neighbours it finds into an index from 0 to 2 in the rule's value table.
 * NeighbousBonusDetails joins the active value with the full table for display.
 */
#include "realm/rules/NeighbourBonuses.h"

#include <algorithm>

#include "realm/model/GridCell.h"
#include "realm/model/GridCellTypeInfo.h"

namespace VorudizovEdade {

using T = ::GridCellType;
using B = NeighboursBonusType;

namespace {

enum class Rule { None, Harbour, Vendor, Residence, Military, Church };

// The first match wins, and either the type or the cell's own kind is enough: Barracks asked about
// on a harbour cell still gives Harbour. A ruined or unfinished building has no rule for its own
// type, but a different type on that cell is still judged.
Rule ChooseRule(const GridCell& cell, T type) {
  if (type == cell.CellType && (cell.IsRuined() || cell.IsBeingConstructed())) return Rule::None;
  if (type == T::Harbour || cell.IsHarbour()) return Rule::Harbour;
  if (GridCellTypeInfo::IsTownVendor(type) || cell.IsTownVendor()) return Rule::Vendor;
  if (GridCellTypeInfo::IsTownResidence(type) || cell.IsTownResidence()) return Rule::Residence;
  const bool militaryType = type == T::Barracks || type == T::ArcheryRange || type == T::Stables ||
                            type == T::KnightsQuarters || type == T::Church;
  if (militaryType || (cell.IsMilitaryTownBuilding() && !cell.IsWorkshop()))
    return type == T::Church || cell.IsChurch() ? Rule::Church : Rule::Military;
  return Rule::None;
}

GridCell* Present(const GridCell& cell, T type) { return cell.Neighbours().FindConstructed(type); }

bool Standing(const GridCell& neighbour) { return !neighbour.IsBeingConstructed() && !neighbour.IsRuined(); }

// The best dwelling present: mansions before houses before slums.
GridCell* BestDwelling(const GridCell& cell) {
  // Only one dwelling is returned, so several of them still make up a single step of the harbour
  // rule.
  for (T type : {T::Mansions, T::Houses, T::Slums})
    if (GridCell* dwelling = Present(cell, type)) return dwelling;
  return nullptr;
}

// The three-step rules: without the first building no bonus (-1); the
// second raises the index to 1, and only after it the third to 2. Every
// building counted contributes.
int32_t Steps(GridCell* first, GridCell* second, GridCell* third, NeighboursBonus::Contributors& contributors) {
  // Buildings after the first gap are neither counted nor recorded. A harbour with a market and a
  // tavern but no dwelling gets index 0, hence a value of 10, with the market as sole contributor.
  if (!first) return -1;
  contributors.insert(first);
  if (!second) return 0;
  contributors.insert(second);
  if (!third) return 1;
  contributors.insert(third);
  return 2;
}

}  // namespace

NeighboursBonusType NeighboursBonus::Calculate(const GridCell& cell, ::GridCellType type, int32_t& value,
                                               Contributors& contributors) {
  // Cleared first because the early returns below rely on it, and because the vendor rule takes
  // its index from the size of the set.
  value = 0;
  contributors = Contributors();
  switch (ChooseRule(cell, type)) {
    case Rule::Harbour: {
      const int32_t index = Steps(Present(cell, T::Market), BestDwelling(cell), Present(cell, T::Tavern), contributors);
      if (index < 0) return B::None;
      value = HarbourBonusValues[static_cast<size_t>(index)];
      return B::FishingBonus;
    }
    case Rule::Vendor: {
      for (GridCell* neighbour : cell.NeighboursList()) {
        // Stopping at three keeps size() - 1 inside the table. With five standing military
        // buildings the first three in list order contribute, and the value is 3.
        if (contributors.size() == 3) break;
        if (GridCellTypeInfo::IsMilitaryTownBuilding(neighbour->CellType) && Standing(*neighbour))
          contributors.insert(neighbour);
      }
      if (contributors.empty()) return B::None;
      value = TownVendorBonusValues[contributors.size() - 1];
      return B::MilitaryWorkerBonus;
    }
    case Rule::Residence: {
      const int32_t index =
          Steps(Present(cell, T::Blacksmith), Present(cell, T::Market), Present(cell, T::Tavern), contributors);
      if (index < 0) return B::None;
      value = TownResidenceBonusValues[static_cast<size_t>(index)];
      return B::WorkerCreationBonus;
    }
    case Rule::Military: {
      // A workshop cell can still arrive here when the type asked about is, for example, Barracks,
      // since ChooseRule accepts the type alone.
      if (cell.IsWorkshop()) return B::None;
      const int32_t index =
          Steps(Present(cell, T::Base), Present(cell, T::Church), Present(cell, T::Tavern), contributors);
      if (index < 0) return B::None;
      value = MilitaryBuildingBonusValues[static_cast<size_t>(index)];
      return B::UnitAttackBonus;
    }
    case Rule::Church: {
      std::vector<GridCell*> dwellings;
      for (GridCell* neighbour : cell.NeighboursList())
        if (GridCellTypeInfo::IsTownResidence(neighbour->CellType) && Standing(*neighbour))
          dwellings.push_back(neighbour);
      // Must precede the index below: with no full pair, counted / 2 - 1 would wrap around, being
      // unsigned.
      if (dwellings.size() < 2) return B::None;
      // Clearing the lowest bit drops an odd dwelling. Five dwellings give 4 counted, index 4 / 2
      // - 1 = 1 and a value of 5. Eight would give index 3, which is capped at 2 for a value of
      // 10, though all eight are recorded as contributors.
      const size_t counted = dwellings.size() & ~size_t{1};
      for (size_t i = 0; i < counted; ++i) contributors.insert(dwellings[i]);
      value = ChurchBonusValues[std::min<size_t>(2, counted / 2 - 1)];
      return B::OrderCooldownBonus;
    }
    case Rule::None: break;
  }
  return B::None;
}

NeighboursBonusType NeighboursBonus::Calculate(const GridCell& cell, ::GridCellType type) {
  int32_t value = 0;
  Contributors contributors;
  // Only this overload swaps None for the cell's own type; the one with contributors takes the
  // type as given.
  return Calculate(cell, type == T::None ? cell.CellType : type, value, contributors);
}

NeighboursBonusType NeighboursBonus::Calculate(const GridCell& cell, int32_t& value) {
  Contributors contributors;
  return Calculate(cell, cell.CellType, value, contributors);
}

NeighboursBonusType NeighboursBonus::PotentialBonuses(const GridCell& cell, ::GridCellType type,
                                                      std::optional<Values>& values) {
  values.reset();
  switch (ChooseRule(cell, type)) {
    case Rule::Harbour: values = HarbourBonusValues; return B::FishingBonus;
    case Rule::Vendor: values = TownVendorBonusValues; return B::MilitaryWorkerBonus;
    case Rule::Residence: values = TownResidenceBonusValues; return B::WorkerCreationBonus;
    case Rule::Church: values = ChurchBonusValues; return B::OrderCooldownBonus;
    case Rule::Military: values = MilitaryBuildingBonusValues; return B::UnitAttackBonus;
    case Rule::None: break;
  }
  return B::None;
}

NeighboursBonusType NeighboursBonus::PotentialBonuses(const GridCell& cell, std::optional<Values>& values) {
  return PotentialBonuses(cell, cell.CellType, values);
}

// Unlike Calculate, this lists each wanted building by itself: a harbour with a tavern but no
// market yields Tavern here and no bonus there. An empty set means that a rule applies but nothing
// suitable is adjacent.
std::optional<NeighboursBonus::ContributorTypes> NeighboursBonus::AdjacentContributorTypes(const GridCell& cell,
                                                                                         ::GridCellType type) {
  ContributorTypes types;
  auto addPresent = [&](T wanted) {
    if (Present(cell, wanted)) types.insert(wanted);
  };
  auto addStanding = [&](bool (*group)(T)) {
    for (const GridCell* neighbour : cell.NeighboursList())
      if (group(neighbour->CellType) && Standing(*neighbour)) types.insert(neighbour->CellType);
  };
  switch (ChooseRule(cell, type)) {
    case Rule::Harbour:
      addPresent(T::Market);
      if (const GridCell* dwelling = BestDwelling(cell)) types.insert(dwelling->CellType);
      addPresent(T::Tavern);
      return types;
    case Rule::Vendor: addStanding(&GridCellTypeInfo::IsMilitaryTownBuilding); return types;
    case Rule::Residence:
      for (T wanted : {T::Blacksmith, T::Market, T::Tavern}) addPresent(wanted);
      return types;
    case Rule::Military:
      for (T wanted : {T::Base, T::Church, T::Tavern}) addPresent(wanted);
      return types;
    case Rule::Church: addStanding(&GridCellTypeInfo::IsTownResidence); return types;
    case Rule::None: break;
  }
  return std::nullopt;
}

NeighbousBonusDetails::NeighbousBonusDetails(const GridCell& cell, ::GridCellType type) {
  // The returned kind is ignored and the potential one is stored below, so BonusType can name a
  // bonus while ActiveValue is 0.
  NeighboursBonus::Calculate(cell, type, m_activeValue, m_contributingNeighbours);
  m_bonusType = NeighboursBonus::PotentialBonuses(cell, type, m_potentialValues);
}

}  // namespace VorudizovEdade
