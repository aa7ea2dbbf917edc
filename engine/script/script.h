#pragma once
// Scripted input: a text of timed player actions, one a line, that the
// script player (player.h) carries out frame by frame on the running game.
//
//   # a comment; blank lines are skipped
//   click 640 360              left mouse click at a screen point (pixels
//                              from the top left; "50%" is half the screen)
//   click StartButton [30s]    ... on the centre of a named interface node
//                              (an object name or a path from a root); waits
//                              up to the bound (10 s) for it to show and take
//                              the pointer
//   tap X Y | tap NODE         a touch and its release
//   dismiss NODE [5s]          clicks the node if it shows within the bound,
//                              else goes on (a dialog only some runs meet)
//   drag X1 Y1 X2 Y2 [STEPS]   left button down, STEPS moves (8), up
//   wheel NOTCHES [X Y]        wheel notches with the pointer at the point
//                              (the screen centre by default)
//   key Escape                 a key pressed and released (engine key names)
//   type "some text"           typed text
//   wait 1.5s                  a pause
//   wait CONDITION... [20s]    until the condition holds, at most the bound
//                              (10 s when none is given); a bound that runs
//                              out fails the run
//   assert CONDITION...        the condition holds now, else the run fails
//   capture NAME               the finished frame written as DIR/NAME.png
//
// Conditions known to every game: "scene NAME" (the active scene), "node
// NODE" (exists and is active), "gone NODE" (does not, or is inactive) and
// "log TEXT" (a log line containing the text, after the line the previous
// log condition matched). The game adds its own (ScriptGame).
//
// Words are separated by blanks; a word in double quotes may hold blanks
// ("\"" and "\\" inside). A word that starts with "#" outside quotes begins
// a comment.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::script {

enum class CommandKind { click, tap, dismiss, drag, wheel, key, type, pause, wait, assert_that, capture };

// A screen point as written: pixels, or fractions of the screen ("50%").
struct ScriptCoordinate {
  float value = 0;
  bool fraction = false;
  // Pixels along an axis of `extent` pixels.
  float resolve(float extent) const { return fraction ? value * extent : value; }
};

struct ScriptPoint {
  ScriptCoordinate x, y;
};

struct Command {
  CommandKind kind = CommandKind::pause;
  int line = 0;          // 1-based line in the script
  std::string text;      // the line as written, for messages
  // click, tap: a point or a node; drag: from and to; wheel: an optional point.
  std::optional<ScriptPoint> point;
  std::optional<ScriptPoint> to;
  std::string node;
  int steps = 8;         // drag moves
  float notches = 0;     // wheel
  std::string key;       // key name
  std::string typed;     // type
  double seconds = 0;    // pause length, or the bound of a wait or of a node click
  // wait, assert: the condition's name and its arguments.
  std::string condition;
  std::vector<std::string> arguments;
  std::string name;      // capture
};

struct ParseResult {
  std::vector<Command> commands;
  // Empty when the whole script was read; else "line N: why".
  std::string error;
  bool ok() const { return error.empty(); }
};

// The bound of a wait without one.
inline constexpr double kDefaultWaitSeconds = 10;
// How long a dismiss looks for its node without a bound.
inline constexpr double kDefaultDismissSeconds = 5;

// Reads every line; stops at the first line that cannot be read.
ParseResult parse(std::string_view text);

// The words of one line (quotes removed, comment dropped); nullopt with
// `error` set when a quote is not closed.
std::optional<std::vector<std::string>> split_words(std::string_view line, std::string& error);

}  // namespace engine::script
