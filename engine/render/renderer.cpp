#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/object_world.h"
#include "engine/core/scene.h"
#include "engine/render/render_internal.h"

namespace engine {

ENGINE_COMPONENT(Renderer, "Renderer", Component);
ENGINE_COMPONENT(MeshRenderer, "MeshRenderer", Renderer);

AssetRef<Material> Renderer::shared_material() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::set_shared_material(AssetRef<Material> m) {
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = std::move(m);
  if (!instanced_.empty()) instanced_[0] = false;
}

void Renderer::set_shared_materials(std::vector<AssetRef<Material>> m) {
  materials_ = std::move(m);
  instanced_.assign(materials_.size(), false);
}

Material* Renderer::instance(size_t slot) {
  if (slot >= materials_.size() || !materials_[slot]) return nullptr;
  if (instanced_.size() < materials_.size()) instanced_.resize(materials_.size(), false);
  if (!instanced_[slot]) {
    auto copy = std::make_shared<Material>(*materials_[slot]);
    copy->set_name(materials_[slot]->name() + " (Instance)");
    materials_[slot] = std::move(copy);
    instanced_[slot] = true;
  }
  return materials_[slot].get();
}

Material* Renderer::material() { return instance(0); }

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < materials_.size(); ++i) out.push_back(instance(i));
  return out;
}

Mesh* MeshRenderer::mesh() const {
  auto* holder = get_component<MeshHolder>();
  return holder && holder->shared_mesh ? holder->shared_mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  Mesh* m = mesh();
  if (!m) return Bounds(transform()->position(), Vector3::zero());
  return m->bounds().transformed(transform()->local_to_world());
}

}  // namespace engine

namespace engine {

bool MeshRenderer::draw_bounds(Bounds& out) const {
  Mesh* m = mesh();
  if (!m) return false;
  out = m->bounds().transformed(transform()->local_to_world());
  return true;
}

void MeshRenderer::collect_shadow_draws(std::vector<detail::DrawItem>& out) {
  collect_draws(detail::CameraView{}, out);
}

void Renderer::collect_submesh_draws(Mesh& mesh, const Matrix4x4& matrix, std::vector<detail::DrawItem>& out,
                                     int skin_variant, unsigned bone_texture) {
  if (materials_.empty()) return;
  for (int s = 0; s < mesh.submesh_count(); ++s) {
    Material* mat = materials_[std::min(static_cast<size_t>(s), materials_.size() - 1)].get();
    if (!mat) continue;
    detail::DrawItem item;
    item.mesh = &mesh;
    item.submesh = s;
    item.matrix = matrix;
    item.material = mat;
    item.renderer = this;
    item.skin_variant = skin_variant;
    item.bone_texture = bone_texture;
    out.push_back(item);
  }
}

void MeshRenderer::collect_draws(const detail::CameraView&, std::vector<detail::DrawItem>& out) {
  if (Mesh* m = mesh()) collect_submesh_draws(*m, transform()->local_to_world(), out);
}

}  // namespace engine

namespace engine::detail {

bool before_in_scenes(const SceneObject& a, const SceneObject& b) {
  if (&a == &b) return false;
  // Root first.
  std::vector<const Transform*> pa, pb;
  for (const Transform* t = &a.transform(); t; t = t->parent()) pa.push_back(t);
  for (const Transform* t = &b.transform(); t; t = t->parent()) pb.push_back(t);
  std::reverse(pa.begin(), pa.end());
  std::reverse(pb.begin(), pb.end());
  if (pa.front() != pb.front()) {
    const Scene* sa = pa.front()->scene_object()->scene();
    const Scene* sb = pb.front()->scene_object()->scene();
    if (sa != sb) {
      for (const Scene* s : ObjectWorld::scenes_in_search_order()) {
        if (s == sa) return true;
        if (s == sb) return false;
      }
      return false;
    }
    return pa.front()->child_index() < pb.front()->child_index();
  }
  size_t i = 1;
  while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
  if (i == pa.size()) return true;  // `a` is above `b`
  if (i == pb.size()) return false;
  return pa[i]->child_index() < pb[i]->child_index();
}

}  // namespace engine::detail

