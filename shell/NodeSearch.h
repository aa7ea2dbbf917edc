#pragma once
// Finding a node of an instantiated interface by name.
#include <string_view>

#include "engine/core/object.h"

namespace ZarizadirEzoder {

// The first node of that name below `node` (never the node itself), inactive
// nodes included: all of the node's children are compared before any of
// their subtrees is searched, each child's subtree in order. Null for an
// absent node or when no node below bears the name.
engine::Transform* FindBelow(engine::Transform* node, std::string_view name);

}  // namespace ZarizadirEzoder
