// The unit's share of hand-to-hand fighting: pairing its soldiers with the
// enemy's, the melee-line states (fighting, waiting, ranging, taunting,
// taunted), the taunt that pulls an enemy into a fight and the fright that
// makes soldiers flee. The blows themselves are the soldiers' and their
// fights' (SoldierMelee.cpp, MeleeFight.cpp).
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/TuningAccess.h"
#include "battle/sim/UnitModel.h"

namespace VozazaradAderaz {

namespace {

// The indices of the distances in ascending order, equal ones in their own
// order: a stable radix sort of the raw values above the smallest, a byte a
// pass (a comparison sort for few distances or a spread of more than 2^32).
std::vector<uint32_t> ByDistance(const std::vector<Fixed32>& distances) {
  const std::size_t n = distances.size();
  std::vector<uint32_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
  if (n < 2) return order;
  int64_t lowest = distances[0].RawValue(), highest = lowest;
  for (Fixed32 d : distances) {
    lowest = std::min(lowest, d.RawValue());
    highest = std::max(highest, d.RawValue());
  }
  const uint64_t spread = static_cast<uint64_t>(highest) - static_cast<uint64_t>(lowest);
  if (n < 64 || spread >> 32 != 0) {
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return distances[a] < distances[b]; });
    return order;
  }
  std::vector<uint32_t> keys(n);
  for (std::size_t i = 0; i < n; ++i)
    keys[i] = static_cast<uint32_t>(static_cast<uint64_t>(distances[i].RawValue()) - static_cast<uint64_t>(lowest));
  std::vector<uint32_t> next(n);
  for (int shift = 0; shift < 32 && (spread >> shift) != 0; shift += 8) {
    std::array<uint32_t, 257> start{};
    for (uint32_t i : order) ++start[((keys[i] >> shift) & 0xFFu) + 1];
    for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    for (uint32_t i : order) next[start[(keys[i] >> shift) & 0xFFu]++] = i;
    order.swap(next);
  }
  return order;
}

}  // namespace

// ---- melee step and pairing ----

void UnitModel::UpdateMelee() {
  UnitModel* enemy = Enemy();
  if (!enemy || enemy->IsDead()) {
    Frightened(false);
    bool wait = (Army->EnemyArmy && Army->EnemyArmy->IsDead()) || CurrentState.SwapUnit != NoUnit;
    ChangeState(wait ? StateType::MeleeWait : StateType::Regroup);
    return;
  }
  if (enemy->IsMeleeFighting()) {
    if (CurrentState.TryFrightenMeleeEnemy) {
      TryToBattleCryEnemy();
      TryToWarCryEnemy();
      CurrentState.TryFrightenMeleeEnemy = false;
    }
    UpdateFightOpportunities();
  }
  CreateReinforcements();
  bool againstEnemy = (static_cast<uint32_t>(m_simulation->TimestepIndex()) & 2u) != 0;
  ResolveCollisons(againstEnemy ? *enemy : *this, Fixed32::One);
}

