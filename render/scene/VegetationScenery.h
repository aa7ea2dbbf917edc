#pragma once
// Trees, bushes, rocks, stumps, wheat sheaves and small ground features
// scattered over the realm's cells as batched copies. Placement points are
// laid once over the whole grid from a fixed seed; each point carries the
// influence of up to four nearby cells, and the kind of element at a point is
// drawn in proportion to those influences, so forests thin out into the
// grass around them. Each cell's elements come from the generator seeded
// with the cell's RandomSeed, so a cell redrawn after a change looks the same
// unless its own state changed.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "realm/client/settings/ClientScenerySetups.h"
#include "render/scene/RealmSectionRenderers.h"
#include "render/scene/SceneryBatching.h"

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

enum class VegetationType : int32_t {
  None = 0,
  DecidTree = 1,
  PineTree = 2,
  Wheat = 3,
  Grass = 4,
  DecidTreeStump = 5,
  PineTreeStump = 6,
  Sand = 7,
  Barren = 8,
  WetLand = 9,
};

struct GridCellVegetationPoint {
  struct Influence {
    ClientGridCell* Cell = nullptr;
    float Amount = 0;
  };
  engine::Vector3 Position;
  float TotalInfluence = 0;
  // At most four, the owning cell first.
  std::vector<Influence> Influences;
};

class RealmVegetationRendering final : public VegetationRendering {
 public:
  // The placement rule of one ground kind.
  struct TypePlaceElement {
    float ChancePercent = 0;
    float ChanceIsBillboardPercent = 0;
    const std::vector<BatchModelInfo>* BillboardInfos = nullptr;
    float BillboardScaleFactor = 1;
    float BillboardScaleVariationPercent = 0;
    std::vector<engine::Color> BillboardVertexBlendColours;
    std::vector<float> BillboardVertexBlendAmounts;
    bool BillboardFlip = false;
    // Largest first.
    const std::vector<BatchModelInfo>* ObjectInfos = nullptr;
    int32_t ObjectModelStartIndex = 0;
    float ObjectScaleFactor = 1;
    float ObjectScaleVariationPercent = 0;
    std::vector<engine::Color> ObjectVertexBlendColours;
    std::vector<float> ObjectVertexBlendAmounts;
    bool ObjectFlip = false;
  };

  // The summed influence of one kind at one point, with the decay and growth
  // it is drawn with.
  struct VegetationInfo {
    float Amount = 0;
    float DecayNormal = 0;
    float Progress = 0;
  };

  // The settings default to the realm's season settings; without a quality
  // component no models are placed.
  RealmVegetationRendering(RealmRendering& realmRendering, ClientHexGrid& hexGrid,
                           const ClientVegetationSetup* settings = nullptr,
                           const ClientVegetationSetupQuality* quality = nullptr);

  void Update(RealmRenderingSection& section, ClientGridCell& cell, CellRandom& random) override;
  void OnCellLocksUpdated() override { CreatePointsGrid(m_hexGrid); }
  void Destroy() override { m_points.clear(); }

  // Lays the placement points over the grid (a fixed seed: the same grid
  // always gets the same points), sorted per cell by falling z.
  void CreatePointsGrid(ClientHexGrid& grid);
  // The cell's points; none for a cell off every point.
  const std::vector<GridCellVegetationPoint>* VegetationPoints(const ClientGridCell& cell) const;

  float ForestAmount(const VorudizovEdade::GridCell& cell) const;
  // The kind an influencing cell gives a point of `filled`, adjusting the
  // influence's amount.
  VegetationType KindOf(const ClientGridCell& influencing, const ClientGridCell& filled, float& amount) const;

  static engine::Color GetColourVariationFromWhite(CellRandom& random, const std::vector<engine::Color>& colours,
                                                   const std::vector<float>& amounts);
  static engine::Color GetColourVariationFromFirst(CellRandom& random, const std::vector<engine::Color>& colours,
                                                   const std::vector<float>& amounts);
  // Daisies never hang over a slope: one beside a lower neighbour moves to
  // the other side of the cell centre; all are lifted a little.
  bool DaisyRepos(const BatchModelInfo& model, const ClientGridCell& cell, engine::Vector3& position) const;

 private:
  bool PlaceForestElement(ClientGridCell& cell, RealmRenderingSection& section, const GridCellVegetationPoint& point,
                          CellRandom& random, float amount, bool pineTree, bool forcePlaceTree);
  void PlaceElement(ClientGridCell& cell, const TypePlaceElement& element, RealmRenderingSection& section,
                    const GridCellVegetationPoint& point, CellRandom& random);
  void PlaceCropElement(RealmRenderingSection& section, const GridCellVegetationPoint& point, CellRandom& random,
                        float progress, float decayNormal, engine::Vector3 cellPosition);
  void PlaceStumpElement(RealmRenderingSection& section, const GridCellVegetationPoint& point, CellRandom& random,
                         VegetationType kind);
  TypePlaceElement MakeElement(float chance, float billboardChance, const std::vector<BatchModelInfo>& bushes,
                               float bushScale, float bushVariation, bool bushFlip,
                               const std::vector<BatchModelInfo>& rocks, int32_t rockStart, float rockScale,
                               float rockVariation, bool rockFlip) const;
  float ModelsScale() const;

  RealmRendering& m_realmRendering;
  ClientHexGrid& m_hexGrid;
  ClientVegetationSetup m_defaults;
  const ClientVegetationSetup* m_settings;
  TypePlaceElement m_placeElementGrass;
  TypePlaceElement m_placeElementSand;
  TypePlaceElement m_placeElementBarren;
  TypePlaceElement m_placeElementWetLand;
  std::vector<BatchModelInfo> m_decidTreeInfos, m_pineTreeInfos, m_bushInfos, m_rockInfos, m_sandBushInfos,
      m_sandRockInfos, m_barrenBushInfos, m_barrenRockInfos, m_wheatGrow1Infos, m_wheatGrow2Infos, m_wheatFullInfos,
      m_decidStumpInfos, m_pineStumpInfos;
  // The placement points of each cell, by cell.
  std::unordered_map<const ClientGridCell*, std::vector<GridCellVegetationPoint>> m_points;
};

}  // namespace ZarizadirEzoder
