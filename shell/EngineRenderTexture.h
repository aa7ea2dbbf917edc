#pragma once
// The shell's render textures on the engine's renderer, and the one call that
// connects the shell's graphics hooks (dynamic textures, the active render
// target, vertical sync) to it once the renderer is attached.
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "shell/RenderTextureInterface.h"

namespace ZarizadirEzoder {

class EngineRenderTexture final : public IRenderTexture {
 public:
  EngineRenderTexture(int width, int height, int depthBits = 24);

  bool IsCreated() const override;
  void Release() override;
  void Destroy() override;
  void SetName(std::string name) override;
  const std::string& Name() const override { return m_name; }

  // Null once destroyed.
  engine::RenderTexture* Texture() const { return m_texture.get(); }

 private:
  std::unique_ptr<engine::RenderTexture> m_texture;
  std::string m_name;
};

// Connects the shell's graphics hooks to the engine: render textures, the
// screen as render target again, the quality values of the per-quality
// settings and vertical sync. Called once the renderer is attached to the
// application.
void InstallRendererHooks();

}  // namespace ZarizadirEzoder
