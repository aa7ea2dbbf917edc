#version 300 es
// Realm ground, high-quality packing: uv = (channel 0 type, channel 1 type),
// uv2 = (channel 2 type, channel 0 sub-type), colour = channel weights,
// tangent = (1, 1, channel 1 sub-type, channel 2 sub-type + secondary weight).
// The last value is split here, so the secondary weight interpolates on its
// own even where neighbouring vertices carry different sub-types.
#include "engine.glsl"

layout(location = 0) in highp vec3 a_position;
layout(location = 1) in mediump vec3 a_normal;
layout(location = 2) in highp vec4 a_tangent;
layout(location = 3) in mediump vec4 a_color;
layout(location = 4) in highp vec2 a_uv;
layout(location = 5) in highp vec2 a_uv2;

out mediump vec3 v_normal;
out mediump vec3 v_weights;
out highp vec3 v_types;
out highp vec3 v_subTypes;
out mediump float v_secondary;
out highp float v_fog;
out highp vec3 v_world;

void main() {
  highp vec4 world = engine_ObjectToWorld * vec4(a_position, 1.0);
  highp vec4 view = engine_MatrixV * world;
  gl_Position = engine_MatrixP * view;
  v_normal = mat3(engine_ObjectToWorld) * a_normal;
  v_weights = a_color.rgb;
  v_types = vec3(a_uv.x, a_uv.y, a_uv2.x);
  highp float subType2 = floor(a_tangent.w);
  v_subTypes = vec3(a_uv2.y, a_tangent.z, subType2);
  v_secondary = clamp(a_tangent.w - subType2, 0.0, 1.0);
  v_fog = engine_fog_factor(-view.z);
  v_world = world.xyz;
}
