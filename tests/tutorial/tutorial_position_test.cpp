/*
 * Feeds position lines to the client's realm tutorial and checks which command becomes pending,
 * whether the tutorial goes on or ends, and what is left after a rejected line. A position is four
 * integers: the section index, then the section's start in the script, its length and the offset
 * inside it. The pending command is the one at start plus offset. Several reads on one tutorial
 * stand for successive server states, so the tests also cover repeated positions, whose log line
 * is counted through a log listener.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/FormatError.h"
#include "base/TextReader.h"
#include "engine/core/log.h"
#include "tutorial/client/ClientRealmTutorial.h"
#include "tutorial/shared/TutorialCommandSequence.h"

namespace {

using namespace VorudizovEdade;
using ZarizadirEzoder::ClientRealmTutorial;

// Makes a new reader for each call, so a second call on the same tutorial acts as the next state
// and not as a continuation of the first text.
TutorialState Read(ClientRealmTutorial& tutorial, const std::string& text) {
  StringTextReader reader(text);
  return tutorial.Initialise(reader);
}

TEST(TutorialPosition, QueuesTheCommandAtThePosition) {
  ClientRealmTutorial tutorial(nullptr);
  EXPECT_FALSE(tutorial.Enabled());
  EXPECT_EQ(Read(tutorial, "3 39 28 5"), TutorialState::Continue);
  EXPECT_TRUE(tutorial.Enabled());
  EXPECT_EQ(tutorial.SectionIndex(), 3);
  EXPECT_EQ(tutorial.Section().Serialize(false), "39 28 5 ");
  ASSERT_TRUE(tutorial.PendingCommand());
  // Start 39 plus offset 5 gives script index 44; the section index 3 takes no part in the sum.
  EXPECT_EQ(tutorial.PendingCommand()->Command, TutorialCommandSequence::Commands()[44].get());
  EXPECT_EQ(tutorial.PendingCommand()->Type(), TutorialCommandType::SendMetrics);
  EXPECT_FALSE(tutorial.IsBeginning());

  // The same position again is the state the server repeats: nothing changes.
  EXPECT_EQ(Read(tutorial, "3 39 28 5"), TutorialState::Continue);
  EXPECT_EQ(tutorial.PendingCommand()->CommandIndex, 5);

  ClientRealmTutorial start(nullptr);
  EXPECT_EQ(Read(start, "0 0 4 0"), TutorialState::Continue);
  EXPECT_TRUE(start.IsBeginning());
  EXPECT_EQ(start.PendingCommand()->Type(), TutorialCommandType::PrepBlacksmith);
}

// A server sends the position with every state: the skip is logged when a
// position first repeats, not again for every later state that repeats it.
TEST(TutorialPosition, ARepeatedPositionIsLoggedOncePerPosition) {
  int skips = 0;
  // The listener writes to the local counter by reference, so it has to be removed by its token
  // before the test returns.
  const auto token = engine::log::add_listener([&](std::string_view message, std::string_view, engine::log::Level) {
    if (message.find("** TutorialState SKIPPED initialize due to matching states") != std::string_view::npos) ++skips;
  });
  ClientRealmTutorial tutorial(nullptr);
  Read(tutorial, "3 39 28 5");
  EXPECT_EQ(skips, 0);
  for (int state = 0; state < 3; ++state) Read(tutorial, "3 39 28 5");
  EXPECT_EQ(skips, 1);
  Read(tutorial, "3 39 28 6");
  Read(tutorial, "3 39 28 6");
  Read(tutorial, "3 39 28 6");
  // The first read of offset 6 is a new position, the second logs the skip and the third is
  // silent, so the count goes from 1 to 2.
  EXPECT_EQ(skips, 2);
  engine::log::remove_listener(token);
}

TEST(TutorialPosition, PastTheScriptEndsTheTutorial) {
  ClientRealmTutorial tutorial(nullptr);
  // 338 + 55 = 393, one past the last script index, 392.
  EXPECT_EQ(Read(tutorial, "17 338 55 55"), TutorialState::End);
  EXPECT_FALSE(tutorial.PendingCommand());
  // Indexes whose sum overflows 32 bits are past the end, not wrapped round.
  ClientRealmTutorial huge(nullptr);
  // In 32 bits the sum 2147483647 + 2147483647 would wrap to -2.
  EXPECT_EQ(Read(huge, "17 2147483647 55 2147483647"), TutorialState::End);
}

TEST(TutorialPosition, MalformedOrNegativePositionsAreRejectedAndChangeNothing) {
  // Each field is checked by itself: "1 4 24 -1" is refused although 4 - 1 = 3 would be a valid
  // script index.
  for (const std::string text : {"-1 4 24 0", "1 -4 24 0", "1 4 24 -1", "1 -400 24 5", "1 4 x 0", "1 4 24"}) {
    ClientRealmTutorial tutorial(nullptr);
    // A valid position goes in first, so that a rejected line which had stored some of its fields
    // would show in the checks below.
    Read(tutorial, "1 4 24 3");
    EXPECT_THROW(Read(tutorial, text), FormatError) << text;
    EXPECT_EQ(tutorial.SectionIndex(), 1) << text;
    EXPECT_EQ(tutorial.Section().Serialize(false), "4 24 3 ") << text;
    EXPECT_EQ(tutorial.PendingCommand()->CommandIndex, 3) << text;
  }
}

}  // namespace
