/*
 * Decides what a structure on a cell can do now, and reads and writes its saved components. The
 * component stream fills the optional state pointers, and a missing component usually makes the
 * related rule answer false, zero or nothing. Active is the gate for production, propagation and
 * collecting. Requests for target cells enter through CapabilityActionCells, which sends
 * collecting work through CanBeginCollecting and then an area search filtered by CanActOnCell, and
 * sends digsites, tracking, paths and walls to their own searches. The rules only read the grid
 * and realm; running actions are looked up in the realm state on each call.
 */
#include "realm/rules/SharedStructure.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enum_names.h"
#include "realm/model/CellAction.h"
#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/rules/CellQueries.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/ClientHexGridSerializationToken.h"
#include "realm/model/GridCellTypeInfo.h"
#include "realm/rules/RuleNumbers.h"
#include "realm/rules/SharedHuntingPrey.h"
#include "realm/rules/SharedMobile.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

using namespace CellQueries;

// Both pointers are borrowed, not owned. The common component is created here and never replaced
// afterwards, which is why Common() can dereference it without a check, while the other components
// stay null until a stream entry supplies them.
SharedStructure::SharedStructure(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* gridCell)
    : GridCell(gridCell), RealmState(realmState), m_commonState(std::make_unique<CommonState>()) {}

SharedStructure::~SharedStructure() = default;

// The order of the tests is the rule: the first one that applies settles the answer, so moving a
// test changes which condition wins.
bool SharedStructure::Active() const {
  if (!GridCell) return false;
  const auto& cell = *GridCell;
  // A cattle farm without a connected path is inactive whatever else holds. With a path it still
  // goes through the general tests below.
  if (cell.CellType == ::GridCellType::CattleFarm &&
      !cell.HasConnectedPathNeighbours()) {
    return false;
  }
  // A harbour is settled here and never reaches the tests below, so water is required rather than
  // harmful, and an invader lock, fire or demolition has no say. Without a realm state the season
  // counts as not winter.
  if (cell.CellType == ::GridCellType::Harbour) {
    const bool winter = RealmState && RealmState->Season == SeasonType::Winter;
    return cell.HasWater() && !winter && !IsRuined(cell) && !IsBeingRuined(cell);
  }
  // This answers before the lock, fire, ruin and flood tests, so a cell being raised or lowered is
  // active even if one of those holds.
  if (cell.IsRaiseLower()) return true;
  if (cell.HasInvaderLock() || cell.IsBeingDemolished() || IsBeingBurnt(cell) || IsBurnt(cell) || IsRuined(cell) ||
      IsBeingRuined(cell)) {
    return false;
  }
  // Flooding stops a structure, with two exceptions: a flooded raider camp stays active, and a
  // flooded bridge skips this line and is active through the final return.
  if (IsFlooded(cell) && cell.CellType != ::GridCellType::Bridge) return cell.CellType == ::GridCellType::RaiderCamp;
  return true;
}

// Needs a producer component below its top rank and a town building tied to a castle. Ruin, flood
// and demolition are tested again because Active can answer true early for raise/lower cells,
// harbours, and flooded bridges or raider camps.
bool SharedStructure::CanProduce() const {
  if (!m_producerState || !GridCell) return false;
  const auto& cell = *GridCell;
  // Filled by IsBeingUpgraded as an output argument and not used further; only the returned answer
  // counts here.
  bool upgradeActive = false;
  if (!Active() || IsBeingUpgraded(cell, upgradeActive)) return false;
  const bool connectedTown = m_townBuildingState && m_townBuildingState->TownCastleCell != nullptr;
  return m_producerState->Rank < m_producerState->MaxRank && !IsRuined(cell) && !cell.IsBeingConstructed() &&
         CellWork::IsFullyStaffed(cell) && !IsFlooded(cell) && !cell.HasActivePickups() && !cell.IsBeingDemolished() &&
         connectedTown;
}

