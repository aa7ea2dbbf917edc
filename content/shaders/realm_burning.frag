#version 300 es
// A building eaten by fire: around the height of its fire points a charred
// band grows with _Size, ragged by the black noise, with a glowing rim of
// the fire noise; _Amount fades the whole look in.
precision mediump float;
#include "engine.glsl"
#include "shadows.glsl"

uniform mediump vec4 _Color;
uniform sampler2D _NoiseFire;
uniform sampler2D _NoiseBlack;
uniform highp float _Height;
uniform highp float _Size;
uniform mediump float _Amount;

in mediump vec3 v_normal;
in mediump vec4 v_color;
in highp float v_fog;
in highp vec3 v_world;
in highp float v_height;
out mediump vec4 frag_color;

void main() {
  vec4 c = v_color * _Color;
  vec3 lit = c.rgb * engine_lighting(v_normal, engine_shadow(v_world));
  highp vec2 uv = vec2(v_world.x + v_world.z, v_height) * 0.08;
  float ragged = texture(_NoiseBlack, uv).r;
  float reach = _Size * (0.6 + 0.8 * ragged);
  float distance = abs(v_height - _Height);
  float charred = clamp((reach - distance) * 0.8, 0.0, 1.0) * clamp(_Amount, 0.0, 1.0);
  float rim = clamp(1.0 - abs(reach - distance) * 0.7, 0.0, 1.0) * step(0.001, _Size) * clamp(_Amount, 0.0, 1.0);
  vec3 black = texture(_NoiseBlack, uv * 1.7).rgb;
  vec3 fire = texture(_NoiseFire, uv * 1.3 + vec2(0.0, v_height * 0.05)).rgb;
  vec3 colour = mix(lit, black, charred) + fire * rim * 0.8;
  frag_color = vec4(engine_apply_fog(colour, v_fog), c.a);
}
