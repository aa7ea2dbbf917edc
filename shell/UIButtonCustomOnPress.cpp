#include "shell/UIButtonCustomOnPress.h"

#include "engine/core/registry.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(UIButtonCustomOnPress, "UIButtonCustomOnPress", engine::ui::Button);

void UIButtonCustomOnPress::on_press(bool down) {
  if (m_onPress) m_onPress(down);
  engine::ui::Button::on_press(down);
}

}  // namespace ZarizadirEzoder
