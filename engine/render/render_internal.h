#pragma once
// Shared between the renderer's own sources: the matrices and lights of the
// draw under way, what a camera draws, and one draw call.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_lookup.h"
#include "engine/render/existing.h"
#include "engine/render/geometry.h"

namespace engine {
class Camera;
class Light;
class Material;
class Mesh;
class Renderer;
class RenderTexture;
class Texture;
}  // namespace engine

namespace engine::detail {

// The camera a renderer is being collected for.
struct CameraView {
  Matrix4x4 view = Matrix4x4::identity();
  Matrix4x4 projection = Matrix4x4::identity();
  Matrix4x4 view_projection = Matrix4x4::identity();
  Vector3 eye;
  // World directions of the view: right, up and forward (into the picture).
  Vector3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  Camera* camera = nullptr;
};

// A projector's matrices for the draws it adds: world to its picture's
// coordinates (u, v in 0..1 across the picture, w for the division) and to
// its depth (x: 0 at the near plane, 1 at the far plane).
struct ProjectorMatrices {
  Matrix4x4 to_texture = Matrix4x4::identity();
  Matrix4x4 to_depth = Matrix4x4::identity();
};

// One sub-mesh with one material, as a camera sorts and draws it.
struct DrawItem {
  Mesh* mesh = nullptr;
  int submesh = 0;
  Matrix4x4 matrix = Matrix4x4::identity();
  Material* material = nullptr;
  Renderer* renderer = nullptr;
  // Skinned draws: the variant (skin_variant) and the renderer's bone palette.
  int skin_variant = 0;
  unsigned bone_texture = 0;
  // A projector's draw over the renderer; null for the renderer's own.
  const ProjectorMatrices* projector = nullptr;
  // Filled in by the camera.
  int queue = 0;
  float distance = 0;
  int32_t order = 0;
  // May share an instanced call with its neighbours of the same mesh and
  // material (unskinned, no projector, every pass instancable).
  bool batchable = false;
};

// Per-draw settings beyond the mesh, the matrix and the material.
struct DrawParams {
  int layer = 0;
  bool receive_shadows = false;
  // -1 the pass's own; otherwise a CullMode value for every pass.
  int cull_override = -1;
  // Bound as "_MainTex" instead of the material's (blits).
  Texture* main_texture = nullptr;
  int skin_variant = 0;
  unsigned bone_texture = 0;
  const ProjectorMatrices* projector = nullptr;
};

struct DrawContext {
  Matrix4x4 view = Matrix4x4::identity();
  Matrix4x4 projection = Matrix4x4::identity();
  Matrix4x4 view_projection = Matrix4x4::identity();
  Vector3 camera_position;
  Camera* camera = nullptr;
  float target_width = 1, target_height = 1;
  std::vector<Light*> lights;  // enabled directional lights, for this camera
  // The main light per layer, found on first use within a camera's drawing.
  std::array<Light*, 32> main_light{};
  uint32_t main_light_known = 0;
  // The camera's depth texture (a depth pre-pass), 0 when it has none.
  unsigned depth_texture = 0;
  // While an image-effect chain writes the camera's own target: that target
  // and the camera's viewport in it.
  bool final_blit_set = false;
  RenderTexture* final_target = nullptr;
  Rect final_viewport;
};

DrawContext& draw_context();

// `a` comes before `b` in a walk of the scenes (the persistent scene first,
// then the loaded ones in order; each object before its children).
bool before_in_scenes(const SceneObject& a, const SceneObject& b);
// The findable ones of a kind, in the order a walk of the scenes finds them
// (components of one object in the order they were made).
template <class T>
std::vector<T*> existing_in_scenes() {
  std::vector<T*> out;
  for (T* c : Existing<T>::all())
    if (findable(*c)) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const T* a, const T* b) {
    if (a->scene_object() != b->scene_object()) return before_in_scenes(*a->scene_object(), *b->scene_object());
    return a->instance_id() < b->instance_id();
  });
  return out;
}
// The engine uniform a name stands for (an index into the engine's list), or
// -1 for any other name.
int engine_uniform_id(const std::string& name);
// One sub-mesh with one pass (all passes but shadow casters for -1); false
// when nothing drew.
bool draw(Mesh& mesh, int submesh, const Matrix4x4& model, Material& material, int pass, const DrawParams& params);
// Draws one sub-mesh at every matrix of `models` with one instanced call per
// pass (a single matrix draws as `draw`). Every pass drawn must be
// instancable (Shader::instancable) and the draw unskinned.
// `pass` -1 draws every pass but shadow casters; otherwise that one pass.
bool draw_instanced(Mesh& mesh, int submesh, std::span<const Matrix4x4> models, Material& material,
                    const DrawParams& params, int pass = -1);
void register_render_loaders();

// The full-screen quad for blits: clip-space positions from -1 to 1, uv 0..1.
Mesh& fullscreen_quad();
// Forgets the cached GL state (after code outside the cache changed it).
void invalidate_state_cache();

// Shadows: the map of this frame and its use by receivers. With several
// cascades the map holds one square tile per cascade (2x2 tiles), and each
// cascade's matrix takes world points into its own tile.
struct ShadowInfo {
  bool valid = false;
  const Light* light = nullptr;
  std::array<Matrix4x4, 4> world_to_shadow{Matrix4x4::identity(), Matrix4x4::identity(), Matrix4x4::identity(),
                                           Matrix4x4::identity()};
  int cascades = 1;
  // View depths at which cascades 0, 1 and 2 end (the last one runs to the
  // shadow distance).
  std::array<float, 3> splits{0, 0, 0};
  unsigned texture = 0;
  float texel = 0;       // one texel in shadow-map uv
  float depth_bias = 0;  // the light's bias in shadow-map depth units
};
// Renders this frame's shadow map for the main camera's main light (or
// marks it absent).
void render_shadow_map();
const ShadowInfo& shadow_info();
// A 1x1 depth texture that samples as lit, for shaders that read a shadow
// map while there is none.
unsigned dummy_shadow_texture();
// The depth-only program pass ("Hidden/Engine/DepthOnly") for shadow and depth passes.
bool draw_depth_only(Mesh& mesh, int submesh, const Matrix4x4& model, Material& material, int cull,
                     int skin_variant = 0, unsigned bone_texture = 0);
// The same for one collected draw.
bool draw_depth_only(const DrawItem& item, int cull);
// One collected draw for a depth-only pass, with its cull override (-1: the pass's own).
struct DepthDraw {
  const DrawItem* item = nullptr;
  int cull = -1;
};
// Depth-only draws of many collected draws, those of one mesh and depth
// program going as one instanced call. Depth written with a less or lequal
// test comes out the same in any order, so such draws are grouped across the
// list; the others (skinned, projected, other tests, passes that cannot take
// their matrix per instance) draw one by one after them, in their order.
void draw_depth_only_batched(std::span<const DepthDraw> draws);

// Trails sample their objects' positions once per frame, before any camera.
void update_trails();

// A bone palette of one identity matrix, for skinned programs drawn without
// a palette of their own.
unsigned identity_bone_texture();
// Skinned renderers compute their bone palettes once per epoch: a new epoch
// starts with every frame's drawing and with every camera render made
// outside of it (on-demand renders between frames see current poses).
uint64_t skin_epoch();
void begin_skin_epoch();
// True while Graphics::render_frame draws the frame's cameras.
bool in_frame_render();

}  // namespace engine::detail
