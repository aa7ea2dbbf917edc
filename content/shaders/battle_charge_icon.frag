#version 300 es
precision mediump float;
#include "engine.glsl"

// The charge icon thrown on the ground under a charging unit: an arrow
// pointing along the picture's u, outlined in the arrow colour and filled
// from its tail toward its tip up to the charge amount in the power colour
// (the rest in the start colour). The strength fades it out once the
// charge has hit.
uniform mediump vec4 _ArrowColor;
uniform mediump vec4 _StartColor;
uniform mediump vec4 _PowerColor;
uniform mediump float _Amount;
uniform mediump float _Strength;

in highp vec4 v_projected;
in highp float v_depth;
in highp float v_fog;
out mediump vec4 frag_color;

// Inside the arrow (shaft and head) shrunk by the margin.
bool inArrow(vec2 p, float margin) {
  bool shaft = p.x >= -0.8 + margin && p.x <= 0.15 && abs(p.y) <= 0.22 - margin;
  bool head = p.x >= 0.1 + margin && p.x <= 0.9 - margin * 1.7 - 1.3 * abs(p.y);
  return shaft || head;
}

void main() {
  if (v_projected.w <= 0.0 || v_depth < 0.0 || v_depth > 1.0) discard;
  highp vec2 uv = v_projected.xy / v_projected.w;
  if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) discard;
  vec2 p = uv * 2.0 - 1.0;
  if (!inArrow(p, 0.0)) discard;
  vec3 c;
  if (!inArrow(p, 0.07)) {
    c = _ArrowColor.rgb;
  } else {
    float along = (p.x + 0.8) / 1.7;
    c = along <= _Amount ? _PowerColor.rgb : mix(_StartColor.rgb, _ArrowColor.rgb, 0.25);
  }
  float alpha = 0.85 * clamp(_Strength, 0.0, 1.0);
  frag_color = vec4(engine_apply_fog(c, v_fog), alpha);
}
