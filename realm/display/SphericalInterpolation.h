/*
 * Blends two directions or two rotations along the arc between them, falling back to a linear
 * blend where the inputs lie so close together that the arc formula would divide by a sine near
 * zero.
 */
#pragma once
// Spherical interpolation of directions and rotations for the displays'
// wandering animals and boats; t is clamped to [0, 1].
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace ZarizadirEzoder {

// Directions turn by their angle, lengths move linearly.
inline engine::Vector3 Slerp(engine::Vector3 from, engine::Vector3 to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float fromLength = from.magnitude();
  const float toLength = to.magnitude();
  // A vector of almost no length has no direction to normalise, so it is blended linearly.
  if (fromLength < 1e-6f || toLength < 1e-6f) return engine::lerp(from, to, t);
  const engine::Vector3 a = from * (1.0f / fromLength);
  const engine::Vector3 b = to * (1.0f / toLength);
  // Rounding can push the dot product just past 1, where acos gives NaN.
  const float cosine = std::clamp(engine::dot(a, b), -1.0f, 1.0f);
  const float theta = std::acos(cosine);
  const float length = fromLength + (toLength - fromLength) * t;
  if (theta < 1e-5f) return engine::lerp(from, to, t);
  const float s = std::sin(theta);
  const engine::Vector3 direction = a * (std::sin((1 - t) * theta) / s) + b * (std::sin(t * theta) / s);
  return direction * length;
}

inline engine::Quaternion SlerpRotation(engine::Quaternion a, engine::Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float cosine = engine::dot(a, b);
  // A quaternion and its negative are the same rotation, so flipping b picks the shorter arc: a
  // cosine of -0.6 becomes 0.6, about 53 degrees instead of 127.
  if (cosine < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  if (cosine > 0.9995f)
    return engine::Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t)
        .normalized();
  const float theta = std::acos(cosine);
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return engine::Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb);
}

}  // namespace ZarizadirEzoder
