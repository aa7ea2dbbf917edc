#pragma once
// A game action record states that one thing happened in a realm or to its
// player. Whoever follows the player's progress (quest, master and honour
// objectives, the contextual advisor) is handed the record through this
// base, tests its class and reads its members. Every record can also
// describe itself as a metrics event. Records are immutable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/enum_names.h"
#include "tuning/GridCellType.h"
#include "tuning/ResourceType.h"

namespace VorudizovEdade {
class ConstructionCost;
class GridCell;
class ResourcePackage;
}  // namespace VorudizovEdade

// A value of a named enumeration inside a metrics report.
struct GameActionEnumValue {
  std::string_view Type;
  std::string Name;
  int64_t Value = 0;
  bool operator==(const GameActionEnumValue&) const = default;

  template <engine::NamedEnum E>
  static GameActionEnumValue Of(E value) {
    return {engine::EnumNames<E>::type_name(), engine::EnumNames<E>::to_string(value),
            static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value))};
  }
};

using GameActionMetricsValue = std::variant<int32_t, std::string, bool, float, GameActionEnumValue>;
using GameActionMetrics = tsl::ordered_map<std::string, GameActionMetricsValue>;

class GameAction {
 public:
  virtual ~GameAction() = default;
  GameAction(const GameAction&) = delete;
  GameAction& operator=(const GameAction&) = delete;

  // The event changed cells of the realm, so state objectives re-evaluate.
  virtual bool CellsChanged() const = 0;
  // The metrics event name; none when the record reports no event.
  virtual std::optional<std::string> MetricsID() const { return std::nullopt; }
  // A new report on every call.
  virtual GameActionMetrics MetricsValues() const { return {}; }
  // The cell type the event concerns.
  virtual ::GridCellType CellType() const { return ::GridCellType::None; }

 protected:
  GameAction() = default;
  // The cost's positive amounts, Gold .. FailedCraftedItem, keyed by the
  // prefix and the resource name; nothing for a null cost.
  static void AddCostParameters(const VorudizovEdade::ConstructionCost* cost, GameActionMetrics& parameters, std::string_view name);
};

// Resource packages (pickups) collected at a cell. The package list is the
// creator's, which outlives the record.
class GameActionPickupsTaken : public GameAction {
 public:
  GameActionPickupsTaken(const std::vector<VorudizovEdade::ResourcePackage>* packages,
                         const VorudizovEdade::GridCell& cell);

  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override;
  GameActionMetrics MetricsValues() const override;

  int32_t X() const { return m_x; }
  int32_t Y() const { return m_y; }
  const std::vector<VorudizovEdade::ResourcePackage>* Packages() const { return m_packages; }

  // Compare the stored type as it is: a package flagged Treasure is not the
  // plain resource.
  int32_t ResourceCount(::ResourceType resourceType) const;
  bool ContainsResourceType(::ResourceType resourceType) const;

 private:
  bool IsResourceTypeTracked() const;
  static ::ResourceType GetResourcePackageType(const VorudizovEdade::ResourcePackage& package);

  int32_t m_x;
  int32_t m_y;
  const std::vector<VorudizovEdade::ResourcePackage>* m_packages;
};
