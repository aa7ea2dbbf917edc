// The soldiers' clip-tag text on arbitrary input. Reading must end in tags
// or a refusal, never anything else; tags that read, written back one per
// line as "<seconds>,<kind number>", must read again to the same tags.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "audio/AnimationSound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ZarizadirEzoder;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto tags = ParseAnimationSoundTags(text, &error);
  if (!tags) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::string written;
  for (const auto& tag : *tags) {
    char time[64];
    std::snprintf(time, sizeof time, "%.9g", static_cast<double>(tag.time));
    written += std::string(time) + "," + std::to_string(static_cast<int32_t>(tag.type)) + "\n";
  }
  const auto again = ParseAnimationSoundTags(written);
  if (!again || again->size() != tags->size()) std::abort();
  for (size_t i = 0; i < tags->size(); ++i)
    if ((*again)[i].time != (*tags)[i].time || (*again)[i].type != (*tags)[i].type) std::abort();
  return 0;
}
