/*
 * Builds a small scene holding an interface root and a UI camera, then turns scripted touches and
 * mouse input into frames of the caller's loop. Input calls go through the static Input state and,
 * apart from a click's opening mouse move, are followed at once by a frame, so the interface sees
 * them one by one. Constructor and destructor both reset the shared input and event state, and the
 * off-screen target stays registered as the screen for the driver's lifetime.
 */
#include "engine/ui/test_driver.h"

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "engine/ui/system.h"

namespace engine::ui {

UiTestDriver::UiTestDriver(int width, int height, std::function<void()> run_frame)
    : run_frame_(std::move(run_frame)) {
  Input::reset();
  EventCamera::reset();
  Screen::set_size(width, height);
  // A layer that already has the name keeps its index; slots 12 and 13 are filled only when the
  // lookup fails. That is why layer_ is read back by name.
  if (Layers::index("Vistra") < 0) Layers::set_name(12, "Vistra");
  if (Layers::index("Vistra2") < 0) Layers::set_name(13, "Vistra2");
  layer_ = Layers::index("Vistra");
  gl_ = Graphics::init_headless();
  screen_ = std::make_unique<RenderTexture>(width, height, 24);
  screen_->set_name("ui test screen");
  Graphics::set_screen_override(screen_.get());
  if (gl_) Graphics::set_render_target(nullptr);

  root_ = &SceneObject::create("UIRoot");
  root_->layer = layer_;
  auto& r = root_->add_component<Root>();
  r.scaling = Scaling::fixed;
  r.manual_height = height;
  // The scale depends on scaling and manual_height, which were assigned after the component was
  // added, so it is computed again here.
  r.update_scale();
  camera_ = &SceneObject::create("UICamera", &root_->transform());
  camera_->layer = layer_;
  auto& cam = camera_->add_component<Camera>();
  cam.orthographic = true;
  // Matches the root's scale of 2 / height: at height 720, 720 units span 2 world units, twice
  // this size.
  cam.ortho_size = 1;
  cam.near_clip = -10;
  cam.far_clip = 10;
  cam.clear_mode = CameraClear::solid_color;
  cam.background_color = Color{0, 0, 0, 1};
  cam.culling_mask = 1u << static_cast<unsigned>(layer_);
  cam.depth = 10;
  auto& ec = camera_->add_component<EventCamera>();
  ec.event_receiver_mask = 1u << static_cast<unsigned>(layer_);
  UiSystem::ensure_frame_hooks();
}

UiTestDriver::~UiTestDriver() {
  // Graphics was given a raw pointer to screen_, so it is cleared here, before the member itself
  // is destroyed after this body.
  Graphics::set_screen_override(nullptr);
  if (gl_) Graphics::set_render_target(nullptr);
  Input::reset();
  EventCamera::reset();
}

Camera& UiTestDriver::camera() const { return *camera_->get_component<Camera>(); }
EventCamera& UiTestDriver::event_camera() const { return *camera_->get_component<EventCamera>(); }

SceneObject& UiTestDriver::add_object(std::string_view name, SceneObject* parent) const {
  SceneObject& o = SceneObject::create(std::string(name), &(parent ? parent : root_)->transform());
  o.layer = layer_;
  return o;
}

Vector2 UiTestDriver::screen_point(Vector3 world) const {
  Vector3 s = camera().world_to_screen(world);
  return {s.x, s.y};
}

Vector2 UiTestDriver::screen_point(const Widget& w) const {
  auto c = w.corners_world();
  // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre for any pivot or
  // rotation.
  return screen_point((c[0] + c[2]) * 0.5f);
}

void UiTestDriver::touch_down(int finger, Vector2 p) {
  Input::inject_touch(finger, TouchPhase::down, p);
  frame();
}

void UiTestDriver::touch_move(int finger, Vector2 p) {
  Input::inject_touch(finger, TouchPhase::moved, p);
  frame();
}

void UiTestDriver::touch_up(int finger, Vector2 p) {
  Input::inject_touch(finger, TouchPhase::up, p);
  frame();
}

void UiTestDriver::tap(Vector2 p, int finger) {
  touch_down(finger, p);
  touch_up(finger, p);
}

void UiTestDriver::drag(Vector2 from, Vector2 to, int steps, int finger) {
  touch_down(finger, from);
  // At least one move, which also keeps the division below defined. From x 0 to 100 in 4 steps the
  // moves land on 25, 50, 75 and 100, so the finger reaches the end before it lifts.
  steps = std::max(steps, 1);
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    touch_move(finger, from + (to - from) * t);
  }
  touch_up(finger, to);
}

void UiTestDriver::mouse_move(Vector2 p) {
  Input::inject_mouse_move(p);
  frame();
}

void UiTestDriver::mouse_button(int button, bool down) {
  Input::inject_mouse_button(button, down);
  frame();
}

void UiTestDriver::click(Vector2 p, int button) {
  // Runs no frame of its own: the press frame sees the new position and the button together, so a
  // click takes two frames.
  Input::inject_mouse_move(p);
  mouse_button(button, true);
  mouse_button(button, false);
}

void UiTestDriver::scroll(float notches) {
  Input::inject_scroll(notches);
  frame();
}

Image UiTestDriver::render() {
  // Layout runs even without GL, so geometry and draw calls are current although the image
  // returned is empty.
  UiSystem::layout();
  if (!gl_) return {};
  Graphics::render_frame();
  return Graphics::read_pixels(nullptr);
}

std::vector<DrawCallInfo> UiTestDriver::draw_calls() {
  std::vector<DrawCallInfo> out;
  for (Panel* p : find_all<Panel>())
    if (p->is_active_and_enabled())
      for (const DrawCallInfo& d : p->draw_calls()) out.push_back(d);
  // Stable, so calls that share a queue keep the order in which their panels and groups were
  // collected.
  std::stable_sort(out.begin(), out.end(), [](const DrawCallInfo& a, const DrawCallInfo& b) { return a.queue < b.queue; });
  return out;
}

}  // namespace engine::ui
