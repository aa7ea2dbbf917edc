/*
 * Loads and saves a structure's state components as runs of words in the realm state stream. A
 * component first consumes its stored words and then, if it uses a setup view, lets the tuning
 * replace some of them, so changed tuning reaches saved realms while progress such as tiers and
 * worker pools is kept. Each Serialize writes in the order its Initialise reads. The two have to
 * change together, because the words carry no names and one too few shifts everything that
 * follows.
 */
#include "realm/rules/StructureStates.h"

#include <algorithm>
#include <cmath>

#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/rules/RuleNumbers.h"
#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

// ---- CommonState ----

void CommonState::Initialise(RealmState* /*realmState*/, TextReader* reader, const CommonSetup* setup) {
  // The realm state is not needed here, so both entry points give the same result.
  NewInitialise(reader, setup);
}

void CommonState::NewInitialise(TextReader* reader, const CommonSetup* /*setup*/) {
  if (reader) {
    // Without a reader the direction is left as it was, which on a fresh component is NoDirection;
    // only the inspected flag is reset.
    m_direction = ParsingHelpers::ReadInt(*reader);
    m_towerInspected = ParsingHelpers::ReadBool(*reader);
  } else {
    m_towerInspected = false;
  }
}

std::string CommonState::Serialize(bool /*serverSave*/) const { return NewSerialize(); }

std::string CommonState::NewSerialize() const {
  std::string out;
  ParsingHelpers::WriteInt(out, m_direction);
  ParsingHelpers::WriteBool(out, m_towerInspected);
  return out;
}

// ---- ExtractableState ----

void ExtractableState::SetExtractableResourceValue(int32_t value) {
  // Replaces the low half and leaves the maximum alone. The value is cut to 16 bits, so 0 to 65535
  // is stored faithfully, while 65536 would become 0.
  m_maxAndCurrentExtractableResourceValues =
      (m_maxAndCurrentExtractableResourceValues & 0xFFFF0000u) | (static_cast<uint32_t>(value) & 0xFFFFu);
}

// Counterpart for the high half: the amount left is kept and the value is cut to 16 bits before
// the shift.
void ExtractableState::SetMaxExtractableResourceValue(int32_t value) {
  m_maxAndCurrentExtractableResourceValues =
      (m_maxAndCurrentExtractableResourceValues & 0xFFFFu) | ((static_cast<uint32_t>(value) & 0xFFFFu) << 16);
}

void ExtractableState::Initialise(TextReader* reader, const ExtractableSetup* setup,
                                  const std::function<int32_t(int32_t)>& random) {
  if (!setup) {
    // With neither source the component keeps its current values. With a reader alone the stored
    // words are taken exactly as they are, with no split of old and new forms of the amount.
    if (!reader) return;
    ExtractableResource = ParsingHelpers::ReadEnum<ResourceType>(*reader);
    m_maxAndCurrentExtractableResourceValues = ParsingHelpers::ReadUInt32(*reader);
    BaseAccelerationCost = ParsingHelpers::ReadInt(*reader);
    return;
  }
  ExtractableResource =
      reader ? ParsingHelpers::ReadEnum<ResourceType>(*reader) : setup->ExtractableResource();
  const int32_t maximum = setup->ExtractableResourceValueMax();
  // The tuned maximum goes in before the stored word is examined, because a word without a maximum
  // of its own relies on it being there.
  SetMaxExtractableResourceValue(maximum);
  if (reader) {
    // A word below 65536 has an empty high half and is just the amount left, so the tuned maximum
    // stays: 120 with a maximum of 150 ends up as 150 * 65536 + 120 = 9830520. A larger word
    // brings its own maximum and replaces both halves, the tuned one included.
    const uint32_t packed = ParsingHelpers::ReadUInt32(*reader);
    if (packed < 65536u) {
      SetExtractableResourceValue(static_cast<int32_t>(packed));
    } else {
      m_maxAndCurrentExtractableResourceValues = packed;
    }
    (void)ParsingHelpers::ReadInt(*reader);
  } else {
    const int32_t minimum = setup->ExtractableResourceValueMin();
    // Counts both ends, so 100 to 150 gives 51 and a draw of 0 to 50. The 64-bit type keeps the
    // subtraction from overflowing for extreme bounds.
    const int64_t span = static_cast<int64_t>(maximum) - minimum + 1;
    int32_t drawn = 0;
    // An empty random function, or a span that is not positive or does not fit an int32_t, skips
    // the draw, and the amount becomes the minimum.
    if (span > 0 && span <= INT32_MAX && random) drawn = random(static_cast<int32_t>(span));
    SetExtractableResourceValue(static_cast<int32_t>(static_cast<int64_t>(minimum) + drawn));
  }
  // The tuned cost applies with or without a reader. The stored cost was still read above, because
  // skipping it would leave the reader one word behind for the next component.
  BaseAccelerationCost = setup->ExtractionAccelerationCost();
}

