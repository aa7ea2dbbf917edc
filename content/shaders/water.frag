#version 300 es
precision mediump float;
#include "engine.glsl"

// Lake and sea surfaces. The reflection (the mirrored scene, or the sky
// texture when reflections are off) is blended in by the vertex's reflection
// strength; a slow ripple moves the lookup. _Edge adds a light rim where the
// water is shallow; _Sea lets the shore term brighten the sea's edge.
uniform sampler2D _ReflectionTex;
uniform mediump vec4 _Color;
uniform mediump vec4 _Speed;
uniform mediump float _Reflection;
uniform mediump float _Edge;
uniform mediump float _Sea;

in mediump vec4 v_color;
in mediump vec2 v_surface;
in mediump vec2 v_depth;
in highp vec3 v_world;
in highp vec4 v_proj;
in highp float v_fog;
out mediump vec4 frag_color;

void main() {
  highp float t = engine_Time.y;
  highp vec2 ripple = vec2(sin(v_world.x * 0.11 + t * 1.3) + sin(v_world.z * 0.07 - t * 0.9),
                           cos(v_world.z * 0.13 + t * 1.1) + cos(v_world.x * 0.05 - t * 0.7));
  highp vec2 lookup;
  if (abs(v_proj.w) > 1e-5) {
    lookup = v_proj.xy / v_proj.w + ripple * 0.006;
  } else {
    lookup = v_world.xz * 0.004 + t * _Speed.xy + ripple * 0.01;
  }
  vec3 reflected = texture(_ReflectionTex, lookup).rgb;
  vec3 base = v_color.rgb * _Color.rgb;
  mediump float strength = clamp(v_surface.x * _Reflection, 0.0, 1.0);
  vec3 colour = mix(base, reflected, strength * 0.55);
  colour *= engine_Ambient.rgb * 0.6 + engine_LightColor.rgb * 0.5;
  mediump float glint = pow(max(0.0, ripple.x * ripple.y * 0.25), 6.0);
  colour += vec3(glint) * 0.25;
  mediump float shallow = 1.0 - v_surface.y;
  colour = mix(colour, vec3(0.85, 0.92, 0.95), _Edge * shallow * 0.35);
  colour = mix(colour, vec3(0.8, 0.9, 0.95), _Sea * v_depth.y * shallow * 0.25);
  frag_color = vec4(engine_apply_fog(colour, v_fog), v_color.a * _Color.a);
}
