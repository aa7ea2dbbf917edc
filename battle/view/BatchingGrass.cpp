/*
 * Turns the scattered tuft objects into combined meshes that face the camera. AppendTuft places
 * each tuft's vertices along the camera's axes and records every triangle's depth; MakeMeshObject
 * sorts the triangles and wraps the result in a new scene object. Facing and sorting hold for the
 * camera as it stood at the build, so a moved camera needs a new one. A grid group tracks this
 * with its dirty flag, which DestroyGrassMesh sets and CreateGrassMesh clears, so they must run in
 * that order. The fakes use the same helpers without a flag and are rebuilt only by a call to
 * CreateFakeMesh.
 */
#include "battle/view/BatchingGrass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace ZarizadirEzoder {

namespace {

const engine::Mesh* TuftMesh(const engine::SceneObject& tuft) {
  const auto* holder = tuft.get_component<engine::MeshHolder>();
  return holder ? holder->shared_mesh.get() : nullptr;
}

// Returns a copy, so that a later change such as the group's render queue does not reach the
// material the tufts share.
std::shared_ptr<engine::Material> TuftMaterial(const engine::SceneObject& tuft) {
  const auto* renderer = tuft.get_component<engine::MeshRenderer>();
  std::shared_ptr<engine::Material> shared = renderer ? renderer->shared_material() : nullptr;
  return shared ? std::make_shared<engine::Material>(*shared) : nullptr;
}

// The camera's axes the tufts are turned to: right, up bent by extraUp, forward.
struct Axes {
  engine::Vector3 R, U, F;
};

// The bent up axis is no longer square to forward. With a camera pitched 45° down, up (0, 0.71,
// 0.71) plus an extraUp of (0, 1, 0) normalizes to about (0, 0.92, 0.38), so the tufts lean 22.5°
// from the vertical instead of 45°.
Axes CameraAxes(const engine::Camera& camera, engine::Vector3 extraUp) {
  const engine::Transform& t = *camera.transform();
  return {t.right(), (t.up() + extraUp).normalized(), t.forward()};
}

struct Combined {
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Color> colours;
  std::vector<engine::Vector2> uvs;
  std::vector<GrassFaceSort> faces;
};

// Appends one tuft's mesh turned to the axes, each vertex offset by `shift`
// first; colours only when asked (white above the ground, black at it).
void AppendTuft(Combined& out, const engine::Camera& camera, const engine::Mesh& mesh, engine::Vector3 position,
                const Axes& axes, engine::Vector3 shift, bool colours) {
  // Taken before any vertex is added: the tuft's own indices start at 0 and must move past the
  // vertices already there. After a first tuft of 4 vertices, the second one's triangle 0, 1, 2
  // becomes 4, 5, 6.
  const auto n = static_cast<uint32_t>(out.vertices.size());
  const auto& vertices = mesh.vertices_ref();
  const std::vector<engine::Vector2> uvs = mesh.uv();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const engine::Vector3 v = vertices[i] - shift;
    // Only the tuft's position is used; its own rotation and scale have no effect on the result.
    out.vertices.push_back(position + axes.R * v.x + axes.U * v.y + axes.F * v.z);
    if (colours) out.colours.push_back(vertices[i].y > 0 ? engine::Color::white() : engine::Color::black());
    // A mesh with too few uvs is padded with zeros, which keeps the uv list as long as the vertex
    // list.
    out.uvs.push_back(i < uvs.size() ? uvs[i] : engine::Vector2{});
  }
  for (int sub = 0; sub < mesh.submesh_count(); ++sub) {
    const auto& triangles = mesh.triangles_ref(sub);
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
      GrassFaceSort face;
      float depth = 0;
      for (int k = 0; k < 3; ++k) {
        face.indices[k] = triangles[t + static_cast<std::size_t>(k)] + n;
        if (face.indices[k] < out.vertices.size()) depth += camera.world_to_viewport(out.vertices[face.indices[k]]).z;
      }
      // Corners at depths 10, 11 and 12 give 11. One mean per triangle is enough to order small
      // quads for blending.
      face.averageZ = depth / 3;
      out.faces.push_back(face);
    }
  }
}

// Farthest first; faces of equal depth in any order.
std::vector<uint32_t> SortedIndices(std::vector<GrassFaceSort>& faces) {
  std::sort(faces.begin(), faces.end(), [](const GrassFaceSort& a, const GrassFaceSort& b) { return a.averageZ > b.averageZ; });
  std::vector<uint32_t> indices;
  indices.reserve(faces.size() * 3);
  for (const GrassFaceSort& f : faces) indices.insert(indices.end(), std::begin(f.indices), std::end(f.indices));
  return indices;
}

