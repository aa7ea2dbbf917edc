#include "engine/ui/system.h"

#include <algorithm>

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/input.h"
#include "engine/render/shader.h"
#include "engine/ui/events.h"
#include "engine/ui/layout.h"
#include "engine/ui/widget.h"

namespace engine::ui {

namespace {


bool is_ours(const std::function<void()>& f) {
  return f && f.target_type() == typeid(void (*)()) && *f.target<void (*)()>() == &UiSystem::dispatch_input;
}

}  // namespace

void UiSystem::ensure_frame_hooks() {
  FrameHooks& hooks = FrameLoop::hooks();
  if (is_ours(hooks.ui_input)) return;
  hooks.ui_input = &UiSystem::dispatch_input;
  std::function<void()> layout_before = hooks.ui_layout;
  hooks.ui_layout = [layout_before] {
    if (layout_before) layout_before();
    UiSystem::layout();
  };
  std::function<void()> pump_before = hooks.pump_events;
  hooks.pump_events = [pump_before] {
    if (pump_before) pump_before();
    Input::begin_frame();
  };
}

void UiSystem::dispatch_input() { EventCamera::process_input(); }

void UiSystem::layout() {
  int64_t frame = RectBase::current_frame();
  // Widgets without a panel get one on their topmost object.
  for (Widget* w : find_all<Widget>())
    if (!w->panel()) {
      Transform* top = w->transform();
      while (top->parent()) top = top->parent();
      top->scene_object()->add_component<Panel>();
    }
  for (Root* r : find_all<Root>()) r->update_scale();
  for (WidgetContainer* c : find_all<WidgetContainer>())
    if (c->is_active_and_enabled() && c->reposition_pending()) c->reposition();
  for (RectBase* r : find_all<RectBase>())
    if (r->is_active_and_enabled() && (r->anchor_refresh == AnchorRefresh::every_frame || r->anchors_pending()))
      r->update_anchors();
  std::vector<Panel*> panels;
  for (Panel* p : find_all<Panel>())
    if (p->is_active_and_enabled()) panels.push_back(p);
  std::stable_sort(panels.begin(), panels.end(), [](const Panel* a, const Panel* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->instance_id() < b->instance_id();
  });
  int next_queue = 3000;
  for (Panel* p : panels) p->update_geometry(frame, next_queue);
}

std::shared_ptr<Material> UiSystem::default_material() {
  static std::shared_ptr<Material> made;
  static bool warned = false;
  if (Resources::initialized())
    if (auto m = Resources::load<Material>("UI/WidgetMaterial")) return m;
  auto shader = Shader::find("Engine/UI/Widget");
  if (!shader) {
    if (!warned) log::warning("The widget shader \"Engine/UI/Widget\" is missing; widgets draw nothing");
    warned = true;
    return nullptr;
  }
  // Made again when the shader catalogue was reloaded.
  if (!made || made->shader() != shader) {
    made = std::make_shared<Material>(shader);
    made->set_name("UI default");
  }
  return made;
}

void set_active(SceneObject& object, bool active) {
  object.set_active(active);
  if (!active) return;
  for (Widget* w : object.find_components_below<Widget>()) {
    w->mark_as_changed();
    if (w->anchor_refresh != AnchorRefresh::none) w->update_anchors();
  }
}

bool get_active(const SceneObject& object) { return object.active_in_tree(); }

namespace {
SceneObject* place_child(SceneObject* copy, SceneObject& parent) {
  if (!copy) return nullptr;
  copy->transform().set_local_position({});
  copy->transform().set_local_rotation(Quaternion::identity());
  copy->transform().set_local_scale(Vector3::one());
  std::function<void(SceneObject&)> set_layer = [&](SceneObject& o) {
    o.layer = parent.layer;
    for (int i = 0; i < o.transform().child_count(); ++i) set_layer(*o.transform().get_child(i)->scene_object());
  };
  set_layer(*copy);
  return copy;
}
}  // namespace

SceneObject* add_child(SceneObject& parent, const Prefab& prefab) {
  return place_child(instantiate(prefab, &parent.transform()), parent);
}

SceneObject* add_child(SceneObject& parent, const SceneObject& original) {
  return place_child(instantiate(original, &parent.transform()), parent);
}

}  // namespace engine::ui
