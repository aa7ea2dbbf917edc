#pragma once
// The battle's only source of chance: a fixed table of 5000 integers (each of
// 0..999 five times, the same on every client and the server) read in a
// circle from a start the seed chooses. The read position is part of every
// saved state, so a rollback replays the same draws.
#include <cstdint>

#include "battle/sim/Fixed32.h"

class RandomSequence {
 public:
  static constexpr int32_t SequenceLength = 5000;
  static const Fixed32 MaxValue;  // 999

  explicit RandomSequence(int32_t seed);
  virtual ~RandomSequence() = default;

  int32_t NextIndex() const { return m_nextIndex; }
  // Written back by a restored saved state; kept inside the table.
  void NextIndex(int32_t index) { m_nextIndex = Wrap(index); }

  // The two primitive draws; every other draw goes through them.
  virtual Fixed32 NextFixed();  // table value / 999, from 0 to exactly One
  virtual double NextDouble();  // table value / 999.0

  Fixed32 Next(Fixed32 min, Fixed32 max);
  Fixed32 Next(Fixed32 maxPosNeg);
  // 0..maxExclusive-1; 0 without drawing when maxExclusive < 1.
  int32_t Next(int32_t maxExclusive);
  // Exactly Zero and One answer without drawing.
  bool Roll(Fixed32 chance);

  double Next(float min, float max);
  double Next(double min, double max);
  double Next(double maxPosNeg);
  bool Roll(double chance);
  bool Roll(float chance);

  // The table entry at an index (0..4999), for tests and tools.
  static int32_t TableValue(int32_t index);

 private:
  static int32_t Wrap(int32_t index) { return ((index % SequenceLength) + SequenceLength) % SequenceLength; }
  int32_t Draw();

  int32_t m_nextIndex = 0;
};

inline const Fixed32 RandomSequence::MaxValue = Fixed32(999);
