#pragma once
// The band of wave quads along one pool's shore, where water meets land that
// rises above it: the inner edge lies on the water, the outer edge on the
// land, and the band runs on around corners. Quads are four vertices (inner
// start, inner end, outer start, outer end) with the shore direction as their
// normal, inner vertices black and transparent, outer ones white.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/mesh.h"

namespace ZarizadirEzoder {

class ClientGridCell;
class TerrainMasterGrid;

class SeaWavesRenderer {
 public:
  SeaWavesRenderer(const TerrainMasterGrid& masterGrid, engine::SceneObject* parentGroup, bool isSea);
  ~SeaWavesRenderer();
  SeaWavesRenderer(const SeaWavesRenderer&) = delete;
  SeaWavesRenderer& operator=(const SeaWavesRenderer&) = delete;

  // The cell's hexagon scaled about its centre, by 0.75 for water and 1.25
  // for dry land, at height 0.
  std::vector<engine::Vector3> GetPolygon(const ClientGridCell& cell) const;
  void Update(const std::vector<ClientGridCell*>& cells, bool isSea);
  void Destroy();

  engine::SceneObject* Object() const { return m_object.get(); }
  const std::shared_ptr<engine::Mesh>& Mesh() const { return m_mesh; }

 private:
  const TerrainMasterGrid& m_terrainMasterGrid;
  engine::Handle<engine::SceneObject> m_object;
  std::shared_ptr<engine::Mesh> m_mesh;
};

}  // namespace ZarizadirEzoder
