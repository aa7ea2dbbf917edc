#pragma once
// Bit reinterpretation between integers and floating-point values, and the
// hardware's truncating conversions with their out-of-range results.
#include <bit>
#include <climits>
#include <cstdint>

class FloatIntHelper {
 public:
  static float IntToFloat(uint32_t bits) { return std::bit_cast<float>(bits); }
  static double IntToDouble(uint64_t bits) { return std::bit_cast<double>(bits); }
  static uint32_t FloatToInt(float value) { return std::bit_cast<uint32_t>(value); }
  static uint64_t DoubleToInt(double value) { return std::bit_cast<uint64_t>(value); }
  // Single precision truncated toward zero to 32 bits; out of range or NaN
  // gives -2^31, as the hardware conversion does (C++ leaves it undefined).
  static int32_t TruncateToInt32(float f) {
    if (!(f >= -2147483648.0f && f < 2147483648.0f)) return INT32_MIN;
    return static_cast<int32_t>(f);
  }
  // The same for double precision to 64 bits: out of range or NaN gives -2^63.
  static int64_t TruncateToInt64(double d) {
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<int64_t>(d);
  }
};
