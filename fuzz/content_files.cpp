// The readers of the content files a content folder may hold, on any bytes:
// PNG textures and their sidecars, glTF models (binary and text, with their
// sidecars and the buffers they name), fonts, sprite atlases, materials and
// shaders. The low three bits of the first byte pick the kind; the rest is
// the file, and for a kind with a second file (a sidecar, a buffer) the part
// after a 0x1E byte is that file. A bad file may only be logged and give no
// asset (or, for a bad sidecar, an asset without its settings); nothing a
// file names may be read from outside the content folder.
#include "hexmarch_source_dir.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/testing/scratch_dir.h"
#include "engine/ui/atlas.h"
#include "engine/ui/font.h"
#include "fuzz/FuzzPrologue.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A content folder with the shipped shaders, a small texture, and a secret
// beside it that no file may reach; removed when the run ends.
struct Folder {
  Folder() {
    const fs::path source = fs::path(HEXMARCH_SOURCE_DIR) / "content";
    fs::create_directories(resources());
    fs::copy(source / "shaders", root() / "shaders", fs::copy_options::recursive);
    fs::copy_file(source / "resources/Placeholder/Checker.png", root() / "resources/Fuzz/Sheet.png");
    Write(scratch.path() / "secret.bin", "secret");
    fs::create_symlink(scratch.path() / "secret.bin", root() / "resources/Fuzz/escape.bin");
  }
  fs::path root() const { return scratch.path() / "content"; }
  fs::path resources() const { return root() / "resources" / "Fuzz"; }
  engine::testing::ScratchDir scratch{"fuzz_content_files"};
};

void Clear(const Folder& folder) {
  std::error_code ec;
  for (const char* name : {"Input.png", "Input.tex.json", "Input.glb", "Input.gltf", "Input.model.json", "buffer.bin",
                           "Input.font.json", "Input.atlas.json", "Input.mat.json"})
    fs::remove(folder.resources() / name, ec);
  fs::remove(folder.root() / "shaders" / "fuzz.shader.json", ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::Prologue(data, size);
  if (input.empty()) return 0;
  static const Folder folder;
  const int kind = static_cast<unsigned char>(input[0]) & 7;
  std::string_view file = input.substr(1), second;
  if (size_t split = file.find('\x1e'); split != std::string_view::npos) {
    second = file.substr(split + 1);
    file = file.substr(0, split);
  }
  Clear(folder);
  switch (kind) {
    case 0:
      Write(folder.resources() / "Input.png", file);
      if (!second.empty()) Write(folder.resources() / "Input.tex.json", second);
      break;
    case 1:
    case 2:
      Write(folder.resources() / (kind == 1 ? "Input.glb" : "Input.gltf"), file);
      if (!second.empty()) Write(folder.resources() / "Input.model.json", second);
      Write(folder.resources() / "buffer.bin", std::string(64, '\0'));
      break;
    case 3:
      Write(folder.resources() / "Input.font.json", file);
      break;
    case 4:
      Write(folder.resources() / "Input.atlas.json", file);
      break;
    case 5:
      Write(folder.resources() / "Input.mat.json", file);
      break;
    case 6:
      Write(folder.root() / "shaders" / "fuzz.shader.json", file);
      break;
    default:
      // A sidecar alone, beside a good image.
      fs::copy_file(folder.resources() / "Sheet.png", folder.resources() / "Input.png");
      Write(folder.resources() / "Input.tex.json", file);
      break;
  }
  engine::Resources::init(folder.root());
  engine::Shader::reload();
  switch (kind) {
    case 0:
    case 7:
      if (auto t = engine::Resources::load<engine::Texture2D>("Fuzz/Input")) (void)t->width();
      break;
    case 1:
    case 2:
      if (auto p = engine::Resources::load<engine::Prefab>("Fuzz/Input")) (void)p->depth();
      break;
    case 3:
      if (auto f = engine::Resources::load<engine::ui::Font>("Fuzz/Input")) (void)f->glyph('A', 20);
      break;
    case 4:
      if (auto a = engine::Resources::load<engine::ui::Atlas>("Fuzz/Input")) (void)a->sprites().size();
      break;
    case 5:
      if (auto m = engine::Resources::load<engine::Material>("Fuzz/Input")) (void)m->queue();
      break;
    case 6:
      for (const auto& shader : engine::Shader::all()) (void)shader->render_queue();
      break;
  }
  engine::Resources::shutdown();
  return 0;
}
