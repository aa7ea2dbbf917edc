// Whether the player may build a type on a cell.
#include "realm/model/GridCell.h"
#include "realm/model/RealmState.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/PlayerActionEvaluator.h"

namespace VorudizovEdade::CellWork {

// A cell that already has the type is refused early, except for a path, where the evaluator still
// decides with the given direction.
bool CanChangeToByPlayer(GridCell& cell, ::GridCellType type, int32_t direction) {
  if (cell.CellType == type && !cell.IsPath()) return false;
  return PlayerActionEvaluator::EvaluateConstructionAction(cell.RealmState(), &cell, type, direction).CanPerform;
}

// Cost is checked only after the evaluator allows the change. A null cell or one without a realm
// answers false.
bool CanConstruct(GridCell* cell, ::GridCellType type, int32_t direction) {
  if (!cell || !cell->RealmState()) return false;
  return CanChangeToByPlayer(*cell, type, direction) && cell->RealmState()->CanAfford(type);
}

}  // namespace VorudizovEdade::CellWork
