// Corner triangles on their own: the vertex grid and row tables, texture
// channels and secondary weights, level classification, flat corner lists,
// index winding, and the shaping of a lone triangle.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "render/terrain/TerrainMasterGrid.h"
#include "render/terrain/TerrainTriangle.h"
#include "realm/grid/TerrainUtilities.h"

namespace {

using namespace ZarizadirEzoder;
using HD = HexagonalDirection;
using engine::Vector3;

struct Lone {
  Lone(int32_t s, bool up, float scale = 1.0f) {
    helper.Generate(s, up);
    const auto channels = up ? std::array<HD, 3>{HD::North, HD::SouthWest, HD::SouthEast}
                             : std::array<HD, 3>{HD::South, HD::NorthEast, HD::NorthWest};
    triangle = std::make_unique<TerrainTriangle>(s, up, channels[0], channels[1], channels[2], 10.0f, helper, scale,
                                                 Vector3(100, 0, 50));
  }
  TerrainTriangleHelper helper;
  std::unique_ptr<TerrainTriangle> triangle;
};

// Signed area of a small triangle seen from above (x east, z north):
// negative when clockwise.
float SignedArea(const std::vector<Vector3>& v, int32_t a, int32_t b, int32_t c) {
  const Vector3 p = v[static_cast<size_t>(a)], q = v[static_cast<size_t>(b)], r = v[static_cast<size_t>(c)];
  return 0.5f * ((q.x - p.x) * (r.z - p.z) - (r.x - p.x) * (q.z - p.z));
}

TEST(TerrainTriangle, TwoSubdivisionsMakeThreeVerticesAndOneSmallTriangle) {
  for (bool up : {true, false}) {
    Lone lone(2, up);
    TerrainTriangle& t = *lone.triangle;
    EXPECT_EQ(t.Vertices.size(), 3u);
    // A side direction: row 0 the corner opposite it, row 1 the other two.
    const HD side = up ? HD::South : HD::North;
    EXPECT_EQ(lone.helper.CountItemsInRow(side, 0), 1);
    EXPECT_EQ(lone.helper.CountItemsInRow(side, 1), 2);
    t.DisplaceLevel(up ? HD::North : HD::South, 1);
    t.MakeDisplacement(DisplacementType::Power);
    ASSERT_FALSE(t.IsFlat);
    t.BuildIndices(7);
    ASSERT_EQ(t.Indices.size(), 3u);
    EXPECT_EQ(std::set<int32_t>(t.Indices.begin(), t.Indices.end()), (std::set<int32_t>{7, 8, 9}));
  }
}

TEST(TerrainTriangle, RowTablesCoverEveryVertexOncePerDirection) {
  for (int32_t s : {2, 3, 5, 7})
    for (bool up : {true, false}) {
      TerrainTriangleHelper helper;
      helper.Generate(s, up);
      for (int32_t d = 0; d < 6; ++d) {
        std::set<int32_t> seen;
        for (int32_t r = 0; r < s; ++r)
          for (int32_t c = 0; c < helper.CountItemsInRow(static_cast<HD>(d), r); ++c)
            EXPECT_TRUE(seen.insert(helper.GetIndex(static_cast<HD>(d), r, c)).second);
        EXPECT_EQ(static_cast<int32_t>(seen.size()), s * (s + 1) / 2) << "s " << s << " d " << d;
      }
    }
}

TEST(TerrainTriangle, ChannelWeightsSumToOneAndCornersOwnTheirChannel) {
  for (int32_t s : {2, 4, 6})
    for (bool up : {true, false}) {
      Lone lone(s, up);
      const TerrainTriangle& t = *lone.triangle;
      for (const engine::Color& b : t.TextureBlending) EXPECT_NEAR(b.r + b.g + b.b, 1.0f, 1e-6f);
      // The flat three-vertex order: SouthEast, SouthWest, North (up) and
      // South, NorthEast, NorthWest (down); channels 0, 1, 2 sit on North,
      // SouthWest, SouthEast (up) and South, NorthEast, NorthWest (down).
      const auto corners = t.GetExternalTextureBlending();
      const std::array<int, 3> channelOfCorner = up ? std::array<int, 3>{2, 1, 0} : std::array<int, 3>{0, 1, 2};
      for (int i = 0; i < 3; ++i) {
        const float own[3] = {corners[i].r, corners[i].g, corners[i].b};
        EXPECT_FLOAT_EQ(own[channelOfCorner[i]], 1.0f) << "s " << s << " up " << up << " corner " << i;
      }
    }
}

TEST(TerrainTriangle, FlatCornerListsStartAtTheirFirstCorner) {
  Lone up(4, true, 2.0f);
  Lone down(4, false, 2.0f);
  const auto upCorners = up.triangle->GetExternalVertices();
  const auto downCorners = down.triangle->GetExternalVertices();
  // Up: SouthEast (east, south), then SouthWest, then North.
  EXPECT_GT(upCorners[0].x, upCorners[1].x);
  EXPECT_FLOAT_EQ(upCorners[0].z, upCorners[1].z);
  EXPECT_GT(upCorners[2].z, upCorners[0].z);
  // Down: South (lowest), then NorthEast, then NorthWest.
  EXPECT_LT(downCorners[0].z, downCorners[1].z);
  EXPECT_GT(downCorners[1].x, downCorners[2].x);
  // Sides are (s - 1) x scale long and the centroid is the triangle's position.
  EXPECT_NEAR(engine::distance(upCorners[0], upCorners[1]), 6.0f, 1e-4f);
  Vector3 centroid = (upCorners[0] + upCorners[1] + upCorners[2]) / 3.0f;
  EXPECT_NEAR(centroid.x, 0, 1e-4f);
  EXPECT_NEAR(centroid.z, 0, 1e-4f);
}

TEST(TerrainTriangle, SecondaryWeightOfACornerIsClearedBySettingItsTexture) {
  Lone lone(4, true);
  TerrainTriangle& t = *lone.triangle;
  // The cells at the triangle's SouthWest and North corners get weights,
  // named by the direction from each cell to the triangle (the opposite side).
  t.SetSecondaryTexture(HD::NorthEast, 0.8f);  // SouthWest corner
  t.SetSecondaryTexture(HD::South, 0.4f);      // North corner
  const auto before = t.GetExternalColors();
  EXPECT_FLOAT_EQ(before[1].w, 0.8f);
  EXPECT_FLOAT_EQ(before[2].w, 0.4f);
  t.SetTexture(HD::NorthEast, TextureType::Grass2, TextureType::Dirt3);
  const auto after = t.GetExternalColors();
  EXPECT_FLOAT_EQ(after[1].w, 0.0f);
  EXPECT_FLOAT_EQ(after[2].w, 0.4f);
  EXPECT_FLOAT_EQ(after[0].w, 0.0f);
  // Every vertex's weight is the channel-weighted sum of the corners'.
  for (size_t i = 0; i < t.Colors.size(); ++i) EXPECT_NEAR(t.Colors[i].w, 0.4f * t.TextureBlending[i].r, 1e-6f);
  // The texture went into the SouthWest corner's channel (1) on every vertex.
  for (size_t i = 0; i < t.Vertices.size(); ++i) {
    EXPECT_EQ(t.AtlasCoordinates1[i].y, static_cast<float>(TextureType::Grass2));
    EXPECT_EQ(t.AtlasCoordinates3[i].x, static_cast<float>(TextureType::Dirt3));
  }
  t.CleanSecondaryTexture(HD::South);
  for (const auto& c : t.Colors) EXPECT_FLOAT_EQ(c.w, 0.0f);
}

TEST(TerrainTriangle, LevelClassification) {
  struct Case {
    bool up;
    std::array<int32_t, 3> levels;
    bool flat;
    HD direction;
  };
  const Case cases[] = {
      {true, {2, 2, 2}, true, HD::North},       {true, {0, 0, 1}, false, HD::NorthWest},
      {true, {0, 1, 0}, false, HD::NorthEast},  {true, {1, 0, 0}, false, HD::South},
      {false, {0, 0, 1}, false, HD::SouthEast}, {false, {0, 1, 0}, false, HD::SouthWest},
      {false, {1, 0, 0}, false, HD::North},     {true, {1, 2, 3}, false, HD::North},
  };
  for (const Case& c : cases) {
    Lone lone(3, c.up);
    TerrainTriangle& t = *lone.triangle;
    for (int slot = 0; slot < 3; ++slot) t.DisplaceLevel(static_cast<HD>(slot), c.levels[static_cast<size_t>(slot)]);
    t.MakeDisplacement(DisplacementType::Power);
    EXPECT_EQ(t.IsFlat, c.flat);
    EXPECT_EQ(t.TriangleDirection(), c.direction);
    if (c.flat)
      for (size_t i = 0; i < t.Vertices.size(); ++i) {
        EXPECT_FLOAT_EQ(t.Vertices[i].y, 20.0f);
        EXPECT_EQ(t.Normals[i], Vector3::up());
      }
  }
}

TEST(TerrainTriangle, SmallTrianglesAreClockwiseSeenFromAbove) {
  for (int32_t s : {2, 3, 6})
    for (bool up : {true, false}) {
      Lone lone(s, up);
      TerrainTriangle& t = *lone.triangle;
      t.DisplaceLevel(HD::NorthEast, 1);
      t.MakeDisplacement(DisplacementType::Power);
      t.BuildIndices(0);
      ASSERT_EQ(t.Indices.size(), static_cast<size_t>((s - 1) * (s - 1) * 3));
      for (size_t i = 0; i < t.Indices.size(); i += 3)
        EXPECT_LT(SignedArea(t.Vertices, t.Indices[i], t.Indices[i + 1], t.Indices[i + 2]), 0) << s << " " << up;
      // Flat: the three corners, clockwise too.
      Lone flat(s, up);
      flat.triangle->BuildIndices(0);
      const auto corners = flat.triangle->GetExternalVertices();
      EXPECT_LT(SignedArea(corners, flat.triangle->Indices[0], flat.triangle->Indices[1], flat.triangle->Indices[2]),
                0);
    }
}

// A lone up-pointing triangle (no neighbours) with levels North 0,
// SouthWest 0, SouthEast 1 ramps from its SouthEast corner down to the side
// between the other two.
TEST(TerrainTriangleShape, UpPointingRampFromTheSouthEastCorner) {
  const int32_t s = 5;
  std::vector<float> steps(s), tangents(s);
  for (int32_t i = 0; i < s; ++i) {
    const float t = static_cast<float>(i) / (s - 1);
    steps[static_cast<size_t>(i)] = TerrainMasterGrid::EvalCurve(0, 5, t, 3, true);
    tangents[static_cast<size_t>(i)] = TerrainMasterGrid::EvalCurveTangent(0, 5, t, 3, true, 10);
  }
  Lone lone(s, true, 2.5f);
  TerrainTriangle& t = *lone.triangle;
  t.DisplaceLevel(HD::SouthEast, 1);
  t.MakeDisplacement(DisplacementType::Power);
  EXPECT_EQ(t.TriangleDirection(), HD::NorthWest);
  t.UpdateShape(steps, tangents, 10);
  EXPECT_FLOAT_EQ(t.GetCornerPosition(HD::NorthWest).y, 10.0f);  // the SouthEast corner
  for (int32_t r = 0; r < s; ++r)
    for (int32_t c = 0; c < lone.helper.CountItemsInRow(HD::NorthWest, r); ++c) {
      const auto i = static_cast<size_t>(lone.helper.GetIndex(HD::NorthWest, r, c));
      EXPECT_NEAR(t.Vertices[i].y, 10.0f * (1 - steps[static_cast<size_t>(r)]), 1e-4f) << r << "," << c;
      if (r == 0 || r == s - 1) {
        EXPECT_EQ(t.Normals[i], Vector3::up());
      }
    }
  // No neighbours: the fixed tangents of a higher odd corner, no bend.
  EXPECT_EQ(t.TangentLeft(), TerrainUtilities::TangentWest);
  EXPECT_EQ(t.TangentRight(), TerrainUtilities::TangentNorthWest);
  for (size_t i = 0; i < t.Vertices.size(); ++i) {
    EXPECT_FLOAT_EQ(t.Vertices[i].x, t.VerticesCopy()[i].x);
    EXPECT_FLOAT_EQ(t.Vertices[i].z, t.VerticesCopy()[i].z);
  }
  // Normals of the middle rows lean away from the high corner (downhill, west).
  const auto middle = static_cast<size_t>(lone.helper.GetIndex(HD::NorthWest, 2, 1));
  EXPECT_LT(t.Normals[middle].x, 0);
}

TEST(TerrainTriangleShape, PowerOneWithoutDoubleCurveIsLinear) {
  const int32_t s = 6;
  std::vector<float> steps(s), tangents(s);
  for (int32_t i = 0; i < s; ++i) {
    const float f = static_cast<float>(i) / (s - 1);
    steps[static_cast<size_t>(i)] = TerrainMasterGrid::EvalCurve(0, 5, f, 1, false);
    tangents[static_cast<size_t>(i)] = TerrainMasterGrid::EvalCurveTangent(0, 5, f, 1, false, 10);
    EXPECT_NEAR(steps[static_cast<size_t>(i)], f, 1e-6f);
  }
  Lone lone(s, false);
  TerrainTriangle& t = *lone.triangle;
  t.DisplaceLevel(HD::South, 3);
  t.MakeDisplacement(DisplacementType::Power);
  t.UpdateShape(steps, tangents, 10);
  for (int32_t r = 0; r < s; ++r) {
    const auto i = static_cast<size_t>(lone.helper.GetIndex(HD::North, r, 0));
    EXPECT_NEAR(t.Vertices[i].y, 30.0f - 30.0f * static_cast<float>(r) / (s - 1), 1e-4f);
  }
}

TEST(TerrainTriangleShape, SlopeCurveRisesFromZeroToOne) {
  EXPECT_FLOAT_EQ(TerrainMasterGrid::EvalCurve(0, 5, 0, 3, true), 0);
  EXPECT_FLOAT_EQ(TerrainMasterGrid::EvalCurve(0, 5, 0.5f, 3, true), 0.5f);
  EXPECT_FLOAT_EQ(TerrainMasterGrid::EvalCurve(0, 5, 1, 3, true), 1);
  EXPECT_NEAR(TerrainMasterGrid::EvalCurve(0, 5, 0.25f, 3, true), 0.0625f, 1e-6f);
  // Falling curves.
  EXPECT_NEAR(TerrainMasterGrid::EvalCurve(5, 0, 0.25f, 3, true), -0.0625f, 1e-6f);
  EXPECT_NEAR(TerrainMasterGrid::EvalCurve(5, 0, 0.25f, 3, false), std::pow(0.75f, 3.0f) - 1, 1e-6f);
  // The slope is steepest in the middle of a double curve and flat at its ends.
  EXPECT_FLOAT_EQ(TerrainMasterGrid::EvalCurveTangent(0, 5, 0, 3, true, 10), 0);
  EXPECT_FLOAT_EQ(TerrainMasterGrid::EvalCurveTangent(0, 5, 0.5f, 3, true, 10), 0.3f);
  EXPECT_FLOAT_EQ(TerrainMasterGrid::EvalCurveTangent(5, 0, 0.5f, 3, true, 10), -0.3f);
}

}  // namespace
