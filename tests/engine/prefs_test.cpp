/*
 * Tests the Preferences store through real files in a scratch folder. Most tests change one store,
 * open a second on the same folder and compare, so what counts is what reached the disk. Others
 * first plant a damaged or leftover file, hold the folder's lock, or kill forked writers part way
 * through. The fixture fixes the clock and gathers warnings and errors from the log, so that tests
 * can spell out the name of a set-aside file and count messages.
 */
#include "engine/core/preferences.h"
#include "engine/testing/scratch_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {

namespace fs = std::filesystem;
using engine::Preferences;

// A file that cannot be opened reads as an empty string, so a comparison with empty text needs its
// own check that the file exists.
std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary that closes at the end of the statement, so the contents are in the
// file before the caller's next line opens it. A failed write is not reported.
void write_file(const fs::path& p, const std::string& contents) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << contents;
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = scratch_.path();
    file_ = dir_ / "preferences.json";
    // Set-aside copies carry the clock's seconds in their name. With the clock held still, tests
    // can write that name as a literal.
    engine::Time::use_manual_clock();  // unix seconds 1700000000
    token_ = engine::log::add_listener([this](std::string_view msg, std::string_view, engine::log::Level level) {
      // Warning is matched exactly while Error is a lower bound, so anything more severe than an
      // error still lands in errors_.
      if (level == engine::log::Level::Warning) warnings_.emplace_back(msg);
      if (level >= engine::log::Level::Error) errors_.emplace_back(msg);
    });
  }
  void TearDown() override {
    // The listener captured this fixture, so it must be gone before the vectors it fills are
    // destroyed.
    engine::log::remove_listener(token_);
    engine::Time::set_clock(nullptr);
  }

  // Directory iteration has no defined order; sorting lets the result be compared with a literal
  // list.
  std::vector<std::string> files_in_dir() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  engine::testing::ScratchDir scratch_{"prefs_test"};
  fs::path dir_, file_;
  std::vector<std::string> warnings_, errors_;
  engine::log::ListenerToken token_ = 0;
};

