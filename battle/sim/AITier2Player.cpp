/*
 * Ranks units by integer keys and acts on the winner. Each timed update waits for its delay,
 * filters units with Where, picks one with Greatest or Least and spends a power, a shot or a unit
 * action on it. The range, swap and taunt updates share m_overwhelmUsed: TryUseOverwhelmPower sets
 * it when an action is still recharging, the next delays are then shortened to One, and the swap
 * update clears it. The range and taunt walks return without reloading their delay when their
 * action is not ready, so they try again at the next step.
 */
#include "battle/sim/AITier2Player.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "battle/sim/ArmyModel.h"
#include "battle/sim/ArtilleryModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/UnitModel.h"
#include "base/ContainerExtensions.h"

namespace VozazaradAderaz {

using namespace ai_facts;

namespace {

using Units = std::vector<UnitModel*>;

// A chooser: the greatest or the least key wins, the earliest of equals.
template <class Key>
UnitModel* Greatest(const Units& units, Key key) {
  // The operands are reversed to turn a minimum into a maximum: keys 5 and 3 give 3 - 5 = -2, so
  // the unit with 5 comes first. Only the sign of a wrapped 32-bit difference counts, so two keys
  // must lie less than 2^31 apart for the order to hold.
  return ListExtensions::Minimum(
      units, [&](const UnitModel* a, const UnitModel* b) { return Wrap32(int64_t{key(*b)} - key(*a)); });
}
template <class Key>
UnitModel* Least(const Units& units, Key key) {
  return ListExtensions::Minimum(
      units, [&](const UnitModel* a, const UnitModel* b) { return Wrap32(int64_t{key(*a)} - key(*b)); });
}

int64_t Armour(const UnitModel& u) {
  return static_cast<int64_t>(u.Armour());
}
// A weight for comparing strength: ten riders weigh 20, the same as twenty soldiers on foot.
int64_t Cavalry2(const UnitModel& u) {
  return IsCavalry(u) ? 2 : 1;
}

int32_t Dominated(const UnitModel& u) {
  return Tier2AIPlayer::IsUnitDominated(u) ? 1 : 0;
}
int32_t Dominating(const UnitModel& u) {
  return Tier2AIPlayer::IsUnitDominating(u) ? 1 : 0;
}

// Twenty soldiers with armour value 3 score 20 * (29 - 6) = 460 without a shield and 20 * (29 - 6
// - 14) = 180 with one.
int32_t FavorsLessArmour(const UnitModel& u) {
  return Wrap32(AliveCount(u) * (29 - 2 * Armour(u) - (HasShield(u) ? 14 : 0)));
}
// The reverse preference, where a missing shield adds 14 and cavalry doubles the result. Ten
// riders with armour value 3 score 10 * (6 + 1 + 14) * 2 = 420 without a shield and 140 with one.
int32_t FavorsMoreArmour(const UnitModel& u) {
  return Wrap32(AliveCount(u) * (2 * Armour(u) + 1 + (HasShield(u) ? 0 : 14)) * Cavalry2(u));
}
int32_t FavorsMoreArmourIgnoresShield(const UnitModel& u) {
  return Wrap32(AliveCount(u) * (2 * Armour(u) + 1) * Cavalry2(u));
}
int32_t ForArtillery(const UnitModel& u) {
  return Wrap32(Armour(u) * AliveCount(u));
}
// Meant for Least: it multiplies armour by the losses plus one, so lightly armoured units with few
// losses win. A unit of 30 with armour value 2 scores 2 at full strength and 2 * 21 = 42 with 10
// alive. Without the plus one, all full units would tie at zero.
int32_t ForArtilleryFavoringLowArmour(const UnitModel& u) {
  return Wrap32(Armour(u) * (int64_t{u.SoldierCount} - AliveCount(u) + 1));
}
// At most one of the two terms applies, since a unit cannot dominate and be dominated at once.
// Twenty soldiers give 50 when dominated and -10 when dominating. War cry takes the greatest key
// and SlayThemAll the least, so the two powers favour opposite situations.
int32_t StanceKey(const UnitModel& u) {
  return Wrap32(int64_t{AliveCount(u)} + 30 * Dominated(u) - 30 * Dominating(u));
}

bool NoPower(const UnitModel& u) {
  return u.ActivePowerType() == PowerType::None;
}

// Unit 12 and row 1 give "12_1". DidSwapTo reads and writes its cooldowns under these keys.
std::string SwapKey(int32_t uniqueID, int32_t row) {
  std::string key = std::to_string(uniqueID);
  key += '_';
  key += std::to_string(row);
  return key;
}

// Keeps the order of the input, which the choosers rely on to settle ties.
template <class Pred>
Units Where(const Units& units, Pred pred) {
  Units out;
  for (UnitModel* u : units)
    if (pred(*u)) out.push_back(u);
  return out;
}

}  // namespace

// ---- dominance and match scores ----

bool Tier2AIPlayer::IsUnitDominated(const UnitModel& u) {
  const UnitModel* e = u.Enemy();
  if (!u.IsInMelee() || !e) return false;
  // Both the weighted count and the attack value must be lower, each strictly. Twelve on foot
  // against eight riders compare as 12 < 16, so they are dominated if their attack is lower too.
  // Equal values on either side make neither unit dominated.
  return AliveCount(u) * Cavalry2(u) < AliveCount(*e) * Cavalry2(*e) && u.AttackValue() < e->AttackValue();
}

bool Tier2AIPlayer::IsUnitDominating(const UnitModel& u) {
  const UnitModel* e = u.Enemy();
  if (!u.IsInMelee() || !e) return false;
  return AliveCount(*e) * Cavalry2(*e) < AliveCount(u) * Cavalry2(u) && e->AttackValue() < u.AttackValue();
}

// The terms add up, and the score depends on the direction. With no ranged weapons involved,
// spearmen on foot against riders without spears score 1 + 8 = 9, and the riders against them 1 +
// 6 = 7. GetBestTauntTarget therefore asks for both directions and works with the difference.
int32_t Tier2AIPlayer::ScoreUnitMatch(const UnitModel& a, const UnitModel& b) {
  int32_t s = HasRangedWeapon(b) ? 11 : 1;
  if (CarriesSpears(a) && IsCavalry(b)) s += 8;
  if (IsCavalry(a) && !CarriesSpears(b)) s += 6;
  if (!CarriesSpears(a) && CarriesSpears(b)) s += 6;
  if (!HasRangedWeapon(a) && HasRangedWeapon(b)) s += 4;
  return s;
}

// A true result and the flag mean that the fully recharged power was tried. The callers do not
// wait for its effect; they return or give up their swap and come back later.
bool Tier2AIPlayer::TryUseOverwhelmPower() {
  const Power* p = m_army.GetPower(PowerType::Overwhelm);
  if (!p || p->RechargeProgress() != Fixed32::One) return false;
  m_army.TryApplyPower(PowerType::Overwhelm, nullptr);
  m_overwhelmUsed = true;
  return true;
}

// ---- ranged targets ----

void Tier2AIPlayer::UpdateAssignRangeTargets(Fixed32 deltaTime) {
  if (!CountDown(m_delayToNextRangeAssignAttempt, deltaTime)) return;
  for (UnitModel* u : Snapshot(m_army.EnabledAliveUnits)) {
    // Leaves the delay unreloaded, so the walk is repeated at each step until the action is back,
    // with Overwhelm tried in the meantime.
    if (!IsUnitActionReadyAtLeast(UnitActionType::Fire)) {
      TryUseOverwhelmPower();
      return;
    }
    if (!HasRangedWeapon(*u)) continue;
    const UnitModel* r = u->RangeEnemy();
    if (r && r->IsMeleeFighting() && (!r->Enemy() || u->ActivePowerType() != PowerType::ShieldWall))
      u->CurrentState.RangeEnemy = UnitModel::NoUnit;
    // A chance of 0.1 / 2 = 0.05 to give up the present target and choose afresh. The roll is
    // taken for each ranged unit the walk reaches, with or without a target; on a miss, a unit
    // that still has a target keeps it.
    if (Random().Roll(Fixed32::OneTenth / Fixed32::Two))
      u->CurrentState.RangeEnemy = UnitModel::NoUnit;
    else if (u->RangeEnemy())
      continue;
    if (!u->CanRangeAttackNow()) continue;
    if (UnitModel* t = GetBestRangedTargetForUnit(u)) {
      u->SetRangeAttackEnemy(t);
      UseUnitAction(UnitActionType::Fire);
    }
  }
  m_delayToNextRangeAssignAttempt = m_overwhelmUsed ? Fixed32::One : Settings().AssignRangeTargetTime();
}

UnitModel* Tier2AIPlayer::GetBestRangedTargetForUnit(const UnitModel* u) const {
  if (!u || !HasRangedWeapon(*u)) return nullptr;
  // One entry for each own unit that has a ranged target, so an enemy shot at by two units appears
  // twice. A unit asking on its own behalf while it has a target counts here as well, which
  // happens when the scout vote calls this.
  Units taken;
  for (UnitModel* own : m_army.EnabledAliveUnits)
    if (UnitModel* r = own->RangeEnemy()) taken.push_back(r);
  Units candidates = Where(EnemyArmy().EnabledAliveUnits, [&](const UnitModel& t) {
    if (!u->CanRangeTarget(t) || !u->IsInMyRange(t)) return false;
    const UnitModel* e = t.Enemy();
    // An enemy in melee may be shot at only while the unit it fights is under ShieldWall.
    return (e && e->ActivePowerType() == PowerType::ShieldWall) || !t.IsMeleeFighting();
  });
  // Spreads the fire over enemies that nobody targets yet. The size test guarantees that something
  // is left: with 2 entries and 3 candidates at least one remains, while with 2 and 2 nothing is
  // removed and fire may be doubled up.
  if (taken.size() < candidates.size())
    for (const UnitModel* x : taken)
      for (auto it = candidates.begin(); it != candidates.end(); ++it)
        if (*it == x) {
          candidates.erase(it);
          // The erase invalidates the iterator, so the inner loop has to end here.
          break;
        }
  // Javelins and crossbows go for heavy armour, and only javelins care about the shield; other
  // ranged weapons look for light armour.
  switch (u->RangeWeapon()) {
    case RangeWeaponType::Javelin: return Greatest(candidates, FavorsMoreArmour);
    case RangeWeaponType::Crossbow: return Greatest(candidates, FavorsMoreArmourIgnoresShield);
    default: return Greatest(candidates, FavorsLessArmour);
  }
}

void Tier2AIPlayer::UpdateCharge(Fixed32 deltaTime) {
  const BattleSimulationAISetup& s = Settings();
  // m_charge carries each unit's drawn quality and remaining time from step to step, so the same
  // maps have to be passed in each time.
  UpdateChargeBoostTiming(m_charge, s.Tier2PerfectChargeChance, s.Tier2AverageChargeChance,
                          s.Tier2AverageChargePerturbationMsec, deltaTime);
}

// ---- powers ----

void Tier2AIPlayer::UpdateUsePowers(Fixed32 deltaTime) {
  if (!CountDown(m_delayToNextPowerUseAttempt, deltaTime)) return;
  for (std::size_t i = 0; i < m_army.Powers.size(); ++i) {
    const PowerType type = m_army.Powers[i]->Type();
    if (m_army.IsPowerRecharging(type)) continue;
    // Drawn only for recharged powers, but before the target is looked for, so a power without a
    // suitable unit has still used its number.
    if (!Random().Roll(Settings().Tier2UsePowerChance())) continue;
    UnitModel* u = ChoosePowerTarget(type);
    if (u && m_army.CanApplyPower(type, u)) m_army.TryApplyPower(type, u);
  }
  m_delayToNextPowerUseAttempt = Settings().UsePowerTime();
}

// Overwhelm ends in the default case: it needs no unit and is spent through TryUseOverwhelmPower
// instead.
UnitModel* Tier2AIPlayer::ChoosePowerTarget(PowerType type) const {
  switch (type) {
    case PowerType::LastStand: return GetBestLastStandTarget();
    case PowerType::Reinforce: return GetBestReinforceTarget();
    case PowerType::Scout: return GetBestScoutTarget();
    case PowerType::ShieldWall: return GetBestShieldWallTarget();
    case PowerType::SlayThemAll: return GetSlayThemAllStanceTarget();
    case PowerType::Swarm: return GetBestSwarmTarget();
    case PowerType::TakeAim: return GetBestTakeAimTarget();
    case PowerType::WarCry: return GetBestWarCryTarget();
    default: return nullptr;
  }
}

UnitModel* Tier2AIPlayer::GetBestLastStandTarget() const {
  Units c = Where(m_army.EnabledAliveUnits, [](const UnitModel& u) { return u.IsInMelee() && NoPower(u); });
  // Low numbers win, and a bad fight counts as 30 fewer soldiers: a dominated unit of 20 has key
  // -10 and goes before an evenly matched unit of 5.
  return Least(c, [](const UnitModel& u) {
    return Wrap32(int64_t{AliveCount(u)} - 30 * Dominated(u) + 30 * Dominating(u));
  });
}

UnitModel* Tier2AIPlayer::GetBestReinforceTarget() const {
  Units c = Where(m_army.EnabledAliveUnits, [](const UnitModel& u) {
    return u.IsInMelee() && NoPower(u) && AliveCount(u) < u.SoldierCount;
  });
  return Greatest(c, [](const UnitModel& u) { return u.AttackValue(); });
}

// Each own ranged unit, enabled or not, and each artillery piece, ready or not, votes for the
// enemy it would shoot at. The votes sit in a vector in the order of first mention, and only a
// strictly higher count replaces the leader, so ties go to the enemy named first. Ordering by
// pointer would break ties differently from one machine to another.
UnitModel* Tier2AIPlayer::GetBestScoutTarget() const {
  std::vector<std::pair<UnitModel*, int32_t>> votes;
  auto vote = [&](UnitModel* t) {
    if (!t) return;
    for (auto& [unit, count] : votes)
      if (unit == t) {
        ++count;
        return;
      }
    votes.emplace_back(t, 1);
  };
  for (UnitModel* u : m_army.AliveUnits)
    if (HasRangedWeapon(*u)) vote(GetBestRangedTargetForUnit(u));
  for (const auto& a : m_army.Artilleries) vote(GetBestArtilleryTarget(a->Type));
  UnitModel* best = nullptr;
  int32_t most = 0;
  for (const auto& [unit, count] : votes)
    if (count > most) {
      most = count;
      best = unit;
    }
  return best;
}

UnitModel* Tier2AIPlayer::GetBestShieldWallTarget() const {
  Units c = Where(m_army.EnabledAliveUnits, [](const UnitModel& u) {
    return HasShield(u) && NoPower(u) && !u.IsMarching() && !u.IsMeleeWaiting();
  });
  const ArmyModel& enemy = EnemyArmy();
  return Least(c, [&](const UnitModel& u) {
    int64_t shooters = 0;
    for (const UnitModel* e : enemy.EnabledAliveUnits)
      if (!e->IsInMelee() && e->CurrentState.Enemy == u.UniqueID && e->CanRangeTarget(u)) ++shooters;
    // Pressure lowers the key, and the least key wins. A dominated unit of 25 in melee with one
    // such shooter has 25 - 30 - 30 - 30 = -65. Shooters are counted as units, whatever their
    // number of soldiers.
    return Wrap32(int64_t{AliveCount(u)} - 30 * Dominated(u) + 30 * Dominating(u) - (u.IsInMelee() ? 30 : 0) -
                  30 * shooters);
  });
}

UnitModel* Tier2AIPlayer::GetSlayThemAllStanceTarget() const {
  Units c = Where(m_army.EnabledAliveUnits, [](const UnitModel& u) { return u.IsInMelee() && NoPower(u); });
  return Least(c, StanceKey);
}

UnitModel* Tier2AIPlayer::GetBestSwarmTarget() const {
  Units all = Where(EnemyArmy().EnabledAliveUnits, [&](const UnitModel& t) {
    return t.ActivePowerType() != PowerType::Swarm && m_army.CanApplyPower(PowerType::Swarm, &t);
  });
  if (all.empty()) return nullptr;
  Units ranged = Where(all, [](const UnitModel& t) { return HasRangedWeapon(t); });
  // One ranged candidate is enough to shut out the others, so the two formulas below are not
  // compared with each other within one choice.
  const Units& c = ranged.empty() ? all : ranged;
  return Least(c, [](const UnitModel& t) {
    if (HasRangedWeapon(t))
      return Wrap32(int64_t{AliveCount(t)} * t.RangeAttackValue() * (t.RangeEnemy() ? 2 : 1));
    return Wrap32(int64_t{AliveCount(t)} * t.AttackValue());
  });
}

UnitModel* Tier2AIPlayer::GetBestTakeAimTarget() const {
  Units c = Where(m_army.EnabledAliveUnits, [](const UnitModel& u) { return HasRangedWeapon(u) && NoPower(u); });
  return Greatest(c, [](const UnitModel& u) { return Wrap32(int64_t{AliveCount(u)} * u.RangeAttackValue()); });
}

UnitModel* Tier2AIPlayer::GetBestWarCryTarget() const {
  Units c = Where(m_army.EnabledAliveUnits, [](const UnitModel& u) { return u.IsInMelee() && NoPower(u); });
  return Greatest(c, StanceKey);
}

// ---- artillery ----

void Tier2AIPlayer::UpdateUseArtillery(Fixed32 deltaTime) {
  if (!CountDown(m_delayToNextArtilleryUseAttempt, deltaTime)) return;
  for (std::size_t i = 0; i < m_army.Artilleries.size(); ++i) {
    ArtilleryModel& a = *m_army.Artilleries[i];
    // The readiness test comes first, so a piece that is reloading takes no draw.
    if (!a.CanFireNow() || !Random().Roll(Settings().Tier2UseArtilleryChance())) continue;
    if (const UnitModel* t = GetBestArtilleryTarget(a.Type)) {
      a.TryFire(GetBestArtilleryTarget(a, *t));
      // At most one piece fires each time the delay runs out. The delay is reloaded below even
      // when none did.
      break;
    }
  }
  m_delayToNextArtilleryUseAttempt = Settings().UseArtilleryTime();
}

UnitModel* Tier2AIPlayer::GetBestArtilleryTarget(UnitType artilleryType) const {
  Units c = Where(EnemyArmy().EnabledAliveUnits, [&](const UnitModel& t) {
    if (artilleryType == UnitType::Ballista || !t.IsMeleeFighting()) return true;
    const UnitModel* e = t.Enemy();
    // Pieces other than the ballista fire into a melee only when little of the own unit is left
    // there: 3 own soldiers against 10 qualify, 5 against 10 do not.
    return e && AliveCount(*e) <= 4 && AliveCount(*e) < AliveCount(t);
  });
  if (artilleryType == UnitType::Mangonel) return Least(c, ForArtilleryFavoringLowArmour);
  return Greatest(c, ForArtillery);
}

Vector2D Tier2AIPlayer::GetBestArtilleryTarget(const ArtilleryModel& piece, const UnitModel& target) const {
  if (piece.Type == UnitType::Ballista) return GetBestBallistaTarget(target);
  // Six candidate points at two draws each take 12 numbers from the sequence, where the ballista
  // takes at most one.
  return GetBestAOEArtilleryTarget(target, 6);
}

Vector2D Tier2AIPlayer::GetBestBallistaTarget(const UnitModel& target) const {
  const int32_t index = Random().Next(AliveCount(target));
  // A target without alive soldiers draws nothing above; its centre is aimed at.
  if (index < 0 || index >= AliveCount(target)) return target.AliveCentrePosition();
  return target.AliveSoldiers[static_cast<std::size_t>(index)]->Position();
}

// ---- position swaps ----

void Tier2AIPlayer::UpdateSwapPositions(Fixed32 deltaTime) {
  m_delayToNextSwap = m_delayToNextSwap - deltaTime;
  // Runs before the early return so that the swap cooldowns fall at each step and not only when a
  // swap is due. Expired entries stay in the map with a timer at or below zero, which DidSwapTo
  // treats as free.
  for (auto& [key, timer] : m_lastSwapList) timer.Timer = timer.Timer - deltaTime;
  if (m_delayToNextSwap > Fixed32::Zero) return;
  for (UnitModel* u : Snapshot(m_army.EnabledAliveUnits)) {
    if (!u->CanChangeSlot() || u->IsInMelee()) continue;
    const UnitModel* e = EnemyArmy().GetUnit(0, u->Y());
    // The rules are tried in this order and the first swap ends the walk, so one due update moves
    // at most one unit on its own initiative. A rule that applies but fails to swap lets the next
    // one try, possibly with a further draw.
    if (WasRangeUnitSwapNecessary(*u, e) || WasCavalryUnitSwapNecessary(*u, e) ||
        WasSpearUnitSwapNecessary(*u, e) || WasMeleeUnitSwapNecessary(*u, e))
      break;
  }
  m_delayToNextSwap = m_overwhelmUsed ? Fixed32::One : Settings().SwapLaneTime();
  // The only place that clears the flag; until then the range and taunt updates keep using the
  // short delay.
  m_overwhelmUsed = false;
}

bool Tier2AIPlayer::WasRangeUnitSwapNecessary(UnitModel& u, const UnitModel* e) {
  const int32_t x = u.X();
  const int32_t y = u.Y();
  if (HasRangedWeapon(u) && u.RangeWeapon() != RangeWeaponType::Crossbow && x == 0 &&
      u.CanChangeSlotTo(1, y, false)) {
    const UnitModel* b = m_army.GetUnit(1, y);
    // Drawn before the unit behind is examined, so an empty second slot uses up a number too.
    const bool roll = Random().Roll(Settings().Tier2SwapChance());
    if (b && roll && b->Type != u.Type) {
      u.ChangeSlot(1, y, nullptr);
      UseUnitAction(UnitActionType::Move);
      return true;
    }
  }
  // A front ranged unit also leaves a row whose front enemy has no ranged attack, moving sideways
  // instead of back.
  if (e && HasRangedWeapon(u) && e->RangeAttackValue() < 1 && x == 0) return DidSwapToLeftOrRight(u);
  return false;
}

bool Tier2AIPlayer::WasCavalryUnitSwapNecessary(UnitModel& u, const UnitModel* e) {
  if (IsCavalry(u) && e && u.X() == 0 && CarriesSpears(*e)) return DidSwapToLeftOrRight(u);
  return false;
}

bool Tier2AIPlayer::WasSpearUnitSwapNecessary(UnitModel& u, const UnitModel* e) {
  // Spearmen facing neither cavalry nor other spears are free to be useful in a neighbouring row.
  if (!IsCavalry(u) && u.X() == 0 && e && CarriesSpears(u) && !CarriesSpears(*e) && !IsCavalry(*e))
    return DidSwapToLeftOrRight(u);
  return false;
}

bool Tier2AIPlayer::WasMeleeUnitSwapNecessary(UnitModel& u, const UnitModel* e) {
  if (u.X() == 0 && !IsCavalry(u) && e && !CarriesSpears(u) && IsCavalry(*e)) return DidSwapToLeftOrRight(u);
  return false;
}

bool Tier2AIPlayer::DidSwapToLeftOrRight(UnitModel& u) {
  const int32_t y = u.Y();
  // The lower row is preferred, and the higher one is tried only if that fails. From row 0 the
  // first try is row -1, which is refused before any draw.
  return DidSwapTo(u, y - 1) || DidSwapTo(u, y + 1);
}

bool Tier2AIPlayer::DidSwapTo(UnitModel& u, int32_t y) {
  if (y < 0 || y > 2) return false;
  if (!u.CanChangeSlotTo(0, y, false)) return false;
  const UnitModel* b = m_army.GetAliveUnit(0, y);
  if (!b) return false;
  const std::string toKey = SwapKey(u.UniqueID, y);
  // Has to be built before ChangeSlot, while the unit still reports the row it leaves.
  const std::string fromKey = SwapKey(u.UniqueID, u.Y());
  auto cooldown = m_lastSwapList.find(toKey);
  if (cooldown != m_lastSwapList.end() && cooldown->second.Timer > Fixed32::Zero) return false;
  if (!IsUnitActionReadyAtLeast(UnitActionType::Move)) {
    TryUseOverwhelmPower();
    return false;
  }
  // The roll stands first, so it is taken even when both units are of the same type and the swap
  // is refused.
  if (!Random().Roll(Settings().Tier2SwapChance()) || b->Type == u.Type) return false;
  u.ChangeSlot(0, y, nullptr);
  UseUnitAction(UnitActionType::Move);
  const Tier2AISwaptimer timer(Settings().Tier2SwapCooldownTimer());
  // Both rows are blocked for this unit: after unit 7 moves from row 1 to row 0, "7_0" and "7_1"
  // are set, so it cannot swing straight back.
  m_lastSwapList.insert_or_assign(toKey, timer);
  m_lastSwapList.insert_or_assign(fromKey, timer);
  return true;
}

// ---- taunts ----

void Tier2AIPlayer::UpdateTauntEnemies(Fixed32 deltaTime) {
  if (!CountDown(m_delayToNextTaunt, deltaTime)) return;
  using S = UnitStateType;
  for (UnitModel* u : Snapshot(m_army.EnabledAliveUnits)) {
    if (!IsUnitActionReadyAtLeast(UnitActionType::Taunt)) {
      TryUseOverwhelmPower();
      return;
    }
    const S state = u->State();
    if (state == S::March || state == S::Charge || state == S::MeleeFight || state == S::MeleeTaunt ||
        state == S::Taunted)
      continue;
    const UnitModel* front = EnemyArmy().GetUnit(0, u->Y());
    // Only a unit with no living enemy at the front of its own row looks for one to taunt.
    if (front && front->IsAlive()) continue;
    UnitModel* t = GetBestTauntTarget(*u);
    if (!t) continue;
    const UnitModel* c = t->Enemy();
    if (c && c->Type == u->Type && AliveCount(*c) > AliveCount(*u) / 2) return;
    u->TauntEnemy(*t);
    UseUnitAction(UnitActionType::Taunt);
  }
  m_delayToNextTaunt = m_overwhelmUsed ? Fixed32::One : Settings().TauntTime();
}

UnitModel* Tier2AIPlayer::GetBestTauntTarget(const UnitModel& u) const {
  // Starting at zero means only a positive score is accepted; otherwise there is no target.
  int64_t best = 0;
  UnitModel* target = nullptr;
  for (UnitModel* t : EnemyArmy().EnabledAliveUnits) {
    if (std::abs(int64_t{u.Y()} - t->Y()) != 1 || t->IsMeleeTaunting() || t->IsTaunted() || !u.CanTaunt(*t))
      continue;
    const UnitModel* c = t->Enemy();
    int32_t score = 0;
    // The score stays 0 when the enemy's present opponent has a better margin against it than this
    // unit would. Otherwise each side's match score is weighted by its soldiers: 20 spearmen
    // against 15 riders give 9 * 20 - 7 * 15 = 75, but against 30 riders 180 - 210 = -30, and the
    // taunt is not made.
    if (!(t->IsMeleeFighting() && c &&
          ScoreUnitMatch(*c, *t) - ScoreUnitMatch(*t, *c) > ScoreUnitMatch(u, *t) - ScoreUnitMatch(*t, u)))
      score = Wrap32(int64_t{ScoreUnitMatch(u, *t)} * AliveCount(u) - int64_t{ScoreUnitMatch(*t, u)} * AliveCount(*t));
    if (score > best) {
      best = score;
      target = t;
    }
  }
  return target;
}

}  // namespace VozazaradAderaz
