#pragma once
// Keyframed curves and colour gradients of effect settings: straight lines
// between keys (in time order), flat beyond the first and the last.
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct CurveKey {
  float time = 0;
  float value = 0;
  template <class V>
  void visit(V& v) {
    v("time", time);
    v("value", value);
  }
};

struct ColorKey {
  float time = 0;
  Color color = Color::white();
  template <class V>
  void visit(V& v) {
    v("time", time);
    v("color", color);
  }
};

// Without keys a curve is the identity and a gradient white.
float evaluate_curve(const std::vector<CurveKey>& keys, float t);
Color evaluate_gradient(const std::vector<ColorKey>& keys, float t);

}  // namespace engine
