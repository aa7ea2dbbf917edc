/*
 * Converts battle orders between their text and value forms. Parse splits the text, reads the type
 * from the first word and lets ReadArguments build the matching alternative from the rest; Write
 * visits the alternative held and puts the words out in the same order. A new order type therefore
 * needs its alternative, its case in ReadArguments and its branch in Write. Reading errors travel
 * as FormatError inside and leave Parse as an empty result.
 */
#include "battle/sim/BattleOrderDescription.h"

#include <type_traits>

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/Trim.h"

namespace VozazaradAderaz {

namespace {

// Type casts the variant's index to the enum, so the two lists must line up. These checks stop the
// build when the count differs or when one of the two alternatives tested below is out of place.
static_assert(std::variant_size_v<BattleOrderDescription::Arguments> ==
              static_cast<std::size_t>(BattleOrderType::EnableAIPlayers) + 1);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(BattleOrderType::FireArtillery),
                                                        BattleOrderDescription::Arguments>,
                             BattleOrderDescription::FireArtillery>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(BattleOrderType::EnableAIPlayers),
                                                        BattleOrderDescription::Arguments>,
                             BattleOrderDescription::EnableAIPlayers>);

// The words after the order word; a missing one fails the order.
class OrderArguments {
 public:
  // Keeps a reference, so the word list must outlive this object; in Parse both live through the
  // call.
  explicit OrderArguments(const std::vector<std::string_view>& words) : m_words(words) {}
  // Arguments count from 0 after the order word: for "Taunt 4 9", argument 1 is word 2, and Has(2)
  // is false.
  bool Has(std::size_t i) const { return i + 1 < m_words.size(); }
  std::string_view Word(std::size_t i) const {
    if (!Has(i)) throw FormatError("The order has too few words");
    return m_words[i + 1];
  }
  int32_t Int(std::size_t i) const { return ParsingHelpers::ParseInt32(Word(i)); }

 private:
  const std::vector<std::string_view>& m_words;
};

// The alternative returned must belong to the type passed in, because afterwards the type is known
// only from the variant's index.
BattleOrderDescription::Arguments ReadArguments(BattleOrderType type, const OrderArguments& args) {
  using D = BattleOrderDescription;
  switch (type) {
    case BattleOrderType::Power: {
      // The number is cast without a check that it names a power, so users of the order may meet
      // an undefined PowerType.
      D::Power order{static_cast<PowerType>(args.Int(0)), std::nullopt};
      // The target is optional, but once its word is present it has to read as an integer or the
      // order is refused.
      if (args.Has(1)) order.TargetUnitID = args.Int(1);
      return order;
    }
    case BattleOrderType::RangeAttack:
      return D::RangeAttack{args.Int(0), args.Int(1)};
    case BattleOrderType::ChangeSlot:
      return D::ChangeSlot{args.Int(0), args.Int(1), args.Int(2)};
    case BattleOrderType::ChargeBoost:
      return D::ChargeBoost{args.Int(0)};
    case BattleOrderType::FireArtillery:
      return D::FireArtillery{args.Int(0), Vector2D::Deserialize(args.Word(1))};
    case BattleOrderType::Taunt:
      return D::Taunt{args.Int(0), args.Int(1)};
    case BattleOrderType::StartActiveSkill:
      return D::StartActiveSkill{args.Int(0)};
    case BattleOrderType::ArmiesWaitTime:
      return D::ArmiesWaitTime{Fixed32::Deserialize(args.Word(0))};
    case BattleOrderType::EnableAIPlayers:
      return D::EnableAIPlayers{ParsingHelpers::ParseBool(args.Word(0))};
  }
  // Reached by a type without a case above; Parse turns the exception into an empty result.
  throw FormatError("The order type has no arguments");
}

void Append(std::string& text, int32_t value) {
  text += ' ';
  text += std::to_string(value);
}

}  // namespace

// Yields at least one word, since an empty text gives one empty word. Two spaces in a row give an
// empty word between them, which moves later arguments along by one. The views point into the text
// and are valid only as long as it is.
std::vector<std::string_view> BattleOrderDescription::SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (;;) {
    std::size_t space = text.find(' ', start);
    if (space == std::string_view::npos) {
      words.push_back(text.substr(start));
      return words;
    }
    words.push_back(text.substr(start, space - start));
    start = space + 1;
  }
}

std::optional<BattleOrderDescription> BattleOrderDescription::Parse(std::string_view text) {
  const std::vector<std::string_view> words = SplitWords(text);
  // Every order type needs at least one argument, so a lone word is refused before its name is
  // looked up.
  if (words.size() == 1) return std::nullopt;
  engine::EnumParseOptions options;
  options.allow_undefined = true;  // read, then refused below: a number without a handler does nothing
  const std::optional<BattleOrderType> type =
      engine::EnumNames<BattleOrderType>::parse(Trim(words[0]), options);
  if (!type || !engine::EnumNames<BattleOrderType>::is_defined(*type)) return std::nullopt;
  // Only FormatError means an unreadable order; other exceptions pass through to the caller.
  try {
    return BattleOrderDescription{ReadArguments(*type, OrderArguments(words))};
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

// A ChangeSlot for unit 7 to slot 2, 1 becomes "ChangeSlot 7 2 1". The order of the words must
// match the argument numbers in ReadArguments.
std::string BattleOrderDescription::Write() const {
  std::string text(engine::EnumNames<BattleOrderType>::name(Type()));
  std::visit(
      [&text](const auto& order) {
        using T = std::decay_t<decltype(order)>;
        if constexpr (std::is_same_v<T, Power>) {
          Append(text, static_cast<int32_t>(order.Type));
          // Without a target the word is left out altogether, which Parse reads back as no target.
          if (order.TargetUnitID) Append(text, *order.TargetUnitID);
        } else if constexpr (std::is_same_v<T, RangeAttack> || std::is_same_v<T, Taunt>) {
          Append(text, order.UnitID);
          Append(text, order.TargetUnitID);
        } else if constexpr (std::is_same_v<T, ChangeSlot>) {
          Append(text, order.UnitID);
          Append(text, order.SlotX);
          Append(text, order.SlotY);
        } else if constexpr (std::is_same_v<T, ChargeBoost> || std::is_same_v<T, StartActiveSkill>) {
          Append(text, order.UnitID);
        } else if constexpr (std::is_same_v<T, FireArtillery>) {
          Append(text, order.ArtilleryID);
          text += ' ';
          text += order.Target.Serialize();
        } else if constexpr (std::is_same_v<T, ArmiesWaitTime>) {
          text += ' ';
          text += order.Time.Serialize();
        } else {
          // Makes the last branch explicit: an alternative added without its own branch fails to
          // compile instead of being written as a boolean.
          static_assert(std::is_same_v<T, EnableAIPlayers>);
          text += order.Enable ? " True" : " False";
        }
      },
      Order);
  return text;
}

}  // namespace VozazaradAderaz
