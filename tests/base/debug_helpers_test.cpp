/*
 * Exercises the debug logging helpers from both ends: what the engine log receives and what lands
 * in Eventlog.txt. Most tests share a fixture that redirects the event log into a scratch
 * directory, records engine log messages and pins the frame number, so that expected lines can be
 * written out in full. The helpers, the engine log and the engine clock hold process-wide state,
 * which the fixture sets up before a test and resets afterwards. Closing the event log within a
 * test stands for a new run, since the next entry then starts the file afresh. Masking, assertions
 * and timing need none of this and are tested without the fixture.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/application_info.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/testing/scratch_dir.h"
#include "base/DebugHelpers.h"
#include "shell/DebugTiming.h"

namespace {

namespace fs = std::filesystem;
using DebugHelpers::LogLevel;

struct Recorded {
  std::string message;
  engine::log::Level level;
};

// A temporary persistent directory, an engine log recorder and frame 120.
class DebugHelpersTest : public ::testing::Test {
 protected:
  // Directory and frame number are set before a test logs anything, because both show up in the
  // results: the file is looked for in m_dir and helper lines begin with "120 : ".
  void SetUp() override {
    engine::Time::use_manual_clock();
    DebugHelpers::SetPersistentDataPath(m_dir.string());
    DebugHelpers::SetFrameCount(120);
    engine::log::set_stderr_enabled(false);
    // The listener captures this, so the token must be kept and the listener removed before the
    // fixture object goes away.
    m_token = engine::log::add_listener([this](std::string_view message, std::string_view, engine::log::Level level) {
      // Log lines may arrive from another thread, as in the worker test below, so appending is
      // guarded. The tests read m_recorded without the lock, which holds only while no other
      // thread is logging.
      std::lock_guard lock(m_mutex);
      // The message arrives as a view, so its text is copied to outlast the call.
      m_recorded.push_back({std::string(message), level});
    });
  }
  void TearDown() override {
    // Removed first, so that nothing logged during the rest of the teardown reaches m_recorded.
    engine::log::remove_listener(m_token);
    DebugHelpers::DetachEngineLog();
    DebugHelpers::CloseEventLog();
    DebugHelpers::SetPersistentDataPath("");
    DebugHelpers::SetFrameCount(0);
    engine::log::set_stderr_enabled(true);
    engine::Time::set_clock(nullptr);
  }

  // Reads the bytes without line-end translation. If the file cannot be opened the result is an
  // empty string, so a check that some text is absent also passes when there is no file.
  std::string EventLog() const {
    std::ifstream in(m_dir / "Eventlog.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The entries of the event log: header line and body lines.
  std::vector<std::string> EventLogLines() const {
    std::vector<std::string> lines;
    std::istringstream in(EventLog());
    // getline drops the line feed and gives no extra piece after a final one, so an entry with a
    // one-line body counts as exactly two lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // A header reads "date time", a tab, then the level. Without a tab, npos + 1 wraps to 0 and the
  // whole header comes back, which then fails the comparison.
  static std::string LevelOf(const std::string& header) { return header.substr(header.find('\t') + 1); }

  engine::testing::ScratchDir m_scratch{"hexmarch_eventlog"};
  // Initialised from m_scratch, so it must stay declared after it.
  fs::path m_dir = m_scratch.path();
  engine::log::ListenerToken m_token = 0;
  std::mutex m_mutex;
  std::vector<Recorded> m_recorded;
};

// The fatal helper has no engine level of its own: it logs as Error with "FATAL: " in the text,
// while the file keeps FATAL and ERROR apart.
TEST_F(DebugHelpersTest, LogLinesCarryFrameAndLevelToEngineLogAndEventLog) {
  struct Case {
    void (*log)(std::string_view);
    std::string line;
    engine::log::Level engineLevel;
    std::string fileLevel;
  } cases[] = {
      {DebugHelpers::LogFatal, "120 : FATAL: msg", engine::log::Level::Error, "FATAL"},
      {DebugHelpers::LogError, "120 : msg", engine::log::Level::Error, "ERROR"},
      {DebugHelpers::LogWarning, "120 : msg", engine::log::Level::Warning, "WARNING"},
      {DebugHelpers::Log, "120 : msg", engine::log::Level::Log, "INFO"},
  };
  for (const auto& c : cases) {
    m_recorded.clear();
    // Makes the next entry start a new file, so each case finds only its own two lines.
    DebugHelpers::CloseEventLog();
    c.log("msg");
    // Fatal on failure, since the next lines index element 0.
    ASSERT_EQ(m_recorded.size(), 1u);
    EXPECT_EQ(m_recorded[0].message, c.line);
    EXPECT_EQ(m_recorded[0].level, c.engineLevel);
    auto lines = EventLogLines();
    ASSERT_EQ(lines.size(), 2u) << c.line;
    EXPECT_EQ(LevelOf(lines[0]), c.fileLevel);
    EXPECT_EQ(lines[1], c.line);
  }
}

TEST_F(DebugHelpersTest, EntryHeaderIsLocalDateAndTimeThenTab) {
  DebugHelpers::LogEventToFile(LogLevel::Warning, "body");
  auto lines = EventLogLines();
  ASSERT_EQ(lines.size(), 2u);
  // Read after the entry was written, so the test relies on the fixture's clock giving the same
  // second both times.
  std::tm now = engine::Time::local_now();
  char expected[96];
  // tm_mon counts from 0 and tm_year from 1900, hence the two corrections. The month comes before
  // the day.
  std::snprintf(expected, sizeof expected, "%02d/%02d/%04d %02d:%02d:%02d\tWARNING", now.tm_mon + 1, now.tm_mday,
                now.tm_year + 1900, now.tm_hour, now.tm_min, now.tm_sec);
  EXPECT_EQ(lines[0], expected);
  EXPECT_EQ(lines[1], "body");
}

// A clock that notes whether any thread but the one that made it reads it.
class OneThreadClock final : public engine::ClockSource {
 public:
  // The comma operator runs note() first and then yields the constant, so every reading of the
  // time is checked.
  double steady_seconds() override { return note(), 0; }
  int64_t wall_ticks_100ns() override { return note(), 17'000'000'000'000'000LL; }
  void sleep_seconds(double) override {}
  // Atomic because a foreign thread may set it while the test's thread owns the object.
  std::atomic<bool> readElsewhere{false};

 private:
  void note() {
    if (std::this_thread::get_id() != owner_) readElsewhere = true;
  }
  // Set during construction, so the clock has to be created on the thread that is allowed to read
  // it.
  std::thread::id owner_ = std::this_thread::get_id();
};

TEST_F(DebugHelpersTest, EntriesOfOtherThreadsNeverReadTheEngineClock) {
  auto clock = std::make_shared<OneThreadClock>();
  engine::Time::set_clock(clock);
  DebugHelpers::SetFrameCount(7);
  DebugHelpers::AttachEngineLog();
  DebugHelpers::LogEventToFile(LogLevel::Warning, "main");
  // Three routes are tried from the worker: a direct file entry, a helper that logs to both
  // places, and a plain engine message that reaches the file through the attached listener.
  std::thread worker([] {
    DebugHelpers::LogEventToFile(LogLevel::Warning, "worker");
    DebugHelpers::LogWarning("worker line");
    engine::log::warning("transport line");
  });
  // Joined before the flag and the file are examined, so all the worker's entries are complete.
  worker.join();
  EXPECT_FALSE(clock->readElsewhere);
  // The worker's entries carry the time the main thread read.
  const auto lines = EventLogLines();
  ASSERT_GE(lines.size(), 4u);
  // The first 19 characters are the date and time: 10 for the date, a blank, and 8 for the time.
  EXPECT_EQ(lines[0].substr(0, 19), lines[2].substr(0, 19));
  EXPECT_EQ(lines[3], "worker");
}

TEST_F(DebugHelpersTest, EventLogIsFlushedPerEntryAndWrittenAnewEachRun) {
  DebugHelpers::Log("first");
  EXPECT_NE(EventLog().find("120 : first"), std::string::npos);  // readable while still open
  DebugHelpers::Log("second");
  EXPECT_EQ(EventLogLines().size(), 4u);
  DebugHelpers::CloseEventLog();  // a new run
  DebugHelpers::Log("third");
  auto lines = EventLogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "120 : third");
}

// The exception's text and the stack trace passed beside it form the body, each on its own line
// under a single header.
TEST_F(DebugHelpersTest, ExceptionEntryHasMessageAndStackTrace) {
  DebugHelpers::LogEventToFile(LogLevel::Error, std::runtime_error("boom"), "at Frame()");
  auto lines = EventLogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(LevelOf(lines[0]), "ERROR");
  EXPECT_EQ(lines[1], "boom");
  EXPECT_EQ(lines[2], "Stacktrace: at Frame()");
}

TEST_F(DebugHelpersTest, EngineLogMessagesAreMappedOntoEventLogLevels) {
  DebugHelpers::AttachEngineLog();
  DebugHelpers::AttachEngineLog();  // once only
  struct Case {
    engine::log::Level level;
    std::string fileLevel;
  } cases[] = {
      {engine::log::Level::Log, "INFO"},        {engine::log::Level::Warning, "WARNING"},
      {engine::log::Level::Error, "ERROR"},     {engine::log::Level::Assert, "ERROR"},
      {engine::log::Level::Exception, "ERROR"},
  };
  // Several engine levels share one file level: Error, Assert and Exception all become ERROR.
  for (const auto& c : cases) {
    DebugHelpers::CloseEventLog();
    engine::log::write(c.level, "engine says");
    auto lines = EventLogLines();
    // The message, then a line feed and the (empty) engine stack trace.
    ASSERT_EQ(lines.size(), 3u) << c.fileLevel;
    EXPECT_EQ(LevelOf(lines[0]), c.fileLevel);
    EXPECT_EQ(lines[1], "engine says");
    EXPECT_EQ(lines[2], "");
  }
  // A helper's line reaches the file twice: through the engine and directly.
  DebugHelpers::CloseEventLog();
  DebugHelpers::LogError("twice");
  auto lines = EventLogLines();
  // Three lines come from the engine's copy (header, message, empty stack trace) and two from the
  // direct entry, so the message stands at 1 and again at 4.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], "120 : twice");
  EXPECT_EQ(lines[4], "120 : twice");
  DebugHelpers::DetachEngineLog();
  engine::log::write(engine::log::Level::Error, "not copied");
  EXPECT_EQ(EventLog().find("not copied"), std::string::npos);
}

TEST_F(DebugHelpersTest, UnwritableEventLogIsReportedAndNeverThrows) {
  // The parent directory does not exist either, so the file cannot be opened there.
  DebugHelpers::SetPersistentDataPath((m_dir / "missing" / "deeper").string());
  // While attached, the error report is itself an engine message that heads for the event log, so
  // the failure must not keep reporting itself.
  DebugHelpers::AttachEngineLog();
  EXPECT_NO_THROW(DebugHelpers::Log("lost"));
  bool reported = false;
  // Looks for a matching message among all those recorded, because the lost line itself is
  // recorded as well.
  for (const auto& r : m_recorded)
    if (r.level == engine::log::Level::Error && r.message.find("event log") != std::string::npos) reported = true;
  EXPECT_TRUE(reported);
}

TEST_F(DebugHelpersTest, PaymentEntryPointsLogTheEventNotTheSecret) {
  DebugHelpers::LogTransaction("purchase done receipt={\"order\":\"GPA.1\",\"sig\":\"x\"} sku=gold_100");
  DebugHelpers::LogTransactionStep("verify session=ABCDEF&order=buy");
  DebugHelpers::LogPaymentDetails("\"purchaseToken\": \"tok-123\", \"amount\": 5", 3);
  DebugHelpers::LogGoldSpent("Password: hunter2 spent 10");
  const std::string all = EventLog();
  // Both destinations are searched, as masking only one of them would still expose the value in
  // the other.
  for (const char* secret : {"GPA.1", "ABCDEF", "tok-123", "hunter2"}) {
    EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    for (const auto& r : m_recorded) EXPECT_EQ(r.message.find(secret), std::string::npos) << secret;
  }
  // Masking replaces the value alone: the braces of the receipt go with it, while the field name
  // and the text that follows stay.
  EXPECT_NE(all.find("120 : purchase done receipt=*** sku=gold_100"), std::string::npos);
  EXPECT_NE(all.find("verify session=***&order=buy"), std::string::npos);
  EXPECT_NE(all.find("\"purchaseToken\": ***, \"amount\": 5"), std::string::npos);
  EXPECT_NE(all.find("Password: *** spent 10"), std::string::npos);
}

TEST_F(DebugHelpersTest, WithoutADirectoryTheEnginesPersistentDirectoryHoldsTheLog) {
  engine::EngineConfig config;
  config.persistent_dir = m_dir / "engine";
  engine::ApplicationInfo::configure(config);
  DebugHelpers::SetPersistentDataPath("");
  DebugHelpers::Log("where");
  // Reset before the path is asked for, so EventLogPath must still name the file that the entry
  // went to.
  engine::ApplicationInfo::configure(engine::EngineConfig{});
  EXPECT_EQ(fs::path(DebugHelpers::EventLogPath()), m_dir / "engine" / "Eventlog.txt");
  std::ifstream in(m_dir / "engine" / "Eventlog.txt");
  std::string header, line;
  std::getline(in, header);
  std::getline(in, line);
  EXPECT_EQ(line, "120 : where");
}

// A name counts only when a separator and a value follow, so "token spent" and "secret=" stay
// unchanged. A bare value ends at a blank or '&', a quoted one at its unescaped closing quote, and
// a bracketed one at the matching bracket, so "[1,[2]]" goes as a whole.
TEST(DebugHelpersMaskSecrets, MasksOnlySecretFields) {
  struct Case {
    const char* text;
    const char* masked;
  } cases[] = {
      {"no secrets here", "no secrets here"},
      {"token spent", "token spent"},
      {"a=1&session=s3&b=2", "a=1&session=***&b=2"},
      {"SessionId:abc def", "SessionId:*** def"},
      {"{\"signature\":\"q\\\"w\",\"n\":1}", "{\"signature\":***,\"n\":1}"},
      {"receipt=[1,[2]] ok", "receipt=*** ok"},
      {"secret=", "secret="},
  };
  for (const auto& c : cases) EXPECT_EQ(DebugHelpers::MaskSecrets(c.text), c.masked) << c.text;
}

TEST(DebugHelpersAssert, ThrowsWithOptionalMessage) {
  EXPECT_NO_THROW(DebugHelpers::Assert(true, "fine"));
  struct Case {
    const char* message;
    const char* text;
  } cases[] = {{"", "Assertion failed"}, {"cell missing", "Assertion failed (cell missing)"}};
  for (const auto& c : cases) {
    try {
      DebugHelpers::Assert(false, c.message);
      // Reached only if Assert returned, which would otherwise let the case pass unnoticed.
      ADD_FAILURE() << "no throw";
    } catch (const ApplicationException& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
}

TEST(DebugHelpersBattleDetails, WritesNothing) {
  std::vector<std::string> messages;
  auto token = engine::log::add_listener(
      [&](std::string_view message, std::string_view, engine::log::Level) { messages.emplace_back(message); });
  DebugHelpers::LogBattleDetails("step 5");
  // The listener refers to the local vector, so it must be gone before the test returns.
  engine::log::remove_listener(token);
  EXPECT_TRUE(messages.empty());
}

// Starting a running name again does not nest: one Stop ends it after two Starts. Stopping a name
// that was never started is tolerated.
TEST(DebugTiming, StartsOnceAndStopRemoves) {
  DebugTiming::Start("load");
  DebugTiming::Start("load");
  EXPECT_TRUE(DebugTiming::IsRunning("load"));
  DebugTiming::Stop("load", 10);
  EXPECT_FALSE(DebugTiming::IsRunning("load"));
  EXPECT_NO_THROW(DebugTiming::Stop("never", 0));
}

}  // namespace
