/*
 * Forwards the shell's requests to the widget toolkit and keeps no state of its own: it writes the
 * static event camera and the interface root's component, and hands scale and time texts to helper
 * classes. The two root methods treat a transform without a root component as nothing to do.
 */
#include "ui/framework/InterfaceToolkit.h"

#include "engine/ui/events.h"
#include "engine/ui/widget.h"
#include "shell/StringHelpers.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

void InterfaceToolkit::ResetUIScale() {
  VistraHelpers::ResetUIScale();
}

void InterfaceToolkit::SetFallThroughReceiver(engine::SceneObject& receiver) {
  engine::ui::EventCamera::fall_through = engine::Handle<engine::SceneObject>(&receiver);
}

void InterfaceToolkit::FixUIRootHeight(engine::Transform& uiRoot, int height) {
  auto* root = uiRoot.scene_object()->get_component<engine::ui::Root>();
  if (!root) return;
  // All three heights get the same value, so the range has no room to vary; update_scale comes
  // last to use them.
  root->manual_height = height;
  root->minimum_height = height;
  root->maximum_height = height;
  root->update_scale();
}

std::optional<float> InterfaceToolkit::UIRootActiveHeight(engine::Transform& uiRoot) {
  auto* root = uiRoot.scene_object()->get_component<engine::ui::Root>();
  if (!root) return std::nullopt;
  return static_cast<float>(root->active_height());
}

PointerState InterfaceToolkit::CurrentPointer() {
  using engine::ui::EventCamera;
  return {EventCamera::current_touch_id, EventCamera::current_scheme == engine::ui::ControlScheme::mouse,
          EventCamera::last_event_position};
}

std::string InterfaceToolkit::FormatTimePartial(float seconds, TimeHelpers::TimeFormat format) {
  return StringHelpers::FormatTimePartialUnlocalized(seconds, format);
}

}  // namespace ZarizadirEzoder
