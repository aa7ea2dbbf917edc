/*
 * Runs four separate timers, one each for ranged targets, charges, powers and artillery. When a
 * timer is due, the method walks the army, takes its chances from the shared random sequence,
 * acts, and reloads the delay from the settings. The order of conditions is part of the behaviour:
 * a check placed before a roll decides whether a number is drawn, and one draw more or less shifts
 * the later decisions of the battle.
 */
#include "battle/sim/AITier1Player.h"

#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/UnitModel.h"

namespace VozazaradAderaz {

using namespace ai_facts;

// The draw is an index into the filtered list, so the result also depends on the order of
// EnabledAliveUnits.
UnitModel* Tier1AIPlayer::GetRandomRangeTarget(const UnitModel* attacker, bool includeFightingTargets) const {
  std::vector<UnitModel*> candidates;
  for (UnitModel* t : EnemyArmy().EnabledAliveUnits)
    if ((!attacker || attacker->CanRangeTarget(*t)) && (includeFightingTargets || !t->IsMeleeFighting()))
      candidates.push_back(t);
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<std::size_t>(Random().Next(static_cast<int32_t>(candidates.size())))];
}

UnitModel* Tier1AIPlayer::RandomFriendlyUnit() const {
  const auto& units = m_army.EnabledAliveUnits;
  if (units.empty()) return nullptr;
  return units[static_cast<std::size_t>(Random().Next(static_cast<int32_t>(units.size())))];
}

void Tier1AIPlayer::UpdateAssignRangeTargets(Fixed32 deltaTime) {
  if (!CountDown(m_delayToNextRangeAssignAttempt, deltaTime)) return;
  for (UnitModel* u : Snapshot(m_army.EnabledAliveUnits)) {
    // Repeated at the next step while the action recharges.
    if (!IsUnitActionReadyAtLeast(UnitActionType::Fire)) return;
    if (!HasRangedWeapon(*u)) continue;
    // A target outside melee is kept. One that has been drawn into melee is dropped, and stays
    // dropped if the unit cannot shoot now.
    if (const UnitModel* r = u->RangeEnemy()) {
      if (!r->IsMeleeFighting()) continue;
      u->CurrentState.RangeEnemy = UnitModel::NoUnit;
    }
    if (!u->CanRangeAttackNow()) continue;
    if (UnitModel* t = GetRandomRangeTarget(u, false)) {
      u->SetRangeAttackEnemy(t);
      UseUnitAction(UnitActionType::Fire);
    }
  }
  // Reached only when the walk finishes; the early return leaves the delay at or below zero, so
  // the next step is due again.
  m_delayToNextRangeAssignAttempt = Settings().AssignRangeTargetTime();
}

void Tier1AIPlayer::UpdateCharge(Fixed32 deltaTime) {
  if (!CountDown(m_delayToNextChargeAttempt, deltaTime)) return;
  for (UnitModel* u : Snapshot(m_army.EnabledAliveUnits))
    if (u->CanChargeBoost() && Random().Roll(Settings().Tier1ChargeChance())) u->StartChargeBoost();
  m_delayToNextChargeAttempt = Settings().ChargeTime();
}

void Tier1AIPlayer::UpdateUsePowers(Fixed32 deltaTime) {
  if (!CountDown(m_delayToNextPowerUseAttempt, deltaTime)) return;
  for (std::size_t i = 0; i < m_army.Powers.size(); ++i) {
    const PowerType type = m_army.Powers[i]->Type();
    if (type == PowerType::Overwhelm) {
      if (m_army.CanApplyPower(type) && Random().Roll(Settings().Tier1UsePowerChance()))
        m_army.TryApplyPower(type, nullptr);
    } else if (!m_army.IsPowerRecharging(type)) {
      // Two draws in a fixed order, first the unit and then the chance.
      UnitModel* u = RandomFriendlyUnit();
      if (u && Random().Roll(Settings().Tier1UsePowerChance())) m_army.TryApplyPower(type, u);
    }
  }
  m_delayToNextPowerUseAttempt = Settings().UsePowerTime();
}

void Tier1AIPlayer::UpdateUseArtillery(Fixed32 deltaTime) {
  if (!CountDown(m_delayToNextArtilleryUseAttempt, deltaTime)) return;
  for (std::size_t i = 0; i < m_army.Artilleries.size(); ++i) {
    ArtilleryModel& a = *m_army.Artilleries[i];
    // A piece that cannot fire takes no draw.
    if (!a.CanFireNow() || !Random().Roll(Settings().Tier1UseArtilleryChance())) continue;
    if (const UnitModel* t = GetRandomRangeTarget(nullptr, false)) a.TryFire(t->AliveCentrePosition());
  }
  m_delayToNextArtilleryUseAttempt = Settings().UseArtilleryTime();
}

}  // namespace VozazaradAderaz
