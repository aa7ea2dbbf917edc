#version 300 es
precision mediump float;

// The crest's mask: red picks the second tone (from the pattern), green is
// the emblem (drawn later by the emblem copies), alpha the inner area.
uniform sampler2D _InnerMask;
uniform sampler2D _TwoToneMask;
uniform float _VerticalUVEnd;
uniform float _XScale;

in highp vec2 v_uv;
out mediump vec4 frag_color;

void main() {
  highp vec2 uv = vec2((v_uv.x - 0.5) * _XScale + 0.5, v_uv.y * _VerticalUVEnd);
  float tone = texture(_TwoToneMask, uv).r;
  float inner = texture(_InnerMask, v_uv).a;
  frag_color = vec4(tone, 0.0, 0.0, inner);
}
