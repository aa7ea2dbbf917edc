#pragma once
// The player's lord level and honour from the realm state's 'J' section. It
// also carries the level the player was last shown: a level-up celebration is
// pending while it differs from Level, and once the client has a value above
// 0 it alone advances it (each new section keeps the previous record's).
#include <cstdint>

class TextReader;

class ClientLordDetails {
 public:
  ClientLordDetails() = default;
  // Reads the six words of the section: Level, LastLevel, Honor,
  // LastLevelHonor, NextLevelHonor, LastHonorLevelGoldAward.
  ClientLordDetails(TextReader& reader, const ClientLordDetails* previous);

  int32_t Level() const { return m_level; }
  void SetLevel(int32_t v) { m_level = v; }
  int32_t LastLevel() const { return m_lastLevel; }
  void SetLastLevel(int32_t v) { m_lastLevel = v; }
  int32_t Honor() const { return m_honor; }
  void SetHonor(int32_t v) { m_honor = v; }
  int32_t LastLevelHonor() const { return m_lastLevelHonor; }
  void SetLastLevelHonor(int32_t v) { m_lastLevelHonor = v; }
  // Below 1 at the top level.
  int32_t NextLevelHonor() const { return m_nextLevelHonor; }
  void SetNextLevelHonor(int32_t v) { m_nextLevelHonor = v; }
  int32_t LastHonorLevelGoldAward() const { return m_lastHonorLevelGoldAward; }
  void SetLastHonorLevelGoldAward(int32_t v) { m_lastHonorLevelGoldAward = v; }

  // How far through the current level the honour is (unclamped); 0 at the
  // top level.
  float LevelProgress() const;

 private:
  int32_t m_level = 0;
  int32_t m_lastLevel = 0;
  int32_t m_honor = 0;
  int32_t m_lastLevelHonor = 0;
  int32_t m_nextLevelHonor = 0;
  int32_t m_lastHonorLevelGoldAward = 0;
};
