/*
 * Rescales, counts down, writes and reads a timer. The text stores the time left as a fraction of
 * the duration, and Serialize and Initialise depend on the same order of the four numbers. The
 * server advance is used once: counting down a running timer or writing it resets the advance to
 * 0.
 */
#include "realm/model/EventTimer.h"

#include <algorithm>

#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

// With 30 of 60 seconds left, a new duration of 40 leaves 20.
void EventTimer::UpdateInitialTime(float newInitialSeconds, const std::string& /*context*/) {
  // A timer without a duration has no proportion to keep: it takes the whole
  // new duration.
  float seconds = InitialSeconds > 0.0f ? std::min(newInitialSeconds, Seconds / InitialSeconds * newInitialSeconds)
                                        : newInitialSeconds;
  // Written as a negation so that NaN also ends up as 1.
  if (!(seconds > 0.0f)) seconds = 1.0f;
  Seconds = seconds;
  InitialSeconds = newInitialSeconds;
}

void EventTimer::CountDown(float timePassed, float addedTime) {
  if (IsPaused()) return;
  // With 5 seconds passed, 3 added and an advance present, only 2 come off Seconds.
  if (addedTime > 0.0f && ServerTimeAdvanceTotal > 0.0f) timePassed -= addedTime;
  ServerTimeAdvanceTotal = 0.0f;
  Seconds = std::max(PausedTime, Seconds - timePassed);
}

std::string EventTimer::Serialize(EventTimer* timer, bool serverSave) {
  if (!timer) return "0 0 0 0 ";
  if (serverSave) timer->ServerTimeAdvanceTotal = 0.0f;
  if (timer->InitialSeconds <= 0.0f) {
    timer->ServerTimeAdvanceTotal = 0.0f;
    return "0 0 0 0 ";
  }
  std::string text;
  for (float value : {timer->Seconds / timer->InitialSeconds, timer->InitialSeconds, timer->PausedTime,
                      timer->ServerTimeAdvanceTotal}) {
    ParsingHelpers::WriteFloat(text, value);
  }
  timer->ServerTimeAdvanceTotal = 0.0f;
  return text;
}

std::optional<EventTimer> EventTimer::Initialise(TextReader* reader) {
  if (!reader) return std::nullopt;
  const std::string_view window = reader->Buffered();
  const char* p = window.data();
  std::optional<EventTimer> timer;
  // On failure the reader has not moved, so the reads below start at the first of the four words.
  if (TryReadPlain(p, window.data() + window.size(), timer)) {
    reader->Skip(static_cast<size_t>(p - window.data()));
    return timer;
  }
  float fraction = ParsingHelpers::ReadFloat(*reader);
  float initialSeconds = ParsingHelpers::ReadFloat(*reader);
  float pausedTime = ParsingHelpers::ReadFloat(*reader);
  float advance = ParsingHelpers::ReadFloat(*reader);
  return FromStreamValues(fraction, initialSeconds, pausedTime, advance);
}

}  // namespace VorudizovEdade
