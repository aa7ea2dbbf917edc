#version 300 es
precision mediump float;
#include "engine.glsl"

// The cloud bank: a drifting cloud texture over the bank's vertex alpha
// (clear at the outer ring and behind opened land); the slices of a stacked
// bank each shift the texture by their own _Plus and thin it by _AlphaMod.
uniform mediump vec4 _Color;
uniform sampler2D _MainTex;
uniform mediump float _ColorMod;
uniform mediump float _AlphaMod;
uniform mediump float _Plus;

in mediump vec3 v_normal;
in mediump vec4 v_color;
in highp vec2 v_uv;
in highp float v_fog;
in highp vec3 v_world;
out mediump vec4 frag_color;

void main() {
  highp vec2 uv = v_world.xz * 0.0035 + vec2(engine_Time.x * 0.3 + _Plus * 0.13, _Plus * 0.07);
  vec4 c = texture(_MainTex, uv) * _Color;
  float alpha = c.a * v_color.a * _AlphaMod;
  frag_color = vec4(engine_apply_fog(c.rgb * _ColorMod, v_fog), alpha);
}
