#version 300 es
precision mediump float;

// One emblem copy into the mask's green channel: _offset_ST holds the
// reciprocal of the copy's size (xy) and its lower left corner (zw), in
// texture units of the mask.
uniform sampler2D _MainTex;
uniform highp vec4 _offset_ST;

in highp vec2 v_uv;
out mediump vec4 frag_color;

void main() {
  highp vec2 uv = (v_uv - _offset_ST.zw) * _offset_ST.xy;
  if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) discard;
  frag_color = vec4(0.0, texture(_MainTex, uv).a, 0.0, 0.0);
}
