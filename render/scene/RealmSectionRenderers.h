#pragma once
// The renderers the realm renderer owns, one of each kind, as the realm
// renderer and its sections drive them. Each base here draws nothing: it is
// the member through which that kind's drawing plugs in once it exists, so
// until then the realm is drawn without it. RealmRenderersFactory makes
// them; the realm renderer asks it for each member when it is built and at
// every season change.
#include <cstdint>
#include <memory>
#include <vector>

#include <tsl/ordered_set.h>

#include "render/scene/SeededRandom.h"
#include "tuning/GridCellType.h"

namespace engine {
class SceneObject;
}

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class ClientGridCell;
class ClientHexGrid;
class RealmRendering;
class RealmRenderingSection;

// The deterministic generator seeded with a cell's RandomSeed.
using CellRandom = SeededRandom;

// The terrain mesh of each section.
class TerrainSectionRenderer {
 public:
  virtual ~TerrainSectionRenderer() = default;
  // Rebuilds the section's terrain mesh on its terrain object; the section's
  // first cell is (firstX, firstY).
  virtual void UpdateTerrainSection(engine::SceneObject& /*terrainObject*/, int32_t /*firstX*/, int32_t /*firstY*/) {}
  virtual void FrameStep() {}
  virtual void ChangeSeason() {}
  // The ground texture kind of a cell of that type, level and wetness; cells
  // of one kind share one texture, so a change between kinds re-textures.
  virtual int32_t GetCellTextureType(::GridCellType /*type*/, int32_t /*level*/, bool /*wetland*/) const { return 0; }
  // Puts the cell's texture kind into the terrain model.
  virtual void SetTextureSurfaces(RealmRenderingSection& /*section*/, ClientGridCell& /*cell*/, int32_t /*textureType*/) {}
  // Moves the cell's terrain to its level.
  virtual void Displace(ClientGridCell& /*cell*/) {}
};

// Water pools, water meshes and shore waves.
class WaterRendering {
 public:
  virtual ~WaterRendering() = default;
  virtual void UpdateAlign() {}
  virtual void UpdateWaves() {}
  virtual void UpdateSection(int32_t /*x*/, int32_t /*y*/) {}
  virtual void ChangeWaterCell(ClientGridCell& /*cell*/) {}
  virtual void AddWaterToPools(ClientGridCell& /*cell*/) {}
  virtual void RemoveWaterFromPools(ClientGridCell& /*cell*/) {}
  // The cell belongs to a sea pool (false in no pool).
  virtual bool IsSeaWater(const ClientGridCell& /*cell*/) const { return false; }
  // Drops the meshes; the pools stay for after a season change.
  virtual void Destroy() {}
  // A pool's cell changed without entering or leaving the pools.
  bool Dirty = false;
};

class WetlandRendering {
 public:
  virtual ~WetlandRendering() = default;
  virtual void AddCell(ClientGridCell& /*cell*/) {}
  virtual void RemoveCell(ClientGridCell& /*cell*/) {}
  virtual void UpdateSection(int32_t /*x*/, int32_t /*y*/) {}
  virtual void Destroy() {}
};

class WheatRendering {
 public:
  virtual ~WheatRendering() = default;
  virtual void AddCell(ClientGridCell& /*cell*/) {}
  virtual void RemoveCell(ClientGridCell& /*cell*/) {}
  virtual void UpdateSection(int32_t /*x*/, int32_t /*y*/, bool /*forceUpdate*/) {}
  virtual void Destroy() {}
};

// Town filler models between houses.
class TownRendering {
 public:
  virtual ~TownRendering() = default;
  virtual void Update(ClientGridCell& /*cell*/) {}
  virtual void Destroy() {}
};

// Trees, grass, rocks and other per-cell scenery.
class VegetationRendering {
 public:
  virtual ~VegetationRendering() = default;
  virtual void Update(RealmRenderingSection& /*section*/, ClientGridCell& /*cell*/, CellRandom& /*random*/) {}
  virtual void OnCellLocksUpdated() {}
  virtual void Destroy() {}
};

