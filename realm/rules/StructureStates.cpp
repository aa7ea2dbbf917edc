#include "realm/rules/StructureStates.h"

#include <algorithm>
#include <cmath>

#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/rules/RuleNumbers.h"
#include "base/Words.h"

namespace VorudizovEdade {

// ---- CommonState ----

void CommonState::Initialise(RealmState* /*realmState*/, TextReader* reader, const CommonSetup* setup) {
  NewInitialise(reader, setup);
}

void CommonState::NewInitialise(TextReader* reader, const CommonSetup* /*setup*/) {
  if (reader) {
    m_direction = Words::ReadInt(*reader);
    m_towerInspected = Words::ReadBool(*reader);
  } else {
    m_towerInspected = false;
  }
}

std::string CommonState::Serialize(bool /*serverSave*/) const { return NewSerialize(); }

std::string CommonState::NewSerialize() const {
  std::string out;
  Words::WriteInt(out, m_direction);
  Words::WriteBool(out, m_towerInspected);
  return out;
}

// ---- ExtractableState ----

void ExtractableState::SetExtractableResourceValue(int32_t value) {
  m_maxAndCurrentExtractableResourceValues =
      (m_maxAndCurrentExtractableResourceValues & 0xFFFF0000u) | (static_cast<uint32_t>(value) & 0xFFFFu);
}

void ExtractableState::SetMaxExtractableResourceValue(int32_t value) {
  m_maxAndCurrentExtractableResourceValues =
      (m_maxAndCurrentExtractableResourceValues & 0xFFFFu) | ((static_cast<uint32_t>(value) & 0xFFFFu) << 16);
}

void ExtractableState::Initialise(TextReader* reader, const ExtractableSetup* setup,
                                  const std::function<int32_t(int32_t)>& random) {
  if (!setup) {
    if (!reader) return;
    ExtractableResource = Words::ReadEnum<ResourceType>(*reader);
    m_maxAndCurrentExtractableResourceValues = Words::ReadUInt32(*reader);
    BaseAccelerationCost = Words::ReadInt(*reader);
    return;
  }
  ExtractableResource = reader ? Words::ReadEnum<ResourceType>(*reader) : setup->ExtractableResource();
  const int32_t maximum = setup->ExtractableResourceValueMax();
  SetMaxExtractableResourceValue(maximum);
  if (reader) {
    const uint32_t packed = Words::ReadUInt32(*reader);
    if (packed < 65536u) {
      SetExtractableResourceValue(static_cast<int32_t>(packed));
    } else {
      m_maxAndCurrentExtractableResourceValues = packed;
    }
    (void)Words::ReadInt(*reader);
  } else {
    const int32_t minimum = setup->ExtractableResourceValueMin();
    const int64_t span = static_cast<int64_t>(maximum) - minimum + 1;
    int32_t drawn = 0;
    if (span > 0 && span <= INT32_MAX && random) drawn = random(static_cast<int32_t>(span));
    SetExtractableResourceValue(static_cast<int32_t>(static_cast<int64_t>(minimum) + drawn));
  }
  BaseAccelerationCost = setup->ExtractionAccelerationCost();
}

std::string ExtractableState::Serialize(bool /*serverSave*/) const {
  std::string out;
  Words::WriteEnum(out, ExtractableResource);
  Words::WriteInt(out, m_maxAndCurrentExtractableResourceValues);
  Words::WriteInt(out, BaseAccelerationCost);
  return out;
}

// ---- ConstructableState ----

void ConstructableState::Initialise(RealmState* /*realmState*/, TextReader* reader, const ConstructableSetup* setup) {
  NewInitialise(reader, setup);
}

void ConstructableState::NewInitialise(TextReader* reader, const ConstructableSetup* setup) {
  if (reader) {
    const int32_t packed = Words::ReadInt(*reader);
    Tier = static_cast<int32_t>(static_cast<uint32_t>(packed) & 0xFFFFu);
    PledgeCount = packed >> 16;  // arithmetic: the sign is kept
    BuildAccelerationCost = Words::ReadInt(*reader);
    DemolishAccelerationCost = Words::ReadInt(*reader);
    IsRuined = Words::ReadBool(*reader);
  } else {
    Tier = 0;
    PledgeCount = 0;
    BuildAccelerationCost = 0;
    DemolishAccelerationCost = 0;
    IsRuined = false;
  }
  if (setup) {
    BuildAccelerationCost = setup->ConstructionAccelerationCost();
    DemolishAccelerationCost = setup->DemolishAccelerationCost();
  }
}

std::string ConstructableState::Serialize(bool /*serverSave*/) const { return NewSerialize(); }

std::string ConstructableState::NewSerialize() const {
  std::string out;
  // Tier in the low 16 bits, pledges in the high 16 bits, as one signed word.
  const uint32_t packed = (static_cast<uint32_t>(Tier) & 0xFFFFu) | (static_cast<uint32_t>(PledgeCount) << 16);
  Words::WriteInt(out, static_cast<int32_t>(packed));
  Words::WriteInt(out, BuildAccelerationCost);
  Words::WriteInt(out, DemolishAccelerationCost);
  Words::WriteBool(out, IsRuined);
  return out;
}

// ---- CollectorState ----

void CollectorState::SetShowIdle(bool value) {
  uint32_t word = RangeWord();
  word = value ? (word | ShowIdleBit) : (word & ~ShowIdleBit);
  m_collectionRange = static_cast<int32_t>(word);
}

void CollectorState::Initialise(RealmState* /*realmState*/, GridCell* /*cell*/, TextReader* reader,
                                const CollectorSetup* setup) {
  if (reader) {
    m_collectionRange = Words::ReadInt(*reader);
    CollectedResource = Words::ReadEnum<ResourceType>(*reader);
    CollectedGrazer = Words::ReadEnum<GrazerType>(*reader);
  } else {
    m_collectionRange = 0;
    CollectedResource = ResourceType::Count;
    CollectedGrazer = GrazerType::None;
  }
  if (setup) {
    m_collectionRange = setup->CollectionRange();
    CollectedResource = setup->CollectedResourceType();
    CollectedGrazer = setup->CollectedGrazer();
  }
}

std::string CollectorState::Serialize(bool /*serverSave*/) const {
  std::string out;
  Words::WriteInt(out, m_collectionRange);
  Words::WriteEnum(out, CollectedResource);
  Words::WriteEnum(out, CollectedGrazer);
  return out;
}

// ---- ProducerState ----

void ProducerState::Initialise(GridCell* /*cell*/, TextReader* reader, const ProducerSetup* setup) {
  float rank = 0.0f;
  float storedMax = 0.0f;
  if (reader) {
    rank = Words::ReadFloat(*reader);
    storedMax = Words::ReadFloat(*reader);
    ProducedResource = Words::ReadEnum<ResourceType>(*reader);
    BaseAccelerationCost = Words::ReadInt(*reader);
  } else {
    BaseAccelerationCost = 0;
  }
  MaxRank = setup ? static_cast<float>(setup->MaximumRank()) : storedMax;
  Rank = std::min(rank, MaxRank);
  if (reader && setup) {
    const int32_t newMax = setup->MaximumRank();
    // A stored maximum of 0 or less leaves nothing to rescale from.
    if (RuleNumbers::TruncateToInt(storedMax) != newMax && storedMax > 0.0f) {
      Rank = std::trunc(Rank / storedMax * static_cast<float>(newMax));
    }
  }
  if (setup) {
    ProducedResource = setup->ProducedResource();
    BaseAccelerationCost = setup->CollectionAccelerationCost();
  }
}

std::string ProducerState::Serialize(bool /*serverSave*/) const {
  std::string out;
  Words::WriteFloat(out, Rank);
  Words::WriteFloat(out, MaxRank);
  Words::WriteEnum(out, ProducedResource);
  Words::WriteInt(out, BaseAccelerationCost);
  return out;
}

// ---- PropagatorState ----

void PropagatorState::Initialise(TextReader* reader, const PropagatorSetup* setup) {
  PropagationRange = reader ? Words::ReadInt(*reader) : 0;
  // A digsite's packed word is larger than a plain range and stays.
  if (setup && PropagationRange >= -255 && PropagationRange <= 255) PropagationRange = setup->PropagationRange();
}

std::string PropagatorState::Serialize(bool /*serverSave*/) const {
  std::string out;
  Words::WriteInt(out, PropagationRange);
  return out;
}

// ---- TownCastleState ----

void TownCastleState::SetConnectionCountTotal(int32_t value) {
  m_castleConnectionCounts = (m_castleConnectionCounts & 0xFFFF0000u) | (static_cast<uint32_t>(value) & 0xFFFFu);
}

void TownCastleState::SetConnectionCountForTier(int32_t value) {
  m_castleConnectionCounts = (m_castleConnectionCounts & 0xFFFFu) | ((static_cast<uint32_t>(value) & 0xFFFFu) << 16);
}

void TownCastleState::Initialise(RealmState* /*realmState*/, TextReader* reader, const TownCastleSetup* setup) {
  NewInitialise(reader, setup);
}

void TownCastleState::NewInitialise(TextReader* reader, const TownCastleSetup* /*setup*/) {
  if (reader) {
    TownWallCount = Words::ReadInt(*reader);
    TownBuildingCount = Words::ReadInt(*reader);
    WorkerPool = Words::ReadInt(*reader);
    SkilledWorkerPool = Words::ReadInt(*reader);
    m_castleConnectionCounts = Words::ReadUInt32(*reader);
  } else {
    TownWallCount = TownBuildingCount = WorkerPool = SkilledWorkerPool = 0;
    m_castleConnectionCounts = 0;
  }
}

std::string TownCastleState::Serialize(bool /*serverSave*/) const { return NewSerialize(); }

std::string TownCastleState::NewSerialize() const {
  std::string out;
  Words::WriteInt(out, TownWallCount);
  Words::WriteInt(out, TownBuildingCount);
  Words::WriteInt(out, WorkerPool);
  Words::WriteInt(out, SkilledWorkerPool);
  Words::WriteInt(out, m_castleConnectionCounts);
  return out;
}

// ---- TownBuildingState ----

void TownBuildingState::Initialise(RealmState* realmState, GridCell* cell, TextReader* reader,
                                   const TownBuildingSetup* setup) {
  if (reader) {
    const int32_t x = Words::ReadInt(*reader);
    const int32_t y = Words::ReadInt(*reader);
    if (x >= 0) {
      HexGrid* grid = cell && cell->HexGrid ? cell->HexGrid : (realmState ? realmState->HexGrid() : nullptr);
      TownCastleCell = grid ? grid->GetCell(x, y) : nullptr;
    }
    BuildingPower = Words::ReadEnum<PowerType>(*reader);
    CanHaveTownWalls = Words::ReadBool(*reader);
  } else {
    BuildingPower = PowerType::None;
    CanHaveTownWalls = false;
  }
  if (setup) CanHaveTownWalls = setup->CanHaveTownWalls();
  WorkersRequired = reader ? Words::ReadInt(*reader) : 0;
  if (setup) WorkersRequired = setup->WorkersRequired();
  for (int32_t tier = 0; tier < 3; ++tier) {
    int32_t count = reader ? Words::ReadInt(*reader) : 0;
    if (setup) count = setup->SkilledWorkersRequiredForTier(tier);
    SkilledWorkersRequired[static_cast<size_t>(tier)] = count;
  }
  BaseAccelerationCost = reader ? Words::ReadInt(*reader) : 0;
  if (setup) BaseAccelerationCost = setup->AccelerationCost();
}

std::string TownBuildingState::Serialize(bool /*serverSave*/) const {
  std::string out;
  Words::WriteInt(out, TownCastleCell ? TownCastleCell->X : -1);
  Words::WriteInt(out, TownCastleCell ? TownCastleCell->Y : -1);
  Words::WriteEnum(out, BuildingPower);
  Words::WriteBool(out, CanHaveTownWalls);
  Words::WriteInt(out, WorkersRequired);
  for (int32_t count : SkilledWorkersRequired) Words::WriteInt(out, count);
  Words::WriteInt(out, BaseAccelerationCost);
  return out;
}

// ---- PathState ----

void PathState::Initialise(TextReader* reader) {
  if (!reader) {
    Connected = false;
    ExplicitConnectionMask = 0;
    return;
  }
  Connected = Words::ReadBool(*reader);
  const int32_t mask = Words::ReadInt(*reader);
  if (mask < 0 || mask > 255) throw FormatError("path connection mask outside 0..255");
  ExplicitConnectionMask = static_cast<uint8_t>(mask);
}

std::string PathState::Serialize(bool /*serverSave*/) const {
  std::string out;
  Words::WriteBool(out, Connected);
  Words::WriteInt(out, ExplicitConnectionMask);
  return out;
}

}  // namespace VorudizovEdade
