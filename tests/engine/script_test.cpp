// The script reader and the script player: what each line becomes, which
// lines are refused and why, and what the player does frame by frame with a
// hand-driven clock, a stand-in game and stand-in frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/script/player.h"
#include "engine/script/script.h"
#include "engine/testing/scratch_dir.h"

namespace {

using engine::script::Check;
using engine::script::Command;
using engine::script::CommandKind;
using engine::script::Player;

// ---- reading -------------------------------------------------------------------

TEST(ScriptParse, EachCommandReadsItsWords) {
  // The input has fifteen lines, but the comment line and the blank one produce no command, so
  // thirteen commands are expected and c[0] comes from the third line.
  const auto result = engine::script::parse(
      "# the tour\n"
      "\n"
      "click 640 360\n"
      "  tap \"UIRoot/Some Node\"   # a node path with a blank\n"
      "click 50% 25%\n"
      "click Later 30s\n"
      "drag 10 20 30 40 3\n"
      "wheel -2 100 200\n"
      "key Escape\n"
      "type \"say \\\"hi\\\"\"\n"
      "wait 1.5s\n"
      "wait scene Realm 30s\n"
      "wait log Battle outcome shown\n"
      "assert panel CellInfoPanel\n"
      "capture realm-01\n");
  ASSERT_TRUE(result.ok()) << result.error;
  const auto& c = result.commands;
  ASSERT_EQ(c.size(), 13u);

  EXPECT_EQ(c[0].kind, CommandKind::click);
  // Skipped lines still count, so a reported number matches what an editor shows for the script.
  EXPECT_EQ(c[0].line, 3);
  ASSERT_TRUE(c[0].point);
  // A plain number ignores the extent passed to resolve. Only a percentage, as in c[2], scales
  // with it: 50% of 1280 is 640 and 25% of 720 is 180.
  EXPECT_FLOAT_EQ(c[0].point->x.resolve(1000), 640);
  EXPECT_FLOAT_EQ(c[0].point->y.resolve(1000), 360);

  EXPECT_EQ(c[1].kind, CommandKind::tap);
  EXPECT_FALSE(c[1].point);
  EXPECT_EQ(c[1].node, "UIRoot/Some Node");
  // The text keeps the source line with its quotes and trailing remark, and loses only the
  // indentation. Failure messages quote this text.
  EXPECT_EQ(c[1].text, "tap \"UIRoot/Some Node\"   # a node path with a blank");

  ASSERT_TRUE(c[2].point);
  EXPECT_FLOAT_EQ(c[2].point->x.resolve(1280), 640);
  EXPECT_FLOAT_EQ(c[2].point->y.resolve(720), 180);

  // A node click's bound.
  EXPECT_EQ(c[3].node, "Later");
  EXPECT_DOUBLE_EQ(c[3].seconds, 30);
  // The tap gave no bound, so it carries the default. This is the same field that holds 30 for the
  // click above.
  EXPECT_DOUBLE_EQ(c[1].seconds, engine::script::kDefaultWaitSeconds);

  EXPECT_EQ(c[4].kind, CommandKind::drag);
  // Resolving against an extent of 1 still gives 40, which shows that the end point was read as an
  // absolute number.
  EXPECT_FLOAT_EQ(c[4].to->y.resolve(1), 40);
  EXPECT_EQ(c[4].steps, 3);

  EXPECT_EQ(c[5].kind, CommandKind::wheel);
  EXPECT_FLOAT_EQ(c[5].notches, -2);
  ASSERT_TRUE(c[5].point);

  EXPECT_EQ(c[6].key, "Escape");
  EXPECT_EQ(c[7].typed, "say \"hi\"");

  // The word wait yields two kinds: followed by just a time it becomes a pause, followed by a
  // condition name it becomes a wait.
  EXPECT_EQ(c[8].kind, CommandKind::pause);
  EXPECT_DOUBLE_EQ(c[8].seconds, 1.5);

  EXPECT_EQ(c[9].kind, CommandKind::wait);
  EXPECT_EQ(c[9].condition, "scene");
  // The trailing 30s is taken off as the bound and must not stay behind as a second argument.
  EXPECT_EQ(c[9].arguments, std::vector<std::string>{"Realm"});
  EXPECT_DOUBLE_EQ(c[9].seconds, 30);

  // Without a bound: the default one, and every word an argument.
  EXPECT_EQ(c[10].condition, "log");
  EXPECT_EQ(c[10].arguments, (std::vector<std::string>{"Battle", "outcome", "shown"}));
  EXPECT_DOUBLE_EQ(c[10].seconds, engine::script::kDefaultWaitSeconds);

  EXPECT_EQ(c[11].kind, CommandKind::assert_that);
  EXPECT_EQ(c[11].condition, "panel");
  EXPECT_EQ(c[12].name, "realm-01");
}

TEST(ScriptParse, ALineThatCannotBeReadNamesItsNumberAndWhy) {
  struct Case {
    const char* line;
    // A fragment of the expected message, looked up with find, so the wording around it may change
    // without breaking the case.
    const char* says;
  };
  const Case cases[] = {
      {"jump 1 2", "unknown command \"jump\""},
      {"click", "click needs a point"},
      {"click 1 2 3", "click needs a point"},
      {"click 10 y", "click needs a point (two numbers)"},
      {"tap Node soon", "tap needs a point (two numbers) or one node name and at most a bound"},
      {"drag 1 2 3", "drag needs X1 Y1 X2 Y2"},
      {"dismiss", "dismiss needs one node name"},
      {"dismiss Node soon", "dismiss's bound must be a time"},
      {"drag 1 2 3 4 0", "steps must be a whole number"},
      {"wheel up", "wheel needs a number of notches"},
      {"key", "key needs one key name"},
      {"type a b", "type needs one text"},
      {"wait", "wait needs a time"},
      {"assert", "assert needs a condition"},
      {"capture ../../etc/passwd", "must be a plain file name"},
      {"capture .hidden", "must be a plain file name"},
      {"capture a/b", "must be a plain file name"},
      {"type \"not closed", "a quoted word is not closed"},
  };
  for (const Case& c : cases) {
    // The bad line sits between two good ones. The number must therefore be 2, and the readable
    // line after it must not hide the error.
    const auto result = engine::script::parse(std::string("wait 1s\n") + c.line + "\nwait 1s\n");
    EXPECT_FALSE(result.ok()) << c.line;
    // Calling rfind with position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(result.error.rfind("line 2: ", 0), 0u) << c.line << " -> " << result.error;
    EXPECT_NE(result.error.find(c.says), std::string::npos) << c.line << " -> " << result.error;
  }
}

// ---- playing -------------------------------------------------------------------

// Answers "panel NAME" from a set the test fills, and counts frame reads.
class StandInGame : public engine::script::ScriptGame {
 public:
  // Lookup goes through operator[], which inserts false for a missing name, so a panel the test
  // never mentioned counts as not shown.
  std::map<std::string, bool> shown;
  std::string scene = "Splash";
  // Only panel is announced here. The conditions scene, log, node and gone also pass validate in
  // the tests below, so they don't depend on this list.
  std::vector<std::string> conditions() const override { return {"panel"}; }
  Check check(std::string_view condition, const std::vector<std::string>& arguments,
              engine::script::FrameSource& frame) override {
    if (condition != "panel" || arguments.size() != 1) return Check::no("bad use");
    // The reason given with a no ends up at the tail of the player's failure message, where the
    // wait test compares it word for word.
    return shown[arguments[0]] ? Check::yes() : Check::no("not shown");
  }
  std::string scene_name() const override { return scene; }
};

class ScriptPlayer : public ::testing::Test {
 protected:
  // Input is shared static state. Resetting it on both sides of a test keeps a held button or
  // queued key from reaching the next one.
  void SetUp() override { engine::Input::reset(); }
  void TearDown() override { engine::Input::reset(); }

