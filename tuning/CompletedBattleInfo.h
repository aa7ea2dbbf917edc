#pragma once
// The result of the player's last battle, as the realm state stream carries it
// (section '8'): the realm shows the result panel, pays the rewards and
// advances the quests from it, and confirms it to the server by its battle id.
#include <cstdint>
#include <memory>
#include <string>

#include "base/TextReader.h"
#include "tuning/BattleType.h"

class CompletedBattleInfo {
 public:
  // The opponent word of a battle without an opponent player.
  static constexpr const char* EmptyOpponentWord = "__EMPTY__";

  CompletedBattleInfo() = default;
  virtual ~CompletedBattleInfo() = default;
  CompletedBattleInfo(const CompletedBattleInfo&) = default;
  CompletedBattleInfo& operator=(const CompletedBattleInfo&) = default;

  std::string BattleID;
  bool PlayerWon = false;
  bool Surrendered = false;
  bool Truncated = false;
  int32_t Experience = 0;
  bool RewardBonus = false;  // the bonus reward was won
  int32_t Difficulty = 0;    // a DifficultyType value
  bool PlayerUsedPowers = false;
  bool PlayerUsedConsumable = false;
  int32_t KilledEnemyUnitCount = 0;
  int32_t KilledEnemyPictsCount = 0;
  int32_t PerfectChargeCount = 0;
  int32_t ArtilleryKillCount = 0;
  int32_t SpentSilverBraceletcount = 0;
  std::string WoundedPercentages;
  std::string OpponentName;  // empty for a battle without an opponent player
  int32_t TimeSinceBattle = 0;
  bool Friendly = false;
  int32_t DecadeIndex = 0;

  bool UsedOrders() const { return PlayerUsedPowers; }
  bool BoughtConsumable() const { return PlayerUsedConsumable; }

  // Richer battle records answer these from what they know; this one does not
  // know and answers with constants.
  virtual std::string NameStringID() const { return std::string(); }
  virtual void NameStringID(const std::string& /*value*/) {}
  virtual ::BattleType BattleType() const { return ::BattleType::Mission; }
  virtual bool WasQuestBattle() const { return false; }
  virtual bool WasMissionBattle() const { return false; }
  virtual int32_t ArtilleryCount() const { return 0; }
  virtual bool UsedKnights() const { return false; }
  virtual bool UsedCavalry() const { return false; }
  virtual bool UsedRangedUnits() const { return false; }

  bool WasDuelBattle() const { return !OpponentName.empty(); }

  // Reads the fifteen words of the text form; FormatError on a missing or
  // malformed word.
  static std::unique_ptr<CompletedBattleInfo> DeserializeForClient(TextReader& reader);
  // The quoted battle id and fourteen words, each followed by one blank.
  // FormatError for a record the reader could not read back: a battle id
  // holding a double quote, or an opponent name beginning with one.
  std::string SerializeForClient() const;

  // The opponent word: the name with every blank (any white space) as "=",
  // "__EMPTY__" for the empty name; and back. A name holding "=" comes back
  // with blanks there, and the name "__EMPTY__" comes back empty.
  static std::string EncodeOpponentName(const std::string& name);
  static std::string DecodeOpponentName(const std::string& word);
};
