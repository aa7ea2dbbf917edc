#version 300 es
#include "engine.glsl"

// An arrow over a cell that blocks a terrain change: it strokes along its
// direction once every _Seconds, fading towards the end of each stroke,
// for _Cycles strokes counted from _StartTime; _VantorTime is the time now.
layout(location = 0) in highp vec3 a_position;
layout(location = 1) in mediump vec3 a_normal;

uniform highp float _Direction;
uniform highp float _Cycles;
uniform highp float _Seconds;
uniform highp float _StartTime;
uniform highp float _VantorTime;

out mediump vec3 v_normal;
out mediump float v_alpha;
out highp float v_fog;

void main() {
  highp float seconds = max(_Seconds, 0.01);
  highp float elapsed = max(_VantorTime - _StartTime, 0.0);
  highp float phase = fract(elapsed / seconds);
  highp vec4 world = engine_ObjectToWorld * vec4(a_position, 1.0);
  world.y += _Direction * 6.0 * phase;
  highp vec4 view = engine_MatrixV * world;
  gl_Position = engine_MatrixP * view;
  v_normal = mat3(engine_ObjectToWorld) * a_normal;
  v_alpha = elapsed >= _Cycles * seconds ? 0.0 : 1.0 - phase * phase;
  v_fog = engine_fog_factor(-view.z);
}
