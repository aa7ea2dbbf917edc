/*
 * Keeps one process-wide device profile and answers queries about memory, names, OS and texture
 * size from it. Each getter goes through loaded_profile(), which runs Device::load() while the
 * loaded flag is down. load() starts from the built-in defaults and lays up to two JSON files over
 * them by way of apply_file and apply_json; set_profile stores a ready profile instead, and forget
 * lowers the flag. Small readers check the JSON type and range of each field before it is stored,
 * and a document is applied whole or not at all.
 */
#include "engine/core/device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/application_info.h"
#include "engine/core/log.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

struct DeviceState {
  // False means the stored profile is not to be used: the next getter loads again before it
  // answers.
  bool loaded = false;
  DeviceProfile profile;
};

DeviceState& state() {
  // Built on the first call, so other static initialisers can use it whatever their order.
  static DeviceState s;
  return s;
}

// The reference points into the shared state, so a later load or set_profile changes what it
// shows. Copy a value that must outlast either.
const DeviceProfile& loaded_profile() {
  if (!state().loaded) Device::load();
  return state().profile;
}

// Each reader returns an empty text on success, else what was wrong.
std::string read_string(const Json& v, std::string& out) {
  if (!v.is_string()) return "a string";
  out = v.get<std::string>();
  return {};
}

std::string read_optional_string(const Json& v, std::optional<std::string>& out) {
  if (v.is_null()) {
    out.reset();
    return {};
  }
  if (!v.is_string()) return "a string or null";
  out = v.get<std::string>();
  return {};
}

std::string read_positive_int(const Json& v, int& out) {
  constexpr auto max = static_cast<uint64_t>(std::numeric_limits<int>::max());
  // n stays 0 for text, fractions, zero and negatives, so the one test below turns them all away.
  // 4096 passes; 4096.0 is a float and fails, and 2147483648 fails because it is one above the
  // largest 32-bit int.
  uint64_t n = 0;
  if (v.is_number_unsigned()) n = v.get<uint64_t>();
  else if (v.is_number_integer() && v.get<int64_t>() > 0) n = static_cast<uint64_t>(v.get<int64_t>());
  if (n == 0 || n > max) return "a positive integer";
  out = static_cast<int>(n);
  return {};
}

std::string read_optional_positive_int(const Json& v, std::optional<int>& out) {
  if (v.is_null()) {
    out.reset();
    return {};
  }
  // Reads into a local so that a bad value leaves out as it was. The fault text grows to "a
  // positive integer or null".
  int n = 0;
  auto fault = read_positive_int(v, n);
  if (fault.empty()) out = n;
  return fault.empty() ? fault : fault + " or null";
}

std::string read_optional_dpi(const Json& v, std::optional<float>& out) {
  if (v.is_null()) {
    out.reset();
    return {};
  }
  // The type test comes first because get<double>() throws on text. The upper bound is inclusive:
  // 100000 passes.
  if (!v.is_number() || !(v.get<double>() > 0) || v.get<double>() > 1e5) return "a positive number or null";
  out = static_cast<float>(v.get<double>());
  return {};
}

std::string read_safe_area(const Json& v, std::optional<ScreenRect>& out) {
  if (v.is_null()) {
    out.reset();
    return {};
  }
  if (!v.is_array() || v.size() != 4) return "null or [x, y, width, height]";
  for (const auto& n : v)
    if (!n.is_number()) return "null or [x, y, width, height]";
  // All four elements are known to be numbers here, so get<float>() cannot throw on their type. x
  // and y may be negative and a size of 0 passes; only a negative width or height is refused.
  ScreenRect r{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
  if (!(r.width >= 0) || !(r.height >= 0)) return "a rectangle with a size >= 0";
  out = r;
  return {};
}

}  // namespace

