#pragma once
// What the client knows about each battle power: its sprites, its texts and
// the church relic that grants it. Values outside the table give none or 0.
#include <cstdint>
#include <optional>
#include <string>

#include "text/LocalizedStringID.h"
#include "tuning/ArtifactType.h"
#include "tuning/PowerType.h"

class PowerTypeInfo {
 public:
  // The sprite stem ("power_" + the power); none for None.
  static std::optional<std::string> GetPowerSpriteName(PowerType power);
  // The stem with the battle ("BA_") or realm ("RE_") atlas prefix.
  static std::optional<std::string> GetBattlePowerSpriteName(PowerType power);
  static std::optional<std::string> GetRealmPowerSpriteName(PowerType power);

  static LocalizedStringID GetNameLocalizedStringID(PowerType power);
  static LocalizedStringID GetDescriptionLocalizedStringID(PowerType power);
  // The text of rank rankIndex + 1 (rankIndex 0 to 2); 0 for other ranks.
  static LocalizedStringID GetPowerRankDescriptionLocalizedStringID(PowerType power, int32_t rankIndex);

  static ArtifactType GetArtifactType(PowerType power);
};
