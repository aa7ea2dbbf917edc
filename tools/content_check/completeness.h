#pragma once
// What the client's code and content ask the content for by name: sprites
// of atlases, resources loaded by fixed paths, and the sprites the content's
// own widgets and font symbols name. The code's names are read from the
// same tables and functions the client draws with, so the list cannot drift
// from what the client asks for.
#include <filesystem>
#include <string>
#include <vector>

namespace ZarizadirEzoder::content_check {

struct NameRequest {
  enum class Kind { Sprite, Resource };
  Kind kind = Kind::Sprite;
  std::string container;  // the atlas of a sprite; empty for a resource
  std::string name;       // the sprite, or the resource's path
  std::string asker;      // the table or file that asks for it
  // A resource: true when it is there as what the code loads it as.
  bool (*present)(const NameRequest&) = nullptr;
};

// The table the request comes from, for the counts: the asker up to its
// first " (".
std::string TableOf(const NameRequest& request);

// The names the code's tables ask for, in table order. Duplicates within one
// table are left out.
std::vector<NameRequest> CodeNameRequests();

// The sprites the content under `content_root` names itself: every
// ui::Sprite of a prefab or scene that names both its atlas and a sprite, and
// every font symbol.
std::vector<NameRequest> ContentNameRequests(const std::filesystem::path& content_root);

// "<asker>: sprite \"<name>\" is not in atlas <atlas>" for each request the
// content loaded by engine::Resources (already initialised) does not hold.
std::vector<std::string> MissingNames(const std::vector<NameRequest>& requests);

}  // namespace ZarizadirEzoder::content_check
