#pragma once
// Internal to the engine: what other engine libraries add to the glTF model
// import (the animation library turns the file's animations into clips).
#include <filesystem>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/prefab.h"

namespace tinygltf {
class Model;
}

namespace engine::detail {

struct ModelImport {
  const tinygltf::Model& model;
  const std::filesystem::path& file;
  // The "<stem>.model.json" sidecar as read (an empty object without one).
  const nlohmann::ordered_json& sidecar;
  Prefab& prefab;
  // The object each glTF node became; null for nodes outside the scene.
  const std::vector<SceneObject*>& node_objects;
};
using ModelImportStep = std::function<void(ModelImport&)>;

// Steps run in registration order after the prefab, meshes and materials
// are built; an exception from one is logged and the model still loads.
void add_model_import_step(ModelImportStep step);
std::vector<ModelImportStep>& model_import_steps();

// The elements of an accessor as floats (normalised integers scaled to 0..1),
// `components` per element; false when the accessor cannot be read safely.
bool read_gltf_accessor(const tinygltf::Model& model, int index, int components, std::vector<float>& out,
                        size_t& count);

}  // namespace engine::detail
