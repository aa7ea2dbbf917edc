/*
 * Stateless geometry on polygons whose last point joins back to the first, worked out in x and z.
 * The polygon operations change the caller's vector in place, and neighbours are found by wrapping
 * the index around the ends. GetEdgeNormalAt supplies the normals that CreateNormalsFromPolygon
 * collects and ExtrudePolygon moves points along, while ExtrudePolygonByFace works out its own
 * normal per edge. Integer paths from Clipper enter through CreatePolygonFromVertices.
 */
#include "realm/grid/TerrainUtilities.h"

#include <cmath>

namespace ZarizadirEzoder {

using engine::Vector3;


namespace {

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// The % operator keeps the sign of a negative index, hence the second step: for 5 points, -1 gives
// -1, then 4, the last point. The count must not be zero; callers leave early on an empty polygon.
size_t Wrap(int64_t index, size_t count) {
  const auto n = static_cast<int64_t>(count);
  return static_cast<size_t>(((index % n) + n) % n);
}

}  // namespace

HexagonalDirection TerrainUtilities::InvertHexagonalDirection(HexagonalDirection direction) {
  // Indexed by the enum's declaration order, so the two must change together: NorthEast has value
  // 1 and finds SouthWest.
  static constexpr HexagonalDirection kOpposite[6] = {HexagonalDirection::South,     HexagonalDirection::SouthWest,
                                                      HexagonalDirection::SouthEast, HexagonalDirection::North,
                                                      HexagonalDirection::NorthEast, HexagonalDirection::NorthWest};
  const auto value = static_cast<int32_t>(direction);
  if (value < 0 || value > 5) return HexagonalDirection::North;
  return kOpposite[value];
}

Vector3 TerrainUtilities::HexagonalDirectionTypeToVector3(HexagonalDirection direction) {
  switch (direction) {
    case HexagonalDirection::NorthEast: return TangentNorthEast;
    case HexagonalDirection::NorthWest: return TangentNorthWest;
    case HexagonalDirection::South: return TangentSouth;
    case HexagonalDirection::SouthWest: return TangentSouthWest;
    case HexagonalDirection::SouthEast: return TangentSouthEast;
    default: return TangentNorth;
  }
}

// The cubic Bernstein form: the curve starts at p1 and ends at p4, while p2 and p3 only pull on
// it. At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125. t is not clamped.
Vector3 TerrainUtilities::BezierInterpolation(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, float t) {
  const float u = 1.0f - t;
  return p1 * (u * u * u) + p2 * (3.0f * u * u * t) + p3 * (3.0f * u * t * t) + p4 * (t * t * t);
}

// The end of an edge is left to the next edge, which avoids double points. An open polygon of 3
// points with 4 subdivisions therefore gives 8 points, without its final one.
void TerrainUtilities::SubdividePolygon(Polygon& polygon, int32_t subdivisions, bool closed) {
  Polygon result;
  const size_t count = polygon.size();
  const size_t edges = closed ? count : (count == 0 ? 0 : count - 1);
  for (size_t i = 0; i < edges && subdivisions > 0; ++i) {
    const Vector3 a = polygon[i];
    const Vector3 b = polygon[(i + 1) % count];
    for (int32_t k = 0; k < subdivisions; ++k)
      result.push_back(engine::lerp_unclamped(a, b, static_cast<float>(k) / static_cast<float>(subdivisions)));
  }
  polygon = std::move(result);
}

void TerrainUtilities::SmoothPolygon(Polygon& polygon, int32_t iterationCount) {
  const size_t count = polygon.size();
  if (count == 0) return;
  for (int32_t pass = 0; pass < iterationCount; ++pass) {
    // Each pass reads only the previous pass's points, so the result does not depend on where the
    // loop starts. A point's own position has no say: a plain square collapses to its centre in
    // one pass, so an outline needs finer points to keep its shape.
    Polygon next(count);
    for (size_t i = 0; i < count; ++i)
      next[i] = (polygon[Wrap(static_cast<int64_t>(i) - 1, count)] + polygon[(i + 1) % count]) * 0.5f;
    polygon = std::move(next);
  }
}

void TerrainUtilities::OffsetPolygon(Polygon& polygon, Vector3 offset) {
  for (Vector3& point : polygon) point = point + offset;
}

void TerrainUtilities::ExtrudePolygon(Polygon& polygon, float distance) {
  // The normals are taken before any point moves, as a moved neighbour would tilt the next one.
  // The distance applies to the point, not the edge: at a right-angled corner, distance 1 shifts
  // the adjoining edges by about 0.71.
  const std::vector<Vector3> normals = CreateNormalsFromPolygon(polygon);
  for (size_t i = 0; i < polygon.size(); ++i) polygon[i] = polygon[i] + normals[i] * distance;
}

bool TerrainUtilities::IsPointInsidePolygon(const Polygon& polygon, Vector3 point) {
  bool inside = false;
  const size_t count = polygon.size();
  for (size_t i = 0, j = count - 1; i < count; j = i++) {
    const Vector3 pi = polygon[i];
    const Vector3 pj = polygon[j];
    // Counts the edges crossed by a ray towards +x. The half-open comparison counts a corner
    // shared by two edges once and skips edges of constant z, which also keeps the divisor from
    // being zero.
    if ((point.z < pi.z) != (point.z < pj.z) &&
        point.x < (pj.x - pi.x) * (point.z - pi.z) / (pj.z - pi.z) + pi.x)
      inside = !inside;
  }
  return inside;
}

Vector3 TerrainUtilities::GetEdgeNormalAt(const Polygon& polygon, int32_t index) {
  const size_t count = polygon.size();
  if (count == 0) return {};
  const Vector3 previous = Flat(polygon[Wrap(static_cast<int64_t>(index) - 1, count)]);
  const Vector3 current = Flat(polygon[Wrap(index, count)]);
  const Vector3 next = Flat(polygon[Wrap(static_cast<int64_t>(index) + 1, count)]);
  // Both edge directions are normalized before averaging, so a long edge does not outweigh a short
  // one. For corner (0, 0) between (0, 1) and (1, 0), the normal is about (-0.71, -0.71) in x and
  // z.
  const Vector3 u = (previous - current).normalized();
  const Vector3 w = (current - next).normalized();
  const Vector3 t = ((u + w) * 0.5f).normalized();
  return Vector3(-t.z, 0.0f, t.x).normalized();
}

TerrainUtilities::Polygon TerrainUtilities::CreatePolygonFromVertices(const ClipperLib::Path& points, float resolution) {
  Polygon polygon;
  polygon.reserve(points.size());
  for (const ClipperLib::IntPoint& point : points)
    polygon.emplace_back(static_cast<float>(point.X) / resolution, 0.0f, static_cast<float>(point.Y) / resolution);
  return polygon;
}

void TerrainUtilities::ExtrudePolygonByFace(Polygon& polygon, const std::array<float, 4>& distances) {
  const size_t count = polygon.size();
  for (size_t i = 0; i < count; ++i) {
    const size_t j = (i + 1) % count;
    const Vector3 d = polygon[j] - polygon[i];
    // The edge direction turned by a quarter: an edge running towards +x gets a normal towards +z
    // and uses distances[0]. An edge at exactly 45 degrees or of zero length matches no face and
    // stays where it is.
    const Vector3 n = Vector3(-d.z, 0.0f, d.x).normalized();
    const float ax = std::abs(n.x);
    const float az = std::abs(n.z);
    float r = 0.0f;
    if (n.z > 0.0f && az > ax) r = distances[0];
    else if (n.z < 0.0f && az > ax) r = distances[1];
    else if (n.x > 0.0f && ax > az) r = distances[2];
    else if (n.x < 0.0f && ax > az) r = distances[3];
    else continue;
    // Both ends move, so a corner collects the shifts of its two edges, and the closing edge moves
    // the first point once more.
    polygon[i] = polygon[i] + n * r;
    polygon[j] = polygon[j] + n * r;
  }
}

std::vector<Vector3> TerrainUtilities::CreateNormalsFromPolygon(const Polygon& polygon) {
  std::vector<Vector3> normals;
  normals.reserve(polygon.size());
  for (size_t i = 0; i < polygon.size(); ++i) normals.push_back(GetEdgeNormalAt(polygon, static_cast<int32_t>(i)));
  return normals;
}

}  // namespace ZarizadirEzoder
