/*
 * Replaces the screen with a render texture owned by the helper and offers small builders for
 * cameras, materials and mesh objects. The constructor copies the shaders, resets the shader state
 * and, when a context exists, installs the texture; render() then draws a frame and reads it back.
 * Without a context, render() and read() return an empty image. The builders are static and create
 * their objects in the current object world, so the helper does not own them.
 */
#include "engine/testing/render_test_helper.h"

#include "hexmarch_source_dir.h"

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/testing/world.h"

namespace engine::testing {

namespace fs = std::filesystem;

RenderTestHelper::RenderTestHelper(World& world, int width, int height) : width_(width), height_(height) {
  std::error_code ec;
  // Done before Shader::reload() so that the shaders are in place when they are looked up. A
  // failed copy is logged and construction goes on.
  fs::copy(fs::path(HEXMARCH_SOURCE_DIR) / "content" / "shaders", world.content_root() / "shaders",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) log::error("render tests: shaders could not be copied: {}", ec.message());
  Shader::reload();
  Shader::clear_globals();
  available_ = Graphics::init_headless();
  if (!available_) return;
  screen_ = std::make_unique<RenderTexture>(width, height, 24);
  screen_->set_name("test screen");
  // Graphics gets a raw pointer while screen_ keeps ownership, so the override must be removed
  // before the texture is freed.
  Graphics::set_screen_override(screen_.get());
  // This state is shared by the whole process, so a value left by an earlier test must not carry
  // over.
  Graphics::set_front_face_inverted(false);
  Graphics::set_render_target(nullptr);
}

RenderTestHelper::~RenderTestHelper() {
  if (available_) {
    // The destructor body runs before the members are destroyed, so screen_ is still alive here.
    Graphics::set_render_target(nullptr);
    Graphics::set_screen_override(nullptr);
  }
}

Image RenderTestHelper::render() {
  if (!available_) return {};
  Graphics::render_frame();
  return read();
}

Image RenderTestHelper::read() const {
  if (!available_) return {};
  return Graphics::read_pixels(nullptr);
}

fs::path RenderTestHelper::save(const Image& image, std::string_view name) {
  const char* dir = std::getenv("HEXMARCH_TEST_IMAGES");
  if (!dir || !*dir) return {};
  std::error_code ec;
  // The error is not looked at here; if the folder is missing, the write below fails and is
  // logged.
  fs::create_directories(dir, ec);
  fs::path file = fs::path(dir) / (std::string(name) + ".png");
  if (!image.write_png(file)) {
    log::error("render tests: could not write {}", file.string());
    return {};
  }
  return file;
}

Camera& RenderTestHelper::add_camera(Vector3 position, bool orthographic, float ortho_size) {
  auto& o = SceneObject::create("Camera");
  o.transform().set_position(position);
  auto& c = o.add_component<Camera>();
  c.orthographic = orthographic;
  c.ortho_size = ortho_size;
  c.clear_mode = CameraClear::solid_color;
  c.background_color = Color::black();
  c.near_clip = 0.1f;
  c.far_clip = 100;
  return c;
}

std::shared_ptr<Material> RenderTestHelper::material(std::string_view shader, Color color) {
  auto s = Shader::find(shader);
  // A missing shader is only logged; the material is still created from the empty result.
  if (!s) log::error("render tests: no shader {}", shader);
  auto m = std::make_shared<Material>(s);
  m->set_name(std::string(shader));
  m->set_color(color);
  return m;
}

MeshRenderer& RenderTestHelper::add_mesh(std::string name, std::shared_ptr<Mesh> mesh,
                                         std::shared_ptr<Material> material, Vector3 position, Vector3 scale) {
  auto& o = SceneObject::create(std::move(name));
  o.transform().set_position(position);
  o.transform().set_local_scale(scale);
  o.add_component<MeshHolder>().shared_mesh = std::move(mesh);
  auto& r = o.add_component<MeshRenderer>();
  r.set_shared_material(std::move(material));
  return r;
}

}  // namespace engine::testing
