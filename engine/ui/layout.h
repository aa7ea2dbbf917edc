#pragma once
// Scroll views, widget containers (grid, table) and side anchors.
#include <functional>
#include <vector>

#include "engine/ui/controls.h"
#include "engine/ui/events.h"
#include "engine/ui/widget.h"

namespace engine::ui {

#define ENGINE_UI_MOVEMENT_VALUES(V, A) V(horizontal) V(vertical) V(free)
ENGINE_ENUM(Movement, int, ENGINE_UI_MOVEMENT_VALUES)
#define ENGINE_UI_DRAG_EFFECT_VALUES(V, A) V(none) V(momentum) V(momentum_and_spring)
ENGINE_ENUM(DragEffect, int, ENGINE_UI_DRAG_EFFECT_VALUES)

// Scrolls the contents of the clipping panel on the same object: drags move
// the panel and move its clip offset back, so the window stays in place and
// the contents slide under it.
class ScrollView : public Behaviour, public PointerHandler {
 public:
  Movement movement = Movement::horizontal;
  DragEffect drag_effect = DragEffect::momentum_and_spring;
  bool restrict_within_panel = true;
  bool disable_drag_if_fits = false;
  float momentum_amount = 35;
  Handle<ScrollBar> horizontal_bar;
  Handle<ScrollBar> vertical_bar;
  std::vector<std::function<void()>> on_drag_started;
  std::vector<std::function<void()>> on_drag_finished;

  Panel* panel() const;
  // The contents' bounds in the panel's space: x0, y0, x1, y1.
  Vector4 bounds() const;
  bool should_move() const;
  void reset_position();
  // Springs (or jumps) back inside the clip region; true when it moved.
  bool restrict_within_bounds(bool instant);
  void update_scrollbars(bool recalculate);
  void update_position();
  // 0..1 along each axis (0 = left / top).
  void set_drag_amount(float x, float y, bool update_bars);
  // Moves the contents by a panel-space offset.
  void move_relative(Vector3 v);
  // Pointer input, also forwarded by DragScrollView.
  void press(bool down);
  void drag(Vector2 delta_px);
  void scroll(float delta);
  bool is_dragging() const { return dragging_; }
  // Drops any momentum or spring in progress (something else moves the
  // contents from now on).
  void stop_moving() {
    momentum_ = {};
    spring_ = false;
  }

  template <class V>
  void visit(V& v) {
    v("movement", movement);
    v("drag_effect", drag_effect);
    v("restrict_within_panel", restrict_within_panel);
    v("disable_drag_if_fits", disable_drag_if_fits);
    v("momentum_amount", momentum_amount);
    v("horizontal_bar", horizontal_bar);
    v("vertical_bar", vertical_bar);
  }

  void on_press(bool down) override { press(down); }
  void on_drag(Vector2 delta) override { drag(delta); }
  void on_scroll(float delta) override { scroll(delta); }
  void on_update() override;

 private:
  // Interface units of the panel per screen pixel.
  float panel_units_per_pixel() const;
  Vector3 momentum_;
  bool pressed_ = false, dragging_ = false, spring_ = false;
};

// Put on items inside a scroll view: their presses and drags scroll it.
class DragScrollView : public Behaviour, public PointerHandler {
 public:
  Handle<ScrollView> scroll_view;  // none: the nearest one above
  ScrollView* target() const;
  template <class V>
  void visit(V& v) {
    v("scroll_view", scroll_view);
  }
  void on_press(bool down) override;
  void on_drag(Vector2 delta) override;
  void on_scroll(float delta) override;
};

// Base of layout components: they place the child widgets of their node.
class WidgetContainer : public Behaviour {
 public:
  std::vector<std::function<void()>> on_reposition;
  bool hide_inactive = true;
  virtual void reposition() = 0;
  // Children that take part, in child order.
  std::vector<Transform*> children() const;
  // Asks for a reposition at the next layout.
  void mark_for_reposition() { pending_ = true; }
  bool reposition_pending() const { return pending_; }
  template <class V>
  void visit(V& v) {
    v("hide_inactive", hide_inactive);
  }
  void on_start() override;
  void on_update() override;

 protected:
  bool pending_ = false;

 private:
  Existing<WidgetContainer> existing_container_{this};
};

#define ENGINE_UI_GRID_ARRANGEMENT_VALUES(V, A) V(horizontal) V(vertical)
ENGINE_ENUM(GridArrangement, int, ENGINE_UI_GRID_ARRANGEMENT_VALUES)
#define ENGINE_UI_GRID_SORTING_VALUES(V, A) V(none) V(alphabetic) V(custom)
ENGINE_ENUM(GridSorting, int, ENGINE_UI_GRID_SORTING_VALUES)

// Fixed cells: columns then rows (horizontal) or rows then columns.
class Grid : public WidgetContainer {
 public:
  GridArrangement arrangement = GridArrangement::horizontal;
  float cell_width = 200, cell_height = 200;
  int max_per_line = 0;  // 0: never wraps
  GridSorting sorting = GridSorting::none;
  std::function<bool(Transform*, Transform*)> custom_sort;
  void reposition() override;
  template <class V>
  void visit(V& v) {
    v("arrangement", arrangement);
    v("cell_width", cell_width);
    v("cell_height", cell_height);
    v("max_per_line", max_per_line);
    v("sorting", sorting);
  }
};

#define ENGINE_UI_TABLE_DIRECTION_VALUES(V, A) V(down) V(up)
ENGINE_ENUM(TableDirection, int, ENGINE_UI_TABLE_DIRECTION_VALUES)

// Rows of `columns` cells sized to their widest and tallest widgets.
class Table : public WidgetContainer {
 public:
  int columns = 0;  // 0: one row
  TableDirection direction = TableDirection::down;
  Vector2 padding;
  void reposition() override;
  template <class V>
  void visit(V& v) {
    v("columns", columns);
    v("direction", direction);
    v("padding", padding);
  }
};

// Keeps a node at a side or corner of the screen (or of a container widget):
// a fraction of the span plus interface units.
class SideAnchor : public Behaviour {
 public:
  Pivot side = Pivot::center;
  Handle<Widget> container;  // none: the screen
  Vector2 relative_offset;
  Vector2 pixel_offset;
  void update_position();
  template <class V>
  void visit(V& v) {
    v("side", side);
    v("container", container);
    v("relative_offset", relative_offset);
    v("pixel_offset", pixel_offset);
  }
  void on_enable() override { update_position(); }
  void on_update() override { update_position(); }
};

}  // namespace engine::ui
