#pragma once
// Shared between the renderer's own sources: the matrices and lights of the
// draw under way, and one draw call.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Camera;
class Light;
class Material;
class Mesh;
}  // namespace engine

namespace engine::detail {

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
};

DrawContext& draw_context();
// The engine uniform a name stands for (an index into the engine's list), or
// -1 for any other name.
int engine_uniform_id(const std::string& name);
// One sub-mesh with one pass (all passes for -1); false when nothing drew.
bool draw(Mesh& mesh, int submesh, const Matrix4x4& model, Material& material, int pass, int layer);
void register_render_loaders();

}  // namespace engine::detail
