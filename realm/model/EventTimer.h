#pragma once
// A countdown of the realm: remaining and initial seconds, a paused time and
// the seconds by which the server has already advanced it. A positive paused
// time freezes the timer; otherwise it is the floor below which the countdown
// does not go. The text form is four numbers, each followed by a space.
#include <optional>
#include <string>

#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

class EventTimer {
 public:
  EventTimer() = default;
  explicit EventTimer(float seconds) : Seconds(seconds), InitialSeconds(seconds) {}

  float PausedTime = 0.0f;
  float ServerTimeAdvanceTotal = 0.0f;
  float Seconds = 0.0f;
  float InitialSeconds = 0.0f;

  bool IsPaused() const { return PausedTime > 0.0f; }
  float SecondsPassed() const { return InitialSeconds - Seconds; }
  // 1 for a timer without a duration.
  float Progress() const { return InitialSeconds > 0.0f ? 1.0f - Seconds / InitialSeconds : 1.0f; }
  // 0 for a timer without a duration.
  float ProgressRemaining() const { return InitialSeconds > 0.0f ? Seconds / InitialSeconds : 0.0f; }
  void SetProgressRemaining(float value) { Seconds = InitialSeconds * value; }

  bool DirtyForClient() const { return m_dirtyForClient; }
  void SetDirtyForClient(bool dirty) { m_dirtyForClient = dirty; }
  void OnCycleCompleted() { m_dirtyForClient = true; }

  // Keeps the proportion of time remaining under the new duration, at least
  // 1 s. The context only names the caller.
  void UpdateInitialTime(float newInitialSeconds, const std::string& context = {});

  // One frame of counting down: a paused timer stays; otherwise the time the
  // server added for the current message is taken off the elapsed time when
  // the timer carries an advance, the advance is cleared and the remaining
  // time goes down to the paused floor at most.
  void CountDown(float timePassed, float addedTime);

  // The four numbers; "0 0 0 0 " for no timer or one without a duration.
  // Writing clears the advance; a server save writes none.
  static std::string Serialize(EventTimer* timer, bool serverSave);
  // Reads four numbers; none for a duration of 0 or less (the words are
  // consumed all the same) and for a null reader. A non-number is a
  // FormatError.
  static std::optional<EventTimer> Initialise(TextReader* reader);
  // The timer of the four numbers as Initialise reads them.
  static std::optional<EventTimer> FromStreamValues(float fraction, float initialSeconds, float pausedTime,
                                                    float advance) {
    if (initialSeconds <= 0.0f) return std::nullopt;
    EventTimer timer;
    timer.Seconds = fraction * initialSeconds;
    timer.InitialSeconds = initialSeconds;
    timer.PausedTime = pausedTime;
    timer.ServerTimeAdvanceTotal = advance;
    return timer;
  }
  // The quick form of Initialise over a window of the text, for four plain
  // decimals (ParsingHelpers::TryReadShortDecimal): true when p held them,
  // with timer read and p moved past them; otherwise p is left where it was.
  static bool TryReadPlain(const char*& p, const char* end, std::optional<EventTimer>& timer) {
    const char* q = p;
    float values[4];
    for (float& value : values)
      if (!ParsingHelpers::TryReadShortDecimal(q, end, value)) return false;
    timer = FromStreamValues(values[0], values[1], values[2], values[3]);
    p = q;
    return true;
  }

 private:
  bool m_dirtyForClient = false;
};

}  // namespace VorudizovEdade
