#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/decals.h"
#include "engine/render/renderer.h"
#include "engine/testing/world.h"

namespace {

using namespace engine;

float area(const std::vector<Vector3>& v, const std::vector<uint32_t>& t, size_t first = 0) {
  float a = 0;
  for (size_t i = first; i + 2 < t.size(); i += 3) a += cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).magnitude() / 2;
  return a;
}

class Decals : public ::testing::Test {
 protected:
  // A 4 x 4 ground quad facing up at y = 0, and a projector looking straight
  // down whose 1 x 1 box reaches 2 units above and below the ground.
  DecalProjector& projector_at(Vector3 p, float culling_angle = 60) {
    auto& o = SceneObject::create("Mark");
    o.transform().set_position(p);
    o.transform().set_euler_angles({90, 0, 0});
    o.transform().set_local_scale({1, 1, 4});
    auto& d = o.add_component<DecalProjector>();
    d.culling_angle = culling_angle;
    return d;
  }
  void add_ground(DecalMeshBuilder& b, Vector3 at = {}) {
    const Matrix4x4 place = Matrix4x4::trs(at, Quaternion::euler(90, 0, 0), {4, 4, 1});
    b.add_mesh(*ground_, place.inverse(), place);
  }
  engine::testing::World world;
  std::shared_ptr<Mesh> ground_ = Mesh::quad();
};

TEST_F(Decals, CuttingAQuadKeepsThePartInsideEachBox) {
  struct Case {
    const char* what;
    Vector3 at;
    size_t triangles;
    float area;
  };
  // The quad's diagonal runs through the first two boxes, so each takes a
  // piece of both triangles; the third box lies on one side of it.
  const Case cases[] = {
      {"centred", {0, 1, 0}, 2, 1.0f},
      {"over the quad's corner", {2, 1, 2}, 2, 0.25f},
      {"over an edge, off the diagonal (a rectangle: two)", {1, 1, -2}, 2, 0.5f},
      {"beside the quad", {4, 1, 0}, 0, 0.0f},
  };
  for (const Case& c : cases) {
    DecalMeshBuilder b;
    DecalProjector& p = projector_at(c.at);
    add_ground(b);
    DecalProjector* list[] = {&p};
    b.cut(list);
    ASSERT_EQ(b.pieces().size(), 1u) << c.what;
    const auto& piece = b.pieces()[0];
    EXPECT_EQ(piece.triangles.size(), 3 * c.triangles) << c.what;
    EXPECT_NEAR(area(piece.vertices, piece.triangles), c.area, 1e-4f) << c.what;
    for (size_t i = 0; i < piece.vertices.size(); ++i) {
      const Vector3 v = piece.vertices[i];
      EXPECT_LE(std::fabs(v.x - c.at.x), 0.5f + 1e-5f) << c.what;
      EXPECT_LE(std::fabs(v.z - c.at.z), 0.5f + 1e-5f) << c.what;
      EXPECT_NEAR(v.y, 0, 1e-5f) << c.what;
      // The picture's u runs east and v north across the box.
      EXPECT_NEAR(piece.box_uv[i].x, v.x - c.at.x + 0.5f, 1e-4f) << c.what;
      EXPECT_NEAR(piece.box_uv[i].y, v.z - c.at.z + 0.5f, 1e-4f) << c.what;
      EXPECT_NEAR(piece.normals[i].y, 1, 1e-5f) << c.what;
    }
    // Front faces stay front faces: clockwise seen from above.
    for (size_t i = 0; i + 2 < piece.triangles.size(); i += 3) {
      const auto& v = piece.vertices;
      const auto& t = piece.triangles;
      EXPECT_GT(cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).y, 0) << c.what;
    }
  }
}

