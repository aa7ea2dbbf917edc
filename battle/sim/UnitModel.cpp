/*
 * Runs one battle unit through a fixed-step simulation: a state machine that marches, waits,
 * charges, fights, regroups and shoots, with the soldiers it owns moved along underneath. Update
 * is the heartbeat: it moves the front position, runs the handler of the current state, refreshes
 * the bounding boxes and speed, steps the soldiers, then runs down the power, reinforcement and
 * skill timers. ChangeState does the entry work of each state, and handlers switch state through
 * it. Other units are kept in CurrentState as ids and looked up through the battlefield, so the
 * state can be copied out and back as a timeline snapshot. AliveSoldiers and RangeAliveSoldiers
 * are ordered views into Soldiers that the dying, fleeing and resurrecting paths must keep in
 * step. Random draws come from the simulation's one shared sequence, so their number and order are
 * part of the result.
 */
#include "battle/sim/UnitModel.h"

#include <algorithm>
#include <cmath>

#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/KillChances.h"
#include "battle/sim/MeleeFight.h"
#include "battle/sim/TuningAccess.h"
#include "engine/core/format.h"
#include "tuning/UnitTypeInfo.h"

namespace VozazaradAderaz {

// ---- charge setup lookups that need the unit ----

Fixed32 BattleSimulationChargeSetup::GetDuration(bool isCavalry, ArmourType armour, ChargePhaseType phase) const {
  // Converts the tuned milliseconds to seconds, so 1500 becomes 1.5. Start and End have no
  // duration of their own: MaxValue keeps the countdown in UpdateCharge from expiring, and those
  // phases are left through distance checks or a state change instead.
  switch (phase) {
    case ChargePhaseType::Faster:
      return Fixed32(GetFasterDurationMs(isCavalry, armour)) / Fixed32::OneThousand;
    case ChargePhaseType::Optimal:
      return Fixed32(GetOptimalDurationMs(isCavalry, armour)) / Fixed32::OneThousand;
    case ChargePhaseType::Slower:
      return Fixed32(GetSlowerDurationMs(isCavalry, armour)) / Fixed32::OneThousand;
    case ChargePhaseType::Start:
    case ChargePhaseType::End:
      return Fixed32::MaxValue;
  }
  return Fixed32::Zero;
}

Fixed32 BattleSimulationChargeSetup::GetDuration(const UnitModel& unit, ChargePhaseType phase) const {
  return GetDuration(unit.IsCavalry(), unit.Armour(), phase);
}

Fixed32 BattleSimulationChargeSetup::OptimalSpeed(const UnitModel& unit) const {
  return OptimalSpeed(unit.IsCavalry(), unit.Armour());
}

// ---- state record ----

void UnitModel::ModelState::HashInto(StateHasher& h) const {
  // The order of these calls is part of the hash, so two builds agree only if they add the same
  // fields in the same order. A new field that influences the simulation belongs here too, or a
  // difference in it goes unnoticed.
  h.Add(ActiveSkillTimeLeft);
  h.Add(ActiveSkillUsed);
  h.Add(X);
  h.Add(Y);
  h.Add(State);
  h.Add(StateStartTimeStep);
  h.Add(ChargePhase);
  h.Add(Enemy);
  h.Add(TauntingEnemy);
  h.Add(TauntedEnemy);
  h.Add(FrontPosition);
  h.Add(MoveSpeed);
  h.Add(TargetMoveSpeed);
  h.Add(IsTaunted);
  h.Add(ActivePowerType);
  h.Add(UsedPowerCount);
  h.Add(AliveBoundingBoxMin);
  h.Add(AliveBoundingBoxMax);
  h.Add(BoundingBoxMin);
  h.Add(BoundingBoxMax);
  h.Add(ActivePowerTimeLeft);
  h.Add(SwapUnit);
  h.Add(ChargeStartDelay);
  h.Add(ChargePhaseTimeLeft);
  h.Add(ChargeAttackValue);
  h.Add(ChargeKillChance);
  h.Add(InSlotChange);
  h.Add(TimeToSlotChangeEnd);
  h.Add(Frightened);
  h.Add(IsReserve);
  h.Add(ReinforceCount);
  h.Add(DelayToNextReinforceAttempt);
  h.Add(TimeLeftToNextReinforceAttempt);
  h.Add(Enabled);
  h.Add(MeleeDelayToNextFleeCheck);
  h.Add(MeleeOverlayPositions);
  h.Add(DeadSoldierCount);
  h.Add(RangeEnemy);
  h.Add(FutureRangeEnemy);
  h.Add(TryFrightenMeleeEnemy);
  h.Add(CanFireAtEnemy);
  h.Add(RangeDelayToVolley);
  h.Add(RangeDelayToVolleyMax);
  h.Add(RangeCurrentVolleyID);
  // The length goes in ahead of the elements, which keeps the boundary between the two lists
  // visible. The entries are positions in Soldiers, not pointers, so memory addresses do not enter
  // the hash.
  h.Count(AliveSoldiers.size());
  for (int32_t i : AliveSoldiers) h.Add(i);
  h.Count(RangeAliveSoldiers.size());
  for (int32_t i : RangeAliveSoldiers) h.Add(i);
}

// ---- construction ----

UnitModel::UnitModel(const MilitaryConfigUnit& setup, ArmyModel& army, int32_t slotX, int32_t slotY,
                     int32_t unitID, int32_t& soldierID, BattleSimulation& simulation, int32_t reserveSoldierCount)
    : UniqueID(unitID),
      MilitaryConfigID(setup.ID()),
      Type(setup.Type()),
      Army(&army),
      InstanceSettings(setup),
      ReserveSoldierCount(reserveSoldierCount < 0 ? 0 : reserveSoldierCount),
      m_side(army.Side),
      m_simulation(&simulation) {
  const BattleSystemSetup* tuning = simulation.BattleSystemSettings.get();
  m_settings = TuningRead(tuning, [&](const BattleSystemSetup& t) { return t.GetUnitSetup(Type, setup.TierIndex()); });
  // Read for its side effect: the skill type and rank are filled through the two arguments, and
  // the returned 0 is dropped.
  TuningRead(tuning, [&](const BattleSystemSetup& t) {
    setup.GetActiveSkill(t, ActiveSkillType, ActiveSkillRank);
    return 0;
  });

  CurrentState.X = slotX;
  CurrentState.Y = slotY;
  CurrentState.FrontPosition = army.UnitStartPosition(slotX, slotY);
  // Columns 0 to 2 are on the field and anything beyond waits in reserve. A unit built with slotX
  // 2 starts enabled; one with slotX 3 starts as a disabled reserve that Update skips until
  // ActivateReserve or ReserveCancelled with a slot enables it.
  CurrentState.IsReserve = slotX > 2;
  CurrentState.Enabled = slotX < 3;
  CurrentState.RangeDelayToVolley = -Fixed32::One;
  CurrentState.State = StateType::Init;
  CurrentState.ChargePhase = ChargePhase::Start;

  // The group types are set first, so the unit handed to GetSoldierAnimations already has them.
  SetAnimationGroupTypes();
  Actions = &simulation.GetSoldierAnimations(*this);

  // Building the grid draws from the shared random sequence, so the order in which units are
  // constructed affects the draws that come later.
  SoldierGrid grid = CreateSoldierGrid(&simulation.Random);
  SoldierCount = grid.Size();
  Soldiers.reserve(static_cast<std::size_t>(SoldierCount + ReserveSoldierCount));
  // soldierID is a running counter shared by the caller. With a 4 by 5 grid, 10 reserve soldiers
  // and a counter at 100, the formation gets 100 to 119, the reserves 120 to 129, and the counter
  // leaves at 130. SoldierCount is 20 here, as it leaves the reserves out.
  for (int32_t x = 0; x < grid.CountX(); ++x)
    for (int32_t y = 0; y < grid.CountY(); ++y)
      Soldiers.push_back(std::make_unique<SoldierModel>(soldierID++, *this, grid(x, y), simulation, false));
  for (int32_t i = 0; i < ReserveSoldierCount; ++i)
    Soldiers.push_back(std::make_unique<SoldierModel>(soldierID++, *this, Vector2D(), simulation, true));

  AliveSoldiers.reserve(Soldiers.size());
  RangeAliveSoldiers.reserve(Soldiers.size());
  RecalculateAliveSoldiers();
  UpdateBoundingBoxes();
  // Leaves Init, for which Update has no handler, and stamps the step at which waiting began.
  ChangeState(StateType::Wait);
}

// The setup of a unit type the tuning record does not describe: no soldiers.
const BattleSystemSetup::UnitSetup& UnitModel::EmptySettings() {
  // One constant shared by all callers; being static, it outlives any reference handed out.
  static const BattleSystemSetup::UnitSetup empty;
  return empty;
}

void UnitModel::SetAnimationGroupTypes() {
  using G = BattleAnimGroupType;
  // The contact weapon picks the melee groups first and the range weapon then overrides the
  // walking group, so the order of the two switches matters. Infantry with a ShortSword and a
  // LongBow gets SwordLocomo, then BowLocomo in its place, and keeps SwordMeleeLocomo for melee. A
  // weapon without a case leaves the contact groups at the values they had.
  ContactWeaponType contact = ContactWeapon();
  if (IsCavalry()) {
    LocomoGroupType = G::CavalryLocomo;
    FleeGroupType = G::CavalryFlee;
    if (contact == ContactWeaponType::LongSword) {
      AttackGroupType = G::CavalryHeavyAttack;
      DefendGroupType = G::CavalryHeavyDefend;
      MeleeLocomoGroupType = G::CavalryHeavyMeleeLocomo;
    } else if (contact == ContactWeaponType::Spear) {
      AttackGroupType = G::CavalryLightAttack;
      DefendGroupType = G::CavalryLightDefend;
      MeleeLocomoGroupType = G::CavalryLightMeleeLocomo;
    }
  } else {
    FleeGroupType = G::InfantryFlee;
    auto set = [&](G attack, G defend, G locomo, G meleeLocomo) {
      AttackGroupType = attack;
      DefendGroupType = defend;
      LocomoGroupType = locomo;
      MeleeLocomoGroupType = meleeLocomo;
    };
    switch (contact) {
      case ContactWeaponType::Dagger:
      case ContactWeaponType::ShortSword:
        set(G::SwordAttack, G::SwordDefend, G::SwordLocomo, G::SwordMeleeLocomo);
        break;
      case ContactWeaponType::LongSword:
        set(G::LongswordAttack, G::LongswordDefend, G::LongswordLocomo, G::LongswordMeleeLocomo);
        break;
      case ContactWeaponType::Axe:
      case ContactWeaponType::Mace:
        set(G::AxeAttack, G::AxeDefend, G::LongswordLocomo, G::LongswordMeleeLocomo);
        break;
      case ContactWeaponType::Staff:
      case ContactWeaponType::Spear:
        set(G::SpearAttack, G::SpearDefend, G::SpearLocomo, G::SpearMeleeLocomo);
        break;
      case ContactWeaponType::GreatAxe:
      case ContactWeaponType::GreatMace:
        set(G::AxedoubleAttack, G::AxedoubleDefend, G::AxedoubleLocomo, G::AxedoubleMeleeLocomo);
        break;
      case ContactWeaponType::GreatSword:
        set(G::SworddoubleAttack, G::SworddoubleDefend, G::SworddoubleLocomo, G::SworddoubleMeleeLocomo);
        break;
      default:
        break;
    }
  }
  switch (RangeWeapon()) {
    case RangeWeaponType::LongBow:
    case RangeWeaponType::CompositeBow:
      RangedGroupType = G::BowRanged;
      LocomoGroupType = G::BowLocomo;
      break;
    case RangeWeaponType::Crossbow:
      RangedGroupType = G::CrossbowRanged;
      LocomoGroupType = G::CrossbowLocomo;
      break;
    case RangeWeaponType::Javelin:
      RangedGroupType = G::SpearRanged;
      LocomoGroupType = G::SpearLocomo;
      break;
    default:
      RangedGroupType = G::None;
      break;
  }
}

// ---- plain queries ----

UnitModel* UnitModel::Lookup(int32_t id) const {
  // Callers have to expect null: NoUnit stands for no relation and is never passed on to the
  // battlefield.
  return id == NoUnit ? nullptr : Army->Battlefield->GetUnit(id);
}

bool UnitModel::IsMercenaries() const {
  return Type == UnitType::SaxonMercenaries || Type == UnitType::PictMercenaries ||
         Type == UnitType::VikingMercenaries;
}
int32_t UnitModel::ForwardAngle() const {
  return Army->ForwardX > Fixed32::Zero ? 0 : 180;
}
Vector2D UnitModel::ForwardDirection() const {
  return {Army->ForwardX, Fixed32::Zero};
}
Fixed32 UnitModel::Chaos() const {
  // Turns discipline into disorder: 100 percent gives 0 and 75 percent gives 0.25. The grid
  // builders multiply this by 0.4 of the spacing to limit how far soldiers stand out of line.
  return (Fixed32(100) - Fixed32(DisciplinePercent())) / Fixed32(100);
}
bool UnitModel::HasBow() const {
  RangeWeaponType w = RangeWeapon();
  return w == RangeWeaponType::LongBow || w == RangeWeaponType::CompositeBow || w == RangeWeaponType::Crossbow;
}

namespace {
int32_t AddWrapped(int32_t a, int32_t b) {
  // Adds as unsigned because signed overflow is undefined in C++, while unsigned wraps: 2147483647
  // plus 1 comes out as -2147483648 on every platform this targets with two's complement integers.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

int32_t UnitModel::AttackValue() const {
  return AddWrapped(Settings().Attack, InstanceSettings.AttackBuffTotal());
}
int32_t UnitModel::DefenceValue() const {
  return AddWrapped(Settings().Defence, InstanceSettings.DefenceBuffTotal());
}
int32_t UnitModel::RangeAttackValue() const {
  return AddWrapped(Settings().RangeAttack, InstanceSettings.RangeAttackBuffTotal());
}
int32_t UnitModel::ChargeValue() const {
  return AddWrapped(Settings().Charge, InstanceSettings.ChargeBuffTotal());
}
Fixed32 UnitModel::AliveFraction() const {
  // Measures against the formation size, which does not include ReserveSoldierCount.
  return Fixed32(static_cast<int32_t>(AliveSoldiers.size())) / Fixed32(SoldierCount);
}
bool UnitModel::IsInAdjacentLane(const UnitModel& target) const {
  int32_t d = target.Y() - Y();
  return d == 1 || d == -1;
}
UnitModel* UnitModel::GetAliveEnemyUnitInFront() const {
  return Army->EnemyArmy ? Army->EnemyArmy->GetEnabledAliveFrontUnit(Y()) : nullptr;
}
Fixed32 UnitModel::BoundingBoxSignedDistanceX(const UnitModel& other) const {
  // The gap between the facing edges of the full boxes, dying soldiers included. It is positive
  // while the units are apart, zero on touch and negative by the depth of overlap: a left unit
  // ending at x 1 against an enemy starting at x -1 gives -2. UpdateCharge depends on the negative
  // range to notice a charge that has gone too deep.
  if (Side() == SideType::Left) return other.CurrentState.BoundingBoxMin.x - CurrentState.BoundingBoxMax.x;
  return CurrentState.BoundingBoxMin.x - other.CurrentState.BoundingBoxMax.x;
}
Fixed32 UnitModel::DistanceToEnemy() const {
  const UnitModel* enemy = Enemy();
  // Stands for out of reach, so distance comparisons work without a separate test for having no
  // enemy.
  return enemy ? BoundingBoxSignedDistanceX(*enemy) : Fixed32(9999);
}
bool UnitModel::AnySoldiersInSlotChange() const {
  return std::any_of(AliveSoldiers.begin(), AliveSoldiers.end(), [](const SoldierModel* s) { return s->InSlotChange(); });
}
bool UnitModel::AnySoldiersInMeleeFight() const {
  return std::any_of(AliveSoldiers.begin(), AliveSoldiers.end(),
                     [](const SoldierModel* s) { return s->CurrentState.State == SoldierStateType::MeleeFight; });
}
SoldierModel* UnitModel::GetAliveSoldier(Vector2D position, Fixed32 maxDistance,
                                         const SoldierModel* soldierToIgnore) const {
  // Returns the first match in alive order, not the nearest one, and a soldier at exactly
  // maxDistance does not match.
  for (SoldierModel* s : AliveSoldiers)
    if (s != soldierToIgnore && (s->Position() - position).Magnitude() < maxDistance) return s;
  return nullptr;
}
std::string UnitModel::ToString() const {
  return engine::format("{} {} {}", UniqueID, engine::EnumNames<UnitType>::to_string(Type),
                        engine::EnumNames<StateType>::to_string(State()));
}

// ---- state machine ----

void UnitModel::ChangeState(StateType newState) {
  // State and its start step are written before the entry work, so code called from there already
  // sees the new state. There is no test for re-entering the same state: doing so restarts the
  // step stamp and repeats the entry work, which is why several callers compare first.
  CurrentState.State = newState;
  CurrentState.StateStartTimeStep = m_simulation->TimestepIndex();
  switch (newState) {
    case StateType::Wait:
    case StateType::MeleeWait:
    case StateType::Dead:
      CurrentState.TargetMoveSpeed = Fixed32::Zero;
      break;
    case StateType::March:
      // Only the target is set here; Update brings MoveSpeed towards it over the following steps.
      CurrentState.TargetMoveSpeed = m_simulation->GlobalSettings.ArmyMarchSpeed();
      break;
    case StateType::Charge:
      StartChargeState();
      break;
    case StateType::MeleeFight:
      CurrentState.TargetMoveSpeed = Fixed32::Zero;
      // A unit enters melee only with an enemy; without one there is nobody to tell.
      if (UnitModel* enemy = Enemy()) enemy->SetEnemy(this);
      // The shooting target that StartCharge put aside is dropped once contact is made.
      CurrentState.FutureRangeEnemy = NoUnit;
      CurrentState.TryFrightenMeleeEnemy = true;
      if (IsSwarmed()) EndPower();
      break;
    case StateType::Regroup:
      CurrentState.TargetMoveSpeed = Fixed32::Zero;
      StartMeleeRegroup();
      break;
    case StateType::MeleeTaunt:
      CurrentState.TargetMoveSpeed = Fixed32::Zero;
      CurrentState.FutureRangeEnemy = NoUnit;
      break;
    case StateType::Taunted:
      // The target speed is left as it was, unlike in MeleeTaunt. UpdateRegroup clears the flag
      // again when the unit has re-formed.
      CurrentState.IsTaunted = true;
      CurrentState.FutureRangeEnemy = NoUnit;
      break;
    case StateType::Die:
      StartStateDie();
      break;
    case StateType::Init:
    case StateType::MeleeRange:
      break;
  }
}

// Entry work of Die, reached from OnSoldierDying when the last alive soldier goes.
void UnitModel::StartStateDie() {
  CurrentState.TargetMoveSpeed = Fixed32::Zero;
  CurrentState.Frightened = false;
  EndPower();
  Army->OnUnitDie(*this);
  // A front unit that dies hands its column to a marching unit behind it. The dying unit steps out
  // to -1 so the two do not both hold column 0, and the successor's X is written directly, without
  // a slot change, so it keeps walking from where it is. UpdateWaitOrMarch then treats it as a
  // front unit and can start its charge.
  if (X() == 0) {
    UnitModel* behind = Army->GetUnit(1, Y());
    if (behind && behind->IsAlive() && behind->IsMarching()) {
      CurrentState.X = -1;
      behind->CurrentState.X = 0;
    }
  }
}

void UnitModel::Update(Fixed32 deltaTime) {
  // A disabled reserve and a dead unit take no part. For the rest the order below matters: the
  // state handler works with the boxes and speed left by the previous step, and the soldiers move
  // last, after their unit has decided.
  if (!IsEnabled() || IsDead()) return;
  const BattleSimulationGlobalSetup& global = m_simulation->GlobalSettings;

  // Repeated on each step once the army has finished. Waiting and marching units settle in Wait
  // and others in MeleeWait, and the comparison with the current state keeps the step stamp from
  // being reset every time. Powers, fright and all links to other units are cleared so that
  // nothing starts a new attack.
  if (Army->CurrentState.State == ArmyStateType::FinishAlive) {
    for (SoldierModel* s : AliveSoldiers) s->AbortSlotChange();
    StateType target = IsWaiting() || IsMarching() ? StateType::Wait : StateType::MeleeWait;
    if (target != State()) ChangeState(target);
    EndPower();
    CurrentState.Frightened = false;
    CurrentState.RangeEnemy = NoUnit;
    CurrentState.TauntingEnemy = NoUnit;
    CurrentState.TauntedEnemy = NoUnit;
    CurrentState.Enemy = NoUnit;
  } else if (CurrentState.Frightened) {
    CurrentState.MeleeDelayToNextFleeCheck -= deltaTime;
    if (CurrentState.MeleeDelayToNextFleeCheck <= Fixed32::Zero) {
      CurrentState.MeleeDelayToNextFleeCheck = Fixed32(global.SoldierFightenedFleeCheckDelayTime);
      // Goes over Soldiers, whose size and order stay fixed, since OnSoldierFlee erases from
      // AliveSoldiers and would upset a loop over that list.
      for (const auto& s : Soldiers)
        if (s->IsAlive() && !s->IsFleeing()) s->TryToFlee();
    }
  }

  // MoveSpeed has no direction; ForwardX supplies the sign. The speed used is the one reached at
  // the end of the previous step, as the acceleration comes further down.
  CurrentState.FrontPosition.x += (deltaTime * CurrentState.MoveSpeed) * Army->ForwardX;

  switch (State()) {
    case StateType::Wait:
    case StateType::March:
      UpdateWaitOrMarch(deltaTime);
      break;
    case StateType::Charge:
      UpdateCharge(deltaTime);
      break;
    case StateType::Regroup:
      UpdateRegroup(deltaTime);
      break;
    case StateType::MeleeFight:
      UpdateMelee();
      break;
    case StateType::MeleeWait:
      UpdateMeleeWait(deltaTime);
      break;
    case StateType::MeleeRange:
      UpdateMeleeRange(deltaTime);
      break;
    case StateType::MeleeTaunt:
      UpdateTaunt();
      break;
    case StateType::Taunted:
      UpdateTaunted();
      break;
    case StateType::Init:
    case StateType::Die:
    case StateType::Dead:
      break;
  }

  // Taken after the state handler and before the soldiers move, so UpdateCharge compares boxes
  // that lag the soldiers slightly.
  UpdateBoundingBoxes();

  // Moves the speed towards its target without overshooting. With acceleration 4 and a step of
  // 0.1, 1.0 rises to 1.4 for a target of 3, while 2.9 stops at 3 rather than 3.3. Landing exactly
  // on the target is needed because CanChargeBoost tests the two for equality.
  Fixed32 acceleration = global.UnitMoveAcceleration();
  if (CurrentState.MoveSpeed < CurrentState.TargetMoveSpeed)
    CurrentState.MoveSpeed =
        Fixed32::Min(CurrentState.MoveSpeed + deltaTime * acceleration, CurrentState.TargetMoveSpeed);
  else if (CurrentState.MoveSpeed > CurrentState.TargetMoveSpeed)
    CurrentState.MoveSpeed =
        Fixed32::Max(CurrentState.MoveSpeed - deltaTime * acceleration, CurrentState.TargetMoveSpeed);

  // A dead soldier's update does nothing.
  m_soldiersUpdating = true;
  for (const auto& s : Soldiers)
    if (!s->IsDead() && !s->IsFleeing()) s->Update(deltaTime);
  // Closes the window in which EnemySoldiersByY may reuse its sorted list. That list is checked
  // against the enemy, its changes and its size but not against positions, so it has to be dropped
  // here before the enemy's soldiers move again.
  m_soldiersUpdating = false;
  m_byYEnemy = nullptr;

  // The step that brings the time to zero does not end the power; the following one does.
  // Reinforce runs on MaxValue and is ended by CreateReinforcements instead.
  if (CurrentState.ActivePowerType != PowerType::None) {
    if (CurrentState.ActivePowerTimeLeft > Fixed32::Zero)
      CurrentState.ActivePowerTimeLeft =
          Fixed32::Max(Fixed32::Zero, CurrentState.ActivePowerTimeLeft - deltaTime);
    else
      EndPower();
  }

  if (CurrentState.TimeLeftToNextReinforceAttempt > Fixed32::Zero)
    CurrentState.TimeLeftToNextReinforceAttempt =
        Fixed32::Max(Fixed32::Zero, CurrentState.TimeLeftToNextReinforceAttempt - deltaTime);

  if (CurrentState.ActiveSkillTimeLeft > Fixed32::Zero) {
    CurrentState.ActiveSkillTimeLeft -= deltaTime;
    if (CurrentState.ActiveSkillTimeLeft <= Fixed32::Zero) {
      CurrentState.ActiveSkillTimeLeft = Fixed32::Zero;
      bool reinforcing = ActiveSkillType == SkillType::Rally || ActiveSkillType == SkillType::RiderBrotherhood ||
                         ActiveSkillType == SkillType::FeatherBrotherhood;
      // A reinforcing skill stays active until its soldiers have been raised or given up. While
      // ReinforceCount is at least 1, the timer is set back to a hundredth, which keeps
      // HasActiveActiveSkill from lapsing and brings the check round again soon.
      if (reinforcing && CurrentState.ReinforceCount >= 1)
        CurrentState.ActiveSkillTimeLeft = Fixed32::OneHundreth;
      else
        EndActiveSkill();
    }
  }
}

void UnitModel::UpdateBoundingBoxes() {
  // A dead unit keeps the boxes it last had.
  if (IsDead()) return;
  // Inverted start values, so that the first soldier taken replaces both corners. This relies on
  // coordinates staying within 1000 of the origin. An empty group keeps these values and loses
  // every comparison in the union below.
  const Vector2D startMin(Fixed32(1000), Fixed32(1000));
  const Vector2D startMax(Fixed32(-1000), Fixed32(-1000));
  // The alive and the dying in boxes of their own; the full box, of both, is
  // their union.
  Vector2D aliveMin = startMin, aliveMax = startMax, dyingMin = startMin, dyingMax = startMax;
  bool anyAlive = false, anyDying = false;
  auto take = [](Vector2D& mn, Vector2D& mx, Vector2D p, Fixed32 r) {
    if (p.x - r < mn.x) mn.x = p.x - r;
    if (p.x + r > mx.x) mx.x = p.x + r;
    if (p.y - r < mn.y) mn.y = p.y - r;
    if (p.y + r > mx.y) mx.y = p.y + r;
  };
  for (const auto& s : Soldiers) {
    // The dead and the fleeing count in neither box.
    if (s->IsDead() || s->IsFleeing()) continue;
    // Each soldier widens the box by its radius: soldiers at x 2 and 5 with radius 0.5 give 1.5 to
    // 5.5.
    if (s->IsAlive()) {
      take(aliveMin, aliveMax, s->Position(), s->Radius());
      anyAlive = true;
    } else {
      take(dyingMin, dyingMax, s->Position(), s->Radius());
      anyDying = true;
    }
  }
  const bool anyFull = anyAlive || anyDying;
  const Vector2D fullMin(Fixed32::Min(aliveMin.x, dyingMin.x), Fixed32::Min(aliveMin.y, dyingMin.y));
  const Vector2D fullMax(Fixed32::Max(aliveMax.x, dyingMax.x), Fixed32::Max(aliveMax.y, dyingMax.y));
  // An empty group yields a zero box at the origin instead of leaking the inverted start values to
  // the distance code.
  CurrentState.AliveBoundingBoxMin = anyAlive ? aliveMin : Vector2D();
  CurrentState.AliveBoundingBoxMax = anyAlive ? aliveMax : Vector2D();
  CurrentState.BoundingBoxMin = anyFull ? fullMin : Vector2D();
  CurrentState.BoundingBoxMax = anyFull ? fullMax : Vector2D();
}

void UnitModel::AddMeleeFight(MeleeFight& fight) {
  // Keeps the fights sorted by ID, so going through them does not depend on the order in which
  // they were joined: adding 5 to 3 and 7 gives 3, 5, 7. The pointers are not owned, so a fight
  // has to be removed here before it is destroyed.
  auto at = std::lower_bound(m_meleeFights.begin(), m_meleeFights.end(), fight.ID(),
                             [](const MeleeFight* f, int32_t id) { return f->ID() < id; });
  m_meleeFights.insert(at, &fight);
}

void UnitModel::RemoveMeleeFight(const MeleeFight& fight) {
  auto at = std::find(m_meleeFights.begin(), m_meleeFights.end(), &fight);
  if (at != m_meleeFights.end()) m_meleeFights.erase(at);
}

void UnitModel::RecalculateAliveSoldiers() {
  // Each change to the alive list in this code is announced with AliveSoldiersChanged first. Keep
  // that pairing in new code, since EnemySoldiersByY on the opposing unit checks a change counter
  // before it reuses its sorted copy.
  AliveSoldiersChanged();
  AliveSoldiers.clear();
  RangeAliveSoldiers.clear();
  for (const auto& s : Soldiers) {
    if (!s->IsAlive()) continue;
    AliveSoldiers.push_back(s.get());
    // The range list leaves out soldiers already marked by a shot, so that further shots pick
    // someone else.
    if (!s->CurrentState.IsRangeKillTarget) RangeAliveSoldiers.push_back(s.get());
  }
}

void UnitModel::Remove(std::vector<SoldierModel*>& list, const SoldierModel* soldier) {
  // Erases without disturbing the order of the rest, which matters because target searches take
  // the first match and random picks go by index. A soldier that is not listed is ignored, as
  // happens when a marked soldier dies.
  auto it = std::find(list.begin(), list.end(), soldier);
  if (it != list.end()) list.erase(it);
}

void UnitModel::OnSoldierDying(SoldierModel& soldier) {
  // Takes the soldier off both lists at the start of dying. DeadSoldierCount waits for
  // OnSoldierDead, so a unit can be in Die with soldiers still falling.
  AliveSoldiersChanged();
  Remove(AliveSoldiers, &soldier);
  Remove(RangeAliveSoldiers, &soldier);
  if (AliveSoldiers.empty()) ChangeState(StateType::Die);
}

void UnitModel::OnSoldierDead() {
  CurrentState.DeadSoldierCount += 1;
  // The unit is Dead only when nobody is left standing or falling; soldiers that fled count as
  // gone.
  bool allGone = std::all_of(Soldiers.begin(), Soldiers.end(),
                             [](const auto& s) { return s->IsDead() || s->IsFleeing(); });
  if (allGone) ChangeState(StateType::Dead);
}

void UnitModel::OnSoldierFlee(SoldierModel& soldier) {
  // A fleeing soldier passes through both steps at once. It must already be in its fleeing state,
  // or the check in OnSoldierDead would still see it as present. With two of three soldiers dead,
  // the third one fleeing takes the unit to Die and then straight on to Dead.
  OnSoldierDying(soldier);
  OnSoldierDead();
}

void UnitModel::StartVictoryState() {
  if (!IsMeleeWaiting()) ChangeState(StateType::MeleeWait);
}

void UnitModel::ReserveCancelled() {
  // Takes the whole unit out without passing through Die, so Army->OnUnitDie is not called from
  // here. The soldiers' states are written directly and the lists emptied to match.
  if (!IsDead()) ChangeState(StateType::Dead);
  AliveSoldiersChanged();
  AliveSoldiers.clear();
  RangeAliveSoldiers.clear();
  for (const auto& s : Soldiers) s->CurrentState.State = SoldierStateType::Dead;
}

int32_t UnitModel::SoldierIndex(const SoldierModel& soldier) const {
  // A linear search, with -1 for a soldier of another unit.
  for (std::size_t i = 0; i < Soldiers.size(); ++i)
    if (Soldiers[i].get() == &soldier) return static_cast<int32_t>(i);
  return -1;
}

UnitModel::TimelineInfo UnitModel::GetTimelineInfo() const {
  TimelineInfo info;
  info.SoldierInfos.reserve(Soldiers.size());
  for (const auto& s : Soldiers) info.SoldierInfos.push_back(s->GetTimelineInfo());
  info.State = CurrentState;
  // The snapshot replaces the pointer lists with positions in Soldiers, in the same order, so it
  // stays meaningful apart from this object. The copied index lists are emptied first because they
  // may date from an earlier restore.
  info.State.AliveSoldiers.clear();
  info.State.RangeAliveSoldiers.clear();
  for (const SoldierModel* s : AliveSoldiers) info.State.AliveSoldiers.push_back(SoldierIndex(*s));
  for (const SoldierModel* s : RangeAliveSoldiers) info.State.RangeAliveSoldiers.push_back(SoldierIndex(*s));
  return info;
}

void UnitModel::SetTimelineInfo(const TimelineInfo& info) {
  // The reverse of GetTimelineInfo, meant for a unit with the same roster: surplus soldiers are
  // left alone and indices out of range are skipped. List order is restored as well, since
  // searches and random picks depend on it. m_meleeFights is not touched here.
  CurrentState = info.State;
  for (std::size_t i = 0; i < Soldiers.size() && i < info.SoldierInfos.size(); ++i)
    Soldiers[i]->SetTimelineInfo(info.SoldierInfos[i]);
  auto refill = [&](std::vector<SoldierModel*>& list, const std::vector<int32_t>& indices) {
    list.clear();
    for (int32_t i : indices)
      if (i >= 0 && static_cast<std::size_t>(i) < Soldiers.size()) list.push_back(Soldiers[i].get());
  };
  AliveSoldiersChanged();
  refill(AliveSoldiers, info.State.AliveSoldiers);
  refill(RangeAliveSoldiers, info.State.RangeAliveSoldiers);
}

// ---- formation grids ----

SoldierGrid UnitModel::CreatePerturbedGrid(Vector2D origin, int32_t countX, int32_t countY, Fixed32 spacingX,
                                           Fixed32 spacingY, Fixed32 maxRandomX, Fixed32 maxRandomY,
                                           RandomSequence* random) {
  // Centres the grid on the origin: three columns spaced 2 around x -5 stand at -7, -5 and -3. A
  // count of one gives zero width and sits on the origin itself.
  SoldierGrid grid(countX, countY);
  Fixed32 widthX = Fixed32(countX - 1) * spacingX;
  Fixed32 heightY = Fixed32(countY - 1) * spacingY;
  Fixed32 y = origin.y - Fixed32::Half * heightY;
  for (int32_t i = 0; i < grid.CountY(); ++i) {
    Fixed32 x = origin.x - Fixed32::Half * widthX;
    for (int32_t j = 0; j < grid.CountX(); ++j) {
      Vector2D point(x, y);
      // Two draws per cell, x before y, taken in separate statements because C++ does not fix the
      // order in which arguments are evaluated. Without a sequence the grid is exact and the
      // shared random state is not advanced.
      if (random) {
        Fixed32 dx = random->Next(maxRandomX);
        Fixed32 dy = random->Next(maxRandomY);
        point = Vector2D(x + dx, y + dy);
      }
      grid(j, i) = point;
      x += spacingX;
    }
    y += spacingY;
  }
  return grid;
}

namespace {
Fixed32 Spacing(int32_t size, int32_t count) {
  // Spreads count positions over size with one at each end: 12 over 4 positions gives 4. Fewer
  // than two would divide by zero or less, so they get no spacing.
  return count < 2 ? Fixed32::Zero : Fixed32(size) / (Fixed32(count) - Fixed32::One);
}
}  // namespace

SoldierGrid UnitModel::CreateSoldierGrid(RandomSequence* random) const {
  const BattleSimulationGlobalSetup& global = m_simulation->GlobalSettings;
  // The largest offset is 0.4 of the spacing, reached at zero discipline; at 50 percent it is 0.2.
  Fixed32 r = Chaos() * Fixed32::FourTenth;
  int32_t countX = 0, countY = 0;
  Settings().GetSoldierCount(InstanceSettings.RankIndex(), countX, countY);
  Fixed32 spacingX = Spacing(global.UnitSizeX, countX);
  Fixed32 spacingY = Spacing(global.UnitSizeY, countY);
  // Puts the block behind its front line, in coordinates relative to FrontPosition. With a depth
  // of 10 and a forward of 1 the centre is at -5 and the columns run from -10 to 0; a forward of
  // -1 mirrors this to 0 to 10.
  Vector2D origin((-Army->ForwardX * Fixed32(global.UnitSizeX)) / Fixed32::Two, Fixed32::Zero);
  return CreatePerturbedGrid(origin, countX, countY, spacingX, spacingY, spacingX * r, spacingY * r, random);
}

// ---- slot changes ----

bool UnitModel::CanChangeSlot() const {
  // A unit already changing slot cannot start another change. After melee the lane ahead must also
  // be clear of enemies, while a charging, fighting, regrouping or dying unit stays where it is.
  if (CurrentState.InSlotChange) return false;
  if (IsMeleeWaiting() || IsMeleeRanging()) return !IsSwarmed() && !GetAliveEnemyUnitInFront();
  if (IsWaiting() || IsMarching()) return !IsSwarmed();
  return false;
}

bool UnitModel::CanChangeSlotTo(int32_t slotX, int32_t slotY, bool allowForwardsIntoEmptySlot) const {
  if (slotX < 0 || slotX > 2 || slotY < 0 || slotY > 2) return false;
  if (!CanChangeSlot()) return false;
  if (Army->GetArtillery(slotX, slotY) && Army->ArtilleryIsBlocking()) return false;
  // Once the first march is over, the front column is closed to this check: units in it may not
  // drop back and units behind may not move up into it.
  if (!Army->IsWaiting() && !Army->IsPhase1Marching()) {
    if (X() == 0 && slotX >= 1) return false;
    if (X() >= 1 && slotX == 0) return false;
  }
  if (IsMeleeFighting() || IsRegrouping() || IsMeleeWaiting() || IsMeleeRanging())
    if (Army->EnemyArmy && Army->EnemyArmy->GetAliveUnit(slotX, slotY)) return false;
  int32_t dx = std::abs(X() - slotX);
  int32_t dy = std::abs(Y() - slotY);
  // An occupied slot means a swap, allowed only between direct neighbours and only if the other
  // unit is free to move too. An empty slot may be entered one lane sideways or, if the caller
  // permits it, one column forwards. From (2,1), empty (2,0) is allowed, (1,1) depends on the flag
  // and the diagonal (1,0) is refused.
  if (const UnitModel* occupant = Army->GetAliveUnit(slotX, slotY)) {
    bool neighbour = (dx == 1 && dy == 0) || (dx == 0 && dy == 1);
    return neighbour && occupant->CanChangeSlot();
  }
  if (dx == 0 && dy == 1) return true;
  return allowForwardsIntoEmptySlot && slotX == X() - 1 && dy == 0;
}

void UnitModel::ChangeSlot(int32_t slotX, int32_t slotY, UnitModel* enemyUnitToSwapTo) {
  UnitModel* swap = Army->GetAliveUnit(slotX, slotY);
  // The partner has to go first: it takes over this unit's present slot and front position, which
  // the StartSlotChange at the end overwrites.
  if (swap) swap->StartSlotChange(this, X(), Y(), CurrentState.FrontPosition, Fixed32::Ten);
  Vector2D front;
  if (enemyUnitToSwapTo) {
    const UnitModel& e = *enemyUnitToSwapTo;
    // Aims at the edge of the enemy's alive box that lies farthest from this unit, in the enemy's
    // lane. As soldiers stand behind the front position, the formation then comes to lie across
    // the enemy instead of stopping short of it.
    front = Vector2D(e.Side() == SideType::Right ? e.CurrentState.AliveBoundingBoxMax.x
                                                 : e.CurrentState.AliveBoundingBoxMin.x,
                     e.CurrentState.FrontPosition.y);
  } else {
    front = CurrentState.FrontPosition + Army->SlotDistance(slotX - X(), slotY - Y());
  }
  StartSlotChange(swap, slotX, slotY, front, Fixed32::Ten);
}

void UnitModel::StartSlotChange(UnitModel* swapUnit, int32_t x, int32_t y, Vector2D frontPosition,
                                Fixed32 timeToSlotChangeEnd) {
  // The unit holds its new slot at once, while its soldiers still have to walk there. The enemy
  // link is cleared, so a caller that wants one must set it afterwards, as the Saviors skill does.
  // Firing stops and the reload starts over from its full delay.
  CurrentState.X = x;
  CurrentState.Y = y;
  CurrentState.TimeToSlotChangeEnd = timeToSlotChangeEnd;
  CurrentState.Enemy = NoUnit;
  CurrentState.SwapUnit = IdOf(swapUnit);
  CurrentState.InSlotChange = true;
  CurrentState.FrontPosition = frontPosition;
  CurrentState.CanFireAtEnemy = false;
  CurrentState.RangeDelayToVolley = CurrentState.RangeDelayToVolleyMax;
  for (SoldierModel* s : AliveSoldiers) s->StartSlotChange();
}

void UnitModel::UpdateSlotChange(Fixed32 deltaTime) {
  // The time limit guards against soldiers that cannot reach their place: when it runs out, the
  // ones still walking are made to stop.
  if (CurrentState.TimeToSlotChangeEnd > Fixed32::Zero) {
    CurrentState.TimeToSlotChangeEnd -= deltaTime;
    if (CurrentState.TimeToSlotChangeEnd <= Fixed32::Zero) {
      CurrentState.TimeToSlotChangeEnd = Fixed32::Zero;
      for (SoldierModel* s : AliveSoldiers) s->AbortSlotChange();
    }
  }
  // While two units trade places, soldiers are pushed apart gently, both against their own unit
  // and against the partner.
  if (UnitModel* swap = SwapUnit()) {
    ResolveCollisons(*this, Fixed32::OneTenth);
    ResolveCollisons(*swap, Fixed32::OneTenth);
  }
  // The change lasts as long as any soldier is still on the way. Its end also turns an arriving
  // reserve into an ordinary unit, which lets CanRangeTarget accept it.
  if (AnySoldiersInSlotChange()) return;
  CurrentState.SwapUnit = NoUnit;
  CurrentState.InSlotChange = false;
  CurrentState.TimeToSlotChangeEnd = Fixed32::Zero;
  if (CurrentState.IsReserve && !Army->IsFinished()) CurrentState.IsReserve = false;
}

void UnitModel::ResolveCollisons(const UnitModel& collidingUnit, Fixed32 strength) {
  for (const auto& s : Soldiers) s->ResolveCollisions(collidingUnit, strength);
}

void UnitModel::UpdateWaitOrMarch(Fixed32 deltaTime) {
  if (CurrentState.InSlotChange)
    UpdateSlotChange(deltaTime);
  else
    CreateReinforcements();

  // Units behind the front halt when the army begins to fight. Front units wait out
  // ChargeStartDelay after the first march: with a delay of 0.5 and steps of 0.25, two steps count
  // down and the third one charges. A pending slot change holds the charge back but not the
  // countdown. The handler returns after each switch so the rest does not run under the old state.
  if (IsMarching()) {
    if (X() != 0) {
      if (Army->IsFighting()) {
        ChangeState(StateType::Wait);
        return;
      }
    } else if (!Army->IsPhase1Marching()) {
      if (!CurrentState.InSlotChange && CurrentState.ChargeStartDelay <= Fixed32::Zero) {
        StartCharge();
        return;
      }
      CurrentState.ChargeStartDelay -= deltaTime;
    }
  } else if (IsWaiting() && Army->IsPhase1Marching()) {
    ChangeState(StateType::March);
    return;
  }

  if (CurrentState.InSlotChange || IsSwarmed()) return;
  if (CurrentState.RangeEnemy != NoUnit) TimestepUpdateRange(deltaTime);

  int32_t f = Army->FrontLineSlotX();
  UnitModel* ahead = Army->GetAliveUnit(X() - 1, Y());
  // Closes up behind the front line by moving one column forwards when the slot ahead is empty, or
  // when its unit is neither waiting, marching, waiting after melee nor changing slot.
  if (X() > f) {
    if (!ahead) {
      ChangeSlot(X() - 1, Y(), nullptr);
      return;
    }
    if (!ahead->IsWaiting() && !ahead->IsMarching() && !ahead->IsMeleeWaiting() && !ahead->CurrentState.InSlotChange) {
      ChangeSlot(X() - 1, Y(), nullptr);
      return;
    }
  }
  if (X() != f) return;

  // Keeps a valid opponent and searches again only if it is missing, dead, or has left the front
  // column or this lane.
  if (!ahead) {
    const UnitModel* enemy = Enemy();
    if (!enemy || enemy->IsDead() || enemy->X() != f || enemy->Y() != Y())
      SetEnemy(Army->EnemyArmy ? Army->EnemyArmy->GetEnabledAliveFrontUnit(Y()) : nullptr);
  }
  if (!Army->IsFighting()) return;

  // Holds the charge while the opponent is busy. A regrouping enemy is spared as long as 7 seconds
  // or more of its limit remain; as the limit starts at 10, that covers about the first 3 seconds.
  // Slot changes count as a reason to wait only outside a regroup, which is itself a slot change.
  if (const UnitModel* enemy = Enemy()) {
    if (enemy->IsMeleeFighting()) return;
    if (enemy->IsRegrouping() && enemy->CurrentState.TimeToSlotChangeEnd >= Fixed32(7)) return;
    if (enemy->IsTaunted() || enemy->IsSwarmed()) return;
    if (!enemy->IsRegrouping() && enemy->CurrentState.InSlotChange) return;
    // With no opponent and nobody ahead, the unit below charges too, into an empty lane, and
    // UpdateCharge stops it at the centre line.
    StartCharge();
  } else if (!ahead) {
    StartCharge();
  }
}

void UnitModel::StartCharge() {
  // The shooting target is put aside in FutureRangeEnemy rather than lost, and RangeEnemy is
  // cleared so that no volley is timed during the charge.
  ChangeState(StateType::Charge);
  CurrentState.FutureRangeEnemy = CurrentState.RangeEnemy;
  CurrentState.RangeEnemy = NoUnit;
}

void UnitModel::ActivateReserve() {
  const BattleSimulationGlobalSetup& global = m_simulation->GlobalSettings;
  CurrentState.Enabled = true;
  Vector2D a = Army->UnitStartPosition(1, Y());
  Vector2D target(a.x + ForwardDirection().x * Fixed32(global.ArmyOtherlineMarchDistance), a.y);
  // Allows the walking time plus five seconds: a distance of 40 at speed 8 gives 10. The unit
  // remains flagged as a reserve until UpdateSlotChange sees it arrive.
  Fixed32 limit =
      Fixed32::Abs(CurrentState.FrontPosition.x - target.x) / Fixed32(global.UnitChangeSlotMoveSpeed) + Fixed32::Five;
  StartSlotChange(nullptr, Army->FrontLineSlotX(), Y(), target, limit);
}

void UnitModel::ReserveCancelled(int32_t newSlotX, int32_t newSlotY) {
  // Unlike the overload without arguments, this one brings the unit into play, and at once: the
  // soldiers are set down on their slots instead of walking there.
  CurrentState.IsReserve = false;
  CurrentState.Enabled = true;
  CurrentState.X = newSlotX;
  CurrentState.Y = newSlotY;
  CurrentState.FrontPosition = Army->UnitStartPosition(0, newSlotY);
  ResetSoldierPositionsToSlotPositions();
}

void UnitModel::ResetSoldierPositionsToSlotPositions() {
  for (SoldierModel* s : AliveSoldiers) s->ResetPositionToSlotPosition();
  // The soldiers have jumped, so the old boxes no longer describe them.
  UpdateBoundingBoxes();
}

void UnitModel::StartMeleeRegroup() {
  // Re-forms the survivors in a smaller, roughly square block around the centre line. Called from
  // ChangeState on entering Regroup; UpdateRegroup then waits for the soldiers to arrive.
  const BattleSimulationGlobalSetup& global = m_simulation->GlobalSettings;
  const BattleSystemSetup::UnitSetup& setup = Settings();
  Fixed32 r = Chaos() * Fixed32::FourTenth;
  const int32_t n = static_cast<int32_t>(AliveSoldiers.size());
  // Seven survivors give a root rounded up to 3, so 3 columns (if the formation is that wide) and
  // 3 rows, with two of the nine cells spare. Ten survivors in a formation three wide give 3
  // columns and 4 rows. Rounding up ensures there is a cell for each survivor.
  auto c = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(n))));
  int32_t countX = std::min(setup.SoldierCountX, c);
  // A unit without a formation width (or without soldiers) regroups in one column.
  if (countX < 1) countX = 1;
  int32_t countY = Fixed32::CeilToInt(Fixed32(n) / Fixed32(countX));
  countY = std::max(countY, countX);
  Fixed32 spacingX = Spacing(global.UnitSizeX, countX);
  Fixed32 spacingY = Spacing(global.UnitSizeY, countY);
  // Shrinks the spacing along with the numbers so a few survivors do not spread over the full unit
  // area. With a width of 12, 3 rows left of 6 start at a spacing of 6 and end at 3.
  spacingX = spacingX * (Fixed32(countX) / Fixed32(setup.SoldierCountX));
  spacingY = spacingY * (Fixed32(countY) / Fixed32(setup.SoldierCountY));
  Vector2D origin((-Army->ForwardX * Fixed32(global.UnitSizeX)) * Fixed32::Half, Fixed32::Zero);
  SoldierGrid grid = CreatePerturbedGrid(origin, countX, countY, spacingX, spacingY, spacingX * r, spacingY * r,
                                         &m_simulation->Random);