  // Parses the text and builds a player wired to the fixture's fields. The lambdas capture this
  // and the player gets a pointer to game, so the player must not outlive the fixture. A local
  // unique_ptr in the test body meets that. A parse error is reported here but doesn't stop the
  // test.
  std::unique_ptr<Player> Make(const std::string& text, std::optional<std::filesystem::path> captures = {}) {
    auto parsed = engine::script::parse(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    Player::Options options;
    options.capture_dir = std::move(captures);
    // Time moves only when a test changes now, so bounds can be crossed exactly and without
    // sleeping.
    options.clock = [this] { return now; };
    options.read_frame = [this] {
      ++frameReads;
      engine::Image image;
      image.width = 2;
      image.height = 2;
      // Two by two pixels with four bytes each makes the 16 bytes.
      image.rgba.assign(16, 200);
      return image;
    };
    // The 200 by 100 size is what percentages and the vertical flip in the click and drag tests
    // are worked out from.
    options.screen_size = [] { return engine::Vector2{200, 100}; };
    // Returns a node's position, or nothing plus a reason in why. The player puts that reason
    // after the node's name in its failure message.
    options.locate = [this](std::string_view node, std::string& why) -> std::optional<engine::Vector2> {
      auto it = nodes.find(std::string(node));
      if (it == nodes.end()) {
        why = "is not there";
        return std::nullopt;
      }
      return it->second;
    };
    return std::make_unique<Player>(std::move(parsed.commands), &game, std::move(options));
  }

  // One frame: the input queued by the last step applies, then the player steps.
  void Frame(Player& player) {
    // Input queued by a step shows only after the next begin_frame. Tests that look at the input
    // directly after a step therefore call the two in the opposite order instead of using this
    // helper.
    engine::Input::begin_frame();
    player.on_frame_drawn();
  }

  double now = 100;
  int frameReads = 0;
  StandInGame game;
  // Positions by node name, already in the engine's bottom-left coordinates: {30, 40} reaches the
  // mouse unflipped.
  std::map<std::string, engine::Vector2> nodes;
};

TEST_F(ScriptPlayer, AClickAtAPointPressesThereAndReleasesOnTheNextFrame) {
  // Each click takes two steps, one to press and one to release, so the fourth step ends the
  // script. The first point flips to y = 100 - 10 = 90, and the percentages give (100, 50).
  auto player = Make("click 20 10\nclick 50% 50%\n");
  player->on_frame_drawn();
  engine::Input::begin_frame();
  // Points count from the top left in the script, from the bottom left in the engine.
  EXPECT_EQ(engine::Input::mouse_position(), (engine::Vector2{20, 90}));
  EXPECT_TRUE(engine::Input::mouse_button_down(0));
  player->on_frame_drawn();
  engine::Input::begin_frame();
  EXPECT_TRUE(engine::Input::mouse_button_up(0));
  player->on_frame_drawn();
  engine::Input::begin_frame();
  EXPECT_EQ(engine::Input::mouse_position(), (engine::Vector2{100, 50}));
  EXPECT_TRUE(engine::Input::mouse_button_down(0));
  player->on_frame_drawn();
  EXPECT_TRUE(player->finished());
  EXPECT_FALSE(player->failed());
}

TEST_F(ScriptPlayer, ADragPressesMovesInStepsAndReleases) {
  auto player = Make("drag 0 0 100 50 2\n");
  std::vector<engine::Vector2> seen;
  bool pressed = false, released = false;
  // The cap of six rounds turns a player that never finishes into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 6 && !player->finished(); ++i) {
    player->on_frame_drawn();
    engine::Input::begin_frame();
    seen.push_back(engine::Input::mouse_position());
    // Press and release fall on different frames, so each flag collects over the whole loop.
    pressed |= engine::Input::mouse_button_down(0);
    released |= engine::Input::mouse_button_up(0);
  }
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(released);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], (engine::Vector2{0, 100}));
  // With two steps the halfway point is (50, 25) in script coordinates, which becomes y = 100 - 25
  // = 75.
  EXPECT_EQ(seen[1], (engine::Vector2{50, 75}));
  EXPECT_EQ(seen[2], (engine::Vector2{100, 50}));
}

