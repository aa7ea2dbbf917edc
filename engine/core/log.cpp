#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine::log {
namespace {

struct State {
  std::mutex mutex;
  std::vector<std::pair<ListenerToken, Listener>> listeners;
  ListenerToken next_token = 1;
  Level stderr_level = Level::Warning;
  bool stderr_enabled = true;

  State() {
    if (const char* env = std::getenv("ENGINE_LOG_LEVEL")) {
      std::string_view v = env;
      if (v == "log") stderr_level = Level::Log;
      else if (v == "error") stderr_level = Level::Error;
      else if (v == "none") stderr_enabled = false;
    }
  }
};

State& state() {
  static State s;
  return s;
}

}  // namespace

std::string_view level_name(Level level) {
  switch (level) {
    case Level::Log: return "Log";
    case Level::Warning: return "Warning";
    case Level::Error: return "Error";
    case Level::Assert: return "Assert";
    case Level::Exception: return "Exception";
  }
  return "Log";
}

ListenerToken add_listener(Listener listener) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  ListenerToken token = s.next_token++;
  s.listeners.emplace_back(token, std::move(listener));
  return token;
}

void remove_listener(ListenerToken token) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [token](const auto& p) { return p.first == token; });
}

void set_stderr_level(Level level) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.stderr_level = level;
}

void set_stderr_enabled(bool enabled) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.stderr_enabled = enabled;
}

void write(Level level, std::string_view message) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.stderr_enabled && static_cast<int>(level) >= static_cast<int>(s.stderr_level)) {
    auto name = level_name(level);
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(message.size()), message.data());
  }
  // A listener that logs from inside its callback would deadlock; listeners
  // are sinks (files, test recorders) and must not log.
  for (auto& [token, listener] : s.listeners) listener(message, std::string_view(), level);
}

}  // namespace engine::log
