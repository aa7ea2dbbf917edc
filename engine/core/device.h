#pragma once
// The device the client runs on, as the game's thresholds see it (memory,
// model names, DPI). On a desktop most of this has no reliable query, so it
// comes from a device profile: content/settings/device-profile.json, with the
// file named in ENGINE_DEVICE_PROFILE laid over it. Tests drive the game's
// memory, DPI and screen checks through profiles.
//
// Profile shape (every field optional):
//   {"format":"engine.device/1","model":"Generic PC","manufacturer":"Generic","device":"linux",
//    "system_memory_mb":8192,"graphics_memory_mb":2048,"dpi":96,"safe_area":null,"language":null,
//    "unique_id":"","os":null,"max_texture_size":4096}
// "safe_area" is null or [x, y, width, height] in pixels; null values mean
// "not given" (system memory then comes from sysconf, the OS from uname).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/screen.h"

namespace engine {

struct DeviceProfile {
  std::string model = "Generic PC";
  std::string manufacturer = "Generic";
  std::string device = "linux";
  std::optional<int> system_memory_mb;
  int graphics_memory_mb = 2048;
  std::optional<float> dpi;
  std::optional<ScreenRect> safe_area;
  std::optional<std::string> language;
  std::string unique_id;
  std::optional<std::string> os;
  int max_texture_size = 4096;

  // Lays the fields present in the JSON text over this profile. On a
  // malformed text, logs an error naming `source` and changes nothing.
  bool apply_json(std::string_view text, std::string_view source);
  // The same from a file; a missing file is an error too.
  bool apply_file(const std::filesystem::path& file);
};

class Device {
 public:
  // Reads the profile: the defaults, then the application's profile file,
  // then ENGINE_DEVICE_PROFILE. Done on first use; call again to re-read.
  static void load();
  // Replaces the profile (tests).
  static void set_profile(DeviceProfile profile);
  static const DeviceProfile& profile();
  // Makes the next use read the profile again (the configuration changed).
  static void forget();

  static int system_memory_mb();  // the profile's, else physical memory from sysconf
  static int graphics_memory_mb();
  static const std::string& model();
  static const std::string& manufacturer();
  static const std::string& name();
  static const std::string& unique_id();
  static std::string os();  // the profile's, else "<sysname> <release>" from uname
  static int max_texture_size();
};

}  // namespace engine
