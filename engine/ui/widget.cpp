/*
 * Turns a hierarchy of widgets into meshes and draw calls. Widgets hold size, pivot and colour and
 * build their own batches; the panel above collects them in depth order, merges neighbouring
 * batches that share texture and material, and writes one mesh with a material per group. Alpha
 * multiplies and overbright adds down the chain of rects, cached per frame under a key that any
 * change to them invalidates. Version numbers and dirty flags let a panel skip work when nothing
 * moved. The root scales interface units to a fixed world height.
 */
#include "engine/ui/widget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/ui/system.h"
#include "engine/ui/tween.h"

namespace engine::ui {

ENGINE_COMPONENT(RectBase, "ui::RectBase", engine::Behaviour);
ENGINE_COMPONENT(Widget, "ui::Widget", RectBase);
ENGINE_COMPONENT(Panel, "ui::Panel", RectBase);
ENGINE_COMPONENT(Root, "ui::Root", engine::Behaviour);

namespace {
// Bumped by every alpha or overbright change, so the per-frame caches of
// final values never serve a value from before a change in the same frame.
uint64_t g_value_generation = 1;
// Folds frame and generation into one number, so a cached value stops matching when either moves
// on: frame 2 with generation 5 gives 2000011.
int64_t cache_key(int64_t frame) { return frame * 1000003 + static_cast<int64_t>(g_value_generation); }
}  // namespace

// Draws the panel's geometry: one sub-mesh and material per draw call. The
// toolkit adds it to a panel's object itself; it is never authored.
class PanelRenderer : public MeshRenderer {
 public:
  Panel* owner = nullptr;  // not copied: a copied renderer is re-initialised by its panel
  template <class V>
  void visit(V&) {}
};
// Holds the mesh that Panel::renderer() creates and Panel::update_geometry() refills.
class PanelMesh : public MeshHolder {
 public:
  template <class V>
  void visit(V&) {}
};
ENGINE_COMPONENT(PanelRenderer, "ui::PanelRenderer", engine::Component);
ENGINE_COMPONENT(PanelMesh, "ui::PanelMesh", engine::Component);

// The pivot as a fraction of width and height, measured from the bottom left corner with y
// pointing up.
Vector2 pivot_offset(Pivot p) {
  switch (p) {
    case Pivot::top_left: return {0, 1};
    case Pivot::top: return {0.5f, 1};
    case Pivot::top_right: return {1, 1};
    case Pivot::left: return {0, 0.5f};
    case Pivot::center: return {0.5f, 0.5f};
    case Pivot::right: return {1, 0.5f};
    case Pivot::bottom_left: return {0, 0};
    case Pivot::bottom: return {0.5f, 0};
    case Pivot::bottom_right: return {1, 0};
  }
  return {0.5f, 0.5f};
}

// ---- batches -------------------------------------------------------------------------

void UIBatch::add_quad(const std::array<UIVertex, 4>& v) {
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), v.begin(), v.end());
  // Corners must come in order around the outline, since the two triangles share the diagonal from
  // 0 to 2. Indices are offset by the vertices already present: a second quad uses 4, 5, 6 and 4,
  // 6, 7.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void UIBatch::add_triangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  for (uint32_t i : {0u, 1u, 2u}) indices.push_back(base + i);
}

// ---- rect base -----------------------------------------------------------------------

int64_t RectBase::current_frame() { return Time::frame_count(); }

// One counter serves all rects, because a change high in the tree alters the final values of
// everything below it. The cost is that unrelated rects recompute once too.
void RectBase::invalidate_frame_caches() { ++g_value_generation; }

void RectBase::set_overbright(float value) {
  if (value == overbright_) return;
  overbright_ = value;
  invalidate_frame_caches();
}

RectBase* RectBase::parent_rect() const {
  // Starts at the parent, so a rect never finds itself.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* r = t->scene_object()->get_component<RectBase>()) return r;
  return nullptr;
}

// The product of this rect's alpha and those of the rects above it: a widget at 0.8 in a panel at
// 0.5 gives 0.4. The recursion fills the caches of the ancestors on the way, so siblings reuse
// them.
float RectBase::final_alpha(int64_t frame) {
  int64_t key = cache_key(frame);
  if (alpha_frame_ != key) {
    alpha_frame_ = key;
    RectBase* p = parent_rect();
    final_alpha_ = p ? p->final_alpha(frame) * alpha() : alpha();
  }
  return final_alpha_;
}

