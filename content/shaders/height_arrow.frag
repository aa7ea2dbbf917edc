#version 300 es
precision mediump float;
#include "engine.glsl"

uniform mediump vec4 _Color;

in mediump vec3 v_normal;
in mediump float v_alpha;
in highp float v_fog;
out mediump vec4 frag_color;

void main() {
  // A fixed light from above so the arrow reads as a solid shape.
  float lit = 0.65 + 0.35 * max(dot(normalize(v_normal), normalize(vec3(0.3, 1.0, 0.2))), 0.0);
  frag_color = vec4(engine_apply_fog(_Color.rgb * lit, v_fog), _Color.a * v_alpha);
}