// Moves the vertex data out of combined, so the caller must not use it afterwards. The caller also
// has to keep the returned object and destroy it.
engine::SceneObject& MakeMeshObject(const engine::Camera& camera, Combined& combined,
                                    std::shared_ptr<engine::Material> material, bool receiveShadows) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->set_vertices(std::move(combined.vertices));
  if (!combined.colours.empty()) mesh->set_colors(std::move(combined.colours));
  mesh->set_uv(std::move(combined.uvs));
  mesh->set_triangles(SortedIndices(combined.faces));
  mesh->recalculate_bounds();
  engine::SceneObject& object = engine::SceneObject::create("Grass_" + camera.scene_object()->name());
  object.add_component<engine::MeshHolder>().shared_mesh = std::move(mesh);
  auto& renderer = object.add_component<engine::MeshRenderer>();
  renderer.cast_shadows = engine::ShadowCasting::off;
  renderer.receive_shadows = receiveShadows;
  renderer.set_shared_material(std::move(material));
  return object;
}

}  // namespace

// ---- one group ------------------------------------------------------------------

void BatchingGrassGroup::CreateGrassMesh(const engine::Camera& camera, engine::Vector3 extraUp) {
  // Cleared before the early returns, so a group with no tufts left counts as built and is not
  // tried again every frame.
  m_dirty = false;
  m_extraUp = extraUp;
  // This only forgets the old object. A caller that has not run DestroyGrassMesh first would leave
  // the old mesh in the scene.
  m_lastObject = nullptr;
  const engine::SceneObject* first = nullptr;
  for (const GrassPair& pair : m_listGrass)
    if ((first = pair.Object.get())) break;
  if (!first) return;
  // The first live tuft's material serves the whole group; differing materials on the others are
  // ignored.
  auto material = TuftMaterial(*first);
  const Axes axes = CameraAxes(camera, extraUp);
  Combined combined;
  for (const GrassPair& pair : m_listGrass) {
    const engine::SceneObject* tuft = pair.Object.get();
    const engine::Mesh* mesh = tuft ? TuftMesh(*tuft) : nullptr;
    if (mesh) AppendTuft(combined, camera, *mesh, tuft->transform().position(), axes, {}, true);
  }
  if (combined.vertices.empty()) return;
  // The groups draw after the opaque scene, the farther ones first: the
  // queue grows with the depth of the centre of the combined vertices.
  engine::Vector3 centre;
  for (const engine::Vector3& v : combined.vertices) centre += v;
  centre = centre / static_cast<float>(combined.vertices.size());
  const engine::Transform& eye = *camera.transform();
  const float depth = engine::dot(centre - eye.position(), eye.forward());
  if (material) material->render_queue = 4000 + static_cast<int>(depth);
  m_lastObject = &MakeMeshObject(camera, combined, std::move(material), m_shadows);
}

void BatchingGrassGroup::DestroyGrassMesh() {
  if (engine::SceneObject* object = m_lastObject.get()) engine::destroy_now(object);
  m_lastObject = nullptr;
  m_dirty = true;
}

void BatchingGrassGroup::RemoveGrassInRadius(engine::Vector3 position, float radius) {
  const float r2 = radius * radius;
  for (std::size_t i = 0; i < m_listGrass.size();) {
    const engine::SceneObject* tuft = m_listGrass[i].Object.get();
    // Compares squares to avoid a root, and strictly: with radius 3 a tuft exactly 3 away (9 < 9)
    // stays. Height counts in the distance.
    if (tuft && (tuft->transform().position() - position).sqr_magnitude() < r2) {
      // The last tuft takes its place and is tested in turn.
      m_listGrass[i] = std::move(m_listGrass.back());
      m_listGrass.pop_back();
    } else {
      ++i;
    }
  }
  DestroyGrassMesh();
  // Without a main camera the group stays dirty and is left to BatchingGrass::Update.
  if (const engine::Camera* camera = engine::Camera::main()) CreateGrassMesh(*camera, m_extraUp);
}

void BatchingGrassGroup::EnableShadows(bool on) {
  // Remembered for later builds as well as applied to the present object, so no rebuild is needed.
  m_shadows = on;
  if (engine::SceneObject* object = m_lastObject.get())
    if (auto* renderer = object->get_component<engine::MeshRenderer>()) renderer->receive_shadows = on;
}

// ---- the grid -------------------------------------------------------------------

// An empty box: the first point grown into it becomes the box.
BatchingGrass::BatchingGrass() : m_bounds({0, 0, 0}, {-10000, -10000, -10000}) {}

