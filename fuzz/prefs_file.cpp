// The preferences file is read back from disk, where anything may have
// happened to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/preferences.h"

namespace {
// Removed when the replay ends.
struct ScratchDir {
  std::filesystem::path path;
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& work_dir() {
  static const ScratchDir scratch{[] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fuzz_prefs_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    engine::log::set_stderr_enabled(false);
    return std::filesystem::path(tmpl);
  }()};
  return scratch.path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& dir = work_dir();
  {
    std::ofstream out(dir / "preferences.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    engine::Preferences prefs(dir);
    for (const char* key : {"Music", "UserName", "Volume", ""}) {
      (void)prefs.get_int(key);
      (void)prefs.get_float(key);
      (void)prefs.get_string(key);
    }
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(entry.path(), ec);
  return 0;
}
