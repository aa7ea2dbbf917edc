/*
 * Holds the parts of the fixed-point vector that need more than a line: normalising, rotating,
 * text parsing and the shared table of unit vectors that the angle constructor reads.
 */
#include "battle/sim/Vector2D.h"

#include "battle/sim/FloatIntHelper.h"
#include "base/FormatError.h"

std::vector<Vector2D> Vector2D::ms_rotations;


void Vector2D::Normalize() {
  // The length is taken once before x changes, since y must be divided by the same value.
  Fixed32 m = Magnitude();
  if (m > Fixed32::Zero) {
    x = x / m;
    y = y / m;
  } else {
    *this = Zero;
  }
}

Vector2D Vector2D::Normalized() const {
  Vector2D v = *this;
  v.Normalize();
  return v;
}

Vector2D Vector2D::Rotate(Fixed32 angle) const {
  Fixed32 r = Fixed32::Deg2Rad * angle;
  Fixed32 s = Fixed32::Sin(r);
  Fixed32 c = Fixed32::Cos(r);
  return {x * c - y * s, x * s + y * c};
}

Fixed32 Vector2D::GetAngle() const {
  return Fixed32::Rad2Deg * Fixed32::Atan2(y, x);
}

void Vector2D::CreateRotations() {
  int32_t count = RotationCount;
  std::vector<Vector2D> rotations(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    Fixed32 a = Fixed32::Deg2Rad * (Fixed32(i) / ms_rotationTimes);
    rotations[static_cast<std::size_t>(i)] = Vector2D(Fixed32::Cos(a), Fixed32::Sin(a));
  }
  // The table is filled aside and moved in whole, so ms_rotations never holds a part-built table.
  ms_rotations = std::move(rotations);
}

Vector2D Vector2D::Deserialize(std::string_view text) {
  auto sep = text.find('_');
  if (sep == std::string_view::npos) throw FormatError("A vector needs two parts separated by \"_\"");
  std::string_view second = text.substr(sep + 1);
  // Any parts after the second are ignored.
  auto end = second.find('_');
  // "5_7_9" gives second "7_9", cut here to "7".
  if (end != std::string_view::npos) second = second.substr(0, end);
  return {Fixed32::Deserialize(text.substr(0, sep)), Fixed32::Deserialize(second)};
}
