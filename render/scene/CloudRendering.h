#pragma once
// The sky over the realm: the bank of clouds that hides the regions not yet
// opened, built as three rings following the open-region outline outwards
// and drawn as one or more stacked translucent slices; and the flat cloud
// shadows drifting across the realm.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "render/scene/RealmSectionRenderers.h"
#include "realm/grid/TerrainUtilities.h"

namespace engine {
class Mesh;
}

namespace VorudizovEdade {
class ClientRegionGrid;
}

namespace ZarizadirEzoder {

class ClientHexGrid;

class RealmCloudRendering final : public CloudRendering {
 public:
  // The render queue of the single slice.
  static constexpr int CloudsRenderQueue = 4001;
  // The slices' shader with two or more slices.
  static constexpr const char* SlicesShader = "Tarvo/CloudSlidersShader";

  // Makes the quality's number of slices under the parent.
  RealmCloudRendering(ClientHexGrid& hexGrid, engine::SceneObject* parent);
  ~RealmCloudRendering() override;

  void SeasonChange() override {}
  void Regenerate() override { GenerateCloudGeometry(); }
  // Rebuilds the bank from the current outline and gives it to every slice.
  void GenerateCloudGeometry();
  void Destroy() override;

  // The polygons around the open regions where the clouds stay visible,
  // in world units.
  std::vector<TerrainUtilities::Polygon> CoverPolygons() const;

  const std::vector<engine::Handle<engine::SceneObject>>& Slices() const { return m_obzets; }
  engine::Mesh* BankMesh() const { return m_mesh.get(); }
  engine::Mesh* ChildMesh() const { return m_meshLow.get(); }

 private:
  ClientHexGrid& m_hexGrid;
  VorudizovEdade::ClientRegionGrid& m_regionGrid;
  TerrainUtilities::Polygon m_boundaryPolygon;
  std::shared_ptr<engine::Mesh> m_mesh;
  std::shared_ptr<engine::Mesh> m_meshLow;
  std::vector<engine::Handle<engine::SceneObject>> m_obzets;
};

class RealmCloudShadow final : public CloudShadow {
 public:
  // The height of every shadow above the ground plane.
  static constexpr float m_height = 10;

  struct Cloud {
    engine::Handle<engine::SceneObject> m_go;
    engine::Vector3 m_pos;
    int32_t m_y = 0;
  };

  // The normalised zoom of the realm camera shifts the shadows; without it
  // the zoom counts as 0. Nothing is made with the quality's cloud shadows
  // off, without settings or models, or with no rows or columns.
  RealmCloudShadow(const VorudizovEdade::ClientRegionGrid& regions, engine::SceneObject* parent,
                   std::function<float()> zoom);
  ~RealmCloudShadow() override;

  void FrameSteap() override;
  // With the frame time given.
  void FrameSteap(float frameTime);
  void Destroy() override;

  const std::vector<Cloud>& Clouds() const { return m_clouds; }
  engine::Vector3 SizeWorld() const { return m_sizeWorld; }

 private:
  void Randomise(engine::Transform& transform) const;

  engine::Vector3 m_sizeWorld;
  std::vector<Cloud> m_clouds;
  std::function<float()> m_zoom;
};

}  // namespace ZarizadirEzoder
