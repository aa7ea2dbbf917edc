#pragma once
// Decals: pictures laid onto meshes by boxes, as the explosion marks on the
// battlefield are. A DecalProjector is a box (its object's pose and scale;
// the box spans -0.5..0.5 of each local axis, and it looks along its +z).
// The DecalMeshBuilder cuts the triangles of the meshes it is given by each
// projector's box, leaving out faces that turn away from the projector by
// more than its culling angle, and the DecalSet draws the result with its
// material, each projector's part mapped onto one of the set's texture
// rectangles (uv) and another (uv2).
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/layer_mask.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class DecalMeshBuilder;

class DecalSet : public Behaviour {
 public:
  // Texture rectangles (x, y, width, height) in 0..1 of the material's texture.
  std::vector<Vector4> rectangles;
  AssetRef<Material> material;
  // The layers whose meshes take decals (read by the game's ray cast).
  LayerMask affected_layers = ~0u;

  template <class V>
  void visit(V& v) {
    v("rectangles", rectangles);
    v("material", material);
    v("affected_layers", affected_layers);
  }

  // Replaces the set's drawn mesh with what the builder holds (a mesh holder
  // and renderer on the set's object, made on first use).
  void update_meshes(const DecalMeshBuilder& builder);
  // The mesh drawn now; null before the first update.
  Mesh* mesh() const;
};

class DecalProjector : public Behaviour {
 public:
  // Faces whose normal is more than this many degrees from the direction
  // back towards the projector are left out.
  float culling_angle = 90;
  // How far update offsets push this projector's triangles along their normals.
  float mesh_offset = 0;
  int uv_rectangle_index = 0;
  int uv2_rectangle_index = 0;

  template <class V>
  void visit(V& v) {
    v("culling_angle", culling_angle);
    v("mesh_offset", mesh_offset);
    v("uv_rectangle_index", uv_rectangle_index);
    v("uv2_rectangle_index", uv2_rectangle_index);
  }

  // World to the box's space, where the box spans -0.5..0.5.
  Matrix4x4 world_to_box() const;
};

class DecalMeshBuilder {
 public:
  // The triangles of one projector, in world space; box_uv is the point's
  // place across the box (0..1 along its x and y).
  struct Piece {
    Handle<DecalProjector> projector;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> box_uv;
    std::vector<uint32_t> triangles;
    size_t last_cut_start = 0;  // the first vertex of the last cut
  };

  // A projector whose box cuts the meshes added after it (and before the next cut).
  void add_projector(DecalProjector& projector);
  // A mesh to cut, with the matrices of its place in the world.
  void add_mesh(const Mesh& mesh, const Matrix4x4& world_to_local, const Matrix4x4& local_to_world);
  // Cuts every mesh added since the last cut by each of the projectors'
  // boxes (projectors not added yet are added), appending the pieces to
  // each projector's part. The added meshes are then forgotten.
  void cut(std::span<DecalProjector* const> projectors);
  // Moves the vertices the last cut gave `projector` by `distance` along
  // their normals, so the decal floats just over its surface.
  void offset(const DecalProjector& projector, float distance);
  // One mesh of every piece, in the space of `set`'s object, with uv and
  // uv2 taken from the set's rectangles by each projector's two indices.
  std::shared_ptr<Mesh> build(const DecalSet& set) const;

  const std::vector<Piece>& pieces() const { return pieces_; }
  void clear();

 private:
  struct Source {
    std::vector<Vector3> vertices, normals;  // world space
    std::vector<uint32_t> triangles;
  };
  Piece* piece_of(const DecalProjector& p);
  std::vector<Piece> pieces_;
  std::vector<Source> sources_;
};

}  // namespace engine