// The limits belong to the town, not to this structure: size and range come from the castle's
// tier, and the distance is measured from the castle. A building at the town's edge therefore does
// not extend its reach.
bool SharedStructure::CanExpandInto(const VorudizovEdade::GridCell* targetCell) const {
  if (!GridCell || !targetCell || GridCell->CellType == ::GridCellType::Harbour) return false;
  // A structure with the castle component is its own centre; any other must find the castle
  // through its town building component. With neither there is no town to grow and the answer is
  // false.
  const VorudizovEdade::GridCell* castle =
      m_townCastleState ? GridCell : (m_townBuildingState ? m_townBuildingState->TownCastleCell : nullptr);
  if (!castle || !castle->Structure || !castle->Structure->TownCastle() || !RealmState) return false;
  const auto* castleConstructable = castle->Structure->Constructable();
  const int32_t tier = castleConstructable ? castleConstructable->Tier : 0;
  // Computed in 64 bits so the subtraction cannot overflow. With a maximum of 12 and 12 buildings,
  // 0 remain and expansion is refused; a town already over its limit gives a negative number and
  // is refused too.
  const int64_t remaining = static_cast<int64_t>(RealmState->MaxCitySize(tier)) -
                            castle->Structure->TownCastle()->TownBuildingCount;
  if (remaining <= 0) return false;
  return targetCell->DistanceTo(*castle) <= RealmState->MaxCityRange(tier);
}

// The count is packed into the second-lowest byte of the propagator's word. For a word of 0x0305
// the shift gives 3 and the mask drops anything above that byte. The unsigned cast keeps a
// negative word from shifting in sign bits.
int32_t SharedStructure::InitialDigCount() const {
  if (!m_propagatorState) return 0;
  return static_cast<int32_t>((static_cast<uint32_t>(m_propagatorState->PropagationRange) >> 8) & 0xFFu);
}

// Clears bits 8 to 15 and writes the new count there, leaving the other bits alone: 3 put into
// 0x0005 gives 0x0305. Only the low eight bits of the value survive, so 300 is stored as 44.
// Without a propagator the value is dropped.
void SharedStructure::SetInitialDigCount(int32_t value) {
  if (!m_propagatorState) return;
  uint32_t word = static_cast<uint32_t>(m_propagatorState->PropagationRange);
  word = (word & ~0xFF00u) | ((static_cast<uint32_t>(value) & 0xFFu) << 8);
  m_propagatorState->PropagationRange = static_cast<int32_t>(word);
}

// Winter stops spreading. A missing realm state counts as not winter, so it does not block by
// itself.
bool SharedStructure::CanPropagate() const {
  return m_propagatorState && Active() && !(RealmState && RealmState->Season == SeasonType::Winter);
}

// Hands the structure's own realm and cell to the derived class, which decides what to read.
// InitialiseStates is pure virtual here, so this must not run from the base constructor or
// destructor.
void SharedStructure::DeserializeStates(TextReader& reader) { InitialiseStates(RealmState, GridCell, reader); }

// Power lives in the town building component. Without one the value is silently lost, and GetPower
// then answers None.
void SharedStructure::SetPower(PowerType power) {
  if (m_townBuildingState) m_townBuildingState->BuildingPower = power;
}

PowerType SharedStructure::GetPower() const {
  return m_townBuildingState ? m_townBuildingState->BuildingPower : PowerType::None;
}

bool SharedStructure::HasPower() const { return m_townBuildingState && m_townBuildingState->BuildingPower != PowerType::None; }

// A fixed list: a type not named here, such as Tavern, answers false. A new cell type therefore
// needs an entry if it has to be demolished first.
bool SharedStructure::MustDemolishBeforeAction(::GridCellType type) {
  switch (type) {
    case ::GridCellType::Base:
    case ::GridCellType::Farm:
    case ::GridCellType::WoodCutter:
    case ::GridCellType::Quarry:
    case ::GridCellType::Ruins:
    case ::GridCellType::Market:
    case ::GridCellType::Blacksmith:
    case ::GridCellType::Slums:
    case ::GridCellType::Houses:
    case ::GridCellType::Mansions:
    case ::GridCellType::SheepFarm:
    case ::GridCellType::CattleFarm:
    case ::GridCellType::Dam:
    case ::GridCellType::Bridge:
    case ::GridCellType::Harbour:
    case ::GridCellType::EnemyTowerBase:
    case ::GridCellType::EnemyTower:
      return true;
    default:
      return false;
  }
}

