/*
 * Turns the model's region grid into world measurements, one scene node per region and an outline
 * around the open regions. The constructor fixes cell and region sizes and adds the regions row by
 * row, and CreatePolygon and the open-region lookups rely on that order. A change of the progress
 * index rebuilds the outline from the regions' open flags, while reading the region section only
 * raises the dirty flag for whoever polls it. Destroy takes down nodes and lists together and also
 * runs from the destructor.
 */
#include "realm/grid/ClientRegionGrid.h"

#include <string>

#include <polyclipping/clipper.hpp>

#include "realm/grid/ClientHexGrid.h"
#include "realm/grid/TerrainUtilities.h"

namespace ZarizadirEzoder {

// PrevOpen starts equal to the open state, so a new region does not look like one that has just
// changed.
ClientRegion::ClientRegion(int32_t x, int32_t y, engine::Vector2 firstCell, engine::SceneObject& parent, bool isOpen)
    : Region(x, y, isOpen), PrevOpen(isOpen), FirstCell(firstCell) {
  engine::SceneObject& node =
      engine::SceneObject::create("Region " + std::to_string(x) + ":" + std::to_string(y), &parent.transform());
  Obzet = engine::Handle<engine::SceneObject>(&node);
}

ClientRegion::~ClientRegion() = default;

void ClientRegion::Destroy() {
  if (engine::SceneObject* node = Obzet.get()) engine::destroy(node);
  Obzet = nullptr;
}

}  // namespace ZarizadirEzoder

