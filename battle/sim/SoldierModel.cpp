/*
 * Carries one soldier through its states step by step and keeps its turning, action clock, death
 * and kill report in line with them. Everything works on CurrentState: ChangeState stores a new
 * state and runs its entry work, while Update runs the handler of the present state and then the
 * radius, action clock, pending shot, turning and speed, in that order. PlayAction only sets up
 * the clock; Update makes it run, and a dying soldier becomes dead once it has run out. Chances
 * and variations are drawn from the simulation's Random, so the number and order of draws affect
 * all later results.
 */
#include "battle/sim/SoldierModel.h"

#include <algorithm>
#include <string>

#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/FloatIntHelper.h"
#include "battle/sim/KillChances.h"
#include "battle/sim/UnitModel.h"
#include "engine/core/format.h"

namespace VozazaradAderaz {

// Feeds every field of the record, in an order that differs from the memory layout. A field added
// to ModelState must be added here too, or two states that differ only in that field give the same
// hash.
void SoldierModel::ModelState::HashInto(StateHasher& h) const {
  h.Add(State);
  h.Add(LocalSlotPosition);
  h.Add(InSlotChange);
  h.Add(SlotChangeStartDelay);
  h.Add(SlotChangeDistance);
  h.Add(StartWalkDelay);
  h.Add(Position);
  h.Add(Rotation);
  h.Add(Direction);
  h.Add(DeltaRotation);
  h.Add(MoveSpeed);
  h.Add(TargetMoveSpeed);
  h.Add(Radius);
  h.Add(TargetRadius);
  h.Add(DelayToRangeFire);
  h.Add(IsVolleyRangeFire);
  h.Add(IsRangeKillTarget);
  h.Add(IsOnFire);
  h.Add(ResurrectedCount);
  h.Add(TimestepOfDeath);
  h.Add(SinkAtDeath);
  h.Add(ActionStartID);
  h.Add(ActionIndex);
  h.Add(ActionRotationRemaining);
  h.Add(ActionRotationVelocity);
  h.Add(ActionStartDelay);
  h.Add(ActionTimeDone);
  h.Add(ActionTimeLeft);
  h.Add(ActionSpeed);
  h.Add(ActionCategory);
  h.Add(ChargeIgnore);
  h.Add(ChargeAttemptCount);
  h.Add(MeleeMoveTarget);
  h.Add(MeleeMoveGoalPosition);
  h.Add(MeleeMoveTurning);
  h.Add(MeleeFight);
  h.Add(MeleeNewFight);
  h.Add(MeleeFightIsAttacker);
  // The length goes in ahead of the ids, so the hash also tells lists of different length apart.
  h.Count(MeleeFightSlots.size());
  for (int32_t id : MeleeFightSlots) h.Add(id);
  h.Add(MeleeFightSlotsRotation);
  h.Add(MustMeleeFightFlee);
  h.Add(MeleeFleeState);
  h.Add(SkillOrPowerUsed);
  h.Add(SkillOrPowerUsedDelay);
  h.Add(SkillRemainingFlurryVolleys);
  h.Add(ProjectileInChest);
}

// ---- construction ----

SoldierModel::SoldierModel(int32_t id, UnitModel& unit, Vector2D localSlotPosition, BattleSimulation& simulation,
                           bool startDead)
    : ID(id), Unit(&unit), Simulation(&simulation) {
  const BattleSimulationGlobalSetup& g = simulation.GlobalSettings;
  CurrentState.State = startDead ? StateType::Dead : StateType::Init;
  CurrentState.LocalSlotPosition = localSlotPosition;
  // SlotPosition() reads LocalSlotPosition, so the line above must come first.
  CurrentState.Position = SlotPosition();
  CurrentState.Radius = startDead ? Fixed32::Zero : g.SoldierRadius();
  CurrentState.TargetRadius = CurrentState.Radius;
  // Room for the larger of the two enemy limits, but at least four places: limits of 3 and 6 give
  // 6, limits of 2 and 3 give 4.
  int32_t slotCount = std::max({2, 4, g.SoldierMeleeMaxEnemyCountVsCavalry, g.SoldierMeleeMaxEnemyCountVsInfantry});
  CurrentState.MeleeFightSlots.assign(static_cast<std::size_t>(slotCount), NoSoldier);
  SetRotation(Fixed32(unit.ForwardAngle()));
  // Set directly, so no entry work runs. A soldier that starts dead likewise skips StartStateDead:
  // the unit gets no notice and TimestepOfDeath keeps its default.
  if (!startDead) CurrentState.State = StateType::Unit;
}

// ---- plain queries ----

bool SoldierModel::IsMoving() const {
  // A soldier standing still also counts as moving while its unit moves.
  return CurrentState.MoveSpeed > Fixed32::TwoTenth || Unit->CurrentState.MoveSpeed > Fixed32::TwoTenth;
}

// The local offset is added as it is, without turning it by the unit's angle, so it is measured
// along the battlefield's axes.
Vector2D SoldierModel::SlotPosition() const {
  return Unit->CurrentState.FrontPosition + CurrentState.LocalSlotPosition;
}

// Cavalry has a special rate only while moving to a melee target; in a melee fight it turns at its
// ordinary rate, unlike infantry.
int32_t SoldierModel::RotationSpeed() const {
  const BattleSimulationGlobalSetup& g = Simulation->GlobalSettings;
  if (Unit->IsCavalry())
    return CurrentState.State == StateType::MeleeMove ? g.CavalryMeleeMoveRotationSpeed : g.CavalryRotationSpeed;
  if (CurrentState.State == StateType::MeleeMove) return g.SoldierMeleeMoveRotationSpeed;
  if (CurrentState.State == StateType::MeleeFight) return g.SoldierMeleeFightRotationSpeed;
  return g.SoldierRotationSpeed;
}

Fixed32 SoldierModel::RandomisedActionSpeed() {
  return Fixed32::One + Simulation->Random.Next(Simulation->GlobalSettings.SoldierActionSpeedVariation());
}

// Rotation and Direction are one value in two forms and must change together, as MovePosition
// walks along Direction. The angle is negated here and again in SetTargetDirection, so the two
// conversions match.
void SoldierModel::SetRotation(Fixed32 value) {
  CurrentState.Rotation = value;
  CurrentState.Direction = Vector2D(-value);
}

// Counts only the soldier's own remaining turn, not the turn still to come from a running action.
Fixed32 SoldierModel::TargetRotation() const {
  return Fixed32::ClampRotation(CurrentState.Rotation + CurrentState.DeltaRotation);
}

// The turn a running action will still make is taken off first, so both together end at the wanted
// angle. With a rotation of 10, 90 left in the action and a target of 120, DeltaRotation becomes
// 20, and 10 + 20 + 90 = 120.
void SoldierModel::SetTargetRotation(Fixed32 value) {
  CurrentState.DeltaRotation =
      Fixed32::ClampRotation(value - CurrentState.Rotation - CurrentState.ActionRotationRemaining);
}

void SoldierModel::SetTargetDirection(Vector2D v) {
  SetTargetRotation(-v.GetAngle());
}

// Relies on the declared order of the categories: one inserted between the two bounds counts as
// ranged. The change from melee to range weapon is tested by itself.
bool SoldierModel::IsRangeAnimationCategory(BattleAnimCategoryType category) {
  auto c = static_cast<int32_t>(category);
  return (c >= static_cast<int32_t>(BattleAnimCategoryType::RangeIdleToAim) &&
          c <= static_cast<int32_t>(BattleAnimCategoryType::RangeToMeleeWeapon)) ||
         category == BattleAnimCategoryType::MeleeToRangeWeapon;
}

// Reverses the packing done by SetSkillOrPowerUsed: 3 is the power with value 3, 12 is the skill
// with value 2. This works only while power values stay below 10.
void SoldierModel::GetPowerOrSkillTypeFromIndex(int32_t index, PowerType& powerType, SkillType& skillType) {
  if (index < 10) {
    powerType = static_cast<PowerType>(index);
    skillType = SkillType::None;
  } else {
    powerType = PowerType::None;
    skillType = static_cast<SkillType>(index - 10);
  }
}

std::string SoldierModel::ToString() const {
  return engine::format("{} {} {}", ID, engine::EnumNames<UnitType>::to_string(Unit->Type),
                        engine::EnumNames<StateType>::to_string(CurrentState.State));
}

SoldierModel* SoldierModel::LookupSoldier(int32_t soldierID) const {
  return soldierID == NoSoldier ? nullptr : Simulation->Battlefield().GetSoldier(soldierID);
}

// ---- states ----

void SoldierModel::ChangeState(StateType newState, SoldierModel* target) {
  // Entry work runs once per change, so a second call to Die does not report the soldier to its
  // unit again.
  if (newState == CurrentState.State) return;
  StateType oldState = CurrentState.State;
  // Stored before the entry work, so code called from there already sees the new state; the old
  // one is handed on only to the start of a melee fight.
  CurrentState.State = newState;
  switch (newState) {
    case StateType::Charge:
      StartStateCharge();
      break;
    case StateType::MeleeWait:
      StartStateMeleeWait();
      break;
    case StateType::MeleeMove:
      StartStateMeleeMove();
      break;
    case StateType::MeleeFight:
      StartStateMeleeFight(target, oldState);
      break;
    case StateType::MeleeFlee:
      StartStateMeleeFlee();
      break;
    case StateType::Dying:
      StartStateDying();
      break;
    case StateType::Dead:
      StartStateDead();
      break;
    case StateType::Init:
    case StateType::Unit:
    case StateType::MeleeRange:
      break;
  }
}

// Turns at once instead of over several steps. If an action still has a turn to make, the pose
// stops short by that amount and the action completes it.
void SoldierModel::StrikeVictoryPose(Vector2D direction) {
  SetTargetDirection(direction);
  SetRotation(TargetRotation());
  CurrentState.InSlotChange = false;
  CurrentState.DeltaRotation = Fixed32::Zero;
}

void SoldierModel::TryToFlee() {
  // The roll comes before the state tests, so a draw is used even for a soldier already fleeing.
  // Moving it would shift all later random results.
  if (!Simulation->Random.Roll(Unit->FleeChance())) return;
  if (CurrentState.State == StateType::MeleeFlee) return;
  // A fighting soldier is only marked and stays in its fight for now; others change state at once.
  if (CurrentState.State == StateType::MeleeFight)
    CurrentState.MustMeleeFightFlee = true;
  else
    ChangeState(StateType::MeleeFlee);
}

void SoldierModel::Update(Fixed32 deltaTime) {
  const BattleSimulationGlobalSetup& g = Simulation->GlobalSettings;
  // A reference, not a copy: the handlers below may change the state, and the rest of the step
  // must see that.
  ModelState& s = CurrentState;
  switch (s.State) {
    case StateType::Unit:
      s.TargetRadius = s.InSlotChange ? g.SoldierRadiusSlotChange() : g.SoldierRadius();
      UpdateStateUnit(deltaTime);
      break;
    case StateType::Charge:
      UpdateStateCharge(deltaTime);
      break;
    case StateType::MeleeRange:
      s.TargetRadius = s.InSlotChange ? g.SoldierRadiusRegroup() : g.SoldierRadiusMelee();
      UpdateStateMeleeRange(deltaTime);
      break;
    case StateType::MeleeWait:
      s.TargetRadius = s.InSlotChange ? g.SoldierRadiusRegroup() : g.SoldierRadiusMelee();
      UpdateStateMeleeWait(deltaTime);
      break;
    case StateType::MeleeMove:
      UpdateStateMeleeMove(deltaTime);
      break;
    case StateType::MeleeFight:
      UpdateStateMeleeFight();
      break;
    case StateType::MeleeFlee:
      UpdateStateMeleeFlee(deltaTime);
      break;
    case StateType::Dying:
      UpdateStateDying(deltaTime);
      break;
    case StateType::Dead:
      // Nothing runs for a dead soldier any more, which is why StartStateDead has to leave the
      // record in its final form.
      return;
    case StateType::Init:
      break;
  }

  // Read after the handlers, so a soldier that began to die in this very step already shrinks at
  // the dying rate and skips the work for the living.
  bool dying = s.State == StateType::Dying || s.State == StateType::Dead;
  Fixed32::UpdateValue(s.Radius, s.TargetRadius,
                       deltaTime * (dying ? g.SoldierRadiusSpeedDying() : g.SoldierRadiusSpeed()));

  // Delay and clock never advance in the same step, and time left over from the delay is not
  // credited: with a delay of 0.05 and a step of 0.1, the action begins to run in the next step.
  if (s.ActionStartDelay > Fixed32::Zero) {
    s.ActionStartDelay -= deltaTime;
  } else if (s.ActionTimeLeft > Fixed32::Zero) {
    // The clock runs in the action's own time: at speed 2, a step of 0.1 takes 0.2 off the time
    // left.
    s.ActionTimeDone += deltaTime * s.ActionSpeed;
    s.ActionTimeLeft -= deltaTime * s.ActionSpeed;
    if (s.ActionTimeLeft <= Fixed32::Zero) {
      // A negative index is what makes ExecutingAction() false.
      s.ActionIndex = -1;
      s.ActionTimeLeft = Fixed32::Zero;
    }
  }

  // Dying soldiers fire no pending shot and stop turning. Their MoveSpeed also stays as it was,
  // and UpdateStateDying uses it for the slide.
  if (dying) return;

  if (s.SkillOrPowerUsedDelay > Fixed32::Zero) {
    s.SkillOrPowerUsedDelay -= deltaTime;
    if (s.SkillOrPowerUsedDelay <= Fixed32::Zero) s.SkillOrPowerUsed = 0;
  }

  // Zero or less means no shot is pending; the default of -1 therefore never fires.
  if (s.DelayToRangeFire > Fixed32::Zero) {
    s.DelayToRangeFire -= deltaTime;
    if (s.DelayToRangeFire <= Fixed32::Zero) {
      // Cleared before the shot, so a new delay set while firing is not overwritten.
      s.DelayToRangeFire = Fixed32::Zero;
      FireRangeWeapon();
    }
  }

  // A soldier with no turn left and none in its action keeps its rotation.
  if (s.DeltaRotation != Fixed32::Zero || s.ActionRotationRemaining != Fixed32::Zero) UpdateRotation(deltaTime);
  Fixed32::UpdateValue(s.MoveSpeed, s.TargetMoveSpeed, deltaTime * g.MoveAcceleration(Unit->IsCavalry()));
}

// Applies two independent turns: the soldier's own, limited by RotationSpeed(), and the one
// belonging to the current action, at the velocity set by PlayAction.
void SoldierModel::UpdateRotation(Fixed32 deltaTime) {
  ModelState& s = CurrentState;
  bool turned = false;
  if (s.DeltaRotation != Fixed32::Zero) {
    Fixed32 step = deltaTime * Fixed32(RotationSpeed());
    if (s.DeltaRotation > Fixed32::Zero) {
      // The last step is cut to what is left, so the turn ends exactly on target: with 30 to go
      // and 20 per step, it turns 20 and then 10.
      step = Fixed32::Min(step, s.DeltaRotation);
      SetRotation(s.Rotation + step);
      s.DeltaRotation -= step;
    } else {
      step = Fixed32::Min(step, -s.DeltaRotation);
      SetRotation(s.Rotation - step);
      s.DeltaRotation += step;
    }
    turned = true;
  }
  if (s.ActionRotationRemaining != Fixed32::Zero) {
    Fixed32 d = deltaTime * s.ActionRotationVelocity;
    SetRotation(s.Rotation + d);
    // The sign is kept from before the subtraction because reaching or crossing zero marks the
    // end, in either direction. With -5 left and a step of -9 the rest becomes 4, so the turn is
    // over.
    bool wasPositive = s.ActionRotationRemaining > Fixed32::Zero;
    s.ActionRotationRemaining -= d;
    if ((wasPositive && s.ActionRotationRemaining <= Fixed32::Zero) ||
        (!wasPositive && s.ActionRotationRemaining >= Fixed32::Zero)) {
      s.ActionRotationRemaining = Fixed32::Zero;
      s.ActionRotationVelocity = Fixed32::Zero;
    }
    turned = true;
  }
  // Brought back into range once, after both turns; SetRotation also renews Direction.
  if (turned) SetRotation(Fixed32::ClampRotation(s.Rotation));
}

void SoldierModel::UpdateStateDying(Fixed32 deltaTime) {
  ModelState& s = CurrentState;
  if (s.MoveSpeed > Fixed32::Zero) {
    // The body slides on at full speed until the action starts, then at half speed, fading to
    // nothing when 0.5 of action time is done. At speed 2 with 0.2 done, it moves at (0.5 - 0.2) *
    // 2 = 0.6.
    Fixed32 factor = s.ActionStartDelay > Fixed32::Zero ? Fixed32::One
                                                        : Fixed32::Max(Fixed32::Zero, Fixed32::Half - s.ActionTimeDone);
    s.Position += s.Direction * ((factor * s.MoveSpeed) * deltaTime);
  }
  // PlayAction sets the time left even when the start is delayed, so a delayed death does not end
  // early. Without any action running, the soldier is dead at its next update.
  if (s.ActionTimeLeft <= Fixed32::Zero) ChangeState(StateType::Dead);
}

void SoldierModel::StartStateDying() {
  CurrentState.TargetRadius = Fixed32::Zero;
  // Slots are cleared here only for a soldier outside a fight; one that is in a fight keeps them
  // for now.
  if (CurrentState.MeleeFight == NoFight) ClearAllMeleeFightSlots();
  // The unit is not told of the death of a fleeing soldier, here or in StartStateDead.
  if (!IsFleeing()) Unit->OnSoldierDying(*this);
}

void SoldierModel::StartStateDead() {
  ModelState& s = CurrentState;
  if (s.MeleeFight == NoFight) ClearAllMeleeFightSlots();
  s.ActionIndex = -1;
  // Jumps to the target size, since Update no longer changes the radius of a dead soldier.
  s.Radius = s.TargetRadius;
  s.TimestepOfDeath = Simulation->TimestepIndex();
  // The roll decides whether the body is kept, so success means it does not sink.
  s.SinkAtDeath = !Simulation->Random.Roll(Simulation->GlobalSettings.DeadSoldierKeepChance());
  if (!IsFleeing()) Unit->OnSoldierDead();
}

// ---- animation actions ----

void SoldierModel::PlayAction(const BattleAnimInfo& actionInfo, BattleAnimCategoryType category, Fixed32 speed,
                              Fixed32 delay, int32_t actionRotation, const BattleAnimInfo* syncTo) {
  ModelState& s = CurrentState;
  // Shifts the start so that the sync moments of both animations meet: if the other has its moment
  // at 0.8 and this one at 0.5, this one starts 0.3 later. A sum below zero counts as no delay.
  Fixed32 offset = syncTo ? syncTo->SyncTime() - actionInfo.SyncTime() : Fixed32::Zero;
  delay = delay + offset;
  // Goes up on every start, so the same animation played twice in a row can still be told apart.
  s.ActionStartID += 1;
  s.ActionStartDelay = delay;
  s.ActionIndex = actionInfo.Index;
  s.ActionSpeed = speed;
  s.ActionRotationRemaining = Fixed32(actionRotation);
  // Spreads the turn over the whole animation at its speed: 90 degrees over a length of 1.5 gives
  // 60 per time unit at speed 1 and 120 at speed 2. The length must not be zero.
  s.ActionRotationVelocity = (speed * Fixed32(actionRotation)) / actionInfo.Length();
  s.ActionTimeDone = Fixed32::Zero;
  // The clock stops a little before the animation's full length. The turn does not depend on this
  // clock and may finish after it.
  s.ActionTimeLeft = actionInfo.Length() - Simulation->GlobalSettings.SoldierActionShortenTime();
  s.ActionCategory = category;
}

const BattleAnimInfo* SoldierModel::GetRandomAction(BattleAnimCategoryType category) {
  const BattleAnimGroup* actions = Unit->Actions;
  const std::vector<std::unique_ptr<BattleAnimInfo>>* variations =
      actions ? actions->GetVariations(category) : nullptr;
  if (!variations || variations->empty()) return nullptr;
  auto count = static_cast<int32_t>(variations->size());
  // A single variation uses no random draw, so adding a second one to a category changes the
  // sequence of draws.
  if (count < 2) return (*variations)[0].get();
  return (*variations)[static_cast<std::size_t>(Simulation->Random.Next(count))].get();
}

void SoldierModel::PlayActionCategory(BattleAnimCategoryType category, int32_t actionRotation) {
  PlayActionCategory(category, Fixed32::One, Fixed32::Zero, actionRotation, nullptr);
}

// The table must provide every category a unit can reach; a category without
// variations (or an empty variation place) plays nothing instead of reading
// past the table.
void SoldierModel::PlayActionCategory(BattleAnimCategoryType category, Fixed32 speed, Fixed32 delay,
                                      int32_t actionRotation, const BattleAnimInfo* syncTo) {
  // When nothing is found, the action under way and its clock go on unchanged.
  if (const BattleAnimInfo* info = GetRandomAction(category))
    PlayAction(*info, category, speed, delay, actionRotation, syncTo);
}

void SoldierModel::SetSkillOrPowerUsed(int32_t index) {
  CurrentState.SkillOrPowerUsed = index;
  // Update counts this down and then sets the indicator back to 0.
  CurrentState.SkillOrPowerUsedDelay = Fixed32::Half;
}

// ---- death and resurrection ----

void SoldierModel::Die(BattleAnimCategoryType category, Fixed32 delay, Fixed32 speed) {
  // With no category the clock is left alone, so an action already running decides how long dying
  // takes.
  if (category != BattleAnimCategoryType::None) PlayActionCategory(category, speed, delay, 0, nullptr);
  ChangeState(StateType::Dying);
}

void SoldierModel::Resurrect() {
  ModelState& s = CurrentState;
  s.ProjectileInChest = ProjectileType::None;
  s.IsOnFire = false;
  s.MeleeMoveTarget = NoSoldier;
  s.MustMeleeFightFlee = false;
  // If this stayed set, IsFleeing() would remain true and the unit would not hear of the soldier's
  // next death.
  s.MeleeFleeState = MeleeFleeStateType::None;
  s.MeleeFight = NoFight;
  s.MeleeNewFight = NoFight;
  s.ResurrectedCount += 1;
  SetRotation(Fixed32(Unit->ForwardAngle()));
  // Places are emptied but the list keeps its length.
  std::fill(s.MeleeFightSlots.begin(), s.MeleeFightSlots.end(), NoSoldier);
  SetSkillOrPowerUsed(PowerType::Reinforce);
  s.LocalSlotPosition = Unit->GetBestSoldierResurrectSlotPosition();
  // Must follow the new slot, from which it is worked out. The radius is not reset here: the next
  // Update sets its target and the soldier grows back to size.
  s.Position = SlotPosition();
  // Comes last, so entry work finds the record already reset.
  ChangeState(Unit->InRangeMode() ? StateType::Unit : StateType::MeleeWait);
}

// Makes the present place the soldier's slot, leaving no distance to walk: with the front at (10,
// 0) and the soldier at (12, 3), the offset becomes (2, 3). InSlotChange is not touched.
void SoldierModel::AbortSlotChange() {
  CurrentState.LocalSlotPosition = CurrentState.Position - Unit->CurrentState.FrontPosition;
}

// ---- saved state ----

void SoldierModel::SetTimelineInfo(const TimelineInfo& info) {
  // The slot array keeps its length: copy assignment takes the saved places
  // into the soldier's own storage, so a restore allocates nothing and the
  // saved record stays untouched for the next restore.
  std::size_t slotCount = CurrentState.MeleeFightSlots.size();
  CurrentState = info.State;
  // A shorter saved list is filled up with NoSoldier and a longer one loses its tail.
  CurrentState.MeleeFightSlots.resize(slotCount, NoSoldier);
}

// ---- kill report ----

void SoldierModel::SendKillReport(KillCause cause, const UnitModel* killerUnit,
                                  const ArtilleryModel* killerArtillery) {
  BattleSimulation& sim = *Simulation;
  // Leaves before any text is built, so a simulation without a sender pays almost nothing per
  // death.
  if (!sim.MetricsTriggerSender) return;
  auto number = [](int32_t v) { return engine::format("{}", v); };
  auto typeName = [](UnitType t) { return std::string(engine::EnumNames<UnitType>::to_string(t)); };
  auto controller = [&](SideType side) { return std::string(sim.IsSideAIControlled(side) ? "AI" : "Player"); };
  SideType victimSide = Unit->Side();
  // A killing unit takes precedence over an artillery piece; with neither, the victim's own side
  // is reported as the killer's, with type None and rank 0. Artillery also has rank 0.
  SideType killerSide = killerUnit ? killerUnit->Side() : killerArtillery ? killerArtillery->Army->Side : victimSide;
  UnitType killerType = killerUnit ? killerUnit->Type : killerArtillery ? killerArtillery->Type : UnitType::None;
  std::string killerRank = number(killerUnit ? killerUnit->TierIndex() : 0);

  // This map keeps the order of insertion, so the order of the assignments below is the order of
  // the entries in the report.
  tsl::ordered_map<std::string, std::string> p;
  p["Unique_Battle_Id"] = sim.UniqueId;
  p["Unit_ID"] = number(Unit->UniqueID);
  p["Unit_Type"] = typeName(Unit->Type);
  p["Unit_Rank"] = number(Unit->TierIndex());
  switch (cause) {
    case KillCause::Charge:
    case KillCause::Melee:
      // Without a unit the id is reported as -1, whereas the projectile case uses another key and
      // leaves it out altogether.
      p["Killer_Unit_ID"] = number(killerUnit ? killerUnit->UniqueID : -1);
      p["Killer_Type"] = typeName(killerType);
      p["Killer_Rank"] = killerRank;
      p["State"] = cause == KillCause::Charge ? "Charge" : "Melee";
      p["Killer_Controller"] = controller(killerSide);
      p["Victim_Controller"] = controller(victimSide);
      break;
    case KillCause::ProjectileHit:
      p["State"] = "Range_Attack";
      p["Victim_Controller"] = controller(victimSide);
      if (killerUnit) p["Killer_ID"] = number(killerUnit->UniqueID);
      p["Killer_Type"] = typeName(killerType);
      p["Killer_Rank"] = killerRank;
      p["Killer_Controller"] = controller(killerSide);
      break;
    case KillCause::AreaImpact:
      p["Killer_Type"] = typeName(killerType);
      p["Killer_Rank"] = killerRank;
      p["State"] = "AOE_Projectile_Impact";
      p["Killer_Controller"] = controller(killerSide);
      p["Victim_Controller"] = controller(victimSide);
      break;
  }
  // Filed under the victim's side, not the killer's.
  sim.MetricsTriggerSender->RecordMetricsTrigger(victimSide, BattleMetricsTriggerType::Battle_Unit_Dies, p);
}

}  // namespace VozazaradAderaz
