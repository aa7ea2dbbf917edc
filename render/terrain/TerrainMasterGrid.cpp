/*
 * Lays the corner triangles out on a hex lattice, then turns each per-cell call into calls on the
 * six triangles that the cell touches. GenerateGrid has to run first, because it sets the row and
 * column counts from which a cell's triangle indices are worked out. Displace, the texture calls
 * and MakeRiver then write into those triangles, and UpdateBuffers reshapes them with the shared
 * slope profile. Neighbouring cells share triangles, so a call on one cell also touches the ground
 * beside it.
 */
#include "render/terrain/TerrainMasterGrid.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/random.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientRenderSetups.h"
#include "realm/client/settings/ClientTerrainSetup.h"
#include "realm/model/GridCell.h"
#include "realm/model/GridCellNeighbours.h"
#include "realm/grid/TerrainUtilities.h"

namespace ZarizadirEzoder {

namespace {

using HD = HexagonalDirection;
using engine::Vector3;

constexpr float kCos30 = 0.8660254f;

// The three channel corners of a triangle by k (column mod 6, shifted by 3 in
// even rows): every cell owns one channel in all six of its triangles.
constexpr std::array<std::array<HD, 3>, 6> kChannels{{
    {HD::NorthEast, HD::South, HD::NorthWest},
    {HD::North, HD::SouthWest, HD::SouthEast},
    {HD::NorthWest, HD::NorthEast, HD::South},
    {HD::SouthEast, HD::North, HD::SouthWest},
    {HD::South, HD::NorthWest, HD::NorthEast},
    {HD::SouthWest, HD::SouthEast, HD::North},
}};

// The direction from a cell to each of its triangles, in corner order.
constexpr std::array<HD, 6> kCellToTriangle{HD::SouthWest, HD::South,     HD::SouthEast,
                                            HD::NorthEast, HD::North, HD::NorthWest};

// Each triangle's corner that points at the cell, in corner order.
constexpr std::array<HD, 6> kTriangleToCell{HD::NorthEast, HD::North,     HD::NorthWest,
                                            HD::SouthWest, HD::South, HD::SouthEast};

}  // namespace

const std::array<Vector3, 6> TerrainMasterGrid::ms_triangleDirections{
    TerrainUtilities::TangentWSW, TerrainUtilities::TangentSouth, TerrainUtilities::TangentESE,
    TerrainUtilities::TangentENE, TerrainUtilities::TangentNorth, TerrainUtilities::TangentWNW};

TerrainGridSettings TerrainGridSettings::From(const ClientTerrainSetup* terrain, const ClientWaterSetup* water) {
  TerrainGridSettings settings;
  if (terrain) {
    settings.SlopePower = terrain->SlopePower;
    settings.SlopeDoubleCurve = terrain->SlopeDoubleCurve;
    settings.CellBorderWidth = terrain->CellBorderWidth;
    settings.CellRadius = terrain->CellRadius();
  }
  if (water) {
    settings.RiverWidth = water->RiverWidth;
    settings.RiverRandomness = water->RiverRandomness;
  }
  return settings;
}

// The pointers from get() are used only within this one expression and From copies plain values,
// so the result does not depend on how long the realm keeps its settings loaded.
TerrainGridSettings TerrainGridSettings::FromRealm() {
  return From(ClientRealm::TerrainSettings().get(), ClientRealm::WaterSettings().get());
}

TerrainMasterGrid::TerrainMasterGrid() : m_useRealmSettings(true) {}

TerrainMasterGrid::TerrainMasterGrid(const TerrainGridSettings& settings) : m_settings(settings) {}

// A grid built on explicit settings returns at once and keeps them. The water case copies just the
// two river values, so the border width and cell radius stay those the triangles were generated
// with.
void TerrainMasterGrid::RefreshSettings(bool water) {
  if (!m_useRealmSettings) return;
  const TerrainGridSettings realm = TerrainGridSettings::FromRealm();
  if (water) {
    m_settings.RiverWidth = realm.RiverWidth;
    m_settings.RiverRandomness = realm.RiverRandomness;
  } else {
    m_settings = realm;
  }
}

// ---- slope profile ------------------------------------------------------------------

float TerrainMasterGrid::EvalCurve(float startHeight, float endHeight, float f, float power, bool doubleCurve) {
  // A rising slope runs from 0 to 1 and a falling one from 0 to -1, a fraction of the height
  // difference measured from the start. For a single falling curve the base is mirrored here and 1
  // is taken off at the end: f = 0 gives base 1, a = 1 and the result 0.
  float base = startHeight < endHeight ? f : 1 - f;
  if (doubleCurve) base = f < 0.5f ? 2 * f : 2 * (1 - f);
  // A power above 1 starts gently and ends steeply, one below 1 starts steeply and levels out, and
  // exactly 1 gives a straight line.
  float a = power > 1 ? std::pow(base, power) : 1 - std::pow(1 - base, 1 / power);
  // The lower half uses the profile at half size and the upper half its mirror image, so they meet
  // at 0.5. With power 3, f = 0.25 folds to base 0.5 and a = 0.125, giving 0.0625; f = 0.75 folds
  // to the same a but gives 0.9375.
  if (doubleCurve) a = f < 0.5f ? 0.5f * a : 0.5f * (1 - a) + 0.5f;
  if (startHeight <= endHeight) return a;
  return doubleCurve ? -a : a - 1;
}

// For unequal heights this is the derivative of EvalCurve, divided by the border width to make it
// a slope per unit of distance, so the two must change together. Folding doubles the inner slope
// and halving the result cancels that, so the double curve needs no extra factor. With power 3,
// width 10 and f = 0.5 the slope is 3 x 1 / 10 = 0.3.
float TerrainMasterGrid::EvalCurveTangent(float startHeight, float endHeight, float f, float power, bool doubleCurve,
                                          float cellBorderWidth) {
  float base = startHeight < endHeight ? f : 1 - f;
  if (doubleCurve) base = f < 0.5f ? 2 * f : 2 * (1 - f);
  float result;
  if (power > 1)
    result = base <= 0 ? 0 : power * std::pow(base, power - 1) / cellBorderWidth;
  else
    result = base >= 1 ? 0 : (1 / power) * std::pow(1 - base, 1 / power - 1) / cellBorderWidth;
  return startHeight > endHeight ? -result : result;
}

// ---- generation ----------------------------------------------------------------------

void TerrainMasterGrid::GenerateGrid(int32_t gridWidth, int32_t gridHeight, int32_t subdivisions, float borderWidth,
                                     float hexagonWidth, float verticalDisplacementScale) {
  // With one subdivision the divisor s - 1 below would be zero. Both checks come before any member
  // changes, so a rejected call leaves the earlier grid intact.
  if (subdivisions < 2) throw std::invalid_argument("the terrain needs at least 2 subdivisions");
  if (gridWidth < 1 || gridHeight < 1) throw std::invalid_argument("the terrain needs at least one cell");
  RefreshSettings(false);
  Triangles.clear();
  const int32_t s = subdivisions;
  m_hexagonWidth = hexagonWidth;
  m_subdivisions = s;
  m_columns = gridWidth;
  m_rows = gridHeight;
  m_triangleRows = gridHeight + 1;
  m_triangleColumns = 2 * gridWidth + 2;
  // This is s x (s + 1) / 2, the points of a triangular lattice with s along each side: 15 for s =
  // 5. The section builder advances its vertex offset by this amount for a sloped triangle, so it
  // must match that triangle's vertex count.
  m_triangleArea = static_cast<int32_t>(std::ceil(s * s * 0.5 + s * 0.5));
  m_triangleScale = borderWidth / static_cast<float>(s - 1);
  m_verticalDisplacementScale = verticalDisplacementScale;

  // Both lists are static: generating one grid also replaces the profile that any other grid hands
  // out in UpdateBuffers.
  CurveSteps.assign(static_cast<size_t>(s), 0.0f);
  CurveTangentSteps.assign(static_cast<size_t>(s), 0.0f);
  for (int32_t i = 0; i < s; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(s - 1);
    // The heights only select the rising branch, so the 5 does not scale anything and the steps
    // run from 0 to 1.
    CurveSteps[static_cast<size_t>(i)] = EvalCurve(0, 5, t, m_settings.SlopePower, m_settings.SlopeDoubleCurve);
    CurveTangentSteps[static_cast<size_t>(i)] =
        EvalCurveTangent(0, 5, t, m_settings.SlopePower, m_settings.SlopeDoubleCurve, m_settings.CellBorderWidth);
  }

  m_helperDown.Generate(s, false);
  m_helperUp.Generate(s, true);

  // The width is measured across the flat sides, so dividing by the square root of 3 gives the
  // distance from centre to corner.
  const float r = hexagonWidth / 1.7320508f;
  const int32_t columns = m_triangleColumns;
  Triangles.reserve(static_cast<size_t>(m_triangleRows * columns));
  for (int32_t i = 0; i < m_triangleRows; ++i) {
    for (int32_t j = 0; j < columns; ++j) {
      const bool up = (i + j) % 2 == 0;
      // Columns are half a hexagon width apart and rows 1.5 r, with upward triangles 0.5 r lower
      // because hexagon corners zigzag. Cell 0,0 has its South triangle in row 0, column 2 at z =
      // -0.5 r and its North one in row 1, column 2 at 1.5 r, which is 2 r apart as it should be.
      const Vector3 centroid((kCos30 * static_cast<float>(j) - kCos30) * r, 0,
                             up ? (1.5f * static_cast<float>(i) - 0.5f) * r : 1.5f * static_cast<float>(i) * r);
      // The shift in even rows is what keeps a cell on one channel. For cell 0,0 the columns 1, 2,
      // 3 of row 0 give k = 4, 5, 0 and those of row 1 give k = 1, 2, 3; in all six entries the
      // corner facing the cell is the third.
      const int32_t k = i % 2 == 1 ? j % 6 : (j + 3) % 6;
      const auto& channels = kChannels[static_cast<size_t>(k)];
      Triangles.emplace_back(s, up, channels[0], channels[1], channels[2], verticalDisplacementScale,
                             up ? m_helperUp : m_helperDown, m_triangleScale, centroid);
    }
  }

  // Linking needs its own pass, since the links are raw pointers into Triangles and hold only once
  // the vector has stopped growing.
  for (int32_t row = 0; row < m_triangleRows; ++row) {
    for (int32_t k = 0; k < columns; ++k) {
      const int32_t index = k + row * columns;
      TerrainTriangle& t = Triangles[static_cast<size_t>(index)];
      const auto link = [&](int32_t slot, int32_t other) { t.NeighbourTriangles[static_cast<size_t>(slot)] = &At(other); };
      // Slot 0 leads to the row above or below, and slots 1 and 2 swap sides between the two
      // kinds. Two linked triangles therefore name each other by the same slot. Slots at the rim
      // of the grid are not written.
      if (!t.Inverted()) {
        if (k > 0) link(2, index - 1);
        if (k < columns - 1) link(1, index + 1);
        if (row < m_triangleRows - 1) link(0, k + (row + 1) * columns);
      } else {
        if (k > 0) link(1, index - 1);
        if (k < columns - 1) link(2, index + 1);
        if (row > 0) link(0, k + (row - 1) * columns);
      }
    }
  }
}

TerrainTriangle& TerrainMasterGrid::At(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= Triangles.size())
    throw std::out_of_range("terrain triangle " + std::to_string(index) + " outside the grid");
  return Triangles[static_cast<size_t>(index)];
}

