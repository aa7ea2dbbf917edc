#version 300 es
precision mediump float;

uniform mediump vec4 _Color;
uniform mediump vec4 _Bob;
uniform sampler2D _MainTex;
uniform highp float _ClipOn;
uniform highp vec4 _ClipRange;     // centre x, y and half size x, y in the panel's space
uniform highp vec4 _ClipSoftness;  // fade widths x, y

in mediump vec4 v_color;
in highp vec2 v_uv;
in highp vec2 v_panel;
in mediump float v_overbright;
out mediump vec4 frag_color;

void main() {
  vec4 c = texture(_MainTex, v_uv) * v_color * _Color * _Bob;
  // Overbright scales the colour up (above 0, up to twice as bright) or down
  // towards black (below 0). Scaling keeps a highlighted plate's own hue and
  // its difference from the text and icons on it: a dark plate lights up
  // without turning into a white block they vanish on.
  float o = clamp(v_overbright, -1.0, 1.0);
  c.rgb = min(c.rgb * (1.0 + o), vec3(1.0));
  if (_ClipOn > 0.5) {
    highp vec2 inside = _ClipRange.zw - abs(v_panel - _ClipRange.xy);
    highp vec2 fade = vec2(1.0);
    if (_ClipSoftness.x > 0.0) fade.x = inside.x / _ClipSoftness.x;
    else fade.x = inside.x >= 0.0 ? 1.0 : 0.0;
    if (_ClipSoftness.y > 0.0) fade.y = inside.y / _ClipSoftness.y;
    else fade.y = inside.y >= 0.0 ? 1.0 : 0.0;
    c.a *= clamp(min(fade.x, fade.y), 0.0, 1.0);
  }
  frag_color = c;
}
