// Device profiles come from files named in the environment.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/device.h"
#include "fuzz/FuzzPrologue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prologue(data, size);
  engine::DeviceProfile profile;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  profile.apply_json(text, "fuzz");
  return 0;
}
