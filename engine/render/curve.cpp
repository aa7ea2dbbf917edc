/*
 * Interpolates keyed values over time: both public functions deal with an empty key list
 * themselves, then hand a getter to one shared template that finds the segment around t and blends
 * its two ends.
 */
#include "engine/render/curve.h"

namespace engine {

namespace {
// Two keys at the same time make a step: t on that time gives the earlier key, anything later
// blends from the later one.
template <class Key, class Get>
auto evaluate(const std::vector<Key>& keys, float t, Get get) -> decltype(get(keys.front())) {
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t <= b.time) {
      const float span = b.time - a.time;
      if (span <= 0) return get(b);
      // Keys (0, 0) and (2, 10) at t = 0.5 give 0 + 10 * 0.25 = 2.5.
      return get(a) + (get(b) - get(a)) * ((t - a.time) / span);
    }
  }
  return get(keys.back());
}

// Gives Color the three operators the template needs; channels are not clamped.
struct ColorArithmetic {
  Color c;
  ColorArithmetic operator+(const ColorArithmetic& o) const { return {{c.r + o.c.r, c.g + o.c.g, c.b + o.c.b, c.a + o.c.a}}; }
  ColorArithmetic operator-(const ColorArithmetic& o) const { return {{c.r - o.c.r, c.g - o.c.g, c.b - o.c.b, c.a - o.c.a}}; }
  ColorArithmetic operator*(float s) const { return {{c.r * s, c.g * s, c.b * s, c.a * s}}; }
};
}  // namespace

float evaluate_curve(const std::vector<CurveKey>& keys, float t) {
  // Tested first because front() of an empty vector is undefined.
  if (keys.empty()) return t;
  return evaluate(keys, t, [](const CurveKey& k) { return k.value; });
}

Color evaluate_gradient(const std::vector<ColorKey>& keys, float t) {
  if (keys.empty()) return Color::white();
  return evaluate(keys, t, [](const ColorKey& k) { return ColorArithmetic{k.color}; }).c;
}

}  // namespace engine
