/*
 * Fills grid cells with trees, bushes, rocks, wheat and stumps as batched copies. The constructor
 * loads the model lists, bundles the settings of the ground kinds, and lays a jittered lattice of
 * points over the grid, each point weighted by the cells around it. Update then walks a cell's
 * points, draws a kind by these weights and hands the point to one of the Place methods, which
 * pick model, size and tint and pass the copy to the section. The choices come from the caller's
 * generator, so the number and order of draws decide the result.
 */
#include "render/scene/VegetationScenery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/grid/ClientRegionGrid.h"
#include "realm/rules/CellWork.h"
#include "render/scene/RealmRendering.h"
#include "render/scene/RealmRenderingSection.h"
#include "shell/Client.h"

namespace ZarizadirEzoder {

using T = ::GridCellType;
using VorudizovEdade::GridCell;

namespace {

const PlatformQualitySettings& Quality() {
  static const PlatformQualitySettings defaults;
  const PlatformQualitySettings* quality = Client::PlatformQualitySettings();
  return quality ? *quality : defaults;
}

constexpr float kPi = 3.14159265f;

const std::vector<BatchModelInfo> kNoModels;

// The member pointer picks which list of the quality settings to convert; without quality settings
// the list is empty, and the Place methods then add no copies of it.
std::vector<BatchModelInfo> Infos(RealmRendering& rendering, const ClientVegetationSetupQuality* quality,
                                  std::vector<engine::AssetRef<engine::Prefab>> ClientVegetationSetupQuality::*models) {
  return quality ? rendering.CreateModelInfos(quality->*models) : std::vector<BatchModelInfo>();
}

engine::Color Lerp(engine::Color a, engine::Color b, float t) {
  return engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

bool HardLocked(const GridCell& cell) { return cell.LockType == VorudizovEdade::GridCellLockingType::HardLocked; }

}  // namespace

RealmVegetationRendering::RealmVegetationRendering(RealmRendering& realmRendering, ClientHexGrid& hexGrid,
                                                   const ClientVegetationSetup* settings,
                                                   const ClientVegetationSetupQuality* quality)
    : m_realmRendering(realmRendering), m_hexGrid(hexGrid) {
  // Settings passed in win over the realm's, and m_defaults covers the case of neither, so
  // m_settings is never null.
  if (!settings) settings = ClientRealm::VegetationSettings().get();
  if (!quality) quality = ClientRealm::VegetationSettingsQuality().get();
  m_settings = settings ? settings : &m_defaults;
  // 1.
  using Q = ClientVegetationSetupQuality;
  // The elements below keep pointers to these member lists, so they hold only while this object
  // stays at its address.
  m_decidTreeInfos = Infos(realmRendering, quality, &Q::DeciduousTreeModels);
  m_pineTreeInfos = Infos(realmRendering, quality, &Q::PineTreeModels);
  m_bushInfos = Infos(realmRendering, quality, &Q::BushModelsInDescendingSize);
  m_rockInfos = Infos(realmRendering, quality, &Q::RockModelsInDescendingSize);
  m_sandBushInfos = Infos(realmRendering, quality, &Q::SandBushModelsInDescendingSize);
  m_sandRockInfos = Infos(realmRendering, quality, &Q::SandRockModelsInDescendingSize);
  m_barrenBushInfos = Infos(realmRendering, quality, &Q::BarrenBushModelsInDescendingSize);
  m_barrenRockInfos = Infos(realmRendering, quality, &Q::BarrenRockModelsInDescendingSize);
  m_wheatGrow1Infos = Infos(realmRendering, quality, &Q::WheatGrow1Models);
  m_wheatGrow2Infos = Infos(realmRendering, quality, &Q::WheatGrow2Models);
  m_wheatFullInfos = Infos(realmRendering, quality, &Q::WheatFullModels);
  m_decidStumpInfos = Infos(realmRendering, quality, &Q::DeciduousStumpModels);
  m_pineStumpInfos = Infos(realmRendering, quality, &Q::PineStumpModels);
  // 2.
  const ClientVegetationSetup& s = *m_settings;
  m_placeElementGrass = MakeElement(s.GrassFeatureChancePercent, s.GrassFeatureIsBushChancePercent, m_bushInfos,
                                    s.BushScaleFactor, s.BushScaleVariationPercent, s.BushFlip, m_rockInfos,
                                    s.GrassRockModelStartIndex, s.RockScaleFactor, s.RockScaleVariationPercent,
                                    s.RockFlip);
  m_placeElementSand =
      MakeElement(s.SandFeatureChancePercent, s.SandFeatureIsBushChancePercent, m_sandBushInfos, s.SandBushScaleFactor,
                  s.SandBushScaleVariationPercent, s.SandBushFlip, m_sandRockInfos, s.SandRockModelStartIndex,
                  s.SandRockScaleFactor, s.SandRockScaleVariationPercent, s.SandRockFlip);
  m_placeElementBarren = MakeElement(s.BarrenFeatureChancePercent, s.BarrenFeatureIsBushChancePercent,
                                     m_barrenBushInfos, s.BarrenBushScaleFactor, s.BarrenBushScaleVariationPercent,
                                     s.BarrenBushFlip, m_barrenRockInfos, s.BarrenRockModelStartIndex,
                                     s.BarrenRockScaleFactor, s.BarrenRockScaleVariationPercent, s.BarrenRockFlip);
  // Copied before the changes that follow, so barren ground keeps its own chances.
  m_placeElementWetLand = m_placeElementBarren;
  if (Quality().WaterQuality == PlatformQualitySettings::WaterQualityType::High) {
    // Despite the name, PlaceElement sends the draws up to this percentage to the object list, so
    // doubling it gives more rocks: 30 becomes 60, and about 60 percent of the copies are rocks.
    m_placeElementWetLand.ChanceIsBillboardPercent *= 2.0f;
  } else if (Quality().WaterQuality == PlatformQualitySettings::WaterQualityType::Low) {
    // Twice as many points get something but fewer of them a rock: chances of 20 and 40 become 40
    // and 10, so rocks fall from about 8 to 4 in 100 points.
    m_placeElementWetLand.ChancePercent *= 2.0f;
    m_placeElementWetLand.ChanceIsBillboardPercent *= 0.25f;
  }
  // 3.
  CreatePointsGrid(hexGrid);
}

// Stores the addresses of bushes and rocks, so both must outlive the element.
RealmVegetationRendering::TypePlaceElement RealmVegetationRendering::MakeElement(
    float chance, float billboardChance, const std::vector<BatchModelInfo>& bushes, float bushScale,
    float bushVariation, bool bushFlip, const std::vector<BatchModelInfo>& rocks, int32_t rockStart, float rockScale,
    float rockVariation, bool rockFlip) const {
  TypePlaceElement e;
  e.ChancePercent = chance;
  e.ChanceIsBillboardPercent = billboardChance;
  e.BillboardInfos = &bushes;
  e.BillboardScaleFactor = bushScale;
  e.BillboardScaleVariationPercent = bushVariation;
  e.BillboardFlip = bushFlip;
  e.ObjectInfos = &rocks;
  e.ObjectModelStartIndex = rockStart;
  e.ObjectScaleFactor = rockScale;
  e.ObjectScaleVariationPercent = rockVariation;
  e.ObjectFlip = rockFlip;
  return e;
}

float RealmVegetationRendering::ModelsScale() const {
  const ClientRealmSetup* realm = ClientRealm::RealmSettings().get();
  return realm ? realm->BatchedModelsScale : 1.0f;
}

const std::vector<GridCellVegetationPoint>* RealmVegetationRendering::VegetationPoints(const ClientGridCell& cell) const {
  const auto found = m_points.find(&cell);
  return found == m_points.end() ? nullptr : &found->second;
}

// ---- the points lattice ------------------------------------------------------------------

void RealmVegetationRendering::CreatePointsGrid(ClientHexGrid& grid) {
  // 1.
  m_points.clear();
  // 2.
  const ClientVegetationSetup& s = *m_settings;
  const float total = grid.TerrainSetup().CellTotalWidth;
  // At least one point per cell width, which keeps step finite; a width of 20 with 4 points gives
  // a step of 5.
  const int32_t n = std::max(1, s.VegetationPointsPerCell);
  const float step = total / static_cast<float>(n);
  // 3.
  const float w = total * (static_cast<float>(grid.CellCountX) + 0.5f);
  const float d = 0.75f * grid.CellHeightMiddle * static_cast<float>(grid.CellCountY) + 0.5f * grid.CellHeightSide;
  // The first cell is centred on the origin, so the area starts half a cell to its left: 10
  // columns of width 20 span 210, and the middle lies at x 95.
  const engine::Vector3 c(-0.5f * total + 0.5f * w, 0.0f, -0.5f * grid.CellHeightSide + 0.5f * d);
  // 4.
  const float theta = s.VegetationPointsRotation * kPi / 180.0f;
  const float cosT = std::cos(theta), sinT = std::sin(theta);
  // Half sizes of the box that encloses the area when turned by theta, so that the rotated lattice
  // still covers its corners. With w 200, d 100 and 30 degrees hx is about 111.6. The formula
  // takes no absolute values and so expects an angle from 0 to 90 degrees.
  const float hx = (w * cosT + d * sinT) / 2.0f;
  const float hz = (d * cosT + w * sinT) / 2.0f;
  // 5.
  SeededRandom random(12345);
  const float jitter = s.VegetationPointsPositionRandomPercent / 100.0f;
  const float middle = grid.CellHeightMiddle;
  // 6.
  for (float z = c.z - hz; z <= c.z + hz; z += step) {
    for (float x = c.x - hx; x <= c.x + hx; x += step) {
      // Both offsets are drawn before the cell lookup, so a spot outside the grid uses as many
      // draws as one inside. With 50 percent and a step of 5 a point moves by up to 2.5 on each
      // axis.
      const float r1 = random.NextSigned(jitter);
      const float r2 = random.NextSigned(jitter);
      const float dx = x + step * r1 - c.x;
      const float dz = z + step * r2 - c.z;
      const engine::Vector3 p(c.x + dx * cosT - dz * sinT, 0.0f, c.z + dx * sinT + dz * cosT);
      ClientGridCell* cell = grid.GetCell(p);
      if (!cell) continue;
      GridCellVegetationPoint point;
      point.Position = p;
      auto distance = [&](const ClientGridCell& other) {
        return std::hypot(other.Position2D.x - p.x, other.Position2D.z - p.z);
      };
      // Influence falls linearly with distance: 5 units from a centre with a cell height of 20
      // gives 0.75. The own cell is entered first and even at 0, so Update finds its kind for each
      // point.
      const float own = std::max(0.0f, 1.0f - distance(*cell) / middle);
      point.Influences.push_back({cell, own});
      point.TotalInfluence = own;
      // Neighbours count only while they are nearer than one cell height, and the list stops at
      // four entries, so the lower directions win when more than three qualify.
      for (int32_t direction = 0; direction < 6 && point.Influences.size() < 4; ++direction) {
        auto* neighbour = static_cast<ClientGridCell*>(cell->Neighbours()[direction]);
        if (!neighbour) continue;
        const float amount = 1.0f - distance(*neighbour) / middle;
        if (amount <= 0.0f) continue;
        point.Influences.push_back({neighbour, amount});
        point.TotalInfluence += amount;
      }
      m_points[cell].push_back(std::move(point));
    }
  }
  // 7. Largest z first; points of equal z keep their order.
  for (auto& [cell, points] : m_points)
    std::stable_sort(points.begin(), points.end(), [](const GridCellVegetationPoint& a, const GridCellVegetationPoint& b) {
      return a.Position.z > b.Position.z;
    });
}

// ---- kinds ----------------------------------------------------------------------------------

float RealmVegetationRendering::ForestAmount(const GridCell& cell) const {
  // A used-up forest keeps the bush limit b as its amount and a full one reaches 1. With b 0.3 and
  // rank 2 of 4 the result is 0.3 + 0.5 * 0.7 = 0.65; a maximum rank of 0 counts as used up.
  const int32_t maxRank = VorudizovEdade::CellWork::MaxProductionRank(cell);
  const float a = maxRank > 0 ? static_cast<float>(VorudizovEdade::CellWork::ProductionRank(cell)) /
                                    static_cast<float>(maxRank)
                              : 0.0f;
  const float b = m_settings->ForestMaximumLevelForBushesPercent / 100.0f;
  return b + a * (1.0f - b);
}

VegetationType RealmVegetationRendering::KindOf(const ClientGridCell& x, const ClientGridCell& filled,
                                                float& amount) const {
  // amount comes in as the influence of x and may be changed here. None is a kind like the others:
  // it keeps its weight, so a path beside the point can win the draw and leave it bare.
  switch (x.CellType) {
    case T::Path: return VegetationType::None;
    case T::Barren:
    case T::Riverbed: return x.IsWetLand() ? VegetationType::WetLand : VegetationType::Barren;
    case T::Grass: return x.GrassLevel() >= 6 ? VegetationType::Grass : VegetationType::Barren;
    case T::PineForest: amount *= ForestAmount(x); return VegetationType::PineTree;
    case T::DecidForest: amount *= ForestAmount(x); return VegetationType::DecidTree;
    case T::Crop:
      if (Quality().WheatHighQuality) return VegetationType::None;
      // A field weighs 1 inside a crop cell whatever the distance and 0 elsewhere, so neighbouring
      // fields never spread wheat into other cells.
      amount = filled.IsType(T::Crop) ? 1.0f : 0.0f;
      return VegetationType::Wheat;
    case T::DecidStumps: return VegetationType::DecidTreeStump;
    case T::PineStumps: return VegetationType::PineTreeStump;
    case T::Sand: return VegetationType::Sand;
    default: return VegetationType::None;
  }
}

// ---- one cell -------------------------------------------------------------------------------

void RealmVegetationRendering::Update(RealmRenderingSection& section, ClientGridCell& cell, CellRandom& random) {
  // 1.
  if (section.ParentRegion() && !section.ParentRegion()->IsOpen) return;
  const auto found = m_points.find(&cell);
  if (found == m_points.end() || found->second.empty() || HardLocked(cell)) return;
  const std::vector<GridCellVegetationPoint>& points = found->second;
  // 2.
  cell.PositionTrees.clear();
  int32_t treeCount = 0;
  // Keeps the kinds in the order in which they first appear, own cell first, because the draw
  // below walks them in sequence. It is shared by all points of the cell and emptied after each
  // one.
  std::vector<std::pair<VegetationType, VegetationInfo>> kinds;
  auto entry = [&](VegetationType kind) -> VegetationInfo* {
    for (auto& [k, info] : kinds)
      if (k == kind) return &info;
    return nullptr;
  };
  const bool producer = cell.IsProducer();
  // Decay and progress are those of the cell being filled and are given to every entry, even one
  // that a neighbour brought in.
  const float cellDecay = producer ? VorudizovEdade::CellWork::DecayNormal(cell) : 0.0f;
  const float cellProgress = producer ? VorudizovEdade::CellWork::ProductionProgress(cell) : 0.0f;
  // 3.
  for (const GridCellVegetationPoint& point : points) {
    // 3.1.
    VegetationType own = VegetationType::None;
    for (const auto& influence : point.Influences) {
      float w = influence.Amount;
      const VegetationType k = KindOf(*influence.Cell, cell, w);
      if (influence.Cell == &cell) own = k;
      if (VegetationInfo* info = entry(k)) {
        info->Amount += w;
        info->DecayNormal = cellDecay;
        info->Progress = cellProgress;
      } else {
        kinds.push_back({k, VegetationInfo{w, cellDecay, cellProgress}});
      }
    }
    // 3.2., 3.3.
    float t = point.TotalInfluence * static_cast<float>(random.NextDouble());
    // Grass at amount 1 is what remains when the entries sum to less than TotalInfluence, as with
    // a thinned forest: a total of 1, pine at 0.65 and a draw of 0.8 leave 0.15 and choose grass.
    VegetationType chosen = VegetationType::Grass;
    VegetationInfo chosenInfo{1.0f, 0.0f, 0.0f};
    for (const auto& [k, info] : kinds) {
      // A total of 1.5 and a draw of 0.6 give t 0.9; grass at 0.7 fails and leaves 0.2, so sand at
      // 0.8 is chosen.
      if (info.Amount > t) {
        chosen = k;
        chosenInfo = info;
        break;
      }
      t -= info.Amount;
    }
    // 3.4.
    if (chosen != own) {
      // This draw happens only when another kind won. With a boost of 40, draws below 0.4 bring
      // back the cell's own kind together with its pooled amount.
      const double u = random.NextDouble();
      if (u < m_settings->OwnCellVegetationBoostPercent / 100.0f) {
        chosen = own;
        const VegetationInfo* ownInfo = entry(own);
        chosenInfo = ownInfo ? *ownInfo : VegetationInfo{};
      }
    }
    // 3.5.
    const ClientVegetationSetup& s = *m_settings;
    switch (chosen) {
      case VegetationType::DecidTree: {
        // Both tree kinds count towards density, so a point between pine 0.3 and deciduous 0.4 is
        // judged at 0.7 rather than 0.4.
        float amount = chosenInfo.Amount;
        if (const VegetationInfo* pine = entry(VegetationType::PineTree)) amount += pine->Amount;
        treeCount += PlaceForestElement(cell, section, point, random, amount, false, false) ? 1 : 0;
        break;
      }
      case VegetationType::PineTree: {
        float amount = chosenInfo.Amount;
        if (const VegetationInfo* decid = entry(VegetationType::DecidTree)) amount += decid->Amount;
        treeCount += PlaceForestElement(cell, section, point, random, amount, true, false) ? 1 : 0;
        break;
      }
      case VegetationType::Wheat:
        PlaceCropElement(section, point, random, chosenInfo.Progress, chosenInfo.DecayNormal, cell.Position);
        break;
      case VegetationType::Grass:
        // MakeElement leaves the blend lists unset, so they are taken from the settings before
        // each placement.
        m_placeElementGrass.BillboardVertexBlendColours = s.BushVertexBlendColours;
        m_placeElementGrass.BillboardVertexBlendAmounts = s.BushVertexBlendAmounts;
        m_placeElementGrass.ObjectVertexBlendColours = s.RockVertexBlendColours;
        m_placeElementGrass.ObjectVertexBlendAmounts = s.RockVertexBlendAmounts;
        PlaceElement(cell, m_placeElementGrass, section, point, random);
        break;
      case VegetationType::Sand:
        m_placeElementSand.BillboardVertexBlendColours = s.SandBushVertexBlendColours;
        m_placeElementSand.BillboardVertexBlendAmounts = s.SandBushVertexBlendAmounts;
        m_placeElementSand.ObjectVertexBlendColours = s.SandRockVertexBlendColours;
        m_placeElementSand.ObjectVertexBlendAmounts = s.SandRockVertexBlendAmounts;
        PlaceElement(cell, m_placeElementSand, section, point, random);
        break;
      case VegetationType::Barren:
      case VegetationType::WetLand: {
        TypePlaceElement& element = chosen == VegetationType::Barren ? m_placeElementBarren : m_placeElementWetLand;
        element.BillboardVertexBlendColours = s.BarrenBushVertexBlendColours;
        element.BillboardVertexBlendAmounts = s.BarrenBushVertexBlendAmounts;
        element.ObjectVertexBlendColours = s.BarrenRockVertexBlendColours;
        element.ObjectVertexBlendAmounts = s.BarrenRockVertexBlendAmounts;
        PlaceElement(cell, element, section, point, random);
        break;
      }
      case VegetationType::DecidTreeStump:
      case VegetationType::PineTreeStump: PlaceStumpElement(section, point, random, chosen); break;
      case VegetationType::None: break;
    }
    // 3.6.
    kinds.clear();
  }
  // 4. A forest shows at least three trees, spread through its points.
  if (cell.IsForestType() && treeCount < 3) {
    const int32_t count = static_cast<int32_t>(points.size());
    int32_t i = 0;
    for (int k = 0; k < 3; ++k) {
      // All three are added whatever treeCount was. A step may be 0, so points can repeat; with 12
      // points, steps of 4 lead to 4, 8 and then 11, as 12 is held to the last index.
      i = std::min(i + random.Next(count / 3 + 1), count - 1);
      PlaceForestElement(cell, section, points[static_cast<size_t>(i)], random, 0.0f, cell.IsType(T::PineForest),
                         true);
    }
  }
}

bool RealmVegetationRendering::PlaceForestElement(ClientGridCell& cell, RealmRenderingSection& section,
                                                  const GridCellVegetationPoint& point, CellRandom& random,
                                                  float amount, bool pineTree, bool force) {
  const ClientVegetationSetup& s = *m_settings;
  // 1.
  const float b = s.ForestMaximumLevelForBushesPercent / 100.0f;
  // Just above the limit, so a forced copy takes the tree branch, at nearly the smallest tree
  // size; with b 0.3 amount is 0.301.
  if (force) amount = b + 0.001f;
  const std::vector<BatchModelInfo>* models = nullptr;
  const BatchModelInfo* model = nullptr;
  engine::Vector3 scale;
  const std::vector<engine::Color>* colours = nullptr;
  const std::vector<float>* amounts = nullptr;
  bool flipFlag = false;
  bool tree = false;
  if (amount <= b) {
    // 2. A bush.
    if (random.NextDouble() > s.ForestBushChancePercent / 100.0f) return false;
    models = &m_bushInfos;
    const int32_t index = random.Next(static_cast<int32_t>(models->size()));
    // model stays null for an empty list, but the later draws are still made and the copy is
    // skipped at the end.
    if (!models->empty()) model = &(*models)[static_cast<size_t>(index)];
    const float v = random.NextSigned(s.BushScaleVariationPercent / 100.0f);
    // The size grows with amount: with b 0.25 and v 0 the bracket is 5, so an amount of 0.25 gives
    // 1.25 times the scale factor and 0.125 gives 0.625, before ModelsScale.
    const float uniform = s.BushScaleFactor * amount * (1.0f / b + 1.0f + v) * ModelsScale();
    scale = engine::Vector3(uniform, uniform, uniform);
    colours = &s.BushVertexBlendColours;
    amounts = &s.BushVertexBlendAmounts;
    flipFlag = s.BushFlip;
  } else {
    // 3. A tree.
    if (!force && random.NextDouble() > (pineTree ? s.ForestPineTreeChancePercent : s.ForestTreeChancePercent) / 100.0f)
      return false;
    models = pineTree ? &m_pineTreeInfos : &m_decidTreeInfos;
    const int32_t index = random.Next(static_cast<int32_t>(models->size()));
    if (!models->empty()) model = &(*models)[static_cast<size_t>(index)];
    const float v = random.NextSigned(s.ForestTreeScaleVariationPercent / 100.0f);
    // ForestMaximumScale caps the width before the height is stretched, so with a cap of 2 a tree
    // can be almost 2.5 high.
    const float size = std::min(s.ForestScaleFactor * amount * (1.0f + v) * ModelsScale(), s.ForestMaximumScale);
    const float u = static_cast<float>(random.NextDouble());
    scale = engine::Vector3(size, size * (1.0f + 0.25f * u), size);
    colours = pineTree ? &s.PineTreeVertexBlendColours : &s.DeciduousTreeVertexBlendColours;
    amounts = pineTree ? &s.PineTreeVertexBlendAmounts : &s.DeciduousTreeVertexBlendAmounts;
    flipFlag = s.ForestTreeFlip;
    tree = true;
  }
  // 4.
  engine::Vector3 pos = point.Position;
  // Lattice points have height 0, so the height must be set before the slope and the daisy test,
  // which work from pos.
  if (!RealmRendering::HeightCorrect(pos)) return tree;
  // 5.
  const engine::Color tint = GetColourVariationFromWhite(random, *colours, *amounts);
  // 6.
  engine::Vector2 slope;
  // May move pos, so it comes before the tree position is stored and the copy is added. Trees and
  // daisies keep the default slope; other bushes lean with the ground.
  const bool daisy = model && DaisyRepos(*model, cell, pos);
  if (!tree && !daisy) slope = RealmRendering::AjustOrientationAtTerrain(pos);
  // 7.
  if (tree) cell.PositionTrees.push_back(pos);
  // 8.
  const bool flip = flipFlag && Quality().HighQuality && random.NextDouble() < 0.5;
  // 9., 10.
  if (model) {
    section.AddModelsToBatch(*model, pos, 0.0f, scale, tint, flip, RealmRendering::DefaultLayer(), slope);
    // The reflected copy repeats the same position, scale, tint and flip so that it matches the
    // real one; it takes no slope and goes to another layer.
    if (Quality().WaterReflection && cell.CanReflection(2))
      section.AddModelsToReflectionBatch(*model, pos, 0.0f, scale, tint, flip, RealmRendering::NoViewLayer());
  }
  return tree;
}

void RealmVegetationRendering::PlaceElement(ClientGridCell& cell, const TypePlaceElement& element,
                                            RealmRenderingSection& section, const GridCellVegetationPoint& point,
                                            CellRandom& random) {
  // 1.
  if (cell.HasWater() || random.NextDouble() > element.ChancePercent / 100.0f) return;
  // 2. The object goes with the draws at or below the threshold.
  const double u = random.NextDouble();
  engine::Vector3 pos = point.Position;
  const BatchModelInfo* model = nullptr;
  float rotation = 0.0f;
  float scale = 0.0f;
  engine::Vector2 slope;
  engine::Color tint;
  bool flip = false;
  if (u > element.ChanceIsBillboardPercent / 100.0f) {
    // 3.
    const auto& infos = element.BillboardInfos ? *element.BillboardInfos : kNoModels;
    if (infos.empty()) return;
    model = &infos[static_cast<size_t>(random.Next(static_cast<int32_t>(infos.size())))];
    const float v = random.NextSigned(element.BillboardScaleVariationPercent / 100.0f);
    if (!RealmRendering::HeightCorrect(pos)) return;
    if (!DaisyRepos(*model, cell, pos)) slope = RealmRendering::AjustOrientationAtTerrain(pos);
    tint = GetColourVariationFromWhite(random, element.BillboardVertexBlendColours, element.BillboardVertexBlendAmounts);
    scale = (1.0f + v) * element.BillboardScaleFactor * ModelsScale();
    flip = element.BillboardFlip && random.NextDouble() < 0.5;
  } else {
    // 4.
    const auto& infos = element.ObjectInfos ? *element.ObjectInfos : kNoModels;
    if (infos.empty()) return;
    const int32_t start = element.ObjectModelStartIndex;
    // The first start models are left out: 5 rocks and a start of 2 give an index of 2 to 4.
    const int32_t index = start + random.Next(static_cast<int32_t>(infos.size()) - start);
    // A start index past the models (a settings mistake) uses the last model.
    model = &infos[static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(infos.size()) - 1))];
    const float v = random.NextSigned(element.ObjectScaleVariationPercent / 100.0f);
    const float r = static_cast<float>(random.NextDouble());
    if (!RealmRendering::HeightCorrect(pos)) return;
    slope = RealmRendering::AjustOrientationAtTerrain(pos);
    tint = GetColourVariationFromWhite(random, element.ObjectVertexBlendColours, element.ObjectVertexBlendAmounts);
    scale = (1.0f + v) * element.ObjectScaleFactor * ModelsScale();
    flip = element.ObjectFlip && random.NextDouble() < 0.5;
    // Objects turn freely, a draw of 0.25 being 90 degrees, while billboards stay at 0. r was
    // drawn ahead of the tint and flip, and that order shapes the result.
    rotation = r * 360.0f;
  }
  // 5.
  section.AddModelsToBatch(*model, pos, rotation, engine::Vector3(scale, scale, scale), tint, flip,
                           RealmRendering::DefaultLayer(), slope);
}

