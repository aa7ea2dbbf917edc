#pragma once
// The render textures the setup panels draw a portrait or a crest into, and
// the texture widget that shows one.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/sprite.h"
#include "shell/RenderTextureInterface.h"
#include "tuning/CrestConfig.h"
#include "quests/shared/PortraitConfig.h"

namespace ZarizadirEzoder::HeraldryPictures {

// A texture of the portrait compositor's size (the graphics device's
// 256 x 256 without that compositor); none without a device.
std::shared_ptr<IRenderTexture> MakePortraitTexture();
// A texture of the crest compositor's size (256 x 256 without it).
std::shared_ptr<IRenderTexture> MakeCrestTexture();
// The widget shows the texture; a texture without an engine texture (a
// headless one) leaves the widget's picture as it was.
void Show(engine::ui::TextureWidget* widget, const std::shared_ptr<IRenderTexture>& texture);
// Every pixel of the texture transparent black, so what the compositor
// leaves uncovered shows the panel behind it (nothing without a device).
void ClearToTransparent(IRenderTexture* texture);
// The display materials of the composed pictures: the portrait widget
// draws through its own copy, the crest widget through the shared one.
inline constexpr std::string_view PortraitCompositeMaterialPath = "Avatar/Materials/CompositeMaterial";
inline constexpr std::string_view CrestCompositeMaterialPath = "Crest/Materials/CR_CompositeMaterial";
void UsePortraitCompositeMaterial(engine::ui::TextureWidget* widget);
void UseCrestCompositeMaterial(engine::ui::TextureWidget* widget);
// Frees the texture; the widget stops showing it.
void Destroy(engine::ui::TextureWidget* widget, std::shared_ptr<IRenderTexture>& texture);
// The attribute values of a portrait or crest, empty when it has none.
std::vector<int32_t> Values(const PortraitConfig& portrait);
std::vector<int32_t> Values(const CrestConfig& crest);

}  // namespace ZarizadirEzoder::HeraldryPictures
