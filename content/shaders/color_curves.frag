#version 300 es
precision mediump float;

uniform sampler2D _MainTex;
uniform sampler2D _RgbTex;  // 256x1: each channel's curve in its own channel

in highp vec2 v_uv;
out mediump vec4 frag_color;

highp float lookup(highp float v) { return (clamp(v, 0.0, 1.0) * 255.0 + 0.5) / 256.0; }

void main() {
  vec4 c = texture(_MainTex, v_uv);
  frag_color = vec4(texture(_RgbTex, vec2(lookup(c.r), 0.5)).r, texture(_RgbTex, vec2(lookup(c.g), 0.5)).g,
                    texture(_RgbTex, vec2(lookup(c.b), 0.5)).b, c.a);
}
