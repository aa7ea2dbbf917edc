#version 300 es
precision mediump float;

uniform sampler2D _MainTex;
uniform sampler2D _Overlay;
uniform mediump float _Intensity;
uniform highp vec4 _UV_Transform;  // the overlay's uv = (dot(uv, xy), dot(uv, zw))

in highp vec2 v_uv;
out mediump vec4 frag_color;

void main() {
  vec4 c = texture(_MainTex, v_uv);
  vec4 o = texture(_Overlay, vec2(dot(v_uv, _UV_Transform.xy), dot(v_uv, _UV_Transform.zw)));
  frag_color = vec4(c.rgb + o.rgb * _Intensity, c.a);
}
