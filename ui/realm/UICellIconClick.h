#pragma once
// A button behaviour for icon templates whose click stands for a tap on
// the icon's cell: the realm state handles the tap as a finger lifted on
// that cell, with the icon as the button. The usual click guards do not
// apply.
#include "shell/UIButtonClick.h"

namespace ZarizadirEzoder {

class ClientRealmState;

class UICellIconClick : public UIButtonClick {
 public:
  // Finds the realm state of the realm scene controller on the main camera.
  void OnClick() override;
  // The tap on the icon's cell; nothing when the icon belongs to no cell.
  void TapCell(ClientRealmState& state);
  template <class V>
  void visit(V& v) {
    UIButtonClick::visit(v);
  }
};

}  // namespace ZarizadirEzoder
