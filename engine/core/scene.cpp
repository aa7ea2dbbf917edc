/*
 * Queues scene loads and unloads and carries them out when process_requests runs. A scene comes
 * from a registered builder or from a JSON file, which is parsed completely before any loaded
 * scene is touched. The scene list, the active and persistent scenes and the queue live in
 * ObjectWorld; the builder table and the on_loaded event are kept here. A single load retires the
 * listed scenes, adds and activates the new one, fills it, and then tells the listeners.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/confined_file.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/object_world.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene_lookup.h"
#include "engine/core/time.h"

namespace engine {

namespace {
constexpr std::string_view kSceneFormat = "engine.scene/1";

// std::less<> lets find and count take a string_view without building a std::string.
std::map<std::string, Scenes::Builder, std::less<>>& builders() {
  static std::map<std::string, Scenes::Builder, std::less<>> b;
  return b;
}

// Scene names become file names: no separators, no parent steps, no NUL.
bool valid_scene_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

std::filesystem::path scenes_folder() { return Resources::content_root() / "scenes"; }

// Expects a name that passed valid_scene_name, since it goes into the path unchanged: "Arena"
// gives scenes/Arena.scene.json.
std::filesystem::path scene_file(std::string_view name) {
  return scenes_folder() / (std::string(name) + ".scene.json");
}

// Scene files are confined to the scenes folder as resources are to theirs:
// a link that leads out of it is not followed.
bool scene_file_usable(const std::filesystem::path& file) {
  return ConfinedFile::is_regular(ConfinedFile::resolve_root(scenes_folder()), file);
}

// Owns the root objects until carry_out_load attaches them; if they are never attached, they are
// destroyed with it.
struct ParsedScene {
  std::vector<std::unique_ptr<SceneObject>> roots;
  Json render_settings;
};

ParsedScene parse_scene(const Json& doc, const std::string& file) {
  ReadContext ctx;
  ctx.file = file;
  if (!doc.is_object()) ctx.fail("", "expected a JSON object");
  auto fmt = doc.find("format");
  if (fmt == doc.end() || !fmt->is_string() || fmt->get<std::string>() != kSceneFormat)
    ctx.fail("/format", "expected \"format\": \"" + std::string(kSceneFormat) + "\"");
  // Unknown keys are errors, so a misspelt "object" is reported instead of giving an empty scene.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "format" && it.key() != "render_settings" && it.key() != "objects")
      ctx.fail(json_pointer_append("", it.key()), "unknown key \"" + it.key() + "\"");
  ParsedScene out;
  // This key and "objects" are both optional: without them the settings stay null and the scene
  // has no roots.
  if (auto rs = doc.find("render_settings"); rs != doc.end()) {
    if (!rs->is_object()) detail::wrong_type(ctx, "/render_settings", "an object", *rs);
    out.render_settings = *rs;
  }
  detail::TreeReader reader(ctx);
  if (auto objs = doc.find("objects"); objs != doc.end()) {
    if (!objs->is_array()) detail::wrong_type(ctx, "/objects", "an array of nodes", *objs);
    for (size_t i = 0; i < objs->size(); ++i)
      out.roots.push_back(reader.read_node((*objs)[i], json_pointer_append("/objects", i)));
  }
  // Must follow the loop, so that every root has been read before the reader resolves.
  reader.resolve();
  return out;
}

}  // namespace

// Destroys the scene's objects, then moves the Scene to w.unloaded instead of freeing it, so
// pointers to it still reach an object whose is_loaded() is false. The limit of eight passes stops
// hooks that keep creating roots from looping forever; roots_.clear() drops what is left.
void ObjectWorld::retire_scene(Scene* scene) {
  auto& w = get();
  // Hooks of the objects being destroyed may create new roots; those go too.
  for (int pass = 0; pass < 8 && !scene->roots().empty(); ++pass) ObjectWorld::destroy_scene_objects(*scene, true);
  for (auto it = w.scenes.begin(); it != w.scenes.end(); ++it)
    if (it->get() == scene) {
      (*it)->loaded_ = false;
      (*it)->roots_.clear();
      w.unloaded.push_back(std::move(*it));
      // The slot is already empty after the move, so this frees no scene. It invalidates the
      // iterator, hence the break.
      w.scenes.erase(it);
      break;
    }
}

// Keeps the rule that w.active is one of w.scenes. It compares addresses without following
// w.active, so a stale pointer is simply replaced by the first scene, or by a new nameless one
// when the list is empty.
void ObjectWorld::ensure_active() {
  auto& w = get();
  for (auto& s : w.scenes)
    if (s.get() == w.active) return;
  if (w.scenes.empty()) w.scenes.push_back(std::unique_ptr<Scene>(new Scene("")));
  w.active = w.scenes.front().get();
}

Scene* ObjectWorld::add_scene(std::string name) {
  auto& w = get();
  // Uses new because the constructor is private and the friendship does not extend to
  // std::make_unique. The returned pointer survives growth of the vector, which moves just the
  // unique_ptrs.
  w.scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name))));
  return w.scenes.back().get();
}

void ObjectWorld::set_render_settings(Scene& scene, Json settings) { scene.render_settings_ = std::move(settings); }

Scene::Scene(std::string name) : name_(std::move(name)) {}
// Defined here because the header only forward-declares SceneObject, and destroying roots_ needs
// the complete type.
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

void Scenes::load(std::string name, LoadMode mode) {
  // The name is not checked until the request is carried out, so a wrong one is reported then and
  // not to the caller.
  ObjectWorld::get().scene_requests.push_back({true, std::move(name), mode});
}

void Scenes::unload(std::string name) {
  // The mode is a filler; process_requests reads it for loads only.
  ObjectWorld::get().scene_requests.push_back({false, std::move(name), LoadMode::additive});
}

Scene& Scenes::active() { return *ObjectWorld::get().active; }

std::vector<Scene*> Scenes::loaded() {
  std::vector<Scene*> out;
  for (auto& s : ObjectWorld::get().scenes) out.push_back(s.get());
  return out;
}

Scene* Scenes::find_loaded(std::string_view name) {
  // If a scene was loaded additively twice under one name, the earlier one is found.
  for (auto& s : ObjectWorld::get().scenes)
    if (s->name() == name) return s.get();
  return nullptr;
}

Scene& Scenes::persistent() { return *ObjectWorld::get().persistent; }

Event<Scene&, LoadMode>& Scenes::on_loaded() {
  static Event<Scene&, LoadMode> event;
  return event;
}

void Scenes::register_scene(std::string name, Builder builder) { builders()[std::move(name)] = std::move(builder); }

void Scenes::unregister_scene(std::string_view name) {
  auto& b = builders();
  if (auto it = b.find(name); it != b.end()) b.erase(it);
}

bool Scenes::exists(std::string_view name) {
  if (builders().count(name)) return true;
  // Without the test for an empty root, the path would become a "scenes" folder relative to the
  // working directory.
  if (!valid_scene_name(name) || Resources::content_root().empty()) return false;
  return scene_file_usable(scene_file(name));
}

std::vector<std::string> Scenes::available() {
  std::vector<std::string> names;
  for (auto& [name, builder] : builders()) names.push_back(name);
  if (!Resources::content_root().empty()) {
    std::error_code ec;
    constexpr std::string_view suffix = ".scene.json";
    for (auto it = std::filesystem::directory_iterator(scenes_folder(), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
      std::string file = it->path().filename().string();
      // The name must be longer than the suffix, so a file called just ".scene.json" is skipped.
      // "Arena.scene.json" has 16 characters and the suffix 11, which leaves the first 5.
      if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0 &&
          scene_file_usable(it->path()))
        names.push_back(file.substr(0, file.size() - suffix.size()));
    }
  }
  std::sort(names.begin(), names.end());
  // unique removes only neighbouring duplicates, so it relies on the sort. A name with both a
  // builder and a file is listed once.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

void Scenes::check_file(const std::filesystem::path& file) {
  std::string label = file.string();
  check_json(read_json_file(file, label), label);
}

// Uses the parser that loading uses and discards the result, so the objects read are destroyed at
// once.
void Scenes::check_json(const Json& doc, const std::string& label) { parse_scene(doc, label); }

bool Scenes::has_pending_requests() { return !ObjectWorld::get().scene_requests.empty(); }

namespace {
void carry_out_load(const std::string& name, LoadMode mode) {
  auto& w = ObjectWorld::get();
  Scenes::Builder builder;
  ParsedScene parsed;
  if (auto it = builders().find(name); it != builders().end()) {
    // A copy, so a builder that unregisters or replaces itself does not destroy the function being
    // run.
    builder = it->second;
  } else {
    if (!valid_scene_name(name) || Resources::content_root().empty()) {
      log::error("Scene \"{}\" is unknown: no scene file and no registered builder", name);
      return;
    }
    std::filesystem::path file = scene_file(name);
    // Opened once and checked as opened: the name cannot be swapped for a
    // link between a check and the read.
    ConfinedFile::Result read = ConfinedFile::read(ConfinedFile::resolve_root(scenes_folder()), file);
    if (read.status != ConfinedFile::Status::Ok) {
      if (read.status == ConfinedFile::Status::Missing)
        log::error("Scene \"{}\" is unknown: no scene file and no registered builder", name);
      else
        log::error("Scene \"{}\" cannot be loaded: {}: {}", name, file.string(), read.error);
      return;
    }
    std::string label = file.string();
    try {
      parsed = parse_scene(parse_json_text(read.contents, label), label);
    } catch (const ContentError& e) {
      // Nothing is unloaded when the new scene cannot be read.
      log::error("{}", e.what());
      return;
    }
  }

  if (mode == LoadMode::single) {
    // Collected first, because retire_scene erases from w.scenes and would upset a loop over it.
    std::vector<Scene*> old;
    for (auto& s : w.scenes) old.push_back(s.get());
    for (Scene* s : old) ObjectWorld::retire_scene(s);
  }
  Scene* scene = ObjectWorld::add_scene(name);
  Scene* previous_active = mode == LoadMode::single ? scene : w.active;
  // Active while it is being built even for an additive load, so that objects a builder creates
  // land in this scene.
  w.active = scene;
  if (builder) {
    try {
      builder(*scene);
    } catch (const std::exception& e) {
      // The scene stays loaded with whatever was built before the exception, and the listeners
      // below are still called.
      log::exception("Exception while building scene \"{}\": {}", name, e.what());
    }
  } else {
    ObjectWorld::set_render_settings(*scene, std::move(parsed.render_settings));
    std::vector<SceneObject*> roots;
    // All roots are attached before any is refreshed, so the first refresh already finds the whole
    // scene in place. The raw pointers are kept because attaching moves the owners away.
    for (auto& r : parsed.roots) {
      roots.push_back(r.get());
      ObjectWorld::attach(std::move(r), nullptr, scene);
    }
    for (SceneObject* r : roots) {
      Handle<SceneObject> h(r);
      if (h) ObjectWorld::refresh_subtree(*r);
    }
  }
  // An additive load keeps the active scene, unless it went away meanwhile.
  w.active = previous_active;
  ObjectWorld::ensure_active();
  if (mode == LoadMode::single) Time::mark_scene_loaded();
  try {
    // Runs after the active scene is settled. An exception is logged here so that the remaining
    // requests are still carried out.
    Scenes::on_loaded()(*scene, mode);
  } catch (const std::exception& e) {
    log::exception("Exception in a listener of the load of scene \"{}\": {}", name, e.what());
  }
}

void carry_out_unload(const std::string& name) {
  Scene* scene = Scenes::find_loaded(name);
  if (!scene) {
    log::warning("Cannot unload scene \"{}\": it is not loaded", name);
    return;
  }
  ObjectWorld::retire_scene(scene);
  // Unloading the active scene hands over to the first one left; unloading the last one creates a
  // nameless scene.
  ObjectWorld::ensure_active();
}
}  // namespace

void Scenes::process_requests() {
  auto& w = ObjectWorld::get();
  // Requests made while these are carried out wait for the next frame.
  auto requests = std::move(w.scene_requests);
  // A moved-from container has unspecified contents, so it is emptied explicitly before new
  // requests arrive.
  w.scene_requests.clear();
  for (auto& r : requests) {
    if (r.load) carry_out_load(r.name, r.mode);
    else carry_out_unload(r.name);
  }
}

}  // namespace engine

namespace engine::detail {

bool findable(const Component& c) {
  const SceneObject* o = c.scene_object();
  if (!o || o->is_prototype() || c.is_pending_destroy()) return false;
  const Transform* t = &o->transform();
  // Climbs from the component's own object to its root, so an active child under an inactive
  // grandparent is refused. It ends with t on the root, whose scene is the one tested below.
  for (;;) {
    const SceneObject* up = t->scene_object();
    if (!up->self_active() || has_flag(up->flags, ObjectFlags::hidden_transient)) return false;
    if (!t->parent()) break;
    t = t->parent();
  }
  const Scene* scene = t->scene_object()->scene();
  // Refuses objects without a scene as well as those whose scene has been retired.
  return scene && scene->is_loaded();
}

}  // namespace engine::detail
