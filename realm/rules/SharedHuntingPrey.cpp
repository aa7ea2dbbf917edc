/*
 * Holds one hunting prey, the cells tried while tracking it and the search distances by building
 * tier, and acts as the spawn source of the hunting system. A record is read in two steps on the
 * same reader: the constructor takes the shared words, then ReadRecordTail takes what follows
 * them. Spawn limit and chances come from the hunting setup, while the possible locations are
 * found by scanning the grid on each call.
 */
#include "realm/rules/SharedHuntingPrey.h"

#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/rules/CellQueries.h"
#include "realm/rules/SharedStructure.h"
#include "realm/rules/SystemManagerSetup.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

// The words carry no names, so this order has to match Serialize exactly; a new field must go into
// both at the same place.
PreyDetails::PreyDetails(TextReader& reader) {
  PreyType = ParsingHelpers::ReadEnum<HuntingPreyType>(reader);
  SpawnChancePercent = ParsingHelpers::ReadInt(reader);
  MinResourceCount = ParsingHelpers::ReadInt(reader);
  MaxResourceCount = ParsingHelpers::ReadInt(reader);
  MinHuntValue = ParsingHelpers::ReadInt(reader);
  MaxHuntValue = ParsingHelpers::ReadInt(reader);
  const int32_t count = ParsingHelpers::ReadInt(reader);
  // A negative count would merely skip the loop and pass unnoticed, so it is rejected; 0 is valid
  // and leaves the list empty.
  if (count < 0) throw FormatError("negative spawn cell type count");
  for (int32_t i = 0; i < count; ++i)
    SpawnCellTypes.push_back(ParsingHelpers::ReadEnum<::GridCellType>(reader));
}

std::string PreyDetails::Serialize() const {
  std::string out;
  ParsingHelpers::WriteEnum(out, PreyType);
  ParsingHelpers::WriteInt(out, SpawnChancePercent);
  ParsingHelpers::WriteInt(out, MinResourceCount);
  ParsingHelpers::WriteInt(out, MaxResourceCount);
  ParsingHelpers::WriteInt(out, MinHuntValue);
  ParsingHelpers::WriteInt(out, MaxHuntValue);
  ParsingHelpers::WriteInt(out, static_cast<int64_t>(SpawnCellTypes.size()));
  for (auto type : SpawnCellTypes) ParsingHelpers::WriteEnum(out, type);
  return out;
}

SharedHuntingPrey::SharedHuntingPrey(VorudizovEdade::RealmState* realmState) : SystemManager(realmState) {}

SharedHuntingPrey::SharedHuntingPrey(HuntingPreyType preyType, VorudizovEdade::GridCell* cell,
                                     VorudizovEdade::RealmState* realmState)
    : SystemManager(realmState), PreyType(preyType), GridCell(cell) {}

SharedHuntingPrey::SharedHuntingPrey(TextReader& reader, VorudizovEdade::RealmState* realmState)
    : SystemManager(realmState) {
  HexGrid* grid = realmState ? realmState->HexGrid() : nullptr;
  // Without a realm state or grid each lookup gives null. A record with tracked cells then throws,
  // while one with none still loads.
  auto cellAt = [grid](int32_t x, int32_t y) { return grid ? grid->GetCell(x, y) : nullptr; };
  PreyType = ParsingHelpers::ReadEnum<HuntingPreyType>(reader);
  IsDiscovered = ParsingHelpers::ReadBool(reader);
  MaterialCount = ParsingHelpers::ReadInt(reader);
  const int32_t tracked = ParsingHelpers::ReadInt(reader);
  if (tracked < 0) throw FormatError("negative tracked cell count");
  for (int32_t i = 0; i < tracked; ++i) {
    const int32_t x = ParsingHelpers::ReadInt(reader);
    const int32_t y = ParsingHelpers::ReadInt(reader);
    const int32_t result = ParsingHelpers::ReadInt(reader);
    VorudizovEdade::GridCell* cell = cellAt(x, y);
    if (!cell) throw FormatError("tracked cell outside the grid");
    // The map is keyed by the grid's cell pointers; emplace reports an existing key instead of
    // overwriting its result.
    if (!m_trackingAttempts.emplace(cell, result).second) throw FormatError("cell tracked twice");
  }
  const int32_t x = ParsingHelpers::ReadInt(reader);
  const int32_t y = ParsingHelpers::ReadInt(reader);
  // A negative x means the prey has no cell. A position that finds no cell also leaves null here,
  // where a tracked cell would throw.
  GridCell = x >= 0 ? cellAt(x, y) : nullptr;
}

