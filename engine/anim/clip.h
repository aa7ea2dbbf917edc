#pragma once
// Animation clips: translation, rotation and scale curves of the nodes below
// an animated root, each keyed by the node's path relative to that root
// ("Body/Arm"; empty for the root itself), with step, linear or cubic-spline
// keys. Clips come from glTF files (their animations) or are built by code.
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"

namespace engine {

#define ENGINE_ANIMATION_WRAP_VALUES(V, A) V(once) V(loop) V(ping_pong) V(clamp_forever)
ENGINE_ENUM(AnimationWrap, int, ENGINE_ANIMATION_WRAP_VALUES)
#define ENGINE_CURVE_INTERPOLATION_VALUES(V, A) V(step) V(linear) V(cubic_spline)
ENGINE_ENUM(CurveInterpolation, int, ENGINE_CURVE_INTERPOLATION_VALUES)
#define ENGINE_TRANSFORM_PROPERTY_VALUES(V, A) V(translation) V(rotation) V(scale)
ENGINE_ENUM(TransformProperty, int, ENGINE_TRANSFORM_PROPERTY_VALUES)

struct TransformCurve {
  std::string path;
  TransformProperty property = TransformProperty::translation;
  CurveInterpolation interpolation = CurveInterpolation::linear;
  std::vector<float> times;  // rising
  // One value per key (xyz, or a quaternion as xyzw); for cubic splines three
  // per key: in-tangent, value, out-tangent.
  std::vector<Vector4> values;

  // The value at t (clamped to the keys); rotations come out normalised.
  Vector4 evaluate(float t) const;
  float end_time() const { return times.empty() ? 0 : times.back(); }
  // Keys and values that fit together.
  bool valid() const;
};

class AnimationClip : public Asset {
 public:
  float length = 0;  // seconds
  float frame_rate = 30;
  AnimationWrap wrap_mode = AnimationWrap::once;
  std::vector<TransformCurve> curves;

  // Appends a curve; the length grows to its last key.
  void add_curve(TransformCurve curve);
  // `time` as the wrap mode maps it into 0..length.
  float wrap_time(float time, AnimationWrap mode) const;
  float wrap_time(float time) const { return wrap_time(time, wrap_mode); }
  // Poses every node below `root` that a curve names, at `time` wrapped by
  // the clip's wrap mode. Nodes that are missing are skipped.
  void sample(Transform& root, float time) const;
};

namespace anim_detail {
// Spherical interpolation, the shorter way round.
Quaternion slerp(Quaternion a, Quaternion b, float t);
}  // namespace anim_detail

}  // namespace engine
