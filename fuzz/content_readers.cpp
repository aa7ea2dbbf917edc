// The content readers on arbitrary JSON: prefab and settings-asset trees, data
// assets and scene files must reject what they cannot read with a
// ContentError, never crash or recurse without end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzPrologue.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Prologue(data, size);
  auto doc = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return 0;
  try {
    engine::Prefab::from_json(doc, "fuzz.prefab.json");
  } catch (const engine::ContentError&) {
  }
  try {
    engine::read_data_asset(doc, "fuzz.asset.json");
  } catch (const engine::ContentError&) {
  }
  try {
    engine::Scenes::check_json(doc, "fuzz.scene.json");
  } catch (const engine::ContentError&) {
  }
  return 0;
}
