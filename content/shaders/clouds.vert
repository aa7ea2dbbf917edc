#version 300 es
#include "engine.glsl"

// The cloud bank's mesh: its tangents mark the ring each vertex lies on
// (inner (0, 0, 1), middle (0, 1, 0), outer (1, 0, 0)); between two rings
// they blend, so the fragment knows how far across the bank it lies.
layout(location = 0) in highp vec3 a_position;
layout(location = 1) in mediump vec3 a_normal;
layout(location = 2) in mediump vec4 a_tangent;
layout(location = 3) in mediump vec4 a_color;
layout(location = 4) in highp vec2 a_uv;

uniform highp vec4 _MainTex_ST;

out mediump vec3 v_normal;
out mediump vec4 v_color;
out mediump vec3 v_ring;
out highp vec2 v_uv;
out highp float v_fog;
out highp vec3 v_world;

void main() {
  highp vec4 world = engine_ObjectToWorld * vec4(a_position, 1.0);
  highp vec4 view = engine_MatrixV * world;
  gl_Position = engine_MatrixP * view;
  v_normal = mat3(engine_ObjectToWorld) * a_normal;
  v_color = a_color;
  v_ring = a_tangent.xyz;
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  v_fog = engine_fog_factor(-view.z);
  v_world = world.xyz;
}