namespace engine::detail {

namespace {
enum IndexKind : int { kNone = 0, kPending = 1, kLoose = 2, kTracked = 3 };
// The side of a column, in world units.
constexpr float kColumnSize = 128.0f;
// A column for boxes whose centre is not a finite point.
constexpr int64_t kNowhere = INT64_MIN;

bool same_bounds(const Bounds& a, const Bounds& b) {
  return a.center.x == b.center.x && a.center.y == b.center.y && a.center.z == b.center.z &&
         a.extents.x == b.extents.x && a.extents.y == b.extents.y && a.extents.z == b.extents.z;
}

int64_t column_key(const Bounds& b) {
  const float x = std::floor(b.center.x / kColumnSize), z = std::floor(b.center.z / kColumnSize);
  if (!(std::fabs(x) < 1e9f) || !(std::fabs(z) < 1e9f)) return kNowhere;
  return (static_cast<int64_t>(x) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(static_cast<int32_t>(z)));
}
}  // namespace

struct RendererIndex {
  struct Entry {
    Renderer* renderer = nullptr;
    Handle<MeshHolder> holder;
    bool has_mesh = false;
    Bounds mesh_bounds;
    bool has_box = false;
    Bounds box;
    bool dirty = true;
    int32_t column = -1;
    int32_t column_pos = -1;
  };
  struct Column {
    std::vector<int32_t> members;  // entries
    Bounds box;
    bool box_dirty = false;
  };

  std::vector<Renderer*> pending, loose;
  std::vector<Entry> tracked;
  std::vector<Handle<Renderer>> dirty;
  std::vector<Column> columns;
  std::unordered_map<int64_t, int32_t> column_of_key;
  std::vector<Renderer*> visible;
  std::vector<Handle<Renderer>> seen;

  static RendererIndex& get() {
    // Never destroyed: renderers of cached prefabs go during exit.
    static auto* index = new RendererIndex();
    return *index;
  }

  static void world_changed(Transform& t) {
    RendererIndex& index = get();
    for (Renderer* r : t.scene_object()->get_components<Renderer>())
      if (r->index_kind_ == kTracked) index.mark_dirty(index.tracked[static_cast<size_t>(r->index_pos_)]);
  }

  void mark_dirty(Entry& e) {
    if (e.dirty) return;
    e.dirty = true;
    dirty.emplace_back(e.renderer);
  }

  void add(Renderer* r) {
    r->index_kind_ = kPending;
    r->index_pos_ = static_cast<int32_t>(pending.size());
    pending.push_back(r);
  }

  template <class V>
  static void swap_remove(V& list, int32_t pos, Renderer* (*of)(typename V::value_type&), int32_t Renderer::*slot) {
    auto& last = list.back();
    if (static_cast<size_t>(pos) != list.size() - 1) {
      list[static_cast<size_t>(pos)] = std::move(last);
      of(list[static_cast<size_t>(pos)])->*slot = pos;
    }
    list.pop_back();
  }

  void leave_column(Entry& e) {
    if (e.column < 0) return;
    Column& c = columns[static_cast<size_t>(e.column)];
    const int32_t moved = c.members.back();
    c.members[static_cast<size_t>(e.column_pos)] = moved;
    tracked[static_cast<size_t>(moved)].column_pos = e.column_pos;
    c.members.pop_back();
    c.box_dirty = true;
    e.column = -1;
    e.column_pos = -1;
  }

