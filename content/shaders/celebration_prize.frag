#version 300 es
precision mediump float;
#include "engine.glsl"

// The prizes of the celebration popup, drawn by the interface camera: a light
// of their own from the upper left (the popup looks the same over every
// season's realm), the material's added colour and glow, and a rim that
// brightens with "_PowerFresnel".
uniform mediump vec4 _Color;
uniform sampler2D _MainTex;
uniform sampler2D _ShieldDiffuseTex;
uniform mediump vec4 _OverColor;
uniform mediump vec4 _ColorSpecular;
uniform mediump float _GlowAmount;
uniform mediump float _PowerFresnel;

in mediump vec3 v_normal;
in mediump vec4 v_color;
in highp vec2 v_uv;
in highp float v_fog;
in highp vec3 v_world;
out mediump vec4 frag_color;

void main() {
  vec4 c = texture(_MainTex, v_uv) * texture(_ShieldDiffuseTex, v_uv) * v_color * _Color;
  vec3 n = normalize(v_normal);
  float facing = abs(n.z);
  float light = 0.55 + 0.45 * max(dot(n, normalize(vec3(-0.4, 0.65, -0.65))), 0.0);
  vec3 rgb = c.rgb * light + _OverColor.rgb * _OverColor.a + _ColorSpecular.rgb * _ColorSpecular.a * light;
  rgb += vec3(1.0, 0.9, 0.6) * (_GlowAmount + _PowerFresnel * 0.6 * pow(1.0 - facing, 2.0));
  frag_color = vec4(rgb, c.a);
}