TEST_F(Decals, FacesTurnedAwayBeyondTheCullingAngleAreLeftOut) {
  // A wall standing in the box (its normal across the projector's view) and
  // the ground under it.
  auto wall = Mesh::quad();  // faces -z
  const Matrix4x4 wall_place = Matrix4x4::trs({0, 0, 0.2f}, Quaternion::identity(), {2, 2, 1});
  struct Case {
    float culling_angle;
    float area;
  };
  // The ground's 1 always; the wall's 1 x 1 in the box (x -0.5..0.5, y -1..1
  // clipped by the box's 4-unit depth to -1..1: 1 x 2) only at 90 degrees.
  for (const Case& c : {Case{60, 1.0f}, Case{89, 1.0f}, Case{90, 3.0f}}) {
    DecalMeshBuilder b;
    DecalProjector& p = projector_at({0, 1, 0}, c.culling_angle);
    add_ground(b);
    b.add_mesh(*wall, wall_place.inverse(), wall_place);
    DecalProjector* list[] = {&p};
    b.cut(list);
    const auto& piece = b.pieces()[0];
    EXPECT_NEAR(area(piece.vertices, piece.triangles), c.area, 1e-4f) << c.culling_angle;
  }
  // The ground seen from below faces away from an upward projector.
  DecalMeshBuilder b;
  DecalProjector& up = projector_at({0, -1, 0}, 89);
  up.transform()->set_euler_angles({-90, 0, 0});
  add_ground(b);
  DecalProjector* list[] = {&up};
  b.cut(list);
  EXPECT_TRUE(b.pieces()[0].triangles.empty());
}

TEST_F(Decals, OffsetsApplyToTheLastCutAndTheSetDrawsEveryPiece) {
  DecalMeshBuilder b;
  DecalProjector& first = projector_at({0, 1, 0});
  first.uv_rectangle_index = 1;
  first.uv2_rectangle_index = 0;
  b.add_projector(first);
  add_ground(b);
  DecalProjector* one[] = {&first};
  b.cut(one);
  b.offset(first, 0.1f);
  // A second mark on other ground: the first mark's part is not cut again
  // by meshes it already took, and its offset is not applied twice.
  DecalProjector& second = projector_at({10, 1, 0});
  second.uv_rectangle_index = 7;  // beyond the set's rectangles: the whole texture
  add_ground(b, {10, 0, 0});
  DecalProjector* both[] = {&first, &second};
  b.cut(both);
  b.offset(second, 0.05f);
  b.offset(first, 0.1f);  // its last cut added nothing
  ASSERT_EQ(b.pieces().size(), 2u);
  for (const Vector3& v : b.pieces()[0].vertices) EXPECT_NEAR(v.y, 0.1f, 1e-5f);
  for (const Vector3& v : b.pieces()[1].vertices) EXPECT_NEAR(v.y, 0.05f, 1e-5f);
  EXPECT_EQ(b.pieces()[0].triangles.size(), 6u);

  auto& set_object = SceneObject::create("Decals");
  set_object.transform().set_position({0, 0, 5});
  auto& set = set_object.add_component<DecalSet>();
  set.rectangles = {{0, 0, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}};
  set.update_meshes(b);
  Mesh* m = set.mesh();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->vertex_count(), static_cast<int>(b.pieces()[0].vertices.size() + b.pieces()[1].vertices.size()));
  EXPECT_EQ(m->triangles(0).size(), 12u);
  ASSERT_NE(set_object.get_component<MeshRenderer>(), nullptr);
  const auto v = m->vertices();
  const auto uv = m->uv(), uv2 = m->uv2();
  for (size_t i = 0; i < b.pieces()[0].vertices.size(); ++i) {
    EXPECT_NEAR(v[i].z, b.pieces()[0].vertices[i].z - 5, 1e-5f) << "in the set's space";
    const Vector2 box = b.pieces()[0].box_uv[i];
    EXPECT_NEAR(uv[i].x, 0.5f + box.x * 0.5f, 1e-5f);
    EXPECT_NEAR(uv2[i].y, box.y * 0.5f, 1e-5f);
  }
  const size_t k = b.pieces()[0].vertices.size();
  EXPECT_NEAR(uv[k].x, b.pieces()[1].box_uv[0].x, 1e-5f);
}

}  // namespace