// Components are installed as their entries are read, so when a bad token throws, those read
// before it stay in place.
void SharedStructure::ReadComponentStream(TextReader& reader) {
  using Token = ClientHexGridSerializationToken;
  for (;;) {
    const auto token = ParsingHelpers::ReadTokenChar<Token>(reader);
    // The begin token is skipped wherever it turns up, not only at the start, so a stream with or
    // without it reads the same.
    if (token == Token::StatesBegin) continue;
    if (token == Token::StatesEnd) return;
    if (!ReadComponentEntry(token, reader)) {
      std::string message = "not a structure component token: ";
      message += std::to_string(static_cast<int32_t>(token));
      throw FormatError(message);
    }
  }
}

// The replaceable components are built aside and moved in only after Initialise returns, so an
// exception while reading keeps the old component, though the reader has already advanced. A
// successful replacement destroys the old object, so raw pointers taken earlier from accessors
// such as Producer() must not be kept across a read.
bool SharedStructure::ReadComponentEntry(ClientHexGridSerializationToken token, TextReader& reader) {
  using Token = ClientHexGridSerializationToken;
  switch (token) {
    case Token::Common:
      m_commonState->Initialise(RealmState, &reader, nullptr);
      return true;
    // Both tokens fill the same component, so if a stream holds both, the later entry wins.
    case Token::Collectable:
    case Token::Extractable: {
      auto state = std::make_unique<ExtractableState>();
      state->Initialise(&reader, nullptr, {});
      m_extractableState = std::move(state);
      return true;
    }
    case Token::Constructable: {
      auto state = std::make_unique<ConstructableState>();
      state->Initialise(RealmState, &reader, nullptr);
      m_constructableState = std::move(state);
      return true;
    }
    case Token::Collector: {
      auto state = std::make_unique<CollectorState>();
      state->Initialise(RealmState, GridCell, &reader, nullptr);
      m_collectorState = std::move(state);
      return true;
    }
    case Token::Producer: {
      auto state = std::make_unique<ProducerState>();
      state->Initialise(GridCell, &reader, nullptr);
      m_producerState = std::move(state);
      return true;
    }
    case Token::Propagator: {
      auto state = std::make_unique<PropagatorState>();
      state->Initialise(&reader, nullptr);
      m_propagatorState = std::move(state);
      return true;
    }
    case Token::TownCastle: {
      auto state = std::make_unique<TownCastleState>();
      state->Initialise(RealmState, &reader, nullptr);
      m_townCastleState = std::move(state);
      return true;
    }
    case Token::TownBuilding: {
      auto state = std::make_unique<TownBuildingState>();
      state->Initialise(RealmState, GridCell, &reader, nullptr);
      m_townBuildingState = std::move(state);
      return true;
    }
    case Token::Path: {
      auto state = std::make_unique<PathState>();
      state->Initialise(&reader);
      m_pathState = std::move(state);
      return true;
    }
    default:
      return false;
  }
}

// The common entry comes first and is always written; the others appear only when their component
// exists. No begin token is written, which ReadComponentStream accepts.
std::string SharedStructure::SerializeComponentStream(bool serverSave) const {
  std::string out;
  // Adds a space after the token but nothing after the words, so any separator before the next
  // token has to come from the component's own text.
  auto entry = [&out](char token, const std::string& words) {
    out += token;
    out += ' ';
    out += words;
  };
  entry('F', m_commonState->Serialize(serverSave));
  if (m_extractableState) entry('H', m_extractableState->Serialize(serverSave));
  if (m_constructableState) entry('I', m_constructableState->Serialize(serverSave));
  if (m_collectorState) entry('J', m_collectorState->Serialize(serverSave));
  if (m_producerState) entry('K', m_producerState->Serialize(serverSave));
  if (m_propagatorState) entry('L', m_propagatorState->Serialize(serverSave));
  if (m_townCastleState) entry('M', m_townCastleState->Serialize(serverSave));
  if (m_townBuildingState) entry('N', m_townBuildingState->Serialize(serverSave));
  if (m_pathState) entry('O', m_pathState->Serialize(serverSave));
  // The end token is needed even when only the common entry was written, because the reader stops
  // at nothing else except an error.
  out += "E ";
  return out;
}

