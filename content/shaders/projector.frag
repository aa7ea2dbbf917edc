#version 300 es
precision mediump float;
#include "engine.glsl"

uniform sampler2D _MainTex;
uniform mediump vec4 _Color;

in highp vec4 v_projected;
in highp float v_depth;
in highp float v_fog;
out mediump vec4 frag_color;

void main() {
  // Nothing outside the projector's frustum.
  if (v_projected.w <= 0.0 || v_depth < 0.0 || v_depth > 1.0) discard;
  highp vec2 uv = v_projected.xy / v_projected.w;
  if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) discard;
  vec4 c = texture(_MainTex, uv) * _Color;
  frag_color = vec4(engine_apply_fog(c.rgb, v_fog), c.a);
}
