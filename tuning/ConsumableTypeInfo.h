#pragma once
// What the client knows about each battle consumable: its texts and battle
// icons. Values outside the table give none or 0.
#include <optional>
#include <string>

#include "text/LocalizedStringID.h"
#include "tuning/ConsumableType.h"

class ConsumableTypeInfo {
 public:
  static LocalizedStringID ConsumableNameStringID(ConsumableType consumable);
  // The three mercenary consumables share one description.
  static LocalizedStringID ConsumableDescriptionStringID(ConsumableType consumable);
  static std::optional<std::string> ConsumableBattleIconName(ConsumableType consumable);
  static std::optional<std::string> ConsumableBattleSmallIconName(ConsumableType consumable);
  static bool IsMercenaries(ConsumableType consumable);
};
