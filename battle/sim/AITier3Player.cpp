/*
 * Scores possible pairings of own and enemy units and acts on the one its matchup list returns.
 * The AddPossible methods filter units and add scores; the Update methods create the list, take
 * its target and spend the action, power or shot. Firing and taunting wait for a recharged action
 * plus a random pause, artillery for its delay, while powers and unit skills are considered at
 * each step. Scores are fixed-point, so the order of multiplications affects rounding and belongs
 * to the result. Some filters draw random numbers, so the order of their conditions does too.
 */
#include "battle/sim/AITier3Player.h"

#include <algorithm>

#include "battle/sim/ArmyModel.h"
#include "battle/sim/ArtilleryModel.h"
#include "battle/sim/TuningAccess.h"
#include "battle/sim/UnitModel.h"

namespace VozazaradAderaz {

using namespace ai_facts;

namespace {

using S = UnitStateType;

// s is shooting at x: it has a ranged weapon, x is its ranged target and it
// is able to fire at it.
bool IsShootingAt(const UnitModel& s, const UnitModel& x) {
  return HasRangedWeapon(s) && s.CurrentState.RangeEnemy == x.UniqueID && s.CurrentState.CanFireAtEnemy;
}

bool NoPower(const UnitModel& u) {
  return u.ActivePowerType() == PowerType::None;
}

// The target speed is included, so a unit that stands still but is about to set off already counts
// as moving.
bool IsMoving(const UnitModel& t) {
  return t.CurrentState.MoveSpeed != Fixed32::Zero || t.CurrentState.TargetMoveSpeed != Fixed32::Zero;
}

// Index 0 gives One, so the lowest tier neither wipes out a product nor causes a division by zero.
Fixed32 TierFactor(const UnitModel& u) {
  return Fixed32(Wrap32(int64_t{u.TierIndex()} + 1));
}

}  // namespace

// ---- common helpers ----

Fixed32 Tier3AIPlayer::GetRandomCooldown() const {
  // A pause between 2 and 4, counted down in the same unit as deltaTime.
  return Random().Next(Fixed32::Two, Fixed32::Two * Fixed32::Two);
}

int32_t Tier3AIPlayer::GetBattleDurationInSeconds() const {
  const int32_t perSecond = m_simulation.GlobalSettings.TimestepsPerSecond();
  // Whole seconds, rounded down: step 310 at 20 steps a second is 15. A rate of zero reports 0,
  // which also keeps UpdateUsePowers in its opening wait.
  if (perSecond == 0) return 0;
  return m_simulation.TimestepIndex() / perSecond;
}

bool Tier3AIPlayer::IsUnitJustFrightened(const UnitModel& u) const {
  if (!u.Frightened()) return false;
  // The draw is made only for a frightened unit and moves the limit between 0.5 and 1.5. A draw of
  // 0.3 makes r 0.8 and the limit 1.2, so a delay of 1.4 still counts as just frightened. Each
  // call draws again, so two powers may judge the same unit differently within one step.
  Fixed32 r = Random().Next(Fixed32::Zero, Fixed32::One) + Fixed32::Half;
  return u.CurrentState.MeleeDelayToNextFleeCheck > Fixed32::Two - r;
}

// The order of arguments matters: war cry and last stand ask how the enemy does against the own
// unit, SlayThemAll and the taunts the other way round. Without tuning the result is 0.
int32_t Tier3AIPlayer::MeleeMod(const UnitModel& attacker, const UnitModel& defender) const {
  const BattleSystemSetup* t = m_simulation.BattleSystemSettings.get();
  return t ? TuningTableValue(t->MeleeDefenceMods, attacker.MeleeType(), defender.MeleeType()) : 0;
}

// The timer runs only while the action is ready, so the pause is added to the recharge time. A
// true result has already drawn the next pause, so an attempt that finds no target waits again as
// well.
bool Tier3AIPlayer::PausedAttempt(UnitActionType action, Fixed32& timer, Fixed32 deltaTime) {
  if (!IsUnitActionReadyExactly(action)) return false;
  if (timer > Fixed32::Zero) {
    timer = timer - deltaTime;
    if (timer > Fixed32::Zero) return false;
  }
  timer = GetRandomCooldown();
  return true;
}

// ---- ranged targets ----

void Tier3AIPlayer::UpdateAssignRangeTargets(Fixed32 deltaTime) {
  if (!PausedAttempt(UnitActionType::Fire, m_fireTimer, deltaTime)) return;
  std::vector<UnitModel*> without;
  std::vector<UnitModel*> with;
  for (UnitModel* u : m_army.AliveUnits)
    if (HasRangedWeapon(*u)) (u->RangeEnemy() ? with : without).push_back(u);
  // Units that already have a target are reconsidered only when no ranged unit lacks one. The
  // first unit that gets a valid target ends the attempt, so one Fire action serves one unit.
  for (UnitModel* u : without.empty() ? with : without) {
    Tier3AiMatchupList list(m_simulation);
    AddPossibleRangeTargetsForUnit(*u, list);
    const UnitModel* t = list.GetTarget().EnemyUnit;
    if (t && u->CanRangeTarget(*t)) {
      u->CurrentState.RangeEnemy = t->UniqueID;
      UseUnitAction(UnitActionType::Fire);
      return;
    }
  }
}

void Tier3AIPlayer::AddPossibleRangeTargetsForUnit(UnitModel& u, Tier3AiMatchupList& list) const {
  const BattleSystemSetup* tuning = m_simulation.BattleSystemSettings.get();
  for (UnitModel* t : EnemyArmy().EnabledAliveUnits) {
    if (!u.CanRangeFireAt(*t)) continue;
    const int32_t armourMod = tuning ? TuningTableValue(tuning->RangeWeaponAtttackArmourMods, u.RangeWeapon(), t->Armour()) : 0;
    const int32_t shieldMod = tuning ? TuningTableValue(tuning->RangeWeaponAtttackShieldMods, u.RangeWeapon(), t->Shield()) : 0;
    // Precision reduces the effect of the shield and cancels it at 100. With an armour modifier of
    // 40, a shield modifier of 20 and Precision 50 the base is 60 - 10 = 50.
    Fixed32 s = Fixed32(Wrap32(int64_t{100} - armourMod)) -
                Fixed32(shieldMod) * (Fixed32::One - u.GetSkillValue(SkillType::Precision) / Fixed32::OneHundred);
    // Continuing with 20 enemies, 10 shooters and an attack value of 3: 50 * 20 / 10 = 100, then
    // 100 * 10 / 10 = 100, then 300. Scaling by a tenth between the factors keeps the intermediate
    // values small.
    s = ((((s * AliveCount(*t)) * Fixed32::OneTenth) * AliveCount(u)) * Fixed32::OneTenth) * u.RangeAttackValue();
    // Halves the score of an enemy in melee, unless the shooter is under TakeAim.
    if (t->IsInMelee() && u.ActivePowerType() != PowerType::TakeAim) s = (s * Fixed32::OneTenth) * 5;
    list.Add(s, {&u, t});
  }
}

void Tier3AIPlayer::UpdateCharge(Fixed32 deltaTime) {
  const BattleSimulationAISetup& s = Settings();
  UpdateChargeBoostTiming(m_charge, s.Tier3PerfectChargeChance, s.Tier3AverageChargeChance,
                          s.Tier3AverageChargePerturbationMsec, deltaTime);
}

// ---- powers ----

void Tier3AIPlayer::UpdateUsePowers(Fixed32) {
  const int32_t seconds = GetBattleDurationInSeconds();
  // No power, Overwhelm included, is used in the first 15 seconds.
  if (seconds < 15) return;
  if (m_army.GetPower(PowerType::Overwhelm) && !m_army.IsPowerRecharging(PowerType::Overwhelm)) {
    // Urgency is the time since the last use plus 30 for each unit action and each other power
    // that is recharging. At second 100, last used at 40, with one action and two powers
    // recharging, it is 60 + 90 = 150. It must exceed the threshold; being equal is not enough.
    int32_t urgency = seconds - m_overWhelmLastUsed;
    for (const UnitAction& action : m_army.UnitActions)
      if (action.RechargeProgress() < Fixed32::One) urgency += 30;
    for (const auto& p : m_army.Powers) {
      const PowerType type = p->Type();
      if (type != PowerType::None && type != PowerType::Overwhelm && m_army.IsPowerRecharging(type)) urgency += 30;
    }
    if (urgency > Settings().Tier3OverwhelmThreshold) {
      m_army.TryApplyPower(PowerType::Overwhelm, nullptr);
      m_overWhelmLastUsed = seconds;
    }
  }
  for (std::size_t i = 0; i < m_army.Powers.size(); ++i) {
    const PowerType type = m_army.Powers[i]->Type();
    if (m_army.IsPowerRecharging(type)) continue;
    Tier3AiMatchupList list(m_simulation);
    FillPowerCandidates(type, list);
    const Tier3AiUnitMatchup m = list.GetTarget();
    // Swarm and Scout are cast on an enemy, the other powers on an own unit. Overwhelm adds no
    // candidates, so this loop does not use it.
    UnitModel* unit = type == PowerType::Swarm || type == PowerType::Scout ? m.EnemyUnit : m.OwnUnit;
    // The scout candidates are added without asking CanApplyPower, so for that power this is the
    // only check before it is applied.
    if (unit && m_army.CanApplyPower(type)) m_army.TryApplyPower(type, unit);
  }
}

void Tier3AIPlayer::FillPowerCandidates(PowerType type, Tier3AiMatchupList& list) const {
  switch (type) {
    case PowerType::WarCry: AddPossibleWarCryTarget(list); break;
    case PowerType::ShieldWall: AddPossibleShieldWallTragets(list); break;
    case PowerType::Swarm: AddPossibleSwarmTargets(list); break;
    case PowerType::Scout: AddPossibleScoutTargets(list); break;
    case PowerType::SlayThemAll: AddPossibleSlayThemAllTargets(list); break;
    case PowerType::TakeAim: AddPossibleTakeAimTargets(list); break;
    case PowerType::Reinforce: AddPossibleReinforceTargets(list); break;
    case PowerType::LastStand: AddPossibleLastStandTargets(list); break;
    default: break;
  }
}

void Tier3AIPlayer::AddPossibleWarCryTarget(Tier3AiMatchupList& list) const {
  for (UnitModel* u : m_army.AliveUnits) {
    // The frightened test stands first and draws for each frightened unit, even one that a later
    // condition excludes. Moving it would change the number of draws.
    if (IsUnitJustFrightened(*u) || !m_army.CanApplyPower(PowerType::WarCry, u) || !NoPower(*u) ||
        u->HasActiveActiveSkill() || !u->IsInMelee())
      continue;
    UnitModel* e = u->Enemy();
    if (!e || e->Is(S::Charge) || e->Is(S::Regroup)) continue;
    Fixed32 m(MeleeMod(*e, *u));
    if (HasRangedWeapon(*u)) m = m * Fixed32::Half;
    // With a modifier of 80, half the own soldiers alive, a full enemy and tier index 1 the score
    // is 80 * 0.5 * 1 * 2 = 80, or 160 if the unit is frightened.
    Fixed32 score = ((m * u->AliveFraction()) * e->AliveFraction()) * TierFactor(*u);
    if (u->Frightened()) score = score * Fixed32::Two;
    list.Add(score, {u, e});
  }
}

void Tier3AIPlayer::AddPossibleShieldWallTragets(Tier3AiMatchupList& list) const {
  for (UnitModel* u : m_army.AliveUnits) {
    if (IsUnitJustFrightened(*u) || !m_army.CanApplyPower(PowerType::ShieldWall, u) || u->HasActiveActiveSkill() ||
        !NoPower(*u))
      continue;
    int32_t melee = 0;
    int32_t shots = 0;
    // Separates a unit under no attack, which is skipped, from one that suffers only melee or only
    // shots.
    bool found = false;
    for (const UnitModel* t : EnemyArmy().AliveUnits) {
      if (t->IsInMelee() && t->CurrentState.Enemy == u->UniqueID) {
        melee += AliveCount(*t);
        found = true;
      }
      if (IsShootingAt(*t, *u)) {
        shots += AliveCount(*t);
        found = true;
      }
    }
    if (!HasShield(*u) || !found) continue;
    // The floor of One keeps a missing kind of attack from making the product zero. Twenty
    // soldiers fought by 30 and shot at by none score 2 * 3 * 0.1 = 0.6; with 10 shooters added it
    // is 2 * 3 * 1 = 6.
    Fixed32 score = ((Fixed32::OneTenth * AliveCount(*u)) * (Fixed32::OneTenth * Fixed32::Max(Fixed32::One, melee))) *
                    (Fixed32::OneTenth * Fixed32::Max(Fixed32::One, shots));
    if (u->Frightened()) score = score * Fixed32::Two;
    list.Add(score, {u, nullptr});
  }
}

void Tier3AIPlayer::AddPossibleSwarmTargets(Tier3AiMatchupList& list) const {
  for (UnitModel* t : EnemyArmy().AliveUnits) {
    if (!m_army.CanApplyPower(PowerType::Swarm, t) || t->IsInMelee() || !HasRangedWeapon(*t)) continue;
    Fixed32 score = (Fixed32(AliveCount(*t)) * Fixed32::OneTenth) * t->RangeAttackValue();
    // Twenty archers with attack value 3 score 6, or 18 while they are able to fire at a target.
    if (t->RangeEnemy() && t->CurrentState.CanFireAtEnemy) score = score * 3;
    for (const UnitModel* own : m_army.AliveUnits)
      if (IsShootingAt(*own, *t)) {
        // Own fire on the enemy lowers its score to eight tenths, once, however many units are
        // shooting; 18 becomes 14.4.
        score = score * (Fixed32::OneTenth * 8);
        break;
      }
    list.Add(score, {nullptr, t});
  }
}

void Tier3AIPlayer::AddPossibleScoutTargets(Tier3AiMatchupList& list) const {
  for (UnitModel* t : EnemyArmy().AliveUnits) {
    int32_t shots = 0;
    for (const UnitModel* own : m_army.AliveUnits)
      if (IsShootingAt(*own, *t)) shots += AliveCount(*own);
    // Grows with the own soldiers already shooting at the enemy: 20 enemies under fire from 15
    // soldiers score 20 * 1.5 = 30. An enemy nobody shoots at is added with score 0.
    Fixed32 score = Fixed32(AliveCount(*t)) * (Fixed32(shots) * Fixed32::OneTenth);
    if (t->IsInMelee()) score = score * Fixed32::Half;
    list.Add(score, {nullptr, t});
  }
}

void Tier3AIPlayer::AddPossibleSlayThemAllTargets(Tier3AiMatchupList& list) const {
  for (UnitModel* u : m_army.AliveUnits) {
    if (IsUnitJustFrightened(*u) || !m_army.CanApplyPower(PowerType::SlayThemAll, u) || !NoPower(*u) ||
        !u->IsInMelee() || u->HasActiveActiveSkill())
      continue;
    UnitModel* e = u->Enemy();
    if (!e) continue;
    Fixed32 m(MeleeMod(*u, *e));
    if (HasRangedWeapon(*u)) m = m * Fixed32::Two;
    // Subtracting from 600 makes a low modifier score high. A modifier of 100, a full unit of tier
    // index 1 and a half-strength enemy of index 0 give 500 * 1 * 0.5 * 2 / 1 = 500. A ranged
    // unit's doubled modifier brings this down to 400.
    Fixed32 score = ((((Fixed32(600) - m) * u->AliveFraction()) * e->AliveFraction()) * TierFactor(*u)) / TierFactor(*e);
    if (u->Frightened()) score = score * Fixed32::Two;
    list.Add(score, {u, e});
  }
}

void Tier3AIPlayer::AddPossibleTakeAimTargets(Tier3AiMatchupList& list) const {
  for (UnitModel* u : m_army.AliveUnits) {
    if (!m_army.CanApplyPower(PowerType::TakeAim, u) || u->HasActiveActiveSkill() || !NoPower(*u) ||
        !HasRangedWeapon(*u) || !u->RangeEnemy() || !u->CurrentState.CanFireAtEnemy)
      continue;
    Fixed32 score(Wrap32(int64_t{AliveCount(*u)} * u->RangeAttackValue()));
    for (const UnitModel* e : EnemyArmy().AliveUnits)
      if (IsShootingAt(*e, *u)) {
        // Being shot at halves the score once, whatever the number of shooters.
        score = score * Fixed32::Half;
        break;
      }
    list.Add(score, {u, nullptr});
  }
}

void Tier3AIPlayer::AddPossibleReinforceTargets(Tier3AiMatchupList& list) const {
  for (UnitModel* u : m_army.AliveUnits) {
    // Here the frightened test comes third, so a unit with a running skill or power takes no draw.
    // The last condition admits units with at most half their soldiers, rounded down: 12 of 25
    // pass, 13 do not.
    if (u->HasActiveActiveSkill() || !NoPower(*u) || IsUnitJustFrightened(*u) ||
        !m_army.CanApplyPower(PowerType::Reinforce, u) || AliveCount(*u) > u->SoldierCount / 2)
      continue;
    // The score rises with the soldiers left, so of two otherwise equal units the less depleted
    // one scores higher. The doublings below multiply, up to eight times for frightened cavalry in
    // melee.
    Fixed32 score = u->AliveFraction() * TierFactor(*u);
    if (IsCavalry(*u)) score = score * Fixed32::Two;
    if (u->IsInMelee()) score = score * Fixed32::Two;
    if (u->Frightened()) score = score * Fixed32::Two;
    if (u->Type == UnitType::LongswordKnights || u->Type == UnitType::GreatswordKnights ||
        u->Type == UnitType::GreataxeKnights)
      score = score * (Fixed32::OneTenth * 13);
    list.Add(score, {u, nullptr});
  }
}

void Tier3AIPlayer::AddPossibleLastStandTargets(Tier3AiMatchupList& list) const {
  for (UnitModel* u : m_army.AliveUnits) {
    if (IsUnitJustFrightened(*u) || !m_army.CanApplyPower(PowerType::LastStand, u) || !NoPower(*u) ||
        u->HasActiveActiveSkill() || !u->IsInMelee() || AliveCount(*u) > 6)
      continue;
    UnitModel* e = u->Enemy();
    if (!e) continue;
    Fixed32 m(MeleeMod(*e, *u));
    if (HasRangedWeapon(*u)) m = m * Fixed32::Half;
    // Each soldier above four costs 20 points: a unit of 6 loses 40 and one of 4 or fewer loses
    // nothing. The penalty comes after the halving for ranged units, so it weighs more on them.
    Fixed32 score = ((((m - Fixed32(std::max(AliveCount(*u) - 4, 0) * 20)) * e->AliveFraction()) * TierFactor(*u)) /
                     TierFactor(*e));
    if (u->Frightened()) score = score * Fixed32::Two;
    list.Add(score, {u, e});
  }
}

// ---- artillery ----

void Tier3AIPlayer::UpdateUseArtillery(Fixed32 deltaTime) {
  if (!CountDown(m_delayToNextArtilleryUseAttempt, deltaTime)) return;
  for (std::size_t i = 0; i < m_army.Artilleries.size(); ++i) {
    ArtilleryModel& a = *m_army.Artilleries[i];
    if (!a.CanFireNow()) continue;
    Tier3AiMatchupList list(m_simulation);
    switch (a.Type) {
      case UnitType::Trebuchet: AddPossibleTrebuchetTargets(list); break;
      case UnitType::Mangonel: AddPossibleMangonelTargets(list); break;
      case UnitType::Ballista: AddPossibleBallistaTargets(list); break;
      default: break;
    }
    if (const UnitModel* t = list.GetTarget().EnemyUnit) {
      a.TryFire(GetBestArtilleryTarget(a, *t));
      // Reloaded only after a target was found. Without one the delay stays run out and the pieces
      // are examined again at the next step. One shot uses up the delay for all pieces.
      m_delayToNextArtilleryUseAttempt = Settings().UseArtilleryTime();
      return;
    }
  }
}

Vector2D Tier3AIPlayer::GetBestArtilleryTarget(const ArtilleryModel& piece, const UnitModel& target) const {
  // Two draws for each candidate point make 12 numbers for a mangonel and 18 for the other pieces,
  // the ballista included.
  return GetBestAOEArtilleryTarget(target, piece.Type == UnitType::Mangonel ? 6 : 9);
}

void Tier3AIPlayer::AddPossibleBallistaTargets(Tier3AiMatchupList& list) const {
  for (UnitModel* t : EnemyArmy().EnabledAliveUnits) {
    // Armour value 3, 20 soldiers and tier index 1 give 30 * 2 * 2 = 120. Cavalry halves this,
    // whereas for the trebuchet it doubles the score.
    Fixed32 score = (Fixed32(static_cast<int32_t>(t->Armour()) * 10) * (Fixed32(AliveCount(*t)) * Fixed32::OneTenth)) *
                    (Fixed32(t->TierIndex()) + Fixed32::One);
    if (IsCavalry(*t)) score = score * Fixed32::Half;
    list.Add(score, {nullptr, t});
  }
}

void Tier3AIPlayer::AddPossibleMangonelTargets(Tier3AiMatchupList& list) const {
  const BattleSystemSetup* tuning = m_simulation.BattleSystemSettings.get();
  auto jar = [&](ArmourType armour) {
    return tuning ? TuningTableValue(tuning->RangeWeaponAtttackArmourMods, RangeWeaponType::Jar, armour) : 0;
  };
  const bool scoutActive = m_army.ScoutPowerActive();
  const UnitModel* scouted = m_army.ScoutPowerTargetUnit();
  for (UnitModel* t : EnemyArmy().EnabledAliveUnits) {
    Fixed32 score(Wrap32((int64_t{100} - jar(t->Armour())) * AliveCount(*t)));
    if (t->IsInMelee())
      if (const UnitModel* e = t->Enemy()) score = score * (Fixed32(jar(e->Armour())) / Fixed32::OneHundred);
    if (HasRangedWeapon(*t) && t->RangeEnemy() && t->CurrentState.CanFireAtEnemy)
      score = score * (Fixed32::OneTenth * 12);
    if (IsMoving(*t)) score = (score * Fixed32::OneTenth) * 3;
    if (scoutActive && scouted == t) score = (score * Fixed32::OneTenth) * 13;
    list.Add(score, {nullptr, t});
  }
}

void Tier3AIPlayer::AddPossibleTrebuchetTargets(Tier3AiMatchupList& list) const {
  const bool scoutActive = m_army.ScoutPowerActive();
  const UnitModel* scouted = m_army.ScoutPowerTargetUnit();
  for (UnitModel* t : EnemyArmy().EnabledAliveUnits) {
    // Computed in 64 bits and wrapped once: armour value 3, 20 soldiers and tier index 1 give 30 *
    // 20 * 2 = 1200. The factors below combine, so a target both in melee and moving keeps 0.3 *
    // 0.3 = 0.09 of its score.
    Fixed32 score(Wrap32(int64_t{static_cast<int32_t>(t->Armour()) * 10} * AliveCount(*t) * (int64_t{t->TierIndex()} + 1)));
    if (IsCavalry(*t)) score = score * Fixed32::Two;
    if (t->IsInMelee()) score = (score * Fixed32::OneTenth) * 3;
    if (IsMoving(*t)) score = (score * Fixed32::OneTenth) * 3;
    if (scoutActive && scouted == t) score = (score * Fixed32::OneTenth) * 13;
    list.Add(score, {nullptr, t});
  }
}

// ---- unit skills ----

void Tier3AIPlayer::UpdateUseUnitSkills(Fixed32) {
  // Walks a copy, because starting a skill acts on the model during the walk. A unit whose
  // ActiveSkillUsed is set is not considered again.
  for (UnitModel* u : Snapshot(m_army.AliveUnits))
    if (!u->CurrentState.ActiveSkillUsed && CanActivateActiveSkill(*u)) u->TryStartActiveSkill();
}

bool Tier3AIPlayer::CanActivateActiveSkill(const UnitModel& u) const {
  if (!NoPower(u)) return false;
  int32_t shooters = 0;
  for (const UnitModel* e : EnemyArmy().AliveUnits)
    if (IsShootingAt(*e, u)) ++shooters;
  // Either a melee with a known enemy or at least one enemy unit shooting at this one.
  const bool attacked = (u.IsInMelee() && u.Enemy()) || shooters > 0;
  const int32_t d = GetBattleDurationInSeconds();
  switch (u.ActiveSkillType) {
    // Several skills loosen their conditions as the battle goes on, so that a skill does not stay
    // unused for want of the ideal moment. Rally needs 12 dead in either case, but after 110
    // seconds no longer needs an attack.
    case SkillType::Rally: return u.DeadSoldierCount() >= 12 && (attacked || d > 110);
    case SkillType::RiderBrotherhood: return AliveCount(u) <= 5 && attacked;
    case SkillType::FeatherBrotherhood: return AliveCount(u) <= 9 && (attacked || d > 100);
    case SkillType::Precision: return CanApplyPrecision(u);
    case SkillType::Flurry: return CanApplyFlurry(u);
    case SkillType::WildShot: return u.RangeEnemy() && !u.CurrentState.CanFireAtEnemy && d > 35;
    case SkillType::Enrage: return CanApplyEnrage(u);
    case SkillType::CriticalStrike: return CanApplyCriticalStrike(u);
    case SkillType::BattleCry: return CanApplyBattleCry(u);
    case SkillType::Invictus: return CanApplyInvictus(u);
    case SkillType::SpearWall: return CanApplySpearWall(u);
    case SkillType::Saviors: return CanApplySaviors(u);
    default: return false;
  }
}

namespace {
// Adds the test for a running skill, since CanActivateActiveSkill itself tests only for a power.
bool SkillOrPowerActive(const UnitModel& u) {
  return u.HasActiveActiveSkill() || !NoPower(u);
}
// The enemy of a unit in melee, or none.
const UnitModel* MeleeEnemy(const UnitModel& u) {
  return u.IsInMelee() ? u.Enemy() : nullptr;
}
}  // namespace

bool Tier3AIPlayer::CanApplyPrecision(const UnitModel& u) const {
  if (SkillOrPowerActive(u)) return false;
  const UnitModel* r = u.RangeEnemy();
  if (!HasRangedWeapon(u) || !r || !u.CurrentState.CanFireAtEnemy) return false;
  // The clock replaces only the wish for a shielded or fighting target; the unit must still be
  // able to fire at one.
  return HasShield(*r) || r->IsInMelee() || GetBattleDurationInSeconds() > 120;
}

bool Tier3AIPlayer::CanApplyFlurry(const UnitModel& u) const {
  if (SkillOrPowerActive(u)) return false;
  const UnitModel* r = u.RangeEnemy();
  if (!HasRangedWeapon(u) || !r || !u.CurrentState.CanFireAtEnemy) return false;
  // Prefers the opposite of Precision: a target without a shield, or one that has lost more than 6
  // soldiers.
  return !HasShield(*r) || r->DeadSoldierCount() > 6 || GetBattleDurationInSeconds() > 90;
}

bool Tier3AIPlayer::CanApplyEnrage(const UnitModel& u) const {
  if (SkillOrPowerActive(u)) return false;
  const UnitModel* e = MeleeEnemy(u);
  return e && (e->AliveFraction() > Fixed32::SevenTenth || GetBattleDurationInSeconds() > 130);
}

bool Tier3AIPlayer::CanApplyCriticalStrike(const UnitModel& u) const {
  if (SkillOrPowerActive(u)) return false;
  const UnitModel* e = MeleeEnemy(u);
  // Compares the enumerators of ArmourType, so the rule depends on their order. After 140 seconds
  // any melee enemy will do.
  return e && ((e->AliveFraction() > Fixed32::SevenTenth && e->Armour() > ArmourType::ChainMail) ||
               GetBattleDurationInSeconds() > 140);
}

bool Tier3AIPlayer::CanApplyBattleCry(const UnitModel& u) const {
  if (SkillOrPowerActive(u)) return false;
  const UnitModel* e = u.Enemy();
  // Stricter than the other melee skills: the unit must be fighting, and an enemy that is charging
  // or regrouping is refused at any time.
  if (!u.IsMeleeFighting() || !e || e->Is(S::Charge) || e->Is(S::Regroup)) return false;
  return e->AliveFraction() > Fixed32::EightTenth || GetBattleDurationInSeconds() > 150;
}

bool Tier3AIPlayer::CanApplyInvictus(const UnitModel& u) const {
  if (SkillOrPowerActive(u)) return false;
  int32_t shooters = 0;
  for (const UnitModel* e : EnemyArmy().AliveUnits)
    if (IsShootingAt(*e, u)) ++shooters;
  // Two enemy units shooting are enough even outside melee.
  if (shooters > 1) return true;
  const UnitModel* e = MeleeEnemy(u);
  if (e && e->AliveFraction() > Fixed32::EightTenth) return true;
  return u.IsInMelee() && GetBattleDurationInSeconds() > 160;
}

bool Tier3AIPlayer::CanApplySpearWall(const UnitModel& u) const {
  if (SkillOrPowerActive(u)) return false;
  const UnitModel* front = EnemyArmy().GetUnit(0, u.Y());
  if (front && IsCavalry(*front) && u.IsCharging()) return true;
  const UnitModel* e = MeleeEnemy(u);
  // After 170 seconds neither cavalry nor a melee is required.
  return (e && e->AliveFraction() > Fixed32::SevenTenth) || GetBattleDurationInSeconds() > 170;
}

bool Tier3AIPlayer::CanApplySaviors(const UnitModel& u) const {
  if (SkillOrPowerActive(u)) return false;
  const UnitModel* e = MeleeEnemy(u);
  if (!e) return false;
  if (IsCavalry(u) && CarriesSpears(*e)) return true;
  if (CarriesSpears(u) && !IsCavalry(*e) && !HasRangedWeapon(*e)) return true;
  // A ranged unit caught in melee qualifies against any enemy. This skill has no time limit that
  // loosens its rule.
  return HasRangedWeapon(u);
}

// ---- taunts ----

void Tier3AIPlayer::UpdateTauntEnemies(Fixed32 deltaTime) {
  if (!PausedAttempt(UnitActionType::Taunt, m_tauntTimer, deltaTime)) return;
  Tier3AiMatchupList list(m_simulation);
  for (UnitModel* u : m_army.AliveUnits)
    if (u->X() <= 0 && u->CanTauntAnyone()) AddPossibleTauntTargetsForUnit(*u, list);
  const Tier3AiUnitMatchup m = list.GetTarget();
  if (!m.EnemyUnit || !m.OwnUnit) return;
  m.OwnUnit->TauntEnemy(*m.EnemyUnit);
  UseUnitAction(UnitActionType::Taunt);
}

void Tier3AIPlayer::AddPossibleTauntTargetsForUnit(UnitModel& u, Tier3AiMatchupList& list) const {
  for (UnitModel* e : EnemyArmy().EnabledAliveUnits) {
    if (!u.CanTaunt(*e)) continue;
    const Fixed32 current = EvaluateCurrentMatchupForTaunt(e->Enemy(), *e);
    const Fixed32 mine = EvaluateCurrentMatchupForTaunt(&u, *e);
    // The taunt has to improve strictly on the enemy's present opponent; an equal match is left
    // alone.
    if (mine > current) list.Add(mine, {&u, e});
  }
}

Fixed32 Tier3AIPlayer::EvaluateCurrentMatchupForTaunt(const UnitModel* own, const UnitModel& enemy) const {
  // For an enemy without an opponent the bar is its own kind's modifier less one. If that modifier
  // is 100 the bar is 99: a full unit with modifier 100 against a full enemy passes, one with nine
  // tenths of its soldiers scores 90 and does not.
  if (!own) return Fixed32(Wrap32(int64_t{MeleeMod(enemy, enemy)} - 1));
  Fixed32 v = (Fixed32(MeleeMod(*own, enemy)) * own->AliveFraction()) * enemy.AliveFraction();
  // Ranged units are poor at melee and welcome as its victims, so the value is halved for an own
  // one and doubled for an enemy one.
  if (HasRangedWeapon(*own)) v = v * Fixed32::Half;
  if (HasRangedWeapon(enemy)) v = v * Fixed32::Two;
  return v;
}

}  // namespace VozazaradAderaz