  std::vector<Vector2D> points(static_cast<std::size_t>(grid.Size()));
  Vector2D sum;
  for (int32_t i = 0; i < grid.CountY(); ++i)
    for (int32_t j = 0; j < grid.CountX(); ++j) {
      points[static_cast<std::size_t>(i * countX + j)] = grid(j, i);
    }
  for (const Vector2D& p : points) sum += p;
  // Soldiers and cells are compared relative to their own centres, so the matching depends on the
  // shape of the group and not on where it happens to stand.
  Vector2D mean = sum / Fixed32(grid.Size());
  Vector2D centre = AliveCentrePosition();

  const int32_t used = std::min<int32_t>(n, static_cast<int32_t>(points.size()));
  // Greedy matching: soldier i takes the closest cell not yet handed out, which is swapped into
  // position i so that cells before i stay settled. Earlier soldiers choose first, so the total
  // distance is not guaranteed to be the smallest. Equal distances go to the lower index, and if
  // no squared distance is below 9999 the soldier keeps the cell already at i.
  for (int32_t i = 0; i < used; ++i) {
    Vector2D offset = AliveSoldiers[static_cast<std::size_t>(i)]->Position() - centre;
    Fixed32 best(9999);
    int32_t found = -1;
    for (int32_t k = i; k < used; ++k) {
      Fixed32 d = (offset - (points[static_cast<std::size_t>(k)] - mean)).MagnitudeSquared();
      if (d < best) {
        best = d;
        found = k;
      }
    }
    if (found >= 0) std::swap(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(found)]);
  }
  // The new local slot is stored before the soldier starts its change, so that it sets off with
  // the slot it is meant to reach.
  for (int32_t i = 0; i < used; ++i) {
    SoldierModel* s = AliveSoldiers[static_cast<std::size_t>(i)];
    s->CurrentState.LocalSlotPosition = points[static_cast<std::size_t>(i)];
    s->StartSlotChange();
  }
  CurrentState.FrontPosition.x = Fixed32::Zero;
  StartSlotChange(nullptr, X(), Y(), Vector2D(Fixed32::Zero, CurrentState.FrontPosition.y), Fixed32::Ten);
}

