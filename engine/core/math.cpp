/*
 * Implements the float maths behind positions, rotations and colours: vectors and interpolation,
 * quaternions, 4x4 matrices and hex colour parsing. Products act right to left, so in a * b the
 * right-hand rotation or matrix is applied first. Angles enter and leave in degrees and become
 * radians only around the trigonometry. The degenerate cases tested for get a fixed answer: short
 * vectors normalise to zero, near-zero quaternions become identity and singular matrices invert to
 * the zero matrix. glm supplies just the determinant and the inverse, on copies of the matrix.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

namespace {
// A vector this short or shorter has no dependable direction, so normalized() returns zero. A NaN
// length also fails the "greater than" test and gives zero.
constexpr float kNormalizeEpsilon = 1e-5f;

// glm indexes by column and then row as m does, so the copy needs no transpose.
glm::mat4 to_glm(const Matrix4x4& a) {
  glm::mat4 g;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) g[c][r] = a.m[c][r];
  return g;
}

Matrix4x4 from_glm(const glm::mat4& g) {
  Matrix4x4 a;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) a.m[c][r] = g[c][r];
  return a;
}

// Wraps into [0, 360); rounding can land exactly on 360, which reads as 0.
float wrap_degrees(float d) {
  // fmod keeps the sign of d, so -30 stays -30 here and the next step lifts it to 330.
  float w = std::fmod(d, 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 360.0f) w = 0;
  return w;
}
}  // namespace

Vector2 Vector2::normalized() const {
  float m = magnitude();
  return m > kNormalizeEpsilon ? *this / m : Vector2();
}

Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > kNormalizeEpsilon ? *this / m : Vector3();
}

float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 normalize(Vector3 v) { return v.normalized(); }
Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
// Turns +x towards +z: (1, 0, 0) by 90 degrees gives (0, 0, 1). That is the opposite sense to
// Quaternion::euler(0, 90, 0), which takes +z to +x.
Vector3 rotate_y(Vector3 v, float degrees) {
  const float a = degrees * 0.017453292f;
  const float c = std::cos(a);
  const float s = std::sin(a);
  return {v.x * c - v.z * s, v.y, v.z * c + v.x * s};
}
// NaN fails both comparisons and comes back as NaN.
float clamp01(float t) { return t < 0 ? 0.0f : (t > 1 ? 1.0f : t); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vector3 lerp_unclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Vector3 lerp(Vector3 a, Vector3 b, float t) { return lerp_unclamped(a, b, clamp01(t)); }
Vector2 lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * clamp01(t); }
Vector4 lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * clamp01(t); }

// ---- Quaternion -------------------------------------------------------------

Quaternion operator*(Quaternion a, Quaternion b) {
  // The Hamilton product. Swapping a and b changes the result unless the two rotations share an
  // axis.
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Expects a unit quaternion; q is not normalised here, and another length would distort the vector
// as well as turn it.
Vector3 operator*(Quaternion q, Vector3 v) {
  // v' = v + 2w (u x v) + 2 u x (u x v), with u the vector part.
  Vector3 u(q.x, q.y, q.z);
  Vector3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, hence the absolute value. The cap at 1 keeps rounding from
  // pushing acos outside its domain.
  float d = std::min(std::fabs(dot(a, b)), 1.0f);
  // acos is very sensitive to rounding near 1, so angles below about 0.16 degrees read as exactly
  // 0.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::angle_axis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n == Vector3::zero()) return identity();
  // A quaternion stores the half angle: 90 degrees about up gives (0, 0.707, 0, 0.707).
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::euler(float x, float y, float z) {
  return angle_axis(y, Vector3::up()) * angle_axis(x, Vector3::right()) * angle_axis(z, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

// Conjugate over squared length, which undoes q even when it is not unit length. The cutoff is on
// the squared length, so it corresponds to a length of 1e-10.
Quaternion Quaternion::inverse() const {
  float n = x * x + y * y + z * z + w * w;
  if (n < 1e-20f) return identity();
  return {-x / n, -y / n, -z / n, w / n};
}

namespace {
Quaternion from_basis(Vector3 x_axis, Vector3 y_axis, Vector3 z_axis) {
  // Rotation matrix with the given columns, to a quaternion.
  float m00 = x_axis.x, m10 = x_axis.y, m20 = x_axis.z;
  float m01 = y_axis.x, m11 = y_axis.y, m21 = y_axis.z;
  float m02 = z_axis.x, m12 = z_axis.y, m22 = z_axis.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch solves first for a component that is large enough to divide by; s is four times
  // that component. The identity has trace 3, so s = 4 and w = 1. A half turn about y has trace -1
  // and takes the third branch, where s = 4 and y = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}
}  // namespace

Quaternion Quaternion::look_rotation(Vector3 forward, Vector3 up) {
  Vector3 z = forward.normalized();
  if (z == Vector3::zero()) return identity();
  // With up = +y and z = +z this gives +x, the left-handed right axis. It comes out zero when up
  // is parallel to z or is itself too short.
  Vector3 x = cross(up, z).normalized();
  if (x == Vector3::zero()) {
    // Forward is parallel to up: any perpendicular right axis will do.
    x = cross(std::fabs(z.y) < 0.9f ? Vector3::up() : Vector3::forward(), z).normalized();
    if (x == Vector3::zero()) x = Vector3::right();
  }
  // z and x are perpendicular unit vectors, so y needs no normalising. It replaces the caller's
  // up, which may lean towards forward.
  Vector3 y = cross(z, x);
  return from_basis(x, y, z);
}

Vector3 Quaternion::euler_angles() const {
  Quaternion q = normalized();
  // Rotation matrix entries used by the z-x-y decomposition (R = Ry Rx Rz).
  float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  // In R = Ry Rx Rz this entry is -sin(x), so x can be read from it alone.
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  // Beyond 0.9999, within about 0.8 degrees of straight up or down, the atan2 arguments below
  // shrink towards zero and y and z can't be told apart.
  if (std::fabs(sx) < 0.9999f) {
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ex = std::asin(sx);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: x is +-90 degrees, fold the whole rest into y.
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    ex = sx > 0 ? kPi / 2 : -kPi / 2;
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  return {wrap_degrees(ex * kRad2Deg), wrap_degrees(ey * kRad2Deg), wrap_degrees(ez * kRad2Deg)};
}

// ---- Matrix4x4 --------------------------------------------------------------

Matrix4x4 Matrix4x4::identity() {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
  return r;
}

Matrix4x4 Matrix4x4::translate(Vector3 t) {
  Matrix4x4 r = identity();
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::rotate(Quaternion q) {
  Matrix4x4 r = identity();
  // The columns of a rotation matrix are the images of the three axes. An unnormalised q would put
  // distortion into them.
  Vector3 cx = q * Vector3::right(), cy = q * Vector3::up(), cz = q * Vector3::forward();
  r.m[0][0] = cx.x; r.m[0][1] = cx.y; r.m[0][2] = cx.z;
  r.m[1][0] = cy.x; r.m[1][1] = cy.y; r.m[1][2] = cy.z;
  r.m[2][0] = cz.x; r.m[2][1] = cz.y; r.m[2][2] = cz.z;
  return r;
}

Matrix4x4 Matrix4x4::scale(Vector3 s) {
  Matrix4x4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  r.m[3][3] = 1;
  return r;
}

Matrix4x4 Matrix4x4::trs(Vector3 t, Quaternion q, Vector3 s) {
  // Multiplying column c by s[c] scales before rotating, which equals the full product without two
  // matrix multiplications.
  Matrix4x4 r = rotate(q);
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) r.m[c][row] *= s[c];
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::inverse() const {
  float det = determinant();
  // A scale of zero on one axis makes the determinant zero, so such a transform has the zero
  // matrix as its inverse.
  if (det == 0 || !std::isfinite(det)) return Matrix4x4();
  return from_glm(glm::inverse(to_glm(*this)));
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r.m[row][c] = m[c][row];
  return r;
}

float Matrix4x4::determinant() const { return glm::determinant(to_glm(*this)); }

Vector3 Matrix4x4::multiply_point(Vector3 p) const {
  float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
  float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
  float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
  float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
  // A point with w = 0 lies at infinity; its coordinates are returned undivided.
  if (w == 0) return {x, y, z};
  return {x / w, y / w, z / w};
}

Vector3 Matrix4x4::multiply_point3x4(Vector3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, which suits directions and offsets. Scale still applies, so
// the length can change.
Vector3 Matrix4x4::multiply_vector(Vector3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      // Column c of the result is a applied to column c of b.
      for (int k = 0; k < 4; ++k) s += a.m[k][row] * b.m[c][k];
      r.m[c][row] = s;
    }
  return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
  Vector4 r;
  for (int row = 0; row < 4; ++row)
    r[row] = a.m[0][row] * v.x + a.m[1][row] * v.y + a.m[2][row] * v.z + a.m[3][row] * v.w;
  return r;
}

// Exact comparison with no tolerance; a matrix holding a NaN is not even equal to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      if (a.m[c][row] != b.m[c][row]) return false;
  return true;
}

// ---- Color ------------------------------------------------------------------

std::optional<Color> Color::from_hex(std::string_view hex) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 1 and stays there for six-digit input.
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    unsigned v = 0;
    auto sub = hex.substr(i * 2, 2);
    auto [p, ec] = std::from_chars(sub.data(), sub.data() + 2, v, 16);
    // from_chars stops at the first bad character without an error, so "1G" is caught only by the
    // end pointer. "#FF8000" gives 1, 0.502, 0 and alpha 1.
    if (ec != std::errc() || p != sub.data() + 2) return std::nullopt;
    c[i] = static_cast<float>(v) / 255.0f;
  }
  return Color(c[0], c[1], c[2], c[3]);
}

Color lerp(Color a, Color b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
