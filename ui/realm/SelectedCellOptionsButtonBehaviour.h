#pragma once
// On a ring-shaped option button: the ring ("Ring"), its picture (the
// ring's child "Sprite") and the name ("Label") take the button's colour as
// it tweens between its states every frame, the ring is enabled with the
// button, and a tap on the ring counts as a tap on the button.
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class Label;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class SelectedCellOptionsButtonBehaviour : public engine::Behaviour {
 public:
  void on_start() override;
  void on_update() override;
  // A tap on the ring, enabled or not: the button's own click.
  void OnComponentClicked(engine::SceneObject& node);
  void UpdateColor();

  template <class V>
  void visit(V&) {}

 private:
  engine::Handle<engine::ui::Sprite> m_ring;
  engine::Handle<engine::ui::Sprite> m_icon;
  engine::Handle<engine::ui::Label> m_label;
  bool m_started = false;
};

}  // namespace ZarizadirEzoder
