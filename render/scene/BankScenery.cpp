/*
 * Scatters reeds and boulders along the shores of water cells, and water lilies with a patch of
 * reeds near suitable shores. The bank renderer follows the six sides of a cell, collects
 * candidate points on the waterline, and then picks a model for each. The lily renderer finds one
 * centre per cell and has the bank renderer place the reeds there. Random choices come from
 * generators seeded with the cell's RandomSeed, so the order of the draws decides the picture: an
 * added or moved draw changes what follows it. Colours and the sizes of reeds and boulders follow
 * position noise instead.
 */
#include "render/scene/BankScenery.h"

#include <cmath>

#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/model/RealmState.h"
#include "render/scene/RealmRendering.h"
#include "render/scene/RealmRenderingSection.h"
#include "realm/grid/ClientGridHooks.h"

namespace ZarizadirEzoder {

using VorudizovEdade::GridCell;

namespace {

engine::Color Lerp(engine::Color a, engine::Color b, float t) {
  return engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

engine::Vector3 Flat(engine::Vector3 v) { return engine::Vector3(v.x, 0.0f, v.z).normalized(); }

// The direction must be 0 to 5, as it indexes the list unchecked. The result may be null, which
// callers must test.
ClientGridCell* Neighbour(const ClientGridCell& cell, int32_t direction) {
  const auto* all = cell.NeighboursIncludingHardLocked();
  return all ? static_cast<ClientGridCell*>((*all)[direction]) : nullptr;
}

// Noise lattice: a hash of the corner gives its gradient.
float Gradient(int32_t ix, int32_t iy, float dx, float dy) {
  // Unsigned arithmetic makes the overflow wrap, so a corner hashes alike each time. The low 16
  // bits become an angle below one full turn: 0x4000 gives a quarter turn. The result is the dot
  // product of that unit direction with the offset from the corner.
  uint32_t h = static_cast<uint32_t>(ix) * 374761393u + static_cast<uint32_t>(iy) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  const float angle = static_cast<float>(h & 0xffffu) / 65536.0f * 6.2831853f;
  return std::cos(angle) * dx + std::sin(angle) * dy;
}

// Smooths the blend so that its slope is zero at 0 and 1 and no creases show along lattice lines.
// Fade(0.5) = 0.125 * (0.5 * -12 + 10) = 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

// Blends the gradients of the four surrounding lattice corners, first along x, then along y. Floor
// rather than a cast keeps the offsets within 0 to 1 for negative coordinates: x = -0.25 gives
// corner -1 and offset 0.75. On a lattice corner the gradients cancel out and the result is 0.5.
float PerlinNoise2D(float x, float y) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  const float dx = x - fx, dy = y - fy;
  const float u = Fade(dx), v = Fade(dy);
  const float a = Lerp(Gradient(ix, iy, dx, dy), Gradient(ix + 1, iy, dx - 1.0f, dy), u);
  const float b = Lerp(Gradient(ix, iy + 1, dx, dy - 1.0f), Gradient(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f), u);
  // Gradient noise lies within ±0.71 in two dimensions.
  const float n = Lerp(a, b, v) * 0.7071f + 0.5f;
  return std::clamp(n, 0.0f, 1.0f);
}

// ---- bank contour -------------------------------------------------------------------------

RealmBankContourRenderer::RealmBankContourRenderer(RealmRendering& realmRendering, ITerrainMasterGrid* masterGrid,
                                                   const ClientBankContourSetup* settings,
                                                   const ClientBankContourSetupQuality* quality)
    : m_realmRendering(realmRendering), m_terrainMasterGrid(masterGrid) {
  // Arguments passed in take precedence over the realm-wide settings. Only a raw pointer is kept,
  // so the settings must outlive the renderer. Without a quality record the model lists stay
  // empty, and points are then recorded but not drawn.
  if (!settings) settings = ClientRealm::BankContourSettings().get();
  if (!quality) quality = ClientRealm::BankContourSettingsQuality().get();
  m_settings = settings;
  if (quality) {
    m_reedModelInfos = realmRendering.CreateModelInfos(quality->ReedModels);
    m_boulderModelInfos = realmRendering.CreateModelInfos(quality->BoulderModels);
  }
}

void RealmBankContourRenderer::Destroy() {
  // Only the submodels are dropped; the entries remain, so the list sizes used for picking a model
  // do not change.
  for (BatchModelInfo& info : m_reedModelInfos) info.Submodels.clear();
  for (BatchModelInfo& info : m_boulderModelInfos) info.Submodels.clear();
}

// Corner d lies at 60 * d - 30 degrees, and side d runs from corner d to corner d + 1: side 0
// spans -30 to 30 degrees and faces +x. The bank code indexes corners by this order, so a polygon
// from the master grid must follow it too.
std::vector<engine::Vector3> SceneryCellPolygon(const ClientGridCell& cell, const ITerrainMasterGrid* masterGrid) {
  if (masterGrid) return masterGrid->GetPolygonFromCell(cell);
  const float radius = cell.Grid().TerrainSetup().CellRadius();
  std::vector<engine::Vector3> corners;
  for (float degrees : {-30.0f, 30.0f, 90.0f, 150.0f, 210.0f, 270.0f}) {
    const float a = degrees * 0.017453292f;
    corners.emplace_back(cell.Position2D.x + radius * std::cos(a), cell.Height(),
                         cell.Position2D.z + radius * std::sin(a));
  }
  return corners;
}

std::vector<engine::Vector3> RealmBankContourRenderer::GetPolygon(const ClientGridCell& cell) const {
  return SceneryCellPolygon(cell, m_terrainMasterGrid);
}

void RealmBankContourRenderer::Update(ClientGridCell& cell) {
  if (cell.WaterCount() > 0 && cell.HasDryNeighbour() && !cell.IsBeingConstructed()) AddModelsToBatch(cell);
}

void RealmBankContourRenderer::AddModelsToBatch(ClientGridCell& cell) {
  const ClientBankContourSetup& s = Settings();
  // 1.
  SeededRandom random(static_cast<uint32_t>(cell.RandomSeed()));
  // 2. A harbour opens towards the water: that side gets no bank.
  const int32_t h = cell.IsHarbour() ? (cell.StructureOrientation() + 3) % 6 : -1;
  const float pool = cell.WaterPoolHeight();
  const float depth = pool - cell.Height();
  const float levelHeight = cell.Grid().TerrainSetup().CellLevelHeight;
  const std::vector<engine::Vector3> own = GetPolygon(cell);
  // 3.
  auto waterline = [&](engine::Vector3 l, engine::Vector3 r) {
    const engine::Vector3 v = r - l;
    // The share of the climb from l to r at which the ground meets the water, given l at cell
    // height: depth 2 on a rise of 8 gives 0.25. A level or falling edge gives 0 and avoids the
    // division. Flat(v) then moves the point one unit outward without changing its height.
    const float f = v.y > 0.0f && depth > 0.0f ? depth / v.y : 0.0f;
    return l * (1.0f - f) + r * f + Flat(v);
  };
  auto harbourFacing = [](const ClientGridCell* n, std::initializer_list<int32_t> directions) {
    if (!n || !n->IsHarbour()) return false;
    const int32_t o = n->StructureOrientation();
    for (int32_t d : directions)
      if (o == d) return true;
    return false;
  };
  // 4.
  auto waterSide = [&](const ClientGridCell& n, int32_t d) {
    // An active dam counts as water while the pool lies between 1 below its ground and 1 below the
    // next level. With ground 10 and level height 5, that is a pool above 9 and below 14.
    return n.HasWater() || d == h || n.IsSand() ||
           (n.IsActiveDam() && n.Height() < pool + 1.0f && pool < n.Height() + levelHeight - 1.0f);
  };
  // 5.
  engine::Vector3 end;
  bool c = false;
  ClientGridCell* n5 = Neighbour(cell, 5);
  ClientGridCell* n0 = Neighbour(cell, 0);
  // Side 0 needs to know where side 5 left off, but the loop reaches side 5 last. The corner
  // numbers are therefore the loop's own for d = 5: (5 + 3) % 6 = 2 and (5 + 5) % 6 = 4.
  if (n5) {
    if (n5->HasWater() || n5->IsSand() || h == 5) {
      if (n0) end = waterline(GetPolygon(*n5)[2], GetPolygon(*n0)[4]);
      c = !harbourFacing(n5, {0, 4, 5});
    } else {
      end = waterline(own[0], GetPolygon(*n5)[2]);
      c = true;
    }
  }
  // 6.
  struct Pair {
    // Both positions are kept because the kind of model is chosen only after the sides are done.
    engine::Vector3 Reed;
    engine::Vector3 Boulder;
  };
  std::vector<Pair> pairs;
  const int32_t subdivisions = s.EdgeSubdivisions;
  for (int32_t d = 0; d < 6; ++d) {
    ClientGridCell* n = Neighbour(cell, d);
    if (!n) continue;
    const int32_t e = (d + 1) % 6;
    const std::vector<engine::Vector3> theirs = GetPolygon(*n);
    if (waterSide(*n, d)) {
      if (ClientGridCell* ne = Neighbour(cell, e)) {
        // Corner e of this cell is also a corner of both neighbours, numbered d + 3 in n and d + 5
        // in ne. For d = 0 that is corner 1 here, 3 in n and 5 in ne. The point between them is
        // where a bank on the next side can start.
        end = waterline(theirs[static_cast<size_t>((d + 3) % 6)], GetPolygon(*ne)[static_cast<size_t>((d + 5) % 6)]);
        // False when a harbour on n faces one of these directions; the next bank then starts at
        // its own corner instead of reaching back to end.
        c = !harbourFacing(n, {d, e, (d + 5) % 6});
      }
      continue;
    }
    const engine::Vector3 farD = theirs[static_cast<size_t>((d + 4) % 6)];
    const engine::Vector3 farE = theirs[static_cast<size_t>((d + 3) % 6)];
    const engine::Vector3 a = farD - own[static_cast<size_t>(d)];
    const engine::Vector3 b = farE - own[static_cast<size_t>(e)];
    // The share is measured at corner e and used for both corners of the side, so w and cc lie
    // equally far up the bank.
    const float f = b.y > 0.0f && depth > 0.0f ? depth / b.y : 0.0f;
    const engine::Vector3 w = own[static_cast<size_t>(d)] * (1.0f - f) + farD * f + Flat(a);
    const engine::Vector3 cc = own[static_cast<size_t>(e)] * (1.0f - f) + farE * f + Flat(b);
    // With c set, the bank begins at the previous end and first runs to w, which closes the gap at
    // the corner. Otherwise start equals w and lengthA is 0, leaving just the stretch from w to
    // cc.
    const engine::Vector3 start = c ? end : w;
    const float lengthA = (w - start).magnitude();
    const float lengthB = (cc - w).magnitude();
    // Points are spread evenly over both stretches, and cc itself gets none because the next side
    // can start there. With lengths 2 and 8 and 5 subdivisions the step is 2: the point at 0 lies
    // on the first stretch, while 2, 4, 6 and 8 lie 0, 2, 4 and 6 beyond w.
    const float step = subdivisions > 0 ? (lengthA + lengthB) / static_cast<float>(subdivisions) : 0.0f;
    const float bank = n->Height() - pool;
    for (int32_t i = 0; i < subdivisions; ++i) {
      // Both numbers are drawn for every point, whichever model it later gets. Changing the model
      // percentages therefore leaves the positions where they were.
      const float r1 = static_cast<float>(random.NextDouble());
      const float r2 = static_cast<float>(random.NextDouble());
      const float along = step * static_cast<float>(i);
      engine::Vector3 point;
      engine::Vector3 slope;
      if (along < lengthA) {
        point = start + (w - start).normalized() * along;
        slope = a;
      } else {
        point = w + (cc - w).normalized() * (along - lengthA);
        slope = b;
      }
      const engine::Vector3 up = slope.normalized() * bank;
      // Reeds climb from the waterline by r1 of the bank length. Boulders straddle it: r2 = 0
      // gives -0.5, 0.5 gives 0 and 0.75 gives 0.25 of the length.
      pairs.push_back({point + up * r1, point + up * ((2.0f * r2 - 1.0f) * 0.5f)});
    }
    // Hands the end of this bank to the next side so that the shoreline continues without a break.
    end = cc;
    c = true;
  }
  // 7.
  for (size_t k = 0; k < pairs.size(); ++k) {
    // The upper bound is exclusive, so the draw is 0 to 99. The flip below follows the index of
    // the point, with blanks and boulders counted, so two successive reeds may be flipped alike.
    switch (ChooseModel(random.Next(0, 100), s)) {
      case BankModel::Reed: AddReed(random, cell, pairs[k].Reed, k % 2 == 0); break;
      case BankModel::Boulder: AddBoulder(random, cell, pairs[k].Boulder); break;
      case BankModel::None: break;
    }
  }
}

RealmBankContourRenderer::BankModel RealmBankContourRenderer::ChooseModel(int32_t draw,
                                                                          const ClientBankContourSetup& s) {
  // Reeds take the lowest draws, blanks the highest and boulders what is left. With 30 percent
  // reeds and 50 percent blank, 0 to 29 is a reed, 30 to 49 a boulder and 50 to 99 nothing. If the
  // two percentages reach 100, no boulder appears.
  if (s.ReedPercentage > static_cast<float>(draw)) return BankModel::Reed;
  if (static_cast<float>(draw) < 100.0f - s.BlankPercentage) return BankModel::Boulder;
  return BankModel::None;
}

void RealmBankContourRenderer::AddReed(SeededRandom& random, ClientGridCell& cell, engine::Vector3 position,
                                       bool flip) {
  const ClientBankContourSetup& s = Settings();
  const int32_t model = random.Next(static_cast<int32_t>(m_reedModelInfos.size()));
  // One noise value drives colour, width and height together, so reeds nearer to ReedsColorB also
  // lie nearer to the maximum scales. Neighbouring reeds resemble each other because the noise
  // changes smoothly with position.
  const float n = PerlinNoise2D(position.x * s.NoiseScale, position.z * s.NoiseScale);
  const engine::Color colour = Lerp(s.ReedsColorA, s.ReedsColorB, n);
  const engine::Vector3 at = position + engine::Vector3(0, s.ReedOffsetY, 0);
  // Recorded before the section check, so the list also holds reeds that are never batched. The
  // model was drawn earlier still, which keeps the random sequence independent of whether a
  // section exists.
  m_placements.push_back({at, true});
  RealmRenderingSection* section = RealmRenderingSection::SectionOf(cell);
  if (!section || m_reedModelInfos.empty()) return;
  const engine::Vector3 scale(n * (s.MaxReedScaleX - s.MinReedScaleX) + s.MinReedScaleX,
                              n * (s.MaxReedScaleY - s.MinReedScaleY) + s.MinReedScaleY, 1.0f);
  section->AddModelsToBatch(m_reedModelInfos[static_cast<size_t>(model)], at, 0.0f, scale, colour, flip,
                            RealmRendering::ReflectionLayer());
}

void RealmBankContourRenderer::AddBoulder(SeededRandom& random, ClientGridCell& cell, engine::Vector3 position) {
  const ClientBankContourSetup& s = Settings();
  const int32_t model = random.Next(static_cast<int32_t>(m_boulderModelInfos.size()));
  const float n = PerlinNoise2D(position.x * s.NoiseScale, position.z * s.NoiseScale);
  const engine::Color colour = Lerp(s.RockColorA, s.RockColorB, n);
  // The turn must be drawn before the early return below; otherwise a cell without a section would
  // shift the draws of its later points.
  const float degrees = static_cast<float>(random.Next(0, 360));
  m_placements.push_back({position, false});
  RealmRenderingSection* section = RealmRenderingSection::SectionOf(cell);
  if (!section || m_boulderModelInfos.empty()) return;
  const float size = n * (s.MaxRockScale - s.MinRockScale) + s.MinRockScale;
  section->AddModelsToBatch(m_boulderModelInfos[static_cast<size_t>(model)], position,
                            engine::Quaternion::euler(0.0f, degrees, 0.0f), engine::Vector3(size, size, size), colour,
                            false, RealmRendering::ReflectionLayer());
}

void RealmBankContourRenderer::AddModelsToBatch(ClientGridCell& cell, engine::Vector3 position, float range,
                                                int32_t minimum, int32_t maximum) {
  SeededRandom random(static_cast<uint32_t>(cell.RandomSeed()));
  // The maximum is exclusive: 2 and 5 give 2, 3 or 4 reeds. They fall in a square reaching range
  // to each side of the position, at its height plus the reed offset.
  const int32_t count = random.Next(minimum, maximum);
  for (int32_t i = 0; i < count; ++i) {
    const float dx = Lerp(-range, range, static_cast<float>(random.NextDouble()));
    const float dz = Lerp(-range, range, static_cast<float>(random.NextDouble()));
    AddReed(random, cell, position + engine::Vector3(dx, 0, dz), i % 2 == 0);
  }
}

// ---- water lilies -------------------------------------------------------------------------

RealmWaterLiliesRenderer::RealmWaterLiliesRenderer(RealmRendering& realmRendering,
                                                   const ClientVegetationSetup* settings,
                                                   const ClientVegetationSetupQuality* quality)
    : m_realmRendering(realmRendering) {
  if (!settings) settings = ClientRealm::VegetationSettings().get();
  if (!quality) quality = ClientRealm::VegetationSettingsQuality().get();
  // The built-in defaults keep this pointer valid when no settings exist, since Update
  // dereferences it without a test.
  m_settings = settings ? settings : &m_defaults;
  if (quality) m_modelInfos = realmRendering.CreateModelInfos(quality->WaterLilliModelsSize);
}

void RealmWaterLiliesRenderer::Destroy() {
  for (BatchModelInfo& info : m_modelInfos) info.Submodels.clear();
}

// Writes centre only when it returns true. Winter, sea water and water sources rule a cell out, as
// does any structure on it.
bool RealmWaterLiliesRenderer::LilyCentre(const ClientGridCell& cell, engine::Vector3& centre) const {
  // 1.
  if (!cell.HasWater() || cell.HasStructure()) return false;
  const VorudizovEdade::RealmState* state = cell.RealmState();
  if (state && state->Season == SeasonType::Winter) return false;
  if (m_realmRendering.WaterRenderer().IsSeaWater(cell)) return false;
  if (state && state->IsWaterSource(&cell)) return false;
  // 2. The dry neighbours must form one unbroken arc.
  int32_t s = 0;
  // The walk below starts at a water neighbour, so that a dry arc across direction 0 is not cut in
  // two. With 5, 0 and 1 dry, it starts at 2 and meets water, water, water, dry, dry, dry.
  // Starting at 0 would find dry cells again after water and refuse the cell.
  for (int32_t d = 0; d < 6; ++d)
    if (const GridCell* n = cell.Neighbours()[d]; n && n->HasWater()) {
      s = d;
      break;
    }
  const float pool = cell.WaterPoolHeight();
  int32_t dryCount = 0;
  bool seenDry = false;
  bool waterAfterDry = false;
  engine::Vector3 sum;
  for (int32_t k = 0; k < 6; ++k) {
    const auto* n = static_cast<const ClientGridCell*>(cell.Neighbours()[(s + k) % 6]);
    if (!n) continue;
    // A single lower neighbour, or water standing at another height, refuses the cell. Pool
    // heights are compared for exact equality.
    if (n->Level() < cell.Level()) return false;
    if (n->HasWater()) {
      if (n->WaterPoolHeight() != pool) return false;
      if (seenDry) waterAfterDry = true;
      continue;
    }
    // Dry ground after water that itself followed dry ground means a second arc. A missing
    // neighbour is skipped and does not break an arc.
    if (waterAfterDry) return false;
    seenDry = true;
    ++dryCount;
    sum = sum + n->Position;
  }
  // 3.
  if (dryCount < 3) return false;
  // 4. Halfway towards the shore.
  const float r = cell.Grid().TerrainSetup().CellRadius();
  const engine::Vector3 mean = sum * (1.0f / static_cast<float>(dryCount));
  // The offset is half a cell radius towards the average position of the dry neighbours. Update
  // uses only x and z of it and takes the height from the pool.
  centre = cell.Position + (mean - cell.Position).normalized() * (r * 0.5f);
  return true;
}

void RealmWaterLiliesRenderer::Update(ClientGridCell& cell) {
  engine::Vector3 p;
  if (!LilyCentre(cell, p)) return;
  const ClientVegetationSetup& s = *m_settings;
  const float r = cell.Grid().TerrainSetup().CellRadius();
  const float pool = cell.WaterPoolHeight();
  // 5.
  if (auto* banks = dynamic_cast<RealmBankContourRenderer*>(m_realmRendering.TerrainBankContourRenderer()))
    banks->AddModelsToBatch(cell, engine::Vector3(p.x, pool + 1.0f, p.z), r * s.WaterLillyReedRadius,
                            static_cast<int32_t>(s.WaterLillyReedAmount.x), static_cast<int32_t>(s.WaterLillyReedAmount.y));
  // 6.
  SeededRandom random(static_cast<uint32_t>(cell.RandomSeed()));
  // This generator starts again from the cell's seed, so the number of draws spent on the reeds
  // above does not affect the lilies. The maximum amount is exclusive.
  const int32_t count =
      random.Next(static_cast<int32_t>(s.WaterLillyAmount.x), static_cast<int32_t>(s.WaterLillyAmount.y));
  const float q = r * s.WaterLillyRadius;
  RealmRenderingSection* section = RealmRenderingSection::SectionOf(cell);
  for (int32_t k = 0; k < count; ++k) {
    // The pick stops below count - 1, so the last lily model is never drawn;
    // kept that way on purpose (the same count - 1 pick as the town effects).
    const int32_t model = random.Next(0, static_cast<int32_t>(m_modelInfos.size()) - 1);
    const float dx = Lerp(-q, q, static_cast<float>(random.NextDouble()));
    const float dz = Lerp(-q, q, static_cast<float>(random.NextDouble()));
    // Counts lilies that were placed, including those not drawn for want of a section or models.
    ++m_liliesPlaced;
    if (!section || m_modelInfos.empty()) continue;
    // Each lily sits 0.01 above the one before, so overlapping leaves do not share a plane: a pool
    // at 10 gives 11.40, 11.41, 11.42.
    section->AddModelsToBatch(m_modelInfos[static_cast<size_t>(model)],
                              engine::Vector3(p.x + dx, static_cast<float>(k) * 0.01f + pool + 1.4f, p.z + dz), 0.0f,
                              engine::Vector3(1, 1, 1), engine::Color(1, 1, 1, 1), false,
                              RealmRendering::ReflectionLayer());
  }
}

}  // namespace ZarizadirEzoder
