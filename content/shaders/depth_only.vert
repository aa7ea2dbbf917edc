#version 300 es
#include "engine.glsl"

layout(location = 0) in highp vec3 a_position;

void main() { gl_Position = engine_MatrixVP * (engine_ObjectToWorld * vec4(a_position, 1.0)); }
