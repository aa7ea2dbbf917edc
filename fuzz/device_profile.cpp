// Device profiles come from files named in the environment.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/device.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::log::set_stderr_enabled(false), true);
  (void)quiet;
  engine::DeviceProfile profile;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  profile.apply_json(text, "fuzz");
  return 0;
}