void RealmVegetationRendering::PlaceCropElement(RealmRenderingSection& section, const GridCellVegetationPoint& point,
                                                CellRandom& random, float progress, float decay,
                                                engine::Vector3 cellPosition) {
  const ClientVegetationSetup& s = *m_settings;
  // 1.
  if (random.NextDouble() > s.WheatChancePercent / 100.0f) return;
  // 2.
  const bool dead = decay > 0.0f;
  if (!dead) decay = 0.0f;
  // 3.
  const std::vector<BatchModelInfo>* models = &m_wheatGrow2Infos;
  const std::vector<engine::Color>* colours = &s.WheatGrow2VertexBlendColours;
  const std::vector<float>* amounts = &s.WheatGrow2VertexBlendAmounts;
  // Progress below 0.5 shows the first stage, 0.5 up to but not including 1 the second, which is
  // preset above, and 1 or more the full crop; 0.7 stays with the second.
  if (progress >= 1.0f) {
    models = &m_wheatFullInfos;
    colours = &s.WheatFullVertexBlendColours;
    amounts = &s.WheatFullVertexBlendAmounts;
  } else if (progress < 0.5f) {
    models = &m_wheatGrow1Infos;
    colours = &s.WheatGrow1VertexBlendColours;
    amounts = &s.WheatGrow1VertexBlendAmounts;
  }
  // 4.
  const int32_t index = random.Next(static_cast<int32_t>(models->size()));
  const float v = random.NextSigned(s.WheatScaleVariationPercent / 100.0f);
  const float base = (v + 1.0f) * s.WheatScaleFactor * ModelsScale();
  // 5. Points on a slope get no sheaf.
  engine::Vector3 pos = point.Position;
  // HeightCorrect writes the ground height into pos, which is then compared with the cell centre;
  // a difference above 0.01 rejects the point.
  if (!RealmRendering::HeightCorrect(pos) || std::abs(pos.y - cellPosition.y) > 0.01f) return;
  // 6. Keep the sheaf inside the field.
  engine::Vector3 dir = pos - cellPosition;
  dir.y = 0.0f;
  dir = dir.normalized();
  // factor shrinks the sheaf and the tested reach together: 0.9 tests 7.2 along each axis of a
  // diagonal and 9 outwards, and after one failure 0.675 tests 5.4 and 6.75.
  float factor = 0.9f;
  static const engine::Vector3 kDiagonals[4] = {{1, 0, 1}, {1, 0, -1}, {-1, 0, -1}, {-1, 0, 1}};
  auto clearAt = [&](engine::Vector3 at) {
    const ClientGridCell* there = m_hexGrid.GetCell(at);
    return !there || there->IsCropType();
  };
  bool clear = false;
  for (int attempt = 0; attempt < 3; ++attempt) {
    clear = true;
    for (const engine::Vector3& diagonal : kDiagonals)
      if (engine::dot(dir, diagonal) > 0.0f && !clearAt(pos + diagonal * (8.0f * factor))) clear = false;
    if (!clearAt(pos + dir * (10.0f * factor))) clear = false;
    if (clear) break;
    // Each failed try moves the sheaf 3 units towards the centre and slightly up, then tests again
    // from there with the smaller reach.
    pos = pos - dir * 3.0f;
    pos.y += 0.1f;
    factor *= 0.75f;
  }
  if (!clear) return;
  // 7.
  engine::Color tint = GetColourVariationFromWhite(random, *colours, *amounts);
  // At decay 0.4 the tint moves 40 percent towards the dead colour, which costs extra draws only
  // for dead crops.
  if (dead) tint = Lerp(tint, GetColourVariationFromFirst(random, s.WheatDeadVertexBlendColours,
                                                          s.WheatDeadVertexBlendAmounts),
                        decay);
  // 8.
  const bool flip = s.WheatFlip && random.NextDouble() < 0.5;
  // 9.
  if (models->empty()) return;
  const float size = base * factor;
  section.AddModelsToBatch((*models)[static_cast<size_t>(index)], pos + engine::Vector3(0, 1, 0), 0.0f,
                           engine::Vector3(size, size, size), tint, flip, RealmRendering::DefaultLayer());
}

