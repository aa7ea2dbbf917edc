/*
 * Answers hex directions from fixed tables and modular arithmetic and holds no state. Name,
 * Opposite and the two angle lookups check the range first and have a fallback, while Rotate wraps
 * whatever it is given.
 */
#include "realm/model/HexDirection.h"

#include <array>

namespace VorudizovEdade {

namespace {
constexpr std::array<std::string_view, 6> kNames = {"E", "NE", "NW", "W", "SW", "SE"};
constexpr std::array<int32_t, 6> kAtan2Degrees = {180, 120, 60, 0, 300, 240};
// Each entry is the atan2 angle less 90, wrapped into 0..359: NW is 60 - 90 = -30, so 330.
constexpr std::array<int32_t, 6> kVantorDegrees = {90, 30, 330, 270, 210, 150};
}  // namespace

std::string_view HexDirection::Name(int32_t direction) {
  return IsValid(direction) ? kNames[static_cast<size_t>(direction)] : std::string_view("None");
}

int32_t HexDirection::Opposite(int32_t direction) { return IsValid(direction) ? (direction + 3) % Count : None; }

int32_t HexDirection::ToAtan2Degrees(int32_t direction) {
  return IsValid(direction) ? kAtan2Degrees[static_cast<size_t>(direction)] : 0;
}

int32_t HexDirection::ToVantorDegrees(int32_t direction) {
  return IsValid(direction) ? kVantorDegrees[static_cast<size_t>(direction)] : 0;
}

int32_t HexDirection::Rotate(int32_t direction, int32_t steps) {
  // 64-bit sum: no overflow whatever the two arguments are.
  int64_t sum = (static_cast<int64_t>(direction) + steps) % Count;
  // The remainder keeps the sign of the sum: E turned by -1 step gives -1, then 5, which is SE.
  if (sum < 0) sum += Count;
  return static_cast<int32_t>(sum);
}

}  // namespace VorudizovEdade
