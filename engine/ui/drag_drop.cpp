/*
 * Runs each drag in one of two ways, chosen in on_drag_start: an item is moved, or the events go
 * to the scroll view above. The pressed item gets the pointer events and passes them to the item
 * in active_, which is itself or its clone. That moved item holds the drag's own state: the
 * dragging flag, its origin and the saved collider flags. Both a normal release and a cancel must
 * put the colliders back and clear the flag.
 */
#include "engine/ui/drag_drop.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/layout.h"

namespace engine::ui {

ENGINE_COMPONENT(DragDropRoot, "ui::DragDropRoot", engine::Behaviour);
ENGINE_COMPONENT(DragDropItem, "ui::DragDropItem", engine::Behaviour);

namespace {

// The camera that draws (and takes the touches of) the object's layer.
Camera* camera_for(const SceneObject& object) {
  // EventCamera::all() lists the highest camera depth first, so the topmost matching camera is
  // taken.
  for (EventCamera* ec : EventCamera::all()) {
    Camera* cam = ec->camera();
    if (cam && cam->culling_mask.contains(object.layer)) return cam;
  }
  return nullptr;
}

}  // namespace

// Without a live drag target this is the item itself, so the result is never null.
DragDropItem* DragDropItem::dragged_item() const {
  if (DragDropItem* a = active_.get()) return a;
  return const_cast<DragDropItem*>(this);
}

bool DragDropItem::restriction_allows() const {
  Vector2 total = EventCamera::current_touch.total_delta;
  switch (restriction) {
    case DragRestriction::none:
      return true;
    case DragRestriction::horizontal:
      // The comparison is strict: a total of (12, 5) passes as horizontal, while (5, 5) passes
      // neither axis and goes to the scroll view.
      return std::fabs(total.x) > std::fabs(total.y);
    case DragRestriction::vertical:
      return std::fabs(total.y) > std::fabs(total.x);
    case DragRestriction::press_and_hold:
      // Negative means no press was seen yet. With a hold time of 0.5, a press at 10.0 whose drag
      // starts at 10.3 is refused.
      return press_time_ >= 0 && Time::unscaled_time() - press_time_ >= press_and_hold_seconds;
  }
  return true;
}

ScrollView* DragDropItem::forward_target() const {
  // An item that also forwards its drags itself needs no help.
  if (scene_object()->get_component<DragScrollView>()) return nullptr;
  return scene_object()->find_component_above<ScrollView>();
}

void DragDropItem::on_press(bool down) {
  if (down) press_time_ = Time::unscaled_time();
}

void DragDropItem::on_drag_start() {
  active_ = {};
  forwarding_ = false;
  if (!restriction_allows()) {
    if (ScrollView* sv = forward_target()) {
      // Stays set for the whole drag, so on_drag keeps scrolling and on_drag_end sends the
      // matching press(false).
      forwarding_ = true;
      sv->press(true);
    }
    return;
  }
  DragDropItem* target = this;
  if (clone_on_drag) {
    SceneObject* copy = instantiate(*scene_object(), transform()->parent());
    DragDropItem* item = copy ? copy->get_component<DragDropItem>() : nullptr;
    if (!item) {
      if (copy) destroy(copy);
      return;
    }
    // Set before on_clone, so an override can already ask original() and is_copy().
    item->original_ = this;
    item->is_copy_ = true;
    item->on_clone(*scene_object());
    target = item;
  }
  active_ = target;
  target->on_drag_drop_start();
  // A start that did not begin the drag leaves nothing behind.
  if (!target->dragging_) {
    if (target != this) destroy(target->scene_object());
    active_ = {};
  }
}

void DragDropItem::on_drag(Vector2 delta_px) {
  if (forwarding_) {
    if (ScrollView* sv = forward_target()) sv->drag(delta_px);
    return;
  }
  DragDropItem* target = active_.get();
  if (target && target->dragging_) target->on_drag_drop_move(delta_px);
}

void DragDropItem::on_drag_end() {
  if (forwarding_) {
    forwarding_ = false;
    if (ScrollView* sv = forward_target()) sv->press(false);
    return;
  }
  DragDropItem* target = active_.get();
  // Cleared before the release runs, so disabling this object from there no longer cancels a copy
  // through it.
  active_ = {};
  if (!target || !target->dragging_) return;
  // The item's colliders are still off, so the ray finds what lies under it.
  SceneObject* surface = EventCamera::raycast(EventCamera::last_event_position);
  target->on_drag_drop_release(surface);
  // Whatever an override did, the drag is over.
  target->restore_colliders();
  target->dragging_ = false;
}

void DragDropItem::on_drag_drop_start() {
  Transform* t = transform();
  // The place is saved before the re-parenting below, which changes all three values.
  origin_parent_ = t->parent();
  origin_index_ = t->child_index();
  origin_position_ = t->local_position();
  if (Transform* parent = t->parent())
    if (DragDropRoot* root = parent->scene_object()->find_component_above<DragDropRoot>())
      t->set_parent(root->transform(), true);
  colliders_.clear();
  for (Collider* c : scene_object()->find_components_below<Collider>(true)) {
    // The old flag is stored with the collider, so one that was already off stays off after the
    // drag.
    colliders_.emplace_back(Handle<Collider>(c), c->enabled);
    c->enabled = false;
  }
  dragging_ = true;
}

void DragDropItem::on_drag_drop_move(Vector2 delta_px) {
  Camera* cam = camera_for(*scene_object());
  if (!cam) return;
  Vector2 p = EventCamera::last_event_position;
  // Only the difference between two pointer positions is used, so the item keeps its offset from
  // the pointer instead of jumping to it.
  Vector3 now = cam->screen_to_world({p.x, p.y, 0});
  Vector3 before = cam->screen_to_world({p.x - delta_px.x, p.y - delta_px.y, 0});
  Vector3 world = now - before;
  Transform* t = transform();
  Vector3 local = t->parent() ? t->parent()->inverse_transform_vector(world) : world;
  local.z = 0;
  t->set_local_position(t->local_position() + local);
}

void DragDropItem::on_drag_drop_release(SceneObject* surface) {
  restore_colliders();
  if (is_copy_) {
    destroy(scene_object());
  } else {
    return_to_origin();
  }
  // Cleared first, so is_dragging() is false inside on_drag_drop_end.
  dragging_ = false;
  on_drag_drop_end();
}

void DragDropItem::return_to_origin() {
  Transform* t = transform();
  if (Transform* parent = origin_parent_.get(); parent && t->parent() != parent) {
    // World pose kept through both moves, so scale and rotation come back too.
    t->set_parent(parent, true);
    t->set_child_index(origin_index_);
  }
  // Comes last because re-parenting with the world pose kept rewrites the local position.
  t->set_local_position(origin_position_);
}

void DragDropItem::restore_colliders() {
  for (auto& [handle, was_enabled] : colliders_)
    if (Collider* c = handle.get()) c->enabled = was_enabled;
  // An empty list makes a second call do nothing, which on_drag_end relies on after the default
  // release.
  colliders_.clear();
}

void DragDropItem::cancel() {
  // Read before active_ is cleared, or a dragged copy would no longer be found. Neither
  // on_drag_drop_release nor on_drag_drop_end runs on this path.
  DragDropItem* target = dragged_item();
  active_ = {};
  if (!target->dragging_) return;
  target->restore_colliders();
  target->dragging_ = false;
  if (target->is_copy_)
    destroy(target->scene_object());
  else
    target->return_to_origin();
}

void DragDropItem::on_disable() {
  forwarding_ = false;
  // dragging_ covers an item that is itself being moved, active_ an original whose copy is.
  if (dragging_ || active_.get()) cancel();
}

}  // namespace engine::ui
