#version 300 es
precision mediump float;

// The finished portrait, opaque: the composite is premultiplied, so what no
// layer covered comes out black.
uniform sampler2D _MainTex;

in highp vec2 v_uv;
out mediump vec4 frag_color;

void main() { frag_color = vec4(texture(_MainTex, v_uv).rgb, 1.0); }
