/*
 * Creates, shows, clears and frees the offscreen textures that portraits and crests are composed
 * into. The functions keep no state: the owner holds the shared pointer, gets it from a Make
 * function, hands it to Show and finally passes it to Destroy. The remaining helpers pick the
 * widget's display material and unpack attribute values.
 */
#include "ui/panels/army/HeraldryPictures.h"

#include "engine/core/resources.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "shell/ClientServices.h"
#include "shell/CrestGenerator.h"
#include "shell/EngineRenderTexture.h"
#include "shell/HeraldryDrawing.h"
#include "shell/PortraitGenerator.h"
#include "ui/framework/RenderTextureWidgets.h"

namespace ZarizadirEzoder::HeraldryPictures {

namespace {
constexpr int kFallbackSize = 256;
}

std::shared_ptr<IRenderTexture> MakePortraitTexture() {
  ClientServices& services = ClientServices::Get();
  // The compositor's own texture is used only if the service is the concrete generator and reports
  // at least 1 x 1; a size of 0 x 0 falls through to the fallback. The crest version works the
  // same way.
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
  RenderTextureWidgets::Show(widget, texture);
}

void ClearToTransparent(IRenderTexture* texture) {
  auto* engineTexture = dynamic_cast<EngineRenderTexture*>(texture);
  // A null pointer also ends here, since the cast of null is null.
  if (!engineTexture || !engineTexture->Texture() || !engine::Graphics::available()) return;
  // The current target is restored afterwards, so later drawing does not land in this texture.
  engine::RenderTexture* previous = engine::Graphics::render_target();
  engine::Graphics::set_render_target(engineTexture->Texture());
  engine::Graphics::clear(false, true, {0, 0, 0, 0});
  engine::Graphics::set_render_target(previous);
}

void UsePortraitCompositeMaterial(engine::ui::TextureWidget* widget) {
  if (!widget || !engine::Resources::initialized()) return;
  if (std::shared_ptr<engine::Material> own = InstantiateHeraldryMaterial(PortraitCompositeMaterialPath))
    widget->set_material(std::move(own));
}

void UseCrestCompositeMaterial(engine::ui::TextureWidget* widget) {
  if (!widget || !engine::Resources::initialized()) return;
  // This material is shared, so a property changed on it for one widget would show on others using
  // it.
  if (auto shared = engine::Resources::load<engine::Material>(CrestCompositeMaterialPath))
    widget->set_material(std::move(shared));
}

void Destroy(engine::ui::TextureWidget* widget, std::shared_ptr<IRenderTexture>& texture) {
  if (!texture) return;
  // The widget lets go first, so it never points at a freed texture. The reset clears the caller's
  // own pointer, which makes a second call return at once.
  RenderTextureWidgets::Clear(widget);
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
