#pragma once
// The battlefield's grass tufts drawn as a few combined meshes. A battle
// scene holds many small tufts (a few quads each) under "grass" and larger
// ones near the camera paths under "fake"; drawn one by one they are too
// slow and they must face the camera. BatchingGrass spreads the tufts over
// a 5 × 5 grid of groups; each group combines its tufts into one
// camera-facing mesh whose triangles are sorted back to front for blending,
// rebuilt only when it is dirty and in view (the camera manager dirties
// them all when the camera mode changes; an explosion removes the tufts
// within its radius and rebuilds the groups concerned at once).
// BatchingFake combines all the "fake" tufts into one camera-facing mesh,
// rebuilt on request.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"

namespace engine {
class Camera;
class Material;
class Mesh;
}  // namespace engine

namespace ZarizadirEzoder {

// A tuft with its assignment mark (−1 unassigned, 1 assigned; 0 for fakes).
struct GrassPair {
  float Mark = 0;
  engine::Handle<engine::SceneObject> Object;
};

// One triangle of a combined mesh with its mean view depth.
struct GrassFaceSort {
  uint32_t indices[3] = {0, 0, 0};
  float averageZ = 0;
};

class BatchingGrassGroup {
 public:
  explicit BatchingGrassGroup(engine::Bounds bounds) : m_bounds(bounds) {}
  ~BatchingGrassGroup() { DestroyGrassMesh(); }
  BatchingGrassGroup(const BatchingGrassGroup&) = delete;
  BatchingGrassGroup& operator=(const BatchingGrassGroup&) = delete;

  void AddGrass(GrassPair pair) { m_listGrass.push_back(std::move(pair)); }
  // Builds the group's mesh facing the camera, the up axis bent by extraUp.
  void CreateGrassMesh(const engine::Camera& camera, engine::Vector3 extraUp);
  void DestroyGrassMesh();
  // Removes the tufts closer than the radius and rebuilds at once with the
  // main camera (even when none was removed).
  void RemoveGrassInRadius(engine::Vector3 position, float radius);
  void EnableShadows(bool on);

  const engine::Bounds& Bounds() const { return m_bounds; }
  bool Dirty() const { return m_dirty; }
  std::size_t GrassCount() const { return m_listGrass.size(); }
  const std::vector<GrassPair>& Grass() const { return m_listGrass; }
  engine::SceneObject* LastObject() const { return m_lastObject.get(); }
  engine::Vector3 ExtraUp() const { return m_extraUp; }

 private:
  bool m_dirty = true;
  engine::Vector3 m_extraUp;
  engine::Handle<engine::SceneObject> m_lastObject;
  std::vector<GrassPair> m_listGrass;
  engine::Bounds m_bounds;
  bool m_shadows = false;
};

class BatchingGrass {
 public:
  static constexpr int GridSize = 5;

  BatchingGrass();
  ~BatchingGrass() { Destroy(); }
  BatchingGrass(const BatchingGrass&) = delete;
  BatchingGrass& operator=(const BatchingGrass&) = delete;

  // Spreads the children of parent over the 5 × 5 groups; a tuft outside
  // every cell belongs to none and is not drawn.
  void AddGrass(engine::SceneObject* parent);
  // Every group becomes dirty; they are rebuilt with this extra up vector
  // as they come into view.
  void CreateGrassMesh(engine::Vector3 extraUp);
  // Every frame: the dirty groups in the main camera's view are rebuilt.
  void Update();
  // An explosion: the tufts within the radius go, and every group near the
  // centre is rebuilt at once.
  void RemoveGrassInRadius(engine::Vector3 position, float radius);
  void EnableShadows(bool on);
  void Destroy();

  const std::vector<std::unique_ptr<BatchingGrassGroup>>& Groups() const { return m_GrassGroup; }
  const engine::Bounds& TuftBounds() const { return m_bounds; }

 private:
  std::vector<std::unique_ptr<BatchingGrassGroup>> m_GrassGroup;
  engine::Vector3 m_ExtraUp;
  engine::Bounds m_bounds;
};

class BatchingFake {
 public:
  BatchingFake() = default;
  ~BatchingFake() { Destroy(); }
  BatchingFake(const BatchingFake&) = delete;
  BatchingFake& operator=(const BatchingFake&) = delete;

  void AddFake(engine::SceneObject* parent);
  void CreateFakeMesh(const engine::Camera& camera, engine::Vector3 extraUp);
  void Destroy();

  engine::SceneObject* LastObject() const { return m_lastObject.get(); }
  std::size_t FakeCount() const { return m_listGrass.size(); }

 private:
  engine::Handle<engine::SceneObject> m_lastObject;
  std::vector<GrassPair> m_listGrass;
};

}  // namespace ZarizadirEzoder
