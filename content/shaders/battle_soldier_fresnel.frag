#version 300 es
precision mediump float;
#include "engine.glsl"
#include "shadows.glsl"

// A soldier's cloth with a rim light: the glow colour is added most where
// the surface turns away from the eye, and a little everywhere, so a
// soldier using a power or a skill flashes in its colour.
uniform mediump vec4 _Color;
uniform mediump vec4 _CharacterColor;
uniform mediump vec4 _FresnelColor;
uniform sampler2D _MainTex;

in mediump vec3 v_normal;
in mediump vec4 v_color;
in highp vec2 v_uv;
in highp float v_fog;
in highp vec3 v_world;
out mediump vec4 frag_color;

void main() {
  vec4 c = texture(_MainTex, v_uv) * v_color * _Color * _CharacterColor;
  vec3 toEye = normalize(engine_CameraPos.xyz - v_world);
  float rim = 1.0 - clamp(dot(normalize(v_normal), toEye), 0.0, 1.0);
  vec3 glow = _FresnelColor.rgb * (rim * rim + 0.2);
  vec3 lit = c.rgb * engine_lighting(v_normal, engine_shadow(v_world)) + glow;
  frag_color = vec4(engine_apply_fog(lit, v_fog), c.a);
}
