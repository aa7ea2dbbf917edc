#pragma once
// The bonus a town building or harbour gains from the buildings on its
// neighbouring cells: vendors staff soldiers from military neighbours,
// dwellings create workers faster next to a blacksmith, market and tavern,
// military buildings raise their unit's attack next to the castle, a church
// and a tavern, a church shortens order cooldowns with pairs of dwellings,
// and a harbour catches more fish next to a market, a dwelling and a tavern.
// The building type is the one standing on the cell or one the player
// considers building there.
#include <array>
#include <cstdint>
#include <optional>

#include <tsl/ordered_set.h>

#include "engine/core/enum_names.h"
#include "tuning/GridCellType.h"

namespace VorudizovEdade {

class GridCell;

#define NEIGHBOURS_BONUS_TYPE_VALUES(V, A) \
  V(None) V(MilitaryWorkerBonus) V(WorkerCreationBonus) V(UnitAttackBonus) V(OrderCooldownBonus) V(FishingBonus)
ENGINE_ENUM(NeighboursBonusType, int32_t, NEIGHBOURS_BONUS_TYPE_VALUES)

class NeighboursBonus {
 public:
  using Values = std::array<int32_t, 3>;
  using Contributors = tsl::ordered_set<GridCell*>;
  using ContributorTypes = tsl::ordered_set<::GridCellType>;

  // Indexed by how many steps of the rule are met.
  static constexpr Values ChurchBonusValues = {2, 5, 10};
  static constexpr Values MilitaryBuildingBonusValues = {1, 2, 5};
  static constexpr Values TownResidenceBonusValues = {10, 25, 50};
  static constexpr Values TownVendorBonusValues = {1, 2, 3};
  static constexpr Values HarbourBonusValues = {10, 20, 30};

  NeighboursBonus() = delete;

  // The bonus the type would have on the cell now; value and contributors
  // are always written.
  static NeighboursBonusType Calculate(const GridCell& cell, ::GridCellType type, int32_t& value,
                                       Contributors& contributingNeighbours);
  // None as the type stands for the cell's own type.
  static NeighboursBonusType Calculate(const GridCell& cell, ::GridCellType type);
  static NeighboursBonusType Calculate(const GridCell& cell, int32_t& value);
  // The kind the type can have on the cell and its value table (none with
  // None); the neighbours are not looked at.
  static NeighboursBonusType PotentialBonuses(const GridCell& cell, ::GridCellType type,
                                              std::optional<Values>& values);
  static NeighboursBonusType PotentialBonuses(const GridCell& cell, std::optional<Values>& values);
  // The contributing building types around the cell now, for display; none
  // when no rule applies.
  static std::optional<ContributorTypes> AdjacentContributorTypes(const GridCell& cell, ::GridCellType type);
};

// The bonus of a cell for a building type, as the information panels show it.
class NeighbousBonusDetails {
 public:
  NeighbousBonusDetails(const GridCell& cell, ::GridCellType type);

  NeighboursBonusType BonusType() const { return m_bonusType; }
  int32_t ActiveValue() const { return m_activeValue; }
  const std::optional<NeighboursBonus::Values>& PotentialValues() const { return m_potentialValues; }
  const NeighboursBonus::Contributors& ContributingNeighbours() const { return m_contributingNeighbours; }

 private:
  NeighboursBonusType m_bonusType = NeighboursBonusType::None;
  int32_t m_activeValue = 0;
  std::optional<NeighboursBonus::Values> m_potentialValues;
  NeighboursBonus::Contributors m_contributingNeighbours;
};

}  // namespace VorudizovEdade