TEST_F(ScriptPlayer, KeysWheelAndTypedTextReachTheInput) {
  auto player = Make("key Return\nwheel 3\ntype \"abc\"\n");
  bool down = false, up = false, scrolled = false, typed = false;
  // The loop doesn't fix the frame on which each input arrives. It only requires that all of them
  // were seen by the time the script ends.
  for (int i = 0; i < 10 && !player->finished(); ++i) {
    player->on_frame_drawn();
    engine::Input::begin_frame();
    down |= engine::Input::key_down(engine::Key::Return);
    up |= engine::Input::key_up(engine::Key::Return);
    scrolled |= engine::Input::mouse_scroll_delta() == 3.0f;
    typed |= engine::Input::text_input() == "abc";
  }
  EXPECT_TRUE(player->finished());
  EXPECT_TRUE(down && up && scrolled && typed);
}

TEST_F(ScriptPlayer, AWaitGoesOnOnceItsConditionHoldsAndFailsWhenItsBoundRunsOut) {
  // The first wait starts at 100 and is still within its bound at 104. When the panel shows, the
  // same step moves on and starts the second wait at 104. At 109.5 that one has run 5.5 seconds,
  // past its bound of 5.
  auto player = Make("wait panel Shop 5s\nwait panel Map 5s\n");
  Frame(*player);
  now += 4;
  Frame(*player);
  EXPECT_FALSE(player->failed());
  game.shown["Shop"] = true;
  Frame(*player);
  EXPECT_EQ(player->current_line(), 2);
  now += 5.5;
  Frame(*player);
  ASSERT_TRUE(player->failed());
  EXPECT_EQ(player->failure(), "line 2 (wait panel Map 5s): not within 5s: not shown");
  // A failed player does nothing more.
  game.shown["Map"] = true;
  Frame(*player);
  EXPECT_FALSE(player->finished());
}