// Each call appends its own full set of groups, empty ones included, laid over the bounds of all
// tufts added so far; earlier groups keep their cells and tufts.
void BatchingGrass::AddGrass(engine::SceneObject* parent) {
  if (!parent) return;
  std::vector<GrassPair> pairs;
  engine::Transform& root = parent->transform();
  for (int c = 0; c < root.child_count(); ++c) {
    engine::Transform* child = root.get_child(c);
    if (!child) continue;
    const engine::Vector3 p = child->position();
    // A negative extent marks the box as still empty. Growing it by min and max instead would drag
    // the origin into the bounds.
    if (m_bounds.extents.x < 0) {
      m_bounds = engine::Bounds(p, {0, 0, 0});
    } else {
      const engine::Vector3 lo = m_bounds.min(), hi = m_bounds.max();
      m_bounds = engine::Bounds::from_min_max({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                                              {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    pairs.push_back({-1, child->scene_object()});
  }
  const engine::Vector3 min = m_bounds.min();
  const engine::Vector3 s = (m_bounds.max() - min) * 1.25f;
  // The cells are centred on steps from the minimum corner, so five centres span only four steps,
  // and the 1.25 makes up for it: a width of 100 gives 125 / 5 + 0.1 = 25.1, with centres from 0
  // to 100.4. The 0.1 keeps a cell from having no width when all tufts share one x or z.
  const engine::Vector3 cell{s.x / GridSize + 0.1f, s.y * 10, s.z / GridSize + 0.1f};
  for (int j = 0; j < GridSize; ++j)
    for (int i = 0; i < GridSize; ++i) {
      engine::Vector3 centre = min + engine::Vector3{cell.x * static_cast<float>(i), cell.y * 0.5f,
                                                     cell.z * static_cast<float>(j)};
      // Cells are centred on height 0 whatever the tufts' heights are.
      centre.y = 0;
      auto group = std::make_unique<BatchingGrassGroup>(engine::Bounds(centre, {cell.x, 200, cell.z}));
      for (GrassPair& pair : pairs) {
        const engine::SceneObject* tuft = pair.Object.get();
        // The mark gives a tuft on a shared border to the first cell that contains it; without it
        // the tuft would be drawn twice.
        if (pair.Mark > 0 || !tuft || !group->Bounds().contains(tuft->transform().position())) continue;
        pair.Mark = 1;
        group->AddGrass(pair);
      }
      m_GrassGroup.push_back(std::move(group));
    }
}

void BatchingGrass::CreateGrassMesh(engine::Vector3 extraUp) {
  m_ExtraUp = extraUp;
  // The old meshes vanish here, and nothing replaces them until Update runs.
  for (auto& group : m_GrassGroup) group->DestroyGrassMesh();
}

void BatchingGrass::Update() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Frustum frustum =
      engine::Frustum::from_matrix(camera->projection_matrix() * camera->world_to_camera_matrix());
  for (auto& group : m_GrassGroup) {
    // A dirty group out of view keeps its flag and is built when it comes into view.
    if (!group->Dirty() || !frustum.intersects_bounds(group->Bounds())) continue;
    group->DestroyGrassMesh();
    group->CreateGrassMesh(*camera, m_ExtraUp);
  }
}

void BatchingGrass::RemoveGrassInRadius(engine::Vector3 position, float radius) {
  for (auto& group : m_GrassGroup) {
    const engine::Vector3 min = group->Bounds().min(), max = group->Bounds().max();
    // A cheap test on x and z that widens the cell by the radius: a cell from 0 to 25 with radius
    // 3 accepts centres between -3 and 28. Near a corner it may pass a group that loses no tuft.
    if (min.x - radius < position.x && position.x < max.x + radius && min.z - radius < position.z &&
        position.z < max.z + radius)
      group->RemoveGrassInRadius(position, radius);
  }
}

void BatchingGrass::EnableShadows(bool on) {
  for (auto& group : m_GrassGroup) group->EnableShadows(on);
}

void BatchingGrass::Destroy() {
  // The tuft objects themselves are left alone, and m_bounds is kept, so a later AddGrass widens
  // the old box.
  for (auto& group : m_GrassGroup) group->DestroyGrassMesh();
  m_GrassGroup.clear();
}

// ---- fake grass -----------------------------------------------------------------

void BatchingFake::AddFake(engine::SceneObject* parent) {
  if (!parent) return;
  engine::Transform& root = parent->transform();
  for (int c = 0; c < root.child_count(); ++c)
    if (engine::Transform* child = root.get_child(c)) m_listGrass.push_back({0, child->scene_object()});
}

void BatchingFake::CreateFakeMesh(const engine::Camera& camera, engine::Vector3 /*extraUp*/) {
  // Drops the previous mesh first, which makes repeated calls replace it rather than pile up.
  Destroy();
  const engine::SceneObject* first = nullptr;
  for (const GrassPair& pair : m_listGrass)
    if ((first = pair.Object.get())) break;
  if (!first) return;
  auto material = TuftMaterial(*first);
  // The fakes always lean by one up, whatever the caller bends the groups by.
  const Axes axes = CameraAxes(camera, {0, 1, 0});
  Combined combined;
  for (const GrassPair& pair : m_listGrass) {
    const engine::SceneObject* tuft = pair.Object.get();
    const engine::Mesh* mesh = tuft ? TuftMesh(*tuft) : nullptr;
    // The shift sinks each tuft by 1.5 along the bent up axis, so a vertex at height 2 lands 0.5
    // above the tuft's position. No vertex colours are written for fakes.
    if (mesh) AppendTuft(combined, camera, *mesh, tuft->transform().position(), axes, {0, 1.5f, 0}, false);
  }
  if (combined.vertices.empty()) return;
  m_lastObject = &MakeMeshObject(camera, combined, std::move(material), true);
}

// The tuft list survives, so CreateFakeMesh can be called again without AddFake.
void BatchingFake::Destroy() {
  if (engine::SceneObject* object = m_lastObject.get()) engine::destroy_now(object);
  m_lastObject = nullptr;
}

}  // namespace ZarizadirEzoder
