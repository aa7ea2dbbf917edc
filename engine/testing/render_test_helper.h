#pragma once
// Headless rendering for tests: a GL ES context on the offscreen driver (one
// per process), a "screen" render texture of the asked size that cameras
// without a target draw into, read-back and PNG output. The test world's
// content root gets a copy of the repository's shaders so materials find them.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {
class Camera;
class MeshRenderer;
class Mesh;
}  // namespace engine

namespace engine::testing {

class World;

class RenderTestHelper {
 public:
  RenderTestHelper(World& world, int width = 64, int height = 64);
  ~RenderTestHelper();
  RenderTestHelper(const RenderTestHelper&) = delete;
  RenderTestHelper& operator=(const RenderTestHelper&) = delete;

  // False when no GL ES 3.0 context could be made (tests skip then).
  bool available() const { return available_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Draws every enabled camera (as frame phase 10 does) and reads the screen.
  Image render();
  // The screen as last drawn.
  Image read() const;
  // Writes "<name>.png" into the folder $HEXMARCH_TEST_IMAGES names, for a
  // person to look at; does nothing (empty path) when it is not set.
  static std::filesystem::path save(const Image& image, std::string_view name);

  // A camera at `position` looking along +z.
  static Camera& add_camera(Vector3 position, bool orthographic = true, float ortho_size = 1);
  // A material of the named shader with _Color set.
  static std::shared_ptr<Material> material(std::string_view shader, Color color);
  // An object with a mesh holder and mesh renderer.
  static MeshRenderer& add_mesh(std::string name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                                Vector3 position = {}, Vector3 scale = Vector3::one());

 private:
  int width_, height_;
  bool available_ = false;
  std::unique_ptr<RenderTexture> screen_;
};

}  // namespace engine::testing
