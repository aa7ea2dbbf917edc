/*
 * Cuts mesh triangles by projector boxes and turns the pieces into one drawable mesh. Meshes are
 * first copied into world space as sources; a cut then clips each source triangle against each
 * given projector's box and appends the result to that projector's piece. Pieces stay and grow
 * over several cuts, while sources last for one. An offset applies to what the latest cut of a
 * projector added, so it belongs between that cut and the next. Building moves all pieces into the
 * decal set's own space and maps box positions onto its texture rectangles, leaving the builder
 * unchanged.
 */
#include "engine/render/decals.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace engine {

ENGINE_COMPONENT(DecalSet, "DecalSet", Behaviour);
ENGINE_COMPONENT(DecalProjector, "DecalProjector", Behaviour);

// ---- projector and set ---------------------------------------------------------------------

Matrix4x4 DecalProjector::world_to_box() const { return transform()->local_to_world().inverse(); }

// Each call builds a fresh mesh and swaps it into the holder, so a pointer from an earlier mesh()
// call should not be kept across it.
void DecalSet::update_meshes(const DecalMeshBuilder& builder) {
  SceneObject* o = scene_object();
  auto* holder = o->get_component<MeshHolder>();
  if (!holder) holder = &o->add_component<MeshHolder>();
  auto* renderer = o->get_component<MeshRenderer>();
  if (!renderer) renderer = &o->add_component<MeshRenderer>();
  holder->shared_mesh = builder.build(*this);
  renderer->set_shared_material(material);
}

Mesh* DecalSet::mesh() const {
  auto* holder = get_component<MeshHolder>();
  return holder ? holder->shared_mesh.get() : nullptr;
}

// ---- cutting -------------------------------------------------------------------------------

namespace {

struct Corner {
  Vector3 box;     // in the projector's box space
  Vector3 world;
  Vector3 normal;  // world
};

// The blended normal is not of unit length; cut() normalises it when it stores the vertex.
Corner mix(const Corner& a, const Corner& b, float t) {
  return {a.box + (b.box - a.box) * t, a.world + (b.world - a.world) * t, a.normal + (b.normal - a.normal) * t};
}

// Keeps the part of a convex polygon where sign * box[axis] <= 0.5.
void clip(std::vector<Corner>& poly, int axis, float sign) {
  std::vector<Corner> out;
  out.reserve(poly.size() + 2);
  auto inside = [&](const Corner& c) { return sign * c.box[axis] <= 0.5f; };
  for (size_t i = 0; i < poly.size(); ++i) {
    const Corner& a = poly[i];
    const Corner& b = poly[(i + 1) % poly.size()];
    const bool ia = inside(a), ib = inside(b);
    if (ia) out.push_back(a);
    if (ia != ib) {
      // Signed distances past the plane, at most 0 inside and above 0 outside, so da - db is never
      // zero here. With sign 1, a at 0.3 and b at 0.7 give -0.2 and 0.2, and the new corner lies
      // at t = 0.5.
      const float da = sign * a.box[axis] - 0.5f, db = sign * b.box[axis] - 0.5f;
      out.push_back(mix(a, b, da / (da - db)));
    }
  }
  poly = std::move(out);
}

}  // namespace

// The pointer goes into pieces_ and is good only until that vector grows or is cleared.
DecalMeshBuilder::Piece* DecalMeshBuilder::piece_of(const DecalProjector& p) {
  for (auto& piece : pieces_)
    if (piece.projector.get() == &p) return &piece;
  return nullptr;
}

void DecalMeshBuilder::add_projector(DecalProjector& projector) {
  if (piece_of(projector)) return;
  Piece piece;
  piece.projector = Handle<DecalProjector>(&projector);
  pieces_.push_back(std::move(piece));
}