  void remove(Renderer* r) {
    switch (r->index_kind_) {
      case kPending:
        swap_remove(pending, r->index_pos_, [](Renderer*& x) { return x; }, &Renderer::index_pos_);
        break;
      case kLoose:
        swap_remove(loose, r->index_pos_, [](Renderer*& x) { return x; }, &Renderer::index_pos_);
        break;
      case kTracked: {
        const int32_t pos = r->index_pos_;
        leave_column(tracked[static_cast<size_t>(pos)]);
        if (Transform* t = r->transform()) t->watch_world(-1);
        const int32_t last = static_cast<int32_t>(tracked.size()) - 1;
        if (pos != last) {
          Entry& moved = tracked[static_cast<size_t>(last)];
          if (moved.column >= 0) columns[static_cast<size_t>(moved.column)].members[static_cast<size_t>(moved.column_pos)] = pos;
          tracked[static_cast<size_t>(pos)] = std::move(moved);
          tracked[static_cast<size_t>(pos)].renderer->index_pos_ = pos;
        }
        tracked.pop_back();
        break;
      }
      default:
        break;
    }
    r->index_kind_ = kNone;
    r->index_pos_ = -1;
    if (r->visible_pos_ >= 0) {
      swap_remove(visible, r->visible_pos_, [](Renderer*& x) { return x; }, &Renderer::visible_pos_);
      r->visible_pos_ = -1;
    }
  }

  // Mesh renderers (of that very type) are kept in the grid.
  void classify_pending() {
    if (pending.empty()) return;
    std::vector<Renderer*> waiting;
    for (Renderer* r : pending) {
      if (!r->scene_object()) {
        r->index_pos_ = static_cast<int32_t>(waiting.size());
        waiting.push_back(r);
        continue;
      }
      if (typeid(*r) == typeid(MeshRenderer)) {
        r->index_kind_ = kTracked;
        r->index_pos_ = static_cast<int32_t>(tracked.size());
        Entry e;
        e.renderer = r;
        tracked.push_back(e);
        r->transform()->watch_world(1);
        dirty.emplace_back(r);
      } else {
        r->index_kind_ = kLoose;
        r->index_pos_ = static_cast<int32_t>(loose.size());
        loose.push_back(r);
      }
    }
    pending = std::move(waiting);
  }

  // The mesh a mesh renderer draws, as MeshRenderer::mesh finds it.
  static const Mesh* mesh_of(Entry& e) {
    MeshHolder* h = e.holder.get();
    if (!h) {
      h = e.renderer->get_component<MeshHolder>();
      e.holder = Handle<MeshHolder>(h);
    }
    return h && h->shared_mesh ? h->shared_mesh.get() : nullptr;
  }

  void refresh() {
    if (!world_hooked_) {
      Transform::set_world_changed(&RendererIndex::world_changed);
      world_hooked_ = true;
    }
    classify_pending();
    // A mesh swapped, or its box changed, since the box was kept.
    for (Entry& e : tracked) {
      if (e.dirty) continue;
      const Mesh* m = mesh_of(e);
      if ((m != nullptr) != e.has_mesh || (m && !same_bounds(m->bounds(), e.mesh_bounds))) mark_dirty(e);
    }
    for (const Handle<Renderer>& h : dirty) {
      Renderer* r = h.get();
      if (!r || r->index_kind_ != kTracked) continue;
      Entry& e = tracked[static_cast<size_t>(r->index_pos_)];
      if (!e.dirty) continue;
      e.dirty = false;
      const Mesh* m = mesh_of(e);
      e.has_mesh = m != nullptr;
      if (m) e.mesh_bounds = m->bounds();
      e.has_box = r->draw_bounds(e.box);
      place(e);
    }
    dirty.clear();
    for (Column& c : columns)
      if (c.box_dirty) column_box(c);
  }

  void place(Entry& e) {
    const int32_t self = e.renderer->index_pos_;
    if (!e.has_box) {
      leave_column(e);
      return;
    }
    const int64_t key = column_key(e.box);
    auto [it, made] = column_of_key.try_emplace(key, static_cast<int32_t>(columns.size()));
    if (made) columns.emplace_back();
    if (e.column != it->second) {
      leave_column(e);
      Column& c = columns[static_cast<size_t>(it->second)];
      e.column = it->second;
      e.column_pos = static_cast<int32_t>(c.members.size());
      c.members.push_back(self);
    }
    columns[static_cast<size_t>(e.column)].box_dirty = true;
  }

