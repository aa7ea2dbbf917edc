#version 300 es
precision mediump float;
#include "engine.glsl"

// Wet ground: the wet colour over the terrain, opaque on wetland cells
// (shallow 1) and fading out on the border rings (shallow 0), with a little
// of the sky or the mirrored scene by the reflection strength.
uniform sampler2D _ReflectionTex;
uniform mediump vec4 _Color;
uniform mediump vec4 _Speed;

in mediump vec4 v_color;
in mediump vec2 v_surface;
in mediump vec2 v_depth;
in highp vec3 v_world;
in highp vec4 v_proj;
in highp float v_fog;
out mediump vec4 frag_color;

void main() {
  highp vec2 lookup = abs(v_proj.w) > 1e-5 ? v_proj.xy / v_proj.w : v_world.xz * 0.004 + engine_Time.y * _Speed.xy;
  vec3 reflected = texture(_ReflectionTex, lookup).rgb;
  vec3 colour = mix(v_color.rgb * _Color.rgb, reflected, clamp(v_surface.x, 0.0, 1.0) * 0.3);
  colour *= engine_Ambient.rgb * 0.7 + engine_LightColor.rgb * 0.5;
  frag_color = vec4(engine_apply_fog(colour, v_fog), v_surface.y * 0.8 * _Color.a);
}
