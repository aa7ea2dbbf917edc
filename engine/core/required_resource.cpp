#include "engine/core/required_resource.h"

namespace engine {

namespace {

// Function-local so that declarations in any translation unit's static
// initialisation find it constructed.
std::vector<const RequiredResource*>& required_list() {
  static std::vector<const RequiredResource*> list;
  return list;
}

}  // namespace

RequiredResource::RequiredResource(std::string_view path, std::string_view what, Check check)
    : path_(path), what_(what), check_(check) {
  required_list().push_back(this);
}

const std::vector<const RequiredResource*>& RequiredResource::all() { return required_list(); }

std::vector<std::string> RequiredResource::missing() {
  std::vector<std::string> out;
  for (const RequiredResource* r : required_list())
    if (!r->present()) out.push_back(r->what_ + " \"" + r->path_ + "\" is missing");
  return out;
}

}  // namespace engine
