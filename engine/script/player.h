#pragma once
// The script player: carries out a parsed script (script.h) on the running
// game, one step per drawn frame. Input goes in through the engine's input
// events (applied at the next frame's begin, as the platform's own would),
// so the game cannot tell a script from a player. Conditions are checked
// after the frame was drawn, when the frame on the screen is the one they
// look at; a capture writes that frame.
//
// The player knows the engine; what only the game can answer (its panels,
// its camera, what its pixels show) it asks a ScriptGame.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/graphics.h"
#include "engine/script/script.h"

namespace engine {
class SceneObject;
}

namespace engine::script {

// The frame just drawn, read back on first use (at most once a frame).
class FrameSource {
 public:
  explicit FrameSource(std::function<Image()> read) : read_(std::move(read)) {}
  const Image& image() {
    if (!image_) image_ = read_ ? read_() : Image{};
    return *image_;
  }

 private:
  std::function<Image()> read_;
  std::optional<Image> image_;
};

// The outcome of a condition: holds, or does not (with what was seen).
struct Check {
  bool holds = false;
  std::string seen;  // what the game saw instead, for the failure message
  static Check yes() { return {true, {}}; }
  static Check no(std::string seen) { return {false, std::move(seen)}; }
};

// The game's own conditions.
class ScriptGame {
 public:
  virtual ~ScriptGame() = default;
  // The names of the conditions this game answers, checked against the
  // script before it starts.
  virtual std::vector<std::string> conditions() const = 0;
  // Whether the condition holds now. Arguments the condition cannot take
  // give a "no" that says so.
  virtual Check check(std::string_view condition, const std::vector<std::string>& arguments, FrameSource& frame) = 0;
  // The active scene's name as the game names it (default: the engine's
  // active scene).
  virtual std::string scene_name() const;
};

class Player {
 public:
  struct Options {
    // Where capture writes; captures are skipped (and logged) without one.
    std::optional<std::filesystem::path> capture_dir;
    // Seconds since some fixed point (default: a steady clock).
    std::function<double()> clock;
    // The drawn frame's pixels (default: the screen's).
    std::function<Image()> read_frame;
    // The screen's size in pixels (default: engine::Screen).
    std::function<Vector2()> screen_size;
    // Where a named node's centre is on the screen, pixels from the bottom
    // left, and whether a pointer there reaches it; nullopt while it is
    // missing or hidden (default: the interface's widgets and event cameras).
    std::function<std::optional<Vector2>(std::string_view node, std::string& why)> locate;
  };

  Player(std::vector<Command> commands, ScriptGame* game, Options options);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Checks that every condition the script names is known; a failure
  // message naming the line when one is not (the player is then failed).
  std::string validate();

  // One step, after the frame was drawn: checks, captures and the input
  // for the next frame.
  void on_frame_drawn();

  bool finished() const { return done_ && failure_.empty(); }
  bool failed() const { return !failure_.empty(); }
  // "line N (text): why".
  const std::string& failure() const { return failure_; }
  size_t current_command() const { return index_; }
  // The script line of the command under way (0 past the end).
  int current_line() const { return index_ < commands_.size() ? commands_[index_].line : 0; }
  const std::vector<std::string>& captures_written() const { return captures_; }

  // The default locate: the node's widget centre through the camera that
  // draws its layer, reachable when the event cameras' ray hits the node,
  // an object above or below it.
  static std::optional<Vector2> locate_node(std::string_view node, std::string& why);

 private:
  using Step = std::function<void()>;
  enum class Outcome { next, stay };

  Outcome start(const Command& command, FrameSource& frame);
  Check evaluate(const Command& command, FrameSource& frame);
  void fail(const Command& command, const std::string& why);
  Vector2 to_screen(const ScriptPoint& p) const;
  void queue_pointer(const Command& command, Vector2 at);
  // Carries out the next input step; past the last, the command is done.
  void run_step();
  double now() const;

  std::vector<Command> commands_;
  ScriptGame* game_;
  Options options_;
  size_t index_ = 0;
  size_t announced_ = 0;  // 1 + the last command whose start was logged
  bool done_ = false;
  std::string failure_;
  std::vector<std::string> captures_;
  // Frame steps of the input under way, one a frame.
  std::vector<Step> steps_;
  size_t step_index_ = 0;
  // The command under way waits until this time (pause) or fails then (wait).
  std::optional<double> deadline_;
  std::string last_seen_;

  // Every log line since the player was made, and where the last log
  // condition matched.
  struct LogLines {
    std::mutex mutex;
    std::vector<std::string> lines;
  };
  std::shared_ptr<LogLines> log_;
  log::ListenerToken listener_ = -1;
  size_t log_from_ = 0;
};

}  // namespace engine::script
