#pragma once
// Prefabs (engine.prefab/1): prototype object trees that sit in no scene and
// never get hooks. Settings assets are prefabs whose root carries the settings
// component; their components can be read without instantiating.
// Data assets (engine.asset/1): records that are not scene objects.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"

namespace engine {

class Prefab : public Asset {
 public:
  Prefab();
  ~Prefab() override;

  SceneObject* root() const { return root_.get(); }
  template <class T>
  T* get_component() const {
    return root_ ? root_->get_component<T>() : nullptr;
  }

  // Reads an engine.prefab/1 document. Throws ContentError naming `file` and
  // the JSON pointer of the first problem.
  static std::shared_ptr<Prefab> from_json(const Json& doc, const std::string& file);
  // Reads a file; on failure logs the error and gives null.
  static std::shared_ptr<Prefab> load_file(const std::filesystem::path& file);

 private:
  std::unique_ptr<SceneObject> root_;
};

// Reads an engine.asset/1 document into the registered DataAsset type it names.
std::shared_ptr<DataAsset> read_data_asset(const Json& doc, const std::string& file);

// Registers the ".prefab.json" and ".asset.json" loaders with Resources.
// Runs at start-up too; calling it again is harmless.
void register_content_loaders();

// Parses a JSON file as ordered JSON; throws ContentError on a syntax error
// or an unreadable file.
Json read_json_file(const std::filesystem::path& file, const std::string& label);

namespace detail {
// Builds detached object trees from prefab/scene nodes and resolves the
// {"ref": id} references between them once every node is read.
class TreeReader {
 public:
  explicit TreeReader(ReadContext& ctx) : ctx_(ctx) {}
  std::unique_ptr<SceneObject> read_node(const Json& node, const std::string& pointer);
  void resolve();

 private:
  void note_id(const Json& id, const std::string& pointer, Object* target);
  void read_pose(SceneObject& o, const Json& node, const std::string& pointer);
  std::unique_ptr<SceneObject> read_prefab_instance(const Json& node, const std::string& pointer);

  ReadContext& ctx_;
  std::unordered_map<int64_t, Object*> ids_;
};
}  // namespace detail

}  // namespace engine