// ---- cells ------------------------------------------------------------------------------

std::array<int32_t, 6> TerrainMasterGrid::GetTriangleIndicesFromCell(int32_t cellX, int32_t cellY) const {
  if (cellX < 0 || cellY < 0 || cellX >= m_columns || cellY >= m_rows)
    throw std::out_of_range("terrain cell " + std::to_string(cellX) + "," + std::to_string(cellY) +
                            " outside the grid");
  // Even rows start one triangle column further east, which is half a cell. In a grid 3 cells wide
  // c is 8, so cell 0,0 gets 1, 2, 3, 11, 10, 9 and cell 1,1 gets 10, 11, 12, 20, 19, 18; they
  // share 10 and 11.
  const int32_t c = m_triangleColumns;
  const int32_t b = (cellY + 1) % 2 + 2 * cellX + cellY * c;
  const int32_t b2 = 2 * cellX + (cellY + 1) % 2 + (cellY + 1) * c;
  return {b, b + 1, b + 2, b2 + 2, b2 + 1, b2};
}

void TerrainMasterGrid::Displace(int32_t cellX, int32_t cellY, DisplacementType displacementType, int32_t level) {
  const auto indices = GetTriangleIndicesFromCell(cellX, cellY);
  const auto t = [&](int32_t m) -> TerrainTriangle& { return At(indices[static_cast<size_t>(m)]); };
  // The corners set in these four blocks point off the grid, where no cell of their own would give
  // them a level. They take the level of the edge cell instead.
  if (cellX == 0) {
    t(0).DisplaceLevel(HD::NorthWest, level);
    t(5).DisplaceLevel(HD::SouthWest, level);
  }
  if (cellX + 1 == m_columns) {
    t(2).DisplaceLevel(HD::NorthEast, level);
    t(3).DisplaceLevel(HD::SouthEast, level);
  }
  // Two neighbours in the bottom row share a triangle and both write its South corner, so the
  // later call decides its level. The same goes for the North corners in the top row.
  if (cellY == 0) {
    t(0).DisplaceLevel(HD::South, level);
    t(2).DisplaceLevel(HD::South, level);
  }
  if (cellY + 1 == m_rows) {
    t(3).DisplaceLevel(HD::North, level);
    t(5).DisplaceLevel(HD::North, level);
  }
  for (int32_t m = 0; m < 6; ++m) t(m).DisplaceLevel(kTriangleToCell[static_cast<size_t>(m)], level);
  // The displacement is made only after the corner levels above are in place, so no triangle is
  // processed with half of its new levels.
  for (int32_t m = 0; m < 6; ++m) t(m).MakeDisplacement(displacementType);
}

