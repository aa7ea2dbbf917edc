#pragma once
// Whether an action on the herd grazing on a cell applies and can be
// performed: clear it away, finish its processing at once for a price, or
// cancel what runs on it. While the herd is processed or cleared only that
// activity's cancellation (and completion) stays offered.
#include <vector>

#include "realm/rules/PlayerActionEvaluator.h"

namespace VorudizovEdade {

class PlayerActionEvaluator::GrazerActionEvaluator : public PlayerActionEvaluator {
 public:
  GrazerActionEvaluator(VorudizovEdade::RealmState* realmState, GridCell* cell, GrazerCapability capability);

  GridCell* Cell() const override { return m_cell; }
  EvaluationResult Evaluate(std::vector<EvaluatorConditionResult>* conditionResults) override;

  // Throws std::out_of_range for a value outside the enumeration.
  bool EvaluateCapability() const;
  bool IsFilteredByExclusiveCapability() const;

 private:
  EvaluationResult EvaluateChecks();

  GridCell* const m_cell;
  const GrazerCapability m_capability;
};

}  // namespace VorudizovEdade
