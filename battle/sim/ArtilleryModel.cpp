/*
 * Runs an artillery piece's cycle of reloading, aiming and launching a volley. Update counts the
 * reload down to Idle; TryFire then settles the aim point in CurrentState, FireProjectile reads it
 * to create the projectiles, and ChangeState starts the next reload. The radii and reload time
 * come from the unit's settings, adjusted by the army's scout power or consumable. Scatter is
 * drawn from the simulation's shared random sequence, so adding, removing or reordering a draw
 * shifts the results of the draws after it.
 */
#include "battle/sim/ArtilleryModel.h"

#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/TuningAccess.h"

namespace VozazaradAderaz {

namespace {
// Stands in when no settings were found, so Settings can return a reference without callers
// testing for null. Being static, it outlives the references handed out.
const BattleSystemSetup::UnitSetup& EmptyArtillerySetup() {
  static const BattleSystemSetup::UnitSetup empty;
  return empty;
}
}  // namespace

ArtilleryModel::ArtilleryModel(UnitType type, int32_t id, int32_t rankIndex, ArmyModel& army, int32_t slotX,
                               int32_t slotY, BattleSimulation& simulation)
    : Type(type),
      RankIndex(rankIndex),
      ID(id),
      Army(&army),
      X(slotX),
      Y(slotY),
      Position(army.UnitStartPosition(slotX, slotY)),
      m_simulation(&simulation) {
  // The rank does not change a piece's values: tier 0 serves every rank.
  m_settings = TuningRead(simulation.BattleSystemSettings.get(),
                          [&](const BattleSystemSetup& t) { return t.GetUnitSetup(type, 0); });
  // Settings reads m_settings, so the lookup above has to come first.
  CurrentState.ReloadTime = CurrentState.ReloadTimeLeft = Fixed32(Settings().ArtilleryReloadTime);
  // A new piece starts out reloading, with the duration worked out again for the army's
  // consumable, and turns Idle only once Update has run that time down.
  ChangeState(StateType::Reload);
}

const BattleSystemSetup::UnitSetup& ArtilleryModel::Settings() const {
  return m_settings ? *m_settings : EmptyArtillerySetup();
}

SideType ArtilleryModel::Side() const {
  return Army->Side;
}

ProjectileType ArtilleryModel::Projectile() const {
  switch (Type) {
    case UnitType::Ballista: return ProjectileType::BallistaBolt;
    case UnitType::Mangonel: return ProjectileType::MangonelJar;
    case UnitType::Trebuchet: return ProjectileType::TrebuchetRock;
    default: return ProjectileType::None;
  }
}

// Turns the scout power's percentage into a fraction: a value of 20 gives about 0.2, so a radius
// of 5 becomes about 6.
Fixed32 ArtilleryModel::ScoutBonusFraction(bool scoutBonus) const {
  if (!scoutBonus) return Fixed32::Zero;
  return Fixed32(Army->GetPowerValue(PowerType::Scout, UnitType::None)) / Fixed32::OneHundred;
}

Fixed32 ArtilleryModel::DamageRadius(bool scoutBonus) const {
  return Fixed32(Settings().ArtilleryDamageRadius) * (Fixed32::One + ScoutBonusFraction(scoutBonus));
}

// A ballista takes its kill radius from the simulation's range settings, the other types from
// their damage radius; the scout bonus scales both alike.
Fixed32 ArtilleryModel::ProjectileKillRadius(bool scoutBonus) const {
  Fixed32 base = Type == UnitType::Ballista ? m_simulation->RangeSettings.BallistaArrowKillRadius()
                                            : Fixed32(Settings().ArtilleryDamageRadius);
  return base * (Fixed32::One + ScoutBonusFraction(scoutBonus));
}

// The advisor's value is a percentage taken off the time: 25 turns a reload of 20 into about 15.
// An absent consumable entry counts as 0 and leaves the time unchanged.
Fixed32 ArtilleryModel::GetReloadDuration(ConsumableType consumable) const {
  Fixed32 d(Settings().ArtilleryReloadTime);
  if (consumable == ConsumableType::TacticalAdvisor) {
    int32_t value = TuningRead(Army->Tuning(), [](const BattleSystemSetup& t) {
      const auto& c = t.Consumables.value().at(static_cast<std::size_t>(ConsumableType::TacticalAdvisor));
      return c ? c->Value : 0;
    });
    d = d * (Fixed32::One - Fixed32(value) / Fixed32::OneHundred);
  }
  return d;
}

void ArtilleryModel::Update(Fixed32 deltaTime) {
  if (CurrentState.ReloadTimeLeft > Fixed32::Zero) {
    CurrentState.ReloadTimeLeft -= deltaTime;
    // A step longer than the time left is cut off at zero: 0.3 left minus a step of 0.5 gives 0,
    // not -0.2, and the excess is dropped.
    if (CurrentState.ReloadTimeLeft <= Fixed32::Zero) {
      CurrentState.State = StateType::Idle;
      CurrentState.ReloadTimeLeft = Fixed32::Zero;
    }
  }
}

void ArtilleryModel::ChangeState(StateType newState) {
  if (newState == StateType::Reload)
    CurrentState.ReloadTime = CurrentState.ReloadTimeLeft = GetReloadDuration(Army->Consumable());
  CurrentState.State = newState;
}

// Scales the total and the remainder by the same factor, so ReloadProgress does not jump: 10 with
// 4 left at a speedup of 0.5 becomes 5 with 2 left, still 0.6 done.
void ArtilleryModel::SetReloadSpeedup(Fixed32 speedup) {
  if (CurrentState.State != StateType::Reload) return;
  CurrentState.ReloadTime = CurrentState.ReloadTime * (Fixed32::One - speedup);
  CurrentState.ReloadTimeLeft = CurrentState.ReloadTimeLeft * (Fixed32::One - speedup);
}

void ArtilleryModel::TryFire(Vector2D target) {
  BattlefieldModel& field = *Army->Battlefield;
  // A target outside the field leaves everything as it was: no random draw, no volley and no new
  // reload.
  if (!field.IsInside(target)) return;
  Fixed32 r(Settings().ArtilleryImpactRadius);
  if (Type == UnitType::Ballista) {
    CurrentState.TargetPosition = target;
    // The soldier found near the target does not move the aim point; its id only lets
    // FireProjectile decide on the scout bonus. Other types leave the id at -1 and so get no
    // bonus.
    const SoldierModel* soldier = field.GetClosestAliveSoldier(target, r, -1);
    CurrentState.TargetSoldierID = soldier ? soldier->ID : -1;
  } else {
    RandomSequence& random = m_simulation->Random;
    Fixed32 a = Fixed32::Deg2Rad * Fixed32(random.Next(360));
    // Averaging two draws favours distances near half the impact radius: with r 4 and draws 0.25
    // and 0.75, d is 4 * 1 / 2 = 2. Separate statements fix the order of the draws.
    Fixed32 u1 = random.NextFixed();
    Fixed32 u2 = random.NextFixed();
    Fixed32 d = (r * (u1 + u2)) / Fixed32::Two;
    CurrentState.TargetPosition = target + Vector2D(d * Fixed32::Cos(a), d * Fixed32::Sin(a));
  }
  FireProjectile();
  ChangeState(StateType::Reload);
}

void ArtilleryModel::FireProjectile() {
  BattlefieldModel& field = *Army->Battlefield;
  RandomSequence& random = m_simulation->Random;
  Vector2D from = Position;
  // One id is taken for the whole volley and shared by its projectiles.
  int32_t volleyID = field.NextUniqueVolleyID();
  const SoldierModel* target =
      CurrentState.TargetSoldierID >= 0 ? field.GetSoldier(CurrentState.TargetSoldierID) : nullptr;
  bool scoutBonus = Army->ScoutPowerActive() && target && target->Unit == Army->ScoutPowerTargetUnit();
  int32_t n = Settings().ArtilleryProjectileCount;
  Fixed32 minDistance = m_simulation->RangeSettings.MinProjectileDistance(Type);
  std::vector<Vector2D> offsets;
  for (int32_t i = 0; i < n; ++i) {
    Vector2D offset;
    // Redraws until the offset keeps the minimum distance from the earlier ones. After 20 attempts
    // the last offset is used even if too close, so the loop ends when the projectiles cannot all
    // fit.
    for (int32_t attempt = 1; attempt <= 20; ++attempt) {
      Fixed32 angle = Fixed32(random.Next(360)) * Fixed32::Deg2Rad;
      // Only a ballista spreads its volley, within the damage radius without scout bonus. For
      // other types the distance range is zero, yet the draws still advance the random sequence.
      Fixed32 m = Type == UnitType::Ballista ? DamageRadius(false) : Fixed32::Zero;
      Fixed32 d = random.Next(Fixed32::Zero, m);
      offset = Vector2D(d * Fixed32::Cos(angle), d * Fixed32::Sin(angle));
      bool apart = true;
      for (const Vector2D& p : offsets)
        if ((p - offset).Magnitude() < minDistance) {
          apart = false;
          break;
        }
      if (apart) break;
    }
    ProjectileModel& projectile = field.CreateProjectile(Projectile(), from, this,
                                                         CurrentState.TargetPosition + offset, volleyID, false,
                                                         scoutBonus);
    CurrentState.ActiveProjectileIDs.push_back(projectile.ID());
    offsets.push_back(offset);
  }
}

}  // namespace VozazaradAderaz