void UnitModel::UpdateRegroup(Fixed32 deltaTime) {
  // Reinforcements join before the arrival check, so a regroup does not end ahead of soldiers
  // raised in this step that still have to walk.
  CreateReinforcements();
  UpdateSlotChange(deltaTime);
  if (AnySoldiersInSlotChange()) {
    ResolveCollisons(*this, Fixed32::One);
    return;
  }
  ChangeState(StateType::MeleeWait);
  CurrentState.IsTaunted = false;
}

// ---- charge ----

void UnitModel::StartChargeState() {
  // A charging unit counts as front column wherever it started from, which frees its old slot for
  // the units behind.
  CurrentState.X = 0;
  CurrentState.TargetMoveSpeed = m_simulation->GlobalSettings.UnitChargeSpeed();
  // Zero marks that the charge has not struck yet: UpdateCharge keeps the phase clock running and
  // waits for contact while it holds.
  CurrentState.ChargeAttackValue = Fixed32::Zero;
  CurrentState.ChargeKillChance = Fixed32::Zero;
  UnitModel* enemy = Army->EnemyArmy ? Army->EnemyArmy->GetEnabledAliveFrontUnit(Y()) : nullptr;
  SetEnemy(enemy);
  CurrentState.MeleeOverlayPositions = true;
  if (enemy) {
    enemy->CurrentState.MeleeOverlayPositions = true;
    enemy->SetEnemy(this);
  }
  StartChargePhase(ChargePhase::Start);
}

