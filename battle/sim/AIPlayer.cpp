/*
 * The decision making shared by the computer-controlled armies. A factory picks the player class
 * for the army's tier, the constructor takes the first delays from the AI settings, and each
 * timestep runs the decision steps in a fixed order. For charges, one method predicts the best
 * moment to boost and another counts down to it for each unit, with its progress kept in maps that
 * the caller owns. Random choices draw from the simulation's own sequence, so adding, removing or
 * reordering a draw changes every later one.
 */
#include "battle/sim/AIPlayer.h"

#include "battle/sim/AITier1Player.h"
#include "battle/sim/AITier2Player.h"
#include "battle/sim/AITier3Player.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/UnitModel.h"

namespace VozazaradAderaz {

namespace ai_facts {

int32_t AliveCount(const UnitModel& u) {
  return static_cast<int32_t>(u.AliveSoldiers.size());
}
bool HasRangedWeapon(const UnitModel& u) {
  return u.RangeWeapon() != RangeWeaponType::None;
}
bool HasShield(const UnitModel& u) {
  return u.Shield() != ShieldType::None;
}
bool CarriesSpears(const UnitModel& u) {
  return u.ContactWeapon() == ContactWeaponType::Spear;
}
bool IsCavalry(const UnitModel& u) {
  return u.IsCavalry();
}
// Returns a copy, so a loop over it stays valid when an action inside the loop changes the army's
// own list.
std::vector<UnitModel*> Snapshot(const std::vector<UnitModel*>& units) {
  return units;
}

}  // namespace ai_facts

AIPlayer::AIPlayer(ArmyModel& army, BattleSimulation& simulation, ConsumableType consumable)
    : m_simulation(simulation), m_tier(army.AITier), m_army(army) {
  const BattleSimulationAISetup& s = simulation.AISettings;
  m_delayToNextPowerUseAttempt = s.UsePowerTime();
  m_delayToNextRangeAssignAttempt = s.AssignRangeTargetTime();
  m_delayToNextChargeAttempt = s.ChargeTime();
  m_delayToNextArtilleryUseAttempt = s.UseArtilleryTime();
  m_delayToNextSwap = s.SwapLaneTime();
  m_delayToNextTaunt = s.FirstTauntTime();
  army.Consumable(consumable);
}

// Tier 0 gets a player as well, but TimestepUpdate returns at once for it. Every value outside 0
// to 2 gets the tier 3 class.
std::unique_ptr<AIPlayer> AIPlayer::CreateAIPlayer(ArmyModel& army, BattleSimulation& simulation) {
  switch (army.AITier) {
    case 0: return std::make_unique<Tier0AIPlayer>(army, simulation, ConsumableType::None);
    case 1: return std::make_unique<Tier1AIPlayer>(army, simulation);
    case 2: return std::make_unique<Tier2AIPlayer>(army, simulation);
    default: return std::make_unique<Tier3AIPlayer>(army, simulation);
  }
}

SideType AIPlayer::Side() const {
  return m_army.Side;
}

RandomSequence& AIPlayer::Random() const {
  return m_simulation.Random;
}

const BattleSimulationAISetup& AIPlayer::Settings() const {
  return m_simulation.AISettings;
}

ArmyModel& AIPlayer::EnemyArmy() const {
  return *m_army.EnemyArmy;
}

// Differs from the exact test below only once progress passes One: at 1.2 this is true and the
// other false.
bool AIPlayer::IsUnitActionReadyAtLeast(UnitActionType type) const {
  return m_army.UnitActions[static_cast<std::size_t>(type)].RechargeProgress() >= Fixed32::One;
}

bool AIPlayer::IsUnitActionReadyExactly(UnitActionType type) const {
  return m_army.UnitActions[static_cast<std::size_t>(type)].RechargeProgress() == Fixed32::One;
}

void AIPlayer::UseUnitAction(UnitActionType type) const {
  m_army.StartUnitAction(type);
}

void AIPlayer::TimestepUpdate(Fixed32 deltaTime) {
  if (m_army.IsFinished() || m_tier <= 0) return;
  // Both armies exist in every battle; an army without an opponent has
  // nothing to decide about.
  if (!m_army.EnemyArmy) return;
  UpdateAssignRangeTargets(deltaTime);
  UpdateCharge(deltaTime);
  if (!m_army.Powers.empty()) UpdateUsePowers(deltaTime);
  UpdateUseArtillery(deltaTime);
  // Lane swaps stop for the end of the first march: with 2 or less left no swap is considered,
  // with 2.1 it still is. Other states are not held back.
  if (!(m_army.CurrentState.State == ArmyStateType::March1 && m_army.CurrentState.StateTimeLeft <= Fixed32::Two))
    UpdateSwapPositions(deltaTime);
  UpdateTauntEnemies(deltaTime);
  UpdateUseUnitSkills(deltaTime);
  UpdateSwapAndTauntLists(deltaTime);
}

// Returns how long to wait before boosting so that contact falls halfway through the unit's
// Optimal phase. A negative result means that moment has passed. Without an enemy the result is
// 100, a long wait.
Fixed32 AIPlayer::GetOptimalChargeTimeForUnit(const UnitModel& unit) const {
  const UnitModel* e = unit.Enemy();
  if (!e) return Fixed32::OneHundred;
  using P = ChargePhaseType;
  const BattleSimulationChargeSetup& cs = m_simulation.ChargeSettings;
  auto d = [&](const UnitModel& x, P p) { return cs.GetDuration(x, p); };
  auto v = [](const UnitModel& x, P p) { return x.ChargeInitialVelocityInPhase(p); };
  auto a = [](const UnitModel& x, P p) { return x.ChargeAccelerationInPhase(p); };

  // The enemy's facing gives the gap its sign: a unit at x 10 and an enemy at 50 facing -1 give
  // (10 - 50) * -1 = 40.
  Fixed32 g = (unit.CurrentState.FrontPosition.x - e->CurrentState.FrontPosition.x) * e->ForwardDirection().x;
  Fixed32 tF = d(unit, P::Faster);
  Fixed32 sF = v(unit, P::Faster) * tF + ((Fixed32::Half * a(unit, P::Faster)) * tF) * tF;
  Fixed32 tO = (d(unit, P::Optimal) * Fixed32::Five) / Fixed32::Ten;
  Fixed32 sO = v(unit, P::Optimal) * tO;

  Fixed32 b;
  // An enemy that is already boosting does not move at a steady speed, so the time w is spent
  // phase by phase. With w = 3, a Faster phase of 1 and an Optimal phase of 2, t1 is 1, t2 is 2
  // and nothing is left for the later phases.
  if (e->CurrentState.ChargePhase == P::Faster) {
    Fixed32 w = tF + tO;
    Fixed32 t1 = Fixed32::Min(d(*e, P::Faster), w);
    b = Fixed32::Zero + v(*e, P::Faster) * t1 + ((Fixed32::Half * a(*e, P::Faster)) * t1) * t1;
    w = w - t1;
    if (w > Fixed32::Zero) {
      Fixed32 t2 = Fixed32::Min(d(*e, P::Optimal), w);
      b = b + v(*e, P::Optimal) * t2;
      w = w - t2;
    }
    if (w > Fixed32::Zero) {
      Fixed32 t3 = Fixed32::Min(d(*e, P::Slower), w);
      b = (b + v(*e, P::Slower) * t3) - ((Fixed32::Half * a(*e, P::Slower)) * t3) * t3;
      w = w - t3;
    }
    if (w > Fixed32::Zero) b = b + v(*e, P::Start) * w;
  } else {
    b = v(*e, P::Start) * (tF + tO);
  }
  // What remains of the gap after both boost distances is closed at the two starting speeds. With
  // g = 40, sF = 10, sO = 6, b = 8 and speeds of 2 each, that is 16 / 4 = 4, less the strike time.
  return ((((g - sF) - sO) - b) / (v(unit, P::Start) + v(*e, P::Start))) - cs.GetStrikeTime(unit.IsCavalry());
}

void AIPlayer::UpdateChargeBoostTiming(ChargeTimingMaps& maps, int32_t perfectChancePercent,
                                       int32_t averageChancePercent, int32_t perturbationMsec,
                                       Fixed32 deltaTime) {
  for (UnitModel* u : ai_facts::Snapshot(m_army.EnabledAliveUnits)) {
    if (!u->CanChargeBoost()) continue;
    const int32_t id = u->UniqueID;
    auto quality = maps.Quality.find(id);
    if (quality == maps.Quality.end()) {
      ChargeQualityType q = ChargeQualityType::Missed;
      // The second roll happens only if the first fails. Chances of 30 and 50 percent give 30
      // percent Perfect, 35 Average and 35 Missed.
      if (Random().Roll(Fixed32(perfectChancePercent) / Fixed32::OneHundred))
        q = ChargeQualityType::Perfect;
      else if (Random().Roll(Fixed32(averageChancePercent) / Fixed32::OneHundred))
        q = ChargeQualityType::Average;
      quality = maps.Quality.emplace(id, q).first;
    }
    const UnitModel* enemy = u->Enemy();
    if (!enemy) continue;

    auto stored = maps.Times.find(id);
    // A time is computed when none is stored, and once more after the enemy has left its Start
    // phase, since that changes its path. Otherwise the stored time just counts down.
    const bool recompute = maps.Recalculated.find(id) == maps.Recalculated.end() &&
                           (enemy->CurrentState.ChargePhase != ChargePhaseType::Start || stored == maps.Times.end());
    Fixed32 time;
    if (recompute) {
      Fixed32 p;
      switch (quality->second) {
        case ChargeQualityType::Average: {
          Fixed32 range = Fixed32(perturbationMsec) / Fixed32::OneThousand;
          // For 300 msec the error lies between -0.3 and 0.3 seconds, early or late.
          p = Random().Next(-range, range);
          break;
        }
        case ChargeQualityType::Perfect: p = Fixed32::Zero; break;
        default: p = Fixed32::OneHundred; break;
      }
      time = GetOptimalChargeTimeForUnit(*u) + p;
    } else {
      time = (stored == maps.Times.end() ? Fixed32::Zero : stored->second) - deltaTime;
    }

    if (time < Fixed32::Zero) {
      maps.Quality.erase(id);
      maps.Times.erase(id);
      maps.Recalculated.erase(id);
      u->StartChargeBoost();
    }
    // Looked up again because the erase above may have invalidated the iterator.
    stored = maps.Times.find(id);
    if (stored != maps.Times.end()) {
      stored->second = time;
      if (recompute) maps.Recalculated[id] = true;
    } else {
      maps.Times.emplace(id, time);
    }
  }
}

// Scatters random points over the target's bounding box, assigns each living soldier to the
// nearest point and aims at the mean position of the largest group.
Vector2D AIPlayer::GetBestAOEArtilleryTarget(const UnitModel& target, int32_t clusterCount) const {
  struct Candidate {
    Vector2D Point;
    Vector2D Sum;
    int32_t Count = 0;
  };
  std::vector<Candidate> candidates;
  const Vector2D& lo = target.CurrentState.AliveBoundingBoxMin;
  const Vector2D& hi = target.CurrentState.AliveBoundingBoxMax;
  for (int32_t i = 0; i < clusterCount; ++i) {
    // Drawn in separate statements to fix the order, x before y; as arguments of one call their
    // order would be unspecified.
    Fixed32 x = Random().Next(lo.x, hi.x);
    Fixed32 y = Random().Next(lo.y, hi.y);
    Vector2D point(x, y);
    bool known = false;
    for (const Candidate& c : candidates) known = known || c.Point.Equals(point);
    if (!known) candidates.push_back({point, Vector2D(), 0});
  }
  for (const SoldierModel* soldier : target.AliveSoldiers) {
    Vector2D position = soldier->Position();
    Fixed32 best(9999);
    Candidate* nearest = nullptr;
    for (Candidate& c : candidates) {
      Fixed32 distance = (c.Point - position).Magnitude();
      // The strict comparison gives a tie to the earlier candidate.
      if (distance < best) {
        best = distance;
        nearest = &c;
      }
    }
    if (!nearest) continue;
    nearest->Sum = nearest->Sum + position;
    nearest->Count = nearest->Count + 1;
  }
  // The fallback when no group gets a soldier, for example when clusterCount is 0.
  Vector2D result = target.AliveCentrePosition();
  int32_t greatest = 0;
  for (const Candidate& c : candidates)
    if (c.Count > greatest) {
      greatest = c.Count;
      result = c.Sum / Fixed32(c.Count);
    }
  return result;
}

}  // namespace VozazaradAderaz