std::string ExtractableState::Serialize(bool /*serverSave*/) const {
  std::string out;
  ParsingHelpers::WriteEnum(out, ExtractableResource);
  // Both halves go out as one word, so the next load restores the maximum along with the amount,
  // provided the maximum is not 0.
  ParsingHelpers::WriteInt(out, m_maxAndCurrentExtractableResourceValues);
  ParsingHelpers::WriteInt(out, BaseAccelerationCost);
  return out;
}

// ---- ConstructableState ----

void ConstructableState::Initialise(RealmState* /*realmState*/, TextReader* reader, const ConstructableSetup* setup) {
  NewInitialise(reader, setup);
}

void ConstructableState::NewInitialise(TextReader* reader, const ConstructableSetup* setup) {
  if (reader) {
    const int32_t packed = ParsingHelpers::ReadInt(*reader);
    // Masking as unsigned keeps the pledge bits out of the tier. A word of 196610 is 3 * 65536 +
    // 2: tier 2 with 3 pledges. A word of -65534 is tier 2 with -1 pledges.
    Tier = static_cast<int32_t>(static_cast<uint32_t>(packed) & 0xFFFFu);
    PledgeCount = packed >> 16;  // arithmetic: the sign is kept
    BuildAccelerationCost = ParsingHelpers::ReadInt(*reader);
    DemolishAccelerationCost = ParsingHelpers::ReadInt(*reader);
    IsRuined = ParsingHelpers::ReadBool(*reader);
  } else {
    Tier = 0;
    PledgeCount = 0;
    BuildAccelerationCost = 0;
    DemolishAccelerationCost = 0;
    IsRuined = false;
  }
  if (setup) {
    // Costs follow the current tuning even after a load; tier, pledges and the ruined flag are
    // state and stay as read.
    BuildAccelerationCost = setup->ConstructionAccelerationCost();
    DemolishAccelerationCost = setup->DemolishAccelerationCost();
  }
}

std::string ConstructableState::Serialize(bool /*serverSave*/) const { return NewSerialize(); }

std::string ConstructableState::NewSerialize() const {
  std::string out;
  // Tier in the low 16 bits, pledges in the high 16 bits, as one signed word.
  const uint32_t packed = (static_cast<uint32_t>(Tier) & 0xFFFFu) | (static_cast<uint32_t>(PledgeCount) << 16);
  ParsingHelpers::WriteInt(out, static_cast<int32_t>(packed));
  ParsingHelpers::WriteInt(out, BuildAccelerationCost);
  ParsingHelpers::WriteInt(out, DemolishAccelerationCost);
  ParsingHelpers::WriteBool(out, IsRuined);
  return out;
}

// ---- CollectorState ----

void CollectorState::SetShowIdle(bool value) {
  // Works on the unsigned form, since the flag is the sign bit of the stored int. A range of 4
  // with the flag set is 0x80000004, and CollectionRange still answers 4.
  uint32_t word = RangeWord();
  word = value ? (word | ShowIdleBit) : (word & ~ShowIdleBit);
  m_collectionRange = static_cast<int32_t>(word);
}

void CollectorState::Initialise(RealmState* /*realmState*/, GridCell* /*cell*/, TextReader* reader,
                                const CollectorSetup* setup) {
  if (reader) {
    m_collectionRange = ParsingHelpers::ReadInt(*reader);
    CollectedResource = ParsingHelpers::ReadEnum<ResourceType>(*reader);
    CollectedGrazer = ParsingHelpers::ReadEnum<GrazerType>(*reader);
  } else {
    m_collectionRange = 0;
    CollectedResource = ResourceType::Count;
    CollectedGrazer = GrazerType::None;
  }
  if (setup) {
    // Replaces the whole word, not just the low 16 bits, so the upper bits also come from the
    // tuned value.
    m_collectionRange = setup->CollectionRange();
    CollectedResource = setup->CollectedResourceType();
    CollectedGrazer = setup->CollectedGrazer();
  }
}

