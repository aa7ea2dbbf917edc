/*
 * Holds mesh data on the CPU, uploads it to OpenGL when it is first bound, and draws it by
 * submesh. Setters replace whole arrays and give the mesh a new version; bind compares that
 * version with the uploaded one, checks the data and refills the buffers only when they differ.
 * Drawing uses the index ranges that bind recorded, so bind must succeed first. Separate counters
 * tell outside caches when bounds or holders may have changed. Meshes can also be generated,
 * merged from placed parts, or copied for a holder that wants its own.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/graphics.h"

namespace engine {

ENGINE_COMPONENT(MeshHolder, "MeshHolder", Component);

namespace {
// Grows whenever some mesh's bounds may have changed or a mesh is destroyed. A cache can keep the
// last number it saw and rebuild when it differs.
uint64_t g_bounds_changes = 0;
uint64_t g_holder_changes = 0;
}  // namespace

uint64_t Mesh::bounds_changes() { return g_bounds_changes; }

// The version stays as it is, because bounds are not part of the uploaded data. A later
// set_vertices replaces these bounds with computed ones.
void Mesh::set_bounds(Bounds b) {
  bounds_ = b;
  ++g_bounds_changes;
}

// Creation and destruction both count upwards, so removing one holder and adding another still
// shows as a change of 2. The number is not how many holders exist.
MeshHolder::MeshHolder() { ++g_holder_changes; }
MeshHolder::~MeshHolder() { ++g_holder_changes; }
uint64_t MeshHolder::holder_changes() { return g_holder_changes; }

Mesh::~Mesh() {
  // Another mesh may be made where this one was.
  ++g_bounds_changes;
  // Buffer names mean something only in the context that made them. After a context change the
  // same numbers could belong to other objects, so they are not deleted.
  if (gpu_.vao && gpu_.generation == Graphics::context_generation() && Graphics::available()) {
    glDeleteVertexArrays(1, &gpu_.vao);
    glDeleteBuffers(1, &gpu_.vbo);
    glDeleteBuffers(1, &gpu_.ibo);
  }
}

// Versions are numbered across all meshes, so that a mesh and its version
// name one content even when a new mesh takes the address of a freed one.
void Mesh::touch() {
  static std::atomic<uint32_t> last{0};
  version_ = ++last;
}

void Mesh::set_vertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  recalculate_bounds();
  touch();
}
// Lengths are not compared with the vertex count here, so arrays can be replaced one at a time;
// validate checks them together before an upload.
void Mesh::set_normals(std::vector<Vector3> v) { normals_ = std::move(v); touch(); }
void Mesh::set_tangents(std::vector<Vector4> v) { tangents_ = std::move(v); touch(); }
void Mesh::set_colors(std::vector<Color> v) { colors_ = std::move(v); touch(); }
void Mesh::set_uv(std::vector<Vector2> v) { uv_ = std::move(v); touch(); }
void Mesh::set_uv2(std::vector<Vector2> v) { uv2_ = std::move(v); touch(); }
void Mesh::set_bone_weights(std::vector<BoneWeight> v) { bone_weights_ = std::move(v); touch(); }
void Mesh::set_bind_poses(std::vector<Matrix4x4> v) { bind_poses_ = std::move(v); touch(); }

std::vector<std::array<uint8_t, 4>> Mesh::colors_rgba8() const {
  std::vector<std::array<uint8_t, 4>> out;
  out.reserve(colors_.size());
  // Clamping comes before the cast, since a value outside 0..255 would wrap in a byte. 1.5 gives
  // 255, and 0.5 gives 127.5, which rounds to 128.
  auto b = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  for (const Color& c : colors_) out.push_back({b(c.r), b(c.g), b(c.b), b(c.a)});
  return out;
}

void Mesh::set_colors_rgba8(const std::vector<std::array<uint8_t, 4>>& v) {
  colors_.clear();
  colors_.reserve(v.size());
  for (const auto& c : v) colors_.push_back({c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f});
  touch();
}

void Mesh::set_submesh_count(int n) {
  // At least one submesh remains, even for zero or a negative count. Shrinking discards the
  // indices of the submeshes cut off; growing adds empty ones.
  submeshes_.resize(static_cast<size_t>(std::max(1, n)));
  touch();
}

void Mesh::set_triangles(std::vector<uint32_t> indices, int submesh) {
  if (submesh < 0) return;
  // Skipped slots become empty submeshes: setting submesh 3 on a mesh with one submesh leaves
  // four, with 1 and 2 empty.
  if (static_cast<size_t>(submesh) >= submeshes_.size()) submeshes_.resize(static_cast<size_t>(submesh) + 1);
  submeshes_[static_cast<size_t>(submesh)] = std::move(indices);
  touch();
}

std::vector<uint32_t> Mesh::triangles(int submesh) const {
  if (submesh < 0 || static_cast<size_t>(submesh) >= submeshes_.size()) return {};
  return submeshes_[static_cast<size_t>(submesh)];
}

// Avoids the copy that triangles makes. The reference is good only until the submeshes are next
// changed; a bad number gives a shared empty list.
const std::vector<uint32_t>& Mesh::triangles_ref(int submesh) const {
  static const std::vector<uint32_t> empty;
  if (submesh < 0 || static_cast<size_t>(submesh) >= submeshes_.size()) return empty;
  return submeshes_[static_cast<size_t>(submesh)];
}

// Does not call touch, so callers that changed the vertices must do so themselves.
void Mesh::recalculate_bounds() {
  ++g_bounds_changes;
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const Vector3& v : vertices_) {
    mn = {std::min(mn.x, v.x), std::min(mn.y, v.y), std::min(mn.z, v.z)};
    mx = {std::max(mx.x, v.x), std::max(mx.y, v.y), std::max(mx.z, v.z)};
  }
  bounds_ = Bounds::from_min_max(mn, mx);
}

void Mesh::recalculate_normals() {
  std::vector<Vector3> n(vertices_.size());
  for (const auto& tris : submeshes_)
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
      if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
      // Clockwise front faces in a left-handed world: this points out of the front.
      Vector3 f = cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      // The cross product is left unnormalized, so its length, twice the triangle's area, weights
      // the sum: large triangles bend a shared vertex's normal more than small ones. For the first
      // triangle of quad() the edges are (0, 1, 0) and (1, 1, 0), giving (0, 0, -1).
      n[a] += f;
      n[b] += f;
      n[c] += f;
    }
  for (auto& v : n) v = v.normalized();
  normals_ = std::move(n);
  touch();
}

void Mesh::clear() {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  colors_.clear();
  uv_.clear();
  uv2_.clear();
  bone_weights_.clear();
  bind_poses_.clear();
  // One empty submesh stays, so submesh 0 exists even in a cleared mesh.
  submeshes_.assign(1, {});
  bounds_ = Bounds();
  ++g_bounds_changes;
  touch();
}

bool Mesh::validate() {
  // The result is remembered per version, so binding an unchanged mesh each frame does not walk
  // its indices again.
  if (validated_version_ == version_) return valid_;
  validated_version_ = version_;
  const size_t n = vertices_.size();
  // An empty array means the attribute is absent, which is allowed; otherwise there must be
  // exactly one entry per vertex.
  auto ok = [n](size_t size) { return size == 0 || size == n; };
  const char* problem = nullptr;
  if (!ok(normals_.size())) problem = "normals";
  else if (!ok(tangents_.size())) problem = "tangents";
  else if (!ok(colors_.size())) problem = "colours";
  else if (!ok(uv_.size())) problem = "uv";
  else if (!ok(uv2_.size())) problem = "uv2";
  else if (!ok(bone_weights_.size())) problem = "bone weights";
  for (const BoneWeight& w : bone_weights_) {
    if (problem) break;
    for (int32_t i : w.index)
      if (i < 0) {
        problem = "bone weights (negative bone index)";
        break;
      }
  }
  if (!problem)
    for (const auto& tris : submeshes_) {
      if (tris.size() % 3 != 0) problem = "triangle indices (not a multiple of 3)";
      for (uint32_t i : tris)
        if (i >= n) {
          problem = "triangle indices (out of range)";
          break;
        }
      if (problem) break;
    }
  valid_ = problem == nullptr;
  // Logged once in the mesh's lifetime, so a bad mesh that is bound every frame does not flood the
  // log.
  if (!valid_ && !invalid_logged_) {
    invalid_logged_ = true;
    log::error("mesh {}: {} do not match its {} vertices; it is not drawn", name(), problem, n);
  }
  return valid_;
}

// True means the vertex array is bound and its buffers match the current version. On false nothing
// has been bound, and the caller must not draw.
bool Mesh::bind() {
  if (!Graphics::available() || !validate() || vertices_.empty()) return false;
  if (gpu_.generation != Graphics::context_generation()) {
    gpu_ = Gpu{};  // objects of a context that is gone
  }
  if (!gpu_.vao) {
    gpu_.generation = Graphics::context_generation();
    glGenVertexArrays(1, &gpu_.vao);
    glGenBuffers(1, &gpu_.vbo);
    glGenBuffers(1, &gpu_.ibo);
  }
  glBindVertexArray(gpu_.vao);
  if (gpu_.version == version_) return true;

  // One buffer, one section per attribute: 0 position, 1 normal, 2 tangent,
  // 3 colour, 4 uv, 5 uv2, 6 bone indices (as floats, exact up to 2^24),
  // 7 bone weights.
  const size_t n = vertices_.size();
  // The sections below point into these two vectors, so they must stay alive and unresized until
  // the upload is done.
  std::vector<float> bone_indices, bone_shares;
  bone_indices.reserve(bone_weights_.size() * 4);
  bone_shares.reserve(bone_weights_.size() * 4);
  for (const BoneWeight& w : bone_weights_)
    for (int k = 0; k < 4; ++k) {
      bone_indices.push_back(static_cast<float>(w.index[static_cast<size_t>(k)]));
      bone_shares.push_back(w.weight[static_cast<size_t>(k)]);
    }
  struct Section {
    const void* data;
    size_t bytes;
    int components;
  } sections[8] = {
      {vertices_.data(), n * sizeof(Vector3), 3},
      {normals_.data(), normals_.size() * sizeof(Vector3), 3},
      {tangents_.data(), tangents_.size() * sizeof(Vector4), 4},
      {colors_.data(), colors_.size() * sizeof(Color), 4},
      {uv_.data(), uv_.size() * sizeof(Vector2), 2},
      {uv2_.data(), uv2_.size() * sizeof(Vector2), 2},
      {bone_indices.data(), bone_indices.size() * sizeof(float), 4},
      {bone_shares.data(), bone_shares.size() * sizeof(float), 4},
  };
  size_t total = 0;
  for (auto& s : sections) total += s.bytes;
  glBindBuffer(GL_ARRAY_BUFFER, gpu_.vbo);
  // Allocates the full size without data; the loop then fills it section by section. With tightly
  // packed floats, 4 vertices with normals and uv put positions at byte 0, normals at 48 and uv at
  // 96, 128 bytes in all.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, dynamic_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  size_t offset = 0;
  for (GLuint i = 0; i < 8; ++i) {
    const auto& s = sections[i];
    if (s.bytes == 0) {
      // The vertex array remembers enabled attributes, so one that an earlier version had must be
      // switched off, or draws would go on reading its old place in the buffer.
      glDisableVertexAttribArray(i);
      continue;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(s.bytes), s.data);
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, s.components, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
    offset += s.bytes;
  }
  // Missing attributes read these constants.
  if (normals_.empty()) glVertexAttrib3f(1, 0, 0, -1);
  if (tangents_.empty()) glVertexAttrib4f(2, 1, 0, 0, 1);
  if (colors_.empty()) glVertexAttrib4f(3, 1, 1, 1, 1);
  if (uv_.empty()) glVertexAttrib2f(4, 0, 0);
  if (uv2_.empty()) glVertexAttrib2f(5, 0, 0);
  // Without weights every vertex follows bone 0 fully.
  if (bone_weights_.empty()) {
    glVertexAttrib4f(6, 0, 0, 0, 0);
    glVertexAttrib4f(7, 1, 0, 0, 0);
  }

  gpu_.index32 = uses_32bit_indices();
  size_t count = 0;
  for (const auto& t : submeshes_) count += t.size();
  const size_t index_size = gpu_.index32 ? 4 : 2;
  std::vector<uint8_t> indices(count * index_size);
  gpu_.offsets.clear();
  gpu_.counts.clear();
  size_t at = 0;
  for (const auto& t : submeshes_) {
    // Offsets count indices, not bytes. Submeshes of 6 and 3 indices start at 0 and 6, and drawing
    // turns the 6 into byte 12 for 16-bit indices or 24 for 32-bit ones.
    gpu_.offsets.push_back(at);
    gpu_.counts.push_back(t.size());
    for (uint32_t i : t) {
      if (gpu_.index32) {
        std::memcpy(&indices[at * 4], &i, 4);
      } else {
        auto s = static_cast<uint16_t>(i);
        std::memcpy(&indices[at * 2], &s, 2);
      }
      ++at;
    }
  }
  // The vertex array records this binding, so it must be bound here; later binds then bring the
  // index buffer along.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size()), indices.data(),
               dynamic_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  // Set last, once all data is uploaded, as this is what lets the next bind return early.
  gpu_.version = version_;
  return true;
}

int Mesh::draw_submesh(int submesh) { return draw_submesh_instanced(submesh, 1); }

// Draws from the vertex array now bound, so call bind on this mesh just before. The result counts
// one instance's triangles: 6 indices drawn 10 times return 2.
int Mesh::draw_submesh_instanced(int submesh, int instances) {
  if (submesh < 0 || static_cast<size_t>(submesh) >= gpu_.counts.size() || instances <= 0) return 0;
  size_t count = gpu_.counts[static_cast<size_t>(submesh)];
  if (count == 0) return 0;
  size_t index_size = gpu_.index32 ? 4 : 2;
  const GLenum type = gpu_.index32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
  const auto* offset = reinterpret_cast<const void*>(gpu_.offsets[static_cast<size_t>(submesh)] * index_size);
  if (instances == 1) glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), type, offset);
  else glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), type, offset, instances);
  return static_cast<int>(count / 3);
}

std::shared_ptr<Mesh> Mesh::quad() {
  auto m = std::make_shared<Mesh>();
  m->set_name("Quad");
  m->set_vertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  m->set_normals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  m->set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m->set_triangles({0, 1, 2, 0, 2, 3});
  return m;
}

// Faces do not share corners, because each needs its own normal and uv: 6 faces of 4 vertices make
// 24 vertices and 36 indices.
std::shared_ptr<Mesh> Mesh::cube() {
  auto m = std::make_shared<Mesh>();
  m->set_name("Cube");
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;
  // Each face: its outward normal and two axes (right, up) as seen from outside.
  const Vector3 faces[6][3] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const auto& f : faces) {
    auto base = static_cast<uint32_t>(v.size());
    Vector3 c = f[0] * 0.5f, r = f[1] * 0.5f, u = f[2] * 0.5f;
    // Corners run lower left, upper left, upper right, lower right as seen from outside, which
    // makes both triangles clockwise. The first face starts at (-0.5, -0.5, -0.5).
    v.push_back(c - r - u);
    v.push_back(c - r + u);
    v.push_back(c + r + u);
    v.push_back(c + r - u);
    for (int i = 0; i < 4; ++i) n.push_back(f[0]);
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  m->set_vertices(std::move(v));
  m->set_normals(std::move(n));
  m->set_uv(std::move(uv));
  m->set_triangles(std::move(t));
  return m;
}

std::shared_ptr<Mesh> Mesh::combine(std::span<const MeshPart> parts, bool merge_submeshes, bool use_matrices) {
  auto m = std::make_shared<Mesh>();
  m->set_name("Combined Mesh");
  m->combine_meshes(parts, merge_submeshes, use_matrices);
  return m;
}

// Everything is gathered in local arrays and moved in at the end, so this mesh may itself be one
// of the parts. Parts without a mesh are skipped. A part brings all its vertices even when only
// one of its submeshes is chosen.
void Mesh::combine_meshes(std::span<const MeshPart> parts, bool merge_submeshes, bool use_matrices) {
  // Which arrays any part has; the others stay empty.
  bool normals = false, tangents = false, colors = false, uv = false, uv2 = false, weights = false, poses = false;
  size_t vertex_total = 0;
  for (const MeshPart& p : parts) {
    if (!p.mesh) continue;
    normals |= !p.mesh->normals_.empty();
    tangents |= !p.mesh->tangents_.empty();
    colors |= !p.mesh->colors_.empty();
    uv |= !p.mesh->uv_.empty();
    uv2 |= !p.mesh->uv2_.empty();
    weights |= !p.mesh->bone_weights_.empty();
    poses |= !p.mesh->bind_poses_.empty();
    vertex_total += p.mesh->vertices_.size();
  }
  std::vector<Vector3> v, n;
  std::vector<Vector4> t;
  std::vector<Color> c;
  std::vector<Vector2> u, u2;
  std::vector<BoneWeight> bw;
  std::vector<Matrix4x4> bp;
  std::vector<std::vector<uint32_t>> subs;
  v.reserve(vertex_total);
  for (const MeshPart& p : parts) {
    if (!p.mesh) continue;
    const Mesh& src = *p.mesh;
    const size_t count = src.vertices_.size();
    // Added to the part's indices to reach its vertices in the joined array: after a first part of
    // 4 vertices, index 2 of the second becomes 6.
    const auto base = static_cast<uint32_t>(v.size());
    const Matrix4x4 place = use_matrices ? p.matrix : Matrix4x4::identity();
    // Normals turn with the inverse transpose, so scaled parts stay lit right.
    const Matrix4x4 turn = place.inverse().transpose();
    for (const Vector3& x : src.vertices_) v.push_back(place.multiply_point3x4(x));
    // An array a part lacks (or has at the wrong length) gets neutral values.
    auto fill = [count](const auto& from, auto& to, auto neutral, auto convert) {
      if (from.size() == count)
        for (const auto& x : from) to.push_back(convert(x));
      else
        to.resize(to.size() + count, neutral);
    };
    // Once one part has an array, every part adds an entry per vertex to it, which keeps the
    // lengths equal as validate demands.
    if (normals)
      fill(src.normals_, n, Vector3(0, 0, -1), [&](Vector3 x) { return turn.multiply_vector(x).normalized(); });
    if (tangents)
      fill(src.tangents_, t, Vector4(1, 0, 0, 1), [&](Vector4 x) {
        // Tangents lie along the surface, so they turn with the placement itself rather than the
        // inverse transpose; w is carried over unchanged.
        Vector3 d = place.multiply_vector({x.x, x.y, x.z}).normalized();
        return Vector4(d.x, d.y, d.z, x.w);
      });
    if (colors) fill(src.colors_, c, Color::white(), [](Color x) { return x; });
    if (uv) fill(src.uv_, u, Vector2(), [](Vector2 x) { return x; });
    if (uv2) fill(src.uv2_, u2, Vector2(), [](Vector2 x) { return x; });
    if (weights) {
      // Vertices without weights follow the part's first bone fully, not bone 0 of the whole mesh.
      BoneWeight none;
      none.weight = {1, 0, 0, 0};
      none.index = {p.bone_offset, p.bone_offset, p.bone_offset, p.bone_offset};
      fill(src.bone_weights_, bw, none, [&](BoneWeight w) {
        for (auto& i : w.index) i += p.bone_offset;
        return w;
      });
    }
    if (poses && !src.bind_poses_.empty()) {
      // The part's vertices were moved by `place`: its bones must first undo that.
      const Matrix4x4 undo = place.inverse();
      const size_t at = static_cast<size_t>(std::max(0, p.bone_offset));
      // Bones before this part that have no pose yet get the identity. With an empty list and
      // offset 3, two poses land in slots 3 and 4 after three identities. Where parts overlap, the
      // later one overwrites the slot.
      if (bp.size() < at) bp.resize(at, Matrix4x4::identity());
      for (size_t i = 0; i < src.bind_poses_.size(); ++i) {
        // For a part moved 5 along x, a vertex at 1 is stored at 6; undo brings it back to 1
        // before the original pose applies.
        const Matrix4x4 pose = src.bind_poses_[i] * undo;
        if (at + i < bp.size()) bp[at + i] = pose;
        else bp.push_back(pose);
      }
    }
    // A negative submesh takes all of them. A number past the end adds no triangles but still gets
    // its own empty submesh when not merging.
    const int first = p.submesh < 0 ? 0 : p.submesh, last = p.submesh < 0 ? src.submesh_count() - 1 : p.submesh;
    for (int s = first; s <= last; ++s) {
      if (merge_submeshes && subs.empty()) subs.emplace_back();
      if (!merge_submeshes) subs.emplace_back();
      auto& out = subs.back();
      // A triangle with an index outside its part is left out whole.
      const auto& tris = src.triangles_ref(s);
      for (size_t i = 0; i + 2 < tris.size(); i += 3)
        if (tris[i] < count && tris[i + 1] < count && tris[i + 2] < count)
          out.insert(out.end(), {base + tris[i], base + tris[i + 1], base + tris[i + 2]});
    }
  }
  // Only now is the old content dropped, since the loop may have been reading it.
  clear();
  vertices_ = std::move(v);
  normals_ = std::move(n);
  tangents_ = std::move(t);
  colors_ = std::move(c);
  uv_ = std::move(u);
  uv2_ = std::move(u2);
  bone_weights_ = std::move(bw);
  bind_poses_ = std::move(bp);
  if (subs.empty()) subs.emplace_back();
  submeshes_ = std::move(subs);
  recalculate_bounds();
  touch();
}

// The first call swaps the shared mesh for a private copy, so edits through the pointer do not
// reach other holders of the original. Later calls give back that copy, which stays owned by
// shared_mesh.
Mesh* MeshHolder::mesh() {
  if (!shared_mesh) return nullptr;
  if (!owns_copy_) {
    auto copy = std::make_shared<Mesh>();
    copy->set_name(shared_mesh->name() + " Instance");
    copy->set_vertices(shared_mesh->vertices());
    copy->set_normals(shared_mesh->normals());
    copy->set_tangents(shared_mesh->tangents());
    copy->set_colors(shared_mesh->colors());
    copy->set_uv(shared_mesh->uv());
    copy->set_uv2(shared_mesh->uv2());
    copy->set_bone_weights(shared_mesh->bone_weights());
    copy->set_bind_poses(shared_mesh->bind_poses());
    for (int i = 0; i < shared_mesh->submesh_count(); ++i) copy->set_triangles(shared_mesh->triangles(i), i);
    // Must follow set_vertices, which computes bounds of its own and would overwrite any set by
    // hand on the original.
    copy->set_bounds(shared_mesh->bounds());
    shared_mesh = std::move(copy);
    owns_copy_ = true;
  }
  return shared_mesh.get();
}

}  // namespace engine
