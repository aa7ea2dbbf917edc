/*
 * Turns a seed into a reproducible stream of chance. The seed is wrapped to a start position in a
 * constant table; Draw reads there and steps on one place, and NextFixed and NextDouble scale the
 * result for the ranges and rolls. Saving the position is enough to resume the stream.
 */
#include "battle/sim/RandomSequence.h"

#include <array>

namespace {

constexpr std::array<int32_t, RandomSequence::SequenceLength> kSequence = {
#include "battle/sim/RandomSequenceTable.inc"
};

}  // namespace

RandomSequence::RandomSequence(int32_t seed) : m_nextIndex(Wrap(seed)) {}

int32_t RandomSequence::TableValue(int32_t index) {
  return kSequence[static_cast<std::size_t>(Wrap(index))];
}

int32_t RandomSequence::Draw() {
  int32_t v = kSequence[static_cast<std::size_t>(m_nextIndex)];
  m_nextIndex = Wrap(m_nextIndex + 1);
  return v;
}

Fixed32 RandomSequence::NextFixed() {
  return Fixed32(Draw()) / MaxValue;
}

double RandomSequence::NextDouble() {
  return static_cast<double>(Draw()) / 999.0;
}

Fixed32 RandomSequence::Next(Fixed32 min, Fixed32 max) {
  return min + NextFixed() * (max - min);
}

Fixed32 RandomSequence::Next(Fixed32 maxPosNeg) {
  return maxPosNeg * (Fixed32::Two * NextFixed() - Fixed32::One);
}

int32_t RandomSequence::Next(int32_t maxExclusive) {
  if (maxExclusive < 1) return 0;
  // NextFixed can be exactly One, which would give maxExclusive itself; shrinking by a thousandth
  // prevents that. For 6, the top draw gives about 5.994 and so 5.
  return Fixed32::FloorToInt((NextFixed() * Fixed32(maxExclusive)) * (Fixed32::One - Fixed32::OneThousanth));
}

bool RandomSequence::Roll(Fixed32 chance) {
  if (chance == Fixed32::Zero) return false;
  // A top draw equals One and fails the strict comparison below, so certainty needs its own
  // answer.
  if (chance == Fixed32::One) return true;
  return NextFixed() < chance;
}

double RandomSequence::Next(float min, float max) {
  float range = max - min;
  return NextDouble() * static_cast<double>(range) + static_cast<double>(min);
}

double RandomSequence::Next(double min, double max) {
  return (max - min) * NextDouble() + min;
}

double RandomSequence::Next(double maxPosNeg) {
  return (2.0 * NextDouble() - 1.0) * maxPosNeg;
}

bool RandomSequence::Roll(double chance) {
  if (chance == 0.0) return false;
  if (chance == 1.0) return true;
  return NextDouble() < chance;
}

bool RandomSequence::Roll(float chance) {
  if (chance == 0.0f) return false;
  if (chance == 1.0f) return true;
  return NextDouble() < static_cast<double>(chance);
}
