#pragma once
// Showing an off-screen picture (a portrait, a crest) on a texture widget.
#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "shell/EngineRenderTexture.h"
#include "shell/RenderTextureInterface.h"

namespace ZarizadirEzoder::RenderTextureWidgets {

// The widget shows the texture; a texture with no engine picture leaves it as it was.
inline void Show(engine::ui::TextureWidget* widget, const std::shared_ptr<IRenderTexture>& texture) {
  if (!widget) return;
  if (auto engineTexture = WidgetTextureOf(texture)) widget->set_main_texture(std::move(engineTexture));
}

// The widget shows nothing (before its texture is freed).
inline void Clear(engine::ui::TextureWidget* widget) {
  if (widget) widget->set_main_texture(nullptr);
}

}  // namespace ZarizadirEzoder::RenderTextureWidgets
