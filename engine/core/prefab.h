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
  // Levels of objects from the root down, prefab instances included (a
  // lone root is 1).
  int depth() const { return depth_; }
  template <class T>
  T* get_component() const {
    return root_ ? root_->get_component<T>() : nullptr;
  }

  // Reads an engine.prefab/1 document. Throws ContentError naming `file` and
  // the JSON pointer of the first problem.
  static std::shared_ptr<Prefab> from_json(const Json& doc, const std::string& file);
  // Reads a file's contents; on failure logs the error and gives null.
  static std::shared_ptr<Prefab> load_file(const ResourceFile& file);

 private:
  std::unique_ptr<SceneObject> root_;
  int depth_ = 1;
};

// Reads an engine.asset/1 document into the registered DataAsset type it names.
std::shared_ptr<DataAsset> read_data_asset(const Json& doc, const std::string& file);

// Registers the ".prefab.json" and ".asset.json" loaders with Resources.
// Runs at start-up too; calling it again is harmless.
void register_content_loaders();

// Parses a JSON file as ordered JSON; throws ContentError on a syntax error
// or an unreadable file.
Json read_json_file(const std::filesystem::path& file, const std::string& label);
// Parses JSON text as ordered JSON; throws ContentError on a syntax error.
Json parse_json_text(std::string_view text, const std::string& label);

// The deepest object tree a prefab or scene file may hold (counting the
// levels that prefab instances bring), and the deepest nesting of arrays and
// objects a content JSON text may hold. Real trees are a few dozen levels
// deep; the bounds keep every reader and every walk over the trees (copies,
// destruction) far from the end of the stack.
inline constexpr int kMaxTreeDepth = 256;
inline constexpr int kMaxJsonDepth = 1024;

namespace detail {
// Builds detached object trees from prefab/scene nodes and resolves the
// {"ref": id} references between them once every node is read. A tree
// deeper than kMaxTreeDepth is refused with a ContentError.
class TreeReader {
 public:
  explicit TreeReader(ReadContext& ctx) : ctx_(ctx) {}
  std::unique_ptr<SceneObject> read_node(const Json& node, const std::string& pointer);
  void resolve();
  // The depth of the deepest tree read so far.
  int max_depth() const { return max_depth_; }

 private:
  void note_id(const Json& id, const std::string& pointer, Object* target);
  void read_pose(SceneObject& o, const Json& node, const std::string& pointer);
  // One node with its components but without its children.
  std::unique_ptr<SceneObject> read_object(const Json& node, const std::string& pointer, int depth);
  std::unique_ptr<SceneObject> read_prefab_instance(const Json& node, const std::string& pointer, int depth);
  // Each child is attached to `parent` before its own children are read, so
  // building a tree costs time in proportion to its size.
  void read_children(const Json& node, const std::string& pointer, SceneObject& parent, int depth);
  void reached(int depth, const std::string& pointer);

  ReadContext& ctx_;
  std::unordered_map<int64_t, Object*> ids_;
  int max_depth_ = 0;
};
}  // namespace detail

}  // namespace engine
