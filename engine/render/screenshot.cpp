#include "engine/render/screenshot.h"

#include "engine/render/camera.h"
#include "engine/render/graphics.h"

namespace engine {

void render_cameras_into(RenderTexture& target, std::initializer_list<Camera*> cameras) {
  // The cameras hold their targets as shared assets; the texture here is
  // lent for one render, so it is wrapped without taking ownership.
  const std::shared_ptr<RenderTexture> lent(std::shared_ptr<void>(), &target);
  RenderTexture* const screen_target = Graphics::render_target();
  for (Camera* camera : cameras) {
    if (!camera) continue;
    AssetRef<RenderTexture> remembered = camera->target;
    camera->target = lent;
    camera->render();
    camera->target = std::move(remembered);
  }
  Graphics::set_render_target(screen_target);
}

std::unique_ptr<RenderTexture> take_screenshot(std::initializer_list<Camera*> cameras) {
  auto texture = std::make_unique<RenderTexture>(Graphics::screen_width(), Graphics::screen_height(), 32,
                                                 RenderTextureFormat::ARGB32);
  if (!texture->create()) return nullptr;
  render_cameras_into(*texture, cameras);
  return texture;
}

}  // namespace engine