SharedHuntingPrey::RecordTail SharedHuntingPrey::ReadRecordTail(TextReader& reader) {
  auto skip = [&reader] {
    // A skipped word must still be present, so a record that is too short fails here.
    if (!reader.ReadWordView()) throw FormatError("hunting prey record ends early");
  };
  RecordTail tail;
  for (int i = 0; i < 3; ++i) skip();
  tail.HuntingSeconds = ParsingHelpers::ReadInt(reader);
  skip();
  tail.Bears = PreyDetails(reader);
  tail.Boars = PreyDetails(reader);
  tail.Wolves = PreyDetails(reader);
  const int32_t distances = ParsingHelpers::ReadInt(reader);
  if (distances < 0) throw FormatError("negative search distance count");
  // Cleared first so that reading another tail replaces the table instead of extending it.
  m_buildingTierSearchDistances.clear();
  for (int32_t i = 0; i < distances; ++i)
    m_buildingTierSearchDistances.push_back(ParsingHelpers::ReadInt(reader));
  return tail;
}

int32_t SharedHuntingPrey::CurrentSpawnLimit() const {
  const SystemManagerSetup* setup = Setup(SystemManagerType::Hunting);
  return setup ? setup->SpawnLimit() : SystemManagerSetup::SpawnsUnlimited;
}

// Gives one cell at most; a prey without a kind or without a cell counts as not active.
CellSet SharedHuntingPrey::GetActiveLocations() const {
  CellSet result;
  if (PreyType != HuntingPreyType::None && GridCell) result.insert(GridCell);
  return result;
}

CellSet SharedHuntingPrey::GetSpawnLocations() const {
  CellSet result;
  const HexGrid* grid = RealmState() ? RealmState()->HexGrid() : nullptr;
  if (!grid) return result;
  for (int32_t x = 0; x < grid->CellCountX; ++x) {
    for (int32_t y = 0; y < grid->CellCountY; ++y) {
      VorudizovEdade::GridCell* cell = grid->GetCell(x, y);
      if (!cell || !cell->IsUnlocked() || !cell->IsForestType() || CellQueries::IsFlooded(*cell)) continue;
      bool neighboursUnlocked = true;
      // One locked neighbour rules the forest cell out, so prey does not appear right beside
      // locked land. A cell with an empty neighbour list passes.
      for (const VorudizovEdade::GridCell* n : cell->NeighboursList()) neighboursUnlocked &= n->IsUnlocked();
      if (neighboursUnlocked) result.insert(cell);
    }
  }
  return result;
}

// The relative level plays no part. All three kinds get an entry, with 0 when there is no setup,
// so a lookup finds each of them.
SpawnChanceMap SharedHuntingPrey::SpawnChances(VorudizovEdade::RelativeLevel /*relativeLevel*/) const {
  const SystemManagerSetup* setup = Setup(SystemManagerType::Hunting);
  SpawnChanceMap result;
  for (auto type : {::GridCellType::HuntingBears, ::GridCellType::HuntingBoars, ::GridCellType::HuntingWolves}) {
    result.emplace(type, setup ? static_cast<float>(setup->SpawnChance(type)) : 0.0f);
  }
  return result;
}

bool SharedHuntingPrey::HasTrackedCell(const VorudizovEdade::GridCell* cell) const {
  // The cast only satisfies the map's key type; the cell itself is not changed.
  return m_trackingAttempts.count(const_cast<VorudizovEdade::GridCell*>(cell)) != 0;
}

int32_t SharedHuntingPrey::BuildingsTrackingRadius(const VorudizovEdade::GridCell* building) const {
  // Must come before the clamp below, where size() - 1 would wrap around on an empty table.
  if (m_buildingTierSearchDistances.empty()) return 0;
  int32_t tier = 0;
  if (building && building->Structure && building->Structure->Constructable()) {
    tier = building->Structure->Constructable()->Tier;
  }
  if (tier < 0) tier = 0;
  // With distances 2, 3 and 5, tier 1 gives 3, and tier 7 is held at index 2 and gives 5. A null
  // building, or one without a constructable part, counts as tier 0.
  const size_t index = std::min(static_cast<size_t>(tier), m_buildingTierSearchDistances.size() - 1);
  return m_buildingTierSearchDistances[index];
}

}  // namespace VorudizovEdade
