/*
 * Turns angles in degrees into directions and rotations and finds barycentric weights on the
 * ground plane, in plain floats and without any state.
 */
#include "battle/setup/VectorHelpers.h"

#include <cmath>

namespace ZarizadirEzoder {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}

engine::Vector3 VectorHelpers::ToVector3(Fixed32 antiClockwiseAngleInDegrees) {
  const float a = static_cast<float>(antiClockwiseAngleInDegrees) * kDegreesToRadians;
  return {std::cos(a), 0, std::sin(a)};
}

engine::Vector3 VectorHelpers::RotateY(const engine::Vector3& vector, float degrees) {
  return engine::rotate_y(vector, degrees);
}

engine::Vector2 VectorHelpers::Rotate(const engine::Vector2& vector, float degrees) {
  const float a = degrees * kDegreesToRadians;
  const float c = std::cos(a);
  const float s = std::sin(a);
  // Positive angles turn x towards y: (1, 0) turned by 90 degrees becomes (0, 1).
  return {vector.x * c - vector.y * s, vector.y * c + vector.x * s};
}

engine::Vector3 VectorHelpers::Mul(const engine::Vector3& a, const engine::Vector3& b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

engine::Vector3 VectorHelpers::Barycentric(const engine::Vector3& p, const engine::Vector3& a,
                                           const engine::Vector3& b, const engine::Vector3& c) {
  // Twice the triangle's signed area seen from above. It is a divisor, so the corners must not lie
  // on one line in x-z.
  const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
  const float la = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.z - c.z)) / det;
  const float lb = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.z - c.z)) / det;
  // The weights sum to 1: p at a gives (1, 0, 0).
  return {la, lb, 1 - la - lb};
}

}  // namespace ZarizadirEzoder
