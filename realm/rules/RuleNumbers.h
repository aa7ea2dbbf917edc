#pragma once
// Number conversions shared by the realm rules.
#include <cstdint>

namespace VorudizovEdade::RuleNumbers {

// Truncates towards zero, saturating at the 32-bit range; NaN gives 0.
inline int32_t TruncateToInt(float value) {
  if (value != value) return 0;
  if (value >= 2147483648.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace VorudizovEdade::RuleNumbers
