#version 300 es
precision mediump float;

uniform sampler2D _MainTex;
uniform highp vec4 _BlurStep;  // uv offset between taps (x, y)

in highp vec2 v_uv;
out mediump vec4 frag_color;

// A 9-tap Gaussian along one direction.
void main() {
  const float w0 = 0.2270270270, w1 = 0.1945945946, w2 = 0.1216216216, w3 = 0.0540540541, w4 = 0.0162162162;
  highp vec2 d = _BlurStep.xy;
  vec4 c = texture(_MainTex, v_uv) * w0;
  c += (texture(_MainTex, v_uv + d) + texture(_MainTex, v_uv - d)) * w1;
  c += (texture(_MainTex, v_uv + 2.0 * d) + texture(_MainTex, v_uv - 2.0 * d)) * w2;
  c += (texture(_MainTex, v_uv + 3.0 * d) + texture(_MainTex, v_uv - 3.0 * d)) * w3;
  c += (texture(_MainTex, v_uv + 4.0 * d) + texture(_MainTex, v_uv - 4.0 * d)) * w4;
  frag_color = c;
}