void UnitModel::UpdateFightOpportunities() {
  UnitModel* enemy = Enemy();
  if (!enemy || UniqueID >= enemy->UniqueID) return;
  Vector2D offset = CurrentState.MeleeOverlayPositions ? AliveCentrePosition() - enemy->AliveCentrePosition() : Vector2D();
  CurrentState.MeleeOverlayPositions = false;
  auto distance = [&](Vector2D first, Vector2D second) { return (first - second - offset).Magnitude(); };

  // Nothing changes a soldier or a fight until the pairings are claimed at the
  // end, so what each soldier brings to a pairing is read once, and only when
  // first needed: whether an enemy may fight it (SoldierModel::
  // CanMeleeFightEnemy taken apart) and its free melee places with their
  // positions.
  struct Place {
    int32_t index;
    Vector2D position;
  };
  struct Facts {
    SoldierModel* soldier = nullptr;
    bool hasFight = false;   // it is in a fight, so it may not start another
    bool open = false;       // not fleeing, and its unit is not taunted
    bool fightRead = false;  // the next five are read
    bool fightless = true;   // no fight in progress under its fight id
    bool canLeave = false;   // its fight lets it leave
    bool joinable = false;   // its fight's first fighter of its side takes a newcomer,
    bool freePlace = false;  // with a free place or
    const SoldierModel* host = nullptr;  // with the newcomer already in one of its places
    bool placesRead = false;
    std::size_t firstPlace = 0;
    std::size_t placeCount = 0;
  };
  std::vector<Place> places;
  auto placesOf = [&](Facts& f, auto&& each) {
    if (!f.placesRead) {
      f.placesRead = true;
      f.firstPlace = places.size();
      const int32_t count = f.soldier->MeleeFightSlotCount(nullptr);
      for (int32_t i = 0; i < count; ++i)
        if (f.soldier->MeleeSlotIsEmpty(i)) places.push_back({i, f.soldier->GetMeleeSlotPosition(i)});
      f.placeCount = places.size() - f.firstPlace;
    }
    // By value: reading another soldier's places may move the list.
    for (std::size_t k = f.firstPlace; k < f.firstPlace + f.placeCount; ++k) each(Place(places[k]));
  };
  // Whether a may fight x; newcomersEnemySide is the side of x, seen from a's unit.
  auto canFight = [](const Facts& a, Facts& x, SideType newcomersEnemySide) {
    if (a.hasFight || !x.open) return false;
    if (!x.hasFight) return true;  // no fight id, so no fight
    if (!x.fightRead) {
      x.fightRead = true;
      if (const MeleeFight* fight = x.soldier->CurrentMeleeFight()) {
        x.fightless = false;
        x.canLeave = fight->SoldierCanLeaveFight(*x.soldier);
        const SoldierModel* first = fight->GetFighter(newcomersEnemySide);
        x.joinable = first && !fight->HasFriends(*first) && !fight->IsWaitingForSteal();
        if (x.joinable) {
          x.freePlace = first->HasFreeMeleeFightSlot();
          x.host = first;
        }
      }
    }
    if (x.fightless || x.canLeave) return true;
    return x.joinable && (x.freePlace || x.host->HasEnemyInMeleeSlot(*a.soldier));
  };
  // One table of the soldiers that may be paired: this unit's, then the
  // enemy's; and the enemy's that are in no fight, in the same order.
  std::vector<Facts> facts;
  facts.reserve(AliveSoldiers.size() + enemy->AliveSoldiers.size());
  auto factsOf = [](SoldierModel* x) {
    Facts f;
    f.soldier = x;
    f.hasFight = x->HasMeleeFight();
    f.open = !x->IsFleeing() && !x->Unit->IsTaunted();
    return f;
  };
  bool anyOwnWithoutFight = false;
  for (SoldierModel* s : AliveSoldiers)
    if (!s->HasMeleeMoveTarget()) {
      facts.push_back(factsOf(s));
      anyOwnWithoutFight |= !facts.back().hasFight;
    }
  const std::size_t ownCount = facts.size();
  std::vector<uint32_t> enemiesWithoutFight;
  for (SoldierModel* e : enemy->AliveSoldiers)
    if (!e->HasMeleeMoveTarget()) {
      facts.push_back(factsOf(e));
      if (!facts.back().hasFight) enemiesWithoutFight.push_back(static_cast<uint32_t>(facts.size() - 1));
    }
  // Only a soldier in no fight may start one.
  if (!anyOwnWithoutFight && enemiesWithoutFight.empty()) return;

  // The candidate pairings in the order of the walk over both units.
  struct Candidate {
    uint32_t first, second;  // soldiers, by their place in the table
    int32_t firstPlace, secondPlace;
  };
  std::vector<Candidate> candidates;
  std::vector<Fixed32> distances;
  auto add = [&](std::size_t first, int32_t firstPlace, std::size_t second, int32_t secondPlace, Fixed32 d) {
    candidates.push_back({static_cast<uint32_t>(first), static_cast<uint32_t>(second), firstPlace, secondPlace});
    distances.push_back(d);
  };
  const bool ownCavalry = IsCavalry();
  const bool enemyCavalry = enemy->IsCavalry();
  auto pair = [&](std::size_t si, std::size_t ei) {
    Facts& fs = facts[si];
    Facts& fe = facts[ei];
    if (!canFight(fs, fe, EnemySide()) && !canFight(fe, fs, enemy->EnemySide())) return;
    if (fs.hasFight || fe.hasFight) {
      const std::size_t joiner = fs.hasFight ? ei : si;
      const std::size_t host = fs.hasFight ? si : ei;
      if (facts[joiner].soldier->Unit->IsCavalry()) {
        placesOf(facts[joiner], [&](Place i) {
          placesOf(facts[host], [&](Place j) { add(joiner, i.index, host, j.index, distance(i.position, j.position)); });
        });
      } else {
        placesOf(facts[host], [&](Place j) {
          add(joiner, 0, host, j.index, distance(facts[joiner].soldier->Position(), j.position));
        });
      }
    } else if (ownCavalry && enemyCavalry) {
      placesOf(fs, [&](Place i) {
        placesOf(facts[ei], [&](Place j) { add(si, i.index, ei, j.index, distance(i.position, j.position)); });
      });
    } else if (ownCavalry || enemyCavalry) {
      const std::size_t c = ownCavalry ? si : ei;
      const std::size_t f = ownCavalry ? ei : si;
      placesOf(facts[c], [&](Place j) { add(f, 0, c, j.index, distance(facts[f].soldier->Position(), j.position)); });
    } else {
      add(si, 0, ei, 0,
          distance(fs.soldier->Position(), fe.soldier->Position()) - fs.soldier->MeleeFightDistance(enemyCavalry));
    }
  };
  // A soldier in a fight pairs only with enemies in none.
  for (std::size_t si = 0; si < ownCount; ++si) {
    if (facts[si].hasFight) {
      for (uint32_t ei : enemiesWithoutFight) pair(si, ei);
    } else {
      for (std::size_t ei = ownCount; ei < facts.size(); ++ei) pair(si, ei);
    }
  }
  if (candidates.empty()) return;

  // The pairings are taken closest first (of equal distances the earlier
  // one), each unless it conflicts with one taken before it: the same
  // pairings, claimed in the same order, as taking the closest one left and
  // striking out those that conflict with it, again and again. A pairing
  // conflicts with a taken one when it has the same first soldier; when its
  // first soldier is the taken one's second and either its second soldier is
  // the taken one's first or its first place is the taken one's second place;
  // or when its second soldier holds the same place as the taken one's first
  // or second soldier did.
  const std::vector<uint32_t> order = ByDistance(distances);
  // For each soldier: the place it holds as the first soldier of a taken
  // pairing (at most one), and the taken pairings in which it is the second.
  constexpr int32_t kNotFirst = INT32_MIN;
  struct AsSecond {
    uint32_t first;
    int32_t place;  // the second soldier's place
    int32_t next;   // the soldier's next entry, -1 for none
  };
  std::vector<int32_t> placeAsFirst(facts.size(), kNotFirst);
  std::vector<int32_t> asSecondHead(facts.size(), -1);
  std::vector<AsSecond> asSecond;
  for (uint32_t k : order) {
    const Candidate& c = candidates[k];
    if (placeAsFirst[c.first] != kNotFirst) continue;
    if (placeAsFirst[c.second] == c.secondPlace) continue;
    bool conflict = false;
    for (int32_t k = asSecondHead[c.first]; k >= 0 && !conflict; k = asSecond[static_cast<std::size_t>(k)].next)
      conflict = asSecond[static_cast<std::size_t>(k)].first == c.second ||
                 asSecond[static_cast<std::size_t>(k)].place == c.firstPlace;
    for (int32_t k = asSecondHead[c.second]; k >= 0 && !conflict; k = asSecond[static_cast<std::size_t>(k)].next)
      conflict = asSecond[static_cast<std::size_t>(k)].place == c.secondPlace;
    if (conflict) continue;
    placeAsFirst[c.first] = c.firstPlace;
    asSecond.push_back({c.first, c.secondPlace, asSecondHead[c.second]});
    asSecondHead[c.second] = static_cast<int32_t>(asSecond.size() - 1);
    facts[c.first].soldier->ClaimMeleeTarget(c.firstPlace, *facts[c.second].soldier, c.secondPlace);
  }
}

