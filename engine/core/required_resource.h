#pragma once
// Resources the code loads by fixed names, declared where those names live:
//
//   const engine::RequiredResource kUnitClip{"Battle/AllAnims/idle", "the benchmark's unit clip", &clip_present};
//
// The content check asks every declared resource whether it is there, so a
// missing one fails the build instead of a player's first launch. Declare
// them at namespace scope (static storage): the list holds their addresses.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/resources.h"

namespace engine {

class RequiredResource {
 public:
  // True when the resource at `path` loads as what the code expects.
  using Check = bool (*)(std::string_view path);

  RequiredResource(std::string_view path, std::string_view what, Check check);
  RequiredResource(const RequiredResource&) = delete;
  RequiredResource& operator=(const RequiredResource&) = delete;

  std::string_view path() const { return path_; }
  std::string_view what() const { return what_; }
  bool present() const { return check_(path_); }

  // Every resource declared in this program, in declaration order.
  static const std::vector<const RequiredResource*>& all();
  // "what \"path\" is missing" for each declared resource that is not there
  // under the current resources root.
  static std::vector<std::string> missing();

 private:
  std::string path_;
  std::string what_;
  Check check_;
};

// The usual check: the path loads as an asset of kind T.
template <class T>
bool loads_as(std::string_view path) {
  return Resources::exists<T>(path);
}

}  // namespace engine
