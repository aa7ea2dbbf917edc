/*
 * Moves a duel score by results or by rank and medal, compares two standings and reads the older
 * text form. Modify and Set both judge Changed by the score before and after.
 */
#include "quests/shared/PVPRank.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "base/ParsingHelpers.h"
#include "base/TextReader.h"

void PVPRank::Modify(bool win, bool friendly) {
  const int32_t before = m_score;
  if (!friendly) {
    int64_t score = m_score;
    if (win)
      ++score;
    else if (score > 9)
      --score;
    m_score = static_cast<int32_t>(std::clamp<int64_t>(score, 0, MaxScore));
  }
  Changed = m_score != before;
}

void PVPRank::Set(int32_t rank, int32_t medalIndex) {
  const int32_t before = m_score;
  // Rank 6 with medal 0 gives (20 - 6) * 3 + 0 = 42, and Rank() turns 42 back into 6.
  const int64_t score = (static_cast<int64_t>(RankCount) - rank) * 3 + medalIndex;
  m_score = static_cast<int32_t>(std::clamp<int64_t>(score, 0, std::numeric_limits<int32_t>::max()));
  Changed = m_score != before;
}

int32_t PVPRank::GetDifficulty(const PVPRank& other) const {
  // Major scores of 12 here and 15 there give 3 + 2 = 5, capped to 3.
  return std::clamp(other.ScoreMajor() - ScoreMajor() + 2, 1, 3);
}

std::unique_ptr<PVPRank> PVPRank::LegacyDeserialize(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && TextReader::IsWhiteSpace(static_cast<unsigned char>(text[start]))) ++start;
  if (start < text.size() && (text[start] == 'v' || text[start] == 'x')) return Deserialize(text);
  StringTextReader reader{std::string(text)};
  auto record = std::make_unique<PVPRank>(ParsingHelpers::ReadInt(reader));
  // Without a second word Changed keeps its starting value, false.
  if (std::optional<std::string> changed = ParsingHelpers::ReadWord(reader))
    record->Changed = ParsingHelpers::ParseBool(changed);
  return record;
}
