#version 300 es
// Shore wave bands: colour 0 on the water side, 1 on the land side; the
// normal is the shore direction (towards the water); uv.x runs along a quad.
#include "engine.glsl"

layout(location = 0) in highp vec3 a_position;
layout(location = 1) in mediump vec3 a_normal;
layout(location = 3) in mediump vec4 a_color;
layout(location = 4) in highp vec2 a_uv;

out mediump float v_across;
out mediump vec2 v_uv;
out highp vec3 v_world;
out highp float v_fog;

void main() {
  highp vec4 world = engine_ObjectToWorld * vec4(a_position, 1.0);
  // The band breathes towards the water and back.
  world.xyz += a_normal * (sin(engine_Time.y * 0.8 + world.x * 0.05 + world.z * 0.05) * 0.6 * (1.0 - a_color.r));
  highp vec4 view = engine_MatrixV * world;
  gl_Position = engine_MatrixP * view;
  v_across = a_color.r;
  v_uv = a_uv;
  v_world = world.xyz;
  v_fog = engine_fog_factor(-view.z);
}
