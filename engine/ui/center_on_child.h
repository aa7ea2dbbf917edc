#pragma once
// Centring a scrolled list on one of its items. Put on the node whose
// children a scroll view scrolls (a grid's node, say): when a drag of the
// scroll view ends, or on request, the chosen child springs to the centre
// of the scroll view's clip region, along the axes the scroll view moves.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine::ui {

class ScrollView;

class CenterOnChild : public Behaviour {
 public:
  // Higher is faster; 0 or less centres at once.
  float spring_strength = 8;
  // Called when a centring begins, with centered_object() already set.
  std::vector<std::function<void()>> on_center;

  // The active child nearest the centre springs there.
  void recenter();
  // The given node (a child, or any node below the scroll view) springs to
  // the centre; null does nothing.
  void center_on(Transform* target);
  SceneObject* centered_object() const { return centered_.get(); }
  bool is_moving() const { return moving_; }
  // The scroll view above this node.
  ScrollView* scroll_view() const;
  // Advances the spring by dt seconds (every frame with the unscaled delta).
  void step(float dt);

  template <class V>
  void visit(V& v) {
    v("spring_strength", spring_strength);
  }

  void on_start() override;
  void on_update() override;

 private:
  Handle<SceneObject> centered_;
  Handle<ScrollView> hooked_;
  Vector3 remaining_;  // in the scroll view's panel space
  bool moving_ = false;
};

}  // namespace engine::ui
