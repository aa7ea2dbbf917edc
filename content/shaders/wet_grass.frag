#version 300 es
precision mediump float;
#include "engine.glsl"

// One shell of the wetland grass. Each of the eight layers has its own
// _Speed, 0.02 x (layer / 8)^2, which gives the layer's height fraction and
// how far the blades sway; blades thin out towards the top layer.
uniform mediump vec4 _Colour;
uniform mediump float _Speed;
uniform mediump float _Density;

in mediump vec4 v_color;
in mediump vec2 v_surface;
in mediump vec2 v_depth;
in highp vec3 v_world;
in highp vec4 v_proj;
in highp float v_fog;
out mediump vec4 frag_color;

highp float hash(highp vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

void main() {
  mediump float layer = sqrt(max(_Speed, 0.0) / 0.02);
  highp vec2 sway = vec2(sin(engine_Time.y * 1.7 + v_world.z * 0.1), cos(engine_Time.y * 1.3 + v_world.x * 0.1));
  highp vec2 cell = floor((v_world.xz + sway * _Speed * 40.0) * max(_Density, 0.01));
  mediump float blade = hash(cell);
  if (blade < layer * 0.9 + 0.1 || v_surface.y < 0.5) discard;
  vec3 colour = _Colour.rgb * (engine_Ambient.rgb * 0.7 + engine_LightColor.rgb * 0.5);
  frag_color = vec4(engine_apply_fog(colour, v_fog), 1.0);
}
