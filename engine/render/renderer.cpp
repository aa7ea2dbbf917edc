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
// The side of a leaf cell of the index's grid, in world units; a node of
// level k covers 2^k x 2^k leaves, the top level kLevels - 1.
constexpr float kLeafSize = 32.0f;
constexpr int kLevels = 8;
// The leaf for boxes whose centre is not a finite point.
constexpr int64_t kNowhere = INT64_MIN;

bool same_bounds(const Bounds& a, const Bounds& b) {
  return a.center.x == b.center.x && a.center.y == b.center.y && a.center.z == b.center.z &&
         a.extents.x == b.extents.x && a.extents.y == b.extents.y && a.extents.z == b.extents.z;
}

bool finite_box(const Vector3& a, const Vector3& z) { return std::isfinite(a.x + a.y + a.z + z.x + z.y + z.z); }

// The leaf cell of a box's centre, or false for a centre that is not a finite point.
bool leaf_cell(const Bounds& b, int64_t& x, int64_t& z) {
  const float fx = std::floor(b.center.x / kLeafSize), fz = std::floor(b.center.z / kLeafSize);
  if (!(std::fabs(fx) < 1e9f) || !(std::fabs(fz) < 1e9f)) return false;
  x = static_cast<int64_t>(fx);
  z = static_cast<int64_t>(fz);
  return true;
}

int64_t node_key(int level, int64_t x, int64_t z) {
  // Arithmetic shifts: a floor division of negative cells too.
  const int64_t nx = x >> level, nz = z >> level;
  return (static_cast<int64_t>(level) << 56) ^ ((nx & 0xFFFFFFF) << 28) ^ (nz & 0xFFFFFFF);
}
}  // namespace

struct RendererIndex {
  struct Entry {
    Renderer* renderer = nullptr;
    // The object's holder as last found (found again when any holder was
    // made or went), and the mesh and its box the entry's box was made with.
    MeshHolder* holder = nullptr;
    bool holder_known = false;
    const Mesh* mesh = nullptr;
    Bounds mesh_bounds;
    bool has_box = false;
    Bounds box;
    bool dirty = true;
    int32_t leaf = -1;
    int32_t leaf_pos = -1;
  };
  // A square of the grid: a leaf holds entries, a node above holds the
  // nodes of the level below. Its box holds every box below it (it may be
  // larger than they need: it shrinks when something leaves); a box that is
  // not finite leaves the node always visited.
  struct Node {
    int level = 0;
    int32_t parent = -1;
    std::vector<int32_t> members;   // entries (leaves)
    std::vector<int32_t> children;  // nodes (above the leaves)
    bool has_box = false;
    bool unbounded = false;
    Vector3 mn, mx;
    Bounds box;  // mn..mx, grown a little
    bool shrink = false;  // listed in `shrinking`
  };

  std::vector<Renderer*> pending, loose;
  std::vector<Entry> tracked;
  std::vector<Handle<Renderer>> dirty;
  std::vector<Node> nodes;
  std::vector<int32_t> top;  // the nodes of the top level
  std::unordered_map<int64_t, int32_t> node_of_key;
  // Leaves something left, whose boxes (and their parents') are made again.
  std::vector<int32_t> shrinking;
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

