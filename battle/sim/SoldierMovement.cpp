// How a soldier walks and turns: following its unit, slot changes, animated
// turns, quadrants, its part in the unit's charge, turning toward a ranged
// target in melee range, fleeing and being pushed out of melee fights.
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/FloatIntHelper.h"
#include "battle/sim/KillChances.h"
#include "battle/sim/MeleeFight.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/UnitModel.h"

namespace VozazaradAderaz {

namespace {

// A quadrant's remaining turn converted to single precision and truncated to
// whole degrees.
int32_t WholeDegrees(Fixed32 angle) {
  return FloatIntHelper::TruncateToInt32(static_cast<float>(angle));
}

}  // namespace

// GetAngle's result is negated before it is compared with Rotation, because the two run in
// opposite directions. The callers read a negative difference as left and a positive one as right.
// Code here that turns an angle into a rotation must keep the same minus sign.
Fixed32 SoldierModel::GetDeltaAngleToPosition(Vector2D position) const {
  return Fixed32::DeltaAngle(CurrentState.Rotation, -(position - CurrentState.Position).GetAngle());
}

namespace {

// The limits belong to the narrower turn: exactly 45 or -45 is still Front, and exactly 135 is
// Right rather than Back.
SoldierModel::QuadrantType QuadrantOfDeltaAngle(Fixed32 d) {
  using QuadrantType = SoldierModel::QuadrantType;
  if (d > Fixed32(135) || d < Fixed32(-135)) return QuadrantType::Back;
  if (d < Fixed32(-45)) return QuadrantType::Left;
  if (d > Fixed32(45)) return QuadrantType::Right;
  return QuadrantType::Front;
}

}  // namespace

SoldierModel::QuadrantType SoldierModel::GetTargetQuadrant(Vector2D targetPosition) const {
  return QuadrantOfDeltaAngle(GetDeltaAngleToPosition(targetPosition));
}

// Gives what is left after the quadrant's own quarter or half turn, so a turn animation of fixed
// size can be corrected to end on the target. A difference of 100 is Right and leaves 10, -100 is
// Left and leaves -10, and 170 is Back and leaves -10.
Fixed32 SoldierModel::GetTargetQuadrantAngle(Vector2D position) const {
  Fixed32 d = GetDeltaAngleToPosition(position);
  switch (GetTargetQuadrant(position)) {
    case QuadrantType::Back:
      return d > Fixed32::Zero ? d - Fixed32(180) : d + Fixed32(180);
    case QuadrantType::Left:
      return d + Fixed32(90);
    case QuadrantType::Right:
      return d - Fixed32(90);
    case QuadrantType::Front:
      break;
  }
  return d;
}

SoldierModel::CavalryQuadrantType SoldierModel::GetTargetCavalryQuadrant(Vector2D targetPosition) const {
  Fixed32 d = GetDeltaAngleToPosition(targetPosition);
  if (d < Fixed32(-90)) return CavalryQuadrantType::LeftRear;
  if (d < Fixed32::Zero) return CavalryQuadrantType::LeftFront;
  if (d < Fixed32(90)) return CavalryQuadrantType::RightFront;
  return CavalryQuadrantType::RightRear;
}

// Two cavalry units count as facing when the target is to the side, since there the test asks for
// Left or Right. In other pairings the target must be in Front.
bool SoldierModel::IsFacing(const SoldierModel& target) const {
  QuadrantType q = GetTargetQuadrant(target);
  if (Unit->IsCavalry() && target.Unit->IsCavalry()) return q == QuadrantType::Left || q == QuadrantType::Right;
  return q == QuadrantType::Front;
}

// Returns false without changing anything when the goal is already in front, and true once a turn
// has been started. UpdateSlotChange relies on this to tell whether it must wait for a turn.
bool SoldierModel::TryNonMeleeStepRotation(Vector2D goalPosition) {
  QuadrantType q = GetTargetQuadrant(goalPosition);
  if (q == QuadrantType::Front) return false;
  bool cavalry = Unit->IsCavalry();
  BattleAnimCategoryType category = BattleAnimCategoryType::LocomoTurnRight90;
  int32_t base = 90;
  if (q == QuadrantType::Left) {
    category = BattleAnimCategoryType::LocomoTurnLeft90;
    base = -90;
  } else if (q == QuadrantType::Back) {
    category = BattleAnimCategoryType::LocomoTurn180;
    // Both signs end at the same facing but turn opposite ways. With the goal at 170 the remainder
    // is -10, so cavalry turn 170 and others -190.
    base = cavalry ? 180 : -180;
  }
  CurrentState.DeltaRotation = Fixed32::Zero;
  // The fraction of a degree is dropped toward zero, so the animated turn can end slightly less
  // than a degree off the goal.
  int32_t a = WholeDegrees(GetTargetQuadrantAngle(goalPosition));
  Fixed32 speed = cavalry ? Fixed32::One + Fixed32::Half : Fixed32::One;
  PlayActionCategory(category, speed, Fixed32::Zero, base + a, nullptr);
  return true;
}

void SoldierModel::TurnToFacePosition(Vector2D position, bool rotateWhenInFrontQuadrant) {
  QuadrantType q = GetTargetQuadrant(position);
  if (q == QuadrantType::Front) {
    // No animation is played for a target in front. The rotation that the current action still has
    // to apply is subtracted, so that both together reach the target: with 30 to go and 10 left in
    // the action, 20 is added here.
    if (rotateWhenInFrontQuadrant)
      CurrentState.DeltaRotation = GetTargetQuadrantAngle(position) - CurrentState.ActionRotationRemaining;
    return;
  }
  bool fleeing = IsFleeing();
  BattleAnimCategoryType category;
  int32_t base;
  if (q == QuadrantType::Left) {
    category = fleeing ? BattleAnimCategoryType::LocomoFleeTurnLeft90 : BattleAnimCategoryType::LocomoMeleeTurnLeft90;
    base = -90;
  } else if (q == QuadrantType::Back) {
    category = fleeing ? BattleAnimCategoryType::LocomoFleeTurn180 : BattleAnimCategoryType::LocomoMeleeTurn180;
    // The unit picks the direction of the half turn, so its soldiers take the same way round for
    // as long as that value stands.
    base = Unit->MeleeMoveTurn180Direction() * -180;
  } else {
    category =
        fleeing ? BattleAnimCategoryType::LocomoFleeTurnRight90 : BattleAnimCategoryType::LocomoMeleeTurnRight90;
    base = 90;
  }
  CurrentState.DeltaRotation = Fixed32::Zero;
  PlayActionCategory(category, base + WholeDegrees(GetTargetQuadrantAngle(position)));
}

void SoldierModel::StartSlotChange() {
  CurrentState.InSlotChange = true;
  // Starts above any real distance, so the "moving away from the slot" test in UpdateSlotChange
  // cannot succeed before a first distance has been stored.
  CurrentState.SlotChangeDistance = Fixed32(9999);
  // The delay must be above zero: its running out is what makes UpdateSlotChange try the first
  // turn toward the slot. The random length keeps soldiers from setting off in step.
  CurrentState.SlotChangeStartDelay = Simulation->Random.Next(Fixed32::OneHundreth, Fixed32::Half);
}

// Follows the unit while it waits or marches; in other unit states the soldier goes on to
// MeleeMove or Charge. A slot change takes precedence over walking with the unit.
void SoldierModel::UpdateStateUnit(Fixed32 deltaTime) {
  ModelState& s = CurrentState;
  if (!Unit->IsWaiting() && !Unit->IsMarching()) {
    s.StartWalkDelay = Fixed32::Zero;
    ChangeState(Unit->IsTaunted() ? StateType::MeleeMove : StateType::Charge);
    return;
  }
  if (s.InSlotChange) {
    UpdateSlotChange(deltaTime);
    return;
  }
  // A standing soldier first draws a delay, then counts it down in later updates. With a delay of
  // 0.25 and updates of 0.125, the first call draws, the second waits and the third starts
  // walking. Stopping has no such delay, because the unit's speed is copied directly once the
  // soldier is under way.
  if (s.TargetMoveSpeed <= Fixed32::Zero && Unit->CurrentState.MoveSpeed > Fixed32::Zero) {
    if (s.StartWalkDelay <= Fixed32::Zero) {
      s.StartWalkDelay = Simulation->Random.Next(Fixed32::OneHundreth, Fixed32::Half);
      return;
    }
    s.StartWalkDelay -= deltaTime;
    if (s.StartWalkDelay > Fixed32::Zero) return;
    s.StartWalkDelay = Fixed32::Zero;
  }
  s.TargetMoveSpeed = Unit->CurrentState.MoveSpeed;
  s.Position = s.Position + (s.Direction * s.MoveSpeed) * deltaTime;
}

// Runs in stages over many updates: wait out the delay, turn toward the slot, walk there, then
// turn to the unit's forward direction. InSlotChange stays set until the last turn is finished.
void SoldierModel::UpdateSlotChange(Fixed32 deltaTime) {
  ModelState& s = CurrentState;
  // Range animations do not hold up the move, but other actions, including the turns started here,
  // must end first.
  if (s.ActionIndex >= 0 && !IsRangeAnimationCategory(s.ActionCategory)) return;
  bool turnNow = false;
  if (s.SlotChangeStartDelay > Fixed32::Zero) {
    s.SlotChangeStartDelay -= deltaTime;
    if (s.SlotChangeStartDelay > Fixed32::Zero) return;
    s.SlotChangeStartDelay = Fixed32::Zero;
    turnNow = true;
  }
  if (!turnNow) {
    Vector2D slot = SlotPosition();
    // Also the length of slot - position: the squares of negated parts are the same.
    Fixed32 d = (s.Position - slot).Magnitude();
    // The angle toward the slot, once for the quadrant test and the turn toward it.
    const bool near = d <= Fixed32::Half;
    Fixed32 angleToSlot = near ? Fixed32::Zero : (slot - s.Position).GetAngle();
    // Within half a unit the soldier walks to the slot whatever way it faces, so it does not start
    // a turn animation for a tiny step.
    if (near || QuadrantOfDeltaAngle(Fixed32::DeltaAngle(s.Rotation, -angleToSlot)) == QuadrantType::Front) {
      Fixed32 step = deltaTime * s.MoveSpeed;
      // Arrival is accepted when the next step would overshoot, when a close soldier is getting
      // farther away again, or when less than a tenth remains. Without the first two it could
      // circle or swing around the slot.
      if (step > d || (d < Fixed32::Half && d > s.SlotChangeDistance) || d < Fixed32::OneTenth) {
        s.TargetMoveSpeed = Fixed32::Zero;
        s.MoveSpeed = Fixed32::Zero;
        s.Position = slot;
        // If a turn starts, the change stays open. The next pass after the animation finds the
        // distance zero, comes back here and finishes once forward lies in the front quadrant.
        if (TryNonMeleeStepRotation(slot + Unit->ForwardDirection())) return;
        SetTargetRotation(Fixed32(Unit->ForwardAngle()));
        s.InSlotChange = false;
      } else {
        s.SlotChangeDistance = d;
        SetTargetRotation(-(near ? (slot - s.Position).GetAngle() : angleToSlot));
        // Slows the soldier as it nears the slot: at distance 0.3 the target is 2.0, unless jog
        // speed is lower. The added 0.2 keeps it from creeping to a halt just short.
        s.TargetMoveSpeed = Fixed32::Min(Simulation->GlobalSettings.SoldierJogSpeed(),
                                         Fixed32::Six * d + Fixed32::TwoTenth);
        MovePosition(step);
      }
      return;
    }
    s.TargetMoveSpeed = Fixed32::Zero;
    // The turn waits until the soldier has nearly stopped, so it does not slide while turning on
    // the spot.
    if (s.MoveSpeed > Fixed32::OneTenth) return;
  }
  TryNonMeleeStepRotation(SlotPosition());
}

void SoldierModel::StartStateCharge() {
  CurrentState.ChargeIgnore = NoSoldier;
  CurrentState.ChargeAttemptCount = 0;
  CurrentState.TargetRadius = Simulation->GlobalSettings.SoldierRadiusCharge();
}

// Moves first, then steers and tries for a kill, both only when a living enemy is closer than the
// minimum charge distance. Until then the soldier keeps its present heading.
void SoldierModel::UpdateStateCharge(Fixed32 deltaTime) {
  ModelState& s = CurrentState;
  if (!Unit->IsCharging()) {
    ChangeState(StateType::MeleeWait);
    return;
  }
  s.TargetMoveSpeed = Unit->CurrentState.TargetMoveSpeed;
  MovePosition(s.MoveSpeed * deltaTime);
  Fixed32 w = Fixed32::Two * s.Radius;
  UnitModel* enemy = Unit->Enemy();
  if (!enemy || !enemy->IsAlive()) return;
  if (!(Unit->DistanceToEnemy() < Simulation->GlobalSettings.UnitChargeMinDistance())) return;

  bool rightSide = Unit->Side() == SideType::Right;
  const SoldierModel* chosen = nullptr;
  Fixed32 best(9999);
  // The nearest enemy ahead within the width, the first in the alive list of
  // equally near ones; only those with y within the width can be it.
  auto consider = [&](const SoldierModel* other) {
    Fixed32 dx = other->Position().x - s.Position.x;
    // Mirrors the distance for the right side, so that positive means ahead for both sides.
    if (rightSide) dx = -dx;
    if (dx > Fixed32::Zero && Fixed32::Abs(other->Position().y - s.Position.y) < w && dx < best) {
      best = dx;
      chosen = other;
    }
  };
  const int64_t y = s.Position.y.RawValue();
  const int64_t width = Fixed32::Abs(w).RawValue();
  uint32_t chosenAt = UINT32_MAX;
  // The callback need not see soldiers in list order, so ties go to the lower list index. That
  // gives the same choice as the full scan below, which keeps the first of equals. A different
  // choice would change the steering and so the battle.
  const bool indexed = Unit->ForEnemySoldiersInY(*enemy, y - width, y + width, [&](uint32_t i) {
    const SoldierModel* other = enemy->AliveSoldiers[i];
    Fixed32 dx = other->Position().x - s.Position.x;
    if (rightSide) dx = -dx;
    if (dx > Fixed32::Zero && Fixed32::Abs(other->Position().y - s.Position.y) < w &&
        (dx < best || (dx == best && chosen && i < chosenAt))) {
      best = dx;
      chosen = other;
      chosenAt = i;
    }
  });
  if (!indexed)
    for (const SoldierModel* other : enemy->AliveSoldiers) consider(other);
  if (chosen) {
    Vector2D aim = chosen->Position();
    // Aims one width to the soldier's own side of the enemy, so it rides past rather than into it.
    // With the enemy at y 5, the soldier at 4.5 and a width of 1, the aim is y 4.
    aim.y = chosen->Position().y >= s.Position.y ? aim.y - w : aim.y + w;
    SetTargetDirection(aim - s.Position);
  } else {
    SetTargetRotation(Fixed32(Unit->ForwardAngle()));
  }

  if (s.ActionIndex >= 0) return;
  SoldierModel* victim = enemy->GetChargeTargetSoldier(*this, LookupSoldier(s.ChargeIgnore));
  if (!victim) return;
  Fixed32 chance = KillChances::GetChargeKillChance(Unit->GetAndUpdateChargeKillChance(), s.ChargeAttemptCount);
  // A successful roll against an active SpearWall kills nobody and only records that the skill was
  // used.
  if (Simulation->Random.Roll(chance)) {
    UnitModel& victimUnit = *victim->Unit;
    if (victimUnit.ActiveSkillType == SkillType::SpearWall && victimUnit.HasActiveActiveSkill()) {
      victim->SetSkillOrPowerUsed(SkillType::SpearWall);
    } else {
      bool bothCavalry = Unit->IsCavalry() && victimUnit.IsCavalry();
      PlayActionCategory(bothCavalry ? BattleAnimCategoryType::CavalryChargeKillCavalry
                                     : BattleAnimCategoryType::ChargeKill,
                         0);
      bool stationary = victimUnit.IsCavalry() && victimUnit.CurrentState.MoveSpeed < Fixed32::Two;
      victim->Die(stationary ? BattleAnimCategoryType::ChargeDieStationary : BattleAnimCategoryType::ChargeDie,
                  Simulation->ChargeSettings.GetStrikeTime(Unit->IsCavalry()), Fixed32::One);
      victim->SendKillReport(KillCause::Charge, Unit, nullptr);
    }
  }
  // Set after a failed attempt as well as a kill, so the next search is told to pass over this
  // soldier, and the higher count enters the next chance.
  s.ChargeIgnore = victim->ID;
  s.ChargeAttemptCount += 1;
}

void SoldierModel::UpdateStateMeleeRange(Fixed32 deltaTime) {
  if (CurrentState.ActionIndex >= 0) return;
  if (CurrentState.InSlotChange) {
    UpdateSlotChange(deltaTime);
    return;
  }
  if (Unit->IsMeleeRanging()) {
    // Adds the soldier's offset from its own unit's centre to the enemy's centre, so the ranks
    // face in parallel instead of converging. A soldier 3 above its centre looks at a point 3
    // above the enemy's.
    if (UnitModel* target = Unit->RangeEnemy())
      TryNonMeleeStepRotation(target->AliveCentrePosition() + CurrentState.Position - Unit->AliveCentrePosition());
    else
      TryNonMeleeStepRotation(CurrentState.Position + Unit->ForwardDirection());
    return;
  }
  ChangeState(StateType::MeleeWait);
}

void SoldierModel::StartStateMeleeWait() {
  CurrentState.MeleeFightSlotsRotation = CurrentState.Rotation;
  CurrentState.TargetMoveSpeed = Fixed32::Zero;
  // Replaces the old turning goal with the present facing, so a turn left over from the previous
  // state does not continue.
  SetTargetRotation(CurrentState.Rotation);
}

void SoldierModel::StartStateMeleeFlee() {
  ModelState& s = CurrentState;
  s.MeleeFleeState = MeleeFleeStateType::DropWeapon;
  Simulation->Battlefield().NoteFleeing(*this);
  s.TargetMoveSpeed = Fixed32::Zero;
  s.ActionRotationRemaining = Fixed32::Zero;
  s.ActionRotationVelocity = Fixed32::Zero;
  Unit->OnSoldierFlee(*this);
  PlayActionCategory(BattleAnimCategoryType::LocomoFleeDropWeapon, 0);
}

// Each stage begins only when the previous animation has ended. The turn is started on leaving
// DropWeapon, so the Turn stage just waits for it and then sets the running speed.
void SoldierModel::UpdateStateMeleeFlee(Fixed32 deltaTime) {
  ModelState& s = CurrentState;
  if (s.ActionIndex >= 0) return;
  switch (s.MeleeFleeState) {
    case MeleeFleeStateType::DropWeapon:
      s.MeleeFleeState = MeleeFleeStateType::Turn;
      TurnToFacePosition(s.Position + Vector2D(-Unit->Army->ForwardX, Fixed32::Zero), true);
      break;
    case MeleeFleeStateType::Turn:
      s.MeleeFleeState = MeleeFleeStateType::Run;
      s.TargetMoveSpeed = (Fixed32::One + Simulation->Random.Next(Fixed32::ThreeTenth)) *
                          Simulation->ChargeSettings.OptimalSpeed(*Unit);
      break;
    case MeleeFleeStateType::Run: {
      MovePosition(deltaTime * s.MoveSpeed);
      int32_t x = Fixed32::RoundToInt(s.Position.x);
      bool left = Unit->Side() == SideType::Left;
      // The position is rounded first: on the left, -250.25 still runs on while -250.75 counts as
      // -251 and ends in Dying.
      if ((left && x < -250) || (!left && x > 250)) ChangeState(StateType::Dying);
      break;
    }
    case MeleeFleeStateType::None:
      break;
  }
}

void SoldierModel::ResolveColllisions() {
  ModelState& s = CurrentState;
  if (s.Radius == Fixed32::Zero) return;
  // The unit's list holds exactly the battlefield's fights that involve it,
  // in the same order.
  for (const MeleeFight* fight : Unit->MeleeFights()) {
    Fixed32 boundsRadius = fight->CurrentState.BoundsRadius;
    if (boundsRadius == Fixed32::Zero) continue;
    Vector2D centre = fight->CurrentState.BoundsCentre;
    Fixed32 reach = s.Radius + boundsRadius;
    // Pushes the soldier outward by only 0.005 per overlapping fight and call, so it drifts out
    // instead of jumping. Each push moves the position that the next fight is tested against.
    if ((centre - s.Position).MagnitudeSquared() < reach * reach)
      s.Position = s.Position + ((s.Position - centre).Normalized() * Fixed32::OneHundreth) / Fixed32::Two;
  }
}

}  // namespace VozazaradAderaz
