/*
 * Holds one process-wide table of 32 layer names and looks them up both ways, an empty entry
 * standing for an unnamed layer.
 */
#include "engine/core/layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, Layers::count>& table() {
  static std::array<std::string, Layers::count> names = [] {
    std::array<std::string, Layers::count> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::index(std::string_view name) {
  // Without this, an empty name would match the first unnamed layer.
  if (name.empty()) return -1;
  auto& t = table();
  // If two layers share a name, the lower index wins.
  for (int i = 0; i < count; ++i)
    if (t[static_cast<size_t>(i)] == name) return i;
  return -1;
}

// The view points into the table, so do not keep it across set_name or reset.
std::string_view Layers::name(int index) {
  if (index < 0 || index >= count) return {};
  return table()[static_cast<size_t>(index)];
}

void Layers::set_name(int index, std::string name) {
  if (index < 0 || index >= count) return;
  table()[static_cast<size_t>(index)] = std::move(name);
}

void Layers::reset() {
  auto& t = table();
  for (auto& n : t) n.clear();
  t[0] = "Default";
}

}  // namespace engine
