#pragma once
// The six neighbour directions of the offset-row hex grid, passed as plain
// ints everywhere (cell actions store them; path masks use the bit whose
// number is the direction). Any value outside 0..5 is no direction.
#include <cstdint>
#include <string_view>

namespace VorudizovEdade {

class HexDirection {
 public:
  static constexpr int32_t E = 0;
  static constexpr int32_t NE = 1;
  static constexpr int32_t NW = 2;
  static constexpr int32_t W = 3;
  static constexpr int32_t SW = 4;
  static constexpr int32_t SE = 5;
  static constexpr int32_t Count = 6;
  static constexpr int32_t None = 999;

  static bool IsValid(int32_t direction) { return direction >= 0 && direction < Count; }
  // "E" .. "SE"; "None" for anything else.
  static std::string_view Name(int32_t direction);
  // None for anything outside 0..5.
  static int32_t Opposite(int32_t direction);
  // 0 for anything outside 0..5.
  static int32_t ToAtan2Degrees(int32_t direction);
  // The yaw that turns a model to face the direction; 0 outside 0..5.
  static int32_t ToVantorDegrees(int32_t direction);
  // (direction + steps) reduced into 0..5, negative sums included.
  static int32_t Rotate(int32_t direction, int32_t steps);
};

}  // namespace VorudizovEdade
