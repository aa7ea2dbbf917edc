#version 300 es
precision mediump float;

uniform sampler2D _MainTex;
uniform highp sampler2D _CameraDepthTexture;
uniform highp mat4 _InverseViewProjection;  // clip space of the camera back to the world
uniform highp vec4 _CameraWorld;            // camera position (xyz)
uniform highp vec4 _CameraForward;          // its view direction (xyz)
uniform highp vec4 _FogParams;              // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
uniform mediump vec4 _FogColor;
uniform highp vec4 _HeightParams;           // height, height density, distance fog on, height fog on
uniform highp vec4 _DistanceParams;         // start distance, radial (0/1), exclude far pixels (0/1)

in highp vec2 v_uv;
out mediump vec4 frag_color;

highp float fog_visibility(highp float d) {
  highp float mode = _FogParams.x;
  highp float f = 1.0;
  if (mode > 0.5 && mode < 1.5) f = (_FogParams.w - d) / max(_FogParams.w - _FogParams.z, 1e-5);
  else if (mode > 1.5 && mode < 2.5) f = exp(-_FogParams.y * d);
  else if (mode > 2.5) {
    highp float x = _FogParams.y * d;
    f = exp(-x * x);
  }
  return clamp(f, 0.0, 1.0);
}

void main() {
  vec4 c = texture(_MainTex, v_uv);
  highp float depth = texture(_CameraDepthTexture, v_uv).r;
  if (_DistanceParams.z > 0.5 && depth >= 0.99999) {
    frag_color = c;
    return;
  }
  highp vec4 p = _InverseViewProjection * vec4(v_uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  highp vec3 world = p.xyz / p.w;
  highp vec3 to = world - _CameraWorld.xyz;
  highp float d = _DistanceParams.y > 0.5 ? length(to) : dot(to, _CameraForward.xyz);
  d = max(d - _DistanceParams.x, 0.0);
  highp float visible = 1.0;
  if (_HeightParams.z > 0.5) visible *= fog_visibility(d);
  // Height fog: full below the height, thinning by e per world unit above
  // it, and growing with distance at the height density.
  if (_HeightParams.w > 0.5) {
    highp float amount = (1.0 - exp(-_HeightParams.y * d)) * exp(-max(world.y - _HeightParams.x, 0.0));
    visible *= 1.0 - amount;
  }
  frag_color = vec4(mix(_FogColor.rgb, c.rgb, visible), c.a);
}
