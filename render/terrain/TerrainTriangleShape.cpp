// The shaping of a corner triangle: a flat piece when its three cells share
// a level, otherwise a ramp from the odd corner (the cell whose level
// differs) to the opposite side along the slope profile, with normals fanned
// between the downhill directions at the two ends of the rows, rows bent into
// arcs around the odd corner, and a river-shifted triangle turned about the
// odd corner to follow its neighbours.
#include <algorithm>
#include <cmath>

#include "render/terrain/TerrainTriangle.h"
#include "realm/grid/TerrainUtilities.h"

namespace ZarizadirEzoder {

namespace {

using engine::Vector3;
using HD = HexagonalDirection;

constexpr float kRadToDeg = 57.29578f;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// cross(v, up) of a horizontal vector.
Vector3 CrossUp(Vector3 v) { return {-v.z, 0, v.x}; }

float AngleDegrees(Vector3 a, Vector3 b) {
  const float la = a.magnitude();
  const float lb = b.magnitude();
  if (la < 1e-15f || lb < 1e-15f) return 0;
  const float c = std::clamp(engine::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * kRadToDeg;
}

// Corner vertices by name: the SouthWest corner of an up-pointing triangle is
// vertex 0, its SouthEast corner the last of its first creation row; the
// South corner of a down-pointing triangle is vertex 0, its NorthWest corner
// what GetIndex (South, 0, 0) names.
int32_t UpSouthWest(const TerrainTriangle&) { return 0; }
int32_t UpSouthEast(const TerrainTriangle& t) { return t.Helper().GetLastIndexInRow(HD::North, 0); }
int32_t DownSouth(const TerrainTriangle&) { return 0; }
int32_t DownNorthWest(const TerrainTriangle& t) { return t.GetIndex(HD::South, 0, 0); }

Vector3 CopyAt(const TerrainTriangle& t, int32_t index) { return t.VerticesCopy().at(static_cast<size_t>(index)); }

}  // namespace

void TerrainTriangle::UpdateSlopeFrame() {
  const int32_t l0 = m_levels[0], l1 = m_levels[1], l2 = m_levels[2];
  enum class Pattern { L0L1, L0L2, L1L2 };
  Pattern pattern;
  bool lower;
  if (l0 == l1) {
    pattern = Pattern::L0L1;
    lower = l2 < l0;
  } else if (l0 == l2) {
    pattern = Pattern::L0L2;
    lower = l1 < l0;
  } else if (l1 == l2) {
    pattern = Pattern::L1L2;
    lower = l0 < l1;
  } else {
    return;
  }

  HD direction;
  if (pattern == Pattern::L0L1)
    direction = m_inverted ? HD::NorthWest : HD::SouthEast;
  else if (pattern == Pattern::L0L2)
    direction = m_inverted ? HD::NorthEast : HD::SouthWest;
  else
    direction = m_inverted ? HD::South : HD::North;

  const TerrainTriangle* left = GetLeftNeighbour(direction);
  const TerrainTriangle* right = GetRightNeighbour(direction);

  // Per pattern and orientation: which tangent pair (from the cross products
  // cL, cR) belongs to a lower odd corner, and the fixed directions of a
  // triangle that lacks a neighbour.
  struct Frame {
    bool lowerIsRightFirst;  // lower: (cR, -cL); else lower: (-cL, cR)
    Vector3 fixedLowerLeft, fixedLowerRight, fixedHigherLeft, fixedHigherRight;
  };
  using TU = TerrainUtilities;
  Frame frame{};
  if (pattern == Pattern::L0L1 && m_inverted)
    frame = {true, TU::TangentEast, TU::TangentSouthEast, TU::TangentWest, TU::TangentNorthWest};
  else if (pattern == Pattern::L0L1)
    frame = {false, TU::TangentNorthWest, TU::TangentWest, TU::TangentSouthEast, TU::TangentEast};
  else if (pattern == Pattern::L0L2 && m_inverted)
    frame = {false, TU::TangentWest, TU::TangentSouthWest, TU::TangentEast, TU::TangentNorthEast};
  else if (pattern == Pattern::L0L2)
    frame = {true, TU::TangentNorthEast, TU::TangentEast, TU::TangentSouthWest, TU::TangentWest};
  else if (m_inverted)
    frame = {false, TU::TangentNorthEast, TU::TangentNorthWest, TU::TangentSouthWest, TU::TangentSouthEast};
  else
    frame = {true, TU::TangentSouthEast, TU::TangentSouthWest, TU::TangentNorthWest, TU::TangentNorthEast};

  if (!left || !right) {
    m_tangentLeft = lower ? frame.fixedLowerLeft : frame.fixedHigherLeft;
    m_tangentRight = lower ? frame.fixedLowerRight : frame.fixedHigherRight;
    return;
  }

  Vector3 leftDifference, rightDifference;
  if (pattern == Pattern::L0L1 && m_inverted) {
    leftDifference = CopyAt(*left, DownSouth(*left)) - CopyAt(*this, UpSouthEast(*this));
    rightDifference = CopyAt(*right, DownNorthWest(*right)) - CopyAt(*this, UpSouthWest(*this));
  } else if (pattern == Pattern::L0L1) {
    leftDifference = CopyAt(*left, UpSouthEast(*left)) - CopyAt(*this, DownSouth(*this));
    rightDifference = CopyAt(*right, UpSouthWest(*right)) - CopyAt(*this, DownNorthWest(*this));
  } else if (pattern == Pattern::L0L2 && m_inverted) {
    leftDifference = CopyAt(*left, DownNorthWest(*left)) - CopyAt(*this, UpSouthWest(*this));
    rightDifference = CopyAt(*right, DownSouth(*right)) - CopyAt(*this, UpSouthWest(*this));
  } else if (pattern == Pattern::L0L2) {
    leftDifference = CopyAt(*left, UpSouthWest(*left)) - CopyAt(*this, DownNorthWest(*this));
    rightDifference = CopyAt(*right, UpSouthWest(*right)) - CopyAt(*this, DownSouth(*this));
  } else if (m_inverted) {
    leftDifference = CopyAt(*left, DownSouth(*left)) - CopyAt(*this, UpSouthWest(*this));
    rightDifference = CopyAt(*right, DownSouth(*right)) - CopyAt(*this, UpSouthEast(*this));
  } else {
    leftDifference = CopyAt(*left, UpSouthWest(*left)) - CopyAt(*this, DownSouth(*this));
    rightDifference = CopyAt(*right, UpSouthEast(*right)) - CopyAt(*this, DownSouth(*this));
  }
  m_directionLeft = Flat(leftDifference).normalized();
  m_directionRight = Flat(rightDifference).normalized();
  const Vector3 cL = CrossUp(m_directionLeft);
  const Vector3 cR = CrossUp(m_directionRight);
  // The pair for a lower odd corner; a higher one takes the negated pair.
  Vector3 tangentLeft = frame.lowerIsRightFirst ? cR : -cL;
  Vector3 tangentRight = frame.lowerIsRightFirst ? -cL : cR;
  if (!lower) {
    tangentLeft = -tangentLeft;
    tangentRight = -tangentRight;
  }
  m_tangentLeft = tangentLeft;
  m_tangentRight = tangentRight;
}

void TerrainTriangle::UpdateShape(std::span<const float> curveSteps, std::span<const float> curveTangentSteps,
                                  float cellLevelHeight) {
  // 1. The slope frame from the neighbours' working copies.
  UpdateSlopeFrame();

  // 2. Heights and positions.
  const int32_t s = m_subdivisions;
  const HD d = m_triangleDirection;
  const TerrainTriangleHelper& rows = *m_triangleHelper;
  const int32_t dv = static_cast<int32_t>(d);
  const float h0 = m_verticalDisplacementScale * static_cast<float>(m_levels[static_cast<size_t>(dv % 3)]);
  const float dh = m_verticalDisplacementScale * static_cast<float>(m_levels[static_cast<size_t>((dv + 1) % 3)]) - h0;
  for (size_t i = 0; i < Vertices.size(); ++i) m_verticesCopy[i] = m_position + m_positionOffset + m_originalVertices[i];
  const int32_t oddCorner = rows.GetIndex(d, 0, 0);
  const Vector3 pivot = m_verticesCopy[static_cast<size_t>(oddCorner)];

  if (dh == 0) {
    for (size_t i = 0; i < Vertices.size(); ++i) {
      Vertices[i] = Vector3(m_verticesCopy[i].x, h0, m_verticesCopy[i].z);
      Normals[i] = Vector3::up();
    }
  } else {
    const bool bend = engine::cross(m_directionLeft, m_directionRight).y > 0;
    const float beta = std::clamp(3.0f - AngleDegrees(m_directionLeft, m_directionRight) / 60.0f, 0.0f, 1.0f);
    for (int32_t r = 0; r < s; ++r) {
      const int32_t n = r + 1;
      const float y = h0 + dh * curveSteps[static_cast<size_t>(r)];
      const Vector3 rowStart = m_verticesCopy[static_cast<size_t>(rows.GetIndex(d, r, 0))];
      const float rho = engine::distance(pivot, rowStart);
      for (int32_t c = 0; c < n; ++c) {
        const auto i = static_cast<size_t>(rows.GetIndex(d, r, c));
        const Vector3 w = m_verticesCopy[i];
        if (r == 0 || r == s - 1) {
          Normals[i] = Vector3::up();
        } else {
          const float t = n > 1 ? static_cast<float>(c) / static_cast<float>(n - 1) : 0.0f;
          const Vector3 g = Vector3(engine::lerp(m_tangentLeft.x, m_tangentRight.x, t), 0,
                                    engine::lerp(m_tangentLeft.z, m_tangentRight.z, t))
                                .normalized();
          const float z = curveTangentSteps[static_cast<size_t>(r)];
          Normals[i] = (g * z + Vector3::up() / cellLevelHeight).normalized();
        }
        Vector3 position(w.x, y, w.z);
        if (bend && c > 0 && c < n - 1) {
          const Vector3 q = pivot + (w - pivot).normalized() * rho;
          position.x = w.x + beta * (q.x - w.x);
          position.z = w.z + beta * (q.z - w.z);
        }
        Vertices[i] = position;
      }
    }
  }

  // 3. A river-shifted triangle turns about its odd corner onto the downhill
  // direction its neighbours give.
  if (m_positionOffset == Vector3::zero()) return;
  const int32_t a = rows.GetIndex(d, s - 1, 0);
  const int32_t b = rows.GetLastIndexInRow(d, s - 1);
  Vector3 e1 = (m_originalVertices[static_cast<size_t>(a)] - m_originalVertices[static_cast<size_t>(oddCorner)])
                   .normalized();
  Vector3 e2 = (m_originalVertices[static_cast<size_t>(b)] - m_originalVertices[static_cast<size_t>(oddCorner)])
                   .normalized();
  const Vector3 t = ((m_tangentLeft + m_tangentRight) * 0.5f).normalized();
  if (AngleDegrees((e1 + e2) * 0.5f, t) > 90.0f) {
    e1 = -e1;
    e2 = -e2;
  }
  const Vector3 m = ((e1 + e2) * 0.5f).normalized();
  const float turn = AngleDegrees(m, t);
  // A positive yaw turns clockwise seen from above.
  const float yaw = engine::cross(m, t).y > 0 ? turn : -turn;
  for (Vector3& vertex : Vertices) vertex = RotatePointAroundPivot(vertex, pivot, Vector3(0, yaw, 0));
}

}  // namespace ZarizadirEzoder