void TerrainMasterGrid::SetTexture(int32_t cellX, int32_t cellY, TextureType type, TextureType subType) {
  const auto indices = GetTriangleIndicesFromCell(cellX, cellY);
  // The texture calls name a corner by the direction from the cell to the triangle, whereas
  // DisplaceLevel above takes the opposite direction. Mixing up the two tables would address a
  // corner the triangle does not have.
  for (size_t m = 0; m < 6; ++m) At(indices[m]).SetTexture(kCellToTriangle[m], type, subType);
}

void TerrainMasterGrid::SetSecondaryTexture(int32_t cellX, int32_t cellY, float blendWeight) {
  const auto indices = GetTriangleIndicesFromCell(cellX, cellY);
  for (size_t m = 0; m < 6; ++m) At(indices[m]).SetSecondaryTexture(kCellToTriangle[m], blendWeight);
}

void TerrainMasterGrid::CleanSecondaryTexture(int32_t cellX, int32_t cellY) {
  const auto indices = GetTriangleIndicesFromCell(cellX, cellY);
  for (size_t m = 0; m < 6; ++m) At(indices[m]).CleanSecondaryTexture(kCellToTriangle[m]);
}

// ---- rivers ---------------------------------------------------------------------------------

void TerrainMasterGrid::MakeRiver(int32_t cellX, int32_t cellY, uint32_t randomSeed, int32_t riverDirection,
                                  bool straight) {
  if (riverDirection < 0 || riverDirection > 5)
    throw std::out_of_range("river direction " + std::to_string(riverDirection) + " is no hex direction");
  RefreshSettings(true);
  const auto indices = GetTriangleIndicesFromCell(cellX, cellY);
  const auto t = [&](int32_t m) -> TerrainTriangle& { return At(indices[static_cast<size_t>(m % 6)]); };
  const int32_t k = (riverDirection + 4) % 6;
  // v points from corner k through the centre to corner k + 3. The sides k + 1 to k + 2 and k + 5
  // to k + 4 run parallel to it, so moving corners along v narrows the cell to a strip.
  const Vector3 v = -ms_triangleDirections[static_cast<size_t>(k)];
  const float a = m_settings.CellBorderWidth * 0.5f / kCos30;
  const float r = m_settings.CellRadius;
  const float w = m_settings.RiverWidth;
  // The flat hexagon's corners lie r - a from the centre. A side of that length loses g at both
  // ends, and the diagonal of twice that length loses l at both ends, leaving w each time. With
  // the default settings r - a is about 13.86, g 3.93 and l 10.86: 13.86 - 7.86 and 27.71 - 21.71
  // both give 6.
  const float g = 0.5f * r - 0.5f * a - 0.5f * w;
  const float l = r - a - 0.5f * w;

  engine::RandomGenerator random(randomSeed);
  const auto next = [&] {
    const double uniform = static_cast<double>(random.next_u32()) / 4294967296.0;
    return static_cast<float>(uniform * 2 - 1) * m_settings.RiverRandomness;
  };
  // One draw is added to both corners of a pair, which shifts the channel sideways without
  // changing its width. The seed fixes the draws, so the same arguments and settings give the same
  // river again.
  const float e1 = next();
  t(k + 1).SetPositionOffset((g + e1) * v);
  t(k + 2).SetPositionOffset((e1 - g) * v);
  if (straight) {
    const float e2 = next();
    const float e3 = next();
    t(k).SetPositionOffset((l + e2) * v);
    t(k + 5).SetPositionOffset((g + e3) * v);
    t(k + 3).SetPositionOffset((e2 - l) * v);
    t(k + 4).SetPositionOffset((e3 - g) * v);
  } else {
    // In a bend the second opening lies on the side between corners k and k + 5, which runs
    // parallel to u. The two corners opposite the bend are pulled in by l, turned 15 degrees off
    // their diagonals.
    const Vector3 u = -ms_triangleDirections[static_cast<size_t>((k + 1) % 6)];
    t(k).SetPositionOffset(g * u);
    t(k + 5).SetPositionOffset(-g * u);
    t(k + 3).SetPositionOffset(-l * engine::rotate_y(v, 15));
    t(k + 4).SetPositionOffset(-l * engine::rotate_y(u, -15));
  }
}

