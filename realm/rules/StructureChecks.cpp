// The structure checks for upgrades, menus, completion, demolition and
// cancelling all collections.
#include <algorithm>

#include "realm/model/GatedContent.h"
#include "realm/model/GridCell.h"
#include "realm/model/MasterRecords.h"
#include "realm/model/RealmState.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/CraftingRules.h"
#include "realm/rules/StructureActionEvaluator.h"
#include "tuning/MilitaryConfig.h"

namespace VorudizovEdade {

using T = ::GridCellType;
using L = LocalizedStringID;
using Evaluator = PlayerActionEvaluator::StructureActionEvaluator;

// Collects every condition before judging, so the caller can show the full list, passed and failed
// alike. The order of the add calls matters, because the first failed condition supplies
// FirstError.
EvaluationResult Evaluator::EvaluateUpgrade(std::vector<EvaluatorConditionResult>* conditionResults) {
  const GridCell& cell = *m_cell;
  const int32_t tier = cell.Tier();
  const ConstructionCost* cost = RealmState->GetUpgradeCost(cell.CellType, tier);
  const bool affordable = RealmState->CanAfford(cost);
  if (!affordable) BlockingCost = *cost;

  std::vector<EvaluatorConditionResult> conditions;
  // The id identifies the condition, while textId can give it a different wording; None means that
  // the id's own text is used.
  auto add = [&](L id, bool passed, std::initializer_list<std::string> arguments, L textId = L::None) {
    conditions.emplace_back(id, Format(textId == L::None ? id : textId, arguments), passed);
  };
  // Tiers count from 0 and the displayed ranks from 1. A building of tier 0 is shown as rank 1 and
  // wants rank 2, so its castle must have a tier above 0 and the message shows 0 + 2 = 2.
  auto addTownConditions = [&] {
    const bool connected = cell.IsConnectedTown();
    add(L::BuildWall_Message_Disconnected, connected, {});
    const GridCell* castle = cell.TownCastleCell();
    add(L::TownBuildings_UpgradeCondition_CastleRank, connected && castle && castle->Tier() > tier,
        {Number(tier + 2)});
  };

  switch (cell.CellType) {
    case T::Base:
      // A castle of tier 0 needs 2 connections and 10 walls to rise, one of tier 1 needs 3
      // connections and 20 walls.
      add(L::Castle_UpgradeCondition_Connections, cell.CastleConnectionCountForTier() >= tier + 2,
          {Number(tier + 2), Number(tier + 1)});
      add(L::Castle_UpgradeCondition_Walls, cell.TotalTownWallsCount() >= tier * 10 + 10, {Number(tier * 10 + 10)});
      break;
    case T::Farm:
    case T::WoodCutter:
    case T::Quarry:
    case T::SheepFarm:
    case T::CattleFarm:
    case T::VikingBarracks: {
      const auto& castles = RealmState->CastleCells();
      // These buildings are not tied to a town, so one sufficiently high castle anywhere in the
      // realm will do.
      const bool higherCastle =
          std::any_of(castles.begin(), castles.end(), [&](const GridCell* castle) { return castle->Tier() > tier; });
      // The id is the one town buildings use and only the wording differs, so code that matches on
      // ErrorID, like the menu check below, treats both as the same requirement.
      add(L::TownBuildings_UpgradeCondition_CastleRank, higherCastle, {Number(tier + 2)},
          L::RealmBuildings_UpgradeCondition_CastleRank);
      break;
    }
    case T::Tavern:
    case T::Church:
    case T::Blacksmith:
    case T::Barracks:
    case T::ArcheryRange:
    case T::Stables:
    case T::KnightsQuarters:
    case T::Workshop:
      addTownConditions();
      break;
    case T::Harbour:
      // Added ahead of the town conditions so that a dry harbour reports the missing water first.
      add(L::Infopanel_DriedUp, cell.HasWater(), {});
      addTownConditions();
      break;
    default:
      break;
  }

  add(L::Building_Message_Flooded, !cell.IsFlooded(), {});
  // A military building with neither a resident unit nor a power also fails the next condition,
  // under the pickup message.
  const bool unitOrPower = !cell.IsMilitaryBuilding() || cell.ResidentUnit() || cell.HasPower();
  add(L::Collection_Message_PickUp, !cell.HasActivePickups() && unitOrPower, {});
  add(L::Cost_Message_ResourcesRequired, affordable, {RealmState::CreateCostString(cost ? *cost : ConstructionCost())});

  EvaluationResult result = EvaluationResult::Pass;
  for (const EvaluatorConditionResult& condition : conditions)
    if (!condition.Passed) {
      FirstError = condition.FormattedError;
      result = EvaluationResult::Fail;
      break;
    }
  // The results are appended, so entries already in the caller's list are kept.
  if (conditionResults) conditionResults->insert(conditionResults->end(), conditions.begin(), conditions.end());
  return result;
}

// Runs the upgrade check for its conditions and ignores its verdict. A failed requirement that the
// upgrade panel displays itself doesn't keep the menu shut; the first other failure does, and
// replaces FirstError.
EvaluationResult Evaluator::EvaluateUpgradeBuildingMenu() {
  std::vector<EvaluatorConditionResult> conditions;
  EvaluateUpgrade(&conditions);
  for (const EvaluatorConditionResult& condition : conditions)
    if (!condition.Passed && !UpgradePanelDisplaysRequirement(condition.ErrorID)) {
      FirstError = condition.FormattedError;
      return EvaluationResult::Fail;
    }
  return EvaluationResult::Pass;
}

EvaluationResult Evaluator::EvaluateCraftMenu() {
  if (!IsUnlocked(GatedContentType::Crafting)) return FailWithUnlockRequirement(GatedContentType::Crafting);
  const VorudizovEdade::CraftingManager* crafting = RealmState->CraftingManager();
  GridCell* active = crafting ? crafting->ActiveCraftingCell() : nullptr;
  // Only one building crafts at a time. The failure carries the busy building along, so that the
  // view can move to it and select it.
  if (active && active != m_cell) {
    PanToOnFail = active;
    SelectOnFail = active;
    return FailWith(L::Crafting_Message_AlreadyCrafting);
  }
  // An active cell can only be this one by now, so flooding blocks a new craft but not the menu of
  // one that is already running.
  if (!active && m_cell->IsFlooded()) return FailWith(L::Blacksmith_Message_Crafting_Flooded);
  if (!m_cell->IsConnectedTown()) return FailWith(L::BuildWall_Message_Disconnected);
  // Waiting pickups don't fail the check; the cell is noted for collection instead.
  if (m_cell->HasActivePickups()) ForcePickup = m_cell;
  return EvaluationResult::Pass;
}

EvaluationResult Evaluator::EvaluateUnitCraftMenu() {
  if (EvaluateCraftMenu() == EvaluationResult::Fail) return EvaluationResult::Fail;
  const VorudizovEdade::CraftingManager* crafting = RealmState->CraftingManager();
  // EvaluateCraftMenu has already refused crafting in another building, so this catches a craft
  // running in this very building, which the plain craft menu allows.
  if (crafting && crafting->ActiveCraftingCell()) return FailWith(L::Crafting_Message_AlreadyCrafting);
  return EvaluationResult::Pass;
}

EvaluationResult Evaluator::EvaluatePledgeMenu() {
  if (!m_cell->IsConnectedTown()) return FailWith(L::BuildWall_Message_Disconnected);
  GridCell* pledging = RealmState->PledgingChurchCell;
  // One pledge uses the church up, unless it is the church pledging right now. With no church
  // pledging the pointer is null, which also differs from this cell.
  if (CellWork::PledgeCount(*m_cell) >= 1 && pledging != m_cell) return FailWith(L::Pledge_Message_PledgeEnded);
  // A recorded cell that is not a church doesn't block the others.
  if (pledging && pledging != m_cell && pledging->IsChurch()) {
    PanToOnFail = pledging;
    return FailWith(L::Church_Message_AlreadyPledging);
  }
  // Tier 2 is rank 3, as tiers count from 0.
  return m_cell->Tier() == 2 ? EvaluationResult::Pass : FailWith(L::Unlock_Requirement_ChurchRank3Pledge);
}

// The lord's level is tested first, then whether the post is taken, and last whether a free master
// may serve in this type of building. One match is enough.
EvaluationResult Evaluator::EvaluateAssignMasterMenu() {
  ::MasterType master = ::MasterType::None;
  const int32_t required = RealmState->HonorLevelForStructuresFirstMaster(m_cell->CellType, master);
  if (RealmState->GetLordLevelFromHonor(RealmState->LordHonor()) < required)
    return FailWith(L::Unlock_Requirement_MasterUnavailable, {Number(required)});
  if (m_cell->HasAssignedMaster()) return FailWith(L::Master_Message_AlreadyAssigned);
  for (const auto& [type, details] : RealmState->AssignableMasters) {
    // A master already at work elsewhere doesn't count as available, even if this building would
    // suit him.
    if (RealmState->AssignedMasters.count(type)) continue;
    const auto* masterDetails = RealmState->MasterTypeDetails(type);
    if (!masterDetails || !masterDetails->LegalBuildings) continue;
    const auto& legal = *masterDetails->LegalBuildings;
    if (std::find(legal.begin(), legal.end(), m_cell->CellType) != legal.end()) return EvaluationResult::Pass;
  }
  return FailWith(L::AssignMaster_Message_NoMaster);
}

EvaluationResult Evaluator::EvaluateExchangeMenu() {
  if (!CellWork::IsFullyStaffed(*m_cell)) return FailWith(L::Workers_Message_NotEnough);
  if (RealmState->ActiveMarkets().empty()) {
    FirstError = "No active markets available for exchanging";
    return EvaluationResult::Fail;
  }
  return EvaluationResult::Pass;
}

EvaluationResult Evaluator::EvaluateCustomiseUnitMenu() {
  return m_cell->ResidentUnit() ? EvaluationResult::Pass : FailWith(L::MilitaryBuilding_Condition_Recruit);
}

// Needs both an assigned power in the military configuration and a power on this church. A missing
// configuration counts as no assigned power.
EvaluationResult Evaluator::EvaluatePowersSetupMenu() {
  ::MilitaryConfig* config = RealmState->MilitaryConfig.get();
  const bool assignedPower = config && !config->GetAssignedPowers().empty();
  return assignedPower && m_cell->HasPower() ? EvaluationResult::Pass : FailWith(L::Church_Condition_ChooseArtefact);
}

EvaluationResult Evaluator::EvaluateDemolish() {
  if (m_cell->IsCastle() && !IsUnlocked(GatedContentType::Castle)) {
    const VorudizovEdade::GatedContent* content = RealmState->GatedContent();
    // Stays 0 in the message when there is no gated content to ask.
    int32_t value = 0;
    if (content) content->UnlockRequirementsInfo(GatedContentType::Castle, value);
    return FailWith(L::Castle_Message_CantDemolish, {Number(value)});
  }
  return EvaluationResult::Pass;
}

EvaluationResult Evaluator::EvaluateCancelAllCollections(LocalizedStringID error) {
  return RealmState->IsCellInvolvedInAction(m_cell, ::CellActionType::Collecting) ? EvaluationResult::Pass
                                                                                  : FailWith(error);
}

EvaluationResult Evaluator::EvaluateComplete() {
  GridCell& cell = *m_cell;
  ResourceType resource = ResourceType::None;
  const int32_t amount = CellWork::GetSpeedupCost(cell, resource);
  const ConstructionCost cost(resource, amount);
  const bool affordable = RealmState->CanAfford(&cost);
  // This early pass skips the water, ruin, staffing, flood and pickup tests, which don't hold up
  // construction, demolition or clearing. When the price can't be paid, these jobs go on through
  // the tests below.
  if (affordable && (cell.IsBeingConstructed() || cell.IsBeingDemolished() || cell.IsBeingCleared()))
    return EvaluationResult::Pass;
  if (cell.IsHarbour() && !cell.HasWater()) return FailWith(L::Bridge_Condition_NoWater);
  if (cell.IsBeingRuined()) return FailWith(L::InfoPanel_TurnToRuin);
  // Placed after the water and ruin tests, so those reasons are reported before a lack of
  // resources.
  if (!affordable) return CostFailure(cost);
  bool upgradeActive = false;
  // An upgrade can be completed without a full workforce, so a building being upgraded is exempt.
  if (CellWork::RequiresPopulating(cell) && !CellWork::IsFullyStaffed(cell) && !cell.IsBeingUpgraded(upgradeActive))
    return FailWith(L::Workforce_Message_FullWorkforce);
  if (cell.IsFlooded()) return FailWith(L::Building_Message_Flooded);
  // A price below 1 means there is nothing to speed up, although this kind of cell could have
  // production to complete.
  if (amount < 1 && CellWork::CanHaveCompletableProductionAction(cell)) return FailWith(L::Complete_Message_NoAction);
  if (cell.HasActivePickups()) {
    const ResourceType pickups = cell.PickupsResourceType();
    // Soldier and church pickups may stay on the cell; other kinds must be collected first.
    if (pickups != ResourceType::Soldier && pickups != ResourceType::Church) return FailWith(L::Collection_Message_PickUp);
  }
  return EvaluationResult::Pass;
}

}  // namespace VorudizovEdade
