// Engine uniforms shared by every shader, and the fog and lighting helpers.
#ifdef ENGINE_INSTANCED
// An instanced draw: each instance's object matrix arrives as four columns.
layout(location = 8) in highp vec4 engine_instance_column0;
layout(location = 9) in highp vec4 engine_instance_column1;
layout(location = 10) in highp vec4 engine_instance_column2;
layout(location = 11) in highp vec4 engine_instance_column3;
#define engine_ObjectToWorld \
  mat4(engine_instance_column0, engine_instance_column1, engine_instance_column2, engine_instance_column3)
#define engine_WorldToObject inverse(engine_ObjectToWorld)
#else
uniform highp mat4 engine_ObjectToWorld;
uniform highp mat4 engine_WorldToObject;
#endif
uniform highp mat4 engine_MatrixV;
uniform highp mat4 engine_MatrixP;
uniform highp mat4 engine_MatrixVP;
uniform highp vec4 engine_CameraPos;
uniform highp vec4 engine_Time;          // t/20, t, 2t, 3t
uniform highp vec4 engine_ScreenParams;  // width, height, 1 + 1/width, 1 + 1/height
uniform mediump vec4 engine_LightDir;    // towards the main light, world space
uniform mediump vec4 engine_LightColor;  // colour times intensity; black without a light
uniform mediump vec4 engine_Ambient;
uniform mediump vec4 engine_FogColor;
uniform highp vec4 engine_FogParams;     // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end

// How much of the surface colour survives the fog at view depth `depth`.
highp float engine_fog_factor(highp float depth) {
  highp float mode = engine_FogParams.x;
  highp float f = 1.0;
  if (mode > 0.5 && mode < 1.5) {
    f = (engine_FogParams.w - depth) / max(engine_FogParams.w - engine_FogParams.z, 1e-5);
  } else if (mode > 1.5 && mode < 2.5) {
    f = exp(-engine_FogParams.y * depth);
  } else if (mode > 2.5) {
    highp float d = engine_FogParams.y * depth;
    f = exp(-d * d);
  }
  return clamp(f, 0.0, 1.0);
}

mediump vec3 engine_apply_fog(mediump vec3 colour, highp float fog) {
  return mix(engine_FogColor.rgb, colour, fog);
}

// Ambient plus the main light; `shadow` (0..1) scales the light's share.
mediump vec3 engine_lighting(mediump vec3 world_normal, mediump float shadow) {
  mediump float ndl = max(dot(normalize(world_normal), engine_LightDir.xyz), 0.0);
  return engine_Ambient.rgb + engine_LightColor.rgb * ndl * shadow;
}

mediump vec3 engine_lighting(mediump vec3 world_normal) { return engine_lighting(world_normal, 1.0); }
