#pragma once
// Meshes built at run time or imported: vertex arrays, sub-meshes of
// triangle indices, bounds, and for skinned meshes the bone weights and bind
// poses; uploaded to the GPU lazily and again after every edit. The index
// format switches to 32 bits above 65,535 vertices.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/render/geometry.h"

namespace engine {

class Mesh;

// Up to four bones moving one vertex, with their shares (the weights of a
// skinned vertex add up to 1; unused slots have weight 0).
struct BoneWeight {
  std::array<int32_t, 4> index{0, 0, 0, 0};
  std::array<float, 4> weight{0, 0, 0, 0};
  friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

// One piece of a combined mesh: a sub-mesh of `mesh` (or all of them with
// -1), placed by `matrix` when the combine applies matrices. Its bone indices
// are raised by `bone_offset` in the combined mesh, so that meshes skinned to
// different skeletons keep their own bones in one palette.
struct MeshPart {
  const Mesh* mesh = nullptr;
  int submesh = -1;
  Matrix4x4 matrix = Matrix4x4::identity();
  int bone_offset = 0;
};

class Mesh : public Asset {
 public:
  Mesh() = default;
  ~Mesh() override;

  // Getters return copies; setters replace the array.
  std::vector<Vector3> vertices() const { return vertices_; }
  void set_vertices(std::vector<Vector3> v);
  std::vector<Vector3> normals() const { return normals_; }
  void set_normals(std::vector<Vector3> v);
  std::vector<Vector4> tangents() const { return tangents_; }
  void set_tangents(std::vector<Vector4> v);
  std::vector<Color> colors() const { return colors_; }
  void set_colors(std::vector<Color> v);
  // Colours as bytes (r, g, b, a per vertex).
  std::vector<std::array<uint8_t, 4>> colors_rgba8() const;
  void set_colors_rgba8(const std::vector<std::array<uint8_t, 4>>& v);
  std::vector<Vector2> uv() const { return uv_; }
  void set_uv(std::vector<Vector2> v);
  std::vector<Vector2> uv2() const { return uv2_; }
  void set_uv2(std::vector<Vector2> v);
  // Skinning: per vertex, the bones that move it; per bone, the matrix from
  // the mesh's space into the bone's space in the pose the mesh was bound in.
  std::vector<BoneWeight> bone_weights() const { return bone_weights_; }
  void set_bone_weights(std::vector<BoneWeight> v);
  const std::vector<BoneWeight>& bone_weights_ref() const { return bone_weights_; }
  std::vector<Matrix4x4> bind_poses() const { return bind_poses_; }
  void set_bind_poses(std::vector<Matrix4x4> v);
  const std::vector<Matrix4x4>& bind_poses_ref() const { return bind_poses_; }

  // Clockwise triangles are front faces.
  void set_triangles(std::vector<uint32_t> indices, int submesh = 0);
  std::vector<uint32_t> triangles(int submesh = 0) const;
  const std::vector<uint32_t>& triangles_ref(int submesh) const;
  int submesh_count() const { return static_cast<int>(submeshes_.size()); }
  void set_submesh_count(int n);

  Bounds bounds() const { return bounds_; }
  void set_bounds(Bounds b);
  void recalculate_bounds();
  // Grows whenever any mesh's box is set or made again, or a mesh goes: who
  // keeps boxes made from meshes looks at them again only when it moved.
  static uint64_t bounds_changes();
  void recalculate_normals();

  void clear();
  void set_dynamic(bool dynamic) { dynamic_ = dynamic; }
  int vertex_count() const { return static_cast<int>(vertices_.size()); }
  // Grows with every edit; no two meshes' edits share a number.
  uint32_t version() const { return version_; }
  bool uses_32bit_indices() const { return vertices_.size() > 65535; }
  const std::vector<Vector3>& vertices_ref() const { return vertices_; }

  // Renderer use: binds the vertex arrays (uploading first); false when the
  // mesh is invalid (logged once) or there is no GL context.
  bool bind();
  // Draws a bound sub-mesh; returns its triangle count.
  int draw_submesh(int submesh);
  // Draws a bound sub-mesh `instances` times in one call (the per-instance
  // attributes set up by the caller); returns one instance's triangle count.
  int draw_submesh_instanced(int submesh, int instances);

  // A quad of size 1 in the xy plane facing -z, and a unit cube; with uvs.
  static std::shared_ptr<Mesh> quad();
  static std::shared_ptr<Mesh> cube();

  // One mesh from many: the parts' vertices one after another (placed by
  // their matrices when `use_matrices`, normals and tangents turned with
  // them), as one sub-mesh when `merge_submeshes`, else one sub-mesh per
  // part. Arrays that only some parts have are filled with neutral values
  // for the others. Bone weights are carried with each part's bone offset,
  // and the parts' bind poses are put one after another (made to fit the
  // placed vertices when matrices are applied); a part whose offset leaves a
  // gap gets identity bind poses in it.
  static std::shared_ptr<Mesh> combine(std::span<const MeshPart> parts, bool merge_submeshes = true,
                                       bool use_matrices = true);
  // The same, into this mesh (replacing what it held).
  void combine_meshes(std::span<const MeshPart> parts, bool merge_submeshes = true, bool use_matrices = true);

 private:
  void touch();
  bool validate();

  std::vector<Vector3> vertices_, normals_;
  std::vector<Vector4> tangents_;
  std::vector<Color> colors_;
  std::vector<Vector2> uv_, uv2_;
  std::vector<BoneWeight> bone_weights_;
  std::vector<Matrix4x4> bind_poses_;
  std::vector<std::vector<uint32_t>> submeshes_{1};
  Bounds bounds_;
  bool dynamic_ = false;
  uint32_t version_ = 0;

  struct Gpu {
    unsigned vao = 0, vbo = 0, ibo = 0;
    uint32_t generation = 0;
    uint32_t version = UINT32_MAX;
    std::vector<size_t> offsets, counts;  // per sub-mesh, in indices
    bool index32 = false;
  } gpu_;
  bool invalid_logged_ = false;
  uint32_t validated_version_ = UINT32_MAX;
  bool valid_ = false;
};

// Holds the mesh a renderer draws and a mesh collider tests.
class MeshHolder : public Component {
 public:
  MeshHolder();
  ~MeshHolder() override;
  AssetRef<Mesh> shared_mesh;
  // Grows whenever a holder is made or goes (so that who keeps a holder
  // found on an object finds it again only then).
  static uint64_t holder_changes();
  // A copy of the shared mesh made on first access, once per holder; later
  // edits through it leave the shared mesh alone.
  Mesh* mesh();

  template <class V>
  void visit(V& v) {
    v("shared_mesh", shared_mesh);
  }

 private:
  bool owns_copy_ = false;
};

}  // namespace engine