// ---- melee line ----

void UnitModel::UpdateMeleeWait(Fixed32 deltaTime) {
  if (CurrentState.InSlotChange) {
    UpdateSlotChange(deltaTime);
    return;
  }
  if (X() >= 1) {
    ChangeState(StateType::Wait);
    return;
  }
  if (Army->IsFinished()) return;
  UnitModel* enemy = Enemy();
  if (enemy && !enemy->IsRegrouping()) {
    ChangeState(StateType::MeleeFight);
    return;
  }
  ResolveCollisons(*this, Fixed32::One);
  CreateReinforcements();
  UnitModel* front = GetAliveEnemyUnitInFront();
  if (front) {
    if (front->X() == X() && front->Y() == Y()) {
      if (front->IsMeleeWaiting()) {
        SetEnemy(front);
        front->SetEnemy(this);
        ChangeState(StateType::MeleeFight);
      }
    } else if (front->IsSwarmed() && HasRangeAttack()) {
      TurnToRangedFire();
    }
    return;
  }
  UnitModel* above = nullptr;
  UnitModel* below = nullptr;
  GetVerticalEnemies(above, below);
  UnitModel* taken = above;
  if (above && below)
    taken = below->AliveSoldiers.size() < above->AliveSoldiers.size() ? below : above;
  else if (below)
    taken = below;
  if (taken) {
    taken->SetEnemy(this);
    SetEnemy(taken);
    CurrentState.Y = taken->Y();
    CurrentState.FrontPosition.y = Army->UnitStartPosition(X(), Y()).y;
    ChangeState(StateType::Regroup);
  } else if (HasRangeAttack()) {
    TurnToRangedFire();
  }
}

