#include "battle/sim/SoldierModel.h"

#include "battle/sim/BattleSimulation.h"
#include "battle/sim/UnitModel.h"

namespace VozazaradAderaz {

SoldierModel::SoldierModel(UnitModel& unit, int32_t id, Vector2D localSlotPosition, bool alive)
    : Unit(&unit), ID(id) {
  CurrentState.LocalSlotPosition = localSlotPosition;
  CurrentState.State = alive ? SoldierStateType::Unit : SoldierStateType::Dead;
  CurrentState.Position = SlotPosition();
}

Fixed32 SoldierModel::Radius() const {
  return Unit->Simulation().GlobalSettings.SoldierRadius();
}

Vector2D SoldierModel::SlotPosition() const {
  return Unit->CurrentState.FrontPosition + CurrentState.LocalSlotPosition;
}

// Until the soldiers' own walking rules arrive, a soldier follows its slot
// position: during a slot change it walks there at the unit's slot-change
// speed and ends its change on arrival; otherwise it keeps to the slot.
void SoldierModel::Update(Fixed32 deltaTime) {
  if (!IsAlive()) return;
  Vector2D target = SlotPosition();
  if (!CurrentState.InSlotChange) {
    CurrentState.Position = target;
    return;
  }
  Vector2D toTarget = target - CurrentState.Position;
  Fixed32 distance = toTarget.Magnitude();
  Fixed32 step = Fixed32(Unit->Simulation().GlobalSettings.UnitChangeSlotMoveSpeed) * deltaTime;
  if (distance <= step) {
    CurrentState.Position = target;
    CurrentState.InSlotChange = false;
  } else {
    CurrentState.Position += toTarget * (step / distance);
  }
}

void SoldierModel::Resurrect() {
  CurrentState.LocalSlotPosition = Unit->GetBestSoldierResurrectSlotPosition();
  CurrentState.State = SoldierStateType::Unit;
  CurrentState.MeleeFleeState = MeleeFleeStateType::None;
  CurrentState.DroppedWeapons = false;
  CurrentState.RangeKillTarget = false;
  CurrentState.InSlotChange = false;
  CurrentState.Position = SlotPosition();
}

}  // namespace VozazaradAderaz
