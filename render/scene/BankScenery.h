#pragma once
// Scenery along the waterline. Where a water cell meets dry land, reeds and
// boulders are scattered along the contour where the water surface meets
// the bank's slope; quiet inland pools get water lilies near the shore with
// reeds around them. Both are batched copies placed per cell from the
// cell's seed, so a rebuild places the same models.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "realm/client/settings/ClientScenerySetups.h"
#include "render/scene/RealmSectionRenderers.h"
#include "render/scene/SceneryBatching.h"

namespace ZarizadirEzoder {

class ITerrainMasterGrid;

class RealmBankContourRenderer final : public TerrainBankCountourRenderer {
 public:
  // What the contour placed: reed and boulder positions, in order.
  struct Placement {
    engine::Vector3 Position;
    bool Reed = false;
  };

  enum class BankModel { Reed, Boulder, None };
  // What a contour point gets for a draw from 0 to 99: a reed below
  // ReedPercentage, else a boulder below 100 - BlankPercentage, else nothing.
  static BankModel ChooseModel(int32_t draw, const ClientBankContourSetup& settings);

  // The settings default to the realm's season settings.
  RealmBankContourRenderer(RealmRendering& realmRendering, ITerrainMasterGrid* masterGrid,
                           const ClientBankContourSetup* settings = nullptr,
                           const ClientBankContourSetupQuality* quality = nullptr);

  // The bank models of a water cell with a dry neighbour that is not being built.
  void Update(ClientGridCell& cell) override;
  void Destroy();

  // The whole contour of the cell, placed.
  void AddModelsToBatch(ClientGridCell& cell);
  // Reeds scattered around a point (the lilies' reeds).
  void AddModelsToBatch(ClientGridCell& cell, engine::Vector3 position, float range, int32_t minimum, int32_t maximum);
  void AddReed(SeededRandom& random, ClientGridCell& cell, engine::Vector3 position, bool flip);
  void AddBoulder(SeededRandom& random, ClientGridCell& cell, engine::Vector3 position);
  // The cell's corners, SouthEast first.
  std::vector<engine::Vector3> GetPolygon(const ClientGridCell& cell) const;

  // What the section was given since the last call (for inspection).
  std::vector<Placement> TakePlacements() { return std::move(m_placements); }

 private:
  const ClientBankContourSetup& Settings() const { return m_settings ? *m_settings : m_defaults; }

  RealmRendering& m_realmRendering;
  ITerrainMasterGrid* m_terrainMasterGrid;
  ClientBankContourSetup m_defaults;
  const ClientBankContourSetup* m_settings;
  std::vector<BatchModelInfo> m_reedModelInfos;
  std::vector<BatchModelInfo> m_boulderModelInfos;
  std::vector<Placement> m_placements;
};

class RealmWaterLiliesRenderer final : public WaterLiliesRenderer {
 public:
  RealmWaterLiliesRenderer(RealmRendering& realmRendering, const ClientVegetationSetup* settings = nullptr,
                           const ClientVegetationSetupQuality* quality = nullptr);

  void Update(ClientGridCell& cell) override;
  void Destroy() override;

  // The shore point the lilies gather at; false when the cell gets none.
  bool LilyCentre(const ClientGridCell& cell, engine::Vector3& centre) const;
  int32_t LiliesPlaced() const { return m_liliesPlaced; }

 private:
  RealmRendering& m_realmRendering;
  ClientVegetationSetup m_defaults;
  const ClientVegetationSetup* m_settings;
  std::vector<BatchModelInfo> m_modelInfos;
  int32_t m_liliesPlaced = 0;
};

// A cell's corners, SouthEast first, from the terrain model when there is
// one, else the flat hexagon at the cell's height.
std::vector<engine::Vector3> SceneryCellPolygon(const ClientGridCell& cell, const ITerrainMasterGrid* masterGrid);

// Smooth 2-D noise in [0, 1].
float PerlinNoise2D(float x, float y);

}  // namespace ZarizadirEzoder