float RectBase::final_overbright(int64_t frame) {
  int64_t key = cache_key(frame);
  if (overbright_frame_ != key) {
    overbright_frame_ = key;
    RectBase* p = parent_rect();
    // Overbright adds up where alpha multiplies: 0.25 under a parent at 0.5 gives 0.75.
    final_overbright_ = overbright_ + (p ? p->final_overbright(frame) : 0.0f);
  }
  return final_overbright_;
}

void RectBase::on_enable() {
  // Cleared again by Widget::update_anchors().
  anchors_pending_ = true;
  invalidate_frame_caches();
  UiSystem::ensure_frame_hooks();
}

// ---- widget --------------------------------------------------------------------------

void Widget::set_width(int w) { set_dimensions(w, height_); }
void Widget::set_height(int h) { set_dimensions(width_, h); }

void Widget::set_dimensions(int w, int h) {
  // Neither side goes below 2, and the comparison uses the raised values, so asking for 0 on a
  // side that is already 2 changes nothing.
  w = std::max(w, 2);
  h = std::max(h, 2);
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  mark_as_changed();
}

void Widget::set_color(Color c) {
  if (c == color) return;
  // Red, green and blue play no part in the cached final values, so a change to them alone leaves
  // every cache valid.
  bool alpha_changed = c.a != color.a;
  color = c;
  if (alpha_changed) invalidate_frame_caches();
  mark_as_changed();
}

void Widget::set_pivot(Pivot p) {
  if (p == pivot) return;
  pivot = p;
  mark_as_changed();
}

void Widget::set_depth(int d) {
  if (d == depth) return;
  depth = d;
  mark_as_changed();
}

void Widget::set_alpha(float a) { set_color({color.r, color.g, color.b, a}); }

void Widget::set_overbright(float value) {
  if (value == overbright_) return;
  mark_as_changed();
  RectBase::set_overbright(value);
  // The base setter has just changed the cache key, so this recomputes the final value within the
  // current frame.
  final_overbright(current_frame());
}

// Returns the lower left corner in x and y and the size in z and w, relative to the pivot. A 100
// by 40 widget gives (-50, -20, 100, 40) when centred and (0, -40, 100, 40) with a top left pivot.
Vector4 Widget::draw_rect() const {
  Vector2 p = pivot_offset(pivot);
  float w = static_cast<float>(width_), h = static_cast<float>(height_);
  return {-p.x * w, -p.y * h, w, h};
}

// Order is bottom left, top left, top right, bottom right. Other code relies on it, for instance
// by taking corners 0 and 2 as a diagonal.
std::array<Vector3, 4> Widget::corners_local() const {
  Vector4 r = draw_rect();
  return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.w, 0}, Vector3{r.x + r.z, r.y + r.w, 0},
          Vector3{r.x + r.z, r.y, 0}};
}

std::array<Vector3, 4> Widget::corners_world() const {
  auto c = corners_local();
  Matrix4x4 m = transform()->local_to_world();
  for (auto& p : c) p = m.multiply_point3x4(p);
  return c;
}

// Call this after any change that affects the geometry. The flag stays set until update_geometry()
// refills the batches.
void Widget::mark_as_changed() {
  changed_ = true;
  if (Panel* p = panel()) p->rebuild();
}

Panel* Widget::panel() const { return scene_object()->find_component_above<Panel>(); }

bool Widget::is_visible() {
  // The same threshold as in update_geometry(), so a widget that builds nothing also reports
  // itself hidden.
  if (final_alpha(current_frame()) < 0.001f) return false;
  Panel* p = panel();
  if (!p || p->clipping == Clipping::none) return true;
  Vector4 clip = p->clip_rect();
  // The test compares the bounding box of the four corners, in the panel's space, with the clip
  // rectangle. A rotated widget may therefore count as visible when only its box overlaps; merely
  // touching an edge does not count.
  Matrix4x4 to_panel = p->transform()->world_to_local() * transform()->local_to_world();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vector3 c : corners_local()) {
    Vector3 q = to_panel.multiply_point3x4(c);
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  return x1 > clip.x && x0 < clip.x + clip.z && y1 > clip.y && y0 < clip.y + clip.w;
}

