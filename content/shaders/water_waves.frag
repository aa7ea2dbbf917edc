#version 300 es
precision mediump float;
#include "engine.glsl"

// A foam line that runs up the band from the water to the land and fades.
uniform mediump vec4 _Color;
uniform mediump float _Period;

in mediump float v_across;
in mediump vec2 v_uv;
in highp vec3 v_world;
in highp float v_fog;
out mediump vec4 frag_color;

void main() {
  highp float phase = fract(engine_Time.y / max(_Period, 0.1) + sin(v_world.x * 0.03 + v_world.z * 0.02) * 0.1);
  mediump float front = smoothstep(phase - 0.25, phase, v_across) * (1.0 - smoothstep(phase, phase + 0.08, v_across));
  mediump float rim = (1.0 - v_across) * 0.35;
  mediump float alpha = clamp(front * (1.0 - phase) + rim, 0.0, 1.0) * _Color.a;
  vec3 colour = _Color.rgb * (engine_Ambient.rgb * 0.6 + engine_LightColor.rgb * 0.5);
  frag_color = vec4(engine_apply_fog(colour, v_fog), alpha);
}
