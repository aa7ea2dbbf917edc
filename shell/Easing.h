#pragma once
// The easing equations of the animated values in the realm and battle
// displays: the eased value at time t of a change from b by c over the
// duration d, in single precision.
#include "engine/core/enum_names.h"

namespace Easing {

// QuadraticInOnt is the quadratic in-out; the name is kept as the data spells it.
#define EASING_EQUATION_VALUES(V, A)                                                                  \
  V(Linear) V(QuadraticIn) V(QuadraticOut) V(QuadraticInOnt) V(CubicIn) V(CubicOut) V(CubicInOut)    \
  V(QuartIn) V(QuartOut) V(QuartInOut) V(QuintIn) V(QuintOut) V(QuintInOut) V(SinIn) V(SinOut)       \
  V(SinInOut) V(ExpIn) V(ExpOut) V(ExpInOut) V(CircularIn) V(CircularOut) V(CircularInOut)            \
  V(ElasticIn) V(ElasticOut) V(ElasticInOut) V(ElasticOutIn) V(BounceIn) V(BounceOut) V(BounceInOut) \
  V(BounceOutIn) V(BackIn) V(BackOut) V(BackInOut) V(BackOutIn)
ENGINE_ENUM(Equation, int, EASING_EQUATION_VALUES)

// The equation's value; 0 for a value outside the list.
float Function(Equation equation, float t, float b, float c, float d);

float Linear(float t, float b, float c, float d);
float QuadraticIn(float t, float b, float c, float d);
float QuadraticOut(float t, float b, float c, float d);
float QuadraticInOnt(float t, float b, float c, float d);
float CubicIn(float t, float b, float c, float d);
float CubicOut(float t, float b, float c, float d);
float CubicInOut(float t, float b, float c, float d);
float QuartIn(float t, float b, float c, float d);
float QuartOut(float t, float b, float c, float d);
float QuartInOut(float t, float b, float c, float d);
float QuintIn(float t, float b, float c, float d);
float QuintOut(float t, float b, float c, float d);
float QuintInOut(float t, float b, float c, float d);
// The sine equations are spelled out in their function names.
float SineIn(float t, float b, float c, float d);
float SineOut(float t, float b, float c, float d);
float SineInOut(float t, float b, float c, float d);
float ExpIn(float t, float b, float c, float d);
float ExpOut(float t, float b, float c, float d);
float ExpInOut(float t, float b, float c, float d);
float CircularIn(float t, float b, float c, float d);
float CircularOut(float t, float b, float c, float d);
float CircularInOut(float t, float b, float c, float d);
float ElasticIn(float t, float b, float c, float d);
float ElasticOut(float t, float b, float c, float d);
float ElasticInOut(float t, float b, float c, float d);
float ElasticOutIn(float t, float b, float c, float d);
float BounceIn(float t, float b, float c, float d);
float BounceOut(float t, float b, float c, float d);
float BounceInOut(float t, float b, float c, float d);
float BounceOutIn(float t, float b, float c, float d);
float BackIn(float t, float b, float c, float d);
float BackOut(float t, float b, float c, float d);
float BackInOut(float t, float b, float c, float d);
float BackOutIn(float t, float b, float c, float d);

}  // namespace Easing
