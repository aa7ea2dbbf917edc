#version 300 es
precision mediump float;
#include "engine.glsl"
#include "shadows.glsl"

// A burning soldier: as the burn amount rises from 0 to 1 the cloth chars
// toward black while flickering embers glow through it. The brightness
// lifts the embers, the contrast sharpens the flicker between them.
uniform mediump vec4 _Color;
uniform mediump vec4 _CharacterColor;
uniform mediump float _BurnAmount;
uniform mediump float _BurnBright;
uniform mediump float _BurnContrast;
uniform sampler2D _MainTex;

in mediump vec3 v_normal;
in mediump vec4 v_color;
in highp vec2 v_uv;
in highp float v_fog;
in highp vec3 v_world;
out mediump vec4 frag_color;

void main() {
  vec4 c = texture(_MainTex, v_uv) * v_color * _Color * _CharacterColor;
  vec3 lit = c.rgb * engine_lighting(v_normal, engine_shadow(v_world));
  float amount = clamp(_BurnAmount, 0.0, 1.0);
  vec3 charred = mix(lit, lit * 0.12, amount);
  highp float wave = sin(v_world.y * 11.0 - engine_Time.y * 9.0 + v_world.x * 4.0) *
                     sin(v_world.z * 7.0 + engine_Time.y * 5.0);
  float flicker = clamp(0.5 + 0.5 * wave * (1.0 + 2.0 * _BurnContrast), 0.0, 1.0);
  vec3 ember = vec3(1.0, 0.42, 0.08) * (0.35 + _BurnBright) * (0.4 + 0.6 * flicker);
  frag_color = vec4(engine_apply_fog(charred + ember * amount, v_fog), c.a);
}