// Stores a world-space copy, so later changes to the mesh or its placement do not reach the cut.
void DecalMeshBuilder::add_mesh(const Mesh& mesh, const Matrix4x4& world_to_local, const Matrix4x4& local_to_world) {
  Source s;
  const auto& v = mesh.vertices_ref();
  const auto normals = mesh.normals();
  // Normals turn with the inverse transpose of the placement.
  const Matrix4x4 turn = world_to_local.transpose();
  s.vertices.reserve(v.size());
  for (const Vector3& p : v) s.vertices.push_back(local_to_world.multiply_point3x4(p));
  // Normals that do not match the vertices one to one are dropped as a whole; cut() then uses the
  // flat face normal.
  if (normals.size() == v.size())
    for (const Vector3& n : normals) s.normals.push_back(turn.multiply_vector(n).normalized());
  for (int sm = 0; sm < mesh.submesh_count(); ++sm) {
    const auto& t = mesh.triangles_ref(sm);
    // Triangles with an index past the vertices are left out here, which lets cut() index without
    // checks. A trailing incomplete triple is ignored too.
    for (size_t i = 0; i + 2 < t.size(); i += 3)
      if (t[i] < v.size() && t[i + 1] < v.size() && t[i + 2] < v.size())
        s.triangles.insert(s.triangles.end(), {t[i], t[i + 1], t[i + 2]});
  }
  sources_.push_back(std::move(s));
}

void DecalMeshBuilder::cut(std::span<DecalProjector* const> projectors) {
  for (DecalProjector* p : projectors) {
    if (!p) continue;
    add_projector(*p);
    Piece& piece = *piece_of(*p);
    // Must be taken before anything is appended, since offset() moves the vertices from here to
    // the end. A cut that hits nothing leaves an empty range.
    piece.last_cut_start = piece.vertices.size();
    const Matrix4x4 to_box = p->world_to_box();
    // Surfaces that face the projector have normals against its view.
    const Vector3 towards = -p->transform()->forward();
    // An angle of 60 gives 0.5 and 90 gives 0; 180 gives -1, which lets every facing through. The
    // small tolerance below keeps faces that lie exactly at the limit despite rounding.
    const float min_cos = std::cos(std::clamp(p->culling_angle, 0.0f, 180.0f) * kDeg2Rad);
    for (const Source& s : sources_) {
      for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
        const uint32_t k[3] = {s.triangles[i], s.triangles[i + 1], s.triangles[i + 2]};
        const Vector3 face = cross(s.vertices[k[1]] - s.vertices[k[0]], s.vertices[k[2]] - s.vertices[k[0]]);
        // A triangle without area has no direction to test or to use as a normal.
        if (face.sqr_magnitude() == 0) continue;
        const Vector3 fn = face.normalized();
        if (dot(fn, towards) < min_cos - 1e-6f) continue;
        std::vector<Corner> poly;
        for (uint32_t j : k)
          poly.push_back({to_box.multiply_point3x4(s.vertices[j]), s.vertices[j], s.normals.empty() ? fn : s.normals[j]});
        // Quick reject: all corners beyond one side of the box.
        bool outside = false;
        // A triangle can pass this test and still miss the box, for instance diagonally past an
        // edge; the clipping below then leaves fewer than three corners.
        for (int axis = 0; axis < 3 && !outside; ++axis)
          for (float sign : {1.0f, -1.0f}) {
            bool all = true;
            for (const Corner& c : poly) all = all && sign * c.box[axis] > 0.5f;
            if (all) outside = true;
          }
        if (outside) continue;
        // Six planes in turn, each working on what the last one left; the loop ends early once no
        // polygon remains.
        for (int axis = 0; axis < 3 && poly.size() >= 3; ++axis) {
          clip(poly, axis, 1);
          if (poly.size() >= 3) clip(poly, axis, -1);
        }
        // An edge through a box corner leaves repeated corners behind.
        std::vector<Corner> kept;
        for (const Corner& c : poly)
          if (kept.empty() || (c.box - kept.back().box).sqr_magnitude() > 1e-12f) kept.push_back(c);
        while (kept.size() > 1 && (kept.front().box - kept.back().box).sqr_magnitude() <= 1e-12f) kept.pop_back();
        if (kept.size() < 3) continue;
        // A fan keeps the source triangle's winding; slivers of no area (three
        // corners on one box side) are left out.
        const auto base = static_cast<uint32_t>(piece.vertices.size());
        // Triangles are written before their vertices, with indices counted from base. The
        // vertices must therefore follow whenever one triangle was kept, and are skipped when none
        // was, so that no unused ones pile up.
        bool any = false;
        // Four corners give the triangles 0, 1, 2 and 0, 2, 3.
        for (uint32_t j = 1; j + 1 < kept.size(); ++j) {
          const Vector3 a = kept[0].world, b = kept[j].world, c = kept[j + 1].world;
          // Both sides are squared, so this drops triangles below about a millionth of the source
          // face's area, whatever the scale of the mesh.
          if (cross(b - a, c - a).sqr_magnitude() <= 1e-12f * face.sqr_magnitude()) continue;
          piece.triangles.insert(piece.triangles.end(), {base, base + j, base + j + 1});
          any = true;
        }
        if (!any) continue;
        for (const Corner& c : kept) {
          piece.vertices.push_back(c.world);
          piece.normals.push_back(c.normal.normalized());
          // Box coordinates of -0.5..0.5 become 0..1; the clamp takes away rounding left by the
          // clipping.
          piece.box_uv.push_back({std::clamp(c.box.x + 0.5f, 0.0f, 1.0f), std::clamp(c.box.y + 0.5f, 0.0f, 1.0f)});
        }
      }
    }
  }
  sources_.clear();
}

