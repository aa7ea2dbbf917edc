#version 300 es
// A unit's flag waving on its pole. The flag mesh's u runs from 0 at the pole
// edge to 1 at the free end: the wave's amplitude grows with it, so the pole
// edge stays put. The wave moves with _mTime, which the unit view wraps into
// [0, 2 pi): whole multiples of it keep the wave seamless at the wrap.
#include "engine.glsl"

layout(location = 0) in highp vec3 a_position;
layout(location = 1) in mediump vec3 a_normal;
layout(location = 4) in highp vec2 a_uv;

uniform highp float _mTime;

out mediump vec3 v_normal;
out mediump vec4 v_color;
out highp vec2 v_uv;
out highp float v_fog;
out highp vec3 v_world;

void main() {
  highp float along = clamp(a_uv.x, 0.0, 1.0);
  highp float phase = along * 7.0 - 2.0 * _mTime;
  highp vec4 local = vec4(a_position, 1.0);
  local.z += 0.22 * along * sin(phase) + 0.05 * along * sin(phase * 2.0 + a_uv.y * 3.0);
  highp vec4 world = engine_ObjectToWorld * local;
  highp vec4 view = engine_MatrixV * world;
  gl_Position = engine_MatrixP * view;
  v_normal = mat3(engine_ObjectToWorld) * a_normal;
  // The fold's slope shades the cloth: lighter where it faces forward, darker in the troughs.
  v_color = vec4(vec3(0.84 + 0.16 * cos(phase)), 1.0);
  v_uv = a_uv;
  v_fog = engine_fog_factor(-view.z);
  v_world = world.xyz;
}
