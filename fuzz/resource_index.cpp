// The resource index is a generated file in the content folder; whatever it
// lists must stay confined to the resources folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace {
// Removed when the replay ends.
struct ScratchDir {
  std::filesystem::path path;
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& content_root() {
  static const ScratchDir scratch{[] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fuzz_index_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    std::filesystem::path root(tmpl);
    std::filesystem::create_directories(root / "resources" / "Realm");
    std::ofstream(root / "resources" / "Realm" / "Notes.txt") << "notes";
    std::ofstream(root / "outside.txt") << "outside";
    engine::log::set_stderr_enabled(false);
    return root;
  }()};
  return scratch.path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
