#pragma once
// Drives the toolkit the way a player would, for tests: builds the interface
// root and its UI camera at a given screen size, injects touches and mouse
// input frame by frame, and draws into an off-screen "screen" to read back
// what was drawn. Works without GL for everything but drawing.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/ui/events.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class UiTestDriver {
 public:
  // `run_frame` runs one frame of the frame loop (a test world's frame()).
  // The root has a fixed active height equal to the screen height, so one
  // interface unit is one screen pixel.
  UiTestDriver(int width, int height, std::function<void()> run_frame);
  ~UiTestDriver();
  UiTestDriver(const UiTestDriver&) = delete;
  UiTestDriver& operator=(const UiTestDriver&) = delete;

  SceneObject& root() const { return *root_; }
  SceneObject& camera_object() const { return *camera_; }
  Camera& camera() const;
  EventCamera& event_camera() const;
  // The layer interface objects are built on ("Vistra", named when needed).
  int layer() const { return layer_; }

  // A new object under `parent` (the root by default) on the interface layer.
  SceneObject& add_object(std::string_view name, SceneObject* parent = nullptr) const;

  // Screen pixels of a world point, and of a widget's centre.
  Vector2 screen_point(Vector3 world) const;
  Vector2 screen_point(const Widget& w) const;

  // Each call injects and runs one frame.
  void touch_down(int finger, Vector2 p);
  void touch_move(int finger, Vector2 p);
  void touch_up(int finger, Vector2 p);
  void tap(Vector2 p, int finger = 0);
  // Down, `steps` moves to `to`, then up: steps + 2 frames.
  void drag(Vector2 from, Vector2 to, int steps = 4, int finger = 0);
  void mouse_move(Vector2 p);
  void mouse_button(int button, bool down);
  void click(Vector2 p, int button = 0);
  void scroll(float notches);
  void frame() { run_frame_(); }

  // False when no GL context could be made (drawing tests skip then).
  bool can_render() const { return gl_; }
  // Lays out the interface and draws every camera into the screen target.
  Image render();
  // Every active panel's draw calls, in queue order.
  static std::vector<DrawCallInfo> draw_calls();

 private:
  std::function<void()> run_frame_;
  std::unique_ptr<RenderTexture> screen_;
  SceneObject* root_ = nullptr;
  SceneObject* camera_ = nullptr;
  int layer_ = 0;
  bool gl_ = false;
};

}  // namespace engine::ui
