/*
 * Turns the base and modified seconds of a timer into display texts and whole percentages. The
 * texts come from the formatter that the caller passes in, while both percentages go through one
 * saturating truncation, so extreme factors end at the 32-bit limits.
 */
#include "realm/model/RealmEventTimeModifiers.h"

#include <algorithm>
#include <cmath>

namespace VorudizovEdade {

namespace {

// Truncates towards zero, saturating at the 32-bit range; NaN gives the fallback.
int32_t SaturatedTruncate(float value, int32_t nanValue) {
  if (std::isnan(value)) return nanValue;
  // INT32_MAX has no exact float form, so the test uses 2^31 itself; casting a value outside the
  // range would be undefined behaviour.
  if (value >= 2147483648.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace

std::string ModifiedTimerDetails::BaseTime(const DurationTextFormatter& format) const {
  return format.FormatTimePartial(static_cast<float>(m_baseSeconds), TimeHelpers::TimeFormat::Pair);
}

std::string ModifiedTimerDetails::ModifiedTime(const DurationTextFormatter& format) const {
  return format.FormatTimePartial(static_cast<float>(m_modifiedSeconds), TimeHelpers::TimeFormat::Pair);
}

std::string ModifiedTimerDetails::Modification(const DurationTextFormatter& format) const {
  const int64_t difference = int64_t{m_modifiedSeconds} - int64_t{m_baseSeconds};
  return format.FormatTimePartial(static_cast<float>(difference), TimeHelpers::TimeFormat::Pair);
}

int32_t ModifiedTimerDetails::ModificationPercent() const {
  // Single precision, as the durations are compared everywhere else: 100 / (base / modified).
  if (m_baseSeconds == 0) return 0;
  // A modified duration of 0 makes the ratio infinite, and 100 divided by infinity gives 0.
  const float ratio = static_cast<float>(m_baseSeconds) / static_cast<float>(m_modifiedSeconds);
  return SaturatedTruncate(100.0f / ratio, 0);
}

std::unique_ptr<RealmEventTimeModifiers::Modifiers> RealmEventTimeModifiers::GetEventTimeModifiers(
    const RealmState* /*realmState*/, const CellAction* /*cellAction*/) {
  return nullptr;
}

int32_t RealmEventTimeModifiers::SeasonModifierToRelativePercentage(float modifier) {
  // The subtraction needs 64 bits: INT32_MIN minus 100 does not fit in 32.
  const int64_t percent = int64_t{SaturatedTruncate(modifier * 100.0f, 100)} - 100;
  return static_cast<int32_t>(std::max<int64_t>(percent, INT32_MIN));
}

}  // namespace VorudizovEdade
