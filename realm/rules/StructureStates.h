#pragma once
// The state components a structure is made of, one per aspect (common,
// extractable, constructable, collector, producer, propagator, town castle,
// town building, path). Each reads its words from the cell's line of the
// realm state stream when given a reader, applies the designers' tuning when
// given a setup view, and writes its words, each followed by one blank.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "realm/rules/GrazerType.h"
#include "realm/rules/StructureSetup.h"
#include "tuning/PowerType.h"
#include "tuning/ResourceType.h"

class TextReader;

namespace VorudizovEdade {

class GridCell;
class RealmState;

class CommonState {
 public:
  static constexpr int32_t NoDirection = 999;

  // An enemy tower's inspected flag; on every other structure the burnt flag.
  bool EnemyTowerInspected() const { return m_towerInspected; }
  void SetEnemyTowerInspected(bool value) { m_towerInspected = value; }
  // One field with three meanings: orientation, tower index, camp id.
  int32_t Direction() const { return m_direction; }
  void SetDirection(int32_t value) { m_direction = value; }
  int32_t TowerIndex() const { return m_direction; }
  void SetTowerIndex(int32_t value) { m_direction = value; }
  int32_t RaiderInvaderID() const { return m_direction; }
  void SetRaiderInvaderID(int32_t value) { m_direction = value; }

  void Initialise(RealmState* realmState, TextReader* reader, const CommonSetup* setup);
  void NewInitialise(TextReader* reader, const CommonSetup* setup);
  std::string Serialize(bool serverSave) const;
  std::string NewSerialize() const;

 private:
  bool m_towerInspected = false;
  int32_t m_direction = NoDirection;
};

class ExtractableState {
 public:
  ResourceType ExtractableResource = ResourceType::None;
  int32_t BaseAccelerationCost = 0;

  // Low 16 bits: the amount left; high 16 bits: the full amount.
  int32_t ExtractableResourceValue() const { return static_cast<int32_t>(m_maxAndCurrentExtractableResourceValues & 0xFFFFu); }
  void SetExtractableResourceValue(int32_t value);
  int32_t MaxExtractableResourceValue() const { return static_cast<int32_t>(m_maxAndCurrentExtractableResourceValues >> 16); }
  void SetMaxExtractableResourceValue(int32_t value);
  uint32_t PackedValues() const { return m_maxAndCurrentExtractableResourceValues; }
  void SetPackedValues(uint32_t value) { m_maxAndCurrentExtractableResourceValues = value; }

  // The random source answers an integer in [0, bound).
  void Initialise(TextReader* reader, const ExtractableSetup* setup, const std::function<int32_t(int32_t)>& random);
  std::string Serialize(bool serverSave) const;

 private:
  uint32_t m_maxAndCurrentExtractableResourceValues = 0;
};

class ConstructableState {
 public:
  int32_t Tier = 0;
  int32_t PledgeCount = 0;
  bool IsRuined = false;
  int32_t BuildAccelerationCost = 0;
  int32_t DemolishAccelerationCost = 0;

  void Initialise(RealmState* realmState, TextReader* reader, const ConstructableSetup* setup);
  void NewInitialise(TextReader* reader, const ConstructableSetup* setup);
  std::string Serialize(bool serverSave) const;
  std::string NewSerialize() const;
};

class CollectorState {
 public:
  static constexpr uint32_t ShowIdleBit = 0x80000000u;

  ResourceType CollectedResource = ResourceType::None;
  VorudizovEdade::GrazerType CollectedGrazer = GrazerType::None;

  // Low 16 bits, unsigned.
  int32_t CollectionRange() const { return static_cast<int32_t>(RangeWord() & 0xFFFFu); }
  bool ShowIdle() const { return (RangeWord() & ShowIdleBit) != 0; }
  // Changes bit 31 only.
  void SetShowIdle(bool value);
  int32_t CollectionRangeWord() const { return m_collectionRange; }
  void SetCollectionRangeWord(int32_t value) { m_collectionRange = value; }

  void Initialise(RealmState* realmState, GridCell* cell, TextReader* reader, const CollectorSetup* setup);
  std::string Serialize(bool serverSave) const;

 private:
  uint32_t RangeWord() const { return static_cast<uint32_t>(m_collectionRange); }
  int32_t m_collectionRange = 0;
};

class ProducerState {
 public:
  float Rank = 0.0f;
  float MaxRank = 0.0f;
  ResourceType ProducedResource = ResourceType::None;
  int32_t BaseAccelerationCost = 0;

  void Initialise(GridCell* cell, TextReader* reader, const ProducerSetup* setup);
  std::string Serialize(bool serverSave) const;
};

class PropagatorState {
 public:
  // A digsite packs its range (bits 0-7), initial dig count (8-15) and its
  // quarry's y (16-23) and x (24-31) into this word.
  int32_t PropagationRange = 0;

  void Initialise(TextReader* reader, const PropagatorSetup* setup);
  std::string Serialize(bool serverSave) const;
};

class TownCastleState {
 public:
  int32_t TownWallCount = 0;
  int32_t TownBuildingCount = 0;
  int32_t WorkerPool = 0;
  int32_t SkilledWorkerPool = 0;

  // Low 16 bits: the total; high 16 bits: the count for the tier.
  int32_t ConnectionCountTotal() const { return static_cast<int32_t>(m_castleConnectionCounts & 0xFFFFu); }
  void SetConnectionCountTotal(int32_t value);
  int32_t ConnectionCountForTier() const { return static_cast<int32_t>(m_castleConnectionCounts >> 16); }
  void SetConnectionCountForTier(int32_t value);
  uint32_t PackedConnectionCounts() const { return m_castleConnectionCounts; }

  void Initialise(RealmState* realmState, TextReader* reader, const TownCastleSetup* setup);
  void NewInitialise(TextReader* reader, const TownCastleSetup* setup);
  std::string Serialize(bool serverSave) const;
  std::string NewSerialize() const;

 private:
  uint32_t m_castleConnectionCounts = 0;
};

class TownBuildingState {
 public:
  GridCell* TownCastleCell = nullptr;
  PowerType BuildingPower = PowerType::None;
  bool CanHaveTownWalls = false;
  int32_t BaseAccelerationCost = 0;
  int32_t WorkersRequired = 0;
  std::array<int32_t, 3> SkilledWorkersRequired{};

  void Initialise(RealmState* realmState, GridCell* cell, TextReader* reader, const TownBuildingSetup* setup);
  std::string Serialize(bool serverSave) const;
};

class PathState {
 public:
  bool Connected = false;
  // Bit d: the player joined the path towards direction d.
  uint8_t ExplicitConnectionMask = 0;

  void Initialise(TextReader* reader);
  std::string Serialize(bool serverSave) const;
};

}  // namespace VorudizovEdade
