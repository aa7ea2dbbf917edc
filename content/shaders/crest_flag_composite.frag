#version 300 es
precision mediump float;

// The realm flag: the banner drawn without its art, opaque, with a darker
// hem of the first tone along the pole side and the bottom.
uniform sampler2D _MainTex;
uniform vec4 _ToneColour1;
uniform vec4 _ToneColour2;

in highp vec2 v_uv;
out mediump vec4 frag_color;

void main() {
  vec4 c = texture(_MainTex, v_uv);
  float hem = step(v_uv.x, 0.04) + step(v_uv.y, 0.04);
  vec3 colour = mix(c.rgb, _ToneColour1.rgb * 0.6, clamp(hem, 0.0, 1.0));
  frag_color = vec4(colour, 1.0);
}
