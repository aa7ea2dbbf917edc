#pragma once
// The project settings (content/settings/project.json): layer names, tags,
// quality level names, the frame-time clamp, interface thresholds and audio
// voices. Loaded once at start; loading applies the layer names and the
// frame-time clamp to their owners.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct UiThresholds {
  float mouse_drag_threshold_px = 4;
  float touch_drag_threshold_px = 40;
  float mouse_click_threshold_px = 10;
  float touch_click_threshold_px = 40;
  float double_click_seconds = 0.25f;
};

struct ProjectSettingsData {
  std::vector<std::string> tags{"Untagged", "MainCamera", "Player", "Waterfalls"};
  std::vector<std::string> quality_level_names;
  nlohmann::ordered_json quality_levels = nlohmann::ordered_json::array();  // read by the quality settings
  double max_delta_time = 1.0 / 3.0;
  UiThresholds ui;
  int max_voices = 48;
  std::vector<std::string> physics_default_mask;
};

class ProjectSettings {
 public:
  // Reads the file and applies it. A missing file keeps the defaults; a
  // malformed one is refused whole with an error naming the file and the
  // field, and false.
  static bool load(const std::filesystem::path& file);
  // The same for the file's text; `label` names it in log lines.
  static bool load_text(std::string_view text, const std::string& label);
  static const ProjectSettingsData& get();
  static bool is_tag(std::string_view tag);
  static void reset();
};

}  // namespace engine
