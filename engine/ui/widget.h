#pragma once
// The retained widget toolkit's core: rectangles (alpha, overbright, anchors),
// widgets (the visible elements) and panels (which collect the geometry of the
// widgets below them into draw calls), and the interface root.
//
// Units: interface units ("UI pixels") around the screen centre; the root's
// scale maps its active height onto the UI camera's two-unit-tall view.
//
// Alpha multiplies down the chain of rectangles and is baked into the vertex
// colours. Overbright adds up down the chain; sprite fills and the effect
// copies of label text carry it in the second texture coordinate, and the
// widget shader moves the colour towards white (positive) or black
// (negative) by it. Both final values are computed once per frame.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/existing.h"
#include "engine/render/geometry.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine::ui {

class Panel;
class Widget;

#define ENGINE_UI_PIVOT_VALUES(V, A) \
  V(top_left) V(top) V(top_right) V(left) V(center) V(right) V(bottom_left) V(bottom) V(bottom_right)
ENGINE_ENUM(Pivot, int, ENGINE_UI_PIVOT_VALUES)
// The pivot's place in the rectangle: (0, 0) bottom left, (1, 1) top right.
Vector2 pivot_offset(Pivot p);

// none: the rectangle is not anchored.
#define ENGINE_UI_ANCHOR_REFRESH_VALUES(V, A) V(none) V(on_enable) V(every_frame)
ENGINE_ENUM(AnchorRefresh, int, ENGINE_UI_ANCHOR_REFRESH_VALUES)

// One side's anchor: a fraction of the target's span from its low edge
// (left or bottom) plus interface units. Without a target the side follows
// the panel's clip region, or the screen when the panel does not clip.
struct Anchor {
  Handle<Transform> target;
  float relative = 0;
  float absolute = 0;
  template <class V>
  void visit(V& v) {
    v("target", target);
    v("relative", relative);
    v("absolute", absolute);
  }
};

// A vertex as the widgets build it: position in the widget's own space until
// the panel moves it into its space.
struct UIVertex {
  Vector3 position;
  Vector2 uv;
  Color color;
  Vector2 uv2;  // (overbright, overbright)
};

// One texture's share of a widget's geometry.
struct UIBatch {
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Material> material;  // null: the default widget material
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;

  // Corners in drawing order: bottom left, top left, top right, bottom right.
  void add_quad(const std::array<UIVertex, 4>& v);
  void add_triangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
};

// The shared base of widgets and panels.
class RectBase : public Behaviour {
 public:
  // Overbright is the widget's own value (a panel's is kept within -1..1).
  float overbright() const { return overbright_; }
  virtual void set_overbright(float value);
  virtual float alpha() const = 0;
  virtual void set_alpha(float value) = 0;

  // Own value combined with the parent rectangle's, once per frame number.
  virtual float final_alpha(int64_t frame);
  virtual float final_overbright(int64_t frame);
  float final_alpha() { return final_alpha(current_frame()); }
  float final_overbright() { return final_overbright(current_frame()); }

  Anchor left_anchor, right_anchor, bottom_anchor, top_anchor;
  AnchorRefresh anchor_refresh = AnchorRefresh::none;
  // Applies the anchors now.
  virtual void update_anchors() {}
  // Applies them at the next layout, also for on_enable anchors.
  void refresh_anchors() { anchors_pending_ = true; }
  bool anchors_pending() const { return anchors_pending_; }

  // The nearest rectangle above this one.
  RectBase* parent_rect() const;
  // The frame number the toolkit uses for its per-frame caches.
  static int64_t current_frame();

  template <class V>
  void visit(V& v) {
    v("left_anchor", left_anchor);
    v("right_anchor", right_anchor);
    v("bottom_anchor", bottom_anchor);
    v("top_anchor", top_anchor);
    v("anchor_refresh", anchor_refresh);
  }

  void on_enable() override;

 protected:
  friend class Panel;
  float overbright_ = 0;
  float final_alpha_ = 1, final_overbright_ = 0;
  int64_t alpha_frame_ = -1, overbright_frame_ = -1;
  bool anchors_pending_ = true;
  void invalidate_frame_caches();

 private:
  Existing<RectBase> existing_rect_{this};
};