TEST_F(ScriptPlayer, AFailedAssertEndsTheRunAtItsLine) {
  auto player = Make("assert scene Splash\nassert scene Login\nwait 1s\n");
  // One step is enough for both asserts: a passing one takes no frame of its own, and a failing
  // one isn't retried as a wait would be.
  Frame(*player);
  ASSERT_TRUE(player->failed());
  EXPECT_EQ(player->failure(), "line 2 (assert scene Login): the active scene is \"Splash\"");
}

TEST_F(ScriptPlayer, APauseWaitsItsTime) {
  auto player = Make("wait 2s\n");
  Frame(*player);
  // 1.9 seconds is just short of the pause and 2.1 just beyond it, so both sides of the limit are
  // covered.
  now += 1.9;
  Frame(*player);
  EXPECT_FALSE(player->finished());
  now += 0.2;
  Frame(*player);
  EXPECT_TRUE(player->finished());
}

TEST_F(ScriptPlayer, EachLogWaitMatchesALineAfterThePreviousMatch) {
  // The player logs each line it starts; its own lines match nothing.
  auto player = Make("wait log round over\nwait log round over 3s\n");
  // Logged after the player is built but before its first step, and still matched: the player must
  // take in log lines from its construction on.
  engine::log::info("round over: 1");
  Frame(*player);
  EXPECT_EQ(player->current_line(), 2);
  // No new line has been logged, so the second wait must stay open. Matching the first line again
  // would finish the script here.
  Frame(*player);
  EXPECT_FALSE(player->finished());
  engine::log::info("round over: 2");
  Frame(*player);
  EXPECT_TRUE(player->finished());
}

