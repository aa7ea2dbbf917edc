#pragma once
// References from a prefab into another prefab: an object or component field
// written {"asset": "path"} instead of {"ref": id} points at the root object
// of the prefab at that path, or at that root's first component of the
// field's type. The prefab being read keeps the other one loaded for as long
// as it is loaded itself, so every copy made of it points at the same shared
// objects (a set of sprite models that several settings assets use, say).
// Instances do not keep it: whoever keeps instances of such a prefab keeps
// the prefab too. Scenes and data assets cannot hold these references.
// Shared by the field reader and the prefab reader only.
#include <string>

#include "engine/core/registry.h"

namespace engine::detail {

// The root object of the prefab {"asset": path} names, now kept by the prefab
// being read; null with a warning when it does not load. A ContentError when
// no prefab is being read or the prefab names itself.
Object* read_prefab_root_ref(const Json& j, ReadContext& ctx, const std::string& pointer);

}  // namespace engine::detail
