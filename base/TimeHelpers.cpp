/*
 * Converts between second counts, clock parts and clock texts. Float durations pass through
 * CeilToInt first, and integer division and remainder then do the splitting, so the parts derive
 * from one whole count. TimeToSeconds goes the other way, summing in 64 bits and narrowing only
 * after a range check. No state is kept between calls.
 */
#include "base/TimeHelpers.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/time.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

namespace TimeHelpers {

std::string TwoDigits(int32_t value) {
  // Widened first, because negating the smallest int32_t would overflow in 32 bits.
  int64_t v = value;
  std::string out;
  if (v < 0) {
    out += '-';
    v = -v;
  }
  std::string digits = std::to_string(v);
  if (digits.size() < 2) out += '0';
  return out + digits;
}

int32_t CeilToInt(float value) {
  if (std::isnan(value)) return 0;
  float c = std::ceil(value);
  // The largest int32_t has no exact float, so the test uses 2^31, the first float beyond the
  // range. The lower bound -2^31 is a valid int32_t, hence the strict comparison there.
  if (c >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (c < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(c);
}

int32_t GetUnixTime() { return static_cast<int32_t>(engine::Time::unix_seconds()); }

int32_t GetMonthSeconds() {
  std::tm now = engine::Time::local_now();
  return now.tm_mday * 86400 + now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec;
}

// These three truncate after the first rounding and carry nothing over: 7141 seconds give 1 hour
// and 59 minutes here, but 2 hours and 0 minutes in GetTimeFractions.
int32_t GetDays(float seconds) { return CeilToInt(seconds) / 86400; }
int32_t GetHours(float seconds) { return (CeilToInt(seconds) / 3600) % 24; }
int32_t GetMinutes(float seconds) { return (CeilToInt(seconds) / 60) % 60; }

void GetTimeFractions(float seconds, int32_t& days, int32_t& hours, int32_t& minutes, int32_t& secondsPart) {
  const int32_t s = CeilToInt(seconds);
  days = s / 86400;
  hours = (s / 3600) % 24;
  minutes = (s / 60) % 60;
  secondsPart = s % 60;
  if (days == 0 && hours == 0) return;
  if (days == 0 && hours >= 1) {
    // 3601 seconds become 1 hour 1 minute. 7141 seconds leave 59.02 minutes, which round up to 60
    // and carry into 2 hours 0 minutes.
    minutes = CeilToInt(std::fmod(static_cast<float>(s) / 60.0f, 60.0f));
    if (minutes >= 60) {
      hours += 1;
      minutes = 0;
      secondsPart = 0;
      // From 86341 seconds on the carry reaches hour 24, which becomes 1 day 0 hours.
      if (hours > 23) {
        days = 1;
        hours = 0;
      }
    }
    return;
  }
  if (days >= 1) {
    // 90001 seconds become 1 day 2 hours. 169201 seconds leave 23.0003 hours, which round up to 24
    // and carry into 2 days.
    hours = CeilToInt(std::fmod(static_cast<float>(s) / 3600.0f, 24.0f));
    if (hours >= 24) {
      days += 1;
      hours = 0;
      minutes = 0;
      secondsPart = 0;
    }
  }
}

int32_t TimeToSeconds(std::string_view text) {
  if (text.empty()) return 0;
  auto invalid = [&] { return FormatError("Invalid time specification '" + std::string(text) + "'"); };
  std::vector<int64_t> parts;
  size_t start = 0;
  while (true) {
    size_t colon = text.find(':', start);
    std::string_view part = text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
    // Tested before parsing, so a fifth part is refused whatever it holds.
    if (parts.size() == 4) throw invalid();
    try {
      parts.push_back(ParsingHelpers::ParseInt32(part));
    } catch (const FormatError&) {
      throw invalid();
    }
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  if (parts.size() < 2) throw invalid();
  int64_t days = 0, hours = 0, minutes = 0, secs = 0;
  // Two parts are hours and minutes, not minutes and seconds: "1:30" gives 5400. Single parts have
  // no upper limit of their own, so "0:90" gives 5400 too.
  if (parts.size() == 2) {
    hours = parts[0], minutes = parts[1];
  } else {
    days = parts[0], hours = parts[1], minutes = parts[2];
    if (parts.size() == 4) secs = parts[3];
  }
  int64_t total = days * 86400 + hours * 3600 + minutes * 60 + secs;
  if (total < std::numeric_limits<int32_t>::min() || total > std::numeric_limits<int32_t>::max()) throw invalid();
  return static_cast<int32_t>(total);
}

// 93784 seconds with both flags set give "1:02:03:04"; the day count is not padded.
std::string FormatTime(int32_t seconds, bool includeDays, bool includeSeconds) {
  std::string out;
  if (includeDays) {
    out += std::to_string(seconds / 86400);
    out += ':';
  }
  out += TwoDigits((seconds / 3600) % 24);
  out += ':';
  out += TwoDigits((seconds / 60) % 60);
  if (includeSeconds) {
    out += ':';
    out += TwoDigits(seconds % 60);
  }
  return out;
}

bool CalculateRankBasedTimeDetails(int32_t rank, int32_t maxRank, float rankTimeRemaining, float rankTimeSpan,
                                   float& overallSeconds, float& secondsRemaining) {
  const float maxRankF = static_cast<float>(maxRank);
  // Finished ranks plus the elapsed share of the current one. Rank 2 of 4 with 30 of 60 seconds
  // left gives 0.5 + 0.25 * 0.5 = 0.625; the outputs are then 240 overall and 1 * 60 + 30 = 90
  // remaining.
  const float progress = static_cast<float>(rank) / maxRankF +
                         (1.0f / maxRankF) * (1.0f - rankTimeRemaining / rankTimeSpan);
  // A NaN progress, as 0 of 0 ranks gives, fails this comparison and ends in the false result.
  if (1.0f - progress > 0.0f) {
    overallSeconds = maxRankF * rankTimeSpan;
    secondsRemaining = static_cast<float>(static_cast<int64_t>(maxRank) - rank - 1) * rankTimeSpan + rankTimeRemaining;
    return true;
  }
  overallSeconds = 0;
  secondsRemaining = 0;
  return false;
}

}  // namespace TimeHelpers
