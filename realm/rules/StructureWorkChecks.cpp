// The structure checks that set workers, herds and buildings to work:
// harvesting, felling, mining, prospecting, tracking, the herd farms, the
// workers, walls, dams, roads, clearing and extraction.
#include <stdexcept>
#include <string>

#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/rules/CellQueries.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/SharedHuntingPrey.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"
#include "realm/rules/StructureActionEvaluator.h"
#include "realm/rules/StructureSetup.h"

namespace VorudizovEdade {

using C = StructureCapability;
using L = LocalizedStringID;
using G = GrazerActionType;
using Evaluator = PlayerActionEvaluator::StructureActionEvaluator;

namespace {

constexpr EvaluationResult Pass = EvaluationResult::Pass;

// The structure's area for the action: all of it, or only the cells it can
// act on now. Empty without a structure.
CellRangeMap Area(const GridCell& cell, bool actOnNow, GrazerActionType action) {
  return cell.Structure ? cell.Structure->GetCapabilityAreaCells(actOnNow, action) : CellRangeMap();
}

// The first cell of the grid (x outer, y inner) that satisfies the test.
template <class Test>
GridCell* FindOnGrid(const RealmState& realm, Test test) {
  // A null grid ends the outer loop before its first step and gives null, the same as no match.
  // With several matches the lowest x wins, then the lowest y.
  const HexGrid* grid = realm.HexGrid();
  for (int32_t x = 0; grid && x < grid->CellCountX; ++x)
    for (int32_t y = 0; y < grid->CellCountY; ++y)
      if (GridCell* cell = grid->GetCell(x, y); cell && test(*cell)) return cell;
  return nullptr;
}

}  // namespace

// A cell without a structure counts as having nothing running. The limit itself is already too
// many: with a limit of 2, a second running action makes this true, and a limit of 0 makes it true
// with none. The size is cast to a signed type so that the comparison does not turn unsigned.
bool Evaluator::AtActionLimit() const {
  const auto running = m_cell->Structure ? m_cell->Structure->GetCellActiveCapabilityActions(false).size() : 0;
  return static_cast<int64_t>(running) >= CellWork::ActiveActionsLimit(*m_cell);
}

// A rushed harvest needs the HarvestAll unlock but skips the action limit; an ordinary one is the
// reverse. Flooding stops both. The order of the tests decides which message the player sees when
// several reasons apply.
EvaluationResult Evaluator::EvaluateHarvest(bool rushed) {
  const GridCell& cell = *m_cell;
  if (rushed && !IsUnlocked(GatedContentType::HarvestAll)) return FailWithUnlockRequirement(GatedContentType::HarvestAll);
  if (cell.IsFlooded()) return FailWith(L::Building_Message_Flooded);
  if (!rushed && AtActionLimit()) return FailWith(L::Farm_Condition_HarvestLimit);
  // One cell that can be harvested now is enough to pass. Everything after this only looks for the
  // best explanation of the failure.
  if (!Area(cell, true, G::None).empty()) return Pass;
  int32_t crops = 0, decaying = 0;
  const GridCell* grown = nullptr;
  // The scan covers the whole area and stops at the first crop at full rank that is not decaying,
  // since such a crop settles the message whatever the other cells hold.
  for (const auto& [area, ring] : Area(cell, false, G::None)) {
    if (!area->IsCropType()) continue;
    ++crops;
    if (area->IsBeingDecayed()) {
      ++decaying;
      continue;
    }
    if (CellWork::ProductionRank(*area) >= CellWork::MaxProductionRank(*area)) {
      grown = area;
      break;
    }
  }
  // A fully grown crop that still cannot be harvested is blocked either by pickups lying on it,
  // which the player can collect, or by something else, which gets the general message.
  if (grown)
    return FailWith(grown->HasActivePickups() ? L::Collector_Message_MustCollectPickup : L::Farm_Message_UnableToHarvest);
  // Winter decay is named only if it has taken every crop: 3 of 3 decaying gives this message, 2
  // of 3 falls through to the no crops one. Without the test for crops > 0, a farm with no crops
  // would match as 0 == 0.
  if (crops > 0 && decaying == crops) return FailWith(L::Farm_Message_WinterDecay);
  return FailWith(L::Farm_Message_NoCrops);
}

// Follows the same course as EvaluateHarvest, with trees in place of crops and no decay case:
// unlock, flooding, limit, then any tree that can be felled now.
EvaluationResult Evaluator::EvaluateFell(bool rushed) {
  const GridCell& cell = *m_cell;
  if (rushed && !IsUnlocked(GatedContentType::HarvestAll)) return FailWithUnlockRequirement(GatedContentType::HarvestAll);
  if (cell.IsFlooded()) return FailWith(L::Building_Message_Flooded);
  if (!rushed && AtActionLimit()) return FailWith(L::WoodCutter_Condition_ChoppingLimit);
  if (!Area(cell, true, G::None).empty()) return Pass;
  for (const auto& [area, ring] : Area(cell, false, G::None)) {
    // Cells that are not trees, and trees below their top rank, say nothing about the failure. The
    // first full-grown tree decides the message, so a later tree with pickups is not considered.
    if (!area->IsTreeType() || CellWork::ProductionRank(*area) < CellWork::MaxProductionRank(*area)) continue;
    return FailWith(area->HasActivePickups() ? L::Collector_Message_MustCollectPickup
                                             : L::Woodcutter_Message_UnableToFell);
  }
  return FailWith(L::Woodcutter_Message_NoTrees);
}

EvaluationResult Evaluator::EvaluateMine() {
  const GridCell& cell = *m_cell;
  if (cell.IsFlooded()) return FailWith(L::Building_Message_Flooded);
  if (AtActionLimit()) return FailWith(L::Quarry_Condition_MiningLimit);
  // AtActionLimit copes with a missing structure, but the area queries below dereference it, so
  // this test has to come before them.
  if (!cell.Structure) return FailWith(L::Quarry_Message_CannotMineDeposits);
  if (!cell.Structure->GetQuarrysCapabilityAreaCells(true).empty()) return Pass;
  // Reached only when no deposit can be mined now. A deposit anywhere in the full area with
  // uncollected pickups is reported first, as the player can clear that.
  for (const auto& [area, ring] : cell.Structure->GetQuarrysCapabilityAreaCells(false))
    if (area->IsDeposit() && area->HasActivePickups()) return FailWith(L::Collector_Message_MustCollectPickup);
  return FailWith(L::Quarry_Message_CannotMineDeposits);
}

// Running prospecting is reported first, then an existing digsite, then flooding, and last the
// search for a place to dig. The first two can also set PanToOnFail, which names the cell to show
// along with the message.
EvaluationResult Evaluator::EvaluateProspect() {
  GridCell& cell = *m_cell;
  if (CellQueries::IsProspecting(cell)) {
    const std::vector<CellAction*> actions = RealmState->GetCellActionsInvolving(&cell, ::CellActionType::Construct);
    // The first construct action involving this cell supplies the place to show. With no such
    // action the pointer is set to null, which also clears an earlier value.
    PanToOnFail = actions.empty() ? nullptr : actions.front()->TargetCell();
    return FailWith(L::Infopanel_Prospecting);
  }
  // Looks through the structures of the whole realm for a digsite that names this cell as its
  // quarry, at whatever distance. Digsites of other quarries are passed over here, but the range
  // check below still counts them if they lie close enough.
  for (const SharedStructure* structure : RealmState->Structures()) {
    if (!structure || !structure->GridCell || !structure->GridCell->IsDigsite()) continue;
    if (structure->GridCell->DigsitesQuarry() != &cell) continue;
    PanToOnFail = structure->GridCell;
    return FailWith(L::Quarry_Message_MustUseDigsite);
  }
  if (cell.IsFlooded()) return FailWith(L::Building_Message_Flooded);
  if (!cell.GetCellTypesInRange(CellWork::CollectionRange(cell), ::GridCellType::Digsite).empty())
    return FailWith(L::Quarry_Message_MustUseDigsite);
  // Passing needs at least one cell where a digsite could go; a missing structure ends in the same
  // failure as an empty result.
  if (cell.Structure && !cell.Structure->FindDigsiteCells().empty()) return Pass;
  return FailWith(L::Quarry_Message_CantProspect);
}

// Only one tracking can run in the realm at a time, so this check looks beyond its own cell.
EvaluationResult Evaluator::EvaluateTrack() {
  GridCell& cell = *m_cell;
  if (!IsUnlocked(GatedContentType::Tracking)) return FailWithUnlockRequirement(GatedContentType::Tracking);
  if (cell.IsCattleFarm() && !cell.HasConnectedPathNeighbours()) return FailWith(L::CattleFarm_Condition_NotConnected);
  // The cell itself is asked first, and the grid is scanned only if it is not tracking.
  const bool tracking =
      cell.IsTracking() || FindOnGrid(*RealmState, [](const GridCell& other) { return other.IsTracking(); });
  if (!tracking) {
    const SharedHuntingPrey* prey = RealmState->HuntingPrey();
    // Prey that is already discovered outranks flooding, and flooding outranks the absence of
    // prey. That is why prey is tested for null here and again two lines below, before it is
    // dereferenced for the tracking area.
    if (prey && prey->IsDiscovered) return FailWith(L::Hunting_Message_AlreadyHunting);
    if (cell.IsFlooded()) return FailWith(L::Building_Message_Flooded);
    if (!prey) return FailWith(L::Hunting_Message_NotEnoughTrees);
    if (cell.Structure && !cell.Structure->GetTrackingAreaCells(*prey).empty()) return Pass;
    return FailWith(L::Hunting_Message_NoTreesLeft);
  }
  // Shows the cell being tracked, not the one that does the tracking. The pointer becomes null if
  // no cell is marked so.
  PanToOnFail = FindOnGrid(*RealmState, [](const GridCell& other) { return other.IsBeingTracked(); });
  return FailWith(L::Hunting_Message_AlreadyTracking);
}

// Cattle have two demands that sheep do not: a road connection and a free place in the realm's
// cattle count. For both kinds the price is tested before the pasture, so a player short of
// resources sees the cost first.
EvaluationResult Evaluator::EvaluateBuyGrazer(bool cattle) {
  GridCell& cell = *m_cell;
  if (cell.IsFlooded()) return FailWith(L::Building_Message_Flooded);
  if (cattle && !cell.HasConnectedPathNeighbours()) return FailWith(L::CattleFarm_BuyCattle_Condition_ConnectedRoad);
  const ConstructionCost* cost = RealmState->GetConstructionCost(cattle ? MobileType::Cattle : MobileType::Sheep);
  if (!RealmState->CanAfford(cost)) return CostFailure(*cost);
  // The message depends on whether another market is possible. With 2 active markets out of 3 the
  // player is told to build one; with 3 out of 3 the limit is final.
  if (cattle && RealmState->AvailableCattleCount() < 1)
    return FailWith(RealmState->ActiveMarketCount() < RealmState->MaxCityMarkets()
                        ? L::CattleFarm_BuyCattle_Condition_BuildMarket
                        : L::CattleFarm_BuyCattle_Condition_Limit);
  // The new herd needs a valid pasture among the cell's neighbours.
  if (!::SharedMobile::ValidPastureCells(cattle ? GrazerType::Cattle : GrazerType::Sheep, &cell, cell.NeighboursList())
           .empty())
    return Pass;
  return FailWith(cattle ? L::CattleFarm_Condition_NoGrass : L::SheepFarm_Condition_NoGrass);
}

// Shared by shearing, butchering, trading and skinning; the work record carries the action, the
// kind of herd and the three messages that differ between them.
EvaluationResult Evaluator::EvaluateGrazerWork(const GrazerWork& work) {
  const GridCell& cell = *m_cell;
  if (cell.IsFlooded()) return FailWith(L::Building_Message_Flooded);
  if (AtActionLimit()) return FailWith(work.Limit);
  if (work.Cattle && !cell.HasConnectedPathNeighbours()) return FailWith(L::CattleFarm_Condition_NotConnected);
  bool herd = false;
  // The whole area is searched here, so a herd that cannot be worked yet still counts. This
  // separates having no herd of the right kind from having one that is not ready.
  for (const auto& [area, ring] : Area(cell, false, work.Action))
    if (work.Cattle ? area->HasCattle() : area->HasSheep()) herd = true;
  if (!herd) return FailWith(work.Cant);
  if (!Area(cell, true, work.Action).empty()) return Pass;
  return FailWith(work.NotReady);
}

// Tests the receiving cell before the town: first whether it can take another worker, then whether
// it is connected to a castle, and last whether the castle has one to give.
EvaluationResult Evaluator::EvaluateAssignWorker(bool skilled) {
  const GridCell& cell = *m_cell;
  if (cell.IsBeingRuined()) return FailWith(L::BuildWall_Message_Disconnected);
  if (skilled ? !CellWork::CanAssignSkilledWorker(cell) : !CellWork::CanAssignWorker(cell))
    return FailWith(skilled ? L::SkilledWorkers_Message_CantAdd : L::Workers_Message_CantAdd);
  const GridCell* castle = cell.TownCastleCell();
  if (!castle || !cell.IsConnectedTown()) return FailWith(L::BuildWall_Message_Disconnected);
  // The workers assigned to the castle cell act as the town's pool, so zero there means nobody is
  // left to send.
  const int32_t pool = skilled ? CellWork::SkilledWorkersAssigned(*castle) : CellWork::WorkersAssigned(*castle);
  if (pool == 0)
    return FailWith(skilled ? L::SkilledWorkers_Message_NotEnough : L::ReplaceWorker_Message_InsufficientPeasants);
  return Pass;
}

// The tests narrow down step by step: somebody must be assigned, at least one of them must be
// replaceable, and the castle must have a substitute.
EvaluationResult Evaluator::EvaluateReplaceWorker(bool skilled) {
  const GridCell& cell = *m_cell;
  if (cell.IsBeingRuined()) return FailWith(L::BuildWall_Message_Disconnected);
  const int32_t assigned = skilled ? CellWork::SkilledWorkersAssigned(cell) : CellWork::WorkersAssigned(cell);
  if (assigned == 0)
    return FailWith(skilled ? L::ReplaceWorker_Message_NoCraftsmenToReplace
                            : L::ReplaceWorker_Message_NoPeasantsToReplace);
  if (skilled ? !CellWork::HasReplaceableSkilledWorkers(cell) : !CellWork::HasReplaceableWorkers(cell))
    return FailWith(skilled ? L::ReplaceWorker_Message_CraftsmenNotReplaceable
                            : L::ReplaceWorker_Message_PeasantsNotReplaceable);
  const GridCell* castle = cell.TownCastleCell();
  // A cell without a castle passes, as there is no pool to run short. EvaluateAssignWorker treats
  // the same case as a failure.
  if (!castle) return Pass;
  const int32_t pool = skilled ? CellWork::SkilledWorkersAssigned(*castle) : CellWork::WorkersAssigned(*castle);
  if (pool > 0) return Pass;
  return FailWith(skilled ? L::ReplaceWorker_Message_InsufficientCraftsmen
                          : L::ReplaceWorker_Message_InsufficientPeasants);
}

// Cost comes first, so an unaffordable wall is reported as such even where the cell is
// disconnected or flooded.
EvaluationResult Evaluator::EvaluateBuildWall() {
  const GridCell& cell = *m_cell;
  const ConstructionCost* cost = RealmState->GetConstructionCost(::GridCellType::TownWall);
  if (!RealmState->CanAfford(cost)) return CostFailure(*cost);
  if (!cell.TownCastleCell() || !cell.IsConnectedTown()) return FailWith(L::BuildWall_Message_Disconnected);
  if (cell.IsFlooded()) return FailWith(L::BuildWall_Message_Flooded);
  // The town's remaining allowance is tested before the cell's own, so the player learns whether
  // the whole town is full or just this place.
  if (RealmState->TownCastlesRemainingWallCount(&cell) < 1) return FailWith(L::Wall_Condition_NoMoreWallsTown);
  return cell.CanBuildATownWall() ? Pass : FailWith(L::Wall_Condition_NoMoreWalls);
}

EvaluationResult Evaluator::EvaluateDestroyWall() {
  return m_cell->CanDestroyATownWall() ? Pass : FailWith(L::DemolishWall_Condition_NoWalls);
}

// Passes as soon as the structure finds one cell for the wall action. The remaining count of the
// town is read only to choose between the town-wide message and the local one.
EvaluationResult Evaluator::EvaluateModifyWalls() {
  const GridCell& cell = *m_cell;
  if (!cell.TownCastleCell() || !cell.IsConnectedTown()) return FailWith(L::BuildWall_Message_Disconnected);
  if (cell.Structure && !cell.Structure->FindWallActionCells(C::ModifyWalls).empty()) return Pass;
  return FailWith(RealmState->TownCastlesRemainingWallCount(&cell) < 1 ? L::Wall_Condition_NoMoreWallsTown
                                                                        : L::Wall_Condition_NoMoreWalls);
}

// Cost matters only once the dam can be filled. Otherwise the check explains what stops the raise.
EvaluationResult Evaluator::EvaluateFillDam() {
  const GridCell& cell = *m_cell;
  if (cell.CanFillDam()) {
    const StructureSetup* setup = RealmState->GetStructureSetup(::GridCellType::Dam);
    // Without a setup for the dam the cost is a default one. It is kept in a local because both
    // calls below need it to stay alive.
    const ConstructionCost cost = setup ? setup->FillDamCost() : ConstructionCost();
    return RealmState->CanAfford(&cost) ? Pass : CostFailure(cost);
  }
  // At level 4 or above height itself is the reason given. At level 3 or lower the neighbours are
  // blamed, and the cells in the way are handed over with the message.
  if (cell.Level() >= 4) return FailWith(L::RaiseTerrain_Condition_Raise);
  BlockingLower = false;
  BlockingCells = cell.GetRaiseLowerBlockingCells(true);
  return FailWith(L::RaiseTerrain_Condition_AdjacentLevel);
}

// Passes if at least one possible direction leads to a neighbour that is not flooded. With
// directions 1 and 4, a flooded 1 and a dry 4 pass; both flooded fail.
EvaluationResult Evaluator::EvaluateConnectPath() {
  const GridCell& cell = *m_cell;
  const std::vector<int32_t> directions = cell.CalculatePossiblePathConnectionDirections(true);
  if (directions.empty()) return FailWith(L::Path_Condition_Extend);
  const StructureSetup* setup = RealmState->GetStructureSetup(::GridCellType::Path);
  const ConstructionCost cost = setup ? setup->PathConnectionCost() : ConstructionCost();
  if (!RealmState->CanAfford(&cost)) return CostFailure(cost);
  for (int32_t direction : directions) {
    // A direction is also the index into the neighbour list. A null neighbour counts as not
    // flooded and so passes.
    const GridCell* neighbour = cell.Neighbours()[direction];
    if (!neighbour || !neighbour->IsFlooded()) return Pass;
  }
  return FailWith(L::Road_Message_FloodedConnection);
}

EvaluationResult Evaluator::EvaluateExtract() {
  GridCell& cell = *m_cell;
  switch (m_capability) {
    case C::ExtractFish:
      // The hut needs no harbour; uncollected pickups are all that hold it back.
      if (cell.IsFishingHut()) return cell.HasActivePickups() ? FailWith(L::Collection_Message_PickUp) : Pass;
      if (cell.IsBeingFished() || cell.IsBeingNavigatedTo()) return FailWith(L::Harbour_Message_CatchMoreFish);
      if (cell.HasActivePickups()) return FailWith(L::Collection_Message_PickUp);
      // The two searches differ only in their flag. Finding nothing with false means no harbour is
      // available; finding one with false but none with true gives the catch more fish message.
      if (!cell.ClosestHarbourExtractor(false, nullptr)) return FailWith(L::Harbour_Message_NotAvailable);
      return cell.ClosestHarbourExtractor(true, nullptr) ? Pass : FailWith(L::Harbour_Message_CatchMoreFish);
    case C::ExtractTombTreasure:
      if (cell.HasActivePickups()) return FailWith(L::Collection_Message_PickUp);
      return cell.IsFlooded() ? FailWith(L::Tomb_Message_Flooded) : Pass;
    // Takes the natural food, wood, stone and silver cases that EvaluateWork sends here. A cell
    // that is not extractable fails without a message of its own.
    default:
      if (cell.IsFlooded()) return FailWith(L::Building_Message_Flooded);
      return CellWork::IsExtractable(cell) ? Pass : EvaluationResult::Fail;
  }
}

// Picks the check for the current capability; the paired checks are told by a flag whether cattle
// or skilled workers are meant. A capability with no case ends in an exception, so a new one needs
// a case here before it is evaluated through this switch.
EvaluationResult Evaluator::EvaluateWork() {
  switch (m_capability) {
    case C::BuySheep: return EvaluateBuyGrazer(false);
    case C::BuyCattle: return EvaluateBuyGrazer(true);
    case C::ShearSheep:
      // The three messages stand in a fixed order: limit reached, no herd, herd not ready.
      return EvaluateGrazerWork({G::Shear, false, L::Sheep_Farm_Message_ShearLimit, L::Sheep_Farm_Message_CantShear,
                                 L::Sheep_Farm_Message_ShearNotReady});
    case C::ButcherSheep:
      return EvaluateGrazerWork({G::Butcher, false, L::Sheep_Farm_Message_ButcherLimit,
                                 L::Sheep_Farm_Message_CantButcher, L::Sheep_Farm_Message_ButcherNotReady});
    case C::TradeCattle:
      return EvaluateGrazerWork({G::Trade, true, L::Cattle_Farm_Message_TradeLimit, L::Cattle_Farm_Message_CantTrade,
                                 L::Cattle_Farm_Message_TradeNotReady});
    case C::SkinCattle:
      return EvaluateGrazerWork({G::Skin, true, L::Cattle_Farm_Message_SkinLimit, L::Cattle_Farm_Message_CantSkin,
                                 L::Cattle_Farm_Message_SkinNotReady});
    case C::AssignWorker: return EvaluateAssignWorker(false);
    case C::AssignSkilledWorker: return EvaluateAssignWorker(true);
    case C::ReplaceWorker: return EvaluateReplaceWorker(false);
    case C::ReplaceSkilledWorker: return EvaluateReplaceWorker(true);
    case C::Mine: return EvaluateMine();
    case C::Prospect: return EvaluateProspect();
    case C::Track: return EvaluateTrack();
    case C::Hunt: return m_cell->HasActivePickups() ? FailWith(L::Collection_Message_PickUp) : Pass;
    case C::FillDam: return EvaluateFillDam();
    case C::ExtractFish:
    case C::ExtractTombTreasure:
    case C::ExtractNaturalFood:
    case C::ExtractNaturalWood:
    case C::ExtractNaturalStone:
    case C::ExtractNaturalSilver: return EvaluateExtract();
    case C::ConnectPath: return EvaluateConnectPath();
    case C::Clear: return m_cell->HasActivePickups() ? FailWith(L::Collector_Message_MustCollectPickup) : Pass;
    case C::BuildWall: return EvaluateBuildWall();
    case C::DestroyWall: return EvaluateDestroyWall();
    case C::ModifyWalls: return EvaluateModifyWalls();
    default: break;
  }
  throw std::out_of_range("StructureActionEvaluator did not handle " +
                          std::string(engine::EnumNames<StructureCapability>::name(m_capability)));
}

}  // namespace VorudizovEdade
