#pragma once
// Whether the player may turn a cell into a given type: a building, a farm,
// a forest, a road or a bridge, a raise or lower of the terrain, or a castle.
// The checks run in a fixed order, the first failure wins, and the cost is
// looked at last, so a player who also breaks a rule sees the rule.
#include <cstdint>

#include "realm/rules/PlayerActionEvaluator.h"

namespace VorudizovEdade {

class PlayerActionEvaluator::ConstructionActionEvaluator : public PlayerActionEvaluator {
 public:
  // For Path the direction is a mask of the six directions the road is to
  // connect in; for Bridge and TownWall a HexDirection; otherwise ignored.
  ConstructionActionEvaluator(VorudizovEdade::RealmState* realmState, GridCell* cell, ::GridCellType changeType,
                              int32_t direction);

  GridCell* Cell() const override { return m_cell; }
  EvaluationResult Evaluate(std::vector<EvaluatorConditionResult>* conditionResults) override;

  // The most cells of the type the player may have; RealmState::NoLimit for
  // none, 0 when not capable.
  int32_t CellTypeLimit = 0;
  bool CellCountLimited() const;

 private:
  bool EvaluateCapability() const;
  // Step 9: the rule of the change type. A failure may leave no text.
  EvaluationResult EvaluateTypeCheck();
  EvaluationResult EvaluateTownBuilding();
  EvaluationResult EvaluateHarbour();

  GridCell* const m_cell;
  const int32_t m_direction;
  const ::GridCellType m_changeType;
};

}  // namespace VorudizovEdade
