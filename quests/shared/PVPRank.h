#pragma once
// The player's duel standing: one score from 0 (worst) to 59 (best) from
// which the shown rank (20 down to 1, lower is better) and the medal within
// the rank (0 to 2) are derived. Comma form: marker, Changed, score
// (v,True,42).
#include <cstdint>
#include <memory>
#include <string_view>

#include "tuning/CommaRecord.h"

class PVPRank : public CommaRecord<PVPRank> {
 public:
  static constexpr int32_t RankCount = 20;
  static constexpr int32_t MedalCount = 3;
  static constexpr int32_t MaxScore = 59;
  static constexpr std::string_view Comma = ",";

  // The last Modify or Set changed the score.
  bool Changed = false;

  PVPRank() = default;
  // Takes the other record's score only.
  PVPRank(const PVPRank& other) : m_score(other.m_score) {}
  PVPRank& operator=(const PVPRank& other) {
    m_score = other.m_score;
    Changed = false;
    return *this;
  }
  // The score is stored as given, unclamped.
  explicit PVPRank(int32_t score) : m_score(score) {}

  bool IsBest() const { return m_score > 58; }
  bool IsWorst() const { return m_score < 1; }
  int32_t Rank() const { return static_cast<int32_t>((62 - static_cast<int64_t>(m_score)) / 3); }
  int32_t MedalIndex() const { return m_score % 3; }
  int32_t ScoreMajor() const { return m_score / 3; }
  int32_t ScoreRaw() const { return m_score; }

  // Applies a finished duel: a friendly duel leaves the score; a ranked win
  // adds 1; a ranked loss costs 1 only above 9; the score stays in 0..59.
  void Modify(bool win, bool friendly);
  // Score from rank and medal, never below 0 (no upper clamp).
  void Set(int32_t rank, int32_t medalIndex);
  // 1 against a weaker opponent, 2 at equal major score, 3 against a stronger.
  int32_t GetDifficulty(const PVPRank& other) const;

  // The older form: the comma form when the text starts with 'v' or 'x',
  // otherwise the blank-separated score and an optional Changed word.
  static std::unique_ptr<PVPRank> LegacyDeserialize(std::string_view text);

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.Changed);
    io(s.m_score);
  }

 private:
  int32_t m_score = 0;
};
