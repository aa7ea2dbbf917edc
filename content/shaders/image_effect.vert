#version 300 es

layout(location = 0) in highp vec3 a_position;
layout(location = 4) in highp vec2 a_uv;

out highp vec2 v_uv;

// The full-screen quad of a blit, already in clip space.
void main() {
  gl_Position = vec4(a_position.xy, 0.0, 1.0);
  v_uv = a_uv;
}
