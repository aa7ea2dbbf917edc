#version 300 es
// One shell of the wheat fur: the field mesh lifted by the shell's offset,
// swaying more the higher the shell.
#include "engine.glsl"

layout(location = 0) in highp vec3 a_position;
layout(location = 3) in mediump vec4 a_color;
layout(location = 4) in highp vec2 a_uv;

uniform highp float _Offset;
uniform highp float _Speed;
uniform highp vec4 _WindForce;

out mediump vec4 v_color;
out highp vec2 v_uv;
out highp vec3 v_world;
out highp float v_fog;

void main() {
  highp vec4 world = engine_ObjectToWorld * vec4(a_position, 1.0);
  world.y += _Offset * 2.0;
  highp float wave = sin(engine_Time.y * 1.5 + world.x * 0.08 + world.z * 0.05);
  world.xz += vec2(1.0, 0.4) * wave * _Speed * 40.0 + _WindForce.xz * _Offset;
  highp vec4 view = engine_MatrixV * world;
  gl_Position = engine_MatrixP * view;
  v_color = a_color;
  v_uv = a_uv;
  v_world = world.xyz;
  v_fog = engine_fog_factor(-view.z);
}
