#pragma once
// Vector, quaternion, matrix and colour types. Single precision throughout:
// nothing here promotes to double.
//
// Conventions: the world is left-handed (x right, y up, +z forward). Euler
// angles are degrees applied z first, then x, then y, so
// Quaternion::euler(x, y, z) == euler(0, y, 0) * euler(x, 0, 0) * euler(0, 0, z).
// Matrix4x4 is column-major; m[c][r] addresses column c, row r.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  float sqr_magnitude() const { return x * x + y * y; }
  Vector2 normalized() const;
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
};

struct Vector2Int {
  int32_t x = 0, y = 0;
  constexpr Vector2Int() = default;
  constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqr_magnitude() const { return x * x + y * y + z * z; }
  // Zero for vectors too short to normalise.
  Vector3 normalized() const;
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend constexpr bool operator==(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
};

float dot(Vector3 a, Vector3 b);
Vector3 cross(Vector3 a, Vector3 b);
Vector3 normalize(Vector3 v);
Vector3 scale(Vector3 a, Vector3 b);  // component-wise product
// v turned about the vertical axis by `degrees`, anticlockwise seen from above (x east, z north).
Vector3 rotate_y(Vector3 v, float degrees);
float distance(Vector3 a, Vector3 b);
Vector3 lerp(Vector3 a, Vector3 b, float t);            // t clamped to [0, 1]
Vector3 lerp_unclamped(Vector3 a, Vector3 b, float t);
Vector2 lerp(Vector2 a, Vector2 b, float t);
Vector4 lerp(Vector4 a, Vector4 b, float t);
float lerp(float a, float b, float t);
float clamp01(float t);

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  // Degrees; z applied first, then x, then y.
  static Quaternion euler(float x, float y, float z);
  static Quaternion euler(Vector3 e) { return euler(e.x, e.y, e.z); }
  static Quaternion angle_axis(float degrees, Vector3 axis);
  // The rotation taking +z to `forward` with +y as close to `up` as it can be.
  // Identity for a zero forward.
  static Quaternion look_rotation(Vector3 forward, Vector3 up = Vector3::up());

  // Each angle in [0, 360).
  Vector3 euler_angles() const;
  Quaternion normalized() const;
  Quaternion inverse() const;

  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend Vector3 operator*(Quaternion q, Vector3 v);
  friend constexpr bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
};

float dot(Quaternion a, Quaternion b);
// Unsigned angle in degrees between two rotations.
float angle(Quaternion a, Quaternion b);

struct Matrix4x4 {
  float m[4][4] = {{0}};  // m[column][row]

  static Matrix4x4 identity();
  static Matrix4x4 translate(Vector3 t);
  static Matrix4x4 rotate(Quaternion q);
  static Matrix4x4 scale(Vector3 s);
  // translate(t) * rotate(r) * scale(s)
  static Matrix4x4 trs(Vector3 t, Quaternion r, Vector3 s);

  float& at(int row, int column) { return m[column][row]; }
  float at(int row, int column) const { return m[column][row]; }
  Vector4 column(int c) const { return {m[c][0], m[c][1], m[c][2], m[c][3]}; }

  // The zero matrix when singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;

  // Full projective transform of a point (divides by w).
  Vector3 multiply_point(Vector3 p) const;
  // Assumes the bottom row is (0, 0, 0, 1).
  Vector3 multiply_point3x4(Vector3 p) const;
  // The upper 3x3 part only.
  Vector3 multiply_vector(Vector3 v) const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // "RRGGBB" or "RRGGBBAA", with or without a leading '#'.
  static std::optional<Color> from_hex(std::string_view hex);
  friend constexpr bool operator==(Color x, Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
};

Color lerp(Color a, Color b, float t);  // t clamped to [0, 1]

}  // namespace engine
