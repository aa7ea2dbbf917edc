#pragma once
// The interface's clickable-button behaviour, as far as the shell and the
// panel base need it: the id and the click handlers a panel hooks in, and
// the virtual click the button scripts call. The widget toolkit delivers its
// clicks to OnClick; press handling arrives with the interface framework,
// which extends this class.
#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/ui/events.h"

namespace ZarizadirEzoder {

class UIButtonClick : public engine::Behaviour, public engine::ui::PointerHandler {
 public:
  // A click handler; it gets the button's scene object.
  using Clicked = std::function<void(engine::SceneObject&)>;

  // Set by the panel that initialises the button.
  int32_t ID = 0;
  // Called on a click of an enabled button (or of an object without a
  // toolkit button).
  Clicked OnClicked;
  // Called on a click of a button whose toolkit button is disabled.
  Clicked OnClickedDisabled;
  // Set by every click; the realm scene reads and clears it.
  static inline bool WasAnyButtonClicked = false;

  // Clicks the button: the handler for its enabled or disabled state first,
  // then the application singleton's global click handler (when the
  // singleton exists).
  virtual void OnClick();
  // The toolkit's click of the object.
  void on_click() override { OnClick(); }

  template <class V>
  void visit(V&) {}
};

}  // namespace ZarizadirEzoder
