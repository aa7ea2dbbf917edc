#version 300 es
precision mediump float;
#include "engine.glsl"

// A banner's power or skill pennant, in the colour the unit view gives it.
uniform mediump vec4 _Colour;

in mediump vec3 v_normal;
in mediump vec4 v_color;
in highp vec2 v_uv;
in highp float v_fog;
out mediump vec4 frag_color;

void main() {
  frag_color = vec4(engine_apply_fog(_Colour.rgb, v_fog), 1.0);
}
