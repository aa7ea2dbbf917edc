// The unit's share of hand-to-hand fighting: pairing its soldiers with the
// enemy's, the melee-line states (fighting, waiting, ranging, taunting,
// taunted), the taunt that pulls an enemy into a fight and the fright that
// makes soldiers flee. The blows themselves are the soldiers' and their
// fights' (SoldierMelee.cpp, MeleeFight.cpp).
#include <algorithm>
#include <vector>

#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/TuningAccess.h"
#include "battle/sim/UnitModel.h"

namespace VozazaradAderaz {

namespace {

bool Conflicts(const UnitModel::FightOpportunity& c, const UnitModel::FightOpportunity& best) {
  if (c.Soldier1 == best.Soldier1) return true;
  if (c.Soldier1 == best.Soldier2 &&
      (c.Soldier2 == best.Soldier1 || c.Soldier1SlotIndex == best.Soldier2SlotIndex))
    return true;
  if (c.Soldier2 == best.Soldier1 && c.Soldier2SlotIndex == best.Soldier1SlotIndex) return true;
  return c.Soldier2 == best.Soldier2 && c.Soldier2SlotIndex == best.Soldier2SlotIndex;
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

  const bool ownCavalry = IsCavalry();
  const bool enemyCavalry = enemy->IsCavalry();
  std::vector<FightOpportunity> candidates;
  auto slotsOf = [](SoldierModel& soldier, auto&& each) {
    for (int32_t i = 0; i < soldier.MeleeFightSlotCount(nullptr); ++i)
      if (soldier.MeleeSlotIsEmpty(i)) each(i);
  };
  for (SoldierModel* s : AliveSoldiers) {
    if (s->HasMeleeMoveTarget()) continue;
    for (SoldierModel* e : enemy->AliveSoldiers) {
      if (e->HasMeleeMoveTarget()) continue;
      if (!s->CanMeleeFightEnemy(*e) && !e->CanMeleeFightEnemy(*s)) continue;
      if (s->HasMeleeFight() || e->HasMeleeFight()) {
        SoldierModel& joiner = s->HasMeleeFight() ? *e : *s;
        SoldierModel& host = s->HasMeleeFight() ? *s : *e;
        if (joiner.Unit->IsCavalry()) {
          slotsOf(joiner, [&](int32_t i) {
            slotsOf(host, [&](int32_t j) {
              candidates.push_back(
                  {&joiner, i, &host, j, distance(joiner.GetMeleeSlotPosition(i), host.GetMeleeSlotPosition(j))});
            });
          });
        } else {
          slotsOf(host, [&](int32_t j) {
            candidates.push_back({&joiner, 0, &host, j, distance(joiner.Position(), host.GetMeleeSlotPosition(j))});
          });
        }
      } else if (ownCavalry && enemyCavalry) {
        slotsOf(*s, [&](int32_t i) {
          slotsOf(*e, [&](int32_t j) {
            candidates.push_back({s, i, e, j, distance(s->GetMeleeSlotPosition(i), e->GetMeleeSlotPosition(j))});
          });
        });
      } else if (ownCavalry || enemyCavalry) {
        SoldierModel& c = ownCavalry ? *s : *e;
        SoldierModel& f = ownCavalry ? *e : *s;
        slotsOf(c, [&](int32_t j) {
          candidates.push_back({&f, 0, &c, j, distance(f.Position(), c.GetMeleeSlotPosition(j))});
        });
      } else {
        candidates.push_back(
            {s, 0, e, 0, distance(s->Position(), e->Position()) - s->MeleeFightDistance(enemyCavalry)});
      }
    }
  }

  while (!candidates.empty()) {
    std::size_t bestIndex = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i)
      if (candidates[i].Distance < candidates[bestIndex].Distance) bestIndex = i;
    FightOpportunity best = candidates[bestIndex];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(bestIndex));
    std::erase_if(candidates, [&](const FightOpportunity& c) { return Conflicts(c, best); });
    best.Soldier1->ClaimMeleeTarget(best.Soldier1SlotIndex, *best.Soldier2, best.Soldier2SlotIndex);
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
