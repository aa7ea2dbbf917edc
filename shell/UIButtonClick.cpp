#include "shell/UIButtonClick.h"

#include "engine/core/registry.h"
#include "engine/ui/controls.h"
#include "shell/Client.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(UIButtonClick, "UIButtonClick", engine::Behaviour);

void UIButtonClick::OnClick() {
  engine::SceneObject* object = scene_object();
  if (!object) return;
  WasAnyButtonClicked = true;
  auto* button = object->get_component<engine::ui::Button>();
  if (!button || button->is_enabled()) {
    if (OnClicked) OnClicked(*object);
  } else if (OnClickedDisabled) {
    OnClickedDisabled(*object);
  }
  if (Client::HasInstance()) Client::Instance().GlobalOnButtonClicked(object);
}

}  // namespace ZarizadirEzoder