bool UnitModel::CanChargeBoost() const {
  // A boost can be started only once, from the Start phase, at full charging speed and against a
  // living enemy. The equality of speeds works because Update clamps to the target exactly.
  const UnitModel* enemy = Enemy();
  return IsAlive() && IsCharging() && CurrentState.ChargePhase == ChargePhase::Start &&
         CurrentState.MoveSpeed == CurrentState.TargetMoveSpeed && enemy && enemy->IsAlive();
}

Fixed32 UnitModel::ChargeBoost() const {
  const BattleSimulationChargeSetup& charge = m_simulation->ChargeSettings;
  // Rises from 0 to 1 during Faster, holds 1 during Optimal and falls back to 0 during Slower.
  // Halfway through Slower it is 0.5; with 0.5 left of a Faster phase of 2 it is 0.75. Start and
  // End give 0.
  switch (CurrentState.ChargePhase) {
    case ChargePhase::Faster:
      return Fixed32::One - CurrentState.ChargePhaseTimeLeft / charge.GetDuration(*this, ChargePhase::Faster);
    case ChargePhase::Optimal:
      return Fixed32::One;
    case ChargePhase::Slower:
      return CurrentState.ChargePhaseTimeLeft / charge.GetDuration(*this, ChargePhase::Slower);
    default:
      return Fixed32::Zero;
  }
}