// Walls, slopes and barricades between cells.
class ClientPerimeterRenderer {
 public:
  virtual ~ClientPerimeterRenderer() = default;
  virtual void UpdatePerimeters(const tsl::ordered_set<VorudizovEdade::GridCell*>* /*changedCells*/) {}
  virtual void Update() {}
  virtual void ChangeSeason() {}
  virtual void Destroy() {}
};

// Reeds and boulders along water banks.
class TerrainBankCountourRenderer {
 public:
  virtual ~TerrainBankCountourRenderer() = default;
  virtual void Update(ClientGridCell& /*cell*/) {}
};

class WaterLiliesRenderer {
 public:
  virtual ~WaterLiliesRenderer() = default;
  virtual void Update(ClientGridCell& /*cell*/) {}
  virtual void Destroy() {}
};

// The cloud bank around the open regions.
class CloudRendering {
 public:
  virtual ~CloudRendering() = default;
  virtual void SeasonChange() {}
  // The open area changed: the bank follows the new outline.
  virtual void Regenerate() {}
  virtual void Destroy() {}
};

class CloudShadow {
 public:
  virtual ~CloudShadow() = default;
  virtual void FrameSteap() {}
  virtual void Destroy() {}
};

// Per-level planar water reflections.
class SurfaceReflectionLevels {
 public:
  virtual ~SurfaceReflectionLevels() = default;
  virtual void DirtyAll() {}
  virtual void Destroy() {}
};

// Makes the realm renderer's members. The base makes the members above.
class RealmRenderersFactory {
 public:
  virtual ~RealmRenderersFactory() = default;
  virtual std::unique_ptr<TerrainSectionRenderer> CreateTerrain(RealmRendering&, int32_t /*sectionSize*/) {
    return std::make_unique<TerrainSectionRenderer>();
  }
  virtual std::unique_ptr<WaterRendering> CreateWater(RealmRendering&, engine::SceneObject* /*effectsGroup*/) {
    return std::make_unique<WaterRendering>();
  }
  virtual std::unique_ptr<WetlandRendering> CreateWetland(RealmRendering&) { return std::make_unique<WetlandRendering>(); }
  virtual std::unique_ptr<WheatRendering> CreateWheat(RealmRendering&) { return std::make_unique<WheatRendering>(); }
  virtual std::unique_ptr<TownRendering> CreateTown(RealmRendering&) { return std::make_unique<TownRendering>(); }
  virtual std::unique_ptr<VegetationRendering> CreateVegetation(RealmRendering&) {
    return std::make_unique<VegetationRendering>();
  }
  virtual std::unique_ptr<ClientPerimeterRenderer> CreatePerimeter(RealmRendering&) {
    return std::make_unique<ClientPerimeterRenderer>();
  }
  virtual std::unique_ptr<TerrainBankCountourRenderer> CreateBankContour(RealmRendering&) {
    return std::make_unique<TerrainBankCountourRenderer>();
  }
  virtual std::unique_ptr<WaterLiliesRenderer> CreateWaterLilies(RealmRendering&) {
    return std::make_unique<WaterLiliesRenderer>();
  }
  virtual std::unique_ptr<CloudRendering> CreateClouds(RealmRendering&, engine::SceneObject* /*effectsGroup*/) {
    return std::make_unique<CloudRendering>();
  }
  virtual std::unique_ptr<CloudShadow> CreateCloudShadow(RealmRendering&, engine::SceneObject* /*effectsGroup*/) {
    return std::make_unique<CloudShadow>();
  }
  virtual std::unique_ptr<SurfaceReflectionLevels> CreateReflections(RealmRendering&, int32_t /*levels*/,
                                                                     int32_t /*textureSize*/, uint32_t /*layerMask*/) {
    return std::make_unique<SurfaceReflectionLevels>();
  }
};

}  // namespace ZarizadirEzoder
