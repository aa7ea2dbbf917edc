#pragma once
// Time arithmetic and clock texts. Durations given as float seconds are
// rounded up to whole seconds first, so a countdown never shows 0 while time
// is left.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"

namespace TimeHelpers {

#define TIME_HELPERS_TIME_FORMAT_VALUES(V, A) V(Dynamic) V(Single) V(Pair)
ENGINE_ENUM(TimeFormat, int, TIME_HELPERS_TIME_FORMAT_VALUES)

// Whole seconds since 1970-01-01 00:00 UTC.
int32_t GetUnixTime();
// Seconds into the current local month, the day of the month counted from 1.
int32_t GetMonthSeconds();

int32_t GetDays(float seconds);
int32_t GetHours(float seconds);
int32_t GetMinutes(float seconds);

// Splits a duration into days, hours, minutes and seconds. Below a day with
// at least an hour, partial minutes round up; from a day on, partial hours
// round up (the smaller parts then keep their values).
void GetTimeFractions(float seconds, int32_t& days, int32_t& hours, int32_t& minutes, int32_t& secondsPart);

// "h:m", "d:h:m" or "d:h:m:s" to seconds; empty gives 0. Anything else, or a
// total beyond a 32-bit count, is a FormatError "Invalid time specification '<text>'".
int32_t TimeToSeconds(std::string_view text);

// "[d:]hh:mm[:ss]"; without includeDays whole days are dropped.
std::string FormatTime(int32_t seconds, bool includeDays, bool includeSeconds);

// Turns a per-rank countdown (a regrowth through maxRank ranks) into one
// overall countdown. False, with both outputs 0, once the progress is full.
bool CalculateRankBasedTimeDetails(int32_t rank, int32_t maxRank, float rankTimeRemaining, float rankTimeSpan,
                                   float& overallSeconds, float& secondsRemaining);

// ⌈value⌉ as an int, saturating at the int range (NaN gives 0).
int32_t CeilToInt(float value);

// The number with at least two digits: "07", "12", "-05".
std::string TwoDigits(int32_t value);

}  // namespace TimeHelpers
