#include "engine/anim/skinned_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/graphics.h"
#include "engine/render/quality.h"
#include "engine/render/render_internal.h"
#include "engine/render/shader.h"

namespace engine {

ENGINE_COMPONENT(SkinnedRenderer, "SkinnedRenderer", Renderer);

namespace {

// Palette texture layout: three texels per bone, 256 bones to a row.
constexpr int kBonesPerRow = 256;

// a * b for matrices whose bottom row is (0, 0, 0, 1), as bone poses and
// bind poses are; anything else takes the full product.
Matrix4x4 affine_product(const Matrix4x4& a, const Matrix4x4& b) {
  if (a.m[0][3] != 0 || a.m[1][3] != 0 || a.m[2][3] != 0 || a.m[3][3] != 1 || b.m[0][3] != 0 || b.m[1][3] != 0 ||
      b.m[2][3] != 0 || b.m[3][3] != 1)
    return a * b;
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 3; ++row)
      r.m[c][row] = a.m[0][row] * b.m[c][0] + a.m[1][row] * b.m[c][1] + a.m[2][row] * b.m[c][2];
  for (int row = 0; row < 3; ++row) r.m[3][row] += a.m[3][row];
  r.m[3][3] = 1;
  return r;
}

// How many of a vertex's weights the shader must read to place it as the
// four-weight sum does. The one-weight variant takes the first bone wholly
// and the two-weight one shares the first two by their weights, so each
// matches the sum only when the weights it leaves out are zero and the ones
// it reads add up to one.
int weights_needed(const BoneWeight& w) {
  constexpr float kOne = 1e-6f;
  if (w.weight[2] != 0 || w.weight[3] != 0) return 4;
  if (w.weight[1] != 0) return std::abs(w.weight[0] + w.weight[1] - 1) <= kOne ? 2 : 4;
  return std::abs(w.weight[0] - 1) <= kOne ? 1 : 4;
}

bool empty_box(const Bounds& b) { return b.extents == Vector3::zero() && b.center == Vector3::zero(); }

}  // namespace

SkinnedRenderer::~SkinnedRenderer() {
  if (texture_ && texture_generation_ == Graphics::context_generation() && Graphics::available())
    glDeleteTextures(1, &texture_);
}

Bounds SkinnedRenderer::bounds() const {
  Bounds b;
  if (!draw_bounds(b)) return Bounds(transform()->position(), Vector3::zero());
  return b;
}

bool SkinnedRenderer::draw_bounds(Bounds& out) const {
  const Mesh* m = shared_mesh.get();
  if (!m) return false;
  const bool have_box = !empty_box(local_bounds);
  if (skin_when_offscreen && !bones.empty()) {
    // Around the bones where they are now.
    bool any = false;
    Vector3 mn, mx;
    for (const auto& h : bones) {
      const Transform* t = h.get();
      if (!t) continue;
      const Vector3 p = t->position();
      mn = any ? Vector3(std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)) : p;
      mx = any ? Vector3(std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)) : p;
      any = true;
    }
    if (any) {
      const Vector3 e = have_box ? local_bounds.extents : m->bounds().extents;
      const float grow = std::max({std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)});
      out = Bounds::from_min_max(mn - Vector3::one() * grow, mx + Vector3::one() * grow);
      return true;
    }
  }
  if (!have_box) {
    out = m->bounds().transformed(transform()->local_to_world());
    return true;
  }
  const Transform* root = root_bone ? root_bone.get() : transform();
  out = local_bounds.transformed(root->local_to_world());
  return true;
}

bool SkinnedRenderer::skinned(const Mesh& m) const { return !m.bone_weights_ref().empty() && !bones.empty(); }

void SkinnedRenderer::rebuild_hierarchy() {
  const size_t n = bones.size();
  hierarchy_of_ = bones;
  parents_of_.assign(n, nullptr);
  parent_bone_.assign(n, -1);
  std::unordered_map<const Transform*, int> index;
  index.reserve(n);
  for (size_t i = 0; i < n; ++i)
    if (const Transform* t = bones[i].get()) index.emplace(t, static_cast<int>(i));
  for (size_t i = 0; i < n; ++i) {
    const Transform* t = bones[i].get();
    if (!t) continue;
    parents_of_[i] = t->parent();
    if (auto it = index.find(t->parent()); t->parent() && it != index.end()) parent_bone_[i] = it->second;
  }
  // Parents before children: by the number of bone ancestors.
  std::vector<int> depth(n, 0);
  for (size_t i = 0; i < n; ++i)
    for (int p = parent_bone_[i], guard = 0; p >= 0 && guard < static_cast<int>(n); p = parent_bone_[static_cast<size_t>(p)], ++guard)
      ++depth[i];
  order_.resize(n);
  for (size_t i = 0; i < n; ++i) order_[i] = static_cast<int>(i);
  std::stable_sort(order_.begin(), order_.end(),
                   [&](int a, int b) { return depth[static_cast<size_t>(a)] < depth[static_cast<size_t>(b)]; });
}

