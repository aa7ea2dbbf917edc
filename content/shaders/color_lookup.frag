#version 300 es
precision mediump float;

uniform sampler2D _MainTex;
// N slices of N x N side by side (N*N wide, N high): red across a slice,
// green up it, blue from slice to slice.
uniform sampler2D _LookupTex;
uniform highp vec4 _LookupParams;  // N, amount

in highp vec2 v_uv;
out mediump vec4 frag_color;

void main() {
  vec4 c = texture(_MainTex, v_uv);
  highp float n = max(_LookupParams.x, 2.0);
  highp vec3 v = clamp(c.rgb, 0.0, 1.0) * (n - 1.0);
  highp float slice = floor(v.b);
  highp float next = min(slice + 1.0, n - 1.0);
  highp float f = v.b - slice;
  highp vec2 in_slice = vec2((v.r + 0.5) / (n * n), (v.g + 0.5) / n);
  vec3 a = texture(_LookupTex, in_slice + vec2(slice / n, 0.0)).rgb;
  vec3 b = texture(_LookupTex, in_slice + vec2(next / n, 0.0)).rgb;
  frag_color = vec4(mix(c.rgb, mix(a, b, f), clamp(_LookupParams.y, 0.0, 1.0)), c.a);
}
