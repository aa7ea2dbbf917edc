/*
 * Scrolls a ScrollView found above this object until a chosen child sits in the middle of the
 * panel's clip rectangle. When a drag finishes, recenter() picks the nearest active child and
 * center_on() stores the way still to go in remaining_. on_update() then spends that distance
 * through step(), unless a new drag cancels it.
 */
#include "engine/ui/center_on_child.h"

#include <cmath>
#include <limits>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/ui/layout.h"

namespace engine::ui {

ENGINE_COMPONENT(CenterOnChild, "ui::CenterOnChild", engine::Behaviour);

ScrollView* CenterOnChild::scroll_view() const {
  return scene_object()->find_component_above<ScrollView>();
}

void CenterOnChild::on_start() {
  ScrollView* sv = scroll_view();
  // hooked_ remembers the view already subscribed to, so a repeated start does not add a second
  // callback.
  if (!sv || hooked_.get() == sv) return;
  hooked_ = sv;
  // The callback stays in the scroll view's list and may outlive this component, hence a handle
  // instead of this.
  Handle<CenterOnChild> self(this);
  sv->on_drag_finished.push_back([self] {
    if (CenterOnChild* c = self.get(); c && c->is_active_and_enabled()) c->recenter();
  });
}

void CenterOnChild::recenter() {
  ScrollView* sv = scroll_view();
  Panel* panel = sv ? sv->panel() : nullptr;
  if (!panel) return;
  Vector4 clip = panel->clip_rect();
  // clip holds a corner in x, y and a size in z, w: x 10 with z 200 puts the centre at 110.
  Vector3 centre{clip.x + clip.z * 0.5f, clip.y + clip.w * 0.5f, 0};
  Transform* best = nullptr;
  float best_distance = std::numeric_limits<float>::max();
  Transform* self = transform();
  for (int i = 0; i < self->child_count(); ++i) {
    Transform* child = self->get_child(i);
    if (!child->scene_object()->active_in_tree()) continue;
    Vector3 p = panel->transform()->inverse_transform_point(child->position());
    Vector3 d = p - centre;
    // Distance along an axis that the view does not scroll must not influence the choice.
    if (sv->movement == Movement::horizontal) d.y = 0;
    if (sv->movement == Movement::vertical) d.x = 0;
    d.z = 0;
    float distance = d.magnitude();
    // The strict comparison lets the earlier child win a tie. With no active child, best stays
    // null and center_on() does nothing.
    if (distance < best_distance) {
      best = child;
      best_distance = distance;
    }
  }
  center_on(best);
}

void CenterOnChild::center_on(Transform* target) {
  ScrollView* sv = scroll_view();
  Panel* panel = sv ? sv->panel() : nullptr;
  if (!target || !panel) return;
  Vector4 clip = panel->clip_rect();
  Vector3 centre{clip.x + clip.z * 0.5f, clip.y + clip.w * 0.5f, 0};
  Vector3 p = panel->transform()->inverse_transform_point(target->position());
  Vector3 offset = centre - p;
  offset.z = 0;
  if (sv->movement == Movement::horizontal) offset.y = 0;
  if (sv->movement == Movement::vertical) offset.x = 0;
  centered_ = target->scene_object();
  remaining_ = offset;
  moving_ = true;
  // Iterates over a copy, because a callback may change on_center and invalidate the iterators.
  auto callbacks = on_center;
  for (auto& cb : callbacks)
    if (cb) cb();
  if (spring_strength <= 0) step(0);
}

void CenterOnChild::step(float dt) {
  if (!moving_) return;
  ScrollView* sv = scroll_view();
  if (!sv) {
    moving_ = false;
    return;
  }
  // The scroll view's own spring or momentum would pull the other way.
  sv->stop_moving();
  Vector3 move = remaining_;
  if (spring_strength > 0) {
    // The exponential makes the motion independent of the frame rate: two steps of dt / 2 leave
    // the same remainder as one of dt. Strength 10 and dt 0.1 cover about 63 per cent.
    float k = 1 - std::exp(-spring_strength * dt);
    // If less than 0.5 would be left, move keeps the whole remainder, so the motion ends instead
    // of creeping on.
    if (remaining_.magnitude() * (1 - k) >= 0.5f) move = remaining_ * k;
  }
  sv->move_relative(move);
  remaining_ -= move;
  if (remaining_.magnitude() < 0.001f) {
    remaining_ = {};
    moving_ = false;
  }
  sv->update_scrollbars(false);
}

void CenterOnChild::on_update() {
  if (!moving_) return;
  // A new drag takes over.
  if (ScrollView* sv = scroll_view(); sv && sv->is_dragging()) {
    moving_ = false;
    return;
  }
  step(static_cast<float>(Time::unscaled_delta_time()));
}

}  // namespace engine::ui
