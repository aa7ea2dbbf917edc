#pragma once
// Vector2D: a pair of Fixed32 coordinates, the battle's positions and
// directions. All operations use Fixed32 arithmetic; angles are in degrees.
#include <string>
#include <string_view>
#include <vector>

#include "battle/sim/Fixed32.h"
#include "battle/sim/FloatIntHelper.h"

class Vector2D {
 public:
  Fixed32 x;
  Fixed32 y;

  static const Vector2D Zero;
  static const Vector2D One;

  constexpr Vector2D() = default;
  constexpr Vector2D(Fixed32 x_, Fixed32 y_) : x(x_), y(y_) {}
  // The whole-degree unit vector: the angle converted to single precision and
  // truncated toward zero, taken modulo 360 into 0..359. Under 256 degrees
  // either way the conversion is exact, so the truncation is an integer
  // division and the modulo only a wrap of the negative.
  explicit Vector2D(Fixed32 angle) {
    const int64_t raw = angle.RawValue();
    int32_t k = raw > -kExactAngleRaw && raw < kExactAngleRaw
                    ? static_cast<int32_t>(raw / Fixed32::FractionValue)
                    : FloatIntHelper::TruncateToInt32(static_cast<float>(angle)) % RotationCount;
    if (k < 0) k += RotationCount;
    *this = Rotations()[static_cast<std::size_t>(k)];
  }

  void Set(Fixed32 x_, Fixed32 y_) {
    x = x_;
    y = y_;
  }

  Fixed32 Magnitude() const { return Fixed32::Sqrt(x * x + y * y); }
  // Each product rounded by itself, then added.
  Fixed32 MagnitudeSquared() const { return x * x + y * y; }

  friend Vector2D operator+(Vector2D a, Vector2D b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2D operator-(Vector2D a, Vector2D b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2D operator-(Vector2D a) { return {-a.x, -a.y}; }
  friend Vector2D operator*(Vector2D v, Fixed32 s) { return {v.x * s, v.y * s}; }
  friend Vector2D operator*(Fixed32 s, Vector2D v) { return {v.x * s, v.y * s}; }
  friend Vector2D operator/(Vector2D v, Fixed32 s) { return {v.x / s, v.y / s}; }
  Vector2D& operator+=(Vector2D b) { return *this = *this + b; }
  Vector2D& operator-=(Vector2D b) { return *this = *this - b; }

  static Fixed32 Dot(Vector2D a, Vector2D b) { return a.x * b.x + a.y * b.y; }
  static Vector2D Scale(Vector2D a, Vector2D b) { return {a.x * b.x, a.y * b.y}; }
  void Scale(Vector2D s) {
    x = x * s.x;
    y = y * s.y;
  }

  // Divides by the magnitude when it is above zero, else becomes Zero.
  void Normalize();
  Vector2D Normalized() const;
  Vector2D Cross2D() const { return {y, -x}; }
  // Counter-clockwise by a positive angle in degrees.
  Vector2D Rotate(Fixed32 angle) const;
  // Degrees in (-180, 180].
  Fixed32 GetAngle() const;

 private:
  static constexpr Fixed32 ms_rotationTimes = Fixed32::One;

 public:
  // Fills the whole-degree table (360 entries). Its contents depend only on the
  // constants, so calling it again changes nothing.
  static constexpr int32_t RotationCount = 360 * Fixed32::FloorToInt(ms_rotationTimes);
  // Raw angles below this in size convert to single precision exactly.
  static constexpr int64_t kExactAngleRaw = int64_t{1} << 24;
  static_assert(kExactAngleRaw / Fixed32::FractionValue <= RotationCount);
  static void CreateRotations();
  static const std::vector<Vector2D>& Rotations() {
    // The angle constructor may run before any simulation has been built.
    if (ms_rotations.empty()) CreateRotations();
    return ms_rotations;
  }
  static Fixed32 RotationTimes() { return ms_rotationTimes; }

  // No == operator: equality is Equals, as for keyed lookups.
  bool Equals(const Vector2D& other) const { return x == other.x && y == other.y; }
  int32_t GetHashCode() const {
    return static_cast<int32_t>(static_cast<uint32_t>(x.GetHashCode()) ^
                                (static_cast<uint32_t>(y.GetHashCode()) << 2));
  }

  // "rawx_rawy"
  std::string Serialize() const { return x.Serialize() + "_" + y.Serialize(); }
  // Parts 0 and 1 of the text split on "_"; FormatError with fewer parts or a bad number.
  static Vector2D Deserialize(std::string_view text);
  std::string ToString() const { return x.ToString() + ", " + y.ToString(); }

 private:
  static std::vector<Vector2D> ms_rotations;
};

inline constexpr Vector2D Vector2D::Zero{Fixed32::Zero, Fixed32::Zero};
inline constexpr Vector2D Vector2D::One{Fixed32::One, Fixed32::One};
