/*
 * Moves and arranges objects by writing their local positions. ScrollView slides its own transform
 * and shifts the panel's clip offset the opposite way; DragScrollView passes it input, and
 * on_update carries out the motion left in momentum_. Grid and Table take their child list from
 * WidgetContainer, place the children in cells and then run on_reposition. SideAnchor pins its
 * object to a point of a container widget or of the screen.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine::ui {

ENGINE_COMPONENT(ScrollView, "ui::ScrollView", engine::Behaviour);
ENGINE_COMPONENT(DragScrollView, "ui::DragScrollView", engine::Behaviour);
ENGINE_COMPONENT(WidgetContainer, "ui::WidgetContainer", engine::Behaviour);
ENGINE_COMPONENT(Grid, "ui::Grid", WidgetContainer);
ENGINE_COMPONENT(Table, "ui::Table", WidgetContainer);
ENGINE_COMPONENT(SideAnchor, "ui::SideAnchor", engine::Behaviour);

namespace {

void run_callbacks(const std::vector<std::function<void()>>& list) {
  // Iterates over a copy, so a callback may add or remove entries of the list while it runs.
  auto copy = list;
  for (auto& cb : copy)
    if (cb) cb();
}

// The offset that brings [lo, hi] inside [clo, chi]; content larger than
// the window keeps its low (keep_low) or high edge at the window's edge.
float fit_offset(float lo, float hi, float clo, float chi, bool keep_low) {
  // Content larger than the window moves only when a gap shows at one edge: 20 to 320 in a window
  // of 0 to 200 gives -20, while -50 to 250 covers the window and gives 0.
  if (hi - lo > chi - clo) {
    if (keep_low) return lo > clo ? clo - lo : (hi < chi ? chi - hi : 0.0f);
    return hi < chi ? chi - hi : (lo > clo ? clo - lo : 0.0f);
  }
  if (lo < clo) return clo - lo;
  if (hi > chi) return chi - hi;
  return 0.0f;
}

}  // namespace

// ---- scroll view ---------------------------------------------------------------------

Panel* ScrollView::panel() const { return get_component<Panel>(); }

// Gives the extent of the panel's widgets in panel space as low x, low y, high x, high y. The
// panel's clip_rect is x, y, width, height instead, so the two must not be mixed. Widgets on the
// scroll view's own object are left out, and without a panel or other widgets the result is all
// zeros.
Vector4 ScrollView::bounds() const {
  Panel* p = panel();
  Vector4 b{0, 0, 0, 0};
  if (!p) return b;
  Matrix4x4 to_panel = p->transform()->world_to_local();
  bool any = false;
  for (Widget* w : p->widgets()) {
    if (w->scene_object() == scene_object()) continue;
    for (Vector3 c : w->corners_world()) {
      Vector3 q = to_panel.multiply_point3x4(c);
      if (!any) {
        b = {q.x, q.y, q.x, q.y};
        any = true;
      }
      b.x = std::min(b.x, q.x);
      b.y = std::min(b.y, q.y);
      b.z = std::max(b.z, q.x);
      b.w = std::max(b.w, q.y);
    }
  }
  return b;
}

bool ScrollView::should_move() const {
  if (!disable_drag_if_fits) return true;
  Panel* p = panel();
  if (!p) return false;
  Vector4 b = bounds(), c = p->clip_rect();
  // The half unit keeps rounding in the corners from making fitting content draggable.
  bool h = b.z - b.x > c.z + 0.5f, v = b.w - b.y > c.w + 0.5f;
  return movement == Movement::horizontal ? h : movement == Movement::vertical ? v : (h || v);
}

float ScrollView::panel_units_per_pixel() const {
  float adjust = Root::pixel_size_adjustment_of(*scene_object());
  Root* root = scene_object()->find_component_above<Root>();
  if (!root) return adjust;
  float rs = root->transform()->world_scale().y, ps = transform()->world_scale().y;
  return ps != 0 ? adjust * rs / ps : adjust;
}

// Takes v in the panel's own space and converts it to the parent's, where local_position is
// measured. The clip offset must change by the same amount in the other direction, or the window
// would travel along with the content.
void ScrollView::move_relative(Vector3 v) {
  Panel* p = panel();
  if (!p) return;
  Vector3 world = transform()->transform_vector(v);
  Transform* parent = transform()->parent();
  Vector3 local = parent ? parent->inverse_transform_vector(world) : world;
  transform()->set_local_position(transform()->local_position() + local);
  p->set_clip_offset(p->clip_offset - Vector2{v.x, v.y});
}

void ScrollView::press(bool down) {
  if (down) {
    // Taking hold stops a throw or a spring still under way.
    pressed_ = true;
    momentum_ = {};
    spring_ = false;
    return;
  }
  pressed_ = false;
  if (dragging_) {
    dragging_ = false;
    run_callbacks(on_drag_finished);
  }
  // Plain momentum is not corrected here; on_update does that once the throw has slowed. For
  // momentum_and_spring this starts the spring only if the content is out of place, otherwise the
  // throw goes on.
  if (restrict_within_panel && drag_effect != DragEffect::momentum) restrict_within_bounds(drag_effect == DragEffect::none);
}

void ScrollView::drag(Vector2 delta_px) {
  if (!should_move()) return;
  // Set by the first movement rather than by the press, so a press without a drag runs neither
  // callback.
  if (!dragging_) {
    dragging_ = true;
    run_callbacks(on_drag_started);
  }
  float k = panel_units_per_pixel();
  Vector3 v{delta_px.x * k, delta_px.y * k, 0};
  if (movement == Movement::horizontal) v.y = 0;
  if (movement == Movement::vertical) v.x = 0;
  // Averages the old momentum with the new movement, so one jerky event does not decide the throw.
  // With momentum_amount 35, steady steps of 10 build up as 5, 7.5, 8.75 and so on towards 10.
  if (drag_effect != DragEffect::none) momentum_ = momentum_ * 0.5f + v * (momentum_amount / 35.0f) * 0.5f;
  move_relative(v);
  // With the other drag effects the content may be pulled past the edge while it is held.
  if (restrict_within_panel && drag_effect == DragEffect::none) restrict_within_bounds(true);
  update_scrollbars(false);
}

void ScrollView::scroll(float delta) {
  if (!should_move()) return;
  // One unit of delta moves the content by 50 panel units; a positive delta moves it down, towards
  // its top end.
  Vector3 v = movement == Movement::horizontal ? Vector3{delta * 50, 0, 0} : Vector3{0, -delta * 50, 0};
  move_relative(v);
  if (restrict_within_panel) restrict_within_bounds(true);
  update_scrollbars(false);
}

// Returns whether the content was out of place. If it was not, momentum_ is left untouched, so a
// running throw continues.
bool ScrollView::restrict_within_bounds(bool instant) {
  Panel* p = panel();
  if (!p) return false;
  Vector4 b = bounds(), c = p->clip_rect();
  float dx = movement == Movement::vertical ? 0 : fit_offset(b.x, b.z, c.x, c.x + c.z, true);
  float dy = movement == Movement::horizontal ? 0 : fit_offset(b.y, b.w, c.y, c.y + c.w, false);
  if (std::fabs(dx) < 0.001f && std::fabs(dy) < 0.001f) return false;
  if (instant) {
    move_relative({dx, dy, 0});
    // Without this the rest of a throw would push the content out again.
    momentum_ = {};
  } else {
    // Sprung back over the next frames (on_update).
    momentum_ = {dx, dy, 0};
    // From here on momentum_ is the distance still to cover, not a throw; the flag tells on_update
    // which of the two it holds.
    spring_ = true;
  }
  update_scrollbars(false);
  return true;
}

void ScrollView::on_update() {
  // While pressed, momentum_ is kept for the release but not applied, since drag already moves the
  // content.
  if (pressed_ || momentum_.magnitude() < 0.01f) {
    if (!pressed_) momentum_ = {};
    return;
  }
  // Unscaled time keeps the list moving when the game's time is slowed or stopped.
  float dt = static_cast<float>(Time::unscaled_delta_time());
  if (spring_) {
    // Exponential approach towards the restricted place.
    float k = 1 - std::exp(-13 * dt);
    // At 60 frames a second k is about 0.195, so 100 units shrink to 80.5 after one frame. What is
    // moved is taken off momentum_, and the last remainder is moved in one go below, so the
    // content ends exactly in place.
    Vector3 step = momentum_ * k;
    move_relative(step);
    momentum_ -= step;
    if (momentum_.magnitude() < 0.01f) {
      move_relative(momentum_);
      momentum_ = {};
      spring_ = false;
    }
  } else {
    // At 60 frames a second a momentum of 20 moves the content by 3 and decays to about 17.2. The
    // cap keeps a long frame from moving it further than the momentum itself.
    move_relative(momentum_ * std::min(1.0f, dt * 9));
    momentum_ = momentum_ * std::exp(-9 * dt);
    if (restrict_within_panel && momentum_.magnitude() < 0.5f) {
      // Cleared before the call, not after, because restrict_within_bounds may store the spring
      // distance here.
      momentum_ = {};
      restrict_within_bounds(drag_effect != DragEffect::momentum_and_spring);
    }
  }
  update_scrollbars(false);
}

void ScrollView::reset_position() { set_drag_amount(0, 0, true); }

// Places the content by fractions: 0, 0 is the left and top end, 1, 1 the right and bottom. With a
// window 200 wide and content of 300, x = 0.5 puts the left edge 50 before the window's. Content
// that fits has no extra and goes to the left and top edges whatever the fraction.
void ScrollView::set_drag_amount(float x, float y, bool update_bars) {
  Panel* p = panel();
  if (!p) return;
  Vector4 b = bounds(), c = p->clip_rect();
  x = std::clamp(x, 0.0f, 1.0f);
  y = std::clamp(y, 0.0f, 1.0f);
  float dx = 0, dy = 0;
  if (movement != Movement::vertical) {
    float extra = std::max(0.0f, (b.z - b.x) - c.z);
    dx = (c.x - extra * x) - b.x;
  }
  if (movement != Movement::horizontal) {
    float extra = std::max(0.0f, (b.w - b.y) - c.w);
    dy = (c.y + c.w + extra * y) - b.w;
  }
  move_relative({dx, dy, 0});
  if (update_bars) update_scrollbars(false);
}

void ScrollView::update_scrollbars(bool) {
  Panel* p = panel();
  if (!p) return;
  Vector4 b = bounds(), c = p->clip_rect();
  if (ScrollBar* h = horizontal_bar.get()) {
    float content = b.z - b.x, extra = content - c.z;
    h->set_bar_size(content > 0 ? std::min(1.0f, c.z / content) : 1.0f);
    // The inverse of set_drag_amount: a left edge 50 before the window with 100 extra gives 0.5.
    // When the content fits, the value stays as it was, which also avoids dividing by zero.
    if (extra > 0) h->value = std::clamp((c.x - b.x) / extra, 0.0f, 1.0f);
    h->update_visuals();
  }
  if (ScrollBar* v = vertical_bar.get()) {
    float content = b.w - b.y, extra = content - c.w;
    v->set_bar_size(content > 0 ? std::min(1.0f, c.w / content) : 1.0f);
    if (extra > 0) v->value = std::clamp((b.w - (c.y + c.w)) / extra, 0.0f, 1.0f);
    v->update_visuals();
  }
}

void ScrollView::update_position() {
  float x = horizontal_bar ? horizontal_bar->value : 0;
  float y = vertical_bar ? vertical_bar->value : 0;
  // The bars are the source here, so they are not written back from the content they are moving.
  set_drag_amount(x, y, false);
}

ScrollView* DragScrollView::target() const {
  // An assigned view wins over one found above. The lookup runs for each event, so a change of
  // parent needs no further call.
  if (ScrollView* s = scroll_view.get()) return s;
  return scene_object()->find_component_above<ScrollView>();
}

void DragScrollView::on_press(bool down) {
  if (ScrollView* s = target(); s && s->scene_object() != scene_object()) s->press(down);
}

void DragScrollView::on_drag(Vector2 delta) {
  if (ScrollView* s = target(); s && s->scene_object() != scene_object()) s->drag(delta);
}

void DragScrollView::on_scroll(float delta) {
  if (ScrollView* s = target(); s && s->scene_object() != scene_object()) s->scroll(delta);
}

// ---- containers ----------------------------------------------------------------------

std::vector<Transform*> WidgetContainer::children() const {
  std::vector<Transform*> out;
  Transform* t = transform();
  for (int i = 0; i < t->child_count(); ++i) {
    Transform* c = t->get_child(i);
    // A child left out here takes no cell, so those after it close the gap.
    if (hide_inactive && !c->scene_object()->self_active()) continue;
    out.push_back(c);
  }
  return out;
}

void WidgetContainer::on_start() { reposition(); }

void WidgetContainer::on_update() {
  // pending_ asks for a pass at the next update; reposition clears it, so it runs once per
  // request.
  if (pending_) reposition();
}

// x counts along a line and y counts lines; the vertical arrangement swaps their roles. With cells
// of 100 by 50 and three per line, the sixth child has x = 2 and y = 1, which gives 200, -50
// horizontally and 100, -100 vertically. The sorts are stable, so equal children keep their order
// in the hierarchy.
void Grid::reposition() {
  pending_ = false;
  std::vector<Transform*> list = children();
  if (sorting == GridSorting::alphabetic)
    std::stable_sort(list.begin(), list.end(),
                     [](Transform* a, Transform* b) { return a->scene_object()->name() < b->scene_object()->name(); });
  else if (sorting == GridSorting::custom && custom_sort)
    std::stable_sort(list.begin(), list.end(), custom_sort);
  int x = 0, y = 0;
  for (Transform* t : list) {
    Vector3 p = t->local_position();
    if (arrangement == GridArrangement::horizontal)
      t->set_local_position({cell_width * static_cast<float>(x), -cell_height * static_cast<float>(y), p.z});
    else
      t->set_local_position({cell_width * static_cast<float>(y), -cell_height * static_cast<float>(x), p.z});
    // With no limit per line, y stays 0 and the children form a single line.
    if (max_per_line > 0 && ++x >= max_per_line) {
      x = 0;
      ++y;
    } else if (max_per_line <= 0) {
      ++x;
    }
  }
  run_callbacks(on_reposition);
}

void Table::reposition() {
  pending_ = false;
  std::vector<Transform*> list = children();
  // Returning here also keeps n from being 0 in the divisions below when no column count is set.
  if (list.empty()) {
    run_callbacks(on_reposition);
    return;
  }
  size_t n = columns > 0 ? static_cast<size_t>(columns) : list.size();
  // Rounded up: seven children in three columns need three rows.
  size_t rows = (list.size() + n - 1) / n;
  std::vector<float> widths(n, 0), heights(rows, 0);
  for (size_t i = 0; i < list.size(); ++i)
    if (auto* w = list[i]->scene_object()->get_component<Widget>()) {
      // A column is as wide as its widest widget and a row as high as its tallest. Children
      // without a widget add nothing.
      widths[i % n] = std::max(widths[i % n], static_cast<float>(w->width()));
      heights[i / n] = std::max(heights[i / n], static_cast<float>(w->height()));
    }
  for (size_t i = 0; i < list.size(); ++i) {
    size_t col = i % n, row = i / n;
    float x = padding.x, y = padding.y;
    // Padding lies on both sides of a cell: with 5 and column widths of 40 and 60, the columns
    // start at 5, 55 and 125.
    for (size_t c = 0; c < col; ++c) x += widths[c] + padding.x * 2;
    for (size_t r = 0; r < row; ++r) y += heights[r] + padding.y * 2;
    Vector2 piv{0, 1};
    float w = 0, h = 0;
    if (auto* wd = list[i]->scene_object()->get_component<Widget>()) {
      piv = pivot_offset(wd->pivot);
      w = static_cast<float>(wd->width());
      h = static_cast<float>(wd->height());
    }
    Vector3 p = list[i]->local_position();
    float px = x + piv.x * w;
    // Goes from the cell's corner to the widget's pivot. A centred widget 20 high at y = 10 lands
    // at -20 when the table runs down and at 20 when it runs up.
    float py = direction == TableDirection::down ? -(y + (1 - piv.y) * h) : y + piv.y * h;
    list[i]->set_local_position({px, py, p.z});
  }
  run_callbacks(on_reposition);
}

// ---- side anchor ---------------------------------------------------------------------

void SideAnchor::update_position() {
  std::array<Vector3, 4> c{};
  Root* root = scene_object()->find_component_above<Root>();
  if (Widget* w = container.get()) {
    // A container takes precedence over the screen; with neither a container nor a root, the
    // object stays where it is.
    c = w->corners_world();
  } else if (root) {
    c = screen_corners_world(*root);
  } else {
    return;
  }
  // The relative offset is a fraction of the container's size: the centre plus 0.1 in x lies six
  // tenths of the way across.
  Vector2 f = pivot_offset(side) + relative_offset;
  Vector3 right = c[3] - c[0], up = c[1] - c[0];
  Vector3 world = c[0] + right * f.x + up * f.y;
  // The pixel offset is measured in the root's space, so without a root it has no effect.
  if (root) world += root->transform()->transform_vector({pixel_offset.x, pixel_offset.y, 0});
  Transform* parent = transform()->parent();
  Vector3 local = parent ? parent->inverse_transform_point(world) : world;
  // The object keeps its own z, so anchoring does not change its depth under the parent.
  transform()->set_local_position({local.x, local.y, transform()->local_position().z});
}

}  // namespace engine::ui
