#pragma once
// The interface's clickable-button behaviour, as far as the shell needs it:
// the click callback a message bar sets, and the virtual click the button
// scripts call. Press handling and the widget toolkit's own events arrive with
// the interface framework, which extends this class.
#include <functional>

#include "engine/core/object.h"

namespace ZarizadirEzoder {

class UIButtonClick : public engine::Behaviour {
 public:
  // Called with the button's scene object on every click.
  std::function<void(engine::SceneObject&)> OnClicked;

  // Clicks the button: the callback first, then the application singleton's
  // global click handler (when the singleton exists).
  virtual void OnClick();

  template <class V>
  void visit(V&) {}
};

}  // namespace ZarizadirEzoder