TEST_F(PrefsTest, ValuesSurviveARestartExactly) {
  // Values that a careless text form would lose: the sign of zero, the smallest denormal, the
  // infinities. 16777217 is 2^24 + 1, which a float cannot hold, so the array already holds
  // 16777216 and that is what must come back.
  const float floats[] = {0.1f,
                          1.0f,
                          -0.0f,
                          123456.789f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          16777217.0f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  {
    Preferences prefs(dir_);
    prefs.set_int("Music", 100);
    prefs.set_int("Min", std::numeric_limits<int32_t>::min());
    prefs.set_int("Max", std::numeric_limits<int32_t>::max());
    prefs.set_string("UserName", "Zoë \"the\" \\ tab\t newline\n");
    prefs.set_string("Empty", "");
    for (size_t i = 0; i < std::size(floats); ++i) prefs.set_float(std::string("F").append(std::to_string(i)), floats[i]);
    // NaN stays out of the array because it compares unequal to itself and would fail the equality
    // check in the loop; it is checked with isnan instead.
    prefs.set_float("NaN", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(prefs.save());
  }
  Preferences again(dir_);
  EXPECT_EQ(again.get_int("Music"), 100);
  EXPECT_EQ(again.get_int("Min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(again.get_int("Max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(again.get_string("UserName"), "Zoë \"the\" \\ tab\t newline\n");
  EXPECT_TRUE(again.has_key("Empty"));
  // The non-empty default tells a stored empty string from a missing key: a lost entry would give
  // "default" here.
  EXPECT_EQ(again.get_string("Empty", "default"), "");
  for (size_t i = 0; i < std::size(floats); ++i) {
    SCOPED_TRACE(i);
    // 42 is none of the stored values, so a missing key cannot pass as a match.
    float got = again.get_float(std::string("F").append(std::to_string(i)), 42.0f);
    // -0.0f equals 0.0f, so the equality below would not notice a lost sign.
    EXPECT_EQ(std::signbit(got), std::signbit(floats[i]));
    EXPECT_EQ(got, floats[i]);
  }
  EXPECT_TRUE(std::isnan(again.get_float("NaN")));
  EXPECT_TRUE(warnings_.empty());
  EXPECT_TRUE(errors_.empty());
  // The temporary file used for writing must not remain after a completed save.
  EXPECT_EQ(files_in_dir(), std::vector<std::string>{"preferences.json"});
}

TEST_F(PrefsTest, FileHasTheDocumentedShapeInInsertionOrder) {
  Preferences prefs(dir_);
  prefs.set_int("Music", 100);
  prefs.set_float("Volume", 0.1f);
  prefs.set_string("UserName", "Ann");
  prefs.set_int("Music", 80);  // replacing keeps the place
  // No save() comes before this read, so it also shows that each set reaches the file by itself.
  // The float must appear as 0.1, not as its widened double value 0.10000000149.
  EXPECT_EQ(read_all(file_),
            "{\"format\":\"engine.prefs/1\",\"entries\":{\"Music\":{\"int\":80},\"Volume\":{\"float\":0.1},"
            "\"UserName\":{\"string\":\"Ann\"}}}\n");
}

TEST_F(PrefsTest, KeysMayHoldBlanksAndAnyUnicode) {
  const std::vector<std::string> keys = {
      "Harbour 12, 3", "CamX_Realm user@example", " ", "", "trailing ", "名前", "émoji 🎉", "quote\"and\\slash",
  };
  {
    Preferences prefs(dir_);
    // Values start at 1 because get_int gives 0 for a missing key, which would otherwise pass for
    // the first one.
    for (size_t i = 0; i < keys.size(); ++i) prefs.set_int(keys[i], static_cast<int32_t>(i) + 1);
  }
  Preferences again(dir_);
  // If two keys were trimmed or folded into one, the count would fall short.
  EXPECT_EQ(again.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i]);
    EXPECT_EQ(again.get_int(keys[i]), static_cast<int32_t>(i) + 1);
  }
  // Near misses of two stored keys, each short of one blank: keys are matched exactly, never
  // tidied.
  EXPECT_FALSE(again.has_key("Harbour 12,3"));
  EXPECT_FALSE(again.has_key("trailing"));
}

TEST_F(PrefsTest, AGetOfAnotherTypeGivesTheDefault) {
  Preferences prefs(dir_);
  prefs.set_int("I", 7);
  prefs.set_float("F", 1.5f);
  // The text would parse as a number, yet get_int below must still give its default: a getter
  // checks the stored type and does not convert.
  prefs.set_string("S", "12");

  EXPECT_EQ(prefs.get_float("I", -1.0f), -1.0f);
  EXPECT_EQ(prefs.get_string("I", "d"), "d");
  EXPECT_EQ(prefs.get_int("F", -1), -1);
  EXPECT_EQ(prefs.get_string("F", "d"), "d");
  EXPECT_EQ(prefs.get_int("S", -1), -1);
  EXPECT_EQ(prefs.get_float("S", -1.0f), -1.0f);
  EXPECT_EQ(prefs.get_int("missing"), 0);
  EXPECT_EQ(prefs.get_float("missing"), 0.0f);
  EXPECT_EQ(prefs.get_string("missing"), "");

  // A set of another type replaces the value and its type.
  prefs.set_string("I", "now text");
  EXPECT_EQ(prefs.get_int("I", -1), -1);
  // The temporary store reads the file afresh, so the changed type is checked on disk as well as
  // in memory.
  EXPECT_EQ(Preferences(dir_).get_string("I"), "now text");
}

TEST_F(PrefsTest, DeletesAreWrittenAtOnce) {
  Preferences prefs(dir_);
  prefs.set_int("A", 1);
  prefs.set_int("B", 2);
  prefs.set_int("C", 3);
  prefs.delete_key("B");
  // Deleting an unknown key must leave the other entries as they are.
  prefs.delete_key("not there");
  EXPECT_FALSE(prefs.has_key("B"));
  {
    Preferences restarted(dir_);
    EXPECT_TRUE(restarted.has_key("A"));
    EXPECT_FALSE(restarted.has_key("B"));
    EXPECT_EQ(restarted.get_int("C"), 3);
  }
  prefs.delete_all();
  EXPECT_EQ(prefs.size(), 0u);
  EXPECT_EQ(Preferences(dir_).size(), 0u);
  // An emptied store keeps its file, with no entries in it, instead of removing it.
  EXPECT_TRUE(fs::exists(file_));
}

// A write interrupted before its rename leaves the temporary file behind,
// half written or complete; either way the last completed state is what a
// restart sees.
TEST_F(PrefsTest, AnInterruptedWriteKeepsTheLastCompletedState) {
  // The second leftover is complete and valid on purpose. Were the temporary file read at start,
  // Music would be 5 and New would exist; the checks below look for both.
  const std::string leftovers[] = {
      "{\"format\":\"engine.prefs/1\",\"entries\":{\"Music\":{\"in",
      "{\"format\":\"engine.prefs/1\",\"entries\":{\"Music\":{\"int\":5},\"New\":{\"int\":1}}}\n",
      "",
  };
  for (const auto& leftover : leftovers) {
    SCOPED_TRACE(leftover);
    {
      Preferences prefs(dir_);
      // The folder is shared by all rounds and the last one left Music at 90, so each round starts
      // from an emptied store.
      prefs.delete_all();
      prefs.set_int("Music", 100);
      prefs.set_string("User", "Ann");
    }
    write_file(dir_ / "preferences.json.tmp", leftover);
    // Only what the restart itself logs should count below.
    warnings_.clear();

    Preferences restarted(dir_);
    EXPECT_EQ(restarted.get_int("Music"), 100);
    EXPECT_EQ(restarted.get_string("User"), "Ann");
    EXPECT_FALSE(restarted.has_key("New"));
    EXPECT_TRUE(warnings_.empty());

    // The next write replaces the leftover.
    restarted.set_int("Music", 90);
    EXPECT_EQ(files_in_dir(), std::vector<std::string>{"preferences.json"});
    EXPECT_EQ(Preferences(dir_).get_int("Music"), 90);
  }
}

// Writers that share the folder are killed at random moments, again and
// again: the file they leave is always one complete state, never one to be
// set aside, and what was stored before the writers began is never lost.
TEST_F(PrefsTest, WritersKilledAtRandomNeverLeaveABrokenFile) {
  struct Case {
    const char* name;
    int writers;
    int rounds;
  };
  // The fixed seed repeats the sequence of delays, but where in a write the kill lands still
  // depends on scheduling.
  std::mt19937 rng(33);
  for (const Case& c : {Case{"one writer", 1, 150}, Case{"two writers sharing the folder", 2, 60}}) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    // Written and closed before any fork, so this key is on disk whatever happens to the writers.
    Preferences(dir_).set_int("Kept", 1);
    for (int round = 0; round < c.rounds; ++round) {
      std::vector<pid_t> children;
      for (int w = 0; w < c.writers; ++w) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child is a copy of the whole test process and must not run on into the parent's
        // code. It writes until it is killed or, should it finish, leaves through _exit, which
        // skips the destructors and exit handlers it inherited.
        if (pid == 0) {
          // Writers of different sizes, so that mixed-up writes show.
          engine::log::set_stderr_enabled(false);
          Preferences prefs(dir_);
          const std::string padding(w == 0 ? 2000 : 10, 'p');
          for (int n = 0; n < 100000; ++n) prefs.set_string("Writer" + std::to_string(w), padding + std::to_string(n));
          ::_exit(0);
        }
        children.push_back(pid);
      }
      // Waits 500 to 3499 microseconds, so kills fall at different points, from start-up to the
      // middle of a write.
      std::this_thread::sleep_for(std::chrono::microseconds(500 + rng() % 3000));
      for (pid_t pid : children) ::kill(pid, SIGKILL);
      // waitpid returns only once the child has ended, so no writer is still touching the folder
      // when the check opens it. Leaving this out would also pile up zombies over the rounds.
      for (pid_t pid : children) ::waitpid(pid, nullptr, 0);

      warnings_.clear();
      Preferences after(dir_);
      // The streamed text is evaluated only when the assertion fails, so front() is not called on
      // an empty list.
      ASSERT_TRUE(warnings_.empty()) << "round " << round << ": " << warnings_.front();
      ASSERT_EQ(after.get_int("Kept"), 1) << "round " << round;
    }
    // A leftover temporary file is allowed here, since the last kill may have come before a
    // rename; only set-aside copies would show that a broken file was seen.
    for (const auto& name : files_in_dir()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
  }
}

TEST_F(PrefsTest, WritersTakeTurnsUnderALockOnTheFolder) {
  Preferences prefs(dir_);
  prefs.set_int("Music", 1);
  const std::string before = read_all(file_);
  // Another client holds the lock: the write waits for it.
  int held = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // flock belongs to the open file description, not to the process. This separate open therefore
  // shuts out the store's own lock even though both are in one process.
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::thread writer([&] { prefs.set_int("Music", 2); });
  // Gives the writer time to reach the lock. A write that ignored it would most likely have
  // changed the file by the next line.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(read_all(file_), before);
  ::close(held);  // releases the lock
  // The lock has to be released before this join; otherwise the test would wait for a writer that
  // is waiting for the test.
  writer.join();
  EXPECT_EQ(Preferences(dir_).get_int("Music"), 2);
  EXPECT_EQ(files_in_dir(), std::vector<std::string>{"preferences.json"});
}

TEST_F(PrefsTest, TwoStoresSharingTheFolderKeepEachOthersKeys) {
  // Each opened before the other wrote: a write re-reads the file and lays
  // only its own changes over it.
  Preferences first(dir_);
  Preferences second(dir_);
  first.set_int("Music", 10);
  second.set_string("UserName", "guest");
  first.set_float("Volume", 0.25f);
  second.delete_key("Music");
  second.set_int("Sound", 3);
  first.set_int("Music", 11);  // written after the other's deletion: kept
  Preferences reopened(dir_);
  EXPECT_EQ(reopened.get_string("UserName"), "guest");
  EXPECT_EQ(reopened.get_float("Volume"), 0.25f);
  EXPECT_EQ(reopened.get_int("Sound"), 3);
  EXPECT_EQ(reopened.get_int("Music"), 11);
  // UserName, Volume, Sound and Music: two keys last written by each store, with none lost to the
  // other's writes.
  EXPECT_EQ(reopened.size(), 4u);
  // Deleting everything deletes the other's keys too, but not later ones.
  second.delete_all();
  first.set_int("Late", 1);
  Preferences after(dir_);
  // The first store set Music and Volume earlier, yet its write adds only Late: changes it has
  // already written are not laid over the file again.
  EXPECT_EQ(after.size(), 1u);
  EXPECT_EQ(after.get_int("Late"), 1);
}

TEST_F(PrefsTest, ACorruptFileIsSetAsideWithOneWarning) {
  // From text that is not JSON, through a wrong outline or format, to single bad entries.
  // 4294967296 is 2^32 and does not fit an int32, an entry must hold exactly one known type, and
  // the byte FF never occurs in UTF-8. One bad entry condemns the whole file.
  const std::string corrupt[] = {
      "",
      "{",
      "not json at all",
      "[1,2,3]",
      "{\"format\":\"engine.other/1\",\"entries\":{}}",
      "{\"format\":\"engine.prefs/1\"}",
      "{\"format\":\"engine.prefs/1\",\"entries\":[]}",
      "{\"format\":\"engine.prefs/1\",\"entries\":{\"A\":{\"int\":\"7\"}}}",
      "{\"format\":\"engine.prefs/1\",\"entries\":{\"A\":{\"int\":1.5}}}",
      "{\"format\":\"engine.prefs/1\",\"entries\":{\"A\":{\"int\":4294967296}}}",
      "{\"format\":\"engine.prefs/1\",\"entries\":{\"A\":{\"int\":1,\"float\":2}}}",
      "{\"format\":\"engine.prefs/1\",\"entries\":{\"A\":{\"colour\":1}}}",
      "{\"format\":\"engine.prefs/1\",\"entries\":{\"A\":{\"string\":\"\xFF\"}}}",
  };
  for (const auto& text : corrupt) {
    SCOPED_TRACE(text);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    write_file(file_, text);
    warnings_.clear();

    Preferences prefs(dir_);
    EXPECT_EQ(prefs.size(), 0u);
    EXPECT_EQ(prefs.get_int("A", 3), 3);
    EXPECT_EQ(warnings_.size(), 1u);
    // The bad file is moved, not copied, which leaves the name free for the next write.
    EXPECT_FALSE(fs::exists(file_));
    const fs::path aside = dir_ / "preferences.json.corrupt-1700000000";
    // Must come before the comparison: for the empty text, read_all would return the same for a
    // missing file.
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(read_all(aside), text);

    // The store stays usable after setting the file aside, and this write creates a new, valid
    // one.
    prefs.set_int("A", 4);
    EXPECT_EQ(Preferences(dir_).get_int("A"), 4);
  }
}

TEST_F(PrefsTest, ASecondCorruptionInTheSameSecondKeepsTheFirstCopy) {
  write_file(file_, "first");
  { Preferences prefs(dir_); }
  // Opening the store is enough to set a bad file aside. The clock has not moved, so the second
  // copy would get the first one's name and needs the suffix -2.
  write_file(file_, "second");
  { Preferences prefs(dir_); }
  EXPECT_EQ(read_all(dir_ / "preferences.json.corrupt-1700000000"), "first");
  EXPECT_EQ(read_all(dir_ / "preferences.json.corrupt-1700000000-2"), "second");
}

TEST_F(PrefsTest, TextThatIsNotUtf8IsRefused) {
  Preferences prefs(dir_);
  prefs.set_int("Kept", 1);
  const std::string before = read_all(file_);
  // C3 announces one more byte and the string ends there. This one is the key; the next two calls
  // have a good key and a bad value.
  prefs.set_int("bad \xC3", 1);               // cut short
  prefs.set_string("Value", "\xC0\xAF");      // overlong
  // These bytes would encode U+D800, half of a surrogate pair, which UTF-8 does not allow.
  prefs.set_string("Surrogate", "\xED\xA0\x80");
  // One warning for each refused set, with neither the memory nor the file changed.
  EXPECT_EQ(warnings_.size(), 3u);
  EXPECT_EQ(prefs.size(), 1u);
  EXPECT_EQ(read_all(file_), before);
}

TEST_F(PrefsTest, AFailedWriteIsReportedAndRetriedBySave) {
  // The store's directory cannot be created while a file sits in its way.
  const fs::path blocked = dir_ / "blocked";
  write_file(blocked, "in the way");
  // Opening a store on a path that cannot be created does not throw; the failure shows only when
  // something is written.
  Preferences prefs(blocked / "store");
  prefs.set_int("Music", 70);
  EXPECT_FALSE(errors_.empty());
  EXPECT_EQ(prefs.get_int("Music"), 70);  // kept in memory
  EXPECT_FALSE(prefs.save());

  fs::remove(blocked);
  // The change is still pending after the failed tries, so save() creates both missing folders and
  // writes it without another set.
  EXPECT_TRUE(prefs.save());
  EXPECT_EQ(Preferences(blocked / "store").get_int("Music"), 70);
}

TEST_F(PrefsTest, WithoutADirectoryNothingIsWrittenAnywhere) {
  const fs::path cwd = fs::current_path();
  // Inside the scratch folder, a file written to a relative path by mistake would show up in
  // files_in_dir().
  fs::current_path(dir_);
  {
    Preferences prefs{fs::path()};
    prefs.set_int("Music", 1);
    prefs.set_int("Sound", 2);
    // The checks in this block are EXPECT, not ASSERT, because an early return would skip
    // restoring the working directory below.
    EXPECT_EQ(prefs.get_int("Music"), 1);
    EXPECT_FALSE(prefs.save());
  }
  fs::current_path(cwd);
  EXPECT_TRUE(files_in_dir().empty());
  // Two sets and a save all had nowhere to write.
  EXPECT_EQ(errors_.size(), 1u);  // reported once, not per change
}

TEST_F(PrefsTest, TheSharedStoreFollowsItsBinding) {
  Preferences::bind_shared(dir_);
  Preferences::shared().set_string("Language", "French");
  EXPECT_EQ(Preferences(dir_).get_string("Language"), "French");
  // Binding again switches to the store of the new folder, and nothing is carried over from the
  // old one.
  Preferences::bind_shared(dir_ / "other");
  EXPECT_FALSE(Preferences::shared().has_key("Language"));
}

}  // namespace