void UnitModel::StartChargePhase(ChargePhase phase) {
  CurrentState.ChargePhase = phase;
  CurrentState.ChargePhaseTimeLeft = m_simulation->ChargeSettings.GetDuration(*this, phase);
}

void UnitModel::StartChargePhase(ChargePhase phase, Fixed32 durationMultiplier) {
  CurrentState.ChargePhase = phase;
  CurrentState.ChargePhaseTimeLeft = m_simulation->ChargeSettings.GetDuration(*this, phase) * durationMultiplier;
}

void UnitModel::UpdateCharge(Fixed32 deltaTime) {
  const BattleSimulationGlobalSetup& global = m_simulation->GlobalSettings;
  const BattleSimulationChargeSetup& charge = m_simulation->ChargeSettings;
  Fixed32 chargeSpeed = global.UnitChargeSpeed();
  Fixed32 b = ChargeBoost();
  // Blends between the plain and the optimal speed by the boost: 4 and 8 at 0.75 make 7.
  CurrentState.TargetMoveSpeed = (Fixed32::One - b) * chargeSpeed + b * charge.OptimalSpeed(*this);

  // The clock stops once the charge has struck with a boost above zero, which freezes the phase
  // and with it the speed while the unit pushes into the enemy.
  if (CurrentState.ChargeAttackValue <= Fixed32::Zero) CurrentState.ChargePhaseTimeLeft -= deltaTime;
  if (CurrentState.ChargePhaseTimeLeft <= Fixed32::Zero) {
    switch (CurrentState.ChargePhase) {
      case ChargePhase::Faster: StartChargePhase(ChargePhase::Optimal, Fixed32::One); break;
      case ChargePhase::Optimal: StartChargePhase(ChargePhase::Slower); break;
      case ChargePhase::Slower: StartChargePhase(ChargePhase::End); break;
      default: break;
    }
  }

  UnitModel* enemy = Enemy();
  if (!enemy || enemy->IsDead()) {
    // With nobody to hit, the unit runs on until the leading edge of its centre soldier position
    // passes x 0, then waits there. For a left unit, a centre at -0.3 with radius 0.5 has crossed.
    Fixed32 cx = AliveCentrePosition().x;
    Fixed32 radius = global.SoldierRadius();
    bool crossed = Side() == SideType::Left ? cx + radius > Fixed32::Zero : cx - radius < Fixed32::Zero;
    if (crossed) ChangeState(StateType::MeleeWait);
    return;
  }

  Fixed32 d = BoundingBoxSignedDistanceX(*enemy);
  Fixed32 minDistance = global.UnitChargeMinDistance();
  ChargePhase phase = CurrentState.ChargePhase;
  bool overchargeCheck = false;
  if (phase == ChargePhase::Faster || phase == ChargePhase::Optimal || phase == ChargePhase::Slower) {
    // The strength of the charge is fixed at the first contact, since the zero test fails
    // afterwards. The boost is computed anew because the phase may have moved on a few lines
    // above. It starts out as both the attack value and the kill chance.
    if (CurrentState.ChargeAttackValue == Fixed32::Zero && d < minDistance) {
      Fixed32 boost = ChargeBoost();
      CurrentState.ChargeAttackValue = boost;
      CurrentState.ChargeKillChance = boost;
      if (IsPerfectCharge(boost)) Army->CurrentState.PerfectChargeCount += 1;
    }
    overchargeCheck = true;
  } else if (phase == ChargePhase::End) {
    overchargeCheck = true;
  } else if (phase == ChargePhase::Start) {
    // Contact ends an unboosted charge at once; against an enemy that is
    // changing slot it runs on until it overcharges.
    if (d < minDistance && !enemy->CurrentState.InSlotChange)
      StartChargePhase(ChargePhase::End);
    else
      overchargeCheck = true;
  }
  if (overchargeCheck) {
    // Ends a charge that has pushed too deep. With a factor of 0.5 and an alive width of 5, an
    // overlap of 3 gives -3, which is below -2.5.
    Fixed32 width = CurrentState.AliveBoundingBoxMax.x - CurrentState.AliveBoundingBoxMin.x;
    if (d < -charge.OverChargeFactor() * width) StartChargePhase(ChargePhase::End);
  }
  if (CurrentState.ChargePhase == ChargePhase::End) {
    // Melee waits for an enemy that is still marching or has not finished its own charge, so two
    // charging units both get to End before they fight. Until then this unit stays in End and
    // tests again each step.
    bool enemyStillComing = enemy->IsMarching() || (enemy->IsCharging() && enemy->CurrentState.ChargePhase != ChargePhase::End);
    if (!enemyStillComing) {
      ChangeState(StateType::MeleeFight);
      enemy->SetEnemy(this);
    }
  }
}

