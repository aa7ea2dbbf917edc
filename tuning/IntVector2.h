#pragma once
// A pair of 32-bit integers; names army formation slot positions.
#include <cstdint>

struct IntVector2 {
  int32_t X = 0;
  int32_t Y = 0;

  constexpr IntVector2() = default;
  constexpr IntVector2(int32_t x, int32_t y) : X(x), Y(y) {}
  friend constexpr bool operator==(const IntVector2&, const IntVector2&) = default;
};
