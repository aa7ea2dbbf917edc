#pragma once
// The client's regions: the model's region grid with the world size of a
// region (the camera limits use it), one scene node per region under which
// the region's render sections hang, the reading of the region-discovery
// state (which marks the open area changed for the realm state), and the
// outline polygon of the open part of the realm around which the cloud bank
// is drawn.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "realm/model/Region.h"
#include "realm/model/RegionGrid.h"

class TextReader;

namespace ZarizadirEzoder {

class RealmRenderingSection;

class ClientRegion : public VorudizovEdade::Region {
 public:
  // The scene node "Region <x>:<y>" under the parent.
  ClientRegion(int32_t x, int32_t y, engine::Vector2 firstCell, engine::SceneObject& parent, bool isOpen);
  ~ClientRegion() override;

  // Destroys the region's scene node.
  void Destroy();

  // The render sections of the region, in the order the renderer made them.
  std::vector<RealmRenderingSection*> RenderSections;
  engine::Handle<engine::SceneObject> Obzet;
  // The open state the renderer last reacted to.
  bool PrevOpen = false;
  // The indices of the region's first cell.
  engine::Vector2 FirstCell;
};

}  // namespace ZarizadirEzoder

namespace VorudizovEdade {

class ClientRegionGrid : public RegionGrid {
 public:
  // Fixed-point resolution of the outline polygon: units per world unit.
  static constexpr int64_t PolygonResolution = 100000;

  ClientRegionGrid(float cellWidth, int32_t regionCellCountX, int32_t regionCellCountY, int32_t regionCountX,
                   int32_t regionCountY);
  ~ClientRegionGrid() override;

  // The client region grid a model region grid is; null for null and for a
  // region grid of the model's own (a test grid, the layout's plain grid).
  static ClientRegionGrid* Of(RegionGrid* grid);
  static const ClientRegionGrid* Of(const RegionGrid* grid);

  // The base operation, then the outline is rebuilt.
  void SetCurrentIndex(int32_t progressIndex) override;
  // The region-discovery state; marks the grid Dirty when the open area grew
  // or the progress index moved. HasExpanded is only ever set here.
  bool DeserializeRegionSection(TextReader& reader) override;
  void Deserialize(TextReader& reader) { DeserializeRegionSection(reader); }

  engine::Vector2 RegionWorldSize() const { return {WorldRegionSizeX, WorldRegionSizeY}; }
  // The last open region in row-major order; marks every open region it
  // passes in OpenRegions. None when no region is open.
  ZarizadirEzoder::ClientRegion* GetLastOpenRegion();
  ZarizadirEzoder::ClientRegion* GetFirstOpenRegion() const;
  ZarizadirEzoder::ClientRegion* GetClientRegion(int32_t index) const;
  // Destroys the region nodes and the "Regions" node and empties the lists.
  void Destroy();

  bool Dirty() const { return m_dirty; }
  void SetDirty(bool dirty) { m_dirty = dirty; }

  // The outline of the open regions in world units; empty with none open.
  std::vector<engine::Vector3> OpenRegionPolygon;
  std::vector<bool> OpenRegions;
  float WorldCellSizeX = 0;
  float WorldCellSizeY = 0;
  float WorldRegionSizeX = 0;
  float WorldRegionSizeY = 0;

 private:
  void CreatePolygon();

  bool m_dirty = false;
  engine::Handle<engine::SceneObject> m_goRegions;
};

}  // namespace VorudizovEdade
