#include "ui/panels/army/HeraldryPictures.h"

#include "shell/ClientServices.h"
#include "shell/CrestGenerator.h"
#include "shell/EngineRenderTexture.h"
#include "shell/PortraitGenerator.h"

namespace ZarizadirEzoder::HeraldryPictures {

namespace {
constexpr int kFallbackSize = 256;
}

std::shared_ptr<IRenderTexture> MakePortraitTexture() {
  ClientServices& services = ClientServices::Get();
  if (auto* generator = dynamic_cast<PortraitGenerator*>(&*services.Portraits)) {
    const engine::Vector2 size = generator->TargetTextureDimensions();
    if (size.x >= 1 && size.y >= 1) return generator->CreateRenderTexture();
  }
  return services.Graphics->CreateRenderTexture(kFallbackSize, kFallbackSize);
}

std::shared_ptr<IRenderTexture> MakeCrestTexture() {
  ClientServices& services = ClientServices::Get();
  if (auto* generator = dynamic_cast<CrestGenerator*>(&*services.Crests)) {
    const engine::Vector2 size = generator->TargetTextureDimensions();
    if (size.x >= 1 && size.y >= 1) return generator->CreateRenderTexture();
  }
  return services.Graphics->CreateRenderTexture(kFallbackSize, kFallbackSize);
}

void Show(engine::ui::TextureWidget* widget, const std::shared_ptr<IRenderTexture>& texture) {
  if (!widget || !texture) return;
  auto* engineTexture = dynamic_cast<EngineRenderTexture*>(texture.get());
  if (!engineTexture || !engineTexture->Texture()) return;
  widget->set_main_texture(std::shared_ptr<engine::Texture>(texture, engineTexture->Texture()));
}

void Destroy(engine::ui::TextureWidget* widget, std::shared_ptr<IRenderTexture>& texture) {
  if (!texture) return;
  if (widget) widget->set_main_texture(nullptr);
  if (texture->IsCreated()) texture->Release();
  texture->Destroy();
  texture.reset();
}

std::vector<int32_t> Values(const PortraitConfig& portrait) {
  return portrait.AttributeValues ? *portrait.AttributeValues : std::vector<int32_t>{};
}

std::vector<int32_t> Values(const CrestConfig& crest) {
  return crest.AttributeValues ? *crest.AttributeValues : std::vector<int32_t>{};
}

}  // namespace ZarizadirEzoder::HeraldryPictures
