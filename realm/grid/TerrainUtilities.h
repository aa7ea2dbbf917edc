#pragma once
// Flat polygons on the ground plane (y is carried along and ignored by every
// test) and the hexagonal directions of the terrain triangles. Polygons go to
// and come from the clipping library as integer points at a fixed
// resolution (units per world unit).
#include <array>
#include <cstdint>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/core/math.h"
#include "realm/grid/TerrainTypes.h"

namespace ZarizadirEzoder {

class TerrainUtilities {
 public:
  using Polygon = std::vector<engine::Vector3>;

  static constexpr float Sqr3Over6 = 0.28867513f;
  static constexpr float Sin60 = 0.8660254f;
  static constexpr float Cos60 = 0.5f;
  static constexpr float Sin30 = 0.5f;
  static constexpr float Cos30 = 0.8660254f;

  static constexpr engine::Vector3 TangentEast{1, 0, 0};
  static constexpr engine::Vector3 TangentWest{-1, 0, 0};
  static constexpr engine::Vector3 TangentNorthWest{-0.5f, 0, 0.8660254f};
  static constexpr engine::Vector3 TangentSouthWest{-0.5f, 0, -0.8660254f};
  static constexpr engine::Vector3 TangentNorthEast{0.5f, 0, 0.8660254f};
  static constexpr engine::Vector3 TangentSouthEast{0.5f, 0, -0.8660254f};
  static constexpr engine::Vector3 TangentENE{0.8660254f, 0, 0.5f};
  static constexpr engine::Vector3 TangentNorth{0, 0, 1};
  static constexpr engine::Vector3 TangentWNW{-0.8660254f, 0, 0.5f};
  static constexpr engine::Vector3 TangentWSW{-0.8660254f, 0, -0.5f};
  static constexpr engine::Vector3 TangentSouth{0, 0, -1};
  static constexpr engine::Vector3 TangentESE{0.8660254f, 0, -0.5f};

  // The opposite direction; a value outside 0..5 gives North.
  static HexagonalDirection InvertHexagonalDirection(HexagonalDirection direction);
  // The unit tangent of a direction; North and any other value give TangentNorth.
  static engine::Vector3 HexagonalDirectionTypeToVector3(HexagonalDirection direction);
  static engine::Vector3 BezierInterpolation(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                             engine::Vector3 p4, float t);

  // n points per edge (the edge's start first); an open polygon leaves out
  // the edge back to the start. n = 0 empties the polygon.
  static void SubdividePolygon(Polygon& polygon, int32_t subdivisions, bool closed);
  // Each pass puts every point on the midpoint of its two neighbours.
  static void SmoothPolygon(Polygon& polygon, int32_t iterationCount);
  static void OffsetPolygon(Polygon& polygon, engine::Vector3 offset);
  // Every point moves along its edge normal (taken from the unmoved polygon).
  static void ExtrudePolygon(Polygon& polygon, float distance);
  // Even-odd crossing test in x and z.
  static bool IsPointInsidePolygon(const Polygon& polygon, engine::Vector3 point);
  // The normal at a point, outwards for an outline wound counter-clockwise
  // seen from above; zero where the neighbouring points coincide with it.
  static engine::Vector3 GetEdgeNormalAt(const Polygon& polygon, int32_t index);
  static Polygon CreatePolygonFromVertices(const ClipperLib::Path& points, float resolution);
  // Distances for the faces towards +z, -z, +x and -x; each edge moves by
  // the distance of the axis its normal mostly points along, on the points
  // already moved by earlier edges.
  static void ExtrudePolygonByFace(Polygon& polygon, const std::array<float, 4>& distances);
  static std::vector<engine::Vector3> CreateNormalsFromPolygon(const Polygon& polygon);
};

}  // namespace ZarizadirEzoder
