#pragma once
// Bit reinterpretation between integers and floating-point values.
#include <bit>
#include <cstdint>

class FloatIntHelper {
 public:
  static float IntToFloat(uint32_t bits) { return std::bit_cast<float>(bits); }
  static double IntToDouble(uint64_t bits) { return std::bit_cast<double>(bits); }
  static uint32_t FloatToInt(float value) { return std::bit_cast<uint32_t>(value); }
  static uint64_t DoubleToInt(double value) { return std::bit_cast<uint64_t>(value); }
};
