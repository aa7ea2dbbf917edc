#version 300 es
// Sprite soldiers: the quads arrive in world space, already turned to the
// camera; the vertex colour is the army's colour with the quad's alpha.
// Each quad is pulled one unit toward the camera (_Offset: the camera's
// forward direction), so the ground does not cut its lower half.
#include "engine.glsl"

layout(location = 0) in highp vec3 a_position;
layout(location = 3) in mediump vec4 a_color;
layout(location = 4) in highp vec2 a_uv;

uniform highp vec4 _Offset;

out mediump vec4 v_color;
out highp vec2 v_uv;
out highp float v_fog;

void main() {
  highp vec4 world = engine_ObjectToWorld * vec4(a_position, 1.0);
  world.xyz -= _Offset.xyz;
  highp vec4 view = engine_MatrixV * world;
  gl_Position = engine_MatrixP * view;
  v_color = a_color;
  v_uv = a_uv;
  v_fog = engine_fog_factor(-view.z);
}
