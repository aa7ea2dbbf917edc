// The component registry's field reader on any "fields" object of any
// registered component or data asset type: the input is a type name, a line
// feed and the JSON text. A value of the wrong type, an unknown field or a
// reference without a target may only be a ContentError naming the field;
// whatever was read writes out fields that read back to the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "fuzz/FuzzPrologue.h"

namespace {

// Reads the fields into a fresh object of the type; false when they are refused.
template <class Make, class Read>
bool ReadInto(const engine::Json& fields, Make make, Read read, engine::Json& written) {
  engine::ReadContext ctx;
  ctx.file = "fuzz.fields.json";
  try {
    auto object = make();
    read(*object, fields, ctx);
    written = engine::ComponentRegistry::write_fields(*object);
    return true;
  } catch (const engine::ContentError&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Prologue(data, size);
  const size_t lf = text.find('\n');
  if (lf == std::string_view::npos) return 0;
  const engine::TypeInfo* info = engine::ComponentRegistry::find(text.substr(0, lf));
  if (!info) return 0;
  engine::Json fields;
  try {
    fields = engine::parse_json_text(text.substr(lf + 1), "fuzz.fields.json");
  } catch (const engine::ContentError&) {
    return 0;
  }
  auto read = [](auto& object, const engine::Json& j, engine::ReadContext& ctx) {
    // References point nowhere here: they stay unresolved.
    engine::ComponentRegistry::read_fields(object, j, ctx, "/fields");
  };
  engine::Json first, second;
  if (info->is_data_asset) {
    if (!info->create_data_asset) return 0;
    if (!ReadInto(fields, info->create_data_asset, read, first)) return 0;
    if (!ReadInto(first, info->create_data_asset, read, second)) std::abort();
  } else {
    if (!info->create_component) return 0;
    if (!ReadInto(fields, info->create_component, read, first)) return 0;
    if (!ReadInto(first, info->create_component, read, second)) std::abort();
  }
  if (first != second) {
    std::fprintf(stderr, "fields of %s do not read back:\n%s\n%s\n", info->name.c_str(), first.dump().c_str(),
                 second.dump().c_str());
    std::abort();
  }
  return 0;
}