std::string CollectorState::Serialize(bool /*serverSave*/) const {
  std::string out;
  ParsingHelpers::WriteInt(out, m_collectionRange);
  ParsingHelpers::WriteEnum(out, CollectedResource);
  ParsingHelpers::WriteEnum(out, CollectedGrazer);
  return out;
}

// ---- ProducerState ----

void ProducerState::Initialise(GridCell* /*cell*/, TextReader* reader, const ProducerSetup* setup) {
  float rank = 0.0f;
  float storedMax = 0.0f;
  if (reader) {
    rank = ParsingHelpers::ReadFloat(*reader);
    storedMax = ParsingHelpers::ReadFloat(*reader);
    ProducedResource = ParsingHelpers::ReadEnum<ResourceType>(*reader);
    BaseAccelerationCost = ParsingHelpers::ReadInt(*reader);
  } else {
    BaseAccelerationCost = 0;
  }
  // The tuned maximum wins over the stored one. With neither reader nor setup both are 0, and so
  // is the rank.
  MaxRank = setup ? static_cast<float>(setup->MaximumRank()) : storedMax;
  Rank = std::min(rank, MaxRank);
  if (reader && setup) {
    // When the tuned maximum differs from the stored one, the rank is rescaled to keep its share
    // of the way up, then cut to a whole rank. Rank 3 of 4 with a new maximum of 8 becomes 3 / 4 *
    // 8 = 6. An unchanged maximum skips this, so a fractional rank survives the load.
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
  ParsingHelpers::WriteFloat(out, Rank);
  ParsingHelpers::WriteFloat(out, MaxRank);
  ParsingHelpers::WriteEnum(out, ProducedResource);
  ParsingHelpers::WriteInt(out, BaseAccelerationCost);
  return out;
}

// ---- PropagatorState ----

void PropagatorState::Initialise(TextReader* reader, const PropagatorSetup* setup) {
  // Without a reader the word is 0, which counts as a plain range and takes the tuned value. A
  // digsite with range 3 and dig count 2 is 3 + 2 * 256 = 515, outside -255 to 255, and is kept
  // because the tuned range would wipe its packed fields.
  PropagationRange = reader ? ParsingHelpers::ReadInt(*reader) : 0;
  // A digsite's packed word is larger than a plain range and stays.
  if (setup && PropagationRange >= -255 && PropagationRange <= 255) PropagationRange = setup->PropagationRange();
}

std::string PropagatorState::Serialize(bool /*serverSave*/) const {
  std::string out;
  ParsingHelpers::WriteInt(out, PropagationRange);
  return out;
}

// ---- TownCastleState ----

void TownCastleState::SetConnectionCountTotal(int32_t value) {
  // Writes the low half only; the count for the tier in the high half is preserved. Counts above
  // 65535 lose their upper bits.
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
    // These are running counts and not tuning, so the setup is ignored and the stored values
    // stand.
    TownWallCount = ParsingHelpers::ReadInt(*reader);
    TownBuildingCount = ParsingHelpers::ReadInt(*reader);
    WorkerPool = ParsingHelpers::ReadInt(*reader);
    SkilledWorkerPool = ParsingHelpers::ReadInt(*reader);
    m_castleConnectionCounts = ParsingHelpers::ReadUInt32(*reader);
  } else {
    TownWallCount = TownBuildingCount = WorkerPool = SkilledWorkerPool = 0;
    m_castleConnectionCounts = 0;
  }
}

std::string TownCastleState::Serialize(bool /*serverSave*/) const { return NewSerialize(); }

std::string TownCastleState::NewSerialize() const {
  std::string out;
  ParsingHelpers::WriteInt(out, TownWallCount);
  ParsingHelpers::WriteInt(out, TownBuildingCount);
  ParsingHelpers::WriteInt(out, WorkerPool);
  ParsingHelpers::WriteInt(out, SkilledWorkerPool);
  ParsingHelpers::WriteInt(out, m_castleConnectionCounts);
  return out;
}

