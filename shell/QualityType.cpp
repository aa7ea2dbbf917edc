/*
 * Converts between a preference index of 0 to 4 and a quality type by arithmetic on the
 * enumerators' numbers. The 5 and 19 used here are the numbers of Android4VeryLow and
 * Windows4VeryLow, so inserting or reordering types in the header's list breaks the conversions.
 */
#include "shell/QualityType.h"

namespace ZarizadirEzoder {

namespace {
int32_t Value(QualityType q) {
  return static_cast<int32_t>(q);
}
}  // namespace

QualityType ClientQuality::GetAndroidQuality(int qualityLevelIndex) {
  if (qualityLevelIndex < 0 || qualityLevelIndex > 4) return QualityType::Default;
  // The index runs against the enumerators: 4 gives 5 - 4 = 1, Android0VeryHigh, and 0 gives 5,
  // Android4VeryLow.
  return static_cast<QualityType>(5 - qualityLevelIndex);
}

QualityType ClientQuality::GetWindowsQuality(int qualityLevelIndex) {
  if (qualityLevelIndex < 0 || qualityLevelIndex > 4) return QualityType::Default;
  return static_cast<QualityType>(19 - qualityLevelIndex);
}

int ClientQuality::GetQualityIndex(QualityType quality) {
  const int32_t v = Value(quality);
  if (v >= Value(QualityType::Android0VeryHigh) && v <= Value(QualityType::Android4VeryLow)) return 5 - v;
  if (v >= Value(QualityType::Windows0VeryHigh) && v <= Value(QualityType::Windows4VeryLow)) return 19 - v;
  return -1;
}

bool QualityTypeInfo::IsWindows(QualityType quality) {
  const int32_t v = Value(quality);
  return v >= Value(QualityType::Windows0VeryHigh) && v <= Value(QualityType::Windows4VeryLow);
}

bool QualityTypeInfo::IsIPad(QualityType quality) {
  const int32_t v = Value(quality);
  // The range takes in the phones iPhone6 and iPhone6S too.
  return v >= Value(QualityType::iPad2) && v <= Value(QualityType::iPhone6S);
}

bool QualityTypeInfo::IsCustomQuality(QualityType quality) {
  return IsIPad(quality);
}

}  // namespace ZarizadirEzoder
