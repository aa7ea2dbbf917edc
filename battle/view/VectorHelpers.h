#pragma once
// Small vector helpers of the battlefield view that the realm's terrain and
// scenery share.
#include "engine/core/math.h"

namespace ZarizadirEzoder {

class VectorHelpers {
 public:
  // The vector turned about the vertical axis by `degrees`, anticlockwise
  // seen from above (x east, z north).
  static engine::Vector3 RotateY(const engine::Vector3& vector, float degrees);
  // The component-wise product.
  static engine::Vector3 Mul(const engine::Vector3& a, const engine::Vector3& b);
};

}  // namespace ZarizadirEzoder