bool DeviceProfile::apply_json(std::string_view text, std::string_view source) {
  // With exceptions off, malformed text comes back as a discarded value, which the next test
  // catches.
  Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    log::error("Device profile {}: not a JSON object", source);
    return false;
  }
  // The order of these tests matters: operator[] on a non-const object would insert a missing key,
  // and get<std::string>() throws on another type.
  if (!doc.contains("format") || !doc["format"].is_string() || doc["format"].get<std::string>() != "engine.device/1") {
    log::error("Device profile {}: /format is not \"engine.device/1\"", source);
    return false;
  }
  // Fields are read into a copy, so a fault halfway through drops the earlier ones too. Absent
  // fields keep their present value, while null clears an optional one: 8192 MB from a first file
  // and null from a second leave system_memory_mb empty.
  DeviceProfile next = *this;
  for (const auto& [key, v] : doc.items()) {
    std::string fault;
    if (key == "format") continue;
    else if (key == "model") fault = read_string(v, next.model);
    else if (key == "manufacturer") fault = read_string(v, next.manufacturer);
    else if (key == "device") fault = read_string(v, next.device);
    else if (key == "system_memory_mb") fault = read_optional_positive_int(v, next.system_memory_mb);
    else if (key == "graphics_memory_mb") fault = read_positive_int(v, next.graphics_memory_mb);
    else if (key == "dpi") fault = read_optional_dpi(v, next.dpi);
    else if (key == "safe_area") fault = read_safe_area(v, next.safe_area);
    else if (key == "language") fault = read_optional_string(v, next.language);
    else if (key == "unique_id") fault = read_string(v, next.unique_id);
    else if (key == "os") fault = read_optional_string(v, next.os);
    else if (key == "max_texture_size") fault = read_positive_int(v, next.max_texture_size);
    else log::warning("Device profile {}: unknown field /{}", source, key);
    // An unknown key leaves fault empty, so it only warns and the other fields still apply.
    if (!fault.empty()) {
      log::error("Device profile {}: /{} must be {}", source, key, fault);
      return false;
    }
  }
  *this = std::move(next);
  return true;
}

bool DeviceProfile::apply_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::error("Device profile {}: cannot be read", file.string());
    return false;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return apply_json(text, file.string());
}

void Device::load() {
  DeviceProfile profile;
  std::error_code ec;
  auto file = ApplicationInfo::device_profile_path();
  // A missing application file is passed over in silence, and the error_code form of exists() does
  // not throw. The override below has no such test, so a wrong path there is logged by apply_file.
  if (!file.empty() && std::filesystem::exists(file, ec)) profile.apply_file(file);
  if (const char* over = std::getenv("ENGINE_DEVICE_PROFILE"); over && *over) profile.apply_file(over);
  // Stored even if a file was refused: apply_file then left the profile as it was, and raising the
  // flag stops every later getter from reading the files again.
  state().profile = std::move(profile);
  state().loaded = true;
}

void Device::set_profile(DeviceProfile profile) {
  state().profile = std::move(profile);
  state().loaded = true;
}

void Device::forget() { state().loaded = false; }

const DeviceProfile& Device::profile() { return loaded_profile(); }

int Device::system_memory_mb() {
  if (auto mb = loaded_profile().system_memory_mb) return *mb;
  // sysconf gives -1 when it has no answer; callers then get 0 as "unknown".
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long page_size = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return 0;
  // Widened before multiplying, as the byte count may not fit a long. 4194304 pages of 4096 bytes
  // give 16384 MB. A result above the int range is held at its maximum.
  auto mb = static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(page_size) / (1024ull * 1024ull);
  return mb > static_cast<unsigned long long>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                              : static_cast<int>(mb);
}

int Device::graphics_memory_mb() { return loaded_profile().graphics_memory_mb; }
const std::string& Device::model() { return loaded_profile().model; }
const std::string& Device::manufacturer() { return loaded_profile().manufacturer; }
const std::string& Device::name() { return loaded_profile().device; }
const std::string& Device::unique_id() { return loaded_profile().unique_id; }

// Returns by value because the uname text is put together on each call.
std::string Device::os() {
  if (const auto& os = loaded_profile().os) return *os;
  struct utsname u {};
  if (::uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

int Device::max_texture_size() { return loaded_profile().max_texture_size; }

}  // namespace engine
