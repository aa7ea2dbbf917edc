#pragma once
// A toolkit button that also tells its owner when it is pressed and released
// (for controls that act while held rather than on a click).
#include <functional>

#include "engine/ui/controls.h"

namespace ZarizadirEzoder {

class UIButtonCustomOnPress : public engine::ui::Button {
 public:
  using OnPress = std::function<void(bool)>;

  void Setup(OnPress onPress) { m_onPress = std::move(onPress); }
  // The callback hears the press first; the button's own colours follow.
  void on_press(bool down) override;

 private:
  OnPress m_onPress;
};

}  // namespace ZarizadirEzoder
