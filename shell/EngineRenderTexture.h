#pragma once
// The shell's render textures on the engine's renderer, and the graphics
// device over the engine's renderer and quality settings, which the
// application installs once the renderer is attached.
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "shell/ClientServices.h"
#include "shell/RenderTextureInterface.h"

namespace ZarizadirEzoder {

class EngineRenderTexture final : public IRenderTexture {
 public:
  EngineRenderTexture(int width, int height, int depthBits = 24);
  // Takes over a texture already made.
  explicit EngineRenderTexture(std::unique_ptr<engine::RenderTexture> texture);

  bool IsCreated() const override;
  void Release() override;
  void Destroy() override;
  void SetName(std::string name) override;
  const std::string& Name() const override { return m_name; }

  // Null once destroyed.
  engine::RenderTexture* Texture() const { return m_texture.get(); }
  // Shared with whoever shows it: a widget keeps showing a texture this one
  // has let go of until the widget is given another.
  const std::shared_ptr<engine::RenderTexture>& SharedTexture() const { return m_texture; }

 private:
  std::shared_ptr<engine::RenderTexture> m_texture;
  std::string m_name;
};

// The engine texture a widget shows of a render texture; none for a texture
// without one (headless runs). The widget shares the engine texture itself,
// so destroying the render texture (its panel going away) never leaves the
// widget drawing a freed one.
inline std::shared_ptr<engine::Texture> WidgetTextureOf(const std::shared_ptr<IRenderTexture>& texture) {
  auto* engineTexture = dynamic_cast<EngineRenderTexture*>(texture.get());
  if (!engineTexture) return nullptr;
  return engineTexture->SharedTexture();
}

// The engine as the graphics device: render textures, the screen as render
// target again, the quality values of the per-quality settings and vertical
// sync.
class EngineGraphicsDevice final : public IGraphicsDevice {
 public:
  void ApplyGraphicsQuality(const GraphicsQualitySettings& settings) override;
  void SetVSync(bool on) override;
  std::shared_ptr<IRenderTexture> CreateRenderTexture(int width, int height) override;
  void ClearRenderTarget() override;
};

}  // namespace ZarizadirEzoder
