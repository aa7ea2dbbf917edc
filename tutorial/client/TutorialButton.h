#pragma once
// The interface buttons of the tutorial: they flash exactly as the flashing
// button does and add nothing of their own, so that interface templates can
// name them apart.
#include "shell/UIButtonClick.h"

namespace ZarizadirEzoder {

class TutorialButton : public FlashingButton {
 public:
  template <class V>
  void visit(V& v) {
    FlashingButton::visit(v);
  }
};

}  // namespace ZarizadirEzoder
