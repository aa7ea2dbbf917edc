#pragma once
// The client's one logging helper. Each log line is the frame number, " : "
// and the text; it goes to the engine log and, as one entry, to the event log
// file "Eventlog.txt", which is written anew in every run and flushed after
// every entry so it is complete when the process dies. Engine log messages
// reach the same file once AttachEngineLog has registered the handler.
//
// The event log never throws into its callers: a failure to open or write it
// is reported to the engine log as an error and otherwise ignored.
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"

// Thrown by DebugHelpers::Assert.
class ApplicationException : public std::runtime_error {
 public:
  explicit ApplicationException(const std::string& message) : std::runtime_error(message) {}
};

namespace DebugHelpers {

#define DEBUG_HELPERS_LOG_LEVEL_VALUES(V, A) V(Info) V(Warning) V(Error) V(Fatal)
ENGINE_ENUM(LogLevel, int, DEBUG_HELPERS_LOG_LEVEL_VALUES)

// The event log's name in the persistent data directory.
inline constexpr std::string_view EventLogFileName = "Eventlog.txt";

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogFatal(std::string_view message);

// Purchase and payment events, logged at Info. Their texts pass through
// MaskSecrets first: receipts, tokens, signatures, session ids and passwords
// never reach the logs in the clear. The level argument has no effect.
void LogGoldSpent(std::string_view message);
void LogTransactionStep(std::string_view message);
void LogTransaction(std::string_view message);
void LogPaymentDetails(std::string_view message, int level);

// Battle details are not logged.
void LogBattleDetails(std::string_view message);

// When expression is false, throws ApplicationException "Assertion failed",
// followed by " (" + message + ")" when message is not empty.
void Assert(bool expression, std::string_view message);

// One entry: "<local date and time>\t<LEVEL>" and the message on the next line.
void LogEventToFile(LogLevel level, std::string_view message);
// One entry for an exception: its message, then "Stacktrace: " + the trace.
void LogEventToFile(LogLevel level, const std::exception& exception, std::string_view stackTrace);

// The level's name in the event log: "INFO", "WARNING", "ERROR" or "FATAL".
std::string_view LevelText(LogLevel level);

// Replaces the value of every field whose key names a secret (receipt,
// token, signature, session, password, secret, key=value, key: value or
// JSON "key": value, any case) by "***".
std::string MaskSecrets(std::string_view text);

// Set by the scene-controller base each frame, on the main thread: the frame
// number that prefixes log lines (0 until it is set). Its thread is the one
// whose log entries read the engine clock; entries of other threads carry the
// time it last read.
void SetFrameCount(int frame);
// The directory of the event log. Until one is set (or when set empty), the
// engine's persistent directory, read on first use; the working directory
// when that is unknown. Setting it ends the current file; the next entry
// opens the new one afresh.
void SetPersistentDataPath(std::string directory);
std::string EventLogPath();
// Closes the event log; the next entry starts a new file (for a new run).
void CloseEventLog();

// The engine log handler: error, assertion and exception messages become
// Error entries, warnings Warning entries, anything else Info; the entry is
// the message, a line feed and the engine's stack trace.
void OnEngineLogMessage(std::string_view message, std::string_view stackTrace, engine::log::Level level);
// Registers OnEngineLogMessage with the engine log (once; later calls do
// nothing) and DetachEngineLog removes it.
void AttachEngineLog();
void DetachEngineLog();

}  // namespace DebugHelpers
