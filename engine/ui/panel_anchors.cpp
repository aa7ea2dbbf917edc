// Anchors of panels (widgets anchor in widget.cpp): the four sides follow a
// target widget or node, else the clip region of the panel above when that
// one clips, else the screen.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/widget.h"

namespace engine::ui {

namespace {

// Left, bottom, right, top of what the anchor follows, in `space`.
Vector4 panel_anchor_frame(const Panel& panel, const Anchor& a, const Matrix4x4& world_to_space) {
  std::array<Vector3, 4> world{};
  bool have = false;
  if (Transform* t = a.target.get()) {
    if (auto* tw = t->scene_object()->get_component<Widget>()) {
      world = tw->corners_world();
    } else {
      Vector3 p = t->position();
      world = {p, p, p, p};
    }
    have = true;
  } else {
    Transform* parent = panel.transform()->parent();
    Panel* above = parent ? parent->scene_object()->find_component_above<Panel>() : nullptr;
    if (above && above->clipping != Clipping::none) {
      Vector4 c = above->clip_rect();
      Matrix4x4 m = above->transform()->local_to_world();
      world = {m.multiply_point3x4({c.x, c.y, 0}), m.multiply_point3x4({c.x, c.y + c.w, 0}),
               m.multiply_point3x4({c.x + c.z, c.y + c.w, 0}), m.multiply_point3x4({c.x + c.z, c.y, 0})};
      have = true;
    } else if (Root* root = panel.scene_object()->find_component_above<Root>()) {
      world = screen_corners_world(*root);
      have = true;
    }
  }
  if (!have) return {0, 0, 0, 0};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vector3 c : world) {
    Vector3 q = world_to_space.multiply_point3x4(c);
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1, y1};
}

}  // namespace

void Panel::update_anchors() {
  anchors_pending_ = false;
  if (anchor_refresh == AnchorRefresh::none) return;
  Transform* parent = transform()->parent();
  Matrix4x4 parent_to_world = parent ? parent->local_to_world() : Matrix4x4::identity();
  Matrix4x4 world_to_parent = parent ? parent->world_to_local() : Matrix4x4::identity();
  auto edge = [&](const Anchor& a, bool horizontal) {
    Vector4 f = panel_anchor_frame(*this, a, world_to_parent);
    float lo = horizontal ? f.x : f.y, hi = horizontal ? f.z : f.w;
    return lo + a.relative * (hi - lo) + a.absolute;
  };
  float left = edge(left_anchor, true), right = edge(right_anchor, true);
  float bottom = edge(bottom_anchor, false), top = edge(top_anchor, false);
  if (clipping == Clipping::none) {
    Vector3 pos = transform()->local_position();
    transform()->set_local_position({(left + right) * 0.5f, (bottom + top) * 0.5f, pos.z});
    return;
  }
  // The clip region is kept in the panel's own space, less its scroll offset.
  Matrix4x4 parent_to_self = transform()->world_to_local() * parent_to_world;
  Vector3 lb = parent_to_self.multiply_point3x4({left, bottom, 0});
  Vector3 rt = parent_to_self.multiply_point3x4({right, top, 0});
  set_clip_region({(lb.x + rt.x) * 0.5f - clip_offset.x, (lb.y + rt.y) * 0.5f - clip_offset.y,
                   std::fabs(rt.x - lb.x), std::fabs(rt.y - lb.y)});
}

}  // namespace engine::ui