// ---- capability areas and collection rules ----

namespace {

bool IsGrazerFarm(const VorudizovEdade::GridCell& cell) {
  return cell.CellType == ::GridCellType::SheepFarm || cell.CellType == ::GridCellType::CattleFarm;
}

}  // namespace

// Queries the realm once per action type, so the result is grouped by type in table order. Sheep
// and cattle farms use the grazer table and other structures the second one. The returned pointers
// are not owned by the caller.
std::vector<CellAction*> SharedStructure::GetCellActiveCapabilityActions(bool includeRushed) const {
  std::vector<CellAction*> result;
  if (!GridCell || !RealmState) return result;
  static constexpr ::CellActionType kGrazerTypes[] = {::CellActionType::Trading, ::CellActionType::Skinning,
                                                       ::CellActionType::Shearing, ::CellActionType::Butchering};
  static constexpr ::CellActionType kOtherTypes[] = {::CellActionType::Collecting, ::CellActionType::Digging,
                                                      ::CellActionType::Extracting};
  auto collect = [&](::CellActionType type) {
    for (CellAction* action : RealmState->GetCellActionsInvolving(GridCell, type)) {
      // Rushed actions are left out on request because they do not take up one of the structure's
      // action slots.
      if (includeRushed || !action->Rushed) result.push_back(action);
    }
  };
  if (IsGrazerFarm(*GridCell)) {
    for (auto type : kGrazerTypes) collect(type);
  } else {
    for (auto type : kOtherTypes) collect(type);
  }
  return result;
}

int32_t SharedStructure::NonRushedCapabilityActionCount() const {
  return static_cast<int32_t>(GetCellActiveCapabilityActions(false).size());
}

// Free slots are the limit minus the actions that are not rushed. The result is not clamped: a
// limit of 2 with 3 such actions running gives -1, so callers should test for a value above zero.
int32_t SharedStructure::AvailableCollectionCount() const {
  if (!GridCell || !m_collectorState || !Active()) return 0;
  return CellWork::ActiveActionsLimit(*GridCell) - NonRushedCapabilityActionCount();
}

// Dereferences GridCell unchecked, so callers must have tested it, as both area methods do. The
// first block lists conditions that rule a cell out for any structure; the switch then adds the
// rule for this structure's own type.
bool SharedStructure::CanActOnCell(const VorudizovEdade::GridCell& cell, GrazerActionType grazerCollectionType) const {
  if (IsBeingTracked(cell) || cell.HasActivePickups() || IsBeingCleared(cell) || cell.HasWater() ||
      IsBeingBurnt(cell) || IsBurnt(cell) || cell.HasInvaderLock()) {
    return false;
  }
  switch (GridCell->CellType) {
    case ::GridCellType::Farm:
      // Crops with a herd on them are refused, so harvesting and grazing do not use the same cell
      // at once.
      return cell.IsCropType() && IsCollectable(cell) && !IsBeingCollected(cell) && !IsBeingDecayed(cell) &&
             !HasGrazers(cell);
    case ::GridCellType::WoodCutter:
      return cell.IsForestType() && IsCollectable(cell) && !IsBeingCollected(cell);
    // A deposit qualifies directly. Any other cell must be lowerable and not already being raised,
    // lowered or dug. Either way, a running extraction rules it out.
    case ::GridCellType::Quarry:
      return (cell.IsDeposit() || (CanLower(cell) && !IsBeingRaisedOrLowered(cell) && !IsBeingDug(cell))) &&
             !IsBeingExtracted(cell);
    case ::GridCellType::SheepFarm:
      // HasSheep must come first, since the later tests dereference the cell's herd. A freezing
      // flock can still be butchered, but no other action is allowed on it.
      return HasSheep(cell) && cell.Mobile->CanBeProcessed(grazerCollectionType) &&
             (grazerCollectionType == GrazerActionType::Butcher || !cell.Mobile->IsFreezing()) &&
             !cell.Mobile->IsBeingProcessed();
    case ::GridCellType::CattleFarm:
      return HasCattle(cell) && cell.Mobile->CanBeProcessed(grazerCollectionType) && !cell.Mobile->IsBeingProcessed();
    default:
      return false;
  }
}

