#pragma once
// The engine log: leveled messages, a stderr sink with a level filter, and
// listeners (the game's event log is one). Thread-safe: listeners are called
// under one mutex, on the calling thread, one message at a time.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/format.h"

namespace engine::log {

enum class Level { Log, Warning, Error, Assert, Exception };

std::string_view level_name(Level level);

using Listener = std::function<void(std::string_view message, std::string_view stack_trace, Level level)>;
using ListenerToken = int;

ListenerToken add_listener(Listener listener);
void remove_listener(ListenerToken token);

// The stderr sink prints messages at or above this level (default Warning;
// ENGINE_LOG_LEVEL=log|warning|error in the environment changes it).
void set_stderr_level(Level level);
void set_stderr_enabled(bool enabled);

// Every message is written as one line: control characters (C0, DEL and
// the C1 range) and the Unicode line and paragraph separators are shown as
// escapes ("\x0A", "\u2028"), so no text that reaches a message (a file
// name, a server reply) can end a line early or forge another one.
void write(Level level, std::string_view message);

// The text as write() shows it.
std::string escape_controls(std::string_view text);

template <class... Args>
void info(std::string_view fmt, const Args&... args) { write(Level::Log, engine::format(fmt, args...)); }
template <class... Args>
void warning(std::string_view fmt, const Args&... args) { write(Level::Warning, engine::format(fmt, args...)); }
template <class... Args>
void error(std::string_view fmt, const Args&... args) { write(Level::Error, engine::format(fmt, args...)); }
template <class... Args>
void assert_failed(std::string_view fmt, const Args&... args) { write(Level::Assert, engine::format(fmt, args...)); }
template <class... Args>
void exception(std::string_view fmt, const Args&... args) { write(Level::Exception, engine::format(fmt, args...)); }

}  // namespace engine::log
