// The main light's shadow map, for lit fragment shaders. With several
// cascades the map holds one tile per cascade (2x2 tiles); a point takes the
// first cascade whose tile holds it, the nearest and sharpest one.
uniform highp sampler2DShadow engine_ShadowMap;
uniform highp mat4 engine_WorldToShadow[4];
uniform highp vec4 engine_ShadowParams;   // receives (0/1), strength, soft (0/1), one texel in uv
uniform highp vec4 engine_CascadeSplits;  // view depths where cascades 0, 1 and 2 end; w: cascade count

// 1 where the main light reaches `world`, less inside its shadow.
mediump float engine_shadow(highp vec3 world) {
  if (engine_ShadowParams.x < 0.5) return 1.0;
  int count = int(engine_CascadeSplits.w + 0.5);
  highp float t = engine_ShadowParams.w;
  highp vec3 p = vec3(-1.0);
  bool found = false;
  for (int c = 0; c < 4; ++c) {
    if (c >= max(count, 1)) break;
    highp vec4 sc = engine_WorldToShadow[c] * vec4(world, 1.0);
    p = sc.xyz / sc.w;
    highp vec2 lo = count > 1 ? vec2(float(c % 2), float(c / 2)) * 0.5 : vec2(0.0);
    highp vec2 hi = lo + (count > 1 ? 0.5 : 1.0);
    // A texel of margin keeps the soft taps inside the tile.
    if (p.x >= lo.x + t && p.x <= hi.x - t && p.y >= lo.y + t && p.y <= hi.y - t && p.z <= 1.0) {
      found = true;
      break;
    }
  }
  // Outside every tile (beyond the shadow distance) everything is lit.
  if (!found) return 1.0;
  mediump float lit;
  if (engine_ShadowParams.z > 0.5) {
    lit = 0.0;
    for (int y = -1; y <= 1; ++y)
      for (int x = -1; x <= 1; ++x) lit += texture(engine_ShadowMap, vec3(p.xy + vec2(float(x), float(y)) * t, p.z));
    lit /= 9.0;
  } else {
    lit = texture(engine_ShadowMap, p);
  }
  return mix(1.0, lit, engine_ShadowParams.y);
}
