#pragma once
// Test fixture helper: a fresh object world per test, a manual clock, a
// temporary persistent directory and a temporary content root that tests
// fill with fixture files. The log is captured for inspection.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/testing/scratch_dir.h"

namespace engine::testing {

struct LogEntry {
  log::Level level;
  std::string message;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  ManualClock& clock() { return *clock_; }
  // Advances the clock by dt seconds, then runs one frame.
  void frame(double dt = 1.0 / 30);
  void frames(int n, double dt = 1.0 / 30);

  const std::filesystem::path& content_root() const { return content_root_; }
  const std::filesystem::path& persistent_dir() const { return persistent_dir_; }
  // Writes a file below the content root ("resources/X.prefab.json",
  // "scenes/Y.scene.json") and re-reads the resource index.
  void write_content(const std::string& relative, std::string_view text);

  const std::vector<LogEntry>& logs() const { return logs_; }
  // Messages at the given level containing `text`.
  size_t count_logs(log::Level level, std::string_view text = {}) const;
  void clear_logs() { logs_.clear(); }

 private:
  ManualClock* clock_ = nullptr;
  ScratchDir root_{"hexmarch-world"};
  std::filesystem::path content_root_, persistent_dir_;
  std::vector<LogEntry> logs_;
  log::ListenerToken listener_ = 0;
};

// Frees every object, scene, task and queued request without running hooks.
void reset_engine_state();

}  // namespace engine::testing
