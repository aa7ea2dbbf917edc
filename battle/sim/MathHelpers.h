#pragma once
// Small integer and floating-point helpers beside the fixed-point maths: bit
// rotations, clamps and the degree-angle helpers used outside the battle model
// (the integer Clamp serves the kill chances).
#include <cstdint>

class MathHelpers {
 public:
  // amount times: value without bit 0, shifted right 1, with the old bit 0 put
  // at bit bitRange-1. amount < 1, or a bitRange outside 1..8, returns value.
  static uint8_t RotateRight(uint8_t value, int32_t amount, int32_t bitRange);
  // amount times: a rotation left of the low bitRange bits.
  static uint8_t RotateLeft(uint8_t value, int32_t amount, int32_t bitRange);

  static int32_t Clamp(int32_t value, int32_t min, int32_t max);
  static float Clamp(float value, float min, float max);

  static float ClampRotation(float rotation, float min = -180.0f);
  static float DeltaAngle(float from, float to);
  static float UpdateAngle(float angle, float target, float maxChange);
  static void UpdateValue(float& value, float target, float maxChange);

  // 1 * 2 * ... * i in 32 bits (wrapping); 1 for i < 2.
  static int32_t Factorial(int32_t i);
};