// A visible element, drawn by its nearest panel.
class Widget : public RectBase {
 public:
  Color color = Color::white();
  Pivot pivot = Pivot::center;
  int depth = 0;
  bool ignore_parent_color = false;
  // Keeps a BoxCollider on the object equal to the widget's rectangle.
  bool auto_resize_box_collider = false;

  int width() const { return width_; }
  int height() const { return height_; }
  // At least 2 each.
  void set_width(int w);
  void set_height(int h);
  void set_dimensions(int w, int h);
  void set_color(Color c);
  void set_pivot(Pivot p);
  void set_depth(int d);
  float alpha() const override { return color.a; }
  void set_alpha(float a) override;
  void set_overbright(float value) override;

  // Corners: bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> corners_local() const;
  std::array<Vector3, 4> corners_world() const;
  // x, y, width, height in the widget's own space (pivot applied).
  Vector4 draw_rect() const;

  void mark_as_changed();
  // Final alpha at least 0.001 and not wholly outside its panel's clip.
  bool is_visible();
  Panel* panel() const;

  float final_overbright(int64_t frame) override;
  using RectBase::final_alpha;
  using RectBase::final_overbright;
  void update_anchors() override;

  // Rebuilds the geometry when something changed since the last build;
  // true when it did.
  bool update_geometry(int64_t frame);
  const std::vector<UIBatch>& geometry() const { return geometry_; }
  uint64_t geometry_version() const { return geometry_version_; }
  bool changed() const { return changed_; }

  template <class V>
  void visit(V& v) {
    v("color", color);
    v("pivot", pivot);
    v("width", width_);
    v("height", height_);
    v("depth", depth);
    v("overbright", overbright_);
    v("ignore_parent_color", ignore_parent_color);
    v("auto_resize_box_collider", auto_resize_box_collider);
  }

  void on_enable() override;
  void on_disable() override;

 protected:
  // Builds the widget's geometry in its own space. The base widget draws
  // nothing (a container whose alpha and size its children follow).
  virtual void fill(std::vector<UIBatch>& out, float final_alpha, float final_overbright) {}
  // The colour of vertices with the final alpha baked in.
  Color vertex_color(float final_alpha) const { return {color.r, color.g, color.b, final_alpha}; }
  void resize_collider();

  int width_ = 100, height_ = 100;
  bool changed_ = true;
  float built_alpha_ = -1, built_overbright_ = 0;
  std::vector<UIBatch> geometry_;
  uint64_t geometry_version_ = 0;

 private:
  // The layout reads widgets, panels and roots from these lists instead of
  // walking every object of every scene each frame.
  Existing<Widget> existing_widget_{this};
};

#define ENGINE_UI_CLIPPING_VALUES(V, A) V(none) V(soft_clip)
ENGINE_ENUM(Clipping, int, ENGINE_UI_CLIPPING_VALUES)
// automatic: consecutive queues from 3000 in panel-depth order; from: the
// panel's draw calls count up from `queue`; fixed: every draw call at `queue`.
#define ENGINE_UI_QUEUE_MODE_VALUES(V, A) V(automatic) V(from) V(fixed)
ENGINE_ENUM(QueueMode, int, ENGINE_UI_QUEUE_MODE_VALUES)

// One draw call of a panel as last built (for inspection).
struct DrawCallInfo {
  int queue = 0;
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Material> material;
  int vertex_count = 0;
  std::vector<const Widget*> widgets;
};

class PanelRenderer;

// Collects the widgets below it (down to the next panel) into draw calls:
// consecutive widgets in depth order that share material and texture make
// one draw call, a renderer sub-mesh on the panel's layer.
class Panel : public RectBase {
 public:
  Panel();
  ~Panel() override;

  int depth = 0;
  Clipping clipping = Clipping::none;
  // Centre x, y and size x, y in the panel's space.
  Vector4 clip_region{0, 0, 300, 200};
  Vector2 clip_softness{4, 4};
  // Added to the clip centre; scroll views move the panel and move this back
  // the same amount, so the clip stays where it is on screen.
  Vector2 clip_offset;
  QueueMode queue_mode = QueueMode::automatic;
  int queue = 3000;
  // Automatic queues kept free in front of the panel's own draw calls, from
  // first_queue(): 3-D models shown among the panel's widgets draw there,
  // over the panels below and under this panel's widgets.
  int reserved_queues = 0;

