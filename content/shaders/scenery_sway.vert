#version 300 es
// Batched scenery that bends in the wind: each vertex moves by its colour
// alpha (0 at the foot of a plant, 1 at its tip) times the material's sway
// amount, with a slow gust wave across the realm and a quick flutter.
#include "engine.glsl"

layout(location = 0) in highp vec3 a_position;
layout(location = 1) in mediump vec3 a_normal;
layout(location = 3) in mediump vec4 a_color;
layout(location = 4) in highp vec2 a_uv;

uniform highp vec4 _MainTex_ST;
uniform mediump float _MoveAmount;
uniform highp float _WindStrength;
uniform highp float _WindVelocity;
uniform highp float _WindMacroScale;
uniform highp float _WindMicroScale;
uniform highp vec4 _WindForce;

out mediump vec3 v_normal;
out mediump vec4 v_color;
out highp vec2 v_uv;
out highp float v_fog;
out highp vec3 v_world;

void main() {
  highp vec4 world = engine_ObjectToWorld * vec4(a_position, 1.0);
  highp float t = engine_Time.y * _WindVelocity;
  highp float gust = sin(t + (world.x + world.z) * _WindMacroScale * 50.0) * 0.5 + 0.5;
  highp float flutter = sin(t * 7.0 + (world.x - world.z) * (_WindMicroScale * 40.0 + 0.3));
  highp float bend = a_color.a * _MoveAmount * (0.02 * _WindStrength + 0.15);
  world.xz += vec2(1.0, 0.6) * bend * (gust + 0.25 * flutter) + _WindForce.xz * a_color.a * _MoveAmount;
  highp vec4 view = engine_MatrixV * world;
  gl_Position = engine_MatrixP * view;
  v_normal = mat3(engine_ObjectToWorld) * a_normal;
  v_color = a_color;
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  v_fog = engine_fog_factor(-view.z);
  v_world = world.xyz;
}
