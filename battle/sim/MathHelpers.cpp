/*
 * Stateless helpers for bits, ranges and angles in degrees. The angle functions build on each
 * other: ClampRotation picks the equivalent angle in a wanted turn, and UpdateAngle then lets
 * UpdateValue step towards it.
 */
#include "battle/sim/MathHelpers.h"

#include <algorithm>

uint8_t MathHelpers::RotateRight(uint8_t value, int32_t amount, int32_t bitRange) {
  if (amount < 1 || bitRange < 1 || bitRange > 8) return value;
  uint32_t v = value;
  for (int32_t i = 0; i < amount; ++i) {
    uint32_t low = v & 1u;
    v = ((v & ~1u) >> 1) | (low << (bitRange - 1));
  }
  return static_cast<uint8_t>(v);
}

// In a range of 4, 1001 becomes 0011 after one step. Bits above the range are dropped by the first
// step.
uint8_t MathHelpers::RotateLeft(uint8_t value, int32_t amount, int32_t bitRange) {
  if (amount < 1 || bitRange < 1 || bitRange > 8) return value;
  uint32_t mask = (1u << bitRange) - 1u;
  uint32_t v = value;
  for (int32_t i = 0; i < amount; ++i) {
    uint32_t high = (v >> (bitRange - 1)) & 1u;
    v = ((v << 1) & mask) | high;
  }
  return static_cast<uint8_t>(v);
}

int32_t MathHelpers::Clamp(int32_t value, int32_t min, int32_t max) {
  return std::min(std::max(value, min), max);
}

float MathHelpers::Clamp(float value, float min, float max) {
  return std::min(std::max(value, min), max);
}

// Adds or takes off one turn at most, so the result lies in min..min+360 only if the input is
// within a turn of that range.
float MathHelpers::ClampRotation(float rotation, float min) {
  if (rotation < min) return rotation + 360.0f;
  if (rotation >= min + 360.0f) return rotation - 360.0f;
  return rotation;
}

float MathHelpers::DeltaAngle(float from, float to) {
  return ClampRotation(to - from);
}

float MathHelpers::UpdateAngle(float angle, float target, float maxChange) {
  // Places the target within half a turn of the angle, so the step goes the short way: from 170
  // towards -170 the target becomes 190, and a maxChange of 5 gives 175. The result is not brought
  // back below 180.
  target = ClampRotation(target, angle - 180.0f);
  UpdateValue(angle, target, maxChange);
  return angle;
}

void MathHelpers::UpdateValue(float& value, float target, float maxChange) {
  if (value < target)
    value = std::min(value + maxChange, target);
  else if (target < value)
    value = std::max(value - maxChange, target);
}

int32_t MathHelpers::Factorial(int32_t i) {
  uint32_t result = 1;
  // From 34! on the low 32 bits are all zero, and stay so.
  for (int64_t k = 2; k <= i && result != 0; ++k) result *= static_cast<uint32_t>(k);
  return static_cast<int32_t>(result);
}