TEST_F(ScriptPlayer, AClickOnANodeWaitsForItAndFailsNamingWhyItWasNotReached) {
  auto player = Make("click Start\nclick Missing\n");
  Frame(*player);
  EXPECT_FALSE(engine::Input::mouse_button(0));
  nodes["Start"] = {30, 40};
  player->on_frame_drawn();
  engine::Input::begin_frame();
  EXPECT_TRUE(engine::Input::mouse_button_down(0));
  EXPECT_EQ(engine::Input::mouse_position(), (engine::Vector2{30, 40}));
  // This step releases the button, and the next one starts on the missing node while the clock
  // still stands at 100.
  Frame(*player);
  Frame(*player);
  // One second past the default bound. The message expected below fixes that default at 10
  // seconds.
  now += engine::script::kDefaultWaitSeconds + 1;
  Frame(*player);
  ASSERT_TRUE(player->failed());
  EXPECT_NE(player->failure().find("line 2 (click Missing): after 10s, node \"Missing\" is not there"),
            std::string::npos)
      << player->failure();
}

TEST_F(ScriptPlayer, ADismissClicksANodeThatShowsAndGoesOnWithoutOne) {
  auto player = Make("dismiss Dialog 2s\ndismiss Dialog 2s\n");
  nodes["Dialog"] = {5, 5};
  player->on_frame_drawn();
  engine::Input::begin_frame();
  EXPECT_TRUE(engine::Input::mouse_button_down(0));
  Frame(*player);
  // With the node gone, the second dismiss finds nothing to click. After 2.5 seconds its bound of
  // 2 has passed, and it ends without a failure, unlike a click.
  nodes.clear();
  Frame(*player);
  now += 2.5;
  Frame(*player);
  EXPECT_TRUE(player->finished()) << player->failure();
}

TEST_F(ScriptPlayer, AConditionNoOneAnswersIsRefusedBeforeTheRun) {
  auto player = Make("wait 1s\nassert weather sunny\n");
  // A refusal both returns the message and marks the player as failed, before any step. An empty
  // return means that every condition is known.
  EXPECT_EQ(player->validate(), "line 2 (assert weather sunny): unknown condition \"weather\"");
  EXPECT_TRUE(player->failed());
  auto good = Make("assert panel Shop\nwait scene Login\nwait log x\nassert node A\nassert gone B\n");
  EXPECT_EQ(good->validate(), "");
}

TEST_F(ScriptPlayer, ACaptureWritesTheDrawnFrameOnceAndOnlyIntoItsFolder) {
  engine::testing::ScratchDir dir("script_capture");
  auto player = Make("capture first\ncapture second\n", dir.path());
  // Both captures run in this single step, which is why they can share one read of the frame.
  Frame(*player);
  EXPECT_TRUE(player->finished()) << player->failure();
  EXPECT_TRUE(std::filesystem::exists(dir / "first.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "second.png"));
  // Two captures of one frame read it back once.
  EXPECT_EQ(frameReads, 1);
  EXPECT_EQ(player->captures_written().size(), 2u);
}

TEST_F(ScriptPlayer, ACaptureWithoutAFrameFails) {
  engine::testing::ScratchDir dir("script_capture");
  auto parsed = engine::script::parse("capture x\n");
  // Built by hand, because Make always supplies a filled image and this test needs an empty one.
  Player::Options options;
  options.capture_dir = dir.path();
  options.read_frame = [] { return engine::Image{}; };
  Player player(std::move(parsed.commands), &game, std::move(options));
  player.on_frame_drawn();
  ASSERT_TRUE(player.failed());
  EXPECT_NE(player.failure().find("no drawn frame"), std::string::npos);
}

TEST_F(ScriptPlayer, AnUnknownKeyFails) {
  // The reader accepts any key name, so Make reports no error. The name is looked up when the
  // command is played.
  auto player = Make("key Hyper\n");
  Frame(*player);
  ASSERT_TRUE(player->failed());
  EXPECT_NE(player->failure().find("no key named \"Hyper\""), std::string::npos);
}

}  // namespace
