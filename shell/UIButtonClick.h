#pragma once
// The interface's clickable-button behaviour, as far as the shell needs it:
// the click callback a message bar sets, and the virtual click the button
// scripts call. The widget toolkit delivers its clicks to OnClick; press
// handling arrives with the interface framework, which extends this class.
#include <functional>

#include "engine/core/object.h"
#include "engine/ui/events.h"

namespace ZarizadirEzoder {

class UIButtonClick : public engine::Behaviour, public engine::ui::PointerHandler {
 public:
  // Called with the button's scene object on every click.
  std::function<void(engine::SceneObject&)> OnClicked;
  // Set by every click; the realm scene reads and clears it.
  static inline bool WasAnyButtonClicked = false;

  // Clicks the button: the callback first, then the application singleton's
  // global click handler (when the singleton exists).
  virtual void OnClick();
  // The toolkit's click of the object.
  void on_click() override { OnClick(); }

  template <class V>
  void visit(V&) {}
};

}  // namespace ZarizadirEzoder
