/*
 * Two components share one PNG on disk. At start the writer blends stripes into a copy of its
 * input, encodes that copy and writes it under the resources root, then puts the unstriped input
 * on its own object's material. The reader loads the same file through the resources and puts it
 * on its material. Nothing here orders the two, so the reader gets whatever the load returns at
 * that moment.
 */
#include "render/scene/DynamicTextureTest.h"

#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(DynamicTextureWrite, "DynamicTextureWrite", engine::Behaviour);
ENGINE_COMPONENT(DynamicTextureRead, "DynamicTextureRead", engine::Behaviour);

std::filesystem::path DynamicTextureWrite::OutputPath() {
  return engine::Resources::resources_root() / "_RenderTextures" / "TestTexture.png";
}

std::shared_ptr<engine::Texture2D> DynamicTextureWrite::Striped(const engine::Texture2D& input) {
  const int w = input.width(), h = input.height();
  if (w <= 0 || h <= 0) return nullptr;
  auto out = std::make_shared<engine::Texture2D>(w, h);
  const engine::Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Bands are 25, 26, 25 and 26 pixels wide along x + y: pixel (60, 50) gives 110 % 102 = 8,
      // plain red; (30, 30) gives 60, halfway to blue.
      const int k = (x + y) % 102;
      const float towards = k < 25 ? 0.0f : k < 51 ? 0.25f : k < 76 ? 0.5f : 0.75f;
      const engine::Color stripe = engine::lerp(red, blue, towards);
      out->set_pixel(x, y, engine::lerp(input.get_pixel(x, y), stripe, 0.5f));
    }
  out->apply(false);
  return out;
}

void DynamicTextureWrite::on_start() {
  const engine::Texture2D* input = InputTexture.get();
  if (!input) return;
  if (const auto striped = Striped(*input)) {
    const std::filesystem::path path = OutputPath();
    std::error_code error;
    // With the error code this does not throw; a directory that could not be made shows up as a
    // failed open below.
    std::filesystem::create_directories(path.parent_path(), error);
    const std::vector<uint8_t> png = striped->encode_png();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Also reached when the open failed, as the stream is then already in a failed state.
    if (!file) engine::log::warning("DynamicTextureWrite: could not write {}", path.string());
  }
  if (auto* renderer = scene_object()->get_component<engine::Renderer>())
    if (engine::Material* material = renderer->material())
      material->set_main_texture(InputTexture);
}

void DynamicTextureRead::on_start() {
  auto* renderer = scene_object()->get_component<engine::Renderer>();
  engine::Material* material = renderer ? renderer->material() : nullptr;
  if (!material) return;
  // Names the file of OutputPath relative to the resources root and without its extension; change
  // both together.
  const auto texture = engine::Resources::load<engine::Texture2D>("_RenderTextures/TestTexture");
  material->set_main_texture(texture);
}

}  // namespace ZarizadirEzoder
