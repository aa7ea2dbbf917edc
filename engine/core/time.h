#pragma once
// The time service: every clock the game reads comes from here. One service,
// two clock sources: the system clock, and a manual clock that tests advance
// by hand so frame sequences repeat exactly.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>

namespace engine {

// Where the service reads real time from.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual double steady_seconds() = 0;      // monotonic, arbitrary origin
  virtual int64_t wall_ticks_100ns() = 0;   // wall clock, 100 ns ticks since the Unix epoch
  virtual void sleep_seconds(double s) = 0; // frame pacing
};

class SystemClock final : public ClockSource {
 public:
  double steady_seconds() override;
  int64_t wall_ticks_100ns() override;
  void sleep_seconds(double s) override;
};

// A clock that moves only when told. Sleeping advances it, so frame pacing
// under a manual clock is instantaneous and exact.
class ManualClock final : public ClockSource {
 public:
  explicit ManualClock(int64_t wall_start_ticks_100ns = 17'000'000'000'000'000LL);
  double steady_seconds() override { return steady_; }
  int64_t wall_ticks_100ns() override;
  void sleep_seconds(double s) override { advance(s); }
  void advance(double seconds) { steady_ += seconds; }

 private:
  double steady_ = 0;
  int64_t wall_start_;
};

class Time {
 public:
  // Installs a clock source (the system clock by default) and resets every
  // counter: the next begin_frame() starts frame 1.
  static void set_clock(std::shared_ptr<ClockSource> clock);
  static ClockSource& clock();
  // Installs a fresh ManualClock and returns it.
  static ManualClock& use_manual_clock();
  static void reset();

  // Frame phase 1: samples the clock and advances the frame counters.
  static void begin_frame();

  static double real_time();             // live, advances inside a blocking call
  static double time();                  // game time, sampled at frame start
  static double delta_time();            // min(unscaled, max_delta_time) * time_scale
  static double unscaled_delta_time();   // real difference between frame starts
  static double unscaled_time();
  static double time_scale();
  static void set_time_scale(double s);  // s >= 0; applies from the next frame
  static double max_delta_time();
  static void set_max_delta_time(double s);
  static int64_t frame_count();          // frames begun; the first frame is 1
  static double time_since_scene_load(); // game time since the last single load completed
  static void mark_scene_loaded();       // called by the scene system after a single load

  static int64_t unix_seconds();
  static double unix_time();
  static std::chrono::system_clock::time_point utc_now();
  static std::tm local_now();
  static int64_t wall_ticks_100ns();
  static int64_t steady_ms();
};

// Steady ticks for measuring short intervals.
class Stopwatch {
 public:
  static constexpr int64_t ticks_per_second = 10'000'000;
  Stopwatch() { restart(); }
  void restart();
  int64_t elapsed_ticks() const;
  double elapsed_seconds() const { return static_cast<double>(elapsed_ticks()) / ticks_per_second; }

 private:
  double start_ = 0;
};

}  // namespace engine
