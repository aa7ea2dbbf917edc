/*
 * Turns keyed curves into node poses. sample wraps the time once, so the curves of one pose share
 * a moment, then looks up each curve's node, evaluates the curve and writes the node's local
 * transform. evaluate runs valid on each call, because times and values are public and may have
 * changed since the curve was added. wrap_time depends on length, which add_curve keeps at or
 * beyond the last key.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace anim_detail {

Quaternion slerp(Quaternion a, Quaternion b, float t) {
  float d = dot(a, b);
  // q and -q are the same rotation; a negative dot means b is the far one of the pair, and
  // negating it gives the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Below about 1.8 degrees between the quaternions, sin(theta) nears zero and the division
  // further down loses precision, so a normalised straight blend stands in.
  if (d > 0.9995f) {
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.normalized();
  }
  const float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

}  // namespace anim_detail

namespace {

Vector4 normalized_quaternion(Vector4 v) {
  Quaternion q = Quaternion{v.x, v.y, v.z, v.w}.normalized();
  return {q.x, q.y, q.z, q.w};
}

}  // namespace

bool TransformCurve::valid() const {
  if (times.empty()) return false;
  const size_t per_key = interpolation == CurveInterpolation::cubic_spline ? 3 : 1;
  if (values.size() != times.size() * per_key) return false;
  // Equal neighbouring times pass, which allows a jump at one moment. The negated test also
  // rejects a NaN next to another key, where a plain < would let it through.
  for (size_t i = 1; i < times.size(); ++i)
    if (!(times[i] >= times[i - 1])) return false;
  return true;
}

Vector4 TransformCurve::evaluate(float t) const {
  const bool rotation = property == TransformProperty::rotation;
  const bool cubic = interpolation == CurveInterpolation::cubic_spline;
  auto value = [&](size_t k) { return cubic ? values[k * 3 + 1] : values[k]; };
  auto finish = [&](Vector4 v) { return rotation ? normalized_quaternion(v) : v; };
  if (!valid()) return rotation ? Vector4(0, 0, 0, 1) : Vector4();
  if (t <= times.front()) return finish(value(0));
  if (t >= times.back()) return finish(value(times.size() - 1));
  // The key span holding t.
  const size_t k = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
  // t lies strictly between the first and last key here, so k + 1 exists. Of equal times the last
  // wins: keys 0, 1, 1, 2 at t = 1 give k = 2.
  const float t0 = times[k], t1 = times[k + 1];
  const float span = t1 - t0;
  const float s = span > 0 ? (t - t0) / span : 0;
  switch (interpolation) {
    case CurveInterpolation::step: return finish(value(k));
    case CurveInterpolation::linear: {
      if (rotation) {
        const Vector4 a = value(k), b = value(k + 1);
        Quaternion q = anim_detail::slerp({a.x, a.y, a.z, a.w}, {b.x, b.y, b.z, b.w}, s);
        return {q.x, q.y, q.z, q.w};
      }
      return value(k) + (value(k + 1) - value(k)) * s;
    }
    case CurveInterpolation::cubic_spline: {
      // Hermite between the two values with the keys' out- and in-tangents.
      const float s2 = s * s, s3 = s2 * s;
      // Tangents are per unit of time while s runs 0..1 over the span, hence the factor span. For
      // k = 0 the four reads are values 1, 2, 4 and 3.
      const Vector4 p0 = values[k * 3 + 1], m0 = values[k * 3 + 2] * span;
      const Vector4 p1 = values[(k + 1) * 3 + 1], m1 = values[(k + 1) * 3] * span;
      Vector4 v = p0 * (2 * s3 - 3 * s2 + 1) + m0 * (s3 - 2 * s2 + s) + p1 * (-2 * s3 + 3 * s2) + m1 * (s3 - s2);
      return finish(v);
    }
  }
  return finish(value(k));
}

void AnimationClip::add_curve(TransformCurve curve) {
  length = std::max(length, curve.end_time());
  curves.push_back(std::move(curve));
}

float AnimationClip::wrap_time(float time, AnimationWrap mode) const {
  // Also keeps fmod from dividing by zero, which would give NaN.
  if (length <= 0) return 0;
  switch (mode) {
    case AnimationWrap::loop: {
      // fmod keeps the sign of time: with length 2, -0.5 stays -0.5 and becomes 1.5. A time of
      // exactly 2 gives 0, the start.
      float t = std::fmod(time, length);
      return t < 0 ? t + length : t;
    }
    case AnimationWrap::ping_pong: {
      // A period is there and back: with length 2, time 3 folds to 4 - 3 = 1. abs mirrors negative
      // times.
      float t = std::fmod(std::abs(time), 2 * length);
      return t > length ? 2 * length - t : t;
    }
    case AnimationWrap::once:
    case AnimationWrap::clamp_forever:
      return std::clamp(time, 0.0f, length);
  }
  return std::clamp(time, 0.0f, length);
}

void AnimationClip::sample(Transform& root, float time) const {
  const float t = wrap_time(time);
  for (const TransformCurve& c : curves) {
    Transform* node = c.path.empty() ? &root : root.find(c.path);
    if (!node) continue;
    const Vector4 v = c.evaluate(t);
    // Only the property the curve names is written; the node's others keep what they had.
    switch (c.property) {
      case TransformProperty::translation: node->set_local_position({v.x, v.y, v.z}); break;
      case TransformProperty::rotation: node->set_local_rotation({v.x, v.y, v.z, v.w}); break;
      case TransformProperty::scale: node->set_local_scale({v.x, v.y, v.z}); break;
    }
  }
}

}  // namespace engine
