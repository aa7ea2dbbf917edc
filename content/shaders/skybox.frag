#version 300 es
precision mediump float;

uniform mediump vec4 _SkyColor;      // straight up
uniform mediump vec4 _HorizonColor;  // at the horizon
uniform mediump vec4 _GroundColor;   // straight down
uniform mediump vec4 _Tint;
uniform mediump float _Exponent;     // how fast the sky colour takes over above the horizon

in highp vec3 v_direction;
out mediump vec4 frag_color;

void main() {
  highp float y = normalize(v_direction).y;
  vec3 c = y >= 0.0 ? mix(_HorizonColor.rgb, _SkyColor.rgb, pow(y, max(_Exponent, 0.01)))
                    : mix(_HorizonColor.rgb, _GroundColor.rgb, min(-y * 4.0, 1.0));
  frag_color = vec4(c * _Tint.rgb, 1.0);
}
