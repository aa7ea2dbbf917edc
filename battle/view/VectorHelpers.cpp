/*
 * Stateless vector arithmetic: a turn within the ground plane and a per-axis product.
 */
#include "battle/view/VectorHelpers.h"

#include <cmath>

namespace ZarizadirEzoder {

engine::Vector3 VectorHelpers::RotateY(const engine::Vector3& vector, float degrees) {
  const float a = degrees * 0.017453292f;
  const float c = std::cos(a);
  const float s = std::sin(a);
  // At 90 degrees (1, 5, 0) becomes about (0, 5, 1): east turns to north and the height is kept.
  return {vector.x * c - vector.z * s, vector.y, vector.z * c + vector.x * s};
}

engine::Vector3 VectorHelpers::Mul(const engine::Vector3& a, const engine::Vector3& b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

}  // namespace ZarizadirEzoder
