#include "quests/client/ClientLordDetails.h"

#include "base/ParsingHelpers.h"

ClientLordDetails::ClientLordDetails(TextReader& reader, const ClientLordDetails* previous) {
  m_level = ParsingHelpers::ReadInt(reader);
  m_lastLevel = ParsingHelpers::ReadInt(reader);
  if (previous && previous->m_lastLevel > 0) m_lastLevel = previous->m_lastLevel;
  m_honor = ParsingHelpers::ReadInt(reader);
  m_lastLevelHonor = ParsingHelpers::ReadInt(reader);
  m_nextLevelHonor = ParsingHelpers::ReadInt(reader);
  m_lastHonorLevelGoldAward = ParsingHelpers::ReadInt(reader);
}

float ClientLordDetails::LevelProgress() const {
  if (m_nextLevelHonor < 1) return 0.0f;
  // Differences in 64 bits: honour values near the limits must not overflow.
  const int64_t done = static_cast<int64_t>(m_honor) - m_lastLevelHonor;
  const int64_t span = static_cast<int64_t>(m_nextLevelHonor) - m_lastLevelHonor;
  // A level that begins and ends at the same honour has no way to go.
  if (span == 0) return 0.0f;
  return static_cast<float>(done) / static_cast<float>(span);
}
