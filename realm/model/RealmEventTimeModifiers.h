#pragma once
// How a timer's duration came to be what it is, for a display that breaks a
// duration down by what changed it (the season, the building's tier, its
// neighbours, its craftsmen, nearby water): the base and the modified
// duration of each modifier, and the relative percentage of a season factor.
#include <cstdint>
#include <memory>
#include <string>

#include <tsl/ordered_map.h>

#include "base/TimeHelpers.h"
#include "engine/core/enum_names.h"

namespace VorudizovEdade {

class CellAction;
class RealmState;

#define TIMER_MODIFIER_TYPE_VALUES(V, A) A(Season, 0) A(Tier, 1) A(Neighbours, 2) A(Craftsmen, 3) A(WaterProximity, 4)
ENGINE_ENUM(TimerModifierType, int32_t, TIMER_MODIFIER_TYPE_VALUES)

// The interface's duration text (the realm interface manager's partial time
// format), which the display hands in.
class DurationTextFormatter {
 public:
  virtual ~DurationTextFormatter() = default;
  virtual std::string FormatTimePartial(float seconds, TimeHelpers::TimeFormat format) const = 0;
};

class ModifiedTimerDetails {
 public:
  ModifiedTimerDetails(int32_t baseSeconds, int32_t modifiedSeconds)
      : m_baseSeconds(baseSeconds), m_modifiedSeconds(modifiedSeconds) {}

  int32_t BaseSeconds() const { return m_baseSeconds; }
  int32_t ModifiedSeconds() const { return m_modifiedSeconds; }

  // The durations as two-unit texts; Modification is modified minus base.
  std::string BaseTime(const DurationTextFormatter& format) const;
  std::string ModifiedTime(const DurationTextFormatter& format) const;
  std::string Modification(const DurationTextFormatter& format) const;
  // The modified duration as a percentage of the base, truncated towards
  // zero (base 100, modified 150: 150). A base of 0 has no percentage and
  // answers 0; the answer saturates at the 32-bit range.
  int32_t ModificationPercent() const;

 private:
  int32_t m_baseSeconds;
  int32_t m_modifiedSeconds;
};

class RealmEventTimeModifiers {
 public:
  using Modifiers = tsl::ordered_map<TimerModifierType, ModifiedTimerDetails>;

  // No breakdown of a cell action's modifiers is produced: always none.
  static std::unique_ptr<Modifiers> GetEventTimeModifiers(const RealmState* realmState, const CellAction* cellAction);
  // A season's duration factor as a change in percent, truncated towards
  // zero: 1.25 gives 25, 0.8 gives -20, 1 gives 0. Saturates at the 32-bit
  // range; NaN counts as no change.
  static int32_t SeasonModifierToRelativePercentage(float modifier);
};

}  // namespace VorudizovEdade
