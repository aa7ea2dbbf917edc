#pragma once
// The toolkit's frame work and its free functions. The toolkit puts itself
// into the frame loop when its first root, panel, widget or event camera
// becomes active: input is read in the begin phase, pointer events are
// dispatched in the UI input phase, anchors and panel geometry are brought
// up to date in the UI layout phase.
#include <memory>

#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/render/material.h"

namespace engine::ui {

class UiSystem {
 public:
  // Installs the toolkit's frame hooks unless they are in place.
  static void ensure_frame_hooks();
  // Frame phase 3.
  static void dispatch_input();
  // Frame phase 8: panels for widgets that have none, roots' scales,
  // anchors, then every panel's geometry in panel-depth order.
  static void layout();
  // The material widgets draw with unless they name another: the resource
  // "UI/WidgetMaterial" when it exists, else one made from the widget shader.
  static std::shared_ptr<Material> default_material();
};

// Activates or deactivates; on activation every widget below is marked
// changed and its anchors are applied at once, so the layout is right in the
// same frame.
void set_active(SceneObject& object, bool active);
bool get_active(const SceneObject& object);
// Instantiates under the parent with the parent's layer (for the whole copy)
// and an identity local pose.
SceneObject* add_child(SceneObject& parent, const Prefab& prefab);
SceneObject* add_child(SceneObject& parent, const SceneObject& original);

}  // namespace engine::ui