void UnitModel::TurnToRangedFire() {
  if (UnitModel* future = FutureRangeEnemy()) SetRangeAttackEnemy(future);
  ChangeState(StateType::MeleeRange);
}

void UnitModel::UpdateMeleeRange(Fixed32 deltaTime) {
  if (CurrentState.InSlotChange) {
    UpdateSlotChange(deltaTime);
    return;
  }
  const UnitModel* front = GetAliveEnemyUnitInFront();
  if ((front && !front->IsSwarmed()) || HasVerticalEnemies()) {
    CurrentState.RangeEnemy = NoUnit;
    ChangeState(StateType::MeleeWait);
    return;
  }
  if (CurrentState.RangeEnemy != NoUnit) TimestepUpdateRange(deltaTime);
  CreateReinforcements();
}

void UnitModel::GetVerticalEnemies(UnitModel*& above, UnitModel*& below) const {
  auto search = [&](int32_t direction) -> UnitModel* {
    for (int32_t step = 1; step <= 2; ++step) {
      int32_t lane = Y() + direction * step;
      if (lane < 0 || lane > 2) return nullptr;
      if (Army->GetEnabledAliveFrontUnit(lane)) return nullptr;
      UnitModel* candidate = Army->EnemyArmy ? Army->EnemyArmy->GetEnabledAliveFrontUnit(lane) : nullptr;
      if (!candidate) continue;
      bool inLine = candidate->IsMeleeWaiting() || candidate->IsMeleeRanging();
      return inLine && candidate->CurrentState.StateStartTimeStep >= CurrentState.StateStartTimeStep ? candidate
                                                                                                     : nullptr;
    }
    return nullptr;
  };
  above = search(1);
  below = search(-1);
}

bool UnitModel::HasVerticalEnemies() const {
  UnitModel* above = nullptr;
  UnitModel* below = nullptr;
  GetVerticalEnemies(above, below);
  return above || below;
}

// ---- taunts ----

bool UnitModel::CanTaunt(const UnitModel& target) const {
  if (CurrentState.InSlotChange || HasRangeAttack() || !IsMeleeWaiting() || GetAliveEnemyUnitInFront()) return false;
  if (!target.IsEnabled() || !target.IsAlive() || target.Army == Army || !IsInAdjacentLane(target) ||
      target.CurrentState.InSlotChange || target.IsSwarmed())
    return false;
  if (target.IsWaiting()) return true;
  return target.IsMeleeFighting() && !target.Army->GetAliveUnit(target.X() + 1, target.Y());
}

bool UnitModel::CanTauntAnyone() const {
  if (!Army->EnemyArmy) return false;
  return std::any_of(Army->EnemyArmy->EnabledAliveUnits.begin(), Army->EnemyArmy->EnabledAliveUnits.end(),
                     [&](const UnitModel* u) { return CanTaunt(*u); });
}

void UnitModel::TauntEnemy(UnitModel& enemyUnit) {
  SetEnemy(&enemyUnit);
  CurrentState.TauntedEnemy = enemyUnit.UniqueID;
  ChangeState(StateType::MeleeTaunt);
  enemyUnit.CurrentState.RangeEnemy = NoUnit;
  enemyUnit.CurrentState.TauntingEnemy = UniqueID;
  enemyUnit.ChangeState(StateType::Taunted);
}

