#pragma once
// The realm's current hunting prey (bears, boars or wolves hidden in a forest
// cell) with the cells already tracked for it, and the tuning of one prey
// kind. The prey is also the hunting system's spawn manager.
#include <cstdint>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "realm/rules/HuntingPreyType.h"
#include "realm/rules/SystemManagers.h"
#include "tuning/GridCellType.h"

class TextReader;

namespace VorudizovEdade {

class GridCell;
class RealmState;

class PreyDetails {
 public:
  PreyDetails() = default;
  // Kind, spawn chance, material and hunt ranges, then the cell types.
  explicit PreyDetails(TextReader& reader);
  std::string Serialize() const;

  HuntingPreyType PreyType = HuntingPreyType::Bears;
  int32_t SpawnChancePercent = 0;
  int32_t MinResourceCount = 0;
  int32_t MaxResourceCount = 0;
  int32_t MinHuntValue = 0;
  int32_t MaxHuntValue = 0;
  std::vector<::GridCellType> SpawnCellTypes;
};

class SharedHuntingPrey : public SystemManager, public ISpawnManager {
 public:
  explicit SharedHuntingPrey(VorudizovEdade::RealmState* realmState);
  SharedHuntingPrey(HuntingPreyType preyType, VorudizovEdade::GridCell* cell, VorudizovEdade::RealmState* realmState);
  // Kind, discovered flag, material, the tracked cells (a cell outside the
  // grid or tracked twice is a FormatError) and the prey's cell.
  SharedHuntingPrey(TextReader& reader, VorudizovEdade::RealmState* realmState);

  float SpawnSecondsRemaining() const override { return m_spawnSecondsRemaining; }
  void SetSpawnSecondsRemaining(float seconds) override { m_spawnSecondsRemaining = seconds; }
  int32_t CurrentSpawnLimit() const override;
  CellSet GetActiveLocations() const override;
  CellSet GetSpawnLocations() const override;
  SpawnChanceMap SpawnChances(VorudizovEdade::RelativeLevel relativeLevel) const override;
  virtual int32_t HuntingSeconds() const = 0;
  virtual int32_t MaxHuntingValue() const = 0;
  virtual int32_t MinHuntingValue() const = 0;
  // Takes down what the spawn shows; the realm state calls it on every old
  // spawn before it reads the new ones.
  virtual void Destroy() {}

  bool HasTrackedCell(const VorudizovEdade::GridCell* cell) const;
  // The entry at the building's tier, the last entry beyond; 0 for no table.
  int32_t BuildingsTrackingRadius(const VorudizovEdade::GridCell* building) const;
  const tsl::ordered_map<VorudizovEdade::GridCell*, int32_t>& TrackingAttempts() const { return m_trackingAttempts; }

  bool IsDiscovered = false;
  HuntingPreyType PreyType = HuntingPreyType::None;
  VorudizovEdade::GridCell* GridCell = nullptr;
  int32_t MaterialCount = 0;

 protected:
  // What follows the shared words in a record of the client's state stream:
  // three words not read, the hunting seconds, one word not read, the bear,
  // boar and wolf details, then the building-tier search distances.
  struct RecordTail {
    int32_t HuntingSeconds = 0;
    PreyDetails Bears;
    PreyDetails Boars;
    PreyDetails Wolves;
  };
  RecordTail ReadRecordTail(TextReader& reader);

  std::vector<int32_t> m_buildingTierSearchDistances;
  tsl::ordered_map<VorudizovEdade::GridCell*, int32_t> m_trackingAttempts;

 private:
  float m_spawnSecondsRemaining = 0.0f;
};

}  // namespace VorudizovEdade
