#version 300 es
#include "engine.glsl"

layout(location = 0) in highp vec3 a_position;

out highp vec3 v_direction;

void main() {
  // Only the camera's rotation moves the sky; it sits at the far plane.
  highp vec4 view = vec4(mat3(engine_MatrixV) * a_position, 1.0);
  highp vec4 clip = engine_MatrixP * view;
  gl_Position = clip.xyww;
  v_direction = a_position;
}
