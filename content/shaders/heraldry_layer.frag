#version 300 es
precision mediump float;

// One portrait layer over the layers below it (premultiplied, so the
// composite's alpha stays the union of the layers).
uniform sampler2D _MainTex;

in highp vec2 v_uv;
out mediump vec4 frag_color;

void main() {
  vec4 c = texture(_MainTex, v_uv);
  frag_color = vec4(c.rgb * c.a, c.a);
}