// Moves from the present position, so two calls with 0.01 after one cut add up to 0.02.
void DecalMeshBuilder::offset(const DecalProjector& projector, float distance) {
  Piece* piece = piece_of(projector);
  if (!piece) return;
  for (size_t i = piece->last_cut_start; i < piece->vertices.size(); ++i)
    piece->vertices[i] += piece->normals[i] * distance;
}

std::shared_ptr<Mesh> DecalMeshBuilder::build(const DecalSet& set) const {
  auto mesh = std::make_shared<Mesh>();
  mesh->set_name("Decals");
  const Matrix4x4 to_set = set.transform()->local_to_world().inverse();
  // Normals need the inverse transpose of world-to-set, which is simply the transpose of
  // set-to-world.
  const Matrix4x4 turn = set.transform()->local_to_world().transpose();
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv, uv2;
  std::vector<uint32_t> tris;
  // An index outside the set's rectangles falls back to the whole texture.
  auto rect = [&](int index) {
    if (index >= 0 && static_cast<size_t>(index) < set.rectangles.size()) return set.rectangles[static_cast<size_t>(index)];
    return Vector4(0, 0, 1, 1);
  };
  for (const Piece& piece : pieces_) {
    const DecalProjector* p = piece.projector.get();
    // A projector that no longer exists leaves its piece in the mesh, mapped by rectangle 0.
    const Vector4 r1 = rect(p ? p->uv_rectangle_index : 0), r2 = rect(p ? p->uv2_rectangle_index : 0);
    const auto base = static_cast<uint32_t>(v.size());
    for (size_t i = 0; i < piece.vertices.size(); ++i) {
      v.push_back(to_set.multiply_point3x4(piece.vertices[i]));
      n.push_back(turn.multiply_vector(piece.normals[i]).normalized());
      const Vector2 b = piece.box_uv[i];
      // Rectangle (0.5, 0, 0.25, 0.5) and box point (0.2, 0.4) give uv (0.55, 0.2).
      uv.push_back({r1.x + b.x * r1.z, r1.y + b.y * r1.w});
      uv2.push_back({r2.x + b.x * r2.z, r2.y + b.y * r2.w});
    }
    // Piece indices start at 0 for each piece; after a first piece of 4 vertices, the second one's
    // index 0 becomes 4.
    for (uint32_t t : piece.triangles) tris.push_back(base + t);
  }
  mesh->set_vertices(std::move(v));
  mesh->set_normals(std::move(n));
  mesh->set_uv(std::move(uv));
  mesh->set_uv2(std::move(uv2));
  mesh->set_triangles(std::move(tris));
  mesh->recalculate_bounds();
  return mesh;
}

void DecalMeshBuilder::clear() {
  pieces_.clear();
  sources_.clear();
}

}  // namespace engine
