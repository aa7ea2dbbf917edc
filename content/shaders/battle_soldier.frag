#version 300 es
precision mediump float;
#include "engine.glsl"
#include "shadows.glsl"

// A soldier's cloth: the model's colour tinted by the army's soldier colour.
uniform mediump vec4 _Color;
uniform mediump vec4 _CharacterColor;
uniform sampler2D _MainTex;

in mediump vec3 v_normal;
in mediump vec4 v_color;
in highp vec2 v_uv;
in highp float v_fog;
in highp vec3 v_world;
out mediump vec4 frag_color;

void main() {
  vec4 c = texture(_MainTex, v_uv) * v_color * _Color * _CharacterColor;
  frag_color = vec4(engine_apply_fog(c.rgb * engine_lighting(v_normal, engine_shadow(v_world)), v_fog), c.a);
}
