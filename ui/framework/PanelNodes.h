#pragma once
// Small helpers of the panels that bind their template's nodes by name: each
// takes an absent node or widget as nothing to do.
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder::PanelNodes {

// The node of that name or path below the root, inactive ones included.
inline engine::Transform* Find(engine::Transform* root, std::string_view name) {
  return root ? TransformHelpers::FindIncludingInactive(root, name) : nullptr;
}

// The component of the node of that name below the root.
template <class C>
C* ComponentAt(engine::Transform* root, std::string_view name) {
  engine::Transform* node = Find(root, name);
  return node ? node->scene_object()->get_component<C>() : nullptr;
}

// Shows or hides a node, touching it only when that changes something.
inline void ShowNode(engine::Transform* node, bool show) {
  if (node && node->scene_object()->self_active() != show) node->scene_object()->set_active(show);
}
inline void ShowNode(engine::Component* component, bool show) {
  if (component) ShowNode(component->transform(), show);
}

inline void SetText(engine::ui::Label* label, const std::string& text) {
  if (label) label->set_text(text);
}

}  // namespace ZarizadirEzoder::PanelNodes