  void leave_leaf(Entry& e) {
    if (e.leaf < 0) return;
    Node& n = nodes[static_cast<size_t>(e.leaf)];
    const int32_t moved = n.members.back();
    n.members[static_cast<size_t>(e.leaf_pos)] = moved;
    tracked[static_cast<size_t>(moved)].leaf_pos = e.leaf_pos;
    n.members.pop_back();
    if (!n.shrink) {
      n.shrink = true;
      shrinking.push_back(e.leaf);
    }
    e.leaf = -1;
    e.leaf_pos = -1;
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
        leave_leaf(tracked[static_cast<size_t>(pos)]);
        if (Transform* t = r->transform()) t->watch_world(-1);
        const int32_t last = static_cast<int32_t>(tracked.size()) - 1;
        if (pos != last) {
          Entry& moved = tracked[static_cast<size_t>(last)];
          if (moved.leaf >= 0) nodes[static_cast<size_t>(moved.leaf)].members[static_cast<size_t>(moved.leaf_pos)] = pos;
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
    if (!e.holder_known) {
      e.holder = e.renderer->get_component<MeshHolder>();
      e.holder_known = true;
    }
    MeshHolder* h = e.holder;
    return h && h->shared_mesh ? h->shared_mesh.get() : nullptr;
  }

  void refresh() {
    if (!world_hooked_) {
      Transform::set_world_changed(&RendererIndex::world_changed);
      world_hooked_ = true;
    }
    classify_pending();
    // A mesh swapped, or its box changed, since the box was kept: the boxes
    // of the meshes are looked at only when some mesh's box moved.
    if (MeshHolder::holder_changes() != holders_seen_) {
      holders_seen_ = MeshHolder::holder_changes();
      for (Entry& e : tracked) e.holder_known = false;
    }
    const bool boxes_moved = Mesh::bounds_changes() != bounds_seen_;
    bounds_seen_ = Mesh::bounds_changes();
    for (Entry& e : tracked) {
      if (e.dirty) continue;
      const Mesh* m = mesh_of(e);
      if (m != e.mesh || (m && boxes_moved && !same_bounds(m->bounds(), e.mesh_bounds))) mark_dirty(e);
    }
    for (const Handle<Renderer>& h : dirty) {
      Renderer* r = h.get();
      if (!r || r->index_kind_ != kTracked) continue;
      Entry& e = tracked[static_cast<size_t>(r->index_pos_)];
      if (!e.dirty) continue;
      e.dirty = false;
      const Mesh* m = mesh_of(e);
      e.mesh = m;
      if (m) e.mesh_bounds = m->bounds();
      e.has_box = r->draw_bounds(e.box);
      place(e);
    }
    dirty.clear();
    // Leaves first, then each level above: a parent is made after its children.
    std::vector<int32_t> redo = std::move(shrinking);
    shrinking.clear();
    for (size_t i = 0; i < redo.size(); ++i) {
      Node& n = nodes[static_cast<size_t>(redo[i])];
      n.shrink = false;
      remake_box(n);
      if (n.parent >= 0 && !nodes[static_cast<size_t>(n.parent)].shrink) {
        nodes[static_cast<size_t>(n.parent)].shrink = true;
        redo.push_back(n.parent);
      }
    }
  }

  // The node of a level for a leaf cell, made (with the nodes above it) when missing.
  int32_t node_for(int level, int64_t x, int64_t z) {
    const int64_t key = node_key(level, x, z);
    auto found = node_of_key.find(key);
    if (found != node_of_key.end()) return found->second;
    const int32_t parent = level + 1 < kLevels ? node_for(level + 1, x, z) : -1;
    const int32_t self = static_cast<int32_t>(nodes.size());
    node_of_key.emplace(key, self);
    Node n;
    n.level = level;
    n.parent = parent;
    nodes.push_back(std::move(n));
    if (parent >= 0) nodes[static_cast<size_t>(parent)].children.push_back(self);
    else top.push_back(self);
    return self;
  }

  int32_t leaf_for(const Bounds& b) {
    int64_t x = 0, z = 0;
    if (leaf_cell(b, x, z)) return node_for(0, x, z);
    // Centres that are not finite share one leaf, directly at the top.
    auto found = node_of_key.find(kNowhere);
    if (found != node_of_key.end()) return found->second;
    const int32_t self = static_cast<int32_t>(nodes.size());
    node_of_key.emplace(kNowhere, self);
    nodes.emplace_back();
    top.push_back(self);
    return self;
  }

  void place(Entry& e) {
    const int32_t self = e.renderer->index_pos_;
    if (!e.has_box) {
      leave_leaf(e);
      return;
    }
    const int32_t leaf = leaf_for(e.box);
    if (e.leaf != leaf) {
      leave_leaf(e);
      Node& n = nodes[static_cast<size_t>(leaf)];
      e.leaf = leaf;
      e.leaf_pos = static_cast<int32_t>(n.members.size());
      n.members.push_back(self);
    }
    // The box only grows here; a box left behind shrinks when its leaf is made again.
    const Vector3 a = e.box.min(), z = e.box.max();
    const bool finite = finite_box(a, z);
    for (int32_t i = leaf; i >= 0; i = nodes[static_cast<size_t>(i)].parent)
      if (!grow(nodes[static_cast<size_t>(i)], a, z, finite)) break;
  }

  // Grows a node's box to hold a..z; false when it held it already.
  static bool grow(Node& n, const Vector3& a, const Vector3& z, bool finite) {
    if (n.unbounded) return false;
    if (!finite) {
      n.unbounded = true;
      n.has_box = true;
      return true;
    }
    if (n.has_box && a.x >= n.mn.x && a.y >= n.mn.y && a.z >= n.mn.z && z.x <= n.mx.x && z.y <= n.mx.y &&
        z.z <= n.mx.z)
      return false;
    if (!n.has_box) {
      n.mn = a;
      n.mx = z;
      n.has_box = true;
    } else {
      n.mn = {std::min(n.mn.x, a.x), std::min(n.mn.y, a.y), std::min(n.mn.z, a.z)};
      n.mx = {std::max(n.mx.x, z.x), std::max(n.mx.y, z.y), std::max(n.mx.z, z.z)};
    }
    set_grown_box(n);
    return true;
  }

  // The box around mn..mx, grown a little so that rounding can never reject
  // a node one of whose boxes would pass.
  static void set_grown_box(Node& n) {
    Bounds box = Bounds::from_min_max(n.mn, n.mx);
    const float g = 1e-4f * (std::fabs(box.center.x) + std::fabs(box.center.y) + std::fabs(box.center.z) +
                             box.extents.x + box.extents.y + box.extents.z) +
                    1e-3f;
    box.extents = box.extents + Vector3(g, g, g);
    n.box = box;
  }

  // The box made again from what is below the node.
  void remake_box(Node& n) {
    n.has_box = false;
    n.unbounded = false;
    auto take = [&](const Vector3& a, const Vector3& z, bool finite) {
      if (!finite) {
        n.unbounded = true;
        n.has_box = true;
        return;
      }
      if (!n.has_box) {
        n.mn = a;
        n.mx = z;
        n.has_box = true;
        return;
      }
      n.mn = {std::min(n.mn.x, a.x), std::min(n.mn.y, a.y), std::min(n.mn.z, a.z)};
      n.mx = {std::max(n.mx.x, z.x), std::max(n.mx.y, z.y), std::max(n.mx.z, z.z)};
    };
    for (int32_t m : n.members) {
      const Bounds& b = tracked[static_cast<size_t>(m)].box;
      const Vector3 a = b.min(), z = b.max();
      take(a, z, finite_box(a, z));
      if (n.unbounded) return;
    }
    for (int32_t c : n.children) {
      const Node& child = nodes[static_cast<size_t>(c)];
      if (!child.has_box) continue;
      take(child.mn, child.mx, !child.unbounded);
      if (n.unbounded) return;
    }
    if (n.has_box) set_grown_box(n);
  }

  bool world_hooked_ = false;
  uint64_t holders_seen_ = UINT64_MAX;
  uint64_t bounds_seen_ = UINT64_MAX;

  static std::vector<Renderer*> seen_or_visible();
  static void keep_seen(const std::vector<Renderer*>& still_seen);
};

void renderers_where(bool (*may_meet)(const Bounds&, const void*), const void* context,
                     std::vector<RendererCandidate>& out) {
  RendererIndex& index = RendererIndex::get();
  index.refresh();
  for (Renderer* r : index.loose) out.push_back({r, false, {}});
  for (Renderer* r : index.pending) out.push_back({r, false, {}});
  // Down from the top nodes, into those whose box may meet.
  std::vector<int32_t> stack(index.top.rbegin(), index.top.rend());
  while (!stack.empty()) {
    const RendererIndex::Node& n = index.nodes[static_cast<size_t>(stack.back())];
    stack.pop_back();
    if (!n.has_box || (!n.unbounded && !may_meet(n.box, context))) continue;
    for (int32_t m : n.members) {
      const RendererIndex::Entry& e = index.tracked[static_cast<size_t>(m)];
      if (may_meet(e.box, context)) out.push_back({e.renderer, true, e.box});
    }
    for (auto c = n.children.rbegin(); c != n.children.rend(); ++c) stack.push_back(*c);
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