// The offsets are overwritten for all six triangles, including those a river in a neighbouring
// cell has moved, so such a river must be made again.
void TerrainMasterGrid::UndoRiver(int32_t cellX, int32_t cellY) {
  for (int32_t index : GetTriangleIndicesFromCell(cellX, cellY)) At(index).SetPositionOffset(Vector3::zero());
}

void TerrainMasterGrid::UpdateBuffers(int32_t cellX, int32_t cellY) {
  for (int32_t index : GetTriangleIndicesFromCell(cellX, cellY))
    At(index).UpdateShape(CurveSteps, CurveTangentSteps, m_verticalDisplacementScale);
}

// ---- queries ----------------------------------------------------------------------------------

std::vector<Vector3> TerrainMasterGrid::GetPolygonFromCell(int32_t cellX, int32_t cellY) const {
  const auto indices = GetTriangleIndicesFromCell(cellX, cellY);
  const auto corner = [&](int32_t m) {
    return Triangles.at(static_cast<size_t>(indices[static_cast<size_t>(m)]))
        .GetCornerPosition(kCellToTriangle[static_cast<size_t>(m)]);
  };
  return {corner(2), corner(3), corner(4), corner(5), corner(0), corner(1)};
}

std::vector<Vector3> TerrainMasterGrid::GetPolygonFromCell(const VorudizovEdade::GridCell& cell) const {
  return GetPolygonFromCell(cell.X, cell.Y);
}