bool SkinnedRenderer::update_palette() {
  Mesh* m = shared_mesh.get();
  if (!m || !skinned(*m)) return false;
  // Every bone index must name one of the bones (the shader reads all four).
  if (checked_mesh_ != m || checked_version_ != m->version() || checked_bones_ != bones.size()) {
    checked_mesh_ = m;
    checked_version_ = m->version();
    checked_bones_ = bones.size();
    int32_t highest = 0;
    mesh_weights_ = 1;
    for (const BoneWeight& w : m->bone_weights_ref()) {
      for (int32_t i : w.index) highest = std::max(highest, i);
      mesh_weights_ = std::max(mesh_weights_, weights_needed(w));
    }
    checked_ok_ = highest < static_cast<int32_t>(bones.size()) && m->bone_weights_ref().size() == m->vertices_ref().size();
    if (!checked_ok_ && !bad_logged_) {
      bad_logged_ = true;
      log::error("skinned renderer {}: mesh {} names bone {} (or has {} weights for {} vertices) but has {} bones; "
                 "it is not drawn",
                 scene_object() ? scene_object()->path() : std::string(), m->name(), highest,
                 m->bone_weights_ref().size(), m->vertices_ref().size(), bones.size());
    }
  }
  if (!checked_ok_) return false;

  const size_t n = bones.size();
  // The bones' objects lie all over memory: each is read once, the next few
  // fetched ahead while one is worked on.
  bool same = hierarchy_of_.size() == n;
  pointers_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Transform* t = bones[i].get();
    pointers_[i] = t;
    same = same && bones[i] == hierarchy_of_[i];
  }
  constexpr size_t kAhead = 6;
  for (size_t i = 0; same && i < n; ++i) {
    if (i + kAhead < n && pointers_[i + kAhead]) __builtin_prefetch(pointers_[i + kAhead]);
    same = !pointers_[i] || pointers_[i]->parent() == parents_of_[i];
  }
  if (!same) {
    rebuild_hierarchy();
    cached_ = false;
  }
  if (cached_mesh_ != m || cached_version_ != m->version()) {
    cached_mesh_ = m;
    cached_version_ = m->version();
    cached_ = false;
  }

  // Only bones whose pose changed since the last palette are computed again:
  // a bone below another bone by its local pose and its parent's, the others
  // by their world matrix. Nothing changed, nothing is uploaded.
  world_.resize(n);
  palette_.resize(n);
  locals_.resize(n);
  moved_.assign(n, 0);
  const auto& binds = m->bind_poses_ref();
  bool any = !cached_;
  std::optional<Matrix4x4> own;
  for (int i : order_) {
    const auto k = static_cast<size_t>(i);
    const Transform* t = pointers_[k];
    const int p = parent_bone_[k];
    if (!t) {
      if (!own) own = transform()->local_to_world();
      moved_[k] = !cached_ || !(world_[k] == *own);
      world_[k] = *own;
      palette_[k] = *own;
      any = any || moved_[k];
      continue;
    }
    if (p >= 0 && pointers_[static_cast<size_t>(p)]) {
      const BoneLocal now{t->local_position(), t->local_rotation(), t->local_scale()};
      BoneLocal& was = locals_[k];
      if (cached_ && !moved_[static_cast<size_t>(p)] && now.position == was.position &&
          now.rotation == was.rotation && now.scale == was.scale)
        continue;
      was = now;
      world_[k] = affine_product(world_[static_cast<size_t>(p)], Matrix4x4::trs(now.position, now.rotation, now.scale));
    } else {
      const Matrix4x4 w = t->local_to_world();
      if (cached_ && w == world_[k]) continue;
      world_[k] = w;
    }
    moved_[k] = 1;
    any = true;
    palette_[k] = k < binds.size() ? affine_product(world_[k], binds[k]) : world_[k];
  }
  cached_ = true;
  epoch_ = detail::skin_epoch();
  if (Graphics::available() && (any || !texture_ || texture_generation_ != Graphics::context_generation())) upload();
  return true;
}

bool SkinnedRenderer::ensure_palette() {
  if (epoch_ == detail::skin_epoch() && checked_ok_ && texture_ && texture_generation_ == Graphics::context_generation())
    return true;
  return update_palette();
}

void SkinnedRenderer::upload() {
  const int n = static_cast<int>(palette_.size());
  if (n == 0) return;
  const int width = 3 * std::min(n, kBonesPerRow), height = (n + kBonesPerRow - 1) / kBonesPerRow;
  std::vector<float> texels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f);
  for (int b = 0; b < n; ++b) {
    const Matrix4x4& m = palette_[static_cast<size_t>(b)];
    const int x = (b % kBonesPerRow) * 3, y = b / kBonesPerRow;
    for (int r = 0; r < 3; ++r) {
      float* out = &texels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x + r)) * 4];
      for (int c = 0; c < 4; ++c) out[c] = m.at(r, c);
    }
  }
  if (texture_generation_ != Graphics::context_generation()) texture_ = 0;
  glActiveTexture(GL_TEXTURE0);
  if (!texture_ || width != texture_width_ || height != texture_height_) {
    if (!texture_) glGenTextures(1, &texture_);
    texture_generation_ = Graphics::context_generation();
    texture_width_ = width;
    texture_height_ = height;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_FLOAT, texels.data());
  }
  // Unit 0's binding changed behind the state cache's back.
  detail::invalidate_state_cache();
}

void SkinnedRenderer::collect(std::vector<detail::DrawItem>& out) {
  Mesh* m = shared_mesh.get();
  if (!m || materials_.empty()) return;
  const bool skin = skinned(*m);
  if (skin && !ensure_palette()) return;
  const Matrix4x4 matrix = skin ? Matrix4x4::identity() : transform()->local_to_world();
  // A mesh that needs fewer weights than the quality allows is drawn with
  // fewer: the same picture, fewer palette reads per vertex.
  const int variant = skin ? skin_variant(std::min(Quality::current().bones_per_vertex, mesh_weights_)) : 0;
  collect_submesh_draws(*m, matrix, out, variant, skin ? texture_ : 0);
}

void SkinnedRenderer::collect_draws(const detail::CameraView&, std::vector<detail::DrawItem>& out) { collect(out); }

void SkinnedRenderer::collect_shadow_draws(std::vector<detail::DrawItem>& out) { collect(out); }

}  // namespace engine
