#version 300 es
precision mediump float;

// The emblem copies of the mask's green channel in the emblem colour, over
// the tone pass, inside the inner area only (premultiplied).
uniform sampler2D _MainTex;
uniform sampler2D _CombinedMaskTex;
uniform sampler2D _SoftlightTex;
uniform sampler2D _ScreenTex;
uniform vec4 _EmblemColor;

in highp vec2 v_uv;
out mediump vec4 frag_color;

void main() {
  vec4 art = texture(_MainTex, v_uv);
  vec4 mask = texture(_CombinedMaskTex, v_uv);
  float e = clamp(mask.g, 0.0, 1.0) * mask.a * art.a;
  vec3 colour = _EmblemColor.rgb * (0.55 + 0.9 * texture(_SoftlightTex, v_uv).rgb * art.rgb);
  colour = 1.0 - (1.0 - clamp(colour, 0.0, 1.0)) * (1.0 - texture(_ScreenTex, v_uv).rgb);
  frag_color = vec4(colour * e, e);
}
