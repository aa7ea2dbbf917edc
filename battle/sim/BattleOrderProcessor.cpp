#include "battle/sim/BattleOrderProcessor.h"

#include <exception>
#include <optional>

#include "battle/sim/BattleSimulation.h"
#include "battle/sim/BattleTypes.h"
#include "battle/sim/BattlefieldModel.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

namespace VozazaradAderaz {

namespace {

// The words after the order word; a missing one fails the order.
class OrderArguments {
 public:
  explicit OrderArguments(const std::vector<std::string_view>& words) : m_words(words) {}
  bool Has(std::size_t i) const { return i + 1 < m_words.size(); }
  std::string_view Word(std::size_t i) const {
    if (!Has(i)) throw FormatError("The order has too few words");
    return m_words[i + 1];
  }
  int32_t Int(std::size_t i) const { return ParsingHelpers::ParseInt32(Word(i)); }

 private:
  const std::vector<std::string_view>& m_words;
};

// The order word may carry white space around it, as a number word may.
std::string_view TrimBlanks(std::string_view s) {
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
  };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<std::string_view> BattleOrderProcessor::SplitWords(std::string_view orderDescription) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (;;) {
    std::size_t space = orderDescription.find(' ', start);
    if (space == std::string_view::npos) {
      words.push_back(orderDescription.substr(start));
      return words;
    }
    words.push_back(orderDescription.substr(start, space - start));
    start = space + 1;
  }
}

void BattleOrderProcessor::ExecuteOrder(std::string_view orderDescription, bool leftSide) {
  std::vector<std::string_view> words = SplitWords(orderDescription);
  if (words.size() == 1) return;
  engine::EnumParseOptions options;
  options.allow_undefined = true;  // a number without a handler does nothing
  std::optional<BattleOrderType> type =
      engine::EnumNames<BattleOrderType>::parse(TrimBlanks(words[0]), options);
  if (!type) return;
  SideType side = leftSide ? SideType::Left : SideType::Right;
  SideType otherSide = leftSide ? SideType::Right : SideType::Left;
  OrderArguments args(words);
  BattlefieldModel& field = *m_battlefield;
  ArmyModel& army = field.GetArmy(leftSide);

  try {
    switch (*type) {
      case BattleOrderType::Power: {
        auto powerType = static_cast<PowerType>(args.Int(0));
        if (!army.GetPower(powerType)) return;
        UnitModel* target = nullptr;
        if (args.Has(1)) {
          target = field.GetUnit(args.Int(1));
          if (!target || !target->IsAlive()) return;
        }
        army.TryApplyPower(powerType, target);
        return;
      }
      case BattleOrderType::RangeAttack: {
        UnitModel* unit = field.GetUnit(args.Int(0));
        UnitModel* target = field.GetUnit(args.Int(1));
        if (!unit || unit->Side() != side) return;
        if (target &&
            !(target->Side() == otherSide && unit->CanRangeAttackNow() && unit->CanRangeTarget(*target)))
          return;
        unit->Army->StartUnitAction(target ? UnitActionType::Fire : UnitActionType::StopFire);
        unit->SetRangeAttackEnemy(target);
        return;
      }
      case BattleOrderType::ChangeSlot: {
        UnitModel* unit = field.GetUnit(args.Int(0));
        int32_t x = args.Int(1);
        int32_t y = args.Int(2);
        if (!unit || unit->Side() != side || !unit->CanChangeSlotTo(x, y, false)) return;
        unit->Army->StartUnitAction(UnitActionType::Move);
        unit->ChangeSlot(x, y, nullptr);
        return;
      }
      case BattleOrderType::ChargeBoost: {
        UnitModel* unit = field.GetUnit(args.Int(0));
        if (!unit || unit->Side() != side || !unit->CanChargeBoost()) return;
        unit->StartChargeBoost();
        return;
      }
      case BattleOrderType::FireArtillery: {
        ArtilleryModel* piece = field.GetArtillery(args.Int(0));
        Vector2D target = Vector2D::Deserialize(args.Word(1));
        if (!piece || piece->Army->Side != side || !piece->CanFireNow()) return;
        // Only strictly ahead of the piece's own army's front line.
        const ArmyModel& own = *piece->Army;
        if (!(own.ForwardX * target.x > own.ForwardX * own.CurrentState.FrontLinePositionX)) return;
        piece->TryFire(target);
        return;
      }
      case BattleOrderType::Taunt: {
        UnitModel* unit = field.GetUnit(args.Int(0));
        UnitModel* target = field.GetUnit(args.Int(1));
        if (!unit || !target || unit->Side() != side || target->Side() != otherSide ||
            !unit->CanTaunt(*target))
          return;
        unit->Army->StartUnitAction(UnitActionType::Taunt);
        unit->TauntEnemy(*target);
        return;
      }
      case BattleOrderType::StartActiveSkill: {
        UnitModel* unit = army.GetUnit(args.Int(0));
        if (!unit || !unit->IsAlive()) return;
        unit->TryStartActiveSkill();
        return;
      }
      case BattleOrderType::ArmiesWaitTime: {
        Fixed32 time = Fixed32::Deserialize(args.Word(0));
        if (!m_isTutorialBattle) return;
        field.SetArmyWaitTime(time);
        return;
      }
      case BattleOrderType::EnableAIPlayers: {
        bool enable = ParsingHelpers::ParseBool(std::string(args.Word(0)));
        if (!m_isTutorialBattle) return;
        field.Simulation->EnableAIPlayers(enable);
        return;
      }
    }
  } catch (const std::exception&) {
    // An order that cannot be read or carried out is dropped like a
    // disallowed one: the battle goes on alike on every machine.
  }
}

}  // namespace VozazaradAderaz
