// The project settings file and its quality levels, read back as the
// renderer reads them, on any text. A malformed file may only be refused
// whole (logged); a malformed quality level only refused when it is chosen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/layers.h"
#include "engine/core/project_settings.h"
#include "engine/core/registry.h"
#include "engine/render/quality.h"
#include "fuzz/FuzzPrologue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Prologue(data, size);
  if (engine::ProjectSettings::load_text(text, "fuzz/project.json")) {
    const auto& settings = engine::ProjectSettings::get();
    for (size_t i = 0; i < settings.quality_levels.size() && i < 16; ++i) {
      try {
        (void)engine::Quality::level_settings(static_cast<int>(i));
      } catch (const engine::ContentError&) {
      }
    }
    (void)engine::ProjectSettings::is_tag("MainCamera");
    (void)engine::Layers::index("Default");
  }
  engine::ProjectSettings::reset();
  engine::Layers::reset();
  return 0;
}
