/*
 * Decides, for one cell and one capability, whether the action is offered and then whether it can
 * be carried out now. Construction settles the first question: EvaluateCapability rejects unusable
 * cells, applies the exclusive-activity filter, then the rule for the capability, and the answer
 * is stored in Capable. Evaluate fails at once when Capable is false and otherwise picks the
 * detailed check. Capable is a snapshot while the detailed checks read the cell again, so an
 * evaluator kept after the cell has changed still goes by the old answer.
 */
#include "realm/rules/StructureActionEvaluator.h"

#include <stdexcept>
#include <string>

#include "realm/model/GridCell.h"
#include "realm/model/RealmState.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/CraftingRules.h"
#include "realm/rules/SharedHuntingPrey.h"

namespace VorudizovEdade {

using C = StructureCapability;
using Evaluator = PlayerActionEvaluator::StructureActionEvaluator;

Evaluator::StructureActionEvaluator(VorudizovEdade::RealmState* realmState, GridCell* cell,
                                    StructureCapability capability)
    : PlayerActionEvaluator(realmState), m_cell(cell), m_capability(capability) {
  // The initializer list has to come first, because the check reads both the cell and the
  // capability. An exception from the rule leaves the constructor and no evaluator comes into
  // being.
  Capable = EvaluateCapability();
}

// The order of the tests matters: the filter and the rule dereference m_cell without a null test,
// and the rule throws on None, so both cases must be dealt with before either is called.
bool Evaluator::EvaluateCapability() const {
  // The checks read the realm; without one nothing applies.
  if (!m_cell || !RealmState) return false;
  // Breakable ice passes even without a structure, so that Clear can still reach its rule.
  if (!m_cell->HasStructure() && !m_cell->IsBreakableIce()) return false;
  if (m_cell->HasGrazers() || m_cell->HasInvaderLock()) return false;
  // None counts as capable on a cell that got this far, yet Evaluate fails it, so it can't be
  // performed.
  if (m_capability == C::None) return true;
  if (IsFilteredByExclusiveCapability()) return false;
  return CapabilityRule();
}

// Matches the kind and state of the cell to the capability and leaves affordability and unlocks to
// the Evaluate checks. A new enumerator needs a case here, or making an evaluator for it throws
// once the filter lets it through.
bool Evaluator::CapabilityRule() const {
  const GridCell& cell = *m_cell;
  const bool normal = RealmState && RealmState->RealmMode() == RealmModeType::Normal;
  const bool outpost = RealmState && RealmState->RealmMode() == RealmModeType::Outpost;
  bool upgradeActive = false;
  switch (m_capability) {
    case C::AdvisorsMenu: return cell.IsCastle() && normal;
    case C::TrainWorkersMenu: return cell.IsCastle();
    case C::PowersSetupMenu:
    case C::PledgeMenu: return cell.IsChurch() && normal;
    case C::CustomiseUnitMenu: return cell.IsMilitaryBuilding() && !cell.IsWorkshop() && !cell.IsChurch() && normal;
    case C::Battle: return cell.IsBanditCamp();
    case C::BuySheep:
    case C::ShearSheep:
    case C::ButcherSheep: return cell.IsSheepFarm();
    case C::BuyCattle:
    case C::TradeCattle:
    case C::SkinCattle: return cell.IsCattleFarm();
    case C::AssignSkilledWorker:
    // Assigning and replacing exclude each other: a building short of workers offers the first
    // pair, a fully staffed one the second, and a cell that needs no workers neither.
    case C::AssignWorker: return CellWork::RequiresPopulating(cell) && !CellWork::IsFullyStaffed(cell);
    case C::ReplaceSkilledWorker:
    case C::ReplaceWorker: return CellWork::RequiresPopulating(cell) && CellWork::IsFullyStaffed(cell);
    case C::ExchangeMenu: return cell.IsMarket();
    case C::Complete: {
      if (cell.IsBeingConstructed() && !cell.IsCastle() && !cell.IsDigsite()) return false;
      if (cell.IsRuined() || cell.IsCrafting()) return false;
      ResourceType resource = ResourceType::None;
      // A price of 0 is enough when production could be completed. The action then stays visible
      // and EvaluateComplete explains that nothing is running.
      return CellWork::GetSpeedupCost(cell, resource) > 0 || CellWork::CanHaveCompletableProductionAction(cell);
    }
    case C::CraftMenu:
    case C::UnitCraftMenu: return cell.IsBlacksmith() && normal;
    case C::Harvest:
    case C::RushedHarvest:
    case C::CancelAllHarvesting: return cell.IsFarm();
    case C::Fell:
    case C::RushedFell:
    case C::CancelAllFelling: return cell.IsWoodCutter();
    case C::Mine:
    case C::Prospect: return cell.IsQuarry();
    case C::Dig: return cell.IsDigsite() && !cell.IsBeingConstructed() && !cell.IsBeingDug();
    case C::Track: return cell.CanTrackPrey();
    case C::UpgradeBuildingMenu:
    // Tiers count from 0: tiers 0 and 1 can still rise, tier 2 is the top.
    case C::Upgrade: return cell.IsUpgradableType() && cell.Tier() < 2;
    case C::Hunt: {
      const SharedHuntingPrey* prey = RealmState ? RealmState->HuntingPrey() : nullptr;
      return cell.IsHuntingPreyType() && !cell.IsBeingHunted() && prey && prey->IsDiscovered;
    }
    case C::FillDam: return cell.IsDam();
    case C::ExtractFish: return cell.IsFishingHut() || (cell.IsFish() && !cell.IsHiddenFish());
    case C::ExtractTombTreasure: return cell.IsTomb() && !cell.IsCursing();
    case C::ExtractNaturalFood: return cell.IsNaturalFood();
    case C::ExtractNaturalWood: return cell.IsNaturalWood();
    case C::ExtractNaturalStone: return cell.IsNaturalStone();
    case C::ExtractNaturalSilver: return cell.IsNaturalSilver();
    case C::ConnectPath: return cell.IsPath();
    case C::Clear:
      return cell.IsClearable() && !cell.IsBeingCleared() && !cell.IsBeingExtracted() && !cell.IsBeingCollected() &&
             !cell.IsBeingNavigatedTo() && !cell.IsBeingDug() && !cell.IsBeingConstructed();
    case C::CancelBuySheep: return cell.IsBuyingSheep();
    case C::CancelBuyCattle: return cell.IsBuyingCattle();
    case C::CancelDemolish: return cell.IsBeingDemolished();
    case C::CancelConstruction: return cell.IsBeingConstructed();
    case C::CancelFillDam: return cell.IsFillingDam();
    case C::CancelClear: return cell.IsBeingCleared();
    // The call fills in upgradeActive, and && guarantees that it has run before the flag is read.
    // Both must be true.
    case C::CancelUpgrade: return cell.IsBeingUpgraded(upgradeActive) && upgradeActive;
    case C::CancelCollect: return cell.IsBeingCollected();
    case C::CancelExtract: return cell.IsBeingExtracted() || cell.IsBeingNavigatedTo();
    case C::CancelDigging: return cell.IsBeingDug();
    case C::CancelTracking: return cell.IsBeingTracked();
    case C::CancelHunting: return cell.IsBeingHunted();
    case C::AssignMasterMenu: return cell.CanHaveMasterAssigned() && !cell.HasAssignedMaster();
    case C::UnassignMaster: return cell.HasAssignedMaster();
    case C::BuildWall:
    case C::DestroyWall:
    case C::ModifyWalls: return cell.CanHaveTownWalls();
    case C::Demolish: return cell.IsConstructable() && !cell.IsClearable() && !cell.IsPath();
    case C::OutpostCargoMenu:
    case C::OutpostLeaderboardMenu: return cell.IsVikingOutpost() && outpost;
    default: break;
  }
  throw std::out_of_range("StructureActionEvaluator::EvaluateCapability did not handle " +
                          std::string(engine::EnumNames<StructureCapability>::name(m_capability)));
}

// Returns true when the capability has to be hidden. The first matching activity decides, so the
// order of the tests is their priority.
bool Evaluator::IsFilteredByExclusiveCapability() const {
  const GridCell& cell = *m_cell;
  const C capability = m_capability;
  // Digging outranks the rest: this returns either way, so even Complete is hidden while the cell
  // is being dug.
  if (cell.IsBeingDug()) return capability != C::CancelDigging;
  // A ruin or bare breakable ice leaves Clear alone. Once clearing has begun this test is skipped,
  // and the one for a cell being cleared further down offers the cancellation instead.
  if (!cell.IsBeingCleared() &&
      (cell.IsRuined() || (cell.IsBreakableIce() && !cell.IsFishingHut() && !cell.IsBeingDemolished())))
    return capability != C::Clear;
  const VorudizovEdade::CraftingManager* crafting = RealmState ? RealmState->CraftingManager() : nullptr;
  // This must precede the exemption for Complete below, which could otherwise let the action
  // through.
  if (crafting && crafting->ActiveCraftingCell() == &cell && !cell.IsCrafting() && capability == C::Complete)
    return true;
  if (capability == C::Complete) {
    ResourceType resource = ResourceType::None;
    // Complete escapes the activity tests that follow, so a running job with a speed-up price can
    // be finished as well as cancelled.
    if ((!cell.IsBeingCleared() && CellWork::CanHaveCompletableProductionAction(cell)) ||
        (CellWork::GetSpeedupCost(cell, resource) > 0 && !cell.IsCrafting()))
      return false;
  }
  // For example, Upgrade on a building under demolition returns true here, Capable becomes false
  // and Evaluate fails.
  if (cell.IsBeingDemolished() && capability != C::CancelDemolish) return true;
  if (cell.IsBeingConstructed() && !cell.IsDigsite() && capability != C::CancelConstruction) return true;
  if (cell.IsBeingCleared() && capability != C::CancelClear) return true;
  bool upgradeActive = false;
  if (cell.IsBeingUpgraded(upgradeActive) && upgradeActive && capability != C::CancelUpgrade) return true;
  // A hunted cell is left to the next test, since otherwise CancelHunting would be hidden on a
  // cell that also counts as being extracted or navigated to.
  if ((cell.IsBeingExtracted() || cell.IsBeingNavigatedTo()) && !cell.IsBeingHunted() &&
      capability != C::CancelExtract)
    return true;
  if (cell.IsBeingHunted() && capability != C::CancelHunting) return true;
  if (cell.IsDamBeingFilled() && capability != C::CancelFillDam) return true;
  if (cell.IsBuyingSheep() && capability != C::CancelBuySheep) return true;
  if (cell.IsBuyingCattle() && capability != C::CancelBuyCattle) return true;
  // Collecting has no test in this filter, so by itself it hides nothing here; rules such as the
  // one for Clear exclude it themselves.
  return cell.IsBeingTracked() && capability != C::CancelTracking;
}

EvaluationResult Evaluator::Evaluate(std::vector<EvaluatorConditionResult>* conditionResults) {
  StartEvaluation();
  if (!Capable) return EvaluationResult::Fail;
  switch (m_capability) {
    case C::AdvisorsMenu:
    case C::TrainWorkersMenu:
    case C::Battle:
    case C::CancelBuySheep:
    case C::CancelBuyCattle:
    case C::CancelDemolish:
    case C::CancelConstruction:
    case C::CancelFillDam:
    case C::CancelClear:
    case C::CancelUpgrade:
    case C::CancelCollect:
    case C::CancelExtract:
    case C::CancelDigging:
    case C::CancelTracking:
    case C::CancelHunting:
    case C::OutpostCargoMenu:
    // Menus and cancellations in this group need nothing beyond the capability rule that Capable
    // already holds.
    case C::OutpostLeaderboardMenu: return EvaluationResult::Pass;
    case C::None: return EvaluationResult::Fail;
    case C::PowersSetupMenu: return EvaluatePowersSetupMenu();
    case C::CustomiseUnitMenu: return EvaluateCustomiseUnitMenu();
    case C::ExchangeMenu: return EvaluateExchangeMenu();
    case C::Complete: return EvaluateComplete();
    case C::CraftMenu: return EvaluateCraftMenu();
    case C::UnitCraftMenu: return EvaluateUnitCraftMenu();
    case C::PledgeMenu: return EvaluatePledgeMenu();
    case C::UpgradeBuildingMenu: return EvaluateUpgradeBuildingMenu();
    case C::Upgrade: return EvaluateUpgrade(conditionResults);
    case C::AssignMasterMenu: return EvaluateAssignMasterMenu();
    // The cell is asked again because the master may have been removed since Capable was worked
    // out.
    case C::UnassignMaster: return m_cell->HasAssignedMaster() ? EvaluationResult::Pass : EvaluationResult::Fail;
    case C::CancelAllHarvesting: return EvaluateCancelAllCollections(LocalizedStringID::Farm_Message_CantCancel);
    case C::CancelAllFelling: return EvaluateCancelAllCollections(LocalizedStringID::Woodcutter_Message_CantCancel);
    case C::Demolish: return EvaluateDemolish();
    case C::Dig: return EvaluateLoweringConstruction();
    case C::Harvest: return EvaluateHarvest(NotRushed);
    case C::RushedHarvest: return EvaluateHarvest(Rushed);
    case C::Fell: return EvaluateFell(NotRushed);
    case C::RushedFell: return EvaluateFell(Rushed);
    default: break;
  }
  // Capabilities without a case above, such as Mine, BuySheep or BuildWall, end up in the work
  // checks.
  return EvaluateWork();
}

}  // namespace VorudizovEdade
