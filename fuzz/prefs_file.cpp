// The preferences file is read back from disk, where anything may have
// happened to it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/preferences.h"
#include "engine/testing/scratch_dir.h"
#include "fuzz/FuzzPrologue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prologue(data, size);
  // Removed when the replay ends.
  static const engine::testing::ScratchDir scratch("fuzz_prefs");
  const auto& dir = scratch.path();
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
