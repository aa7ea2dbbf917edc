// Device profiles come from files named in the environment: the text as
// given, and the same bytes read back from such a file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/core/device.h"
#include "engine/testing/scratch_dir.h"
#include "fuzz/FuzzPrologue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Prologue(data, size);
  engine::DeviceProfile profile;
  const bool applied = profile.apply_json(text, "fuzz");

  // Removed when the replay ends.
  static const engine::testing::ScratchDir scratch("fuzz_device");
  const std::filesystem::path file = scratch.path() / "device-profile.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  engine::DeviceProfile from_file;
  // Read from a file or given as text, the same bytes are the same profile.
  if (from_file.apply_file(file) != applied) __builtin_trap();
  return 0;
}