  float alpha() const override { return alpha_; }
  void set_alpha(float a) override;
  void set_overbright(float value) override;
  void set_depth(int d);
  void set_clipping(Clipping c);
  void set_clip_region(Vector4 r);
  void set_clip_offset(Vector2 o);

  float final_alpha(int64_t frame) override;
  float final_overbright(int64_t frame) override;
  using RectBase::final_alpha;
  using RectBase::final_overbright;
  // Anchors place the panel: a clipping panel's clip region takes the
  // anchored rectangle; a panel without clipping moves its origin to the
  // rectangle's centre.
  void update_anchors() override;

  // Marks every widget below changed.
  void refresh();
  // Rebuilds the draw calls at the next layout.
  void rebuild() { dirty_ = true; }
  // Inside the clip region (always, without clipping).
  bool is_visible(Vector3 world_point) const;
  // Inside the clip region of this panel and of every clipping panel above.
  static bool is_visible_through_panels(const Transform& t, Vector3 world_point);
  // The clip rectangle in the panel's space: x, y (bottom left), width, height.
  Vector4 clip_rect() const;
  // Moves `target` by the least that keeps its widgets' bounds inside the
  // clip region; true when it moved.
  bool constrain_target_to_bounds(Transform& target, bool immediate);

  // Widgets this panel draws, in drawing order.
  std::vector<Widget*> widgets() const;
  const std::vector<DrawCallInfo>& draw_calls() const { return draw_calls_; }
  int first_queue() const { return first_queue_; }

  // Layout: rebuilds the geometry; `next_queue` is the automatic queue
  // counter, advanced by the panel's draw calls.
  void update_geometry(int64_t frame, int& next_queue);

  template <class V>
  void visit(V& v) {
    v("alpha", alpha_);
    v("overbright", overbright_);
    v("depth", depth);
    v("clipping", clipping);
    v("clip_region", clip_region);
    v("clip_softness", clip_softness);
    v("clip_offset", clip_offset);
    v("queue_mode", queue_mode);
    v("queue", queue);
    v("reserved_queues", reserved_queues);
  }

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  PanelRenderer* renderer();
  float alpha_ = 1;
  bool dirty_ = true;
  int first_queue_ = 0;
  std::vector<DrawCallInfo> draw_calls_;
  // What the last build was made of, to skip unchanged frames.
  struct BuiltWidget {
    const Widget* widget;
    uint64_t version;
    Matrix4x4 matrix;
  };
  std::vector<BuiltWidget> built_;
  std::vector<int> built_queues_;
  Vector4 built_clip_;
  Existing<Panel> existing_panel_{this};
};

#define ENGINE_UI_SCALING_VALUES(V, A) V(fit_screen) V(fixed)
ENGINE_ENUM(Scaling, int, ENGINE_UI_SCALING_VALUES)

// The interface root: its local scale is 2 / active height, so the UI
// camera (orthographic, size 1) shows active-height units top to bottom.
class Root : public Behaviour {
 public:
  Scaling scaling = Scaling::fit_screen;
  int manual_height = 720;
  int minimum_height = 320;
  int maximum_height = 1536;

  // fixed: manual_height; fit_screen: the screen height within the limits.
  int active_height() const;
  // Interface units per screen pixel.
  float pixel_size_adjustment(int screen_height) const;
  // The adjustment of the root above the object (1 without one).
  static float pixel_size_adjustment_of(const SceneObject& object);
  // Screen pixels per interface unit for the object's root (1 without one).
  static float pixel_scale_of(const SceneObject& object);
  void update_scale();

  template <class V>
  void visit(V& v) {
    v("scaling", scaling);
    v("manual_height", manual_height);
    v("minimum_height", minimum_height);
    v("maximum_height", maximum_height);
  }
  void on_enable() override;

 private:
  Existing<Root> existing_root_{this};
};

// The screen's corners in world space as the root's camera shows them:
// bottom left, top left, top right, bottom right.
std::array<Vector3, 4> screen_corners_world(const Root& root);

}  // namespace engine::ui