Fixed32 UnitModel::GetAndUpdateChargeKillChance() {
  // Returns the chance before lowering it, down to a floor set by the unit's charge value. A boost
  // of 0.8 with charge 50 has its floor at 0.4; with a decrease of 0.1, calls return 0.8, 0.7, 0.6
  // and so on to 0.4. Since each call uses some up, call it once per strike and not to display the
  // value.
  Fixed32 floor = (CurrentState.ChargeAttackValue * Fixed32(ChargeValue())) / Fixed32::OneHundred;
  Fixed32 current = CurrentState.ChargeKillChance;
  if (current > floor)
    CurrentState.ChargeKillChance =
        Fixed32::Max(floor, current - m_simulation->ChargeSettings.ChargeKillChanceDecrease());
  return current;
}

const std::vector<UnitModel::SoldierByY>* UnitModel::EnemySoldiersByY(const UnitModel& enemy) const {
  // Usable only while this unit's soldiers are being updated; elsewhere the answer is null and the
  // caller has to scan. The sorted copy is shared by all soldiers of the loop and relies on the
  // enemy keeping its y positions meanwhile.
  if (!m_soldiersUpdating) return nullptr;
  if (m_byYEnemy != &enemy || m_byYChanges != enemy.m_aliveChanges || m_byYCount != enemy.AliveSoldiers.size()) {
    m_byYEnemy = &enemy;
    m_byYChanges = enemy.m_aliveChanges;
    m_byYCount = enemy.AliveSoldiers.size();
    // Within these bounds no difference of coordinates or with a search's
    // width wraps.
    constexpr int64_t kLimit = int64_t{1} << 40;
    m_byYUsable = true;
    m_byY.clear();
    for (std::size_t i = 0; i < enemy.AliveSoldiers.size(); ++i) {
      const Vector2D p = enemy.AliveSoldiers[i]->Position();
      // One soldier out of bounds rules the whole list out, and the result is remembered so later
      // soldiers do not sort again.
      m_byYUsable &= p.x.RawValue() > -kLimit && p.x.RawValue() < kLimit && p.y.RawValue() > -kLimit &&
                     p.y.RawValue() < kLimit;
      m_byY.push_back({p.y.RawValue(), static_cast<uint32_t>(i)});
    }
    // Ties on y are broken by alive index, so the order is fully determined although std::sort is
    // not stable.
    std::sort(m_byY.begin(), m_byY.end(),
              [](const SoldierByY& a, const SoldierByY& b) { return a.y < b.y || (a.y == b.y && a.alive < b.alive); });
  }
  return m_byYUsable ? &m_byY : nullptr;
}

SoldierModel* UnitModel::GetChargeTargetSoldier(const SoldierModel& attacker,
                                                const SoldierModel* targetSoldierToIgnore) const {
  // Called on the unit being struck, so AliveSoldiers here are the possible targets and the
  // attacker belongs to the other side.
  const UnitModel& attackerUnit = *attacker.Unit;
  Fixed32 forward = attackerUnit.ForwardDirection().x;
  Fixed32 strikeTime = m_simulation->ChargeSettings.GetStrikeTime(attackerUnit.IsCavalry());
  auto strikes = [&](const SoldierModel* s) {
    if (s == targetSoldierToIgnore) return false;
    // Accepts targets to one side only, from level with the attacker to 2 units across, with the
    // side depending on the direction of the charge.
    Fixed32 side = (attacker.Position().y - s->Position().y) * forward;
    if (side < Fixed32::Zero || side > Fixed32::Two) return false;
    Fixed32 closing = s->CurrentState.MoveSpeed + attacker.CurrentState.MoveSpeed;
    // Time until the two meet at their present speeds: 3 apart at speeds 2 and 4 gives 0.5, which
    // fits a strike time within 0.1 of that. If neither moves, the time becomes 0 and the last
    // test refuses it, which also avoids dividing by zero.
    Fixed32 t = closing == Fixed32::Zero
                    ? Fixed32::Zero
                    : ((s->Position().x - attacker.Position().x) * forward) / closing;
    return t > Fixed32::Zero && t >= strikeTime - Fixed32::OneTenth && t <= strikeTime + Fixed32::OneTenth;
  };
  // The first in alive order that the strike reaches. Along a forward of one
  // whole unit the side is the difference of y exactly, so only the enemies
  // within two of the attacker's y, on the side it faces, can be it.
  constexpr int64_t kLimit = int64_t{1} << 40;
  const int64_t y = attacker.Position().y.RawValue();
  if ((forward == Fixed32::One || forward == -Fixed32::One) && y > -kLimit && y < kLimit) {
    const int64_t reach = Fixed32::Two.RawValue();
    // For an attacker at y 10 the window is 8 to 10 facing forwards and 10 to 12 facing the other
    // way, matching the side test above.
    const int64_t low = forward == Fixed32::One ? y - reach : y;
    const int64_t high = forward == Fixed32::One ? y : y + reach;
    uint32_t first = UINT32_MAX;
    // Visits arrive in order of y, so the smallest alive index is kept to give the same answer as
    // the plain scan. If the call returns false, the scan below decides.
    if (attackerUnit.ForEnemySoldiersInY(*this, low, high, [&](uint32_t i) {
          if (i < first && strikes(AliveSoldiers[i])) first = i;
        }))
      return first == UINT32_MAX ? nullptr : AliveSoldiers[first];
  }
  for (SoldierModel* s : AliveSoldiers)
    if (strikes(s)) return s;
  return nullptr;
}

