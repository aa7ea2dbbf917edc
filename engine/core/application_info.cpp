#include "engine/core/application_info.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct AppState {
  EngineConfig config;
  bool persistent_resolved = false;
  fs::path persistent;
  int target_frame_rate = -1;
};

AppState& state() {
  static AppState s;
  return s;
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

fs::path home_dir() {
  if (auto home = env("HOME"); !home.empty() && fs::path(home).is_absolute()) return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

// Creates every missing directory of `dir` with mode 0700. False (after
// logging) when one cannot be created or something that is not a directory
// is in the way.
bool make_private_dirs(const fs::path& dir) {
  fs::path partial;
  for (const auto& part : dir) {
    partial /= part;
    struct stat st {};
    if (::stat(partial.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) {
        log::error("Persistent directory: {} is not a directory", partial.string());
        return false;
      }
      continue;
    }
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      log::error("Persistent directory: cannot create {}: {}", partial.string(), std::strerror(errno));
      return false;
    }
    // The umask may have taken bits away; the directory is the user's alone.
    ::chmod(partial.c_str(), 0700);
  }
  return true;
}

}  // namespace

void ApplicationInfo::configure(EngineConfig config) {
  auto& s = state();
  s.config = std::move(config);
  s.persistent_resolved = false;
  s.persistent.clear();
  Device::forget();
}

const EngineConfig& ApplicationInfo::config() { return state().config; }

const fs::path& ApplicationInfo::persistent_dir() {
  auto& s = state();
  if (s.persistent_resolved) return s.persistent;
  s.persistent_resolved = true;

  fs::path dir = s.config.persistent_dir;
  if (dir.empty()) {
    fs::path base;
    // Relative XDG paths are invalid and ignored, as the base-directory rules say.
    if (auto xdg = env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute()) {
      base = xdg;
    } else if (auto home = home_dir(); !home.empty()) {
      base = home / ".local" / "share";
    } else {
      log::error("Persistent directory: neither XDG_DATA_HOME nor a home directory is known");
      return s.persistent;
    }
    dir = base / s.config.organization / s.config.application;
  }
  dir = fs::absolute(dir).lexically_normal();
  if (make_private_dirs(dir)) s.persistent = dir;
  return s.persistent;
}

// Only the configured root: the tree the engine was built from is no content
// of an installed client.
fs::path ApplicationInfo::content_root() { return state().config.content_root; }

fs::path ApplicationInfo::device_profile_path() {
  const auto& configured = state().config.device_profile;
  if (!configured.empty()) return configured;
  const fs::path root = content_root();
  return root.empty() ? fs::path() : root / "settings" / "device-profile.json";
}

std::optional<SystemLanguage> ApplicationInfo::language_from_text(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (auto named = EnumNames<SystemLanguage>::parse(text, {.ignore_case = true, .accept_numbers = false}))
    return named;
  // A locale name: language[_territory][.codeset][@modifier].
  auto end = text.find_first_of("_.@-");
  std::string code = detail::ascii_lower(text.substr(0, end));
  if (code == "en" || code == "c" || code == "posix") return SystemLanguage::English;
  if (code == "fr") return SystemLanguage::French;
  if (code == "de") return SystemLanguage::German;
  if (code == "es") return SystemLanguage::Spanish;
  return SystemLanguage::Other;
}

SystemLanguage ApplicationInfo::system_language() {
  if (const auto& lang = Device::profile().language) {
    if (auto from_profile = language_from_text(*lang)) return *from_profile;
  }
  // The locale rules: LC_ALL overrides LC_MESSAGES, which overrides LANG.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (auto from_env = language_from_text(env(name))) return *from_env;
  }
  return SystemLanguage::English;
}

int ApplicationInfo::target_frame_rate() { return state().target_frame_rate; }
void ApplicationInfo::set_target_frame_rate(int fps) { state().target_frame_rate = fps; }

}  // namespace engine