// Without collectableOnly this is the plain collection range, including cells that cannot be
// worked. The map keeps insertion order, so filtering preserves the order of the range search.
CellRangeMap SharedStructure::GetCapabilityAreaCells(bool collectableOnly, GrazerActionType grazerActionType) const {
  if (!GridCell) return {};
  CellRangeMap area = GridCell->GetCellsInRange(CellWork::CollectionRange(*GridCell), false);
  if (!collectableOnly) return area;
  CellRangeMap result;
  for (const auto& [cell, distance] : area) {
    if (CanActOnCell(*cell, grazerActionType)) result.emplace(cell, distance);
  }
  return result;
}

CellRangeMap SharedStructure::GetQuarrysCapabilityAreaCells(bool collectableOnly) const {
  if (!GridCell) return {};
  CellRangeMap area = GridCell->GetCellsInRange(CellWork::CollectionRange(*GridCell), false);
  if (!collectableOnly) return area;
  CellRangeMap result;
  for (const auto& [cell, distance] : area) {
    // The action type is None because CanActOnCell ignores it for a quarry. The extra type test
    // narrows the area to extractable cells.
    if (IsExtractableType(*cell) && CanActOnCell(*cell, GrazerActionType::None)) result.emplace(cell, distance);
  }
  return result;
}

// True when at least one suitable cell is left after the slot limit and running work are
// considered. With a limit of 2 and 2 actions that are not rushed, a normal request fails here
// while a rushed one goes on.
bool SharedStructure::CanBeginCollecting(bool rushed, GrazerActionType grazerCollectionType) const {
  if (!GridCell || !m_collectorState || !Active()) return false;
  const auto actions = GetCellActiveCapabilityActions(false);
  if (!rushed && static_cast<int32_t>(actions.size()) >= CellWork::ActiveActionsLimit(*GridCell)) return false;
  CellRangeMap area = GridCell->CellType == ::GridCellType::Quarry
                          ? GetQuarrysCapabilityAreaCells(true)
                          : GetCapabilityAreaCells(true, grazerCollectionType);
  // Targets of running actions no longer count as available. Erasing a cell that is not in the
  // area does nothing.
  for (const CellAction* action : actions) area.erase(action->TargetCell());
  // Extractable cells cannot be rushed. A quarry's area holds nothing else, so a rushed request
  // from a quarry always ends up empty and answers false.
  if (rushed) {
    for (auto it = area.begin(); it != area.end();) {
      // Erasing invalidates the iterator, so the loop continues from the one erase returns and
      // steps forward itself only when the cell is kept.
      it = IsExtractableType(*it->first) ? area.erase(it) : std::next(it);
    }
  }
  return !area.empty();
}

CellSet SharedStructure::GetTrackingAreaCells(const SharedHuntingPrey& prey) const {
  CellSet result;
  if (!GridCell) return result;
  for (const auto& [cell, distance] : GridCell->GetCellsInRange(CellWork::TrackingDistance(*GridCell), false)) {
    // Leaves out cells being tracked now as well as those the prey already records as tracked, so
    // a search is not repeated.
    if (cell->CanTrackHere() && !IsBeingTracked(*cell) && !prey.HasTrackedCell(cell)) result.insert(cell);
  }
  return result;
}

CellSet SharedStructure::FindCapabilityActionCells(GrazerActionType grazerActionType) const {
  CellSet result;
  if (!GridCell) return result;
  const CellRangeMap area = GridCell->CellType == ::GridCellType::Quarry
                                ? GetQuarrysCapabilityAreaCells(true)
                                : GetCapabilityAreaCells(true, grazerActionType);
  for (const auto& [cell, distance] : area) {
    if (!cell->HasInvaderLock()) result.insert(cell);
  }
  return result;
}

