#version 300 es
precision mediump float;
#include "engine.glsl"

// Cut out where the atlas is transparent; grey atlas pixels are cloth and
// take the army's colour, the others keep their own.
uniform sampler2D _MainTex;

in mediump vec4 v_color;
in highp vec2 v_uv;
in highp float v_fog;
out mediump vec4 frag_color;

void main() {
  vec4 t = texture(_MainTex, v_uv);
  if (t.a < 0.5) discard;
  float cloth = step(abs(t.r - t.g) + abs(t.g - t.b), 0.02);
  vec3 c = mix(t.rgb, t.rgb * v_color.rgb * 1.25, cloth);
  frag_color = vec4(engine_apply_fog(c, v_fog), v_color.a);
}
