#pragma once
// Named stopwatches for timing long operations by hand.
#include <string_view>

class DebugTiming {
 public:
  // Creates and starts a timer of that name; a running one is left alone.
  static void Start(std::string_view id);
  // Stops and removes the timer when it exists. Produces no output.
  static void Stop(std::string_view id, int minElapsedMsecsForDisplay);
  static bool IsRunning(std::string_view id);
};
