// The resource index is a generated file in the content folder; whatever it
// lists must stay confined to the resources folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/scratch_dir.h"
#include "fuzz/FuzzPrologue.h"
#include "engine/core/resources.h"

namespace {
// A content folder with one resource and one file outside the resources
// folder; removed when the replay ends.
const std::filesystem::path& content_root() {
  static const engine::testing::ScratchDir scratch("fuzz_index");
  static const bool filled = [] {
    const std::filesystem::path& root = scratch.path();
    std::filesystem::create_directories(root / "resources" / "Realm");
    std::ofstream(root / "resources" / "Realm" / "Notes.txt") << "notes";
    std::ofstream(root / "outside.txt") << "outside";
    return true;
  }();
  (void)filled;
  return scratch.path();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prologue(data, size);
  const auto& root = content_root();
  {
    std::ofstream out(root / "index.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::Resources::init(root);
  for (const auto& file : engine::Resources::indexed_files()) {
    auto dot = file.find('.');
    auto asset = engine::Resources::load<engine::TextData>(file.substr(0, dot));
    // Nothing outside the resources folder may ever load.
    if (asset && asset->text() == "outside") std::abort();
  }
  engine::Resources::shutdown();
  return 0;
}