float Widget::final_overbright(int64_t frame) {
  int64_t key = cache_key(frame);
  if (overbright_frame_ != key) {
    overbright_frame_ = key;
    // Unlike the base version, a widget too faint to be drawn reports zero.
    if (final_alpha(frame) < 0.001f) {
      final_overbright_ = 0;
    } else {
      RectBase* p = parent_rect();
      final_overbright_ = overbright_ + (p ? p->final_overbright(frame) : 0.0f);
    }
  }
  return final_overbright_;
}

void Widget::on_enable() {
  RectBase::on_enable();
  mark_as_changed();
}

void Widget::on_disable() {
  if (Panel* p = panel()) p->rebuild();
}

// Returns true when the batches changed. The version number rises with each such change, and that
// is what the panel compares to decide on a rebuild.
bool Widget::update_geometry(int64_t frame) {
  float a = final_alpha(frame);
  if (a < 0.001f) {
    // Invisible widgets build nothing; a change waits until they show again.
    if (geometry_.empty()) return false;
    geometry_.clear();
    // Remembering the near-zero alpha makes the comparison below fail once the widget shows again,
    // so it is refilled even if changed_ is not set.
    built_alpha_ = a;
    ++geometry_version_;
    return true;
  }
  float o = final_overbright(frame);
  // Final alpha and overbright are compared as well, because a change in an ancestor reaches this
  // widget without setting changed_.
  if (!changed_ && a == built_alpha_ && o == built_overbright_) return false;
  geometry_.clear();
  fill(geometry_, a, o);
  // An empty batch left in the list would give the panel a draw call with nothing to draw.
  std::erase_if(geometry_, [](const UIBatch& b) { return b.indices.empty(); });
  built_alpha_ = a;
  built_overbright_ = o;
  changed_ = false;
  ++geometry_version_;
  if (auto_resize_box_collider) resize_collider();
  return true;
}

void Widget::resize_collider() {
  auto* box = scene_object()->get_component<BoxCollider>();
  if (!box) return;
  Vector4 r = draw_rect();
  // Centres the box on the drawn rectangle, not on the pivot: 100 by 40 with a top left pivot
  // gives (50, -20). The depth and z position set on the collider are kept.
  box->center = {r.x + r.z * 0.5f, r.y + r.w * 0.5f, box->center.z};
  box->size = {r.z, r.w, box->size.z};
}

