#version 300 es
precision mediump float;

uniform sampler2D _MainTex;
uniform highp vec4 _MainTex_TexelSize;  // 1/width, 1/height of the source
uniform mediump float _Threshold;

in highp vec2 v_uv;
out mediump vec4 frag_color;

// Four bilinear taps (16 source texels) averaged, keeping what is brighter
// than the threshold.
void main() {
  highp vec2 t = _MainTex_TexelSize.xy;
  vec4 c = texture(_MainTex, v_uv + vec2(-t.x, -t.y)) + texture(_MainTex, v_uv + vec2(t.x, -t.y)) +
           texture(_MainTex, v_uv + vec2(-t.x, t.y)) + texture(_MainTex, v_uv + vec2(t.x, t.y));
  c *= 0.25;
  frag_color = vec4(max(c.rgb - vec3(_Threshold), vec3(0.0)), 1.0);
}
