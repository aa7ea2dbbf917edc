/*
 * Checks the countdown timer behind cell actions: its four-word text form, its countdown and the
 * values derived from it. The text holds the fraction left, the total seconds, the pause and the
 * server's time advance. A timer without a positive total counts as absent and is read as an empty
 * optional. Writing changes the timer, because it clears the advance, so the order of writes
 * matters in these tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "realm/model/EventTimer.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"

namespace {

using VorudizovEdade::EventTimer;

// Returns an empty optional for a well-formed but absent timer, while malformed text throws.
std::optional<EventTimer> Read(const std::string& text) {
  StringTextReader reader(text);
  return EventTimer::Initialise(&reader);
}

TEST(EventTimerTest, TextFormRoundTrip) {
  EventTimer timer(100.0f);
  timer.Seconds = 25.0f;
  EXPECT_EQ(EventTimer::Serialize(&timer, false), "0.25 100 0 0 ");
  std::optional<EventTimer> read = Read("0.25 100 0 0 ");
  ASSERT_TRUE(read);
  EXPECT_FLOAT_EQ(read->Seconds, 25.0f);
  EXPECT_FLOAT_EQ(read->InitialSeconds, 100.0f);

  // Awkward values come back as the same single-precision numbers.
  for (float seconds : {1.0f / 3.0f, 86399.9f, 1e-5f, 7.0e6f}) {
    EventTimer t(3.0e7f);
    t.Seconds = seconds;
    t.PausedTime = -0.125f;
    t.ServerTimeAdvanceTotal = 0.1f;
    std::string text = EventTimer::Serialize(&t, false);
    std::optional<EventTimer> back = Read(text);
    ASSERT_TRUE(back) << text;
    // The text stores a fraction, so the expected value takes the same division and
    // multiplication. Comparing with the plain seconds could fail through rounding.
    EXPECT_EQ(back->Seconds, (seconds / 3.0e7f) * 3.0e7f) << text;
    EXPECT_EQ(back->PausedTime, -0.125f);
    EXPECT_EQ(back->ServerTimeAdvanceTotal, 0.1f);
  }
}

TEST(EventTimerTest, AbsentTimers) {
  EXPECT_EQ(EventTimer::Serialize(nullptr, false), "0 0 0 0 ");
  // A zero total is written like a null timer, and the pending advance is dropped all the same.
  EventTimer empty(0.0f);
  empty.ServerTimeAdvanceTotal = 4.0f;
  EXPECT_EQ(EventTimer::Serialize(&empty, false), "0 0 0 0 ");
  EXPECT_EQ(empty.ServerTimeAdvanceTotal, 0.0f);

  // The total alone decides: 0 or a negative number means no timer, whatever the fraction says.
  for (const char* text : {"0 0 0 0 ", "0.5 0 0 0 ", "1 -5 0 0 "}) {
    StringTextReader reader(std::string(text) + "after");
    EXPECT_FALSE(EventTimer::Initialise(&reader)) << text;
    EXPECT_EQ(ParsingHelpers::ReadWord(reader), "after") << text;  // all four words consumed
  }
  EXPECT_FALSE(EventTimer::Initialise(nullptr));
  // Without a duration the timer counts as finished, so progress is 1 and no division by zero
  // takes place.
  EXPECT_EQ(empty.Progress(), 1.0f);
  EXPECT_EQ(empty.ProgressRemaining(), 0.0f);
}

TEST(EventTimerTest, MalformedTextIsFormatError) {
  // The number parser is strict: decimal commas, nan, inf, hex, doubled signs and a lone sign are
  // refused, as is a text with just three words.
  for (const char* text : {"0.5 x 0 0 ", "0.5 100 0 ", "0,5 100 0 0 ", "nan 100 0 0 ", "0.5 inf 0 0 ", "1..5 100 0 0 ",
                           "+-1 100 0 0 ", "+ 100 0 0 ", "0x1p3 100 0 0 "})
    EXPECT_THROW(Read(text), FormatError) << text;
  // A leading plus and an exponent are valid, so 1E+02 reads as 100.
  EXPECT_TRUE(Read("+0.5 1E+02 0 0 "));
}

TEST(EventTimerTest, WritingClearsTheAdvance) {
  EventTimer timer(100.0f);
  timer.ServerTimeAdvanceTotal = 3.0f;
  EXPECT_EQ(EventTimer::Serialize(&timer, false), "1 100 0 3 ");
  EXPECT_EQ(timer.ServerTimeAdvanceTotal, 0.0f);
  // The first write used up the advance, so it is set again to show that the form written with
  // true puts 0 in its place.
  timer.ServerTimeAdvanceTotal = 3.0f;
  EXPECT_EQ(EventTimer::Serialize(&timer, true), "1 100 0 0 ");
}

TEST(EventTimerTest, CountDown) {
  struct Case {
    const char* name;
    float seconds, paused, advance;
    float timePassed, addedTime;
    float expected;
  };
  // A positive pause stops the countdown, while a pause of zero or less is the floor: 3 - 10 stops
  // at -1 in the third row. Added time that the advance already covers is not counted again, so 50
  // - (6 - 4) = 48, but without an advance the full 6 s count and 44 remain.
  const std::vector<Case> cases = {
      {"running", 50, 0, 0, 2, 0, 48},
      {"paused stays", 50, 5, 0, 2, 0, 50},
      {"stops at the paused floor", 3, -1, 0, 10, 0, -1},
      {"floor at zero", 3, 0, 0, 10, 0, 0},
      {"server added time already counted", 50, 0, 4, 6, 4, 48},
      {"added time without an advance counts fully", 50, 0, 0, 6, 4, 44},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EventTimer timer(100.0f);
    timer.Seconds = c.seconds;
    timer.PausedTime = c.paused;
    timer.ServerTimeAdvanceTotal = c.advance;
    timer.CountDown(c.timePassed, c.addedTime);
    EXPECT_FLOAT_EQ(timer.Seconds, c.expected);
    // A running timer uses up the advance in the countdown. Paused rows are left out of this
    // check.
    if (c.paused <= 0) {
      EXPECT_EQ(timer.ServerTimeAdvanceTotal, 0.0f);
    }
  }
}

TEST(EventTimerTest, DerivedValuesAndNewDuration) {
  EventTimer timer(100.0f);
  EXPECT_EQ(timer.Progress(), 0.0f);
  timer.Seconds = 25.0f;
  EXPECT_EQ(timer.SecondsPassed(), 75.0f);
  EXPECT_EQ(timer.Progress(), 0.75f);
  // A new total keeps the fraction left: 25 of 100 s becomes 50 of 200 s.
  timer.UpdateInitialTime(200.0f);
  EXPECT_EQ(timer.Seconds, 50.0f);
  EXPECT_EQ(timer.InitialSeconds, 200.0f);

  EventTimer done(100.0f);
  done.Seconds = 0.0f;
  done.UpdateInitialTime(200.0f);
  // A finished timer gets 1 s instead of 0 when its total changes.
  EXPECT_EQ(done.Seconds, 1.0f);

  EventTimer none(0.0f);
  // With no old total there is no fraction to keep, so the timer starts full.
  none.UpdateInitialTime(60.0f);
  EXPECT_EQ(none.Seconds, 60.0f);

  timer.SetProgressRemaining(0.5f);
  EXPECT_EQ(timer.Seconds, 100.0f);
  // Setting the progress or the total doesn't mark the timer for sending, but completing a cycle
  // does.
  EXPECT_FALSE(timer.DirtyForClient());
  timer.OnCycleCompleted();
  EXPECT_TRUE(timer.DirtyForClient());
}

// A locale whose decimal separator is a comma.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Digits are grouped in threes, so a locale-aware writer would turn 3600 into 3.600 and 0.5 into
  // 0,5.
  std::string do_grouping() const override { return "\3"; }
};

TEST(EventTimerTest, TextFormIgnoresTheProcessLocale) {
  // The locale object takes ownership of the facet made with new, so it isn't deleted here.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  EventTimer timer(3600.0f);
  timer.Seconds = 1800.0f;
  std::string text = EventTimer::Serialize(&timer, false);
  std::optional<EventTimer> read = Read("0.5 3600 0 0 ");
  // The old locale is restored before the checks, because a failing ASSERT leaves the test early
  // and later tests would then run with the comma locale.
  std::locale::global(previous);
  EXPECT_EQ(text, "0.5 3600 0 0 ");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Seconds, 1800.0f);
}

}  // namespace