Fixed32 UnitModel::ChargeAccelerationInPhase(ChargePhase phase) const {
  if (phase != ChargePhase::Faster && phase != ChargePhase::Slower) return Fixed32::Zero;
  const BattleSimulationChargeSetup& charge = m_simulation->ChargeSettings;
  // Speed gap divided by phase length: from 4 to 8 over 2 seconds gives 2. The other phases hold a
  // constant speed and give zero.
  return (charge.OptimalSpeed(*this) - m_simulation->GlobalSettings.UnitChargeSpeed()) /
         charge.GetDuration(*this, phase);
}

Fixed32 UnitModel::ChargeInitialVelocityInPhase(ChargePhase phase) const {
  if (phase == ChargePhase::Optimal || phase == ChargePhase::Slower)
    return m_simulation->ChargeSettings.OptimalSpeed(*this);
  return m_simulation->GlobalSettings.UnitChargeSpeed();
}

// ---- ranged attacks ----

bool UnitModel::CanRangeAttackNow() const {
  return HasRangeAttack() && InRangeMode() && !IsSwarmed();
}

bool UnitModel::CanRangeTarget(const UnitModel& target) const {
  if (!CanRangeAttackNow() || !target.IsAlive()) return false;
  // Crossbows shoot along their own lane. When shooting from MeleeRange they may also take a
  // neighbouring lane, but only in the same column. Bows and javelins skip this test.
  if (IsRangeAttackCrossbow()) {
    if (IsMeleeRanging()) {
      if (target.X() != X() || std::abs(target.Y() - Y()) > 1) return false;
    } else if (target.Y() != Y()) {
      return false;
    }
  }
  return !target.IsReserve();
}

Fixed32 UnitModel::RangeRadius() const {
  Fixed32 r(m_simulation->RangeSettings.GetWeaponRange(RangeWeapon()));
  if (ActiveSkillType == SkillType::WildShot && HasActiveActiveSkill()) r = r * Fixed32::Ten;
  return r;
}

bool UnitModel::IsInMyRange(const UnitModel& enemy) const {
  return (CurrentState.FrontPosition - enemy.CurrentState.FrontPosition).Magnitude() < RangeRadius();
}

bool UnitModel::HasLineOfSightTo(const UnitModel& target) const {
  // Judges the lane slot by slot. Only front-column enemies can be seen, and a friend ahead blocks
  // the view unless it is charging or fighting that same target. One waiting or marching friend
  // directly ahead is looked past: from column 2, with a waiting unit in 1 and a unit fighting the
  // target in 0, the view is clear.
  if (target.X() >= 1) return false;
  if (IsMeleeRanging() && target.X() == X() && std::abs(target.Y() - Y()) == 1) return true;
  if (target.Y() != Y()) return false;
  const UnitModel* ahead = Army->GetAliveUnit(X() - 1, Y());
  if (!ahead) return true;
  if (ahead->IsWaiting() || ahead->IsMarching()) {
    ahead = Army->GetAliveUnit(X() - 2, Y());
    if (!ahead) return true;
  }
  if (ahead->IsCharging() || ahead->IsMeleeFighting()) return ahead->Enemy() == &target;
  return false;
}

bool UnitModel::CanRangeFireAt(const UnitModel& target) const {
  return CanRangeTarget(target) && IsInMyRange(target) && (!IsRangeAttackCrossbow() || HasLineOfSightTo(target));
}

bool UnitModel::CanRangeTargetAnyone() const {
  if (!Army->EnemyArmy) return false;
  for (const UnitModel* u : Army->EnemyArmy->EnabledAliveUnits)
    if (CanRangeTarget(*u)) return true;
  return false;
}

void UnitModel::SetRangeAttackEnemy(const UnitModel* target) {
  CurrentState.RangeEnemy = IdOf(target);
  // Clearing the flag makes TimestepUpdateRange treat the target as newly in reach and work out
  // the first delay itself; MaxValue holds fire until then. The target is not checked here.
  CurrentState.CanFireAtEnemy = false;
  CurrentState.FutureRangeEnemy = NoUnit;
  CurrentState.RangeDelayToVolley = Fixed32::MaxValue;
}

void UnitModel::CheckRangeTargetValid() {
  const UnitModel* target = RangeEnemy();
  if (target && !CanRangeTarget(*target)) CurrentState.RangeEnemy = NoUnit;
}

Fixed32 UnitModel::RandomVolleyDelay() const {
  const BattleSimulationRangeSetup& range = m_simulation->RangeSettings;
  // Each call advances the shared random sequence despite the const, so call it only when a delay
  // is really needed.
  return m_simulation->Random.Next(range.VolleyDelayMin(RangeWeapon()), range.VolleyDelayMax(RangeWeapon()));
}

Fixed32 UnitModel::DelayToNextVolley() const {
  // Reload progress from 0 to 1: with 1 second left of 4 it is 0.75. The early return also covers
  // the zero maximum left after losing a target.
  if (CurrentState.RangeEnemy == NoUnit || CurrentState.RangeDelayToVolleyMax <= Fixed32::Zero) return Fixed32::Zero;
  return Fixed32::One - CurrentState.RangeDelayToVolley / CurrentState.RangeDelayToVolleyMax;
}

void UnitModel::TimestepUpdateRange(Fixed32 deltaTime) {
  const UnitModel* target = RangeEnemy();
  if (!target || !target->IsAlive() || !CanRangeTarget(*target)) {
    CurrentState.RangeEnemy = NoUnit;
    return;
  }
  // Compares being able to fire now with the previous step. On gaining a target an aiming delay
  // starts: 1.5 for crossbows, otherwise 3 plus a tenth of a random volley delay, so a draw of 5
  // gives 3.5. While it lasts the delay counts down and fires, and on losing it the delay is
  // reset.
  bool a = CanRangeFireAt(*target);
  bool was = CurrentState.CanFireAtEnemy;
  if (a && !was) {
    Fixed32 delay = IsRangeAttackCrossbow() ? Fixed32::One + Fixed32::Half
                                            : Fixed32::Three + Fixed32::OneTenth * RandomVolleyDelay();
    CurrentState.RangeDelayToVolley = CurrentState.RangeDelayToVolleyMax = delay;
  } else if (a && was) {
    CurrentState.RangeDelayToVolley -= deltaTime;
    if (CurrentState.RangeDelayToVolley <= Fixed32::Zero) {
      CurrentState.RangeCurrentVolleyID = Army->Battlefield->NextUniqueVolleyID();
      Fixed32 d = RandomVolleyDelay();
      CurrentState.RangeDelayToVolley = CurrentState.RangeDelayToVolleyMax = d;
      // Loops over a copy so that a change to AliveSoldiers while firing cannot invalidate the
      // iteration. All shots of the volley share the ID taken above.
      for (SoldierModel* s : std::vector<SoldierModel*>(AliveSoldiers)) s->FireVolley();
    }
  } else if (!a && was) {
    CurrentState.RangeDelayToVolley = -Fixed32::One;
    CurrentState.RangeDelayToVolleyMax = Fixed32::Zero;
  } else {
    return;
  }
  CurrentState.CanFireAtEnemy = a;
}

SoldierModel* UnitModel::GetRandomRangeAliveSoldier() const {
  auto n = static_cast<int32_t>(RangeAliveSoldiers.size());
  // Returns before drawing when nobody is left, so an empty list does not advance the random
  // sequence.
  if (n < 1) return nullptr;
  return RangeAliveSoldiers[static_cast<std::size_t>(m_simulation->Random.Next(n))];
}

void UnitModel::OnSoldierRangeKillTargeted(SoldierModel& soldier) {
  Remove(RangeAliveSoldiers, &soldier);
}

void UnitModel::OnSoldierRangeKillSurvived(SoldierModel& soldier) {
  // Adds without checking, so the soldier must be alive and off the list. It goes to the end,
  // which changes the index order that random picks see.
  RangeAliveSoldiers.push_back(&soldier);
}

bool UnitModel::HasFlamingRangeAttack() const {
  RangeWeaponType w = RangeWeapon();
  return (w == RangeWeaponType::LongBow || w == RangeWeaponType::CompositeBow) &&
         Army->Consumable() == ConsumableType::FlamingArrows;
}

ProjectileType UnitModel::RangeProjectileType() const {
  switch (RangeWeapon()) {
    case RangeWeaponType::LongBow:
    case RangeWeaponType::CompositeBow:
      return HasFlamingRangeAttack() ? ProjectileType::FlamingArrow : ProjectileType::Arrow;
    case RangeWeaponType::Javelin:
      return ProjectileType::Javelin;
    case RangeWeaponType::Crossbow:
      return ProjectileType::CrossbowBolt;
    default:
      return ProjectileType::None;
  }
}

// ---- powers, skills and reinforcements ----

void UnitModel::StartPower(PowerType powerType, int32_t powerDuration) {
  if (powerType == PowerType::None) return;
  // Skill and power exclude each other. The old power must end before a new one starts, because
  // ending Reinforce zeroes the ReinforceCount that StartReinforce sets below.
  EndActiveSkill();
  EndPower();
  CurrentState.ActivePowerType = powerType;
  CurrentState.ActivePowerTimeLeft = Fixed32(powerDuration);
  CurrentState.Frightened = false;
  CurrentState.UsedPowerCount += 1;
  if (powerType == PowerType::Reinforce) {
    // Here the duration serves as the pause between two soldiers, not as the length of the power.
    // The timer is set out of reach, and CreateReinforcements ends the power when its count is
    // used up.
    StartReinforce(Army->GetPowerValue(PowerType::Reinforce, Type), powerDuration);
    CurrentState.ActivePowerTimeLeft = Fixed32::MaxValue;
  } else if (powerType == PowerType::Swarm) {
    CurrentState.RangeEnemy = NoUnit;
  } else if (powerType == PowerType::WarCry) {
    const UnitModel* enemy = Enemy();
    if (IsMeleeFighting() && enemy && enemy->IsMeleeFighting()) TryToWarCryEnemy();
  }
}

void UnitModel::EndPower() {
  if (CurrentState.ActivePowerType == PowerType::None) return;
  // Only the Reinforce power clears the count, so soldiers still owed by a reinforcing skill
  // survive the end of another power.
  if (CurrentState.ActivePowerType == PowerType::Reinforce) CurrentState.ReinforceCount = 0;
  CurrentState.ActivePowerType = PowerType::None;
  CurrentState.ActivePowerTimeLeft = Fixed32::Zero;
}

