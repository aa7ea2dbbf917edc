#version 300 es
precision mediump float;

// Grey hair art in the three hair colours: black is the dark colour, the
// medium position's grey the medium colour, white the light colour.
uniform sampler2D _MainTex;
uniform vec4 _LightColour;
uniform vec4 _MediumColour;
uniform vec4 _DarkColour;
uniform float _MediumPosition;

in highp vec2 v_uv;
out mediump vec4 frag_color;

void main() {
  vec4 c = texture(_MainTex, v_uv);
  float t = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  float pivot = clamp(_MediumPosition, 0.01, 0.99);
  vec3 hair = t < pivot ? mix(_DarkColour.rgb, _MediumColour.rgb, t / pivot)
                        : mix(_MediumColour.rgb, _LightColour.rgb, (t - pivot) / (1.0 - pivot));
  frag_color = vec4(hair * c.a, c.a);
}