namespace {

// Edges of what an anchor follows, in `space` (a transform's local space):
// left, bottom, right, top.
Vector4 anchor_frame(const Widget& w, const Anchor& a, const Matrix4x4& world_to_space) {
  std::array<Vector3, 4> world{};
  bool have = false;
  // Sources in order of preference: the anchor's own target, then the clip rectangle of a clipping
  // panel, then the root's screen area. With none of these the frame is all zero.
  if (Transform* t = a.target.get()) {
    if (auto* tw = t->scene_object()->get_component<Widget>()) {
      world = tw->corners_world();
    } else {
      Vector3 p = t->position();
      // A target without a widget is a single point, so low and high edges coincide and the
      // anchor's relative part has no effect.
      world = {p, p, p, p};
    }
    have = true;
  } else if (Panel* p = w.panel(); p && p->clipping != Clipping::none) {
    Vector4 c = p->clip_rect();
    Matrix4x4 m = p->transform()->local_to_world();
    world = {m.multiply_point3x4({c.x, c.y, 0}), m.multiply_point3x4({c.x, c.y + c.w, 0}),
             m.multiply_point3x4({c.x + c.z, c.y + c.w, 0}), m.multiply_point3x4({c.x + c.z, c.y, 0})};
    have = true;
  } else if (Root* root = w.scene_object()->find_component_above<Root>()) {
    world = screen_corners_world(*root);
    have = true;
  }
  if (!have) return {0, 0, 0, 0};
  // Starts inverted so the first corner sets all four bounds. The result is the box around the
  // corners, even if the source is rotated relative to the target space.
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

void Widget::update_anchors() {
  anchors_pending_ = false;
  if (anchor_refresh == AnchorRefresh::none) return;
  Transform* parent = transform()->parent();
  // Edges are measured in the parent's space because that is where the local position assigned at
  // the end lives.
  Matrix4x4 to_parent = parent ? parent->world_to_local() : Matrix4x4::identity();
  auto edge = [&](const Anchor& a, bool horizontal) {
    Vector4 f = anchor_frame(*this, a, to_parent);
    float lo = horizontal ? f.x : f.y, hi = horizontal ? f.z : f.w;
    // Between 0 and 800, relative 1 with absolute -10 puts the edge at 790.
    return lo + a.relative * (hi - lo) + a.absolute;
  };
  float left = edge(left_anchor, true), right = edge(right_anchor, true);
  float bottom = edge(bottom_anchor, false), top = edge(top_anchor, false);
  // Sizes are whole units, at least 2, even when the anchors cross.
  int w = std::max(2, static_cast<int>(std::lround(right - left)));
  int h = std::max(2, static_cast<int>(std::lround(top - bottom)));
  // Must precede the position, which is worked out from the final width_ and height_.
  set_dimensions(w, h);
  Vector2 p = pivot_offset(pivot);
  Vector3 pos = transform()->local_position();
  // Places the pivot so that the lower left corner falls on the anchored edges: left 10, width 100
  // and a centred pivot give x = 60. The z position is untouched.
  transform()->set_local_position({left + p.x * static_cast<float>(width_), bottom + p.y * static_cast<float>(height_), pos.z});
}

// ---- panel ---------------------------------------------------------------------------

Panel::Panel() = default;
Panel::~Panel() = default;

void Panel::set_alpha(float a) {
  if (a == alpha_) return;
  alpha_ = a;
  invalidate_frame_caches();
  refresh();
}

void Panel::set_overbright(float value) {
  // Clamped before the comparison, so raising a value that is already at 1 causes no rebuild.
  value = std::clamp(value, -1.0f, 1.0f);
  if (value == overbright_) return;
  overbright_ = value;
  invalidate_frame_caches();
  refresh();
}

void Panel::set_depth(int d) {
  if (d == depth) return;
  depth = d;
  // The widgets themselves are not marked, since their own batches are kept.
  dirty_ = true;
}

void Panel::set_clipping(Clipping c) {
  if (c == clipping) return;
  clipping = c;
  refresh();
}

void Panel::set_clip_region(Vector4 r) {
  if (r == clip_region) return;
  clip_region = r;
  refresh();
}

void Panel::set_clip_offset(Vector2 o) {
  if (o == clip_offset) return;
  clip_offset = o;
  refresh();
}

float Panel::final_alpha(int64_t frame) { return RectBase::final_alpha(frame); }

float Panel::final_overbright(int64_t frame) {
  // Limits only this panel's own share; the sum with the rects above may still exceed the range.
  overbright_ = std::clamp(overbright_, -1.0f, 1.0f);
  return RectBase::final_overbright(frame);
}

void Panel::refresh() {
  dirty_ = true;
  // Reaches only this panel's widgets, since the walk stops at nested panels. Widgets in those
  // notice a new alpha or overbright when they compare it with the value they were built with.
  for (Widget* w : widgets()) w->mark_as_changed();
}

// clip_region stores centre and size, while the result is lower left corner and size: (0, 0, 200,
// 100) with offset (10, 0) gives (-90, -50, 200, 100). Negative sizes count as positive.
Vector4 Panel::clip_rect() const {
  float w = std::fabs(clip_region.z), h = std::fabs(clip_region.w);
  return {clip_region.x + clip_offset.x - w * 0.5f, clip_region.y + clip_offset.y - h * 0.5f, w, h};
}

bool Panel::is_visible(Vector3 world_point) const {
  if (clipping == Clipping::none) return true;
  Vector3 p = transform()->world_to_local().multiply_point3x4(world_point);
  Vector4 c = clip_rect();
  // Points exactly on the edge count as inside.
  return p.x >= c.x && p.x <= c.x + c.z && p.y >= c.y && p.y <= c.y + c.w;
}

// Checks the object itself and then every ancestor, so a point hidden by any enabled panel on the
// way up is hidden, even if the nearest panel shows it.
bool Panel::is_visible_through_panels(const Transform& t, Vector3 world_point) {
  for (const Transform* p = &t; p; p = p->parent())
    for (Panel* panel : p->scene_object()->get_components<Panel>())
      if (panel->is_active_and_enabled() && !panel->is_visible(world_point)) return false;
  return true;
}

std::vector<Widget*> Panel::widgets() const {
  std::vector<Widget*> out;
  std::function<void(Transform&, bool)> walk = [&](Transform& t, bool is_self) {
    SceneObject* o = t.scene_object();
    // Returning here leaves out the whole subtree, not just this object.
    if (!o->self_active() || o->is_pending_destroy()) return;
    // A nested panel gathers its own widgets, so the walk stops there. The starting object is
    // exempt, because it carries this panel.
    if (!is_self && o->get_component<Panel>()) return;
    for (Widget* w : o->get_components<Widget>())
      if (w->enabled() && !w->is_pending_destroy()) out.push_back(w);
    for (int i = 0; i < t.child_count(); ++i) walk(*t.get_child(i), false);
  };
  walk(*transform(), true);
  // Lower depths come first and are drawn first. Equal depths keep their hierarchy order, which
  // the stable sort preserves.
  std::stable_sort(out.begin(), out.end(), [](const Widget* a, const Widget* b) { return a->depth < b->depth; });
  return out;
}

// Finds or adds the renderer and mesh holder. It may set dirty_, which callers have to take into
// account.
PanelRenderer* Panel::renderer() {
  auto* r = scene_object()->get_component<PanelRenderer>();
  if (!r) r = &scene_object()->add_component<PanelRenderer>();
  auto* holder = scene_object()->get_component<PanelMesh>();
  if (!holder) holder = &scene_object()->add_component<PanelMesh>();
  if (r->owner != this) {
    // New, or copied along with an instantiated panel: take it over with a
    // mesh of this panel's own.
    r->owner = this;
    // A fresh mesh is needed because a copied holder could still point to the original panel's
    // mesh, and filling it would change both.
    holder->shared_mesh = std::make_shared<Mesh>();
    holder->shared_mesh->set_name(scene_object()->name() + " panel");
    holder->shared_mesh->set_dynamic(true);
    r->set_shared_materials({});
    r->cast_shadows = ShadowCasting::off;
    r->receive_shadows = false;
    built_.clear();
    dirty_ = true;
  }
  return r;
}

// Gathers widget batches into groups, gives each group a queue, and rebuilds mesh and materials
// only when something differs from the last build. next_queue is carried from one panel to the
// next and moved past the numbers used here.
void Panel::update_geometry(int64_t frame, int& next_queue) {
  std::vector<Widget*> list = widgets();
  Matrix4x4 to_panel = transform()->world_to_local();
  std::vector<BuiltWidget> now;
  struct Group {
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Material> material;
    std::vector<std::pair<const Widget*, const UIBatch*>> parts;
  };
  std::vector<Group> groups;
  for (Widget* w : list) {
    w->update_geometry(frame);
    if (w->geometry().empty()) continue;
    // The matrix is stored beside the version so that moving a widget, which leaves its batches
    // unchanged, still triggers a rebuild.
    now.push_back({w, w->geometry_version(), to_panel * w->transform()->local_to_world()});
    for (const UIBatch& b : w->geometry()) {
      // Only neighbours are merged, because joining batches further apart would break the depth
      // order: textures A, A, B, A make three groups.
      if (groups.empty() || groups.back().texture != b.texture || groups.back().material != b.material)
        groups.push_back({b.texture, b.material, {}});
      groups.back().parts.push_back({w, &b});
    }
  }

  std::vector<int> queues;
  const int reserved = queue_mode == QueueMode::automatic ? std::max(0, reserved_queues) : 0;
  for (size_t i = 0; i < groups.size(); ++i) {
    // Automatic mode with next_queue 3000, two reserved and three groups assigns 3002 to 3004 and
    // leaves 3005 for the next panel. Mode from counts up from queue, and otherwise all groups
    // share queue.
    int q = queue_mode == QueueMode::automatic ? next_queue + reserved + static_cast<int>(i)
            : queue_mode == QueueMode::from    ? queue + static_cast<int>(i)
                                               : queue;
    queues.push_back(q);
  }
  first_queue_ = queue_mode == QueueMode::automatic ? next_queue : queue;
  // Done before the early return below, so later panels get correct numbers even when this one is
  // not rebuilt.
  if (queue_mode == QueueMode::automatic) next_queue += reserved + static_cast<int>(groups.size());

  Vector4 clip = clipping == Clipping::none ? Vector4{0, 0, 0, 0} : clip_rect();
  // Compared against the last build: the widgets in order, their versions and matrices, the queues
  // and the clip rectangle.
  bool same = !dirty_ && now.size() == built_.size() && queues == built_queues_ && clip == built_clip_;
  for (size_t i = 0; same && i < now.size(); ++i)
    same = now[i].widget == built_[i].widget && now[i].version == built_[i].version && now[i].matrix == built_[i].matrix;
  PanelRenderer* r = renderer();
  // dirty_ is tested again because renderer() sets it when it takes over a new or copied renderer,
  // after same was worked out.
  if (same && r->owner == this && !dirty_) return;
  dirty_ = false;
  built_ = std::move(now);
  built_queues_ = queues;
  built_clip_ = clip;

  Mesh& mesh = *scene_object()->get_component<PanelMesh>()->shared_mesh;
  std::vector<Vector3> positions;
  std::vector<Color> colours;
  std::vector<Vector2> uvs, uv2s;
  std::vector<std::shared_ptr<Material>> materials;
  draw_calls_.clear();
  mesh.clear();
  // Keeps one empty sub-mesh when there is nothing to draw.
  mesh.set_submesh_count(std::max<int>(1, static_cast<int>(groups.size())));
  for (size_t g = 0; g < groups.size(); ++g) {
    std::vector<uint32_t> indices;
    DrawCallInfo info;
    info.queue = queues[g];
    info.texture = groups[g].texture;
    size_t start = positions.size();
    const Widget* last = nullptr;
    Matrix4x4 m;
    for (auto& [w, b] : groups[g].parts) {
      // Parts of one widget follow each other within a group, so its matrix is computed and its
      // pointer listed once.
      if (w != last) {
        m = to_panel * w->transform()->local_to_world();
        info.widgets.push_back(w);
        last = w;
      }
      // Batch indices count from zero, so they are shifted to where this batch's vertices start in
      // the shared arrays.
      auto base = static_cast<uint32_t>(positions.size());
      for (const UIVertex& v : b->vertices) {
        positions.push_back(m.multiply_point3x4(v.position));
        colours.push_back(v.color);
        uvs.push_back(v.uv);
        uv2s.push_back(v.uv2);
      }
      for (uint32_t i : b->indices) indices.push_back(base + i);
    }
    info.vertex_count = static_cast<int>(positions.size() - start);
    std::shared_ptr<Material> base = groups[g].material ? groups[g].material : UiSystem::default_material();
    std::shared_ptr<Material> mat;
    if (base) {
      // A copy for this group alone; writing queue, texture and clip values into the source
      // material would affect everything else that uses it.
      mat = std::make_shared<Material>(*base);
      if (groups[g].texture) mat->set_main_texture(groups[g].texture);
      mat->render_queue = queues[g];
      bool clipped = clipping != Clipping::none;
      mat->set_float("_ClipOn", clipped ? 1.0f : 0.0f);
      // Passed as centre and half size: the rectangle (-90, -50, 200, 100) becomes (10, 0, 100,
      // 50).
      mat->set_vector("_ClipRange", {clip.x + clip.z * 0.5f, clip.y + clip.w * 0.5f, clip.z * 0.5f, clip.w * 0.5f});
      mat->set_vector("_ClipSoftness", {std::max(clip_softness.x, 0.0f), std::max(clip_softness.y, 0.0f), 0, 0});
    }
    info.material = mat;
    materials.push_back(mat);
    draw_calls_.push_back(std::move(info));
    // Set after every vertex array below; indices refer to them.
    mesh.set_triangles(std::move(indices), static_cast<int>(g));
  }
  mesh.set_vertices(std::move(positions));
  mesh.set_colors(std::move(colours));
  mesh.set_uv(std::move(uvs));
  mesh.set_uv2(std::move(uv2s));
  mesh.recalculate_bounds();
  r->set_shared_materials(std::move(materials));
  // Also turns the renderer back on after on_disable() switched it off.
  r->enabled = !groups.empty();
}

// Shifts the target so that the widgets below it fit the clip region, at once or through a spring.
// Returns true when a move was made or started, false when nothing needed to move or there were no
// widgets.
bool Panel::constrain_target_to_bounds(Transform& target, bool immediate) {
  Matrix4x4 to_panel = transform()->world_to_local();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  bool any = false;
  for (Widget* w : target.scene_object()->find_components_below<Widget>()) {
    for (Vector3 c : w->corners_world()) {
      Vector3 q = to_panel.multiply_point3x4(c);
      x0 = std::min(x0, q.x);
      y0 = std::min(y0, q.y);
      x1 = std::max(x1, q.x);
      y1 = std::max(y1, q.y);
      any = true;
    }
  }
  if (!any) return false;
  // Without clipping the region is practically endless, so no shift results.
  Vector4 c = clipping == Clipping::none ? Vector4{-1e30f, -1e30f, 2e30f, 2e30f} : clip_rect();
  // Gives the shift along one axis. For a region of 0 to 100, content from -20 to 50 moves by 20
  // and content from 90 to 130 by -30. Content from 0 to 150 stays put when the low edge is kept
  // and moves by -50 when the high one is.
  auto fit = [](float lo, float hi, float clo, float chi, bool keep_low) {
    // Content larger than the region keeps its top (or left) edge in place.
    if (hi - lo > chi - clo) return keep_low ? clo - lo : chi - hi;
    if (lo < clo) return clo - lo;
    if (hi > chi) return chi - hi;
    return 0.0f;
  };
  float dx = fit(x0, x1, c.x, c.x + c.z, true);
  float dy = fit(y0, y1, c.y, c.y + c.w, false);
  if (std::fabs(dx) < 0.001f && std::fabs(dy) < 0.001f) return false;
  // The shift is measured in the panel's space but applied to a local position, so it passes
  // through world space into the space of the target's parent.
  Vector3 world_delta = transform()->transform_vector({dx, dy, 0});
  Transform* parent = target.parent();
  Vector3 local_delta = parent ? parent->inverse_transform_vector(world_delta) : world_delta;
  Vector3 goal = target.local_position() + local_delta;
  if (immediate) {
    target.set_local_position(goal);
  } else {
    PositionSpring::begin(*target.scene_object(), goal, 13);
  }
  return true;
}

void Panel::on_enable() {
  RectBase::on_enable();
  dirty_ = true;
}

void Panel::on_disable() {
  if (auto* r = scene_object()->get_component<PanelRenderer>()) r->enabled = false;
  // Forces a full build after the panel is enabled again; without it an unchanged panel would
  // return early and leave its renderer off.
  dirty_ = true;
}

void Panel::on_destroy() {}

// ---- root ----------------------------------------------------------------------------

int Root::active_height() const {
  if (scaling == Scaling::fixed) return std::max(1, manual_height);
  // Raising the upper limit to at least the lower one keeps the clamp valid when the two are set
  // the wrong way round. With limits 320 and 1536, a screen 2000 high gives 1536.
  int lo = std::max(1, minimum_height), hi = std::max(lo, maximum_height);
  return std::clamp(Screen::height(), lo, hi);
}

// Interface units per screen pixel: an active height of 720 on a screen 1440 high gives 0.5. A
// screen height of zero or less gives 1.
float Root::pixel_size_adjustment(int screen_height) const {
  if (screen_height <= 0) return 1;
  return static_cast<float>(active_height()) / static_cast<float>(screen_height);
}

float Root::pixel_size_adjustment_of(const SceneObject& object) {
  Root* r = object.find_component_above<Root>();
  return r ? r->pixel_size_adjustment(Screen::height()) : 1.0f;
}

float Root::pixel_scale_of(const SceneObject& object) {
  float a = pixel_size_adjustment_of(object);
  // The inverse, screen pixels per interface unit: an adjustment of 0.5 gives 2.
  return a > 0 ? 1.0f / a : 1.0f;
}

void Root::update_scale() {
  // Makes the active height span 2 units in the parent's space, whatever the screen size. Call it
  // again after changing the scaling settings.
  float s = 2.0f / static_cast<float>(active_height());
  transform()->set_local_scale({s, s, s});
}

std::array<Vector3, 4> screen_corners_world(const Root& root) {
  float h = static_cast<float>(root.active_height());
  float aspect = Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
  // Height comes from the root and width follows the screen's shape: active height 720 on a 1920
  // by 1080 screen is 1280 units wide, so hw is 640. The corners are returned in the same order as
  // a widget's.
  float hw = h * aspect * 0.5f, hh = h * 0.5f;
  Matrix4x4 m = root.transform()->local_to_world();
  return {m.multiply_point3x4({-hw, -hh, 0}), m.multiply_point3x4({-hw, hh, 0}), m.multiply_point3x4({hw, hh, 0}),
          m.multiply_point3x4({hw, -hh, 0})};
}

void Root::on_enable() {
  update_scale();
  UiSystem::ensure_frame_hooks();
}

}  // namespace engine::ui
