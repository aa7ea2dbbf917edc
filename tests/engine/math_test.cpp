#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

void expect_near(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathQuaternion, EulerRotatesAsTheStandardMatrices) {
  struct Case {
    Vector3 euler, in, out;
  } cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      {{0, 180, 0}, {1, 0, 0}, {-1, 0, 0}},
      // z first, then x, then y: (1,0,0) -z90-> (0,1,0) -x90-> (0,0,1) -y90-> (1,0,0)
      {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
      {{90, 90, 90}, {0, 1, 0}, {0, 0, 1}},
  };
  for (auto& c : cases) expect_near(Quaternion::euler(c.euler) * c.in, c.out);
  Quaternion composed = Quaternion::euler(0, 30, 0) * Quaternion::euler(40, 0, 0) * Quaternion::euler(0, 0, 50);
  Quaternion direct = Quaternion::euler(40, 30, 50);
  EXPECT_NEAR(std::fabs(engine::dot(composed, direct)), 1.0f, 1e-6f);
}

TEST(MathQuaternion, EulerAnglesRoundTripIntoZeroTo360) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 450, 0}, {0, 90, 0}},
      {{45, 200, 300}, {45, 200, 300}},
      {{90, 30, 0}, {90, 30, 0}},    // gimbal: everything folds into y
      {{-90, 0, 0}, {270, 0, 0}},
      {{90, 10, 20}, {90, 350, 0}},  // (x=90) y then z: y - z
  };
  for (auto& c : cases) {
    Vector3 e = Quaternion::euler(c.in).euler_angles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    // Compare as rotations where the angles wrap (0 vs 359.99).
    Quaternion back = Quaternion::euler(e), want = Quaternion::euler(c.out);
    EXPECT_GT(std::fabs(engine::dot(back, want)), 1.0f - 1e-5f)
        << c.in.x << "," << c.in.y << "," << c.in.z << " -> " << e.x << "," << e.y << "," << e.z;
  }
  expect_near(Quaternion::euler(10, 20, 30).euler_angles(), {10, 20, 30}, 1e-3f);
}

TEST(MathQuaternion, LookRotationAngleAxisAndInverse) {
  struct Case {
    Vector3 forward, up;
  } cases[] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}, {{1, 1, 1}, {0, 1, 0}},
               {{0, 1, 0}, {0, 1, 0}}, {{0, -1, 0}, {0, 1, 0}}, {{0.3f, -0.2f, 0.9f}, {1, 0, 0}}};
  for (auto& c : cases) {
    Quaternion q = Quaternion::look_rotation(c.forward, c.up);
    expect_near(q * Vector3::forward(), c.forward.normalized());
    Vector3 up = q * Vector3::up();
    EXPECT_NEAR(engine::dot(up, c.forward.normalized()), 0.0f, 1e-4f);
    expect_near(q.inverse() * (q * Vector3(1, 2, 3)), {1, 2, 3});
  }
  expect_near(Quaternion::look_rotation({0, 0, 5}) * Vector3::up(), {0, 1, 0});
  EXPECT_EQ(Quaternion::look_rotation({0, 0, 0}), Quaternion::identity());
  expect_near(Quaternion::angle_axis(90, {0, 2, 0}) * Vector3(0, 0, 1), {1, 0, 0});
  EXPECT_NEAR(engine::angle(Quaternion::identity(), Quaternion::euler(0, 90, 0)), 90.0f, 1e-3f);
}

TEST(MathMatrix, TrsInverseAndPointTransforms) {
  Matrix4x4 m = Matrix4x4::trs({1, 2, 3}, Quaternion::euler(10, 20, 30), {2, 3, 4});
  Matrix4x4 id = m * m.inverse();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(id.m[c][r], c == r ? 1.0f : 0.0f, 1e-5f);
  EXPECT_NEAR(m.determinant(), 24.0f, 1e-3f);
  Vector3 p{0.5f, -1, 2};
  expect_near(m.inverse().multiply_point(m.multiply_point(p)), p);
  expect_near(Matrix4x4::trs({1, 2, 3}, Quaternion::identity(), {1, 1, 1}).multiply_point({1, 1, 1}), {2, 3, 4});
  expect_near(Matrix4x4::trs({1, 2, 3}, Quaternion::identity(), {2, 2, 2}).multiply_vector({1, 1, 1}), {2, 2, 2});
  expect_near(m.multiply_point3x4(p), m.multiply_point(p));
  EXPECT_EQ(Matrix4x4::scale({0, 1, 1}).inverse(), Matrix4x4());
  EXPECT_EQ(m.transpose().transpose(), m);
  EXPECT_EQ(Matrix4x4::translate({1, 2, 3}) * Matrix4x4::rotate(Quaternion::identity()) * Matrix4x4::scale({1, 1, 1}),
            Matrix4x4::translate({1, 2, 3}));
}

TEST(MathColor, HexAndLerp) {
  EXPECT_EQ(Color::from_hex("#FF000080").value(), Color(1, 0, 0, 128.0f / 255));
  EXPECT_EQ(Color::from_hex("00ff00").value(), Color(0, 1, 0, 1));
  for (const char* bad : {"", "#12345", "#GG0000", "#1234567", "+1+2+3"}) EXPECT_FALSE(Color::from_hex(bad)) << bad;
  EXPECT_EQ(engine::lerp(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 2.0f), Color(1, 1, 1, 1));
  EXPECT_EQ(engine::lerp(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Vector3(0, 0, 1e-7f).normalized(), Vector3::zero());
}

}  // namespace
