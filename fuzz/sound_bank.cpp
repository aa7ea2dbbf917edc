// Sound bank descriptions come from the content and from media packs: the
// reader either gives a checked bank or refuses with ContentError.
#include <cstddef>
#include <cstdint>

#include "engine/audio/bank.h"
#include "engine/core/registry.h"
#include "fuzz/FuzzPrologue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto text = fuzz::Prologue(data, size);
  try {
    (void)engine::audio::parse_bank(text, "fuzz.bnk");
  } catch (const engine::ContentError&) {
  }
  (void)engine::audio::is_confined_path(text);
  return 0;
}
