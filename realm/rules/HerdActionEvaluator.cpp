/*
 * Decides whether an action on a cell's herd is offered and whether it can be carried out now. The
 * constructor settles the first question and stores the answer in Capable. Evaluate stops there
 * when it is false, and otherwise has EvaluateChecks look at pickups or the price, depending on
 * the capability.
 */
#include "realm/rules/HerdActionEvaluator.h"

#include <stdexcept>
#include <string>

#include "realm/model/GridCell.h"
#include "realm/model/RealmState.h"
#include "realm/rules/CellWork.h"

namespace VorudizovEdade {

using C = GrazerCapability;
using Evaluator = PlayerActionEvaluator::GrazerActionEvaluator;

Evaluator::GrazerActionEvaluator(VorudizovEdade::RealmState* realmState, GridCell* cell, GrazerCapability capability)
    : PlayerActionEvaluator(realmState), m_cell(cell), m_capability(capability) {
  // Runs in the body because it reads m_cell and m_capability, which the initializer list has set
  // by now. Evaluate does not repeat it and goes by the cell as it was at construction.
  Capable = EvaluateCapability();
}

bool Evaluator::EvaluateCapability() const {
  // The checks read the realm; without one nothing applies.
  if (!m_cell || !RealmState || !m_cell->HasGrazers() || m_cell->HasInvaderLock()) return false;
  // None returns ahead of the filter, so it is capable even on a busy herd; EvaluateChecks then
  // fails it.
  if (m_capability == C::None) return true;
  if (IsFilteredByExclusiveCapability()) return false;
  const GridCell& cell = *m_cell;
  switch (m_capability) {
    case C::Clear: return !cell.IsBeingCleared() && !cell.IsProcessedGrazer();
    case C::Complete: return cell.IsProcessedGrazer();
    case C::CancelClear: return cell.IsBeingCleared();
    case C::CancelShearing: return cell.IsBeingSheared();
    case C::CancelButchering: return cell.IsBeingButchered();
    case C::CancelSkinning: return cell.IsBeingSkinned();
    case C::CancelTrading: return cell.IsBeingTraded();
    default: break;
  }
  throw std::out_of_range("GrazerActionEvaluator::EvaluateCapability did not handle " +
                          std::string(engine::EnumNames<GrazerCapability>::name(m_capability)));
}

bool Evaluator::IsFilteredByExclusiveCapability() const {
  const GridCell& cell = *m_cell;
  ResourceType resource = ResourceType::None;
  // Completion escapes the filter while it costs at least 1. At a cost of 0 it goes on to the
  // tests below and is refused if, say, shearing is running.
  if (m_capability == C::Complete && CellWork::GetSpeedupCost(cell, resource) >= 1) return false;
  return (cell.IsBeingCleared() && m_capability != C::CancelClear) ||
         (cell.IsBeingSheared() && m_capability != C::CancelShearing) ||
         (cell.IsBeingButchered() && m_capability != C::CancelButchering) ||
         (cell.IsBeingSkinned() && m_capability != C::CancelSkinning) ||
         (cell.IsBeingTraded() && m_capability != C::CancelTrading);
}

EvaluationResult Evaluator::Evaluate(std::vector<EvaluatorConditionResult>* /*conditionResults*/) {
  StartEvaluation();
  if (!Capable) return EvaluationResult::Fail;
  const EvaluationResult result = EvaluateChecks();
  // FailWith leaves FirstError null when no text came back; it becomes an empty string here while
  // the result stays Fail.
  if (!FirstError) FirstError = std::string();
  return result;
}

EvaluationResult Evaluator::EvaluateChecks() {
  switch (m_capability) {
    case C::Clear:
      return m_cell->HasActivePickups() ? FailWith(LocalizedStringID::Collector_Message_MustCollectPickup)
                                        : EvaluationResult::Pass;
    case C::Complete: {
      ResourceType resource = ResourceType::None;
      // The call also fills in resource, so it must come before the cost is built from the pair.
      const int32_t amount = CellWork::GetSpeedupCost(*m_cell, resource);
      const ConstructionCost cost(resource, amount);
      return RealmState->CanAfford(&cost) ? EvaluationResult::Pass : CostFailure(cost);
    }
    case C::CancelClear:
    case C::CancelShearing:
    case C::CancelButchering:
    case C::CancelSkinning:
    case C::CancelTrading: return EvaluationResult::Pass;
    case C::None: return EvaluationResult::Fail;
    default: break;
  }
  throw std::out_of_range("GrazerActionEvaluator did not handle " +
                          std::string(engine::EnumNames<GrazerCapability>::name(m_capability)));
}

}  // namespace VorudizovEdade
