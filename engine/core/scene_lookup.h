#pragma once
// What a search of the scenes finds, for the parts of the engine that keep
// lists of their objects instead of walking the scenes (the renderer, the
// physics): the same rule a walk applies.
namespace engine {
class Component;
}

namespace engine::detail {

// A component not waiting for destruction on an object active in the
// hierarchy of a loaded scene, not hidden from lookups (and not of a
// prefab's prototype tree).
bool findable(const Component& c);

}  // namespace engine::detail
