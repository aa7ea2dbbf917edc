#version 300 es
precision mediump float;
#include "engine.glsl"

// The atlas's red channel marks the first colour's share, its green
// channel the second colour's; blue keeps the sprite's own shade.
uniform sampler2D _MainTex;

in mediump vec4 v_color;
in mediump vec4 v_color2;
in highp vec2 v_uv;
in highp float v_fog;
out mediump vec4 frag_color;

void main() {
  vec4 t = texture(_MainTex, v_uv);
  if (t.a < 0.5) discard;
  vec3 c = v_color.rgb * t.r + v_color2.rgb * t.g + vec3(t.b);
  frag_color = vec4(engine_apply_fog(c, v_fog), v_color.a);
}
