/*
 * Adds up a battle's category points and puts two percentage bonuses on top: the advisor bonus on
 * the base, then the first-blood bonus on base plus advisor bonus. Nothing is cached, so each call
 * works from the fields as they stand. Integer sums wrap, while the float ceiling saturates.
 */
#include "tuning/ArmyExperience.h"

#include <cmath>
#include <cstdint>

namespace {

// Goes through uint32_t because signed overflow is undefined; INT32_MAX + 1 becomes INT32_MIN.
int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t Sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// ceil((percent / 100 + 1) * amount) - amount, every step in single precision.
int32_t PercentBonus(int32_t percent, int32_t amount) {
  const float factor = static_cast<float>(percent) / 100.0f + 1.0f;
  const float scaled = factor * static_cast<float>(amount);
  // With percent 10 and amount 25 the scaled value is about 27.5, its ceiling 28 and the bonus 3.
  return Sub(ArmyExperience::CeilToInt32(scaled), amount);
}

}  // namespace

int32_t ArmyExperience::CeilToInt32(float value) {
  if (std::isnan(value)) return 0;
  const float c = std::ceil(value);
  // 2^31 is exact in single precision; everything below it converts safely.
  if (c >= 2147483648.0f) return INT32_MAX;
  if (c < -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(c);
}

int32_t ArmyExperience::BaseExperiencePoints() const {
  int32_t sum = 0;
  // A null array counts as no points.
  if (ExperiencePoints)
    for (int32_t p : *ExperiencePoints) sum = Add(sum, p);
  return sum;
}

int32_t ArmyExperience::AdvisorBonusExperiencePoints() const {
  if (!HasAssociatedMilitaryAdvisor) return 0;
  return PercentBonus(MilitaryAdvisorBonusPercent, BaseExperiencePoints());
}

int32_t ArmyExperience::FirstBloodBonusExperiencePoints() const {
  if (FirstBloodBonusPercent == 0 || !Won) return 0;
  // The bonuses compound: base 100 with a 10% advisor gives 110, and a 100% first blood then adds
  // 110, not 100.
  const int32_t a = Add(BaseExperiencePoints(), AdvisorBonusExperiencePoints());
  return PercentBonus(FirstBloodBonusPercent, a);
}

int32_t ArmyExperience::TotalExperiencePoints() const {
  int32_t total = Add(BaseExperiencePoints(), FirstBloodBonusExperiencePoints());
  if (HasAssociatedMilitaryAdvisor) total = Add(total, AdvisorBonusExperiencePoints());
  return total;
}
