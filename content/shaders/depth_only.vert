#version 300 es
#include "engine.glsl"
#include "skinning.glsl"

layout(location = 0) in highp vec3 a_position;

void main() {
  highp vec4 local = vec4(a_position, 1.0);
#ifdef SKINNED
  local = engine_skin_matrix() * local;
#endif
  gl_Position = engine_MatrixVP * (engine_ObjectToWorld * local);
}
