#version 300 es
precision mediump float;
#include "engine.glsl"

// The four slots' grey detail textures, around mid-grey, packed one per
// channel (slot 0 in r to slot 3 in a) so that one fetch reads all four;
// the tint carries the ground's colour.
uniform sampler2D _SplatPacked;
uniform highp float _TileSize;
uniform mediump vec4 _LightDirection;
uniform mediump vec4 _Color;

in mediump vec3 v_normal;
in mediump vec4 v_slots;
in mediump vec3 v_tint;
in highp float v_fog;
in highp vec3 v_world;
out mediump vec4 frag_color;

void main() {
  highp vec2 ground = v_world.xz / max(_TileSize, 1e-3);
  mediump vec4 details = texture(_SplatPacked, ground);
  float detail = v_slots.r * details.r + v_slots.g * details.g + v_slots.b * details.b + v_slots.a * details.a;
  vec3 albedo = v_tint * detail * 2.0 * _Color.rgb;
  mediump vec3 towards = _LightDirection.xyz;
  if (dot(towards, towards) < 1e-6) towards = engine_LightDir.xyz;
  mediump float ndl = max(dot(normalize(v_normal), normalize(towards)), 0.0);
  vec3 light = engine_Ambient.rgb + engine_LightColor.rgb * ndl;
  frag_color = vec4(engine_apply_fog(albedo * light, v_fog), 1.0);
}
