#pragma once
// Crests and portraits of other players drawn into render textures that
// texture widgets show, made through a dynamic texture manager so that a
// picture the graphics device loses is drawn again.
#include <memory>
#include <string>
#include <vector>

#include "shell/RenderTextureInterface.h"
#include "shell/CrestPreviewType.h"

namespace engine::ui {
class TextureWidget;
}

namespace ZarizadirEzoder {

class DynamicTextureManager;
class GamePanel;

namespace HeraldryTextures {

// The panel manager's texture manager, else the client's.
DynamicTextureManager& Manager(const GamePanel& panel);
// A texture of the widget's size with the crest drawn in the shape, shown
// by the widget (none without a widget).
std::shared_ptr<IRenderTexture> DrawCrest(engine::ui::TextureWidget* widget, const std::vector<int32_t>& attributes,
                                          CrestPreviewType shape, const std::string& name);
std::shared_ptr<IRenderTexture> DrawPortrait(engine::ui::TextureWidget* widget,
                                             const std::vector<int32_t>& attributes, const std::string& name);
// The widget shows the render texture (nothing changes for a texture
// without an engine texture, as in headless runs).
void Show(engine::ui::TextureWidget* widget, const std::shared_ptr<IRenderTexture>& texture);

}  // namespace HeraldryTextures
}  // namespace ZarizadirEzoder
