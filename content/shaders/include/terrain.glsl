// The realm ground's texture atlas: 16 tiles, 4 x 4, texture type t in column
// t mod 4 and row t / 4 counted from the top of the image. Tiles repeat every
// _TileSize world units on the ground plane.
uniform sampler2D _MainTex;
uniform highp float _TileSize;
uniform mediump vec4 _LightDirection;

mediump vec3 terrain_tile(highp float type, highp vec2 ground) {
  highp float t = clamp(floor(type + 0.5), 0.0, 15.0);
  highp vec2 cell = vec2(mod(t, 4.0), 3.0 - floor(t / 4.0));
  // Half a texel of a 32-pixel tile kept clear of the neighbouring tiles.
  const highp float pad = 0.5 / 32.0;
  highp vec2 f = fract(ground);
  return texture(_MainTex, (cell + pad + f * (1.0 - 2.0 * pad)) * 0.25).rgb;
}

// Ambient plus the terrain light (its direction from "_LightDirection", the
// engine's main light where that is unset).
mediump vec3 terrain_lighting(mediump vec3 normal) {
  mediump vec3 towards = _LightDirection.xyz;
  if (dot(towards, towards) < 1e-6) towards = engine_LightDir.xyz;
  mediump float ndl = max(dot(normalize(normal), normalize(towards)), 0.0);
  return engine_Ambient.rgb + engine_LightColor.rgb * ndl;
}