// The gate comes first: an inactive structure or a full action limit gives an empty set even when
// workable cells lie in range.
CellSet SharedStructure::CollectionCells(bool rushed, GrazerActionType grazerActionType) const {
  if (!CanBeginCollecting(rushed, grazerActionType)) return {};
  return FindCapabilityActionCells(grazerActionType);
}

// The capability is not checked against the structure's type. Harvest, Fell, Mine and Dig make the
// same call, and CanActOnCell picks the cells from what stands here.
CellSet SharedStructure::CapabilityActionCells(StructureCapability capability) const {
  switch (capability) {
    case StructureCapability::ShearSheep:
      return CollectionCells(false, GrazerActionType::Shear);
    case StructureCapability::ButcherSheep:
      return CollectionCells(false, GrazerActionType::Butcher);
    case StructureCapability::TradeCattle:
      return CollectionCells(false, GrazerActionType::Trade);
    case StructureCapability::SkinCattle:
      return CollectionCells(false, GrazerActionType::Skin);
    case StructureCapability::Harvest:
    case StructureCapability::Fell:
    case StructureCapability::Mine:
    case StructureCapability::Dig:
      return CollectionCells(false, GrazerActionType::None);
    case StructureCapability::RushedHarvest:
    case StructureCapability::RushedFell:
      return CollectionCells(true, GrazerActionType::None);
    case StructureCapability::Prospect:
      return FindDigsiteCells();
    case StructureCapability::Track: {
      const SharedHuntingPrey* prey = RealmState ? RealmState->HuntingPrey() : nullptr;
      // Tracking makes sense only while there is a prey still to be found; once it is discovered
      // no cells are offered.
      if (prey && prey->PreyType != HuntingPreyType::None && !prey->IsDiscovered) return GetTrackingAreaCells(*prey);
      return {};
    }
    case StructureCapability::ConnectPath:
      return FindPathActionCells();
    case StructureCapability::BuildWall:
    case StructureCapability::DestroyWall:
    case StructureCapability::ModifyWalls:
      return FindWallActionCells(capability);
    default:
      return {};
  }
}

// Finds cells in collection range where a new dig could start. A candidate must be clear, dry,
// lowerable and free of exclusive actions, and its surroundings must pass as well.
CellSet SharedStructure::FindDigsiteCells() const {
  CellSet result;
  if (!GridCell || !RealmState) return result;
  const auto& quarry = *GridCell;
  for (const auto& [cell, distance] :
       quarry.GetCellsInRange(CellWork::CollectionRange(quarry), false)) {
    if (!CanLower(*cell) || RealmState->GetExclusiveCellAction(cell, ::CellActionType::None) != nullptr ||
        cell->HasWater() || cell->HasInvaderLock() || !GridCellTypeInfo::IsClearType(cell->CellType)) {
      continue;
    }
    // Only direct neighbours are held to the quarry's level. With the quarry at level 3, an
    // adjacent cell at level 2 is skipped, while one at level 2 two steps away is still
    // considered.
    if (quarry.Neighbours().Contains(cell) && cell->Level() < quarry.Level()) continue;
    bool blocked = false;
    for (const VorudizovEdade::GridCell* n : cell->NeighboursListIncludingHardLocked()) {
      // A locked neighbour blocks the dig if it cannot be lowered or if it touches sea. The inner
      // search runs only for a locked neighbour that can be lowered.
      const bool borderLocked = !n->IsUnlocked() && (!CanLower(*n) || [&] {
        for (const VorudizovEdade::GridCell* m : n->NeighboursListIncludingHardLocked()) {
          if (m->CellType == ::GridCellType::Sea) return true;
        }
        return false;
      }());
      // A neighbour with fewer than six neighbours of its own lies at the edge of the grid, so
      // digging beside it is refused, as it is beside an enemy tower.
      if (n->IsEnemyTower() || n->NeighboursListIncludingHardLocked().size() < 6 || borderLocked) {
        blocked = true;
        break;
      }
    }
    if (!blocked) result.insert(cell);
  }
  return result;
}

