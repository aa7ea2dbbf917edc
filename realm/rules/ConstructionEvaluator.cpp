/*
 * Judges one planned change of one cell in two phases. The constructor settles once whether the
 * change applies at all and looks up the count limit of the type; Evaluate builds on both results,
 * so a change in the cell after construction is not seen by the capability part. Evaluate first
 * applies the rules shared by the types, such as unlocks, pickups, sand, water and invaders, and
 * then hands over to EvaluateTypeCheck for the rule of the single type. Town buildings and
 * harbours have helpers of their own, which trace the cell back to a castle and its free places.
 */
#include "realm/rules/ConstructionEvaluator.h"

#include "realm/model/GatedContent.h"
#include "realm/model/GridCell.h"
#include "realm/model/GridCellTypeInfo.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/rules/StructureSetup.h"
#include "tuning/MilitaryConfig.h"

namespace VorudizovEdade {

using T = ::GridCellType;
using L = LocalizedStringID;
using Evaluator = PlayerActionEvaluator::ConstructionActionEvaluator;

Evaluator::ConstructionActionEvaluator(VorudizovEdade::RealmState* realmState, GridCell* cell,
                                       ::GridCellType changeType, int32_t direction)
    : PlayerActionEvaluator(realmState), m_cell(cell), m_direction(direction), m_changeType(changeType) {
  // Runs in the body because it reads the cell, type and direction members, which must be set by
  // then. A true result also proves that the cell and the realm are not null, which the limit
  // lookup and Evaluate rely on.
  Capable = EvaluateCapability();
  if (Capable) CellTypeLimit = RealmState->GetCellTypeLimit(m_changeType);
}

bool Evaluator::CellCountLimited() const { return CellTypeLimit != VorudizovEdade::RealmState::NoLimit; }

bool Evaluator::EvaluateCapability() const {
  // The checks read the realm; without one nothing applies.
  if (!m_cell || !RealmState) return false;
  // The unsigned cast lets one comparison reject both ends of the range: -1 becomes 4294967295,
  // which is above 63 and above 5.
  const auto direction = static_cast<uint32_t>(m_direction);
  // Six directions give six bits, so 63 is the mask with each direction set.
  if (m_changeType == T::Path && direction > 63) return false;
  if (m_changeType == T::Bridge && direction > 5) return false;
  // A road is extended on the path cell it stands on; any other structure
  // keeps the cell from being built on.
  const bool extendsPath = m_changeType == T::Path && m_cell->IsPath();
  // Ice refuses a road extension too; the exemption covers only the structure check here and the
  // clear check below, as a cell with a path may not count as clear.
  if ((m_cell->HasStructure() && !extendsPath) || m_cell->IsIce()) return false;
  if (!m_cell->IsClear() && !extendsPath) return false;
  if (m_cell->IsWaterSource() || m_cell->HasGrazers() || m_cell->HasInvaderLock()) return false;
  return m_cell->LockType == GridCellLockingType::Unlocked && !m_cell->IsSea();
}

// The condition list is left untouched; the outcome is reported through the return value and
// FirstError.
EvaluationResult Evaluator::Evaluate(std::vector<EvaluatorConditionResult>* /*conditionResults*/) {
  StartEvaluation();
  // Past this line m_cell and RealmState are used without null checks, here and in the helpers, so
  // this return has to stay ahead of them.
  if (!Capable) return EvaluationResult::Fail;
  if (m_changeType == T::None) return EvaluationResult::Fail;

  // The limit is inclusive: with a limit of 3, two existing cells let the third through and three
  // refuse a fourth. Types without a case in the switch go on to the later checks even when the
  // limit is reached.
  if (CellCountLimited() && RealmState->GetCellTypeCount(m_changeType, false) >= CellTypeLimit) {
    switch (m_changeType) {
      case T::Church: return FailWith(L::Church_Condition_Limit);
      case T::Market: return FailWith(L::Market_Condition_Limit);
      case T::KnightsQuarters: return FailWith(L::KnightsQuarters_Condition_Limit);
      default: break;
    }
  }

  // A realm without gated content locks nothing. The text is built from the unlock requirements
  // and not from a string ID, so it is put into FirstError directly.
  if (const VorudizovEdade::GatedContent* content = RealmState->GatedContent();
      content && !content->IsUnlocked(m_changeType)) {
    FirstError = content->UnlockRequirementsText(GatedContent::CellToContentType(m_changeType));
    return EvaluationResult::Fail;
  }

  if (m_cell->HasActivePickups() && !GridCellTypeInfo::CanBuildOnPickups(m_changeType))
    return FailWith(L::Collection_Message_PickUp);
  if (m_cell->IsSand() && !GridCellTypeInfo::CanBuildOnSand(m_changeType))
    return FailWith(L::Sand_Message_UnableToBuild);
  // A bridge may span water, so it skips this check; its own rule about water in winter follows in
  // EvaluateTypeCheck.
  if (m_changeType != T::Bridge && m_cell->HasWater() &&
      !GridCellTypeInfo::CanBuildInWater(m_changeType, RealmState->Season))
    return FailWith(m_cell->IsConnectedToSea() ? L::Can_Not_Build_In_Sea : L::Structure_Condition_ClearHex);

  // A neighbour held by invaders blocks, unless it touches a raider camp.
  for (const GridCell* neighbour : m_cell->NeighboursList()) {
    // The excuse of a raider camp holds for the one neighbour that touches it. Another
    // invader-held neighbour without a camp beside it still blocks the cell.
    if (!neighbour->HasInvaderLock()) continue;
    bool nextToRaiderCamp = false;
    for (const GridCell* other : neighbour->NeighboursList())
      if (other->IsRaiderCamp()) nextToRaiderCamp = true;
    if (!nextToRaiderCamp) return FailWith(L::Invader_Message_InvaderControlledTerritory);
  }

  const EvaluationResult typeCheck = EvaluateTypeCheck();
  // Some type rules fail without a text, such as those for forests and town walls, so a general
  // text is filled in here. A text already set is kept.
  if (!FirstError || FirstError->empty())
    FirstError = std::string(typeCheck == EvaluationResult::Fail ? UnknownErrorText : NoErrorText);
  if (typeCheck == EvaluationResult::Fail) return EvaluationResult::Fail;

  const ConstructionCost* cost = RealmState->GetConstructionCost(m_changeType);
  if (RealmState->CanAfford(cost)) return EvaluationResult::Pass;
  return CostFailure(*cost);
}

// Relies on Evaluate having passed the capability check. Cases that return a bare Fail leave the
// wording to Evaluate.
EvaluationResult Evaluator::EvaluateTypeCheck() {
  constexpr EvaluationResult Pass = EvaluationResult::Pass;
  constexpr EvaluationResult Fail = EvaluationResult::Fail;
  GridCell& cell = *m_cell;
  switch (m_changeType) {
    case T::Digsite:
    case T::Grass:
    case T::WoodCutter:
    case T::Ruins:
    case T::Farm:
    case T::SheepFarm:
      return Pass;
    case T::PineForest:
    case T::DecidForest:
      return cell.IsSand() || cell.HasGrazers() || cell.HasActivePickups() ? Fail : Pass;
    case T::CattleFarm:
      return cell.HasConnectedPathNeighbours() ? Pass : FailWith(L::CattleFarm_Condition_ConnectedRoad);
    case T::Blacksmith:
    case T::Barracks:
    case T::ArcheryRange:
    case T::Stables:
    case T::Workshop:
      return EvaluateTownBuilding();
    // The town rule comes first, so its text wins over the one about the level. Slums take levels
    // below 2, houses 1 to 3 and mansions 3 and up: level 1 suits slums and houses, level 2 houses
    // alone, level 3 houses and mansions.
    case T::Slums:
      if (EvaluateTownBuilding() == Fail) return Fail;
      return cell.Level() < 2 ? Pass : FailWith(L::Slum_Condition_TerrainLevel);
    case T::Houses:
      if (EvaluateTownBuilding() == Fail) return Fail;
      return cell.Level() >= 1 && cell.Level() <= 3 ? Pass : FailWith(L::House_Condition_TerrainLevel);
    case T::Mansions:
      if (EvaluateTownBuilding() == Fail) return Fail;
      return cell.Level() > 2 ? Pass : FailWith(L::Mansion_Condition_TerrainLevel);
    case T::Market:
      if (EvaluateTownBuilding() == Fail) return Fail;
      return RealmState->MarketCount() < RealmState->MaxCityMarkets() ? Pass : FailWith(L::Market_Condition_Limit);
    // One tavern per castle: the town neighbour is traced to its castle, or is the castle itself.
    // If no castle is found this way, the town rule alone decides.
    case T::Tavern: {
      if (GridCell* town = cell.FindExpandableTownNeighbour()) {
        GridCell* castle = town->IsCastle() ? town : town->TownCastleCell();
        if (castle && castle->CastlesTownHasTavern()) return FailWith(L::Tavern_Condition_Limit);
      }
      return EvaluateTownBuilding();
    }
    case T::Church:
      if (EvaluateTownBuilding() == Fail) return Fail;
      return RealmState->TotalChurchCount(0) < ::MilitaryConfig::PowerTypeCount ? Pass
                                                                                 : FailWith(L::Church_Condition_Limit);
    case T::KnightsQuarters:
      // A fixed cap of three that applies besides CellTypeLimit, and is tested before the town
      // rule.
      if (RealmState->GetCellTypeCount(T::KnightsQuarters, false) >= 3)
        return FailWith(L::KnightsQuarters_Condition_Limit);
      return EvaluateTownBuilding();
    case T::Base: {
      const int32_t spacing = RealmState->MinCitySpacing();
      return RealmState->AnyCastleInRange(&cell, spacing) ? FailWith(L::Castle_Condition_TooClose, {Number(spacing)})
                                                           : Pass;
    }
    case T::Quarry: {
      const StructureSetup* setup = RealmState->GetStructureSetup(T::Quarry);
      const int32_t range = setup ? setup->CollectionRange() : 0;
      // Keeps the collection ranges of two quarries from overlapping. With range 2 the limit is 5:
      // at distance 4 a cell could lie within 2 of both, at distance 5 none can. Without a setup
      // the limit is 1, which another cell does not undercut.
      const int32_t limit = 2 * range + 1;
      const VorudizovEdade::HexGrid* grid = RealmState->HexGrid();
      for (int32_t x = 0; grid && x < grid->CellCountX; ++x)
        for (int32_t y = 0; y < grid->CellCountY; ++y) {
          const GridCell* other = grid->GetCell(x, y);
          // Locked quarries do not count, and the cell itself is skipped because its distance of 0
          // would be below the limit.
          if (!other || other == &cell || !other->IsQuarry() || !other->IsUnlocked()) continue;
          if (cell.DistanceToCell(other, limit, nullptr) < limit) return FailWith(L::Quarry_Message_WithinProspectingRange);
        }
      return Pass;
    }
    case T::Dam:
      return cell.WaterCount() < 4 ? Pass : FailWith(L::Dam_Condition_DeepWater);
    case T::Path:
      if (cell.Level() != GridCell::PathLevel) return FailWith(L::Path_Condition_TerrainHeight);
      // A cell that already has a path must gain at least one new connection, otherwise the change
      // would do nothing.
      if (cell.IsPathType() && RealmState->PathExtensionsCount(&cell) < 1) return FailWith(L::Path_Condition_Extend);
      return cell.CanPlaceOrExtendPath() ? Pass : FailWith(L::Path_Condition_NotConnected);
    case T::Bridge:
      if (cell.Level() != 1) return FailWith(L::Bridge_Condition_LowTerrain);
      if (cell.HasWater() && RealmState->Season == SeasonType::Winter) return FailWith(L::Structure_Condition_ClearHex);
      return cell.CanConnectBridge() ? Pass : FailWith(L::Bridge_Condition_Connection);
    case T::Harbour:
      return EvaluateHarbour();
    case T::Raising:
      if (cell.HasWater()) return FailWith(L::Raise_Message_FloodedTerrain);
      if (cell.Level() >= 4) return FailWith(L::RaiseTerrain_Condition_Raise);
      if (cell.CanRaise()) return Pass;
      // Water and height are ruled out by now, so adjacent levels are the reason. The blocking
      // cells are kept for the caller, with the flag telling that they block a raise and not a
      // lowering.
      BlockingLower = false;
      BlockingCells = cell.GetRaiseLowerBlockingCells(true);
      return FailWith(L::RaiseTerrain_Condition_AdjacentLevel);
    case T::Lowering:
      return EvaluateLoweringConstruction();
    case T::TownWall:
      return cell.CanBuildTownWall(m_direction) ? Pass : Fail;
    case T::VikingBarracks: {
      // The cell itself must be sand, and one neighbour connected to the sea is enough.
      if (!cell.IsSand()) return FailWith(L::VikingBarracks_Condition_Sand);
      for (const GridCell* neighbour : cell.NeighboursList())
        if (neighbour->IsConnectedToSea()) return Pass;
      return FailWith(L::VikingBarracks_Condition_Sea);
    }
    default:
      return Fail;
  }
}

EvaluationResult Evaluator::EvaluateTownBuilding() {
  GridCell& cell = *m_cell;
  for (GridCell* neighbour : cell.NeighboursList()) {
    // A castle still being built cannot take buildings, so the search goes on. The first finished
    // castle decides alone: a full one fails at once, and the text names the next tier, 3 for a
    // castle of tier 2.
    if (!neighbour->IsCastle() || neighbour->IsBeingConstructed()) continue;
    if (neighbour->TownBuildingsRemaining() > 0) return EvaluationResult::Pass;
    return FailWith(L::Town_Condition_Townhexes, {Number(neighbour->Tier() + 1)});
  }
  const std::vector<GridCell*> towns = cell.GetTownNeighboursThatCanPathBackToCastle();
  if (towns.empty()) return FailWith(L::Town_Condition_NextTo);
  // Where the cell touches several towns, the castle of the first one is the one measured for
  // places and range.
  GridCell* castle = towns.front()->TownCastleCell();
  if (!castle) return FailWith(L::Town_Condition_NextTo);
  if (castle->TownBuildingsRemaining() < 1) return FailWith(L::Town_Condition_Townhexes, {Number(castle->Tier() + 1)});
  const int32_t range = RealmState->MaxCityRange(castle->Tier());
  // The range is inclusive: with a range of 3, distance 3 is allowed and distance 4 is refused.
  if (cell.DistanceTo(*castle) > range) return FailWith(L::Town_Condition_TownRange, {Number(range)});
  if (cell.HasExpandableTownNeighbour()) return EvaluationResult::Pass;
  return FailWith(L::Town_Condition_Townhexes, {Number(castle->Tier() + 1)});
}

EvaluationResult Evaluator::EvaluateHarbour() {
  GridCell& cell = *m_cell;
  if (cell.IsConnectedToSea()) return FailWith(L::Can_Not_Build_In_Sea);
  if (cell.Level() < 1) return FailWith(L::Harbour_Condition_VeryLow);
  if (!cell.HasWater()) return FailWith(L::Harbour_Condition_OnWater);
  if (!cell.HasHarbourSupportNeighbour())
    return FailWith(cell.HarbourHeightPreventsConstruction() ? L::Harbour_Condition_TooHigh : L::Town_Condition_NextTo);
  if (cell.WaterCount() >= 6) return FailWith(L::Harbour_Condition_TooDeep);
  if (cell.IsAdjacentToWaterfall()) return FailWith(L::Harbour_Condition_Waterfall);
  // The last way to pass. What follows only picks the text that explains the failure.
  if (cell.HasExpandableTownNeighbour()) return EvaluationResult::Pass;

  const GridCell* highEnough = nullptr;
  for (const GridCell* town : cell.GetTownNeighboursThatCanPathBackToCastle())
    if (town->Level() >= cell.Level()) {
      highEnough = town;
      break;
    }
  // Also catches an empty list of towns, which makes the call of front() below valid.
  if (!highEnough) return FailWith(L::Harbour_Condition_TooHigh);
  // The castle of the first town neighbour that can path back to one.
  const GridCell* castle = cell.GetTownNeighboursThatCanPathBackToCastle().front()->TownCastleCell();
  if (!castle) return FailWith(L::Town_Condition_NextTo);
  const int32_t range = RealmState->MaxCityRange(castle->Tier());
  if (cell.DistanceTo(*castle) > range) return FailWith(L::Town_Condition_TownRange, {Number(range)});
  return FailWith(L::Town_Condition_Townhexes, {Number(castle->Tier() + 1)});
}

}  // namespace VorudizovEdade
