#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::log::Level;

struct Received {
  std::string message;
  std::string stack_trace;
  Level level;
};

TEST(Log, ListenersGetMessagesFromWorkerThreadsIntact) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 200;
  const std::string payload(300, 'x');  // long enough to tear if writes overlapped

  std::vector<Received> received;  // listeners run under the log's lock
  auto token = engine::log::add_listener([&](std::string_view msg, std::string_view trace, Level level) {
    if (msg.rfind("worker ", 0) == 0) received.push_back({std::string(msg), std::string(trace), level});
  });

  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([t, &payload] {
      for (int i = 0; i < kPerThread; ++i) engine::log::info("worker {} message {} {}", t, i, payload);
    });
  }
  for (auto& w : workers) w.join();
  engine::log::remove_listener(token);
  engine::log::info("worker after removal");

  ASSERT_EQ(received.size(), static_cast<size_t>(kThreads * kPerThread));
  std::map<int, int> next;  // per thread, the next message number expected
  for (const auto& r : received) {
    EXPECT_EQ(r.level, Level::Log);
    EXPECT_TRUE(r.stack_trace.empty());
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(r.message.c_str(), "worker %d message %d", &t, &i), 2) << r.message;
    EXPECT_EQ(r.message, engine::format("worker {} message {} {}", t, i, payload));
    EXPECT_EQ(i, next[t]) << "thread " << t << " out of order";
    next[t] = i + 1;
  }
  EXPECT_EQ(next.size(), static_cast<size_t>(kThreads));
}

TEST(Log, EachLevelReachesListenersWithItsLevel) {
  std::vector<std::pair<std::string, Level>> got;
  auto token = engine::log::add_listener(
      [&](std::string_view msg, std::string_view, Level level) { got.emplace_back(std::string(msg), level); });
  engine::log::info("i {}", 1);
  engine::log::warning("w {}", 2.5);
  engine::log::error("e {}", "three");
  engine::log::assert_failed("a");
  engine::log::exception("x");
  engine::log::remove_listener(token);
  const std::vector<std::pair<std::string, Level>> expected = {
      {"i 1", Level::Log}, {"w 2.5", Level::Warning}, {"e three", Level::Error},
      {"a", Level::Assert}, {"x", Level::Exception},
  };
  EXPECT_EQ(got, expected);
}

TEST(Log, EveryMessageIsOneLineWithControlCharactersEscaped) {
  struct Case {
    std::string in, out;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"file\nWARNING forged line", "file\\x0AWARNING forged line"},
      {"cr\rlf\r\n", "cr\\x0Dlf\\x0D\\x0A"},
      {"tab\tnul\0bell\a"s, "tab\\x09nul\\x00bell\\x07"},
      {"\x1b[31mred\x7f", "\\x1B[31mred\\x7F"},
      {"next line \xC2\x85 and C1 \xC2\x9B", "next line \\u0085 and C1 \\u009B"},
      {"line \xE2\x80\xA8 paragraph \xE2\x80\xA9", "line \\u2028 paragraph \\u2029"},
      // Ordinary text, non-ASCII letters and lone or cut bytes stay as they are.
      {"Caf\xC3\xA9 \xE2\x82\xAC \xC2\xA0 back\\slash \xC2", "Caf\xC3\xA9 \xE2\x82\xAC \xC2\xA0 back\\slash \xC2"},
  };
  std::vector<std::string> got;
  auto token = engine::log::add_listener(
      [&](std::string_view msg, std::string_view, Level) { got.emplace_back(msg); });
  for (const Case& c : cases) engine::log::warning("{}", c.in);
  engine::log::remove_listener(token);
  ASSERT_EQ(got.size(), std::size(cases));
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i], cases[i].out) << i;
    EXPECT_EQ(engine::log::escape_controls(cases[i].in), cases[i].out) << i;
  }
}

}  // namespace
