/*
 * Sets up the engine for one test with temporary folders, a captured log, a manual clock, no video
 * and a null audio backend. The engine state is global, so it is reset both when a World is built
 * and when it goes, and two Worlds alive together would disturb each other. Time moves only when
 * the test calls frame() or advances the clock itself.
 */
#include "engine/testing/world.h"

#include <fstream>

#include "engine/core/application_info.h"
#include "engine/core/frame.h"
#include "engine/core/layers.h"
#include "engine/core/object_world.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"
#include "engine/testing/hook_recorder.h"

namespace engine::testing {

namespace fs = std::filesystem;

void reset_engine_state() {
  FrameLoop::reset();
  MainThread::clear();
  detail::stop_every_task();
  ObjectWorld::reset();
  Scenes::on_loaded().clear();
  Layers::reset();
  // Cleared last, so that anything recorded during the steps above goes too.
  hook_log().clear();
}

World::World() {
  content_root_ = root_ / "content";
  persistent_dir_ = root_ / "persistent";
  fs::create_directories(content_root_ / "resources");
  fs::create_directories(content_root_ / "scenes");
  fs::create_directories(content_root_ / "settings");
  fs::create_directories(persistent_dir_);
  // Replaces whatever the umask produced, leaving access to the owner alone.
  fs::permissions(persistent_dir_, fs::perms::owner_all, fs::perm_options::replace);

  // Added before the reset and the configuration so that their messages are captured as well. The
  // lambda holds this, so the listener must be removed before the World is gone.
  listener_ = log::add_listener([this](std::string_view message, std::string_view, log::Level level) {
    logs_.push_back({level, std::string(message)});
  });
  reset_engine_state();
  clock_ = &Time::use_manual_clock();
  EngineConfig config;
  config.content_root = content_root_;
  config.persistent_dir = persistent_dir_;
  config.clock = ClockKind::Manual;
  config.video = VideoBackend::None;
  config.audio = AudioBackend::Null;
  ApplicationInfo::configure(config);
  Resources::init(content_root_);
}

World::~World() {
  reset_engine_state();
  Resources::shutdown();
  // Removed last, so messages logged during the shutdown still reach logs_.
  log::remove_listener(listener_);
}

void World::frame(double dt) {
  clock_->advance(dt);
  FrameLoop::run_frame();
}

void World::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) frame(dt);
}

void World::write_content(const std::string& relative, std::string_view text) {
  fs::path file = content_root_ / fs::path(relative);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the text to disk before the resources are indexed again.
  out.close();
  Resources::init(content_root_);
}

size_t World::count_logs(log::Level level, std::string_view text) const {
  size_t n = 0;
  for (auto& e : logs_)
    if (e.level == level && (text.empty() || e.message.find(text) != std::string::npos)) ++n;
  return n;
}

}  // namespace engine::testing
