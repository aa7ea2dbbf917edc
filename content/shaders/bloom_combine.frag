#version 300 es
precision mediump float;

uniform sampler2D _MainTex;
uniform sampler2D _Bloom;
uniform mediump float _Intensity;

in highp vec2 v_uv;
out mediump vec4 frag_color;

void main() {
  vec4 c = texture(_MainTex, v_uv);
  frag_color = vec4(c.rgb + texture(_Bloom, v_uv).rgb * _Intensity, c.a);
}
