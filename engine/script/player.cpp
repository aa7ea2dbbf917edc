/*
 * Plays a list of script commands against the running game, driven by one on_frame_drawn() call
 * per drawn frame. start() either finishes a command at once, asks to be called again next frame,
 * or queues input steps that run_step() plays one a frame. Waits and asserts go through
 * evaluate(), which answers the engine's conditions and passes others to the game. The first
 * failure is kept in failure_ and ends the run. deadline_ and the step queue belong to the current
 * command and must be empty before the next one starts.
 */
#include "engine/script/player.h"

#include <algorithm>
#include <chrono>

#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/ui/events.h"
#include "engine/ui/widget.h"

namespace engine::script {

namespace {

// The conditions evaluate() answers itself. validate() accepts these and the game's own, so a new
// one has to be added both here and there.
const char* const kEngineConditions[] = {"scene", "node", "gone", "log"};
// How the player's own log lines begin.
constexpr std::string_view kOwnLines = "script: ";

// A steady clock does not jump when the system time is changed, so timeouts keep their length.
double steady_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The camera that draws objects of the layer: the deepest enabled one whose
// mask holds it.
Camera* camera_for_layer(int layer) {
  // The comparison is strict, so among cameras of equal depth the first one found stays.
  Camera* best = nullptr;
  for (Camera* camera : find_all<Camera>()) {
    if (!camera->is_active_and_enabled() || !camera->culling_mask.contains(layer)) continue;
    if (!best || camera->depth > best->depth) best = camera;
  }
  return best;
}

// True when one object is the other or lies above it in the tree. Siblings are not related.
bool related(const SceneObject& a, const SceneObject& b) {
  for (const Transform* t = &a.transform(); t; t = t->parent())
    if (t == &b.transform()) return true;
  for (const Transform* t = &b.transform(); t; t = t->parent())
    if (t == &a.transform()) return true;
  return false;
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) {
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

}  // namespace

std::string ScriptGame::scene_name() const { return Scenes::active().name(); }

// Options left unset get the engine's own clock, frame reader, screen size and node lookup, so the
// rest of the class can call them unchecked.
Player::Player(std::vector<Command> commands, ScriptGame* game, Options options)
    : commands_(std::move(commands)), game_(game), options_(std::move(options)), log_(std::make_shared<LogLines>()) {
  if (!options_.clock) options_.clock = steady_seconds;
  if (!options_.read_frame) options_.read_frame = [] { return Graphics::read_pixels(nullptr); };
  if (!options_.screen_size)
    options_.screen_size = [] { return Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; };
  if (!options_.locate) options_.locate = locate_node;
  // The listener holds the lines weakly and does not capture the player, so a call that outlives
  // the player finds nothing to write to.
  std::weak_ptr<LogLines> lines = log_;
  listener_ = log::add_listener([lines](std::string_view message, std::string_view, log::Level) {
    // The player's own lines quote the script and would match its waits.
    if (message.starts_with(kOwnLines)) return;
    if (auto l = lines.lock()) {
      // evaluate() takes the same mutex, so lines may arrive while a script searches them.
      std::lock_guard lock(l->mutex);
      l->lines.emplace_back(message);
    }
  });
}

Player::~Player() {
  if (listener_ >= 0) log::remove_listener(listener_);
}

double Player::now() const { return options_.clock(); }

// Returns the first unknown condition as a failure, or an empty string. It reports through fail(),
// so a script that does not validate is also marked done and will not play.
std::string Player::validate() {
  std::vector<std::string> known(std::begin(kEngineConditions), std::end(kEngineConditions));
  if (game_) {
    auto extra = game_->conditions();
    known.insert(known.end(), extra.begin(), extra.end());
  }
  for (const Command& c : commands_) {
    if (c.kind != CommandKind::wait && c.kind != CommandKind::assert_that) continue;
    if (std::find(known.begin(), known.end(), c.condition) == known.end()) {
      fail(c, engine::format("unknown condition \"{}\"", c.condition));
      return failure_;
    }
  }
  return {};
}

// Later failures are ignored, so the message names the command that went wrong first.
void Player::fail(const Command& command, const std::string& why) {
  if (!failure_.empty()) return;
  failure_ = engine::format("line {} ({}): {}", command.line, command.text, why);
  done_ = true;
}

// On a screen 600 high, a script y of 100 becomes 500.
Vector2 Player::to_screen(const ScriptPoint& p) const {
  // Script points count from the top left, as a screenshot does; the
  // engine's input from the bottom left.
  const Vector2 size = options_.screen_size();
  return {p.x.resolve(size.x), size.y - p.y.resolve(size.y)};
}

// Press and release are separate steps and so fall in separate frames, which lets the game see the
// pointer held. Click and dismiss use the mouse, tap uses touch 0.
void Player::queue_pointer(const Command& command, Vector2 at) {
  if (command.kind == CommandKind::tap) {
    steps_.push_back([at] { Input::inject_touch(0, TouchPhase::down, at); });
    steps_.push_back([at] { Input::inject_touch(0, TouchPhase::up, at); });
  } else {
    steps_.push_back([at] {
      // The move comes before the button within the step, so the press lands at the new place.
      Input::inject_mouse_move(at);
      Input::inject_mouse_button(0, true);
    });
    steps_.push_back([at] { Input::inject_mouse_button(0, false); });
  }
}

// Wrong arguments give a "no" with a reason rather than failing the script here; a wait then runs
// to its timeout and reports that reason.
Check Player::evaluate(const Command& command, FrameSource& frame) {
  const auto& args = command.arguments;
  const std::string& c = command.condition;
  if (c == "scene") {
    if (args.size() != 1) return Check::no("scene takes one scene name");
    const std::string active = game_ ? game_->scene_name() : Scenes::active().name();
    if (active == args[0]) return Check::yes();
    return Check::no(engine::format("the active scene is \"{}\"", active));
  }
  if (c == "node" || c == "gone") {
    if (args.size() != 1) return Check::no(c + " takes one node name or path");
    const bool present = find(args[0]) != nullptr;
    // One test for both conditions: "node" holds when the node is found, "gone" when it is not.
    if (present == (c == "node")) return Check::yes();
    return Check::no(present ? "the node is there" : "no active node of that name");
  }
  if (c == "log") {
    if (args.empty()) return Check::no("log takes a text");
    const std::string text = joined(args);
    std::lock_guard lock(log_->mutex);
    for (size_t i = log_from_; i < log_->lines.size(); ++i) {
      if (log_->lines[i].find(text) != std::string::npos) {
        // A match uses up the log to that line: after a hit at index 4 the next search starts at
        // 5, so two waits for the same text need two lines.
        log_from_ = i + 1;
        return Check::yes();
      }
    }
    return Check::no(engine::format("no such log line after line {} of the run's log", log_from_));
  }
  if (!game_) return Check::no("no game answers this condition");
  return game_->check(c, args, frame);
}

// Outcome::next moves on within the same frame. Outcome::stay with steps queued lets run_step()
// move on after the last step; stay without steps means the same command is started again next
// frame.
Player::Outcome Player::start(const Command& command, FrameSource& frame) {
  switch (command.kind) {
    case CommandKind::click:
    case CommandKind::tap:
    case CommandKind::dismiss: {
      if (command.point) {
        queue_pointer(command, to_screen(*command.point));
        return Outcome::stay;
      }
      // A named node: as soon as it shows and a pointer would reach it.
      if (!deadline_) deadline_ = now() + command.seconds;
      std::string why;
      if (auto at = options_.locate(command.node, why)) {
        deadline_.reset();
        queue_pointer(command, *at);
        return Outcome::stay;
      }
      if (now() > *deadline_) {
        // A dismiss that runs out of time is not a failure; the script goes on.
        if (command.kind == CommandKind::dismiss) {
          log::info("script: nothing to dismiss: \"{}\" {}", command.node, why);
          deadline_.reset();
          return Outcome::next;
        }
        fail(command, engine::format("after {}s, node \"{}\" {}", command.seconds, command.node, why));
      }
      return Outcome::stay;
    }
    // Needs both points to be set; they are read without a check.
    case CommandKind::drag: {
      const Vector2 from = to_screen(*command.point), to = to_screen(*command.to);
      steps_.push_back([from] {
        Input::inject_mouse_move(from);
        Input::inject_mouse_button(0, true);
      });
      // Moves in equal parts and ends exactly on the target: 4 steps from x = 100 to 200 give 125,
      // 150, 175 and 200. With press and release that takes 6 frames.
      for (int i = 1; i <= command.steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(command.steps);
        const Vector2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        steps_.push_back([p] { Input::inject_mouse_move(p); });
      }
      steps_.push_back([] { Input::inject_mouse_button(0, false); });
      return Outcome::stay;
    }
    case CommandKind::wheel: {
      const Vector2 size = options_.screen_size();
      // Without a point the wheel turns at the middle of the screen.
      const Vector2 at = command.point ? to_screen(*command.point) : Vector2{size.x * 0.5f, size.y * 0.5f};
      const float notches = command.notches;
      steps_.push_back([at] { Input::inject_mouse_move(at); });
      steps_.push_back([notches] { Input::inject_scroll(notches); });
      return Outcome::stay;
    }
    case CommandKind::key: {
      auto key = EnumNames<Key>::parse(command.key);
      // None and Count parse as names of the enum but are not keys that can be pressed.
      if (!key || *key == Key::None || *key == Key::Count) {
        fail(command, engine::format("no key named \"{}\"", command.key));
        return Outcome::stay;
      }
      const Key k = *key;
      steps_.push_back([k] { Input::inject_key(k, true); });
      steps_.push_back([k] { Input::inject_key(k, false); });
      return Outcome::stay;
    }
    case CommandKind::type: {
      // Copied into the step, which runs apart from this call.
      std::string typed = command.typed;
      steps_.push_back([typed] { Input::inject_text(typed); });
      return Outcome::stay;
    }
    case CommandKind::pause: {
      if (!deadline_) deadline_ = now() + command.seconds;
      // A pause of 0 seconds ends in the frame it starts.
      if (now() < *deadline_) return Outcome::stay;
      deadline_.reset();
      return Outcome::next;
    }
    case CommandKind::wait: {
      if (!deadline_) deadline_ = now() + command.seconds;
      // Looked at before the deadline, so a condition that comes true in the last frame still
      // counts, and a wait of 0 seconds gets at least one look.
      Check check = evaluate(command, frame);
      if (check.holds) {
        deadline_.reset();
        return Outcome::next;
      }
      if (now() > *deadline_) {
        fail(command, engine::format("not within {}s: {}", command.seconds, check.seen));
      }
      return Outcome::stay;
    }
    case CommandKind::assert_that: {
      // One look and no waiting. After a failure done_ stops the loop, whatever outcome is
      // returned.
      Check check = evaluate(command, frame);
      if (!check.holds) fail(command, check.seen.empty() ? std::string("does not hold") : check.seen);
      return Outcome::next;
    }
    case CommandKind::capture: {
      // Having no folder skips the capture and does not fail the script, so the same script runs
      // with or without one.
      if (!options_.capture_dir) {
        log::info("script: capture \"{}\" skipped: no capture folder", command.name);
        return Outcome::next;
      }
      const Image& image = frame.image();
      if (image.width <= 0 || image.height <= 0) {
        fail(command, "there is no drawn frame to capture");
        return Outcome::next;
      }
      const std::filesystem::path file = *options_.capture_dir / (command.name + ".png");
      if (!image.write_png(file)) {
        fail(command, engine::format("cannot write \"{}\"", file.string()));
        return Outcome::next;
      }
      captures_.push_back(file.string());
      log::info("script: captured \"{}\"", file.string());
      return Outcome::next;
    }
  }
  return Outcome::next;
}

// Must be called with a step left. After the last one it empties the queue and moves to the next
// command.
void Player::run_step() {
  steps_[step_index_++]();
  if (step_index_ < steps_.size()) return;
  steps_.clear();
  step_index_ = 0;
  if (++index_ >= commands_.size()) done_ = true;
}

// A tap shows the timing: the press goes in during this call, the release in the next, and the
// command after it starts in the third. Commands that need no input or waiting run one after
// another in the same call and share one FrameSource.
void Player::on_frame_drawn() {
  if (done_) return;
  // Input under way: one step a frame; the frame after its last step is the
  // first one that shows its effect, and the next command starts there.
  if (step_index_ < steps_.size()) {
    run_step();
    return;
  }
  FrameSource frame(options_.read_frame);
  while (index_ < commands_.size() && !done_) {
    const Command& command = commands_[index_];
    // Where a run is, readable in its log afterwards.
    if (announced_ != index_ + 1) {
      // A command that waits is started anew each frame but logged once.
      announced_ = index_ + 1;
      log::info("script: line {}: {}", command.line, command.text);
    }
    if (start(command, frame) == Outcome::stay) {
      // Input queued by the command starts now.
      if (!done_ && step_index_ < steps_.size()) run_step();
      return;
    }
    ++index_;
  }
  // Also ends an empty script at its first frame.
  if (index_ >= commands_.size()) done_ = true;
}

// Gives the centre of the node's widget when a pointer there would reach it. Otherwise why holds a
// phrase that completes "node ..." in the caller's message. The checks run from missing to
// covered, so the first obstacle is the one reported.
std::optional<Vector2> Player::locate_node(std::string_view node, std::string& why) {
  SceneObject* object = find(node);
  if (!object) {
    why = "is not there (or not active)";
    return std::nullopt;
  }
  // The node's own widget comes first, then one below it, so a script may name a container.
  ui::Widget* widget = object->get_component<ui::Widget>();
  if (!widget) widget = object->find_component_below<ui::Widget>();
  if (!widget) {
    why = "has no widget";
    return std::nullopt;
  }
  if (widget->final_alpha() < 0.01f) {
    why = "is transparent";
    return std::nullopt;
  }
  Camera* camera = camera_for_layer(widget->scene_object()->layer);
  if (!camera) {
    why = "is on a layer no camera draws";
    return std::nullopt;
  }
  const auto corners = widget->corners_world();
  // Corners 0 and 2 are used as opposite ones, so their midpoint is the centre.
  const Vector3 s = camera->world_to_screen((corners[0] + corners[2]) * 0.5f);
  const Vector2 at{s.x, s.y};
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (at.x < 0 || at.y < 0 || at.x >= w || at.y >= h) {
    // The y is turned back to count from the top, as script points do.
    why = engine::format("lies off the screen at ({}, {})", at.x, h - at.y);
    return std::nullopt;
  }
  SceneObject* hit = ui::EventCamera::raycast(at);
  if (!hit) {
    why = "takes no pointer at its centre";
    return std::nullopt;
  }
  // A hit on a child or a parent of the node still counts as reaching it, such as a label inside a
  // button.
  if (!related(*hit, *object)) {
    why = engine::format("is covered by \"{}\" at its centre", hit->name());
    return std::nullopt;
  }
  return at;
}

}  // namespace engine::script