// ---- TownBuildingState ----

void TownBuildingState::Initialise(RealmState* realmState, GridCell* cell, TextReader* reader,
                                   const TownBuildingSetup* setup) {
  if (reader) {
    // The castle is stored by its coordinates, as a pointer means nothing in the stream. Both
    // words are read before x is tested, so the reader stays aligned when there is no castle.
    const int32_t x = ParsingHelpers::ReadInt(*reader);
    const int32_t y = ParsingHelpers::ReadInt(*reader);
    // Serialize writes -1 for a building without a castle. In that case the pointer is not touched
    // and stays null on a fresh component.
    if (x >= 0) {
      // The cell's own grid is preferred and the realm's is the fallback; with neither, the castle
      // link is null. The pointer refers into the grid and is not owned here.
      HexGrid* grid = cell && cell->HexGrid ? cell->HexGrid : (realmState ? realmState->HexGrid() : nullptr);
      TownCastleCell = grid ? grid->GetCell(x, y) : nullptr;
    }
    BuildingPower = ParsingHelpers::ReadEnum<PowerType>(*reader);
    CanHaveTownWalls = ParsingHelpers::ReadBool(*reader);
  } else {
    BuildingPower = PowerType::None;
    CanHaveTownWalls = false;
  }
  if (setup) CanHaveTownWalls = setup->CanHaveTownWalls();
  // From here on each stored word is read even if the tuning replaces it at once, since leaving
  // one out would misplace the words after it.
  WorkersRequired = reader ? ParsingHelpers::ReadInt(*reader) : 0;
  if (setup) WorkersRequired = setup->WorkersRequired();
  // The bound matches the size of SkilledWorkersRequired and the number of words Serialize writes.
  // Raising it changes the stored layout as well as the array.
  for (int32_t tier = 0; tier < 3; ++tier) {
    int32_t count = reader ? ParsingHelpers::ReadInt(*reader) : 0;
    if (setup) count = setup->SkilledWorkersRequiredForTier(tier);
    SkilledWorkersRequired[static_cast<size_t>(tier)] = count;
  }
  BaseAccelerationCost = reader ? ParsingHelpers::ReadInt(*reader) : 0;
  if (setup) BaseAccelerationCost = setup->AccelerationCost();
}

std::string TownBuildingState::Serialize(bool /*serverSave*/) const {
  std::string out;
  // Two words are written in either case, so the run has the same number of words with and without
  // a castle.
  ParsingHelpers::WriteInt(out, TownCastleCell ? TownCastleCell->X : -1);
  ParsingHelpers::WriteInt(out, TownCastleCell ? TownCastleCell->Y : -1);
  ParsingHelpers::WriteEnum(out, BuildingPower);
  ParsingHelpers::WriteBool(out, CanHaveTownWalls);
  ParsingHelpers::WriteInt(out, WorkersRequired);
  for (int32_t count : SkilledWorkersRequired) ParsingHelpers::WriteInt(out, count);
  ParsingHelpers::WriteInt(out, BaseAccelerationCost);
  return out;
}

// ---- PathState ----

void PathState::Initialise(TextReader* reader) {
  if (!reader) {
    // No reader means a new path: unconnected, with no direction joined by the player.
    Connected = false;
    ExplicitConnectionMask = 0;
    return;
  }
  Connected = ParsingHelpers::ReadBool(*reader);
  const int32_t mask = ParsingHelpers::ReadInt(*reader);
  // Checked before the narrowing cast, which would otherwise turn 256 into 0 unnoticed. On a throw
  // the old mask remains, but Connected has already been replaced, so drop the component after a
  // failed load. A mask of 5 has bits 0 and 2 set and joins directions 0 and 2.
  if (mask < 0 || mask > 255) throw FormatError("path connection mask outside 0..255");
  ExplicitConnectionMask = static_cast<uint8_t>(mask);
}

std::string PathState::Serialize(bool /*serverSave*/) const {
  std::string out;
  ParsingHelpers::WriteBool(out, Connected);
  ParsingHelpers::WriteInt(out, ExplicitConnectionMask);
  return out;
}

}  // namespace VorudizovEdade
