/*
 * Escapes control characters in each message, then sends it to stderr and to the registered
 * listeners. One mutex guards the listeners and the stderr settings, and write holds it through
 * the listener calls, so listeners get messages one at a time and must not add or remove listeners
 * from a callback. The level and the on/off switch filter stderr alone; listeners receive every
 * message.
 */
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

  // Read once, on the first use of the log. Any other value, "warning" included, keeps the default
  // level.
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

bool needs_escape(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F || c == 0xC2 || c == 0xE2) return true;
  }
  return false;
}

}  // namespace

std::string escape_controls(std::string_view text) {
  if (!needs_escape(text)) return std::string(text);
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      // One hex digit per half byte: a newline, 0x0A, becomes \x0A, so a message stays on one
      // line.
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xF];
      continue;
    }
    // U+0080..U+009F (NEL among them) are C2 80..C2 9F in UTF-8.
    if (c == 0xC2 && i + 1 < text.size()) {
      auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        out += "\\u00";
        out += hex[next >> 4];
        out += hex[next & 0xF];
        ++i;
        continue;
      }
    }
    // U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
    if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80) {
      auto last = static_cast<unsigned char>(text[i + 2]);
      if (last == 0xA8 || last == 0xA9) {
        out += last == 0xA8 ? "\\u2028" : "\\u2029";
        // Skips the two trailing bytes; the loop's own step passes the first.
        i += 2;
        continue;
      }
    }
    out += static_cast<char>(c);
  }
  return out;
}

std::string_view level_name(Level level) {
  switch (level) {
    case Level::Log: return "Log";
    case Level::Warning: return "Warning";
    case Level::Error: return "Error";
    case Level::Assert: return "Assert";
    case Level::Exception: return "Exception";
  }
  // Reached only by a value outside the enumeration.
  return "Log";
}

ListenerToken add_listener(Listener listener) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Counts upward, so the token of a removed listener is not handed out again.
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

void write(Level level, std::string_view raw) {
  // Done before taking the lock, so other threads do not wait for it.
  const std::string message = escape_controls(raw);
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Relies on the numeric values of Level rising with severity.
  if (s.stderr_enabled && static_cast<int>(level) >= static_cast<int>(s.stderr_level)) {
    auto name = level_name(level);
    // Lengths are passed because a string_view need not end in a null. A null byte in the raw text
    // is already \x00 by now and cannot cut the line short.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(message.size()), message.data());
  }
  // A listener that logs from inside its callback would deadlock; listeners
  // are sinks (files, test recorders) and must not log.
  for (auto& [token, listener] : s.listeners) listener(message, std::string_view(), level);
}

}  // namespace engine::log
