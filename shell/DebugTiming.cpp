/*
 * Named stopwatches live in one table that the static methods share, and a name counts as running
 * while it has an entry there.
 */
#include "shell/DebugTiming.h"

#include <string>

#include <tsl/ordered_map.h>

#include "engine/core/time.h"

namespace {

// Built on first use, so no static initialisation order matters; no lock guards it.
tsl::ordered_map<std::string, engine::Stopwatch>& Timings() {
  static tsl::ordered_map<std::string, engine::Stopwatch> timings;
  return timings;
}

}  // namespace

void DebugTiming::Start(std::string_view id) {
  auto& timings = Timings();
  std::string key(id);
  if (timings.find(key) == timings.end()) timings.emplace(std::move(key), engine::Stopwatch());
}

void DebugTiming::Stop(std::string_view id, int /*minElapsedMsecsForDisplay*/) { Timings().erase(std::string(id)); }

bool DebugTiming::IsRunning(std::string_view id) { return Timings().find(std::string(id)) != Timings().end(); }
