/*
 * Reads the project settings text into a fresh ProjectSettingsData and a list of layer names, and
 * checks every value it takes on the way. Problems are thrown from wherever they are found and
 * caught at the end of load_text(), which logs them and returns false. Only after the last check
 * are the results moved into the one stored copy and handed on to Layers and Time, so a refused
 * text changes nothing.
 */
#include "engine/core/project_settings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <type_traits>
#include <fstream>
#include <stdexcept>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// The one stored copy, holding the struct's defaults until a load succeeds.
ProjectSettingsData& data() {
  static ProjectSettingsData d;
  return d;
}

// Carries a message that starts with the JSON pointer of the problem, or with a colon for the
// document itself. The handler puts the label straight in front, giving for example
// "project.json/time/max_delta_time: expected a positive number".
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Null means the key is absent, which for optional settings keeps the default. The pointer aims
// into obj and is good only as long as the document lives.
const nlohmann::ordered_json* member(const nlohmann::ordered_json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// Leaves out as it is when the key is absent, and throws Bad when the value does not fit T.
template <class T>
void read_number(const nlohmann::ordered_json& obj, const char* key, const std::string& where, T& out) {
  if (auto* v = member(obj, key)) {
    if constexpr (std::is_integral_v<T>) {
      // A number that is no integer, or one beyond the field's range, would
      // not convert.
      bool fits = false;
      // Non-negative integers are stored unsigned and are compared as such, so a huge one cannot
      // wrap to a negative number. For an int field 3000000000 is refused, and so is 48.0, which
      // is no integer to the parser.
      if (v->is_number_unsigned()) fits = v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
      else if (v->is_number_integer())
        fits = v->get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
               v->get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<T>::max());
      if (!fits) throw Bad(where + "/" + key + ": expected an integer in range");
      out = static_cast<T>(v->get<int64_t>());
    } else {
      if (!v->is_number()) throw Bad(where + "/" + key + ": expected a number");
      const double d = v->get<double>();
      // Checked before the cast, since a double beyond T's range has no defined conversion to it:
      // 1e39 is refused for a float. Written as a negated <= so that NaN would fail too.
      if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
        throw Bad(where + "/" + key + ": number out of range");
      out = static_cast<T>(d);
    }
  }
}

// One element that is not a string refuses the whole list, and the message gives its position, as
// in "/tags/2: expected a name".
std::vector<std::string> read_strings(const nlohmann::ordered_json& v, const std::string& where) {
  if (!v.is_array()) throw Bad(where + ": expected an array of names");
  std::vector<std::string> out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) throw Bad(where + "/" + std::to_string(i) + ": expected a name");
    out.push_back(v[i].get<std::string>());
  }
  return out;
}

}  // namespace

bool ProjectSettings::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::warning("project settings {} not found; using defaults", file.string());
    // Counts as success. load_text() is not reached, so the stored settings, the layer names and
    // the time clamp stay as they were.
    return true;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return load_text(text, file.string());
}

bool ProjectSettings::load_text(std::string_view text, const std::string& label) {
  // Starts from the defaults, not from the current settings: a field the new text leaves out goes
  // back to its default.
  ProjectSettingsData next;
  std::vector<std::pair<int, std::string>> layers;
  try {
    auto json = parse_json_text(text, label);
    if (!json.is_object()) throw Bad(": expected an object");
    // A format that is not a string compares unequal as well, so it needs no check of its own.
    if (auto* fmt = member(json, "format"); !fmt || *fmt != "engine.project/1")
      throw Bad("/format: expected \"engine.project/1\"");
    if (auto* l = member(json, "layers")) {
      if (!l->is_object()) throw Bad("/layers: expected an object of index to name");
      for (auto it = l->begin(); it != l->end(); ++it) {
        int index = -1;
        const std::string& key = it.key();
        // The whole key must be the number. "3x" stops the parse before its end, "" gives an error
        // code and "-1" parses but is below 0; all three are refused.
        auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
        if (ec != std::errc() || p != key.data() + key.size() || index < 0 || index >= Layers::count)
          throw Bad("/layers/" + key + ": expected a layer index 0.." + std::to_string(Layers::count - 1));
        if (!it.value().is_string()) throw Bad("/layers/" + key + ": expected a name");
        layers.emplace_back(index, it.value().get<std::string>());
      }
    }
    // The list replaces the default tags rather than adding to them.
    if (auto* t = member(json, "tags")) next.tags = read_strings(*t, "/tags");
    if (auto* q = member(json, "quality_levels")) {
      if (!q->is_array()) throw Bad("/quality_levels: expected an array");
      for (size_t i = 0; i < q->size(); ++i) {
        const auto& level = (*q)[i];
        auto* name = level.is_object() ? member(level, "name") : nullptr;
        if (!name || !name->is_string())
          throw Bad("/quality_levels/" + std::to_string(i) + "/name: expected a name");
        next.quality_level_names.push_back(name->get<std::string>());
      }
      // The full array is kept beside the names, so index i means the same level in both.
      next.quality_levels = *q;
    }
    if (auto* t = member(json, "time")) {
      read_number(*t, "max_delta_time", "/time", next.max_delta_time);
      if (next.max_delta_time <= 0) throw Bad("/time/max_delta_time: expected a positive number");
    }
    if (auto* u = member(json, "ui")) {
      read_number(*u, "mouse_drag_threshold_px", "/ui", next.ui.mouse_drag_threshold_px);
      read_number(*u, "touch_drag_threshold_px", "/ui", next.ui.touch_drag_threshold_px);
      read_number(*u, "mouse_click_threshold_px", "/ui", next.ui.mouse_click_threshold_px);
      read_number(*u, "touch_click_threshold_px", "/ui", next.ui.touch_click_threshold_px);
      read_number(*u, "double_click_seconds", "/ui", next.ui.double_click_seconds);
    }
    if (auto* a = member(json, "audio")) read_number(*a, "max_voices", "/audio", next.max_voices);
    if (auto* p = member(json, "physics")) {
      if (auto* m = member(*p, "default_mask")) next.physics_default_mask = read_strings(*m, "/physics/default_mask");
    }
  } catch (const ContentError& e) {
    // The label was passed to the parser along with the text, so it is not added again here.
    log::error("project settings {}", e.what());
    return false;
  } catch (const nlohmann::json::exception& e) {
    // Errors the JSON library throws while values are read end here too, so they reach the caller
    // as false.
    log::error("project settings {}: {}", label, e.what());
    return false;
  } catch (const Bad& e) {
    log::error("project settings {}{}", label, e.what());
    return false;
  }
  // From here on the shared state changes, so every check that can refuse the text belongs above.
  data() = std::move(next);
  // The reset must come before the names are set, or it would undo them.
  Layers::reset();
  for (auto& [index, name] : layers) Layers::set_name(index, std::move(name));
  Time::set_max_delta_time(data().max_delta_time);
  return true;
}

// The reference stays good across loads and resets, which assign to the same object, but pointers
// into its lists and strings do not.
const ProjectSettingsData& ProjectSettings::get() { return data(); }

// Compares exactly, letter case included, with the tags now in force.
bool ProjectSettings::is_tag(std::string_view tag) {
  for (const auto& t : data().tags)
    if (t == tag) return true;
  return false;
}

// Puts back only the stored data; the names given to Layers and the clamp given to Time are not
// touched.
void ProjectSettings::reset() { data() = ProjectSettingsData{}; }

}  // namespace engine
