/*
 * Looks up a transform by name with a recursive search.
 */
#include "shell/NodeSearch.h"

namespace ZarizadirEzoder {

engine::Transform* FindBelow(engine::Transform* node, std::string_view name) {
  if (!node) return nullptr;
  for (int i = 0; i < node->child_count(); ++i)
    if (engine::Transform* child = node->get_child(i); child->scene_object()->name() == name) return child;
  // A direct child thus wins over a deeper namesake under an earlier sibling.
  for (int i = 0; i < node->child_count(); ++i)
    if (engine::Transform* found = FindBelow(node->get_child(i), name)) return found;
  return nullptr;
}

}  // namespace ZarizadirEzoder
