#include "engine/ui/system.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/object_world.h"
#include "engine/core/scene.h"
#include "engine/core/scene_lookup.h"
#include "engine/core/resources.h"
#include "engine/platform/input.h"
#include "engine/render/existing.h"
#include "engine/render/shader.h"
#include "engine/ui/events.h"
#include "engine/ui/layout.h"
#include "engine/ui/widget.h"

namespace engine::ui {

namespace {

// Where a walk of the scenes meets an object: its scene's place in the
// search order, then its own and its ancestors' places among their siblings,
// root first. An ancestor's key is a prefix of its descendants' keys, so it
// sorts before them.
std::vector<int> walk_key(const SceneObject& o, const std::vector<Scene*>& scenes) {
  std::vector<int> key;
  const Transform* t = &o.transform();
  for (; t->parent(); t = t->parent()) key.push_back(t->child_index());
  key.push_back(t->child_index());
  const Scene* scene = t->scene_object()->scene();
  key.push_back(static_cast<int>(std::find(scenes.begin(), scenes.end(), scene) - scenes.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}

// Runs `step` on the findable components of a kind that `due` picks, in the
// order a walk of the scenes would meet them (components of one object in
// the order they were made), each at most once. The interface keeps lists of
// its components, so only these are ordered, not every object of every
// scene. A step can make more due below it (a grid moving its rows, a
// parent's anchors moving its children's): they run in the same frame, as
// they would have later in the walk.
template <class T, class Due, class Step>
void run_in_walk_order(const Due& due, const Step& step) {
  std::unordered_set<const T*> done;
  for (int round = 0; round < 2; ++round) {
    std::vector<T*> picked;
    for (T* c : Existing<T>::all())
      if (detail::findable(*c) && due(*c) && !done.count(c)) picked.push_back(c);
    if (picked.empty()) return;
    std::vector<Scene*> scenes = ObjectWorld::scenes_in_search_order();
    std::vector<std::pair<std::vector<int>, T*>> keyed;
    keyed.reserve(picked.size());
    for (T* c : picked) keyed.emplace_back(walk_key(*c->scene_object(), scenes), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      if (a.first != b.first) return a.first < b.first;
      return a.second->instance_id() < b.second->instance_id();
    });
    for (auto& [key, c] : keyed) {
      if (!detail::findable(*c) || !due(*c)) continue;
      step(*c);
      done.insert(c);
    }
  }
}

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
  for (Widget* w : Existing<Widget>::all())
    if (detail::findable(*w) && !w->panel()) {
      Transform* top = w->transform();
      while (top->parent()) top = top->parent();
      top->scene_object()->add_component<Panel>();
    }
  for (Root* r : Existing<Root>::all())
    if (detail::findable(*r)) r->update_scale();
  run_in_walk_order<WidgetContainer>(
      [](const WidgetContainer& c) { return c.is_active_and_enabled() && c.reposition_pending(); },
      [](WidgetContainer& c) { c.reposition(); });
  run_in_walk_order<RectBase>(
      [](const RectBase& r) {
        return r.is_active_and_enabled() && (r.anchor_refresh == AnchorRefresh::every_frame || r.anchors_pending());
      },
      [](RectBase& r) { r.update_anchors(); });
  std::vector<Panel*> panels;
  for (Panel* p : Existing<Panel>::all())
    if (detail::findable(*p) && p->is_active_and_enabled()) panels.push_back(p);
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
