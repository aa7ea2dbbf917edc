// Skinning for vertex shaders compiled with SKINNED (1, 2 or 4 weights per
// vertex). The bone palette is a float texture of three texels per bone (the
// rows of bone-to-world times bind pose), 256 bones to a row.
#ifdef SKINNED
uniform highp sampler2D engine_BoneTex;
layout(location = 6) in highp vec4 a_bone_indices;
layout(location = 7) in highp vec4 a_bone_weights;

highp mat4 engine_bone(highp float index) {
  int b = int(index + 0.5);
  int x = (b % 256) * 3, y = b / 256;
  highp vec4 r0 = texelFetch(engine_BoneTex, ivec2(x, y), 0);
  highp vec4 r1 = texelFetch(engine_BoneTex, ivec2(x + 1, y), 0);
  highp vec4 r2 = texelFetch(engine_BoneTex, ivec2(x + 2, y), 0);
  return transpose(mat4(r0, r1, r2, vec4(0.0, 0.0, 0.0, 1.0)));
}

// The mesh-to-world matrix of this vertex: its first bone alone, its first
// two shared by their weights, or all four.
highp mat4 engine_skin_matrix() {
#if SKINNED == 1
  return engine_bone(a_bone_indices.x);
#elif SKINNED == 2
  highp float total = max(a_bone_weights.x + a_bone_weights.y, 1e-5);
  return engine_bone(a_bone_indices.x) * (a_bone_weights.x / total) +
         engine_bone(a_bone_indices.y) * (a_bone_weights.y / total);
#else
  return engine_bone(a_bone_indices.x) * a_bone_weights.x + engine_bone(a_bone_indices.y) * a_bone_weights.y +
         engine_bone(a_bone_indices.z) * a_bone_weights.z + engine_bone(a_bone_indices.w) * a_bone_weights.w;
#endif
}
#endif
