#include "base/DebugHelpers.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <thread>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/application_info.h"
#include "engine/core/time.h"
#include "base/ZidizadirStreamWriter.h"

namespace DebugHelpers {

namespace {

struct State {
  // The event log is written from the main thread and, through the engine
  // log handler, from transport threads; one lock keeps entries whole.
  std::mutex mutex;
  std::unique_ptr<ZidizadirStreamWriter> logStream;
  std::string persistentDataPath;               // set by the application; empty: the engine's
  std::optional<std::string> resolvedDefaultPath;  // the engine's persistent directory, once read
  // The frame number that prefixes log lines; log lines come from every thread.
  std::atomic<int> frameCount{0};
  // The engine clock is main-thread state: the thread that sets the frame
  // number reads it and leaves the time here for lines of other threads.
  std::atomic<std::thread::id> mainThread{};
  std::atomic<int64_t> mainUnixSeconds{-1};
  std::optional<engine::log::ListenerToken> engineListener;
};

State& state() {
  static State s;
  return s;
}

// Set while the engine log calls our handler: the engine holds its lock
// then, so a failure must not be reported back through the engine log.
thread_local bool t_insideEngineHandler = false;

// The engine clock's local time on the main thread; elsewhere the time the
// main thread last read (the system's before it read any).
std::tm LocalNow() {
  State& st = state();
  if (std::this_thread::get_id() == st.mainThread.load(std::memory_order_relaxed)) {
    const int64_t seconds = engine::Time::unix_seconds();
    st.mainUnixSeconds.store(seconds, std::memory_order_relaxed);
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
  }
  const int64_t seen = st.mainUnixSeconds.load(std::memory_order_relaxed);
  std::time_t t = seen >= 0 ? static_cast<std::time_t>(seen) : std::time(nullptr);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

std::string LocalDateTime() {
  std::tm now = LocalNow();
  char buf[80];  // room for every field at its widest, so no value is ever cut
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", now.tm_mon + 1, now.tm_mday, now.tm_year + 1900,
                now.tm_hour, now.tm_min, now.tm_sec);
  return buf;
}

std::string LogLine(LogLevel level, std::string_view message) {
  const int frame = state().frameCount.load(std::memory_order_relaxed);
  std::string text = std::to_string(frame);
  text += " : ";
  if (level == LogLevel::Fatal) text += "FATAL: ";
  text += message;
  return text;
}

void LogAt(LogLevel level, std::string_view message) {
  std::string text = LogLine(level, message);
  switch (level) {
    case LogLevel::Info: engine::log::write(engine::log::Level::Log, text); break;
    case LogLevel::Warning: engine::log::write(engine::log::Level::Warning, text); break;
    case LogLevel::Error:
    case LogLevel::Fatal: engine::log::write(engine::log::Level::Error, text); break;
  }
  LogEventToFile(level, text);
}

// The engine's persistent directory, read once outside every lock: the
// engine may log while it resolves it, and its log handler writes here. The
// handler itself only uses what was read before (AttachEngineLog reads it).
void ResolveDefaultPath() {
  auto& s = state();
  {
    std::lock_guard lock(s.mutex);
    if (!s.persistentDataPath.empty() || s.resolvedDefaultPath || t_insideEngineHandler) return;
  }
  std::string directory = engine::ApplicationInfo::persistent_dir().string();
  std::lock_guard lock(s.mutex);
  if (!s.resolvedDefaultPath) s.resolvedDefaultPath = std::move(directory);
}

std::string PathLocked(State& s) {
  std::string directory = s.persistentDataPath;
  if (directory.empty()) directory = s.resolvedDefaultPath.value_or("");
  // Without a directory the working directory holds the file.
  if (directory.empty()) return std::string(EventLogFileName);
  if (directory.back() != '/') directory += '/';
  return directory + std::string(EventLogFileName);
}

// Writes the lines of one entry; the error text of a failure, if any.
std::optional<std::string> WriteEntry(std::initializer_list<std::string_view> lines) {
  ResolveDefaultPath();
  auto& s = state();
  std::lock_guard lock(s.mutex);
  try {
    if (!s.logStream) s.logStream = std::make_unique<ZidizadirStreamWriter>(PathLocked(s), false);
    for (auto line : lines) s.logStream->WriteLine(line);
    s.logStream->Flush();
  } catch (const std::exception& e) {
    // A broken writer is dropped; the next entry tries to open the file again.
    s.logStream.reset();
    return std::string("event log: ") + e.what();
  }
  return std::nullopt;
}

void ReportFailure(const std::optional<std::string>& error) {
  if (!error || t_insideEngineHandler) return;
  try {
    engine::log::write(engine::log::Level::Error, *error);
  } catch (...) {
  }
}

bool IsSecretKey(std::string_view key) {
  std::string lower = engine::detail::ascii_lower(key);
  for (std::string_view word : {"receipt", "token", "signature", "session", "password", "secret"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

bool IsKeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

// The end of a value starting at i: a quoted string, a bracketed JSON value
// or a bare word.
size_t ValueEnd(std::string_view text, size_t i) {
  if (i >= text.size()) return i;
  char open = text[i];
  if (open == '"' || open == '\'') {
    size_t j = i + 1;
    while (j < text.size() && text[j] != open) j += (text[j] == '\\' && j + 1 < text.size()) ? 2 : 1;
    return j < text.size() ? j + 1 : text.size();
  }
  if (open == '{' || open == '[') {
    int depth = 0;
    bool inString = false;
    for (size_t j = i; j < text.size(); ++j) {
      char c = text[j];
      if (inString) {
        if (c == '\\') ++j;
        else if (c == '"') inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if ((c == '}' || c == ']') && --depth == 0) {
        return j + 1;
      }
    }
    return text.size();
  }
  size_t j = i;
  while (j < text.size() && text[j] != '&' && text[j] != ',' && text[j] != ';' && text[j] != ' ' &&
         text[j] != '\t' && text[j] != '\n' && text[j] != '\r' && text[j] != '}' && text[j] != ']' && text[j] != '"' &&
         text[j] != '\'')
    ++j;
  return j;
}

}  // namespace

std::string_view LevelText(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "WARNING";
    case LogLevel::Error: return "ERROR";
    case LogLevel::Fatal: return "FATAL";
  }
  return "INFO";
}

void Log(std::string_view message) { LogAt(LogLevel::Info, message); }
void LogWarning(std::string_view message) { LogAt(LogLevel::Warning, message); }
void LogError(std::string_view message) { LogAt(LogLevel::Error, message); }
void LogFatal(std::string_view message) { LogAt(LogLevel::Fatal, message); }

void LogGoldSpent(std::string_view message) { LogAt(LogLevel::Info, MaskSecrets(message)); }
void LogTransactionStep(std::string_view message) { LogAt(LogLevel::Info, MaskSecrets(message)); }
void LogTransaction(std::string_view message) { LogAt(LogLevel::Info, MaskSecrets(message)); }
void LogPaymentDetails(std::string_view message, int /*level*/) { LogAt(LogLevel::Info, MaskSecrets(message)); }

void LogBattleDetails(std::string_view /*message*/) {}

void Assert(bool expression, std::string_view message) {
  if (expression) return;
  std::string text = "Assertion failed";
  if (!message.empty()) {
    text += " (";
    text += message;
    text += ")";
  }
  throw ApplicationException(text);
}

void LogEventToFile(LogLevel level, std::string_view message) {
  std::string header;
  try {
    header = LocalDateTime() + "\t" + std::string(LevelText(level));
  } catch (...) {
    return;
  }
  ReportFailure(WriteEntry({header, message}));
}

void LogEventToFile(LogLevel level, const std::exception& exception, std::string_view stackTrace) {
  std::string header, trace;
  try {
    header = LocalDateTime() + "\t" + std::string(LevelText(level));
    trace = "Stacktrace: " + std::string(stackTrace);
  } catch (...) {
    return;
  }
  ReportFailure(WriteEntry({header, exception.what(), trace}));
}

std::string MaskSecrets(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (!IsKeyChar(text[i]) || (i > 0 && IsKeyChar(text[i - 1]))) {
      out += text[i++];
      continue;
    }
    size_t keyEnd = i;
    while (keyEnd < text.size() && IsKeyChar(text[keyEnd])) ++keyEnd;
    std::string_view key = text.substr(i, keyEnd - i);
    // Past a closing quote of a JSON key and blanks, to the separator.
    size_t j = keyEnd;
    if (j < text.size() && (text[j] == '"' || text[j] == '\'')) ++j;
    while (j < text.size() && text[j] == ' ') ++j;
    if (!IsSecretKey(key) || j >= text.size() || (text[j] != '=' && text[j] != ':')) {
      out.append(key);
      i = keyEnd;
      continue;
    }
    ++j;
    while (j < text.size() && text[j] == ' ') ++j;
    out.append(text.substr(i, j - i));
    size_t end = ValueEnd(text, j);
    if (end > j) out += "***";
    i = end;
  }
  return out;
}

void SetFrameCount(int frame) {
  State& st = state();
  st.mainThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
  st.mainUnixSeconds.store(engine::Time::unix_seconds(), std::memory_order_relaxed);
  st.frameCount.store(frame, std::memory_order_relaxed);
}

void SetPersistentDataPath(std::string directory) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.persistentDataPath = std::move(directory);
  s.resolvedDefaultPath.reset();
  s.logStream.reset();
}

std::string EventLogPath() {
  ResolveDefaultPath();
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return PathLocked(s);
}

void CloseEventLog() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.logStream.reset();
}

void OnEngineLogMessage(std::string_view message, std::string_view stackTrace, engine::log::Level level) {
  LogLevel mapped = LogLevel::Info;
  switch (level) {
    case engine::log::Level::Error:
    case engine::log::Level::Assert:
    case engine::log::Level::Exception: mapped = LogLevel::Error; break;
    case engine::log::Level::Warning: mapped = LogLevel::Warning; break;
    case engine::log::Level::Log: mapped = LogLevel::Info; break;
  }
  bool wasInside = t_insideEngineHandler;
  t_insideEngineHandler = true;
  try {
    std::string text(message);
    text += '\n';
    text += stackTrace;
    LogEventToFile(mapped, text);
  } catch (...) {
  }
  t_insideEngineHandler = wasInside;
}

void AttachEngineLog() {
  ResolveDefaultPath();
  auto& s = state();
  {
    std::lock_guard lock(s.mutex);
    if (s.engineListener) return;
  }
  auto token = engine::log::add_listener(
      [](std::string_view message, std::string_view stackTrace, engine::log::Level level) {
        OnEngineLogMessage(message, stackTrace, level);
      });
  std::lock_guard lock(s.mutex);
  s.engineListener = token;
}

void DetachEngineLog() {
  auto& s = state();
  std::optional<engine::log::ListenerToken> token;
  {
    std::lock_guard lock(s.mutex);
    token = std::exchange(s.engineListener, std::nullopt);
  }
  if (token) engine::log::remove_listener(*token);
}

}  // namespace DebugHelpers
