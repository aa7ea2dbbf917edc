#pragma once
// Static models from glTF 2.0 (.glb, .gltf): a prefab whose objects keep the
// file's node names (unnamed nodes are "node<index>"), under a root named
// after the file stem. Mesh primitives become sub-meshes, glTF materials
// become materials (or the assets the "<stem>.model.json" sidecar maps them
// to). Converted from glTF's right-handed axes: z is negated, winding
// reversed, v flipped.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/prefab.h"

namespace engine {

// Null (logged) when the file cannot be read. `resource_path` locates the
// sidecar and the files the model refers to.
std::shared_ptr<Prefab> load_model(const ResourceFile& file, std::string_view resource_path);

// Registers ".glb" and ".gltf" with Resources; harmless to repeat.
void register_model_loaders();

}  // namespace engine
