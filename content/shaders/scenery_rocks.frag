#version 300 es
// Lit batched stones: the atlas colour tinted by the copy's colour
// variation and the batch colour (half the season's light), under the sun.
precision mediump float;
#include "engine.glsl"
#include "shadows.glsl"

uniform mediump vec4 _Color;
uniform sampler2D _MainTex;

in mediump vec3 v_normal;
in mediump vec4 v_color;
in highp vec2 v_uv;
in highp float v_fog;
in highp vec3 v_world;
out mediump vec4 frag_color;

void main() {
  vec3 c = texture(_MainTex, v_uv).rgb * v_color.rgb * _Color.rgb * 2.0;
  frag_color = vec4(engine_apply_fog(c * engine_lighting(normalize(v_normal), engine_shadow(v_world)), v_fog), 1.0);
}
