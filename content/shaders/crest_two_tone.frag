#version 300 es
precision mediump float;

// The shape in its two tones: inside the inner area the pattern's tone,
// shaded by the shape's art and its soft light, brightened by its screen
// texture; the border keeps the shape's own colours.
uniform sampler2D _MainTex;
uniform sampler2D _CombinedMaskTex;
uniform sampler2D _SoftlightTex;
uniform sampler2D _ScreenTex;
uniform vec4 _ToneColour1;
uniform vec4 _ToneColour2;

in highp vec2 v_uv;
out mediump vec4 frag_color;

vec3 softlight(vec3 base, vec3 blend) {
  return mix(2.0 * base * blend + base * base * (1.0 - 2.0 * blend),
             sqrt(base) * (2.0 * blend - 1.0) + 2.0 * base * (1.0 - blend), step(0.5, blend));
}

void main() {
  vec4 art = texture(_MainTex, v_uv);
  vec4 mask = texture(_CombinedMaskTex, v_uv);
  vec3 tone = mix(_ToneColour1.rgb, _ToneColour2.rgb, step(0.5, mask.r)) * art.rgb;
  tone = softlight(tone, texture(_SoftlightTex, v_uv).rgb);
  vec3 screen = texture(_ScreenTex, v_uv).rgb;
  tone = 1.0 - (1.0 - tone) * (1.0 - screen);
  frag_color = vec4(mix(art.rgb, tone, mask.a), art.a);
}
