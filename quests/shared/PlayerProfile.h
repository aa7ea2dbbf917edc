#pragma once
// The account record the server keeps for a player. The texts ending in
// Serialized hold comma forms (duel rank, army, portrait, crest, unlocked
// content, battle statistics). This client only writes its two text forms.
#include <cstdint>
#include <string>

#include "tuning/CommaRecord.h"

struct PlayerProfile {
  CommaString Name;
  int32_t UserId = 0;
  int32_t Gold = 0;
  int32_t Honor = 0;
  uint32_t LordLevel = 0;
  CommaString PVPRankSerialized;
  CommaString ArmyConfigSerialized;
  CommaString PortraitSettingsSerialized;
  CommaString CrestSettingsSerialized;
  CommaString UnlockGatedContentSerialized;
  CommaString BattleStatsTrackerSerialized;
  CommaString ExpectedBattleResult;
  int32_t ExpectedBattleResultTimeLimit = 0;
  bool IsRegistered = false;
  int32_t LastPromptedForRegistration = 0;
  int32_t NextDecadeEnds = 0;
  int32_t MostPledgesMadeEver = 0;
  int32_t NextVikingOutpostEnds = 0;
  int32_t VikingOutpostShipmentsCount = 0;

  // The line file: the numbers on the first line, then one line per text
  // (empty for a missing one), every line ending in a line feed.
  std::string GetContentInVantorFileFormat() const;
  // A JSON object, one member per CR LF line, texts escaped (a missing text
  // is the empty string).
  std::string GetContentInJsonFormat() const;
};
