/*
 * Makes a button built from several parts behave as one. At start it looks up the ring, icon and
 * label below its own node and sends the ring's clicks to its own click component. Each update
 * then copies the enabled state to the ring and one shared colour to all parts.
 */
#include "ui/realm/SelectedCellOptionsButtonBehaviour.h"

#include "engine/core/registry.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tween.h"
#include "shell/UIButtonClick.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(SelectedCellOptionsButtonBehaviour, "SelectedCellOptionsButtonBehaviour", engine::Behaviour);

namespace {

// Accepts a null root and returns null for a missing node or component, so lookups need no checks
// in between.
template <class W>
W* Below(engine::Transform* root, std::string_view name) {
  engine::Transform* node = root ? TransformHelpers::FindIncludingInactive(root, name) : nullptr;
  return node ? node->scene_object()->get_component<W>() : nullptr;
}

}  // namespace

void SelectedCellOptionsButtonBehaviour::on_start() {
  engine::Transform* own = transform();
  engine::Transform* ring = own ? TransformHelpers::FindIncludingInactive(own, "Ring") : nullptr;
  if (ring) {
    m_ring = engine::Handle<engine::ui::Sprite>(ring->scene_object()->get_component<engine::ui::Sprite>());
    m_icon = engine::Handle<engine::ui::Sprite>(Below<engine::ui::Sprite>(ring, "Sprite"));
    if (auto* click = ring->scene_object()->get_component<UIButtonClick>()) {
      // Both kinds of click take the same path, so a press on a disabled ring still reaches this
      // node's click component.
      click->OnClicked = [this](engine::SceneObject& node) { OnComponentClicked(node); };
      click->OnClickedDisabled = [this](engine::SceneObject& node) { OnComponentClicked(node); };
    }
  }
  m_label = engine::Handle<engine::ui::Label>(Below<engine::ui::Label>(own, "Label"));
  m_started = true;
  UpdateColor();
}

void SelectedCellOptionsButtonBehaviour::on_update() {
  // Before the start step the part handles are empty, so there is nothing to update.
  if (m_started) UpdateColor();
}

void SelectedCellOptionsButtonBehaviour::OnComponentClicked(engine::SceneObject&) {
  if (auto* click = scene_object()->get_component<UIButtonClick>()) click->OnClick();
}

void SelectedCellOptionsButtonBehaviour::UpdateColor() {
  engine::SceneObject* own = scene_object();
  if (!own) return;
  const auto* button = own->get_component<engine::ui::Button>();
  engine::ui::Sprite* ring = m_ring.get();
  // The own button is the source and the ring follows; the setter is called only when the two
  // differ.
  if (ring && button)
    if (auto* ringButton = ring->scene_object()->get_component<engine::ui::Button>();
        ringButton && ringButton->is_enabled() != button->is_enabled())
      ringButton->set_is_enabled(button->is_enabled());
  // The colour the button's tween has reached, else the button's own.
  auto* widget = own->get_component<engine::ui::Widget>();
  // White is the fallback without a widget; an enabled tween overrides either colour with its
  // current value.
  engine::Color colour = widget ? widget->color : engine::Color::white();
  if (const auto* tween = own->get_component<engine::ui::ColorTween>(); tween && tween->enabled())
    colour = tween->value();
  // The own widget is in the list too, so it keeps the last tweened colour once the tween is
  // disabled.
  for (engine::ui::Widget* part : {static_cast<engine::ui::Widget*>(ring), static_cast<engine::ui::Widget*>(m_icon.get()),
                                   static_cast<engine::ui::Widget*>(m_label.get()), widget})
    if (part && part->color != colour) part->set_color(colour);
}

}  // namespace ZarizadirEzoder
