#pragma once
// Scenes: named sets of root objects. One scene is active (new objects go
// there); a persistent scene holds what must survive single loads.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"

namespace engine {

class SceneObject;

#define ENGINE_LOAD_MODE_VALUES(V, A) V(single) V(additive)
ENGINE_ENUM(LoadMode, int, ENGINE_LOAD_MODE_VALUES)

class Scene {
 public:
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  // Root objects in order, inactive ones included.
  std::vector<SceneObject*> roots() const;
  int root_count() const { return static_cast<int>(roots_.size()); }
  bool is_loaded() const { return loaded_; }
  bool is_persistent() const { return persistent_; }
  // The scene file's "render_settings", kept as written.
  const nlohmann::ordered_json& render_settings() const { return render_settings_; }

 private:
  friend struct ObjectWorld;
  friend class Scenes;
  friend class Transform;
  friend class SceneObject;
  explicit Scene(std::string name);

  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  bool loaded_ = true;
  bool persistent_ = false;
  nlohmann::ordered_json render_settings_;
};

class Scenes {
 public:
  // Builds a scene by code: called with the new scene already active.
  using Builder = std::function<void(Scene&)>;

  // Both are carried out at the end of the frame, in the order asked.
  // single: every object of every loaded scene except the persistent one is
  // destroyed, then content/scenes/<name>.scene.json (or the builder
  // registered under that name) is built and made active.
  // additive: the scene is built and added; the active scene stays.
  // An unknown name is logged and changes nothing.
  static void load(std::string name, LoadMode mode = LoadMode::single);
  static void unload(std::string name);

  static Scene& active();
  // Loaded scenes in load order, the persistent one left out.
  static std::vector<Scene*> loaded();
  static Scene* find_loaded(std::string_view name);
  static Scene& persistent();

  // After a scene was built and its hooks ran.
  static Event<Scene&, LoadMode>& on_loaded();

  // Registers a scene built by code; it wins over a file of the same name.
  static void register_scene(std::string name, Builder builder);
  static void unregister_scene(std::string_view name);
  // A registered builder or a file under the content root's scenes/ folder.
  static bool exists(std::string_view name);
  // Every known scene name, registered builders and scene files together, sorted.
  static std::vector<std::string> available();

  // Reads a scene file strictly without building it (the content checker).
  // Throws ContentError naming the file and the JSON pointer of the first problem.
  static void check_file(const std::filesystem::path& file);
  static void check_json(const nlohmann::ordered_json& doc, const std::string& label);

  // Frame phase "end": carries out the pending requests.
  static void process_requests();
  static bool has_pending_requests();
};

}  // namespace engine
