/*
 * Each equation turns t into a fraction of d, shapes it with a power, sine, root or exponential,
 * then scales by c and adds b. Function picks one by its enum value, and the out-in variants are
 * built from an existing pair through OutIn. Nothing clamps t, so callers keep it within 0 to d,
 * and d must not be zero because it is a divisor. The functions hold no state.
 */
#include "shell/Easing.h"

#include <cmath>

namespace Easing {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
// Has to stay kBack + 1: at the end of BackIn the bracket is this minus kBack, and only a
// difference of 1 lands on b + c. The in-out pair below follows the same rule.
constexpr float kBackPlusOne = 2.70158f;
constexpr float kBackInOut = 2.5949095f;  // 1.70158 x 1.525
constexpr float kBackInOutPlusOne = 3.5949095f;

float Pow2(float x) { return std::pow(2.0f, x); }

// The out-in composition: the first half eases out, the second eases in.
template <float (*Out)(float, float, float, float), float (*In)(float, float, float, float)>
float OutIn(float t, float b, float c, float d) {
  // Both halves run at double speed over half the change. With b = 0, c = 10, d = 2, t = 0.5 calls
  // Out(1, 0, 5, 2) and t = 1.5 calls In(1, 5, 5, 2), so the second half starts from the middle
  // value 5.
  if (t < d / 2.0f) return Out(t * 2.0f, b, c / 2.0f, d);
  return In(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

}  // namespace

float Linear(float t, float b, float c, float d) { return c * t / d + b; }

float QuadraticIn(float t, float b, float c, float d) {
  float u = t / d;
  return c * u * u + b;
}
float QuadraticOut(float t, float b, float c, float d) {
  float u = t / d;
  return -c * u * (u - 2.0f) + b;
}
float QuadraticInOnt(float t, float b, float c, float d) {
  // v runs from 0 to 2, with the halves meeting at v = 1. The second half counts from there, so w
  // goes from 0 to 1, unlike the higher powers below, which use v - 2. For b = 0, c = 10, d = 2, t
  // = 1.5: v = 1.5, w = 0.5, result 8.75.
  float v = t / (d / 2.0f);
  if (v < 1.0f) return c / 2.0f * v * v + b;
  float w = v - 1.0f;
  return -c / 2.0f * (w * (w - 2.0f) - 1.0f) + b;
}

float CubicIn(float t, float b, float c, float d) {
  float u = t / d;
  return c * u * u * u + b;
}
float CubicOut(float t, float b, float c, float d) {
  // w climbs from -1 to 0, so the odd power stays negative and adding 1 gives 0 to 1. With b = 0,
  // c = 8 and t halfway, w = -0.5 and the result is 7.
  float w = t / d - 1.0f;
  return c * (w * w * w + 1.0f) + b;
}
float CubicInOut(float t, float b, float c, float d) {
  float v = t / (d / 2.0f);
  if (v < 1.0f) return c / 2.0f * v * v * v + b;
  float w = v - 2.0f;
  return c / 2.0f * (w * w * w + 2.0f) + b;
}

float QuartIn(float t, float b, float c, float d) {
  float u = t / d;
  return c * u * u * u * u + b;
}
float QuartOut(float t, float b, float c, float d) {
  float w = t / d - 1.0f;
  // An even power loses the sign of w, so 1 is subtracted and the whole negated, where the cubic
  // and quintic forms add 1.
  return -c * (w * w * w * w - 1.0f) + b;
}
float QuartInOut(float t, float b, float c, float d) {
  float v = t / (d / 2.0f);
  if (v < 1.0f) return c / 2.0f * v * v * v * v + b;
  float w = v - 2.0f;
  return -c / 2.0f * (w * w * w * w - 2.0f) + b;
}

float QuintIn(float t, float b, float c, float d) {
  float u = t / d;
  return c * u * u * u * u * u + b;
}
float QuintOut(float t, float b, float c, float d) {
  float w = t / d - 1.0f;
  return c * (w * w * w * w * w + 1.0f) + b;
}
float QuintInOut(float t, float b, float c, float d) {
  float v = t / (d / 2.0f);
  if (v < 1.0f) return c / 2.0f * v * v * v * v * v + b;
  float w = v - 2.0f;
  return c / 2.0f * (w * w * w * w * w + 2.0f) + b;
}

float SineIn(float t, float b, float c, float d) { return -c * std::cos(t / d * (kPi / 2.0f)) + c + b; }
float SineOut(float t, float b, float c, float d) { return c * std::sin(t / d * (kPi / 2.0f)) + b; }
float SineInOut(float t, float b, float c, float d) { return -c / 2.0f * (std::cos(kPi * t / d) - 1.0f) + b; }

// The power never reaches zero: at t = 0 this gives b + c / 1024, not b itself, and ExpOut
// likewise ends c / 1024 short of b + c.
float ExpIn(float t, float b, float c, float d) { return c * Pow2(10.0f * (t / d - 1.0f)) + b; }
float ExpOut(float t, float b, float c, float d) { return c * (1.0f - Pow2(-10.0f * t / d)) + b; }
float ExpInOut(float t, float b, float c, float d) {
  float v = t / (d / 2.0f);
  if (v < 1.0f) return c / 2.0f * Pow2(10.0f * (v - 1.0f)) + b;
  float w = v - 1.0f;
  return c / 2.0f * (2.0f - Pow2(-10.0f * w)) + b;
}

// The root needs t / d between -1 and 1; a t beyond d makes the result NaN.
float CircularIn(float t, float b, float c, float d) {
  float u = t / d;
  return -c * (std::sqrt(1.0f - u * u) - 1.0f) + b;
}
float CircularOut(float t, float b, float c, float d) {
  float w = t / d - 1.0f;
  return c * std::sqrt(1.0f - w * w) + b;
}
float CircularInOut(float t, float b, float c, float d) {
  float v = t / (d / 2.0f);
  if (v < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - v * v) - 1.0f) + b;
  float w = v - 2.0f;
  return c / 2.0f * (std::sqrt(1.0f - w * w) + 1.0f) + b;
}

float ElasticIn(float t, float b, float c, float d) {
  float u = t / d;
  if (u == 1.0f) return b + c;
  float p = d * 0.3f;
  float s = p / 4.0f;
  // w runs from -1 to 0, so the power swells from 1/1024 to 1 while the sine swings with period p.
  // The shift s, a quarter period, puts the sine at -1 when w = 0, which the leading minus turns
  // into the full change.
  float w = u - 1.0f;
  return -(c * Pow2(10.0f * w) * std::sin((w * d - s) * (2.0f * kPi) / p)) + b;
}
float ElasticOut(float t, float b, float c, float d) {
  float u = t / d;
  // Without this exact end value the formula would leave a remainder of about c / 2048 at t = d.
  if (u == 1.0f) return b + c;
  float p = d * 0.3f;
  float s = p / 4.0f;
  return c * Pow2(-10.0f * u) * std::sin((u * d - s) * (2.0f * kPi) / p) + c + b;
}
float ElasticInOut(float t, float b, float c, float d) {
  float v = t / (d / 2.0f);
  if (v == 2.0f) return b + c;
  float p = d * 0.45f;
  float s = p / 4.0f;
  // Measured from the middle, where the sine is -1: the first branch gives b + c / 2 and the
  // second -c / 2 + c + b, so the halves join.
  float w = v - 1.0f;
  if (v < 1.0f) return -0.5f * (c * Pow2(10.0f * w) * std::sin((w * d - s) * (2.0f * kPi) / p)) + b;
  return c * Pow2(-10.0f * w) * std::sin((w * d - s) * (2.0f * kPi) / p) * 0.5f + c + b;
}
float ElasticOutIn(float t, float b, float c, float d) { return OutIn<ElasticOut, ElasticIn>(t, b, c, d); }

float BounceOut(float t, float b, float c, float d) {
  float u = t / d;
  float f;
  // Four parabolas of the same steepness. As 7.5625 is 2.75 squared, each arc reaches 1 at its
  // edges: the second is centred on 1.5 / 2.75 with half-width 0.5 / 2.75, giving 0.25 + 0.75.
  // Changing one constant alone breaks the joins.
  if (u < 1.0f / 2.75f) {
    f = 7.5625f * u * u;
  } else if (u < 2.0f / 2.75f) {
    float x = u - 1.5f / 2.75f;
    f = 7.5625f * x * x + 0.75f;
  } else if (u < 2.5f / 2.75f) {
    float x = u - 2.25f / 2.75f;
    f = 7.5625f * x * x + 0.9375f;
  } else {
    float x = u - 2.625f / 2.75f;
    f = 7.5625f * x * x + 0.984375f;
  }
  return c * f + b;
}
// BounceOut played backwards and subtracted from c; b is passed as 0 and added once at the end.
float BounceIn(float t, float b, float c, float d) { return c - BounceOut(d - t, 0.0f, c, d) + b; }
float BounceInOut(float t, float b, float c, float d) {
  // Zero is passed for b so that the halving applies to the change alone and not to the start
  // value.
  if (t < d / 2.0f) return BounceIn(t * 2.0f, 0.0f, c, d) * 0.5f + b;
  return BounceOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}
float BounceOutIn(float t, float b, float c, float d) { return OutIn<BounceOut, BounceIn>(t, b, c, d); }

float BackIn(float t, float b, float c, float d) {
  float u = t / d;
  // The bracket is negative until t / d is about 0.63, so the value first moves away from the
  // target, by about a tenth of c at most. BackOut mirrors this by overshooting b + c.
  return c * u * u * (kBackPlusOne * u - kBack) + b;
}
float BackOut(float t, float b, float c, float d) {
  float w = t / d - 1.0f;
  return c * (w * w * (kBackPlusOne * w + kBack) + 1.0f) + b;
}
float BackInOut(float t, float b, float c, float d) {
  float v = t / (d / 2.0f);
  if (v < 1.0f) return c / 2.0f * (v * v * (kBackInOutPlusOne * v - kBackInOut)) + b;
  float w = v - 2.0f;
  return c / 2.0f * (w * w * (kBackInOutPlusOne * w + kBackInOut) + 2.0f) + b;
}
float BackOutIn(float t, float b, float c, float d) { return OutIn<BackOut, BackIn>(t, b, c, d); }

float Function(Equation equation, float t, float b, float c, float d) {
  using E = Equation;
  switch (equation) {
    case E::Linear: return Linear(t, b, c, d);
    case E::QuadraticIn: return QuadraticIn(t, b, c, d);
    case E::QuadraticOut: return QuadraticOut(t, b, c, d);
    case E::QuadraticInOnt: return QuadraticInOnt(t, b, c, d);
    case E::CubicIn: return CubicIn(t, b, c, d);
    case E::CubicOut: return CubicOut(t, b, c, d);
    case E::CubicInOut: return CubicInOut(t, b, c, d);
    case E::QuartIn: return QuartIn(t, b, c, d);
    case E::QuartOut: return QuartOut(t, b, c, d);
    case E::QuartInOut: return QuartInOut(t, b, c, d);
    case E::QuintIn: return QuintIn(t, b, c, d);
    case E::QuintOut: return QuintOut(t, b, c, d);
    case E::QuintInOut: return QuintInOut(t, b, c, d);
    case E::SinIn: return SineIn(t, b, c, d);
    case E::SinOut: return SineOut(t, b, c, d);
    case E::SinInOut: return SineInOut(t, b, c, d);
    case E::ExpIn: return ExpIn(t, b, c, d);
    case E::ExpOut: return ExpOut(t, b, c, d);
    case E::ExpInOut: return ExpInOut(t, b, c, d);
    case E::CircularIn: return CircularIn(t, b, c, d);
    case E::CircularOut: return CircularOut(t, b, c, d);
    case E::CircularInOut: return CircularInOut(t, b, c, d);
    case E::ElasticIn: return ElasticIn(t, b, c, d);
    case E::ElasticOut: return ElasticOut(t, b, c, d);
    case E::ElasticInOut: return ElasticInOut(t, b, c, d);
    case E::ElasticOutIn: return ElasticOutIn(t, b, c, d);
    case E::BounceIn: return BounceIn(t, b, c, d);
    case E::BounceOut: return BounceOut(t, b, c, d);
    case E::BounceInOut: return BounceInOut(t, b, c, d);
    case E::BounceOutIn: return BounceOutIn(t, b, c, d);
    case E::BackIn: return BackIn(t, b, c, d);
    case E::BackOut: return BackOut(t, b, c, d);
    case E::BackInOut: return BackInOut(t, b, c, d);
    case E::BackOutIn: return BackOutIn(t, b, c, d);
  }
  // Reached when no case matches; the result is then a plain 0, whatever b is.
  return 0.0f;
}

}  // namespace Easing
