/*
 * Turns one order text into a call on the battlefield model on behalf of one side. The text is
 * parsed first; a switch on the order type then finds the units or artillery pieces named by ID,
 * tests whose they are and whether the model allows the action now, and only after that starts it.
 * Nothing is returned, so a caller cannot tell a dropped order from one that acted. Two order
 * types set battle-wide values instead of commanding an army, and they work only in tutorial
 * battles.
 */
#include "battle/sim/BattleOrderProcessor.h"

#include <exception>
#include <optional>
#include <variant>

#include "battle/sim/BattleOrderDescription.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/BattleTypes.h"
#include "battle/sim/BattlefieldModel.h"

namespace VozazaradAderaz {

// Forwards to the order description's own splitter, so there is a single splitting rule. The
// returned views refer to the caller's text and must not outlive it.
std::vector<std::string_view> BattleOrderProcessor::SplitWords(std::string_view orderDescription) {
  return BattleOrderDescription::SplitWords(orderDescription);
}

void BattleOrderProcessor::ExecuteOrder(std::string_view orderDescription, bool leftSide) {
  const std::optional<BattleOrderDescription> order = BattleOrderDescription::Parse(orderDescription);
  if (!order) return;
  using D = BattleOrderDescription;
  SideType side = leftSide ? SideType::Left : SideType::Right;
  SideType otherSide = leftSide ? SideType::Right : SideType::Left;
  BattlefieldModel& field = *m_battlefield;
  ArmyModel& army = field.GetArmy(leftSide);

  try {
    switch (order->Type()) {
      case BattleOrderType::Power: {
        const auto& power = std::get<D::Power>(order->Order);
        if (!army.GetPower(power.Type)) return;
        UnitModel* target = nullptr;
        // The target is optional: without an ID the power is applied with a null target. An ID
        // that finds no living unit drops the order, so a power aimed at a dead unit does not turn
        // into an untargeted one.
        if (power.TargetUnitID) {
          target = field.GetUnit(*power.TargetUnitID);
          if (!target || !target->IsAlive()) return;
        }
        army.TryApplyPower(power.Type, target);
        return;
      }
      case BattleOrderType::RangeAttack: {
        const auto& attack = std::get<D::RangeAttack>(order->Order);
        UnitModel* unit = field.GetUnit(attack.UnitID);
        UnitModel* target = field.GetUnit(attack.TargetUnitID);
        if (!unit || unit->Side() != side) return;
        // A null target is not an error here: an ID that finds no unit means cease fire, which
        // needs no range checks. Only a found target must be an enemy that can be shot at now.
        if (target &&
            !(target->Side() == otherSide && unit->CanRangeAttackNow() && unit->CanRangeTarget(*target)))
          return;
        unit->Army->StartUnitAction(target ? UnitActionType::Fire : UnitActionType::StopFire);
        unit->SetRangeAttackEnemy(target);
        return;
      }
      case BattleOrderType::ChangeSlot: {
        const auto& move = std::get<D::ChangeSlot>(order->Order);
        UnitModel* unit = field.GetUnit(move.UnitID);
        if (!unit || unit->Side() != side || !unit->CanChangeSlotTo(move.SlotX, move.SlotY, false)) return;
        unit->Army->StartUnitAction(UnitActionType::Move);
        unit->ChangeSlot(move.SlotX, move.SlotY, nullptr);
        return;
      }
      case BattleOrderType::ChargeBoost: {
        UnitModel* unit = field.GetUnit(std::get<D::ChargeBoost>(order->Order).UnitID);
        if (!unit || unit->Side() != side || !unit->CanChargeBoost()) return;
        unit->StartChargeBoost();
        return;
      }
      case BattleOrderType::FireArtillery: {
        const auto& fire = std::get<D::FireArtillery>(order->Order);
        ArtilleryModel* piece = field.GetArtillery(fire.ArtilleryID);
        const Vector2D target = fire.Target;
        if (!piece || piece->Army->Side != side || !piece->CanFireNow()) return;
        // Only strictly ahead of the piece's own army's front line.
        const ArmyModel& own = *piece->Army;
        // Multiplying both sides by ForwardX lets one comparison serve both facings. With ForwardX
        // -1, a front line at 10 and a target at 5, -5 > -10 holds and the shot is allowed; a
        // target at exactly 10 is refused.
        if (!(own.ForwardX * target.x > own.ForwardX * own.CurrentState.FrontLinePositionX)) return;
        piece->TryFire(target);
        return;
      }
      case BattleOrderType::Taunt: {
        const auto& taunt = std::get<D::Taunt>(order->Order);
        UnitModel* unit = field.GetUnit(taunt.UnitID);
        UnitModel* target = field.GetUnit(taunt.TargetUnitID);
        if (!unit || !target || unit->Side() != side || target->Side() != otherSide ||
            !unit->CanTaunt(*target))
          return;
        unit->Army->StartUnitAction(UnitActionType::Taunt);
        unit->TauntEnemy(*target);
        return;
      }
      case BattleOrderType::StartActiveSkill: {
        // Looked up in the ordering side's own army, so no separate side check is needed as in the
        // cases that search the whole field.
        UnitModel* unit = army.GetUnit(std::get<D::StartActiveSkill>(order->Order).UnitID);
        if (!unit || !unit->IsAlive()) return;
        unit->TryStartActiveSkill();
        return;
      }
      case BattleOrderType::ArmiesWaitTime: {
        if (!m_isTutorialBattle) return;
        field.SetArmyWaitTime(std::get<D::ArmiesWaitTime>(order->Order).Time);
        return;
      }
      case BattleOrderType::EnableAIPlayers: {
        if (!m_isTutorialBattle) return;
        field.Simulation->EnableAIPlayers(std::get<D::EnableAIPlayers>(order->Order).Enable);
        return;
      }
    }
  } catch (const std::exception&) {
    // An order that cannot be carried out is dropped like a disallowed one: the battle goes on alike on every machine.
  }
}

}  // namespace VozazaradAderaz