int32_t UnitModel::ActivePowerValue() const {
  return Army->GetPowerValue(CurrentState.ActivePowerType, UnitType::None);
}

int32_t UnitModel::ActiveSkillValue() const {
  if (ActiveSkillRank == 0) return 0;
  return TuningRead(Army->Tuning(),
                    [&](const BattleSystemSetup& t) { return t.GetSkillValue(ActiveSkillType, ActiveSkillRank); });
}

Fixed32 UnitModel::GetSkillValue(SkillType skillType) const {
  return skillType == ActiveSkillType ? Fixed32(ActiveSkillValue()) : Fixed32::Zero;
}

bool UnitModel::HasActiveActiveSkill() const {
  // A skill whose tuned value is 0 does not count as active, even while its time runs.
  return CurrentState.ActiveSkillTimeLeft > Fixed32::Zero && CurrentState.ActiveSkillUsed && ActiveSkillValue() > 0;
}

UnitModel* UnitModel::SaviourSkillTargetUnit() const {
  return Army->GetAliveUnit(X() - 1, Y());
}

bool UnitModel::CanUseSaviourSkillNow() const {
  const UnitModel* t = SaviourSkillTargetUnit();
  return t && t->IsMeleeFighting() && IsWaiting();
}

bool UnitModel::CanUseActiveSkillNow() const {
  if (!HasUnusedActiveSkill()) return false;
  return ActiveSkillType != SkillType::Saviors || CanUseSaviourSkillNow();
}

void UnitModel::TryStartActiveSkill() {
  if (!CanUseActiveSkillNow()) return;
  CurrentState.ActiveSkillUsed = true;
  CurrentState.ActiveSkillTimeLeft = Fixed32(TuningRead(Army->Tuning(), [&](const BattleSystemSetup& t) {
    return t.GetActiveSkillDuration(ActiveSkillType, ActiveSkillRank);
  }));
  CurrentState.Frightened = false;
  // Comes before the switch because ending a Reinforce power would wipe the count that Rally and
  // the brotherhood skills set.
  EndPower();

  // Caps reinforcement at the formation size: with 20 places, 14 alive and a skill value of 10,
  // six soldiers return.
  auto missing = [](const UnitModel& u) {
    return u.SoldierCount - static_cast<int32_t>(u.AliveSoldiers.size());
  };
  switch (ActiveSkillType) {
    case SkillType::Rally:
      StartReinforce(std::min(ActiveSkillValue(), missing(*this)), 0);
      break;
    case SkillType::RiderBrotherhood:
    case SkillType::FeatherBrotherhood: {
      bool rider = ActiveSkillType == SkillType::RiderBrotherhood;
      int32_t others = rider ? ArmyModel::RiderBrotherhoodSkillReinforceOtherUnitsValue
                             : ArmyModel::FeatherBrotherhoodSkillReinforceOtherUnitsValue;
      // Reinforces each matching unit of the army, mounted for the rider skill and bow or crossbow
      // for the other. This unit uses its own skill value and the others a fixed one. From rank 2
      // the related army action recharges as well.
      for (UnitModel* u : std::vector<UnitModel*>(Army->AliveUnits)) {
        if (rider ? !u->IsCavalry() : !u->HasBow()) continue;
        int32_t n = u == this ? ActiveSkillValue() : others;
        u->StartReinforce(std::min(n, missing(*u)), 0);
      }
      if (ActiveSkillRank >= 2)
        Army->UnitActions[static_cast<std::size_t>(rider ? UnitActionType::Move : UnitActionType::Fire)]
            .StartInstantRecharge();
      break;
    }
    case SkillType::Flurry: {
      const UnitModel* target = RangeEnemy();
      // Takes effect only if the present target can be hit right now; the use has already been
      // recorded above.
      if (target && CanRangeFireAt(*target)) {
        Fixed32 delay = m_simulation->RangeSettings.GetFlurrySkillFireDelay(RangeWeapon());
        for (SoldierModel* s : AliveSoldiers) s->SetFlurry(delay, ActiveSkillValue());
        if (ActiveSkillRank == 3)
          Army->UnitActions[static_cast<std::size_t>(UnitActionType::Fire)].StartInstantRecharge();
      }
      break;
    }
    case SkillType::Saviors: {
      UnitModel* t = SaviourSkillTargetUnit();
      if (!t || !CanUseSaviourSkillNow()) break;
      UnitModel* e = t->Enemy();
      // Both sides let go of each other before the swap, then this unit takes over the enemy.
      // SetEnemy has to follow ChangeSlot, which clears the enemy of both units that trade places.
      if (e) e->SetEnemy(nullptr);
      t->SetEnemy(nullptr);
      ChangeState(StateType::MeleeWait);
      ChangeSlot(t->X(), t->Y(), e);
      SetEnemy(e);
      CurrentState.RangeEnemy = NoUnit;
      break;
    }
    case SkillType::BattleCry:
      TryToBattleCryEnemy();
      break;
    // The other skills act through the kill chances and the soldiers while active.
    default:
      break;
  }
}

void UnitModel::StartReinforce(int32_t soldierCount, int32_t spawnDelay) {
  CurrentState.ReinforceCount = soldierCount;
  CurrentState.DelayToNextReinforceAttempt = Fixed32(spawnDelay);
  // Zero lets the first soldier appear at the next chance; the delay applies between soldiers.
  CurrentState.TimeLeftToNextReinforceAttempt = Fixed32::Zero;
}

void UnitModel::CreateReinforcements() {
  if (CurrentState.ReinforceCount < 1) return;
  // With a zero delay the whole count is raised in one call; with a positive one the loop stops
  // after one soldier. A count of 3 with delay 2 brings one now and the others about 2 and 4
  // seconds later. The attempts are bounded by the roster size.
  for (std::size_t attempt = 0;
       attempt < Soldiers.size() && CurrentState.TimeLeftToNextReinforceAttempt <= Fixed32::Zero; ++attempt) {
    SoldierModel* s = GetBestDeadSoldierToResurrect();
    if (!s) s = GetBestFleeingSoldierToResurrect();
    if (s) {
      s->Resurrect();
      // Balances the increment in OnSoldierDead, which fleeing soldiers went through as well, so
      // both kinds take one off.
      CurrentState.DeadSoldierCount -= 1;
      AliveSoldiersChanged();
      AliveSoldiers.push_back(s);
      RangeAliveSoldiers.push_back(s);
      CurrentState.ReinforceCount -= 1;
      CurrentState.TimeLeftToNextReinforceAttempt = CurrentState.DelayToNextReinforceAttempt;
      if (CurrentState.ReinforceCount > 0) continue;
    } else {
      // Nobody is left to bring back, so the rest of the count is given up; otherwise a
      // reinforcing skill would be held open without end.
      CurrentState.ReinforceCount = 0;
    }
    if (CurrentState.ActivePowerType == PowerType::Reinforce) EndPower();
    return;
  }
}

SoldierModel* UnitModel::GetBestDeadSoldierToResurrect() const {
  // The first pass accepts only soldiers marked SinkAtDeath, the second any dead one. Within a
  // pass the longest dead wins, and ties go to the earlier soldier.
  for (bool needSink : {true, false}) {
    SoldierModel* best = nullptr;
    int32_t bestStep = 99999;
    for (const auto& s : Soldiers) {
      if (!s->IsDead() || (needSink && !s->CurrentState.SinkAtDeath)) continue;
      if (s->CurrentState.TimestepOfDeath < bestStep) {
        bestStep = s->CurrentState.TimestepOfDeath;
        best = s.get();
      }
    }
    if (best) return best;
  }
  return nullptr;
}

SoldierModel* UnitModel::GetBestFleeingSoldierToResurrect() const {
  SoldierModel* best = nullptr;
  Fixed32 bestValue = -Fixed32::MaxValue;
  for (const auto& s : Soldiers) {
    if (!s->IsFleeing() || !s->FleeingHasDroppedWeapons()) continue;
    // Picks the runner farthest towards its own side: the largest x for the right army and the
    // smallest for the left, which the minus sign turns into a largest value.
    Fixed32 v = Side() == SideType::Right ? s->Position().x : -s->Position().x;
    if (v > bestValue) {
      bestValue = v;
      best = s.get();
    }
  }
  return best;
}

Vector2D UnitModel::GetBestSoldierResurrectSlotPosition() const {
  // Finds the biggest gap in the formation, on an exact grid that costs no random draws. The cell
  // whose nearest living soldier is farthest away wins: nearest distances of 0.2, 1.5 and 0.9 pick
  // the second. With nobody alive the first cell is taken. The result is relative to
  // FrontPosition, not a place on the field.
  SoldierGrid grid = CreateSoldierGrid(nullptr);
  if (grid.Size() == 0) return Vector2D();
  Vector2D best = grid(0, 0);
  Fixed32 bestDistance = Fixed32::Zero;
  for (int32_t x = 0; x < grid.CountX(); ++x)
    for (int32_t y = 0; y < grid.CountY(); ++y) {
      Vector2D p = CurrentState.FrontPosition + grid(x, y);
      Fixed32 nearest = Fixed32::MaxValue;
      for (const SoldierModel* s : AliveSoldiers) nearest = Fixed32::Min(nearest, (p - s->Position()).Magnitude());
      if (nearest > bestDistance) {
        bestDistance = nearest;
        best = grid(x, y);
      }
    }
  return best;
}

Fixed32 UnitModel::MeleeKillChance(const UnitModel* enemy) const {
  // Passing null asks about the current opponent, and having none gives 0. A skill bonus is passed
  // on only while that skill is running.
  const UnitModel* defender = enemy ? enemy : Enemy();
  if (!defender) return Fixed32::Zero;
  bool skillActive = HasActiveActiveSkill();
  return KillChances::GetMeleeKillChance(m_simulation->BattleSystemSettings.get(), *this, *defender,
                                         ActivePowerType() == PowerType::SlayThemAll,
                                         ActiveSkillType == SkillType::Enrage && skillActive,
                                         ActiveSkillType == SkillType::CriticalStrike && skillActive);
}

Fixed32 UnitModel::RangeKillChance(const UnitModel* enemy) const {
  // Falls back to the shooting target, not the melee opponent, as the two are tracked separately.
  const UnitModel* defender = enemy ? enemy : RangeEnemy();
  if (!defender) return Fixed32::Zero;
  return KillChances::GetRangeKillChance(m_simulation->BattleSystemSettings.get(), *this, *defender,
                                         Army && Army->ScoutPowerActive(), ActivePowerType() == PowerType::TakeAim,
                                         ActiveSkillType == SkillType::Precision && HasActiveActiveSkill());
}

}  // namespace VozazaradAderaz
