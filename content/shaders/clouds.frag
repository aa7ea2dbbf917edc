#version 300 es
precision mediump float;
#include "engine.glsl"

// The cloud bank: a drifting cloud texture over the bank's vertex alpha
// (clear at the outer ring and behind opened land); the slices of a stacked
// bank each shift the texture by their own _Plus and thin it by _AlphaMod.
//
// The bank thickens from nothing at its inner ring to its full strength at
// the middle ring, so it never starts at a straight line beside the land;
// the clouds' own thickness erodes that fade and every vertex-alpha edge,
// so the thin rim follows the puffs instead of the rings' straight runs.
uniform mediump vec4 _Color;
uniform sampler2D _MainTex;
uniform mediump float _ColorMod;
uniform mediump float _AlphaMod;
uniform mediump float _Plus;

in mediump vec3 v_normal;
in mediump vec4 v_color;
in mediump vec3 v_ring;
in highp vec2 v_uv;
in highp float v_fog;
in highp vec3 v_world;
out mediump vec4 frag_color;

void main() {
  highp vec2 uv = v_world.xz * 0.0035 + vec2(engine_Time.x * 0.3 + _Plus * 0.13, _Plus * 0.07);
  vec4 texel = texture(_MainTex, uv);
  vec4 c = texel * _Color;
  // 0 at the inner ring, 1 from the middle ring outwards (meshes without
  // ring marks read 0 and keep their vertex alpha as it is).
  float across = 1.0 - clamp(v_ring.z, 0.0, 1.0);
  float band = across * v_color.a;
  float rim = smoothstep(0.0, 1.0, clamp(band * 1.6 - (1.0 - texel.a) * 0.6, 0.0, 1.0));
  float alpha = c.a * rim * _AlphaMod;
  frag_color = vec4(engine_apply_fog(c.rgb * _ColorMod, v_fog), alpha);
}