namespace VorudizovEdade {

using ZarizadirEzoder::ClientHexGrid;
using ZarizadirEzoder::ClientRegion;

// The base constructor must run first, since the sizes below are computed from its cell and region
// counts. The z of cell (1, 1), taken without the row shift, serves as the spacing between rows.
ClientRegionGrid::ClientRegionGrid(float cellWidth, int32_t regionCellCountX, int32_t regionCellCountY,
                                   int32_t regionCountX, int32_t regionCountY)
    : RegionGrid(regionCellCountX, regionCellCountY, regionCountX, regionCountY) {
  WorldCellSizeX = cellWidth;
  WorldCellSizeY = ClientHexGrid::Cell2DPosition(cellWidth, 1, 1).z;
  const engine::Vector3 regionSize = ClientHexGrid::Cell2DPosition(cellWidth, RegionCellCountX, RegionCellCountY);
  WorldRegionSizeX = regionSize.x;
  WorldRegionSizeY = regionSize.z;
  engine::SceneObject& regions = engine::SceneObject::create("Regions");
  m_goRegions = engine::Handle<engine::SceneObject>(&regions);
  // Row-major order gives region (x, y) the index x + y * RegionCountX: with 4 regions per row,
  // region (1, 2) is number 9. OpenRegions grows in step, so both lists share that index.
  // FirstCell counts cells, not world units: with regions of 10 by 8 cells, region (2, 1) starts
  // at cell (20, 8).
  for (int32_t y = 0; y < RegionCountY; ++y) {
    for (int32_t x = 0; x < RegionCountX; ++x) {
      const engine::Vector2 first(static_cast<float>(x * RegionCellCountX), static_cast<float>(y * RegionCellCountY));
      AddRegion(std::make_unique<ClientRegion>(x, y, first, regions, false));
      OpenRegions.push_back(false);
    }
  }
  DetermineNeighbours();
}

ClientRegionGrid::~ClientRegionGrid() { Destroy(); }

ClientRegionGrid* ClientRegionGrid::Of(RegionGrid* grid) { return dynamic_cast<ClientRegionGrid*>(grid); }

const ClientRegionGrid* ClientRegionGrid::Of(const RegionGrid* grid) {
  return dynamic_cast<const ClientRegionGrid*>(grid);
}

// The base call comes first because CreatePolygon reads the open flags that go with the new index.
void ClientRegionGrid::SetCurrentIndex(int32_t progressIndex) {
  RegionGrid::SetCurrentIndex(progressIndex);
  CreatePolygon();
}

bool ClientRegionGrid::DeserializeRegionSection(TextReader& reader) {
  // Both values are saved before the base reads the section, as that read may overwrite them.
  // While HasExpanded stands, each further read marks the grid dirty again, even when the index
  // stays put. The answer is the base's own and does not tell whether the dirty flag was raised.
  const int32_t oldProgress = ProgressIndex;
  const bool hadExpanded = HasExpanded;
  const bool changed = RegionGrid::DeserializeRegionSection(reader);
  // Once set, the expansion stays until the realm state has taken it up.
  HasExpanded = HasExpanded || hadExpanded;
  if (HasExpanded || ProgressIndex != oldProgress) m_dirty = true;
  return changed;
}

// The static cast relies on the regions being the ClientRegion objects the constructor added; a
// null region stays null.
ClientRegion* ClientRegionGrid::GetClientRegion(int32_t index) const {
  return static_cast<ClientRegion*>(GetRegion(index));
}

// The loop does not stop early, because it also has to mark the open regions on its way. Marks are
// only set here, never taken back.
ClientRegion* ClientRegionGrid::GetLastOpenRegion() {
  ClientRegion* last = nullptr;
  for (size_t i = 0; i < Regions.size(); ++i) {
    if (!Regions[i]->IsOpen) continue;
    last = static_cast<ClientRegion*>(Regions[i].get());
    if (i < OpenRegions.size()) OpenRegions[i] = true;
  }
  return last;
}

ClientRegion* ClientRegionGrid::GetFirstOpenRegion() const {
  for (const auto& region : Regions)
    if (region->IsOpen) return static_cast<ClientRegion*>(region.get());
  return nullptr;
}

// Running it twice does no harm: the first run leaves the lists empty and the handle null, so the
// destructor may follow an explicit call.
void ClientRegionGrid::Destroy() {
  for (auto& region : Regions) static_cast<ClientRegion*>(region.get())->Destroy();
  Regions.clear();
  OpenRegionPolygon.clear();
  OpenRegions.clear();
  if (engine::SceneObject* node = m_goRegions.get()) engine::destroy(node);
  m_goRegions = nullptr;
}

void ClientRegionGrid::CreatePolygon() {
  const double resolution = static_cast<double>(PolygonResolution);
  ClipperLib::Paths rectangles;
  for (int32_t y = 0; y < RegionCountY; ++y) {
    for (int32_t x = 0; x < RegionCountX; ++x) {
      const Region* region = GetRegion(x + y * RegionCountX);
      if (!region || !region->IsOpen) continue;
      const float z0 = ClientHexGrid::Cell2DPosition(WorldCellSizeX, x * RegionCellCountX, y * RegionCellCountY).z;
      // Rectangles start a quarter cell before the region's origin in x and half a row before it
      // in z. With a cell width of 1 and a region width of 10, region x = 2 runs from 1975000 to
      // 2975000, exactly where region x = 3 begins, so neighbours share an edge.
      const auto x0 = static_cast<ClipperLib::cInt>(static_cast<double>(WorldRegionSizeX) * x * resolution -
                                                    static_cast<ClipperLib::cInt>(WorldCellSizeX * resolution * 0.25));
      const auto y0 = static_cast<ClipperLib::cInt>(static_cast<double>(z0) * resolution -
                                                    static_cast<ClipperLib::cInt>(WorldCellSizeY * resolution * 0.5));
      const auto x1 = static_cast<ClipperLib::cInt>(static_cast<double>(WorldRegionSizeX) * resolution + x0);
      const auto y1 = static_cast<ClipperLib::cInt>(static_cast<double>(WorldRegionSizeY) * resolution + y0);
      rectangles.push_back({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    }
  }
  OpenRegionPolygon.clear();
  if (rectangles.empty()) return;
  // Clipper fixes the orientation of closed paths before offsetting; a
  // miter limit below 2 is taken as 2.
  ClipperLib::ClipperOffset offset(0.0);
  offset.AddPaths(rectangles, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
  ClipperLib::Paths solution;
  // The offset equals the resolution, so the outline lies one world unit outside the rectangles.
  // Grown rectangles that overlap are merged by Clipper, which removes the borders between
  // adjoining open regions.
  offset.Execute(solution, resolution);
  if (solution.empty()) return;
  OpenRegionPolygon =
      ZarizadirEzoder::TerrainUtilities::CreatePolygonFromVertices(solution.front(), static_cast<float>(resolution));
}

}  // namespace VorudizovEdade