  // The box around the members' boxes, grown a little so that rounding can
  // never reject a column one of whose boxes would pass.
  void column_box(Column& c) {
    c.box_dirty = false;
    if (c.members.empty()) return;
    Vector3 mn = tracked[static_cast<size_t>(c.members[0])].box.min();
    Vector3 mx = tracked[static_cast<size_t>(c.members[0])].box.max();
    for (int32_t m : c.members) {
      const Bounds& b = tracked[static_cast<size_t>(m)].box;
      const Vector3 a = b.min(), z = b.max();
      mn = {std::min(mn.x, a.x), std::min(mn.y, a.y), std::min(mn.z, a.z)};
      mx = {std::max(mx.x, z.x), std::max(mx.y, z.y), std::max(mx.z, z.z)};
      // A box that is not finite leaves the column always visited.
      if (!std::isfinite(a.x + a.y + a.z + z.x + z.y + z.z)) {
        c.box = Bounds(Vector3::zero(), Vector3(INFINITY, INFINITY, INFINITY));
        return;
      }
    }
    Bounds box = Bounds::from_min_max(mn, mx);
    const float grow = 1e-4f * (std::fabs(box.center.x) + std::fabs(box.center.y) + std::fabs(box.center.z) +
                                box.extents.x + box.extents.y + box.extents.z) +
                       1e-3f;
    box.extents = box.extents + Vector3(grow, grow, grow);
    c.box = box;
  }

  bool world_hooked_ = false;

  static std::vector<Renderer*> seen_or_visible();
  static void keep_seen(const std::vector<Renderer*>& still_seen);
};

void renderers_where(bool (*may_meet)(const Bounds&, const void*), const void* context,
                     std::vector<RendererCandidate>& out) {
  RendererIndex& index = RendererIndex::get();
  index.refresh();
  for (Renderer* r : index.loose) out.push_back({r, false, {}});
  for (Renderer* r : index.pending) out.push_back({r, false, {}});
  for (const RendererIndex::Column& c : index.columns) {
    if (c.members.empty() || !may_meet(c.box, context)) continue;
    for (int32_t m : c.members) {
      const RendererIndex::Entry& e = index.tracked[static_cast<size_t>(m)];
      if (may_meet(e.box, context)) out.push_back({e.renderer, true, e.box});
    }
  }
}

std::vector<Renderer*> renderers_seen_or_visible() { return RendererIndex::seen_or_visible(); }

void keep_seen(const std::vector<Renderer*>& still_seen) { RendererIndex::keep_seen(still_seen); }

std::vector<Renderer*> RendererIndex::seen_or_visible() {
  RendererIndex& index = RendererIndex::get();
  std::vector<Renderer*> out = index.visible;
  for (const Handle<Renderer>& h : index.seen)
    if (Renderer* r = h.get(); r && r->visible_pos_ < 0) out.push_back(r);
  return out;
}

void RendererIndex::keep_seen(const std::vector<Renderer*>& still_seen) {
  RendererIndex& index = RendererIndex::get();
  for (const Handle<Renderer>& h : index.seen)
    if (Renderer* r = h.get()) r->seen_listed_ = false;
  index.seen.clear();
  for (Renderer* r : still_seen) {
    r->seen_listed_ = true;
    index.seen.emplace_back(r);
  }
}

}  // namespace engine::detail

namespace engine {

Renderer::Renderer() { detail::RendererIndex::get().add(this); }

Renderer::~Renderer() { detail::RendererIndex::get().remove(this); }

void Renderer::mark_seen() {
  visible_this_frame = true;
  if (seen_listed_) return;
  seen_listed_ = true;
  detail::RendererIndex::get().seen.emplace_back(this);
}

void Renderer::set_visible(bool v) {
  visible_ = v;
  auto& list = detail::RendererIndex::get().visible;
  if (v && visible_pos_ < 0) {
    visible_pos_ = static_cast<int32_t>(list.size());
    list.push_back(this);
  } else if (!v && visible_pos_ >= 0) {
    detail::RendererIndex::swap_remove(list, visible_pos_, [](Renderer*& x) { return x; }, &Renderer::visible_pos_);
    visible_pos_ = -1;
  }
}

}  // namespace engine
