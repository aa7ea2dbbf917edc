#version 300 es
precision mediump float;
#include "engine.glsl"

// A unit's flag: cloth in the army's colour (_Colour) with a stripe in the
// banner kind's colour (_Color), torn as the unit falls. _TornIntens runs from
// below 0 (a whole unit: nothing torn) up to about 0.7; the cloth is cut where
// a ragged score, high at the free end and the lower edge, passes a threshold
// that falls as the intensity grows. _TornInvert mirrors and stretches the
// rag pattern per side so neighbouring banners tear differently.
uniform mediump vec4 _Colour;
uniform mediump vec4 _Color;
uniform mediump float _TornIntens;
uniform highp vec4 _TornInvert;

in mediump vec3 v_normal;
in mediump vec4 v_color;
in highp vec2 v_uv;
in highp float v_fog;
out mediump vec4 frag_color;

highp float hash(highp vec2 p) {
  return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

// Smooth value noise in 0 .. 1.
highp float noise(highp vec2 p) {
  highp vec2 i = floor(p);
  highp vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}

void main() {
  highp vec2 p = v_uv * vec2(6.0, 4.0) * vec2(sign(_TornInvert.x), abs(_TornInvert.y) + 0.3);
  highp float rag = 0.65 * noise(p) + 0.35 * noise(p * 2.7 + 11.0);
  highp float score = 0.7 * v_uv.x + 0.15 * (1.0 - v_uv.y) + 0.3 * rag;
  if (score > 1.2 - 0.9 * _TornIntens) discard;
  // The kind's stripe runs along the middle of the flag.
  float stripe = step(abs(v_uv.y - 0.5), 0.12) * step(0.08, v_uv.x);
  vec3 cloth = mix(_Colour.rgb, _Color.rgb, stripe) * v_color.rgb;
  frag_color = vec4(engine_apply_fog(cloth, v_fog), 1.0);
}
