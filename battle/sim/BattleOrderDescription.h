#pragma once
// One battle order as a value: the kind of order and its arguments. Its text
// form is a line of words separated by single spaces, the first naming the
// BattleOrderType (by name or number), the rest the arguments in a fixed
// order; words past the last argument are ignored. The client writes the
// text of the orders its player gives, and every side of a battle reads the
// same text back, so Write and Parse are the one place that knows the words.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "battle/sim/BattleTypes.h"
#include "battle/sim/Fixed32.h"
#include "battle/sim/Vector2D.h"
#include "tuning/PowerType.h"

namespace VozazaradAderaz {

struct BattleOrderDescription {
  // "Power <power number> [<target unit id>]"
  struct Power {
    PowerType Type = PowerType::None;
    std::optional<int32_t> TargetUnitID;
    friend bool operator==(const Power&, const Power&) = default;
  };
  // "RangeAttack <unit id> <target unit id>"; a target that names no unit
  // (the client writes -1) stops the firing.
  struct RangeAttack {
    int32_t UnitID = 0;
    int32_t TargetUnitID = -1;
    friend bool operator==(const RangeAttack&, const RangeAttack&) = default;
  };
  // "ChangeSlot <unit id> <slot x> <slot y>"
  struct ChangeSlot {
    int32_t UnitID = 0;
    int32_t SlotX = 0;
    int32_t SlotY = 0;
    friend bool operator==(const ChangeSlot&, const ChangeSlot&) = default;
  };
  // "ChargeBoost <unit id>"
  struct ChargeBoost {
    int32_t UnitID = 0;
    friend bool operator==(const ChargeBoost&, const ChargeBoost&) = default;
  };
  // "FireArtillery <artillery id> <x>_<y>", the target in battlefield
  // coordinates as raw fixed-point values.
  struct FireArtillery {
    int32_t ArtilleryID = 0;
    Vector2D Target;
    friend bool operator==(const FireArtillery& a, const FireArtillery& b) {
      return a.ArtilleryID == b.ArtilleryID && a.Target.Equals(b.Target);
    }
  };
  // "Taunt <unit id> <target unit id>"
  struct Taunt {
    int32_t UnitID = 0;
    int32_t TargetUnitID = 0;
    friend bool operator==(const Taunt&, const Taunt&) = default;
  };
  // "StartActiveSkill <unit id>"
  struct StartActiveSkill {
    int32_t UnitID = 0;
    friend bool operator==(const StartActiveSkill&, const StartActiveSkill&) = default;
  };
  // "ArmiesWaitTime <raw fixed-point time>"
  struct ArmiesWaitTime {
    Fixed32 Time;
    friend bool operator==(const ArmiesWaitTime&, const ArmiesWaitTime&) = default;
  };
  // "EnableAIPlayers True|False"
  struct EnableAIPlayers {
    bool Enable = false;
    friend bool operator==(const EnableAIPlayers&, const EnableAIPlayers&) = default;
  };

  // The alternatives stand in the order of BattleOrderType, so the index of
  // the one held is the order's type.
  using Arguments = std::variant<Power, RangeAttack, ChangeSlot, ChargeBoost, FireArtillery, Taunt,
                                 StartActiveSkill, ArmiesWaitTime, EnableAIPlayers>;
  Arguments Order;

  BattleOrderType Type() const { return static_cast<BattleOrderType>(Order.index()); }

  // The text form: the type's name, then each argument after one space.
  std::string Write() const;

  // The order a text holds. None when the first word (white space around it
  // allowed) is neither a type name nor a number, is a number no type
  // carries, when an argument is missing (a text of one word has none) or
  // when an argument does not read: integers as a decimal with optional white
  // space and sign, the boolean as "True" or "False" in any case.
  static std::optional<BattleOrderDescription> Parse(std::string_view text);

  // The words of an order text, split at every single space (empty words kept).
  static std::vector<std::string_view> SplitWords(std::string_view text);

  friend bool operator==(const BattleOrderDescription&, const BattleOrderDescription&) = default;
};

}  // namespace VozazaradAderaz
