/*
 * Defines one spawning interface and the managers that answer it for fish, forests and natural
 * resources. SystemManager supplies the realm and its tuning, CountdownSpawnManager joins that to
 * the interface and stores the countdown, and the concrete managers add limits, locations and
 * chances. The cell pointers handed out are borrowed from the realm, so they must not be kept
 * beyond its grid.
 */
#pragma once
// The world systems' answers: where their things are, where a new one may
// appear and with what chance per cell type. The server runs the systems; the
// client creates none of these managers.
#include <cstdint>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "realm/model/SystemManagerType.h"
#include "realm/rules/RelativeLevel.h"
#include "tuning/GridCellType.h"

namespace VorudizovEdade {

class GridCell;
class RealmState;
class SystemManagerSetup;

using CellSet = tsl::ordered_set<GridCell*>;
using SpawnChanceMap = tsl::ordered_map<::GridCellType, float>;

class ISpawnManager {
 public:
  virtual ~ISpawnManager() = default;
  virtual float SpawnSecondsRemaining() const = 0;
  // Implementations here only store the number; counting it down and resetting it is up to the
  // caller.
  virtual void SetSpawnSecondsRemaining(float seconds) = 0;
  // -1: unlimited.
  virtual int32_t CurrentSpawnLimit() const = 0;
  // The set holds a cell once and iterates in the order of insertion, so the scan order of the
  // implementation is visible to callers.
  virtual CellSet GetActiveLocations() const = 0;
  virtual CellSet GetSpawnLocations() const = 0;
  virtual SpawnChanceMap SpawnChances(RelativeLevel relativeLevel) const = 0;
};

class SystemManager {
 public:
  // The realm may be null; the managers then answer with empty location sets and fallback limits.
  explicit SystemManager(VorudizovEdade::RealmState* realmState) : m_realmState(realmState) {}
  virtual ~SystemManager() = default;
  // Inside the class this method hides the type of the same name, which is why the type is written
  // with its namespace.
  VorudizovEdade::RealmState* RealmState() const { return m_realmState; }
  // Later queries read the new realm, but a countdown kept by a derived manager is not reset.
  void SetRealmState(VorudizovEdade::RealmState* realmState) { m_realmState = realmState; }

 protected:
  // The system's tuning record; null when the realm has none.
  const SystemManagerSetup* Setup(SystemManagerType systemType) const;

 private:
  // Borrowed: no destructor here releases it, so the realm must outlive its use by the manager.
  VorudizovEdade::RealmState* m_realmState;
};

// A manager that keeps its own spawn countdown.
class CountdownSpawnManager : public SystemManager, public ISpawnManager {
 public:
  using SystemManager::SystemManager;
  float SpawnSecondsRemaining() const override { return m_spawnSecondsRemaining; }
  void SetSpawnSecondsRemaining(float seconds) override { m_spawnSecondsRemaining = seconds; }

 private:
  float m_spawnSecondsRemaining = 0.0f;
};

class FishManager : public CountdownSpawnManager {
 public:
  using CountdownSpawnManager::CountdownSpawnManager;
  int32_t CurrentSpawnLimit() const override;
  CellSet GetActiveLocations() const override;
  CellSet GetSpawnLocations() const override;
  SpawnChanceMap SpawnChances(RelativeLevel relativeLevel) const override;
};

class ForestManager : public CountdownSpawnManager {
 public:
  // One possible spread from a grown forest to a neighbour. RelativeLevel is worked out from both
  // cells at the time of the call, while Chance is fixed when the pair is built.
  class PropagationChance {
   public:
    PropagationChance(GridCell* from, GridCell* to, float chance) : From(from), To(to), Chance(chance) {}
    VorudizovEdade::RelativeLevel RelativeLevel() const;
    GridCell* From;
    GridCell* To;
    // For pairs from GetPropagationCellChances, the water increase and stumps multiplier are
    // already included and must not be applied again.
    float Chance;
  };

  class PropagationChances {
   public:
    explicit PropagationChances(std::vector<PropagationChance> chances) : m_chances(std::move(chances)) {}
    // Refers to the list inside this object, so keep the PropagationChances alive while reading
    // it.
    const std::vector<PropagationChance>& Chances() const { return m_chances; }
    CellSet Locations() const;

   private:
    std::vector<PropagationChance> m_chances;
  };

  using CountdownSpawnManager::CountdownSpawnManager;
  // Unlimited whatever the tuning says: the SpawnLimit of the forest record is not consulted.
  int32_t CurrentSpawnLimit() const override { return -1; }
  CellSet GetActiveLocations() const override;
  CellSet GetSpawnLocations() const override;
  SpawnChanceMap SpawnChances(VorudizovEdade::RelativeLevel relativeLevel) const override;
  // Every (grown forest, neighbour it may spread to) pair in grid order.
  PropagationChances GetPropagationCellChances() const;
};

class NaturalResourceManager : public CountdownSpawnManager {
 public:
  static constexpr int32_t MinResourcesCount = 2;

  using CountdownSpawnManager::CountdownSpawnManager;
  int32_t CurrentSpawnLimit() const override;
  CellSet GetActiveLocations() const override;
  CellSet GetSpawnLocations() const override { return GetOpenCells(); }
  SpawnChanceMap SpawnChances(VorudizovEdade::RelativeLevel relativeLevel) const override;
  CellSet GetOpenCells() const;
  static bool IsValidCellForResource(const GridCell* cell);
};

}  // namespace VorudizovEdade
