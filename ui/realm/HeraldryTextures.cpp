/*
 * Draws a crest or portrait into a new render texture sized to a widget and hands it to that
 * widget. DrawCrest and DrawPortrait share one path: MakeTexture, the matching render service,
 * then Show. They return the texture so that a caller can hold it or pass it to the manager from
 * Manager.
 */
#include "ui/realm/HeraldryTextures.h"

#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "shell/DynamicTexture.h"
#include "shell/EngineRenderTexture.h"
#include "ui/framework/GamePanel.h"
#include "ui/framework/PanelManager.h"

namespace ZarizadirEzoder::HeraldryTextures {

namespace {

std::shared_ptr<IRenderTexture> MakeTexture(engine::ui::TextureWidget* widget, const std::string& name) {
  if (!widget) return nullptr;
  // Sides are raised to at least 1, so a widget of 0 by 40 gets a 1 by 40 texture.
  std::shared_ptr<IRenderTexture> texture =
      ClientServices::Get().Graphics->CreateRenderTexture(std::max(1, widget->width()), std::max(1, widget->height()));
  if (texture) texture->SetName(name);
  return texture;
}

}  // namespace

// A texture should be destroyed through the same manager that created it, so callers use this
// lookup for both.
DynamicTextureManager& Manager(const GamePanel& panel) {
  if (DynamicTextureManager* own = panel.PanelManager().DynamicTextures()) return *own;
  return Client::Instance().CrestTextures();
}

void Show(engine::ui::TextureWidget* widget, const std::shared_ptr<IRenderTexture>& texture) {
  auto* engineTexture = dynamic_cast<EngineRenderTexture*>(texture.get());
  if (!widget || !engineTexture || !engineTexture->Texture()) return;
  // This shared pointer points at the engine texture but shares ownership of the render texture,
  // which therefore lives as long as the widget holds it.
  widget->set_main_texture(std::shared_ptr<engine::Texture>(texture, engineTexture->Texture()));
}

std::shared_ptr<IRenderTexture> DrawCrest(engine::ui::TextureWidget* widget, const std::vector<int32_t>& attributes,
                                          CrestPreviewType shape, const std::string& name) {
  std::shared_ptr<IRenderTexture> texture = MakeTexture(widget, name);
  if (!texture) return nullptr;
  ClientServices::Get().Crests->RenderCrest(*texture, attributes, shape);
  Show(widget, texture);
  return texture;
}

std::shared_ptr<IRenderTexture> DrawPortrait(engine::ui::TextureWidget* widget,
                                             const std::vector<int32_t>& attributes, const std::string& name) {
  std::shared_ptr<IRenderTexture> texture = MakeTexture(widget, name);
  if (!texture) return nullptr;
  ClientServices::Get().Portraits->RenderPortrait(*texture, attributes);
  Show(widget, texture);
  return texture;
}

}  // namespace ZarizadirEzoder::HeraldryTextures
