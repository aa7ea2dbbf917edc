/*
 * Runs one side's army in the battle simulation, from building it out of the configuration to the
 * end of the fight. Units, Artilleries and Powers own their objects, while AliveUnits and
 * EnabledAliveUnits hold plain pointers into Units and must follow each death, activation and
 * restore. Each Update settles the consumable, checks for defeat or victory, advances the phase
 * from waiting through two marches to the fight, and only then steps units, artillery and
 * recharges. Powers pass through a target test before they act and start recharging. A saved state
 * is matched to the objects by index, so it fits only an army built in the same way.
 */
#include "battle/sim/ArmyModel.h"

#include <algorithm>
#include <string>

#include "battle/sim/BattleSimulation.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/TuningAccess.h"
#include "engine/core/format.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/MasterType.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/UnitTypeInfo.h"

namespace VozazaradAderaz {

// ---- Power ----

Power::Power(const MilitaryConfig::PowerConfig& powerConfig, const BattleSystemSetup* battleSystemSetup)
    : m_type(powerConfig.Type),
      m_rank(powerConfig.Rank),
      m_cooldownBonus(powerConfig.PowerCooldownBonus()),
      m_masterEffects(powerConfig.MasterEffects ? *powerConfig.MasterEffects : std::vector<MasterEffectType>()),
      m_battleSystemSetup(battleSystemSetup) {}

// Reductions are multiplied, not added. A base of 100 s with a mastery value of 20 and a cooldown
// bonus of 10 gives 100 * 0.8 * 0.9 = 72 s.
Fixed32 Power::GetRefreshDuration(const BattleSystemSetup* settings, ConsumableType) const {
  Fixed32 d(TuningRead(settings, [&](const BattleSystemSetup& t) { return t.GetPowerRefreshDuration(m_type, m_rank); }));
  auto has = [&](MasterEffectType e) {
    return std::find(m_masterEffects.begin(), m_masterEffects.end(), e) != m_masterEffects.end();
  };
  // At most one mastery effect applies: the superior one is tested first and replaces the normal
  // one when both are present.
  MasterEffectType effect = MasterEffectType::None;
  if (has(MasterEffectType::SuperiorPowerCooldownReduction))
    effect = MasterEffectType::SuperiorPowerCooldownReduction;
  else if (has(MasterEffectType::PowerCooldownReduction))
    effect = MasterEffectType::PowerCooldownReduction;
  if (effect != MasterEffectType::None) {
    int32_t value = TuningRead(m_battleSystemSetup,
                               [&](const BattleSystemSetup& t) { return t.GetMasterDetailsByEffect(effect).EffectValue; });
    d = d * (Fixed32::One - Fixed32(value) / Fixed32::OneHundred);
  }
  return d * (Fixed32::One - Fixed32(m_cooldownBonus) / Fixed32::OneHundred);
}

// ---- state records ----

void ArmyModel::ModelState::HashInto(StateHasher& h) const {
  h.Add(State);
  h.Add(StateDuration);
  h.Add(StateTimeLeft);
  h.Add(FrontLinePositionX);
  h.Add(ScoutPowerTimeLeft);
  h.Add(ScoutPowerTargetUnitID);
  h.Add(UsedPowers);
  h.Add(PerfectChargeCount);
  h.Add(ArtilleryKillCount);
  h.Add(ConsumableApplied);
}

void ArmyModel::TimelineInfo::HashInto(StateHasher& h) const {
  State.HashInto(h);
  // Each list's length goes in before its elements, which keeps the boundary between neighbouring
  // lists part of the hash.
  h.Count(UnitInfos.size());
  for (const auto& u : UnitInfos) u.HashInto(h);
  h.Count(ArtilleryInfos.size());
  for (const auto& a : ArtilleryInfos) a.HashInto(h);
  h.Count(PowerInfos.size());
  for (const auto& p : PowerInfos) p.HashInto(h);
  h.Count(UnitActionInfos.size());
  for (const auto& a : UnitActionInfos) a.HashInto(h);
}

// ---- construction ----

int32_t ArmyModel::MercenaryTier(UnitType mercenariesType, int32_t armyRank) {
  // Picts have just two tiers, split at rank 24. For the others the thresholds are tested from the
  // top down, so rank 13 gives tier 0, 14 gives 1, 20 gives 2 and 24 gives 3.
  if (mercenariesType == UnitType::PictMercenaries) return armyRank < 24 ? 1 : 2;
  if (armyRank > 23) return 3;
  if (armyRank > 19) return 2;
  if (armyRank > 13) return 1;
  return 0;
}

// Adds up the army's Reinforce value, the unit's own skill value if that skill is one of three,
// and a bonus for each counted unit with a brotherhood skill that matches this unit's kind.
// Reinforce 20 and a Rally value of 10 give 30 before such bonuses.
int32_t ArmyModel::ReserveSoldierCount(const MilitaryConfig& militaryConfig, const MilitaryConfigUnit& unit,
                                       const BattleSystemSetup* tuning) {
  return TuningRead(tuning, [&](const BattleSystemSetup& t) {
    // The sum is made in unsigned arithmetic, so an overflow wraps around instead of being
    // undefined behaviour.
    auto add = [](int32_t a, int32_t b) {
      return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    };
    int32_t n = TuningRead(&t, [&](const BattleSystemSetup& s) {
      return s.GetPowerValue(PowerType::Reinforce, militaryConfig.GetAssignedPowerRank(PowerType::Reinforce),
                             nullptr, UnitType::None);
    });
    SkillType skill = TuningRead(&t, [&](const BattleSystemSetup& s) { return unit.GetActiveSkillType(s); });
    if (skill == SkillType::Rally || skill == SkillType::RiderBrotherhood || skill == SkillType::FeatherBrotherhood)
      n = add(n, TuningRead(&t, [&](const BattleSystemSetup& s) { return unit.GetActiveSkillValue(s); }));
    const BattleSystemSetup::UnitSetup* setup =
        TuningRead(&t, [&](const BattleSystemSetup& s) { return s.GetUnitSetup(unit.Type(), unit.TierIndex()); });
    // A unit without a setup entry has no known weapon and gets no bow bonus; the rest of its sum
    // stands.
    if (setup) {
      RangeWeaponType w = setup->RangeWeapon;
      if (w == RangeWeaponType::LongBow || w == RangeWeaponType::CompositeBow || w == RangeWeaponType::Crossbow)
        n = add(n, FeatherBrotherhoodSkillReinforceOtherUnitsValue *
                       TuningRead(&t, [&](const BattleSystemSetup& s) {
                         return militaryConfig.GetAssignedUnitCountWithSkill(SkillType::FeatherBrotherhood, s,
                                                                             unit.ID());
                       }));
    }
    if (UnitTypeInfo::IsCavalry(unit.Type()))
      n = add(n, RiderBrotherhoodSkillReinforceOtherUnitsValue *
                     TuningRead(&t, [&](const BattleSystemSetup& s) {
                       return militaryConfig.GetAssignedUnitCountWithSkill(SkillType::RiderBrotherhood, s, unit.ID());
                     }));
    return n;
  });
}

// The order of the steps matters: the tuning pointer is set before powers and reserves read it,
// and the mercenary type is settled before the mercenary unit is built. A null configuration
// leaves an army with nothing but the mercenary unit.
ArmyModel::ArmyModel(BattlefieldModel& battlefield, SideType side, MilitaryConfig* militaryConfig,
                     int32_t idleDuration, Vector2D initialFrontlinePosition, int32_t firstUnitID, bool isPVP)
    : ForwardX(side == SideType::Left ? Fixed32::One : -Fixed32::One),
      Side(side),
      Battlefield(&battlefield),
      StartPosition(initialFrontlinePosition) {
  BattleSimulation& sim = *battlefield.Simulation;
  m_battleSystemSettings = sim.BattleSystemSettings.get();
  if (militaryConfig) {
    AITier = militaryConfig->AITier();
    if (militaryConfig->HasMastery(MasterType::PictWarchief)) MercenariesType = UnitType::PictMercenaries;
    PowerCooldownReduction = militaryConfig->PowerCooldownReductionPercent();
  }
  CurrentState = ModelState{};
  CurrentState.FrontLinePositionX = initialFrontlinePosition.x;

  // Powers of rank zero or below are left out, so GetPower returns null for them just as for
  // powers that were not assigned.
  if (militaryConfig)
    for (const auto& p : militaryConfig->GetAssignedPowers())
      if (p && p->Rank > 0) Powers.push_back(std::make_unique<Power>(*p, m_battleSystemSettings));

  // The right side counts its soldiers from 1000, which keeps its first numbers apart from those
  // of the left side.
  int32_t soldierID = side == SideType::Left ? 0 : 1000;
  int32_t id = firstUnitID;
  if (militaryConfig) {
    MilitaryConfig& config = *militaryConfig;
    for (const auto& assigned : config.GetAssignedUnits()) {
      if (!assigned) continue;
      int32_t lane = assigned->SlotY;
      // In a player battle the right side's lanes are mirrored: lane 0 becomes 2, lane 1 stays and
      // lane 2 becomes 0.
      if (isPVP && side == SideType::Right) lane = 2 - lane;
      // The first unit in a slot keeps it, and a later assignment to the same slot is dropped. The
      // test comes after mirroring, since units are stored under the mirrored lane.
      if (GetUnit(assigned->SlotX, lane)) continue;
      const MilitaryConfigUnit* configured = config.GetUnit(assigned->ID);
      if (!configured) continue;
      if (UnitTypeInfo::IsArtillery(configured->Type())) {
        Artilleries.push_back(std::make_unique<ArtilleryModel>(configured->Type(), id, configured->RankIndex(), *this,
                                                               assigned->SlotX, lane, sim));
      } else {
        Units.push_back(std::make_unique<UnitModel>(*configured, *this, assigned->SlotX, lane, id, soldierID, sim,
                                                    ReserveSoldierCount(config, *configured, m_battleSystemSettings)));
      }
      // Units and artillery share one run of IDs. A skipped assignment uses none, so the run has
      // no gaps.
      ++id;
    }
  }

  // The mercenary reserve unit: last, at the first reserve rank of lane 0.
  int32_t armyRank = militaryConfig ? TuningRead(m_battleSystemSettings, [&](const BattleSystemSetup& t) {
    return militaryConfig->GetArmyRank(t);
  })
                                    : 0;
  // This unit is built whatever the configuration says. Consumable() later brings it to the front,
  // leaves it in reserve or withdraws it.
  MilitaryConfigUnit mercenaries;
  mercenaries.Type(MercenariesType);
  mercenaries.TierIndex(MercenaryTier(MercenariesType, armyRank));
  MilitaryConfig empty;
  Units.push_back(std::make_unique<UnitModel>(
      mercenaries, *this, 3, 0, MercenaryReservesID(), soldierID, sim,
      ReserveSoldierCount(militaryConfig ? *militaryConfig : empty, mercenaries, m_battleSystemSettings)));

  // The pointer lists can be filled only now that Units is complete.
  RecalculateUnitLists();
  // Overwhelm begins the battle on recharge, so it cannot open the fight; the other powers are not
  // delayed here. Without an Overwhelm power the call does nothing.
  StartPowerRecharge(PowerType::Overwhelm);
  CurrentState.State = StateType::Wait;
  CurrentState.StateDuration = CurrentState.StateTimeLeft = Fixed32(idleDuration);
}

// ---- slot positions ----

Vector2D ArmyModel::SlotDistance(int32_t dX, int32_t dY) const {
  // Higher slots lie further behind the front, so the X offset runs against ForwardX. With a unit
  // distance of 20, slot 2 is at -40 for the left side and at +40 for the right. Y is the same for
  // both sides.
  const BattleSimulationGlobalSetup& g = Battlefield->Simulation->GlobalSettings;
  auto mul = [](int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
  };
  return {Fixed32(-mul(dX, g.UnitDistanceX)) * ForwardX, Fixed32(mul(dY, g.UnitDistanceY))};
}

Vector2D ArmyModel::UnitStartPosition(int32_t slotX, int32_t slotY) const {
  Vector2D p = StartPosition + SlotDistance(slotX, slotY);
  // Reserve ranks, from slot 3 on, stand ten units further back than their slot alone would put
  // them.
  if (slotX >= 3) p.x += -ForwardX * Fixed32::Ten;
  return p;
}

bool ArmyModel::ArtilleryIsBlocking() const {
  if (IsWaiting()) return true;
  // Duration minus time left is the time already marched. With a 12 s march, 8 s left means 4 s
  // gone and still blocking, while 7 s left means 5 s and no longer blocking.
  if (IsPhase1Marching()) return CurrentState.StateDuration - CurrentState.StateTimeLeft < Fixed32::Five;
  return false;
}

UnitModel* ArmyModel::ScoutPowerTargetUnit() const {
  // The search covers the whole battlefield because a scouted unit may belong to the other army.
  // The stored ID is -1 when no target was given.
  return Battlefield->GetUnit(CurrentState.ScoutPowerTargetUnitID);
}

// ---- consumable ----

void ArmyModel::Consumable(ConsumableType value) {
  // The choice itself lies outside CurrentState, but the applied flag lies inside. When a state
  // from before the choice is restored, the flag is false again and the next Update applies the
  // stored consumable once more.
  m_consumable = value;
  m_consumableSet = true;
  CurrentState.ConsumableApplied = true;
  UnitModel* mercenaries = GetUnit(MercenaryReservesID());
  bool mercenaryConsumable = value == ConsumableType::SaxonMercenaries || value == ConsumableType::PictMercenaries ||
                             value == ConsumableType::VikingMercenaries;
  if (mercenaryConsumable) {
    // The mercenaries take the first lane with no unit at all in its front slot, and only that
    // one. If the three front slots are taken, they stay in reserve.
    for (int32_t lane = 0; lane < 3 && mercenaries; ++lane) {
      if (GetUnit(0, lane)) continue;
      mercenaries->ReserveCancelled(0, lane);
      EnabledAliveUnits.push_back(mercenaries);
      break;
    }
  } else {
    // With any other consumable, None included, the mercenaries leave both lists before being
    // cancelled. UpdateReserves walks AliveUnits, so it would otherwise still find them there.
    if (mercenaries) {
      auto drop = [&](std::vector<UnitModel*>& list) {
        auto it = std::find(list.begin(), list.end(), mercenaries);
        if (it != list.end()) list.erase(it);
      };
      drop(AliveUnits);
      drop(EnabledAliveUnits);
      mercenaries->ReserveCancelled();
    }
    // The speedup is the share of reload time saved: 6 s with the advisor against 8 s without
    // gives 1 - 6 / 8 = 0.25.
    if (value == ConsumableType::TacticalAdvisor)
      for (auto& piece : Artilleries)
        piece->SetReloadSpeedup(Fixed32::One - piece->GetReloadDuration(ConsumableType::TacticalAdvisor) /
                                                   piece->GetReloadDuration(ConsumableType::None));
  }
  SendArmyCompositionMetrics();
}

void ArmyModel::SendArmyCompositionMetrics() const {
  BattleSimulation& sim = *Battlefield->Simulation;
  if (!sim.MetricsTriggerSender) return;
  tsl::ordered_map<std::string, std::string> parameters;
  parameters["Unique_Battle_Id"] = sim.UniqueId;
  // One counter numbers units and artillery together and moves only when an entry is written, so
  // the keys have no gaps.
  int32_t n = 0;
  auto add = [&](int32_t uniqueID, int32_t x, int32_t y, UnitType type, int32_t rank) {
    std::string key = engine::format("Unit{}", n);
    parameters[key + "_ID"] = engine::format("{}", uniqueID);
    // Slot and lane are packed into one number: slot 2 in lane 1 gives 2 + 3 * 1 = 5.
    parameters[key + "_Pos"] = engine::format("{}", x + 3 * y);
    parameters[key + "_Type"] = std::string(engine::EnumNames<UnitType>::to_string(type));
    parameters[key + "_Rank"] = engine::format("{}", rank);
    ++n;
  };
  // Mercenaries are reported only while alive; regular units are reported in either case.
  for (const auto& u : Units)
    if (!u->IsMercenaries() || u->IsAlive()) add(u->UniqueID, u->X(), u->Y(), u->Type, u->InstanceSettings.TierIndex());
  for (const auto& a : Artilleries) add(a->ID, a->X, a->Y, a->Type, a->RankIndex);
  sim.MetricsTriggerSender->RecordMetricsTrigger(Side, BattleMetricsTriggerType::Battle_Army_Composition, parameters);
}

// ---- phases ----

void ArmyModel::ChangeState(StateType newState, Fixed32 stateDuration) {
  // The fields are set before the march hook runs. A duration of MaxValue marks a phase that is
  // left by a condition and not by its timer.
  CurrentState.State = newState;
  CurrentState.StateDuration = stateDuration;
  CurrentState.StateTimeLeft = stateDuration;
  if (newState == StateType::March1) StartMarch1State();
}

void ArmyModel::StartMarch1State() {
  BattleSimulation& sim = *Battlefield->Simulation;
  // The left army sets the delays for both sides. Opposing front units in a lane thus get the same
  // delay, and the lanes are shuffled once per battle step rather than once per army.
  if (sim.IsTutorial || Side != SideType::Left) return;
  int32_t lanes[3] = {0, 1, 2};
  // Shuffles the lanes by swapping a random entry into the last open place. Draws of 0 and then 1
  // turn 0, 1, 2 into 2, 1, 0, so lane 2 receives the first delay.
  for (int32_t n = 3; n >= 2; --n) {
    int32_t k = sim.Random.Next(n);
    std::swap(lanes[k], lanes[n - 1]);
  }
  for (int32_t k = 0; k < 3; ++k) {
    Fixed32 delay = sim.ChargeSettings.GetUnitChargeDelay(k);
    if (UnitModel* u = GetUnit(0, lanes[k])) u->CurrentState.ChargeStartDelay = delay;
    if (EnemyArmy)
      if (UnitModel* u = EnemyArmy->GetUnit(0, lanes[k])) u->CurrentState.ChargeStartDelay = delay;
  }
}

// The factor is multiplied once for each tiring period passed. With a period of 60 s and a
// slowdown of 2 it is 1 at exactly 60 s, 2 at 61 s and 4 at 121 s, because the comparison is
// strict.
Fixed32 ArmyModel::TirednessFactor(int32_t timestepIndex, Fixed32 timestep, int32_t timeToTired,
                                   int32_t tiredPowersTimesSlow) {
  Fixed32 f = Fixed32::One;
  // Without a positive tiring time the powers never tire (the loop would not end).
  if (timeToTired <= 0) return f;
  Fixed32 t = Fixed32(timestepIndex) * timestep;
  while (t > Fixed32(timeToTired)) {
    t -= Fixed32(timeToTired);
    f = f * Fixed32(tiredPowersTimesSlow);
  }
  return f;
}

void ArmyModel::Update(Fixed32 deltaTime) {
  BattleSimulation& sim = *Battlefield->Simulation;
  const BattleSimulationGlobalSetup& settings = sim.GlobalSettings;
  // If nothing was chosen before the first step, None is applied, which also settles what becomes
  // of the mercenaries.
  if (!m_consumableSet)
    Consumable(ConsumableType::None);
  else if (!CurrentState.ConsumableApplied)
    Consumable(m_consumable);

  // Units is searched rather than the lists, and a living reserve counts as standing, so an army
  // is not beaten while one is left.
  bool standing = std::any_of(Units.begin(), Units.end(),
                              [](const auto& u) { return (u->IsEnabled() || u->IsAlive()) && !u->IsDead(); });
  if (!standing) {
    // The army's own defeat is tested before the enemy's, so when neither side has a unit
    // standing, both end as FinishDead. MaxValue keeps the timer below from moving a finished army
    // on.
    ChangeState(StateType::FinishDead, Fixed32::MaxValue);
  } else if (EnemyArmy && EnemyArmy->CurrentState.State == StateType::FinishDead) {
    ChangeState(StateType::FinishAlive, Fixed32::MaxValue);
  } else if (IsPhase1Marching() || IsPhase2Marching()) {
    CurrentState.FrontLinePositionX += ForwardX * settings.ArmyMarchSpeed() * deltaTime;
  }

  // The timer is tested before time is taken off, so a phase ends in the step after it reaches
  // zero, and the overshoot is not carried into the next phase.
  if (CurrentState.StateTimeLeft <= Fixed32::Zero) {
    switch (CurrentState.State) {
      case StateType::Wait:
        // The length of the phase is distance over speed: 100 at a speed of 5 takes 20 s.
        ChangeState(StateType::March1, Fixed32(settings.ArmyFrontlineMarchDistance) / settings.ArmyMarchSpeed());
        break;
      case StateType::March1:
        // The front line is set back by one slot depth for the second march. With a distance of
        // 20, a left line at 200 goes to 180 and a right line at 800 goes to 820.
        CurrentState.FrontLinePositionX -= ForwardX * Fixed32(settings.UnitDistanceX);
        ChangeState(StateType::March2,
                    Fixed32(settings.ArmyOtherlineMarchDistance - settings.ArmyFrontlineMarchDistance) /
                        settings.ArmyMarchSpeed());
        break;
      case StateType::March2:
        ChangeState(StateType::Fight, Fixed32::MaxValue);
        // Reserves are checked in the very step the fight begins; after that the running timer
        // sends control through the branch below.
        UpdateReserves();
        break;
      case StateType::Fight:
        UpdateReserves();
        break;
      default:
        break;
    }
  } else {
    CurrentState.StateTimeLeft -= deltaTime;
    if (IsFighting()) UpdateReserves();
  }

  // Units and artillery run after the phase change, so they already act on this step's state and
  // front line.
  for (std::size_t i = 0; i < Units.size(); ++i) Units[i]->Update(deltaTime);
  for (std::size_t i = 0; i < Artilleries.size(); ++i) Artilleries[i]->Update(deltaTime);

  Fixed32 f = Fixed32::One;
  if (!sim.IsTutorial)
    f = TirednessFactor(sim.TimestepIndex(), settings.TimestepAsFixed32(), settings.TimeToTired,
                        settings.TiredPowersTimesSlow);
  // Dividing the step by the factor slows the powers: at a factor of 2 they recharge at half
  // speed. Unit actions get the full step and do not tire.
  for (auto& p : Powers) p->Update(deltaTime / f);
  for (auto& a : UnitActions) a.Update(deltaTime);

  if (ScoutPowerActive()) {
    CurrentState.ScoutPowerTimeLeft = Fixed32::Max(Fixed32::Zero, CurrentState.ScoutPowerTimeLeft - deltaTime);
    const UnitModel* target = ScoutPowerTargetUnit();
    // Scouting ends early once its target is dead or cannot be found, which includes a power
    // started without a target.
    if (!target || !target->IsAlive()) CurrentState.ScoutPowerTimeLeft = Fixed32::Zero;
  }
}

// Brings at most one reserve into the fight per call, so several open lanes fill over several
// steps. A regular unit is preferred, and mercenaries go in only when none of them can.
void ArmyModel::UpdateReserves() {
  UnitModel* chosen = nullptr;
  UnitModel* mercenaryCandidate = nullptr;
  for (UnitModel* u : AliveUnits) {
    // A unit waiting further back steps up when rank 3 of its lane is empty. One that moves from 4
    // to 3 passes the next test and can be chosen in this same call.
    if (u->X() >= 4 && !GetAliveUnit(3, u->Y())) u->CurrentState.X -= 1;
    if (u->X() != 3) continue;
    if (!u->IsMercenaries()) {
      if (CanActivateReserveInLane(u->Y())) {
        chosen = u;
        break;
      }
      continue;
    }
    // Mercenaries are not tied to a lane: they take the lowest one with room. The move is made at
    // once, with front position and soldiers following, even if a regular unit later in the list
    // is chosen instead.
    for (int32_t lane = 0; lane < 3; ++lane) {
      if (!CanActivateReserveInLane(lane)) continue;
      if (lane != u->Y()) {
        u->CurrentState.Y = lane;
        u->CurrentState.FrontPosition = UnitStartPosition(u->X(), lane);
        u->ResetSoldierPositionsToSlotPositions();
      }
      mercenaryCandidate = u;
      break;
    }
  }
  if (!chosen) chosen = mercenaryCandidate;
  if (!chosen) return;
  // Those queued behind the chosen unit in its lane close up by one rank, so 4 becomes 3. This
  // happens before activation, while the chosen unit still has its reserve rank to compare with.
  for (UnitModel* u : AliveUnits)
    if (u != chosen && u->Y() == chosen->Y() && u->X() > chosen->X()) u->CurrentState.X -= 1;
  chosen->ActivateReserve();
  // The lists are not rebuilt here, so the unit has to be added by hand; it is already in
  // AliveUnits, where it was found.
  EnabledAliveUnits.push_back(chosen);
}

// ---- unit actions and powers ----

void ArmyModel::StartUnitAction(UnitActionType actionType) {
  auto index = static_cast<std::size_t>(actionType);
  if (index >= UnitActions.size()) return;
  Fixed32 recharge(TuningRead(m_battleSystemSettings, [&](const BattleSystemSetup& t) {
    return t.GetUnitActionRechargeTime(static_cast<int32_t>(actionType));
  }));
  // The advisor's value is a percentage off: a value of 20 turns 10 s into 8 s. A missing table
  // entry counts as zero and changes nothing.
  if (m_consumable == ConsumableType::TacticalAdvisor) {
    int32_t value = TuningRead(m_battleSystemSettings, [](const BattleSystemSetup& t) {
      const auto& c = t.Consumables.value().at(static_cast<std::size_t>(ConsumableType::TacticalAdvisor));
      return c ? c->Value : 0;
    });
    recharge = recharge * (Fixed32::One - Fixed32(value) / Fixed32::OneHundred);
  }
  UnitActions[index].StartNormalRecharge(recharge);
}

Fixed32 ArmyModel::GetUnitActionRechargeProgress(UnitActionType actionType) const {
  auto index = static_cast<std::size_t>(actionType);
  // An action outside the table reports full progress, matching StartUnitAction, which ignores it.
  return index < UnitActions.size() ? UnitActions[index].RechargeProgress() : Fixed32::One;
}

Power* ArmyModel::GetPower(PowerType powerType) const {
  for (const auto& p : Powers)
    if (p->Type() == powerType) return p.get();
  return nullptr;
}

int32_t ArmyModel::GetPowerRank(PowerType powerType) const {
  const Power* p = GetPower(powerType);
  return p ? p->Rank() : 0;
}

int32_t ArmyModel::GetPowerValue(PowerType powerType, UnitType unitType) const {
  // A power the army does not have is worth zero, so callers can use the value without testing for
  // it first.
  const Power* p = GetPower(powerType);
  if (!p) return 0;
  return TuningRead(m_battleSystemSettings, [&](const BattleSystemSetup& t) {
    return t.GetPowerValue(p->Type(), p->Rank(), &p->MasterEffects(), unitType);
  });
}

// False also means that the army lacks the power. A caller that wants to know whether it is ready
// must test GetPower as well, as CanApplyPower does.
bool ArmyModel::IsPowerRecharging(PowerType powerType) const {
  const Power* p = GetPower(powerType);
  return p && p->RechargeProgress() < Fixed32::One;
}

void ArmyModel::StartPowerRecharge(PowerType powerType) {
  Power* p = GetPower(powerType);
  if (!p) return;
  Fixed32 d = p->GetRefreshDuration(m_battleSystemSettings, m_consumable);
  // The army-wide percentage comes off the duration that the power has already shortened: 80 s
  // with a reduction of 25 leaves 60 s.
  p->StartRecharge(d - (d * Fixed32(PowerCooldownReduction)) / Fixed32::OneHundred);
}

// Asks whether the power could be used on anyone at all. Overwhelm and Scout need no target here.
// For the rest both armies are searched, because Swarm is aimed at the enemy while the others are
// aimed at own units.
bool ArmyModel::CanApplyPower(PowerType powerType) const {
  if (!GetPower(powerType) || IsPowerRecharging(powerType)) return false;
  if (powerType == PowerType::Overwhelm || powerType == PowerType::Scout) return true;
  for (const UnitModel* u : EnabledAliveUnits)
    if (CanApplyPower(powerType, u)) return true;
  if (EnemyArmy)
    for (const UnitModel* u : EnemyArmy->EnabledAliveUnits)
      if (CanApplyPower(powerType, u)) return true;
  return false;
}

bool ArmyModel::CanApplyPower(PowerType powerType, const UnitModel* target) const {
  if (!target || !target->IsAlive() || target->IsReserve()) return false;
  if (!GetPower(powerType) || IsPowerRecharging(powerType)) return false;
  bool own = target->Side() == Side;
  // A charging unit that already has an opponent counts as engaged, which rules out every power
  // below except Scout.
  bool engaged = target->IsCharging() && target->Enemy() != nullptr;
  switch (powerType) {
    case PowerType::Overwhelm:
      return false;
    case PowerType::Reinforce:
      // Enough soldiers must have fallen to use the whole reinforcement: with a value of 20, a
      // unit with 19 dead is refused and one with 20 is accepted.
      return own && !engaged && target->DeadSoldierCount() >= GetPowerValue(PowerType::Reinforce, target->Type);
    case PowerType::Scout:
      return !own;
    case PowerType::ShieldWall:
      return own && !engaged && target->Shield() != ShieldType::None;
    // Swarm needs the fight phase and an enemy that waits or is at melee range, and it is refused
    // while that unit is changing slots.
    case PowerType::Swarm:
      return !own && IsFighting() && (target->IsWaiting() || target->IsMeleeRanging()) && !engaged &&
             !target->CurrentState.InSlotChange;
    case PowerType::TakeAim:
      return own && !engaged && target->HasRangeAttack() && target->InRangeMode();
    default:
      return own && !engaged;
  }
}

// A use that fails its test returns before anything changes, so it costs no recharge. Scout goes
// through the army-wide test, and its target may therefore be null.
void ArmyModel::TryApplyPower(PowerType powerType, UnitModel* targetUnit) {
  Power* power = GetPower(powerType);
  if (!power) return;
  if (powerType == PowerType::Overwhelm) {
    if (!CanApplyPower(PowerType::Overwhelm)) return;
    StartOverwhelmPower();
  } else if (powerType == PowerType::Scout) {
    if (!CanApplyPower(PowerType::Scout)) return;
    StartScoutPower(targetUnit);
  } else {
    if (!CanApplyPower(powerType, targetUnit)) return;
    int32_t duration = TuningRead(m_battleSystemSettings, [&](const BattleSystemSetup& t) {
      return t.GetPowerActiveDuration(powerType, power->Rank());
    });
    targetUnit->StartPower(powerType, duration);
  }
  // The recharge must start after the effect. Overwhelm switches all powers to instant recharge,
  // itself included, and this call then puts it back on its normal one.
  StartPowerRecharge(powerType);
  CurrentState.UsedPowers = true;
}

void ArmyModel::StartOverwhelmPower() {
  for (auto& a : UnitActions) a.ChangeToInstantRecharge();
  for (auto& p : Powers) p->ChangeToInstantRecharge();
}

void ArmyModel::StartScoutPower(UnitModel* targetUnit) {
  CurrentState.ScoutPowerTimeLeft = Fixed32(TuningRead(m_battleSystemSettings, [&](const BattleSystemSetup& t) {
    return t.GetPowerActiveDuration(PowerType::Scout, GetPowerRank(PowerType::Scout));
  }));
  // The ID is stored instead of a pointer, so the target can be saved and restored as part of the
  // state.
  CurrentState.ScoutPowerTargetUnitID = targetUnit ? targetUnit->UniqueID : -1;
}

// ---- lookups ----

UnitModel* ArmyModel::GetUnit(int32_t unitID) const {
  // Fallen units and reserves are found too, since Units keeps them; GetAliveUnit is the lookup
  // that leaves out the dead.
  for (const auto& u : Units)
    if (u->UniqueID == unitID) return u.get();
  return nullptr;
}

UnitModel* ArmyModel::GetUnit(int32_t slotX, int32_t slotY) const {
  for (const auto& u : Units)
    if (u->X() == slotX && u->Y() == slotY) return u.get();
  return nullptr;
}

UnitModel* ArmyModel::GetAliveUnit(int32_t slotX, int32_t slotY) const {
  for (UnitModel* u : AliveUnits)
    if (u->X() == slotX && u->Y() == slotY) return u;
  return nullptr;
}

ArtilleryModel* ArmyModel::GetArtillery(int32_t artilleryID) const {
  for (const auto& a : Artilleries)
    if (a->ID == artilleryID) return a.get();
  return nullptr;
}

ArtilleryModel* ArmyModel::GetArtillery(int32_t slotX, int32_t slotY) const {
  for (const auto& a : Artilleries)
    if (a->X == slotX && a->Y == slotY) return a.get();
  return nullptr;
}

UnitModel* ArmyModel::GetEnabledAliveFrontUnit(int32_t slotY) const {
  // The slot is the outer loop, so the unit nearest the front wins whatever the order of the list.
  // Reserve ranks, from 3 on, are not looked at.
  for (int32_t x = 0; x <= 2; ++x)
    for (UnitModel* u : EnabledAliveUnits)
      if (u->X() == x && u->Y() == slotY) return u;
  return nullptr;
}

UnitModel* ArmyModel::GetEnabledAliveRearUnit(int32_t slotY) const {
  for (int32_t x = 2; x >= 0; --x)
    for (UnitModel* u : EnabledAliveUnits)
      if (u->X() == x && u->Y() == slotY) return u;
  return nullptr;
}

bool ArmyModel::CanActivateReserveInLane(int32_t slotY) const {
  // An empty lane has room. Otherwise its rearmost fighting unit must stand ahead of
  // FrontLineSlotX(): if that is 2, a rear unit in slot 1 leaves room and one in slot 2 does not.
  const UnitModel* rear = GetEnabledAliveRearUnit(slotY);
  return !rear || rear->X() < FrontLineSlotX();
}

// The unit leaves only the two pointer lists. It stays in Units, so the loop in Update and lookups
// by ID keep working when it dies in the middle of a step.
void ArmyModel::OnUnitDie(UnitModel& dyingUnit) {
  auto drop = [&](std::vector<UnitModel*>& list) {
    auto it = std::find(list.begin(), list.end(), &dyingUnit);
    if (it != list.end()) list.erase(it);
  };
  drop(AliveUnits);
  drop(EnabledAliveUnits);
}

// Both lists are rebuilt in the order of Units. An enabled unit that is not alive enters neither,
// so EnabledAliveUnits stays a subset of AliveUnits.
void ArmyModel::RecalculateUnitLists() {
  AliveUnits.clear();
  EnabledAliveUnits.clear();
  for (const auto& u : Units) {
    if (!u->IsAlive()) continue;
    AliveUnits.push_back(u.get());
    if (u->IsEnabled()) EnabledAliveUnits.push_back(u.get());
  }
}

// ---- saved states ----

ArmyModel::TimelineInfo ArmyModel::GetTimelineInfo() const {
  // Entries are stored in container order without a key of their own, which is why restoring
  // relies on the same order.
  TimelineInfo info;
  info.State = CurrentState;
  for (const auto& u : Units) info.UnitInfos.push_back(u->GetTimelineInfo());
  for (const auto& a : Artilleries) info.ArtilleryInfos.push_back(a->CurrentState);
  for (const auto& p : Powers) info.PowerInfos.push_back(p->CurrentState);
  for (const auto& a : UnitActions) info.UnitActionInfos.push_back(a.CurrentState);
  return info;
}

// Restores by index into existing objects and creates or removes none. If the lengths differ, the
// surplus on either side is left alone.
void ArmyModel::SetTimelineInfo(const TimelineInfo& info) {
  CurrentState = info.State;
  for (std::size_t i = 0; i < Units.size() && i < info.UnitInfos.size(); ++i)
    Units[i]->SetTimelineInfo(info.UnitInfos[i]);
  for (std::size_t i = 0; i < Artilleries.size() && i < info.ArtilleryInfos.size(); ++i)
    Artilleries[i]->CurrentState = info.ArtilleryInfos[i];
  for (std::size_t i = 0; i < Powers.size() && i < info.PowerInfos.size(); ++i)
    Powers[i]->CurrentState = info.PowerInfos[i];
  for (std::size_t i = 0; i < UnitActions.size() && i < info.UnitActionInfos.size(); ++i)
    UnitActions[i].CurrentState = info.UnitActionInfos[i];
  // This has to come last: restored units may have died or come back to life, and the lists would
  // otherwise still describe the state before.
  RecalculateUnitLists();
}

}  // namespace VozazaradAderaz
