#include "shell/EngineRenderTexture.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/render/graphics.h"
#include "shell/ClientHooks.h"

namespace ZarizadirEzoder {

EngineRenderTexture::EngineRenderTexture(int width, int height, int depthBits)
    : m_texture(std::make_unique<engine::RenderTexture>(width, height, depthBits)) {
  m_texture->create();
}

bool EngineRenderTexture::IsCreated() const { return m_texture && m_texture->is_created(); }

void EngineRenderTexture::Release() {
  if (m_texture) m_texture->release();
}

void EngineRenderTexture::Destroy() {
  if (!m_texture) return;
  if (engine::Graphics::render_target() == m_texture.get()) engine::Graphics::set_render_target(nullptr);
  m_texture.reset();
}

void EngineRenderTexture::SetName(std::string name) {
  m_name = std::move(name);
  if (m_texture) m_texture->set_name(m_name);
}

void InstallRendererHooks() {
  RenderTargets::SetClearActiveHook([] { engine::Graphics::set_render_target(nullptr); });
  ClientHooks::Get().CreateRenderTexture = [](int width, int height) -> std::shared_ptr<IRenderTexture> {
    return std::make_shared<EngineRenderTexture>(width, height);
  };
  ClientHooks::Get().SetVSync = [](bool on) {
    if (!engine::Application::window().set_vsync(on))
      engine::log::info("vertical sync {} is not available on this display", on ? "on" : "off");
  };
}

}  // namespace ZarizadirEzoder
