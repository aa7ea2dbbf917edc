/*
 * Turns a battle scene's name into the path of a battlefield prefab, loads that prefab and hands
 * its parts to the active scene. AssetName and AssetNames build paths from the same two word
 * lists, so a path that AssetName returns is also one that Problems checks. Build goes through
 * AssetName, instantiates the prefab, lifts its children to the root and then looks up the render
 * settings by name. No state is kept between calls.
 */
#include "battle/view/BattlefieldScenery.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "realm/client/settings/ClientRenderSetups.h"
#include "tuning/BattlefieldTypeInfo.h"
#include "tuning/SeasonTypeInfo.h"

namespace ZarizadirEzoder {

namespace {

constexpr std::string_view kFolder = "Battle/Battlefields/BA_";

// The four seasons a battlefield is drawn in ("none" has no field).
std::vector<std::string> SeasonWords() {
  std::vector<std::string> words;
  for (std::string_view word : SeasonTypeInfo::SeasonNames)
    if (SeasonTypeInfo::GetSeason(std::string(word)) != SeasonType::None) words.emplace_back(word);
  return words;
}

// Each index is cast to a BattlefieldType; values without a name, or whose name starts with '<',
// are left out.
std::vector<std::string> FieldWords() {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < BattlefieldTypeInfo::SceneNames.size(); ++i)
    if (auto word = BattlefieldTypeInfo::SceneName(static_cast<BattlefieldType>(i)); word && word->front() != '<')
      words.push_back(*word);
  return words;
}

engine::SceneObject* Child(const engine::SceneObject& root, std::string_view name) {
  engine::Transform* found = root.transform().find(name);
  return found ? found->scene_object() : nullptr;
}

}  // namespace

std::optional<std::string> BattlefieldScenery::AssetName(std::string_view sceneName) {
  if (sceneName.substr(0, 3) != "BA_") return std::nullopt;
  const std::string_view rest = sceneName.substr(3);
  for (const std::string& field : FieldWords()) {
    // The "_" test stops a field from matching a longer word that merely begins with it. The order
    // matters too: once the first test passes, rest holds at least field.size() characters, so the
    // second substr cannot start past the end and throw.
    if (rest.substr(0, field.size()) != field || rest.substr(field.size(), 1) != "_") continue;
    const std::string_view tail = rest.substr(field.size() + 1);
    // For "BA_grassland_summer_HQ" the tail is "summer_HQ"; it begins with "summer", and whatever
    // follows the season is ignored. If no season fits, the search goes on with the next field.
    for (const std::string& season : SeasonWords())
      if (tail.substr(0, season.size()) == season) return std::string(kFolder) + field + "_" + season;
  }
  return std::nullopt;
}

std::vector<std::string> BattlefieldScenery::AssetNames() {
  std::vector<std::string> names;
  for (const std::string& field : FieldWords())
    for (const std::string& season : SeasonWords()) names.push_back(std::string(kFolder) + field + "_" + season);
  return names;
}

std::vector<std::string> BattlefieldScenery::Problems() {
  std::vector<std::string> problems;
  for (const std::string& name : AssetNames()) {
    auto prefab = engine::Resources::load<engine::Prefab>(name);
    if (!prefab || !prefab->root()) {
      problems.push_back(name + ": the battlefield is missing");
      continue;
    }
    const engine::SceneObject& root = *prefab->root();
    // Records a failed check without stopping, so one battlefield can report several problems in a
    // single run.
    auto require = [&](std::string_view child, bool whole, std::string_view what) {
      if (!whole) problems.push_back(name + ": \"" + std::string(child) + "\" " + std::string(what));
    };
    const engine::SceneObject* camera = Child(root, "Main Camera");
    require("Main Camera", camera && camera->get_component<engine::Camera>(), "has no camera");
    const engine::SceneObject* sun = Child(root, "Directional light");
    require("Directional light", sun && sun->get_component<engine::Light>(), "has no light");
    const engine::SceneObject* settings = Child(root, "RenderSettings");
    require("RenderSettings", settings && settings->get_component<ClientRenderSetup>(), "has no render setup");
    const engine::SceneObject* ground = Child(root, "Ground");
    require("Ground", ground && ground->find_component_below<engine::Collider>(true), "has no collider");
    const engine::SceneObject* sky = Child(root, "Sky");
    require("Sky", sky && sky->find_component_below<engine::MeshRenderer>(true), "has no model");
  }
  return problems;
}

bool BattlefieldScenery::Build(std::string_view sceneName) {
  const std::optional<std::string> name = AssetName(sceneName);
  if (!name) {
    engine::log::error("The battle scene {} names no battlefield", sceneName);
    return false;
  }
  auto prefab = engine::Resources::load<engine::Prefab>(*name);
  engine::SceneObject* holder = prefab ? engine::instantiate(*prefab) : nullptr;
  if (!holder) {
    engine::log::error("The battlefield {} of the battle scene {} is missing", *name, sceneName);
    return false;
  }
  // Its parts become root objects: the battle finds its camera, its camera
  // rig and its render settings among the roots.
  std::vector<engine::Transform*> parts;
  // The children are collected first because detaching them changes the child list that this loop
  // walks by index.
  for (int i = 0; i < holder->transform().child_count(); ++i) parts.push_back(holder->transform().get_child(i));
  for (engine::Transform* part : parts) part->set_parent(nullptr);
  // The holder goes only after its parts have left it; otherwise they would be destroyed along
  // with it.
  engine::destroy(holder);
  // Render settings are optional here: without the object or its component the battlefield still
  // counts as built.
  if (engine::SceneObject* settings = engine::find("RenderSettings"))
    if (const auto* setup = settings->get_component<ClientRenderSetup>()) setup->ApplySettings(false);
  return true;
}

}  // namespace ZarizadirEzoder