// A wall stands on the edge between two cells, so the answer names the neighbour across that edge.
// Hard-locked neighbours are included, and directions without a cell are skipped.
CellSet SharedStructure::FindWallActionCells(StructureCapability capability) const {
  CellSet result;
  if (!GridCell || !GridCell->NeighboursIncludingHardLocked()) return result;
  for (int32_t direction = 0; direction < 6; ++direction) {
    VorudizovEdade::GridCell* n = (*GridCell->NeighboursIncludingHardLocked())[direction];
    if (!n) continue;
    const bool canBuild = GridCell->CanBuildTownWall(direction);
    const bool hasWall = GridCell->HexGrid && GridCell->HexGrid->HasTownWall(GridCell, n);
    // BuildWall wants edges where a wall may go, DestroyWall edges that have one, and ModifyWalls
    // accepts both. Any other capability matches nothing and gives an empty set.
    if ((capability == StructureCapability::BuildWall && canBuild) ||
        (capability == StructureCapability::DestroyWall && hasWall) ||
        (capability == StructureCapability::ModifyWalls && (canBuild || hasWall))) {
      result.insert(n);
    }
  }
  return result;
}

CellSet SharedStructure::FindPathActionCells() const {
  CellSet result;
  if (!GridCell) return result;
  for (int32_t direction : GridCell->CalculatePossiblePathConnectionDirections(false)) {
    // A possible direction may have no cell behind it, so the null test keeps empty entries out of
    // the set.
    if (VorudizovEdade::GridCell* n = GridCell->Neighbours()[direction]) result.insert(n);
  }
  return result;
}

CellRangeMap SharedStructure::GetPropagationCellsAndDistances(bool sameLevel) const {
  CellRangeMap result;
  if (!GridCell || !m_propagatorState) return result;
  // Looked up once from the effect assigned to this structure's own cell; it waives only the
  // fertility test, and the other conditions still apply.
  const bool fertilityWaived =
      GridCell->AssignedMasterEffectType() == MasterEffectType::AllWheatFieldsConsideredFertile;
  for (const auto& [cell, distance] :
       GridCell->GetCellsInRange(m_propagatorState->PropagationRange, false)) {
    // Sand is refused by name, whatever IsClearType says about it.
    if (HasGrazers(*cell) || !GridCellTypeInfo::IsClearType(cell->CellType) || cell->CellType == ::GridCellType::Sand)
      continue;
    if (sameLevel && cell->Level() != GridCell->Level()) continue;
    if (cell->HasWater() || IsBeingBurnt(*cell) || cell->HasActivePickups()) continue;
    if (!fertilityWaived && !cell->IsFertile()) continue;
    result.emplace(cell, distance);
  }
  return result;
}

// The chance is the connection count, capped at 5, times tier plus one. Seven connections at tier
// 2 give 5 * 3 = 15, while connectionCount still reports 7. The result is not limited to 100.
int32_t SharedStructure::TavernProductionGoldChancePercent(int32_t tier, int32_t& connectionCount) const {
  connectionCount = 0;
  if (!GridCell || GridCell->CellType != ::GridCellType::Tavern) return 0;
  const VorudizovEdade::GridCell* castle = m_townBuildingState ? m_townBuildingState->TownCastleCell : nullptr;
  connectionCount = RealmState && castle ? RealmState->TownsTavernConnectionCount(castle) : 0;
  // Multiplied in 64 bits and clamped afterwards, so an extreme tier cannot overflow the 32-bit
  // result.
  const int64_t a64 = static_cast<int64_t>(std::min(5, connectionCount)) * (static_cast<int64_t>(tier) + 1);
  const int32_t a = static_cast<int32_t>(std::clamp<int64_t>(a64, INT32_MIN, INT32_MAX));
  if (GridCell->AssignedMasterEffectType() == MasterEffectType::IncreaseTavernGoldChance) {
    // The effect value is a percentage of the base chance, not points added to it. A value of 50
    // on a base of 15 gives 7.5, truncated to 7, for a total of 22.
    const float bonus = GridCell->AssignedMasterEffectValue() / 100.0f * static_cast<float>(a);
    return static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(a) + RuleNumbers::TruncateToInt(bonus), INT32_MIN, INT32_MAX));
  }
  return a;
}

}  // namespace VorudizovEdade
