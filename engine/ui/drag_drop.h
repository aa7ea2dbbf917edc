#pragma once
// Drag and drop of interface items. A DragDropItem turns the toolkit's drag
// of its object into a drag of the item itself (or of a copy of it): the
// item follows the pointer, re-parented under the nearest DragDropRoot above
// it so it draws above its old neighbours, and its colliders are switched off
// so that the object under the pointer (the surface) can be found. At the
// release the surface is handed to on_drag_drop_release; by default the item
// then goes back where it came from and a dragged copy is destroyed.
// Subclasses override the four stages; a subclass that does not run the
// base's on_drag_drop_start never starts a drag.
//
// A drag the restriction refuses (the wrong direction, or a press shorter
// than the hold time) is handed to the scroll view above the item instead,
// so items in a scrolled list still scroll it.
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/events.h"

namespace engine {
class Collider;
}

namespace engine::ui {

class ScrollView;

// horizontal / vertical: only a drag mostly along that axis moves the item;
// press_and_hold: only after the press lasted `press_and_hold_seconds`.
#define ENGINE_UI_DRAG_RESTRICTION_VALUES(V, A) V(none) V(horizontal) V(vertical) V(press_and_hold)
ENGINE_ENUM(DragRestriction, int, ENGINE_UI_DRAG_RESTRICTION_VALUES)

// Marks the node dragged items are re-parented under.
class DragDropRoot : public Behaviour {
 public:
  template <class V>
  void visit(V&) {}
};

class DragDropItem : public Behaviour, public PointerHandler {
 public:
  DragRestriction restriction = DragRestriction::none;
  bool clone_on_drag = false;
  float press_and_hold_seconds = 0.5f;

  // The item the pointer moves: this one, or the copy made for this drag.
  DragDropItem* dragged_item() const;
  bool is_dragging() const { return dragging_; }
  // The item this one was copied from for a drag; null on an original.
  DragDropItem* original() const { return original_.get(); }
  bool is_copy() const { return is_copy_; }

  // Called on the copy right after it was made, with the object it copies.
  virtual void on_clone(SceneObject& original) {}
  // Begins the drag: re-parents the item, switches its colliders off.
  virtual void on_drag_drop_start();
  // Moves the item with the pointer (screen pixels since the last move).
  virtual void on_drag_drop_move(Vector2 delta_px);
  // The pointer let go over `surface` (null over nothing): the colliders
  // come back, then the item returns to its place, or a copy is destroyed;
  // then on_drag_drop_end.
  virtual void on_drag_drop_release(SceneObject* surface);
  virtual void on_drag_drop_end() {}

  template <class V>
  void visit(V& v) {
    v("restriction", restriction);
    v("clone_on_drag", clone_on_drag);
    v("press_and_hold_seconds", press_and_hold_seconds);
  }

  void on_press(bool down) override;
  void on_drag_start() override;
  void on_drag(Vector2 delta_px) override;
  void on_drag_end() override;
  void on_disable() override;

 protected:
  // Puts the item back under its old parent, at its old place among its
  // siblings and its old local position.
  void return_to_origin();
  // The colliders of the item and its children come back as they were.
  void restore_colliders();

 private:
  bool restriction_allows() const;
  ScrollView* forward_target() const;
  // Ends the drag of the moved item without a surface (its object was disabled).
  void cancel();

  bool dragging_ = false;
  bool forwarding_ = false;
  bool is_copy_ = false;
  double press_time_ = -1;
  Handle<DragDropItem> active_;    // the item being moved for this press
  Handle<DragDropItem> original_;  // set on a copy
  Handle<Transform> origin_parent_;
  int origin_index_ = 0;
  Vector3 origin_position_;
  std::vector<std::pair<Handle<Collider>, bool>> colliders_;
};

}  // namespace engine::ui