void UnitModel::UpdateTaunt() {
  UnitModel* enemy = Enemy();
  if (!enemy) return;
  if (enemy->UniqueID == CurrentState.TauntedEnemy && enemy->IsAlive()) {
    if (enemy->IsMeleeWaiting() || AnySoldiersInMeleeFight()) {
      CurrentState.TauntedEnemy = NoUnit;
      enemy->SetEnemy(this);
      ChangeState(StateType::MeleeFight);
    } else {
      CreateReinforcements();
    }
    return;
  }
  CurrentState.Enemy = NoUnit;
  CurrentState.TauntedEnemy = NoUnit;
  ChangeState(StateType::MeleeWait);
}

void UnitModel::UpdateTaunted() {
  if (UnitModel* taunter = Lookup(CurrentState.TauntingEnemy)) {
    if (AnySoldiersInMeleeFight()) return;
    if (UnitModel* old = Enemy()) old->SetEnemy(nullptr);
    CurrentState.X = 0;
    SetEnemy(taunter);
    CurrentState.TauntingEnemy = NoUnit;
    CurrentState.Y = taunter->Y();
    CurrentState.FrontPosition = taunter->CurrentState.FrontPosition;
    ChangeState(StateType::Regroup);
    return;
  }
  UnitModel* enemy = Enemy();
  if (!enemy || !enemy->IsAlive()) {
    ChangeState(StateType::Regroup);
    return;
  }
  if (AnySoldiersInMeleeFight()) {
    ChangeState(StateType::MeleeFight);
    return;
  }
  CurrentState.X = 0;
  CurrentState.Y = enemy->Y();
  CurrentState.FrontPosition = enemy->CurrentState.FrontPosition;
  CreateReinforcements();
}

// ---- fright ----

void UnitModel::Frightened(bool value) {
  if (CurrentState.Frightened == value) return;
  CurrentState.Frightened = value;
  if (!value) return;
  CurrentState.MeleeDelayToNextFleeCheck = Fixed32::Two;
  EndPower();
}

int32_t UnitModel::GetEquipmentValue(EquipmentItemType itemType) const {
  if (!BattleSystemSetup::IsMedalPaidFor(InstanceSettings, itemType)) return 0;
  return TuningRead(Army->Tuning(), [&](const BattleSystemSetup& t) { return t.GetEquipmentValue(itemType); });
}

bool UnitModel::RollUnshakable() const {
  Fixed32 chance = Fixed32(GetEquipmentValue(EquipmentItemType::StDavidMedal)) / Fixed32::OneHundred;
  return chance > Fixed32::Zero && m_simulation->Random.Roll(chance);
}

void UnitModel::FrightenEnemy() {
  UnitModel* enemy = Enemy();
  if (!enemy) return;
  enemy->Frightened(true);
  enemy->EndActiveSkill();
  enemy->EndPower();
}

void UnitModel::TryToWarCryEnemy() {
  if (CurrentState.ActivePowerType != PowerType::WarCry) return;
  UnitModel* enemy = Enemy();
  if (enemy && !enemy->RollUnshakable()) FrightenEnemy();
}

void UnitModel::TryToBattleCryEnemy() {
  if (ActiveSkillType != SkillType::BattleCry || !IsMeleeFighting() || !HasActiveActiveSkill()) return;
  UnitModel* enemy = Enemy();
  if (enemy && enemy->IsMeleeFighting() && !enemy->RollUnshakable()) FrightenEnemy();
}

Fixed32 UnitModel::FleeChance() const {
  const UnitModel* enemy = Enemy();
  if (!enemy) return Fixed32::Zero;
  auto warCryValue = [&](int32_t rank) {
    if (rank == 0) return 0;
    return TuningRead(Army->Tuning(), [&](const BattleSystemSetup& t) {
      return t.GetPowerValue(PowerType::WarCry, rank, nullptr, UnitType::None);
    });
  };
  Fixed32 w(warCryValue(Army->EnemyArmy ? Army->EnemyArmy->GetPowerRank(PowerType::WarCry) : 0));
  Fixed32 b = enemy->ActiveSkillType == SkillType::BattleCry ? Fixed32(warCryValue(enemy->ActiveSkillRank))
                                                             : Fixed32::Zero;
  return Fixed32::Max(w, b) / Fixed32::OneHundred;
}

}  // namespace VozazaradAderaz