void RealmVegetationRendering::PlaceStumpElement(RealmRenderingSection& section, const GridCellVegetationPoint& point,
                                                 CellRandom& random, VegetationType kind) {
  const ClientVegetationSetup& s = *m_settings;
  if (random.NextDouble() > s.StumpChancePercent / 100.0f) return;
  const bool decid = kind == VegetationType::DecidTreeStump;
  const std::vector<BatchModelInfo>& models = decid ? m_decidStumpInfos : m_pineStumpInfos;
  // As with wheat, the index is drawn before the check for an empty list further down, which must
  // come before models is indexed.
  const int32_t index = random.Next(static_cast<int32_t>(models.size()));
  const float v = random.NextSigned(s.StumpScaleVariationPercent / 100.0f);
  engine::Vector3 pos = point.Position;
  if (!RealmRendering::HeightCorrect(pos)) return;
  const engine::Color tint =
      decid ? GetColourVariationFromWhite(random, s.DeciduousStumpVertexBlendColours, s.DeciduousStumpVertexBlendAmounts)
            : GetColourVariationFromWhite(random, s.PineStumpVertexBlendColours, s.PineStumpVertexBlendAmounts);
  const float scale = (1.0f + v) * s.StumpScaleFactor * ModelsScale();
  const bool flip = s.StumpFlip && random.NextDouble() < 0.5;
  if (models.empty()) return;
  section.AddModelsToBatch(models[static_cast<size_t>(index)], pos, 0.0f, engine::Vector3(scale, scale, scale), tint,
                           flip, RealmRendering::DefaultLayer());
}

