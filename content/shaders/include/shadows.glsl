// The main light's shadow map, for lit fragment shaders.
uniform highp sampler2DShadow engine_ShadowMap;
uniform highp mat4 engine_WorldToShadow[4];
uniform highp vec4 engine_ShadowParams;  // receives (0/1), strength, soft (0/1), one texel in uv

// 1 where the main light reaches `world`, less inside its shadow.
mediump float engine_shadow(highp vec3 world) {
  if (engine_ShadowParams.x < 0.5) return 1.0;
  highp vec4 sc = engine_WorldToShadow[0] * vec4(world, 1.0);
  highp vec3 p = sc.xyz / sc.w;
  // Outside the map (beyond the shadow distance) everything is lit.
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  mediump float lit;
  if (engine_ShadowParams.z > 0.5) {
    lit = 0.0;
    highp float t = engine_ShadowParams.w;
    for (int y = -1; y <= 1; ++y)
      for (int x = -1; x <= 1; ++x) lit += texture(engine_ShadowMap, vec3(p.xy + vec2(float(x), float(y)) * t, p.z));
    lit /= 9.0;
  } else {
    lit = texture(engine_ShadowMap, p);
  }
  return mix(1.0, lit, engine_ShadowParams.y);
}