// The pointers lead into Triangles and are valid only until the next GenerateGrid clears it.
std::vector<TerrainTriangle*> TerrainMasterGrid::GetTriangles(const VorudizovEdade::GridCell& cell) {
  std::vector<TerrainTriangle*> triangles;
  for (int32_t index : GetTriangleIndicesFromCell(cell.X, cell.Y)) triangles.push_back(&At(index));
  return triangles;
}

std::vector<TerrainTriangle*> TerrainMasterGrid::GetTrianglesWithDryDifferentLevels(
    const VorudizovEdade::GridCell& cell) {
  std::vector<TerrainTriangle*> triangles;
  const auto indices = GetTriangleIndicesFromCell(cell.X, cell.Y);
  const VorudizovEdade::GridCellNeighbours& neighbours = cell.Neighbours();
  for (int32_t m = 0; m < 6; ++m) {
    TerrainTriangle& t = At(indices[static_cast<size_t>(m)]);
    if (t.IsFlat) continue;
    // A triangle borders two neighbours of the cell, but only one is asked: triangle 0 asks
    // neighbour 4 and triangle 2 neighbour 0. At the grid's edge a missing neighbour leaves the
    // triangle out.
    const VorudizovEdade::GridCell* neighbour = neighbours[(m + 4) % 6];
    if (neighbour && !neighbour->HasWater() && !neighbour->IsSand()) triangles.push_back(&t);
  }
  return triangles;
}

}  // namespace ZarizadirEzoder
