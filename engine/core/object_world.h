#pragma once
// Internal to the engine core: the one world of live objects, scenes and
// lifecycle lists behind object.h and scene.h. Not for game code.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

struct ObjectWorld {
  struct EnabledEntry {
    Handle<Behaviour> handle;
    uint64_t seq;
  };
  struct PendingDestroy {
    Handle<Object> target;
    double due;
  };
  struct SceneRequest {
    bool load;
    std::string name;
    LoadMode mode;
  };

  std::vector<std::unique_ptr<Scene>> scenes;      // loaded, in load order
  std::unique_ptr<Scene> persistent;
  Scene* active = nullptr;
  std::vector<std::unique_ptr<Scene>> unloaded;    // kept so Scene pointers stay readable
  std::vector<EnabledEntry> enabled;
  size_t stale_enabled = 0;
  std::vector<Handle<Behaviour>> start_queue;
  std::vector<PendingDestroy> destroys;
  std::vector<SceneRequest> scene_requests;
  uint64_t next_seq = 0;
  // Enabling order at the start of this frame's start phase: behaviours
  // enabled later in the frame are first driven in the next one.
  uint64_t frame_seq_limit = 0;

  static ObjectWorld& get();
  // Frees every object and scene without hooks, and starts an empty untitled
  // active scene.
  static void reset();

  // ---- hierarchy plumbing (no hooks)
  static std::unique_ptr<SceneObject> new_object(std::string name);
  static std::unique_ptr<SceneObject> detach(SceneObject& o);
  // Appends (or inserts at index) under parent, or as a root of scene.
  static void attach(std::unique_ptr<SceneObject> o, Transform* parent, Scene* scene, int index = -1);
  static void set_scene(SceneObject& o, Scene* scene);
  static void set_prototype(SceneObject& o, bool prototype);
  static void add_component_quiet(SceneObject& o, std::unique_ptr<Component> c);
  static void collect_behaviours(SceneObject& root, std::vector<Handle<Behaviour>>& out);
  static std::unique_ptr<SceneObject> clone_tree(const SceneObject& src,
                                                 std::unordered_map<const Object*, Object*>& map);
  static void remap_tree(SceneObject& root, const std::unordered_map<const Object*, Object*>& map);

  // ---- lifecycle
  // Brings a behaviour's created/enabled state in line with its object.
  static void refresh(Behaviour& b);
  static void refresh_subtree(SceneObject& root);
  static void destroy_object_now(SceneObject& o);
  static void destroy_component_now(Component& c);
  static void destroy_scene_objects(Scene& scene, bool keep_hidden);
  // Destroys a loaded scene's objects and moves it to `unloaded`.
  static void retire_scene(Scene* scene);
  // Makes sure the active scene is a loaded one (an empty one if none is left).
  static void ensure_active();
  static Scene* add_scene(std::string name);
  static void set_render_settings(Scene& scene, nlohmann::ordered_json settings);

  // ---- frame phases
  static void run_start_phase();
  static void run_update_phase();
  static void run_after_update_phase();
  static void deliver_focus(bool focused);
  static void deliver_quit();
  static void process_destroys();

  static void compact_enabled();
  static void for_each_live(uint32_t bit, bool frame_driven, void (*fn)(Behaviour&, void*), void* arg);
  static bool& pending_flag(SceneObject& o) { return o.pending_destroy_; }
  static bool& pending_flag(Component& c) { return c.pending_destroy_; }

  static std::vector<Scene*> scenes_in_search_order();
};

// Runs a hook, catching and logging what escapes it.
void call_hook(Behaviour& b, const char* hook, void (*fn)(Behaviour&, void*), void* arg);

}  // namespace engine
