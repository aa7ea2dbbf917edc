/*
 * Turns a quality level of the project settings into the values in force, and puts the vertical
 * sync and mip skip among them to use. One process-wide state holds the level index and its
 * settings. Choosing a level parses its JSON entry over the built-in defaults, stores the result,
 * then applies it. Callers may also change the stored values directly through the reference they
 * are given, and must then apply them themselves.
 */
#include "engine/render/quality.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/project_settings.h"
#include "engine/core/registry.h"
#include "engine/platform/application.h"

namespace engine {

namespace {

struct QualityState {
  int level = -1;
  QualitySettings settings;
};

QualityState& state() {
  static QualityState s;
  return s;
}

// A quality level's field that cannot be read: a content error naming the
// settings file and the field.
[[noreturn]] void bad_field(int index, const char* key, const std::string& why) {
  // The second argument is a path into the file: index 2 and key "shadows" give
  // "/quality_levels/2/shadows".
  throw ContentError("settings/project.json", "/quality_levels/" + std::to_string(index) + "/" + key, why);
}

// A missing key keeps the fallback, but a value that is not a string or names no enumerator
// throws, so a misspelt name is not taken for the default.
template <class E>
E enum_field(const nlohmann::ordered_json& entry, const char* key, E fallback, int index) {
  auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  if (it->is_string()) {
    if (auto value = EnumNames<E>::parse(it->get<std::string>())) return *value;
  }
  bad_field(index, key, "expected a " + std::string(EnumNames<E>::type_name()) + " name");
}

template <class T>
T number_field(const nlohmann::ordered_json& entry, const char* key, T fallback, int index) {
  auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  ReadContext ctx;
  ctx.file = "settings/project.json";
  T value = fallback;
  // The registry's reader refuses numbers of the wrong kind or beyond the field's range.
  detail::read_value(value, *it, ctx, "/quality_levels/" + std::to_string(index) + "/" + key);
  return value;
}

}  // namespace

std::vector<std::string> Quality::level_names() { return ProjectSettings::get().quality_level_names; }

int Quality::level() { return state().level; }

QualitySettings Quality::level_settings(int index) {
  const auto& levels = ProjectSettings::get().quality_levels;
  // The sign is tested before the cast, since -1 as size_t would become a huge index.
  if (index < 0 || static_cast<size_t>(index) >= levels.size())
    throw std::runtime_error("no quality level " + std::to_string(index));
  const auto& entry = levels[static_cast<size_t>(index)];
  QualitySettings s;
  // Unlike the other fields, a name that is not a string is passed over and leaves the name empty.
  if (auto it = entry.find("name"); it != entry.end() && it->is_string()) s.name = it->get<std::string>();
  s.pixel_light_count = number_field(entry, "pixel_light_count", s.pixel_light_count, index);
  s.shadows = enum_field(entry, "shadows", s.shadows, index);
  s.shadow_distance = number_field(entry, "shadow_distance", s.shadow_distance, index);
  s.shadow_projection = enum_field(entry, "shadow_projection", s.shadow_projection, index);
  s.shadow_cascades = number_field(entry, "shadow_cascades", s.shadow_cascades, index);
  s.cascade_2_split = number_field(entry, "cascade_2_split", s.cascade_2_split, index);
  if (auto it = entry.find("cascade_4_split"); it != entry.end()) {
    if (!it->is_array() || it->size() != 3) bad_field(index, "cascade_4_split", "expected three numbers");
    ReadContext ctx;
    ctx.file = "settings/project.json";
    detail::read_math(s.cascade_4_split, *it, ctx, "/quality_levels/" + std::to_string(index) + "/cascade_4_split");
  }
  s.bones_per_vertex = number_field(entry, "bones_per_vertex", s.bones_per_vertex, index);
  s.texture_mip_skip = number_field(entry, "texture_mip_skip", s.texture_mip_skip, index);
  s.anisotropic = enum_field(entry, "anisotropic", s.anisotropic, index);
  s.msaa_samples = number_field(entry, "msaa_samples", s.msaa_samples, index);
  s.vsync = number_field(entry, "vsync", s.vsync, index);
  return s;
}

bool Quality::set_level(int index) {
  const auto& levels = ProjectSettings::get().quality_levels;
  // Checked here as well because level_settings throws a plain runtime_error for a bad index,
  // which the ContentError handler below would not catch.
  if (index < 0 || static_cast<size_t>(index) >= levels.size()) return false;
  try {
    // The entry is parsed in full before the assignment, so a throw leaves the old settings and
    // level in force. Success replaces the whole struct: single values adjusted earlier are lost,
    // and the image effect switches, which no entry sets, return to on.
    state().settings = level_settings(index);
  } catch (const ContentError& e) {
    log::error("{}", e.what());
    return false;
  }
  state().level = index;
  apply();
  return true;
}

QualitySettings& Quality::current() { return state().settings; }

void Quality::apply() {
  QualitySettings& s = state().settings;
  // Clamped in the shared state itself, so readers see the limited value: 5 becomes 3, -2 becomes
  // 0.
  if (s.texture_mip_skip < 0) s.texture_mip_skip = 0;
  if (s.texture_mip_skip > 3) s.texture_mip_skip = 3;
  platform::Window& window = Application::window();
  if (window.is_open() && !window.set_vsync(s.vsync != 0))
    log::info("vertical sync {} is not available on this display", s.vsync != 0 ? "on" : "off");
}

// Only the stored values change; the window keeps its vertical sync until the next apply().
void Quality::reset() { state() = QualityState{}; }

}  // namespace engine
