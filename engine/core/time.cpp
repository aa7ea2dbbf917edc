/*
 * Samples a replaceable clock once per frame and derives the game's times from it. begin_frame()
 * computes the real difference since the previous frame, then caps and scales it into game time;
 * the getters for frame values return what it stored, while real, wall and steady time are read
 * from the clock at each call. All counters sit in one state object, which reset() replaces while
 * keeping the clock.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/core/log.h"

namespace engine {

namespace {

using Ticks100ns = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr double kDefaultMaxDeltaTime = 1.0 / 3.0;

struct TimeState {
  std::shared_ptr<ClockSource> clock;
  double origin = 0;           // steady seconds at the last reset
  int64_t frame_count = 0;
  double frame_real = 0;       // real time at the current frame start
  double time = 0;
  double delta = 0;
  double unscaled_delta = 0;
  double unscaled_time = 0;
  double scale = 1;            // applied to the current frame
  // Held apart from `scale` so that a change made during a frame leaves that frame's delta alone.
  double pending_scale = 1;    // applied from the next frame
  double max_delta = kDefaultMaxDeltaTime;
  double scene_load_time = 0;
};

TimeState& state() {
  static TimeState s;
  return s;
}

ClockSource& current_clock() {
  auto& s = state();
  // The system clock is created on first use, with the origin taken at that moment so that real
  // time starts near zero.
  if (!s.clock) {
    s.clock = std::make_shared<SystemClock>();
    s.origin = s.clock->steady_seconds();
  }
  return *s.clock;
}

}  // namespace

double SystemClock::steady_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::wall_ticks_100ns() {
  return std::chrono::duration_cast<Ticks100ns>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void SystemClock::sleep_seconds(double s) {
  if (s > 0) std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

ManualClock::ManualClock(int64_t wall_start_ticks_100ns) : wall_start_(wall_start_ticks_100ns) {}

int64_t ManualClock::wall_ticks_100ns() {
  // Derived from the steady reading, so both clocks move together: advancing 0.1 s adds 1,000,000
  // ticks.
  return wall_start_ + static_cast<int64_t>(std::llround(steady_ * 1e7));
}

void Time::set_clock(std::shared_ptr<ClockSource> clock) {
  auto& s = state();
  s.clock = clock ? std::move(clock) : std::make_shared<SystemClock>();
  reset();
}

ClockSource& Time::clock() { return current_clock(); }

ManualClock& Time::use_manual_clock() {
  auto manual = std::make_shared<ManualClock>();
  ManualClock& ref = *manual;
  set_clock(std::move(manual));
  return ref;
}

void Time::reset() {
  auto& s = state();
  double origin = current_clock().steady_seconds();
  // The clock is carried over the assignment, which would otherwise drop it. The time scale and
  // the delta cap do return to their defaults.
  auto clock = std::move(s.clock);
  s = TimeState{};
  s.clock = std::move(clock);
  s.origin = origin;
}

void Time::begin_frame() {
  auto& s = state();
  double now = real_time();
  s.scale = s.pending_scale;
  // The first frame measures from the reset.
  s.unscaled_delta = std::max(0.0, now - s.frame_real);
  s.frame_real = now;
  s.unscaled_time += s.unscaled_delta;
  // A 0.5 s frame with the cap at 1/3 and scale 0.5 gives a delta of about 0.167, while the
  // unscaled delta stays 0.5.
  s.delta = std::min(s.unscaled_delta, s.max_delta) * s.scale;
  s.time += s.delta;
  ++s.frame_count;
}

double Time::real_time() { return current_clock().steady_seconds() - state().origin; }
double Time::time() { return state().time; }
double Time::delta_time() { return state().delta; }
double Time::unscaled_delta_time() { return state().unscaled_delta; }
double Time::unscaled_time() { return state().unscaled_time; }
// Gives the value last set, which may not yet apply to the current delta.
double Time::time_scale() { return state().pending_scale; }

void Time::set_time_scale(double s) {
  // Written as a negated comparison so that NaN fails it too.
  if (!(s >= 0) || !std::isfinite(s)) {
    log::warning("Time: time scale {} is not a finite value >= 0; using 0", s);
    s = 0;
  }
  state().pending_scale = s;
}

double Time::max_delta_time() { return state().max_delta; }

void Time::set_max_delta_time(double s) {
  if (!(s > 0) || !std::isfinite(s)) {
    log::warning("Time: max_delta_time {} is not a finite value > 0; kept {}", s, state().max_delta);
    return;
  }
  state().max_delta = s;
}

int64_t Time::frame_count() { return state().frame_count; }
double Time::time_since_scene_load() { return state().time - state().scene_load_time; }
void Time::mark_scene_loaded() { state().scene_load_time = state().time; }

int64_t Time::wall_ticks_100ns() { return current_clock().wall_ticks_100ns(); }

int64_t Time::unix_seconds() {
  int64_t ticks = wall_ticks_100ns();
  // Floor division, so instants before the epoch round down.
  int64_t secs = ticks / 10'000'000;
  // Division truncates towards zero: -1 tick gives 0 with remainder -1, which this turns into
  // second -1.
  if (ticks % 10'000'000 < 0) --secs;
  return secs;
}

double Time::unix_time() { return static_cast<double>(wall_ticks_100ns()) / 1e7; }

std::chrono::system_clock::time_point Time::utc_now() {
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(Ticks100ns(wall_ticks_100ns())));
}

std::tm Time::local_now() {
  std::time_t t = static_cast<std::time_t>(unix_seconds());
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

// Counts from the clock's own origin, so reset() does not set it back.
int64_t Time::steady_ms() { return static_cast<int64_t>(std::floor(current_clock().steady_seconds() * 1000.0)); }

void Stopwatch::restart() { start_ = Time::clock().steady_seconds(); }

int64_t Stopwatch::elapsed_ticks() const {
  // Both readings must come from the same clock; installing another one in between mixes two
  // origins.
  return static_cast<int64_t>(std::llround((Time::clock().steady_seconds() - start_) * ticks_per_second));
}

}  // namespace engine
