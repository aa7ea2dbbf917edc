#include "shell/UIButtonClick.h"

#include "engine/core/registry.h"
#include "shell/Client.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(UIButtonClick, "UIButtonClick", engine::Behaviour);

void UIButtonClick::OnClick() {
  engine::SceneObject* object = scene_object();
  if (!object) return;
  WasAnyButtonClicked = true;
  if (OnClicked) OnClicked(*object);
  if (Client::HasInstance()) Client::Instance().GlobalOnButtonClicked(object);
}

}  // namespace ZarizadirEzoder
