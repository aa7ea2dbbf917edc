#pragma once
// Conversions between the battle model's fixed-point vectors and the
// engine's float vectors, and small vector helpers that the battlefield view
// and the battle scene's cameras and order input share. Angles are degrees, anticlockwise seen from above.
#include "battle/sim/Fixed32.h"
#include "battle/sim/Vector2D.h"
#include "engine/core/math.h"

namespace ZarizadirEzoder {

class VectorHelpers {
 public:
  // (x, 0, y) of a model position.
  static engine::Vector3 ToVector3(const Vector2D& v) {
    return {static_cast<float>(v.x), 0, static_cast<float>(v.y)};
  }
  // The unit direction (cos a, 0, sin a).
  static engine::Vector3 ToVector3(Fixed32 antiClockwiseAngleInDegrees);
  static engine::Vector2 XZ(const engine::Vector3& v) { return {v.x, v.z}; }
  // The vector turned about the vertical axis by `degrees`, anticlockwise
  // seen from above (x east, z north).
  static engine::Vector3 RotateY(const engine::Vector3& vector, float degrees);
  static engine::Vector2 Rotate(const engine::Vector2& vector, float degrees);
  static engine::Vector2 Rotate(const engine::Vector2& vector, const engine::Vector2& origin, float degrees) {
    return Rotate(vector - origin, degrees) + origin;
  }
  // The component-wise product.
  static engine::Vector3 Mul(const engine::Vector3& a, const engine::Vector3& b);
  // Barycentric coordinates of p's projection on the x-z plane in the triangle a b c.
  static engine::Vector3 Barycentric(const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b,
                                     const engine::Vector3& c);
};

}  // namespace ZarizadirEzoder
