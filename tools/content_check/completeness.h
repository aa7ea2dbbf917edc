#pragma once
// What the client's code and content ask the content for by name: sprites
// of atlases, resources loaded by fixed paths, and the sprites the content's
// own widgets and font symbols name. The code's names are read from the
// same tables and functions the client draws with, so the list cannot drift
// from what the client asks for.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace ZarizadirEzoder::content_check {

struct NameRequest {
  enum class Kind { Sprite, Resource, ModelNode, Setting };
  Kind kind = Kind::Sprite;
  // The atlas of a sprite, the model of a node, the settings resource of a
  // setting; empty for a resource.
  std::string container;
  std::string name;   // the sprite, the resource's path, the node or the setting
  std::string asker;  // the table or file that asks for it
  // A resource: true when it is there as what the code loads it as.
  bool (*present)(const NameRequest&) = nullptr;
  // A model node: the display's own lookup below the model's root; none
  // when not found.
  const engine::SceneObject* (*find_node)(const engine::SceneObject& model, std::string_view name) = nullptr;
  // A model node the display looks for in the position settings' reference
  // object of the model rather than in the model itself.
  bool in_reference = false;
  // A setting: what is wrong with it, empty when nothing.
  std::string (*problem)(const NameRequest&) = nullptr;
};

// The table the request comes from, for the counts: the asker up to its
// first " (".
std::string TableOf(const NameRequest& request);

// The names the code's tables ask for, in table order. Duplicates within one
// table are left out.
std::vector<NameRequest> CodeNameRequests();

// The model nodes the realm's displays and the battle's unit views look up
// by name, for every model of the kind they look in: the models are read
// from the content's model catalogue and settings, so engine::Resources must
// be initialised.
std::vector<NameRequest> ModelNodeRequests();

// The sprites the content under `content_root` names itself: every
// ui::Sprite of a prefab or scene that names both its atlas and a sprite, and
// every font symbol.
std::vector<NameRequest> ContentNameRequests(const std::filesystem::path& content_root);

// "<asker>: sprite \"<name>\" is not in atlas <atlas>" (or the like for the
// other kinds) for each request the content loaded by engine::Resources
// (already initialised) does not hold.
std::vector<std::string> MissingNames(const std::vector<NameRequest>& requests);

}  // namespace ZarizadirEzoder::content_check