bool RealmVegetationRendering::DaisyRepos(const BatchModelInfo& model, const ClientGridCell& cell,
                                          engine::Vector3& position) const {
  // Only the last sub-model's batch name decides, and the search is case-sensitive. False leaves
  // position untouched.
  if (model.Submodels.empty() || model.Submodels.back().BatchName.find("daisy") == std::string::npos) return false;
  engine::Vector3 dir = position - cell.Position;
  dir.y = 0.0f;
  dir = dir.normalized();
  const float radius = m_hexGrid.TerrainSetup().CellInnerRadius() * 0.5f;
  static const engine::Vector3 kDiagonals[4] = {{-1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}};
  for (const engine::Vector3& diagonal : kDiagonals) {
    engine::Vector3 q = position + diagonal * radius;
    RealmRendering::HeightCorrect(q);
    if (q.y < cell.Position.y) {
      // One lower probe is enough: the daisy goes to the far side of the cell centre, half an
      // inner radius away, at the centre's height. A point east of the centre ends up west of it.
      position = cell.Position - dir * radius;
      break;
    }
  }
  // Applies to each daisy, moved or not; the return value tells that the model is one, not that it
  // was moved.
  position.y += 0.1f;
  return true;
}

engine::Color RealmVegetationRendering::GetColourVariationFromWhite(CellRandom& random,
                                                                    const std::vector<engine::Color>& colours,
                                                                    const std::vector<float>& amounts) {
  const engine::Color white(1, 1, 1, 1);
  const int32_t n = static_cast<int32_t>(std::min(colours.size(), amounts.size()));
  if (n <= 0) {
    // Draws an index and a fraction as the normal path does, so an empty list does not shift the
    // choices that follow.
    random.Next();
    random.NextDouble();
    return white;
  }
  const int32_t i = random.Next(n);
  const float d = static_cast<float>(random.NextDouble());
  // An amount of 0.4 and a draw of 0.5 give a weight of 0.2, so a channel of 0.5 ends at 0.9.
  return Lerp(white, colours[static_cast<size_t>(i)], amounts[static_cast<size_t>(i)] * d);
}

engine::Color RealmVegetationRendering::GetColourVariationFromFirst(CellRandom& random,
                                                                    const std::vector<engine::Color>& colours,
                                                                    const std::vector<float>& amounts) {
  const int32_t n = static_cast<int32_t>(std::min(colours.size(), amounts.size()));
  if (n <= 0) {
    random.Next();
    random.NextDouble();
    return engine::Color(1, 1, 1, 1);
  }
  // Index 0 is the base colour and is not drawn as partner; with a single entry it is its own
  // partner and the result is colours[0].
  const int32_t i = n >= 2 ? 1 + random.Next(n - 1) : 0;
  const float d = static_cast<float>(random.NextDouble());
  const float a0 = amounts[0], ai = amounts[static_cast<size_t>(i)];
  // The weight slides between both amounts: 0.2 and 0.8 with a draw of 0.5 give 0.5.
  return Lerp(colours[0], colours[static_cast<size_t>(i)], a0 + (ai - a0) * d);
}

}  // namespace ZarizadirEzoder
