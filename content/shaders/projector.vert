#version 300 es
#include "engine.glsl"
#include "skinning.glsl"

// A projector's draw over a renderer: the renderer's own position (computed
// exactly as standard.vert does, so the depth test passes on its surface)
// and where the point lies in the projector's picture.
uniform highp mat4 engine_Projector;      // world to picture uv (divide by w)
uniform highp mat4 engine_ProjectorClip;  // world to depth: x 0 at near, 1 at far

layout(location = 0) in highp vec3 a_position;

out highp vec4 v_projected;
out highp float v_depth;
out highp float v_fog;

invariant gl_Position;

void main() {
  highp vec4 local = vec4(a_position, 1.0);
#ifdef SKINNED
  highp mat4 skin = engine_skin_matrix();
  local = skin * local;
#endif
  highp vec4 world = engine_ObjectToWorld * local;
  highp vec4 view = engine_MatrixV * world;
  gl_Position = engine_MatrixP * view;
  v_projected = engine_Projector * world;
  v_depth = (engine_ProjectorClip * world).x;
  v_fog = engine_fog_factor(-view.z);
}
