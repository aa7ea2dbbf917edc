#pragma once
// The render textures the setup panels draw a portrait or a crest into, and
// the texture widget that shows one.
#include <memory>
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
// Frees the texture; the widget stops showing it.
void Destroy(engine::ui::TextureWidget* widget, std::shared_ptr<IRenderTexture>& texture);
// The attribute values of a portrait or crest, empty when it has none.
std::vector<int32_t> Values(const PortraitConfig& portrait);
std::vector<int32_t> Values(const CrestConfig& crest);

}  // namespace ZarizadirEzoder::HeraldryPictures
