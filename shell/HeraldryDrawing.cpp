/*
 * Reads the blank-separated text assets behind portraits and crests, and loads and draws the
 * layers they name. HeraldryWords walks the split words from front to back, and each read moves
 * m_next on, so the order of calls must follow the layout of the text. Listed project paths are
 * turned into resource paths for loading, and DrawFullTarget then paints a layer over the active
 * render target. Malformed text throws FormatError, while a missing material gives null and a
 * warning.
 */
#include "shell/HeraldryDrawing.h"

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"

namespace ZarizadirEzoder {

// The words are views into the text, so its storage must outlive them and any HeraldryWords built
// on it. "a  b" followed by a line end gives "a", "" and "b".
std::vector<std::string_view> SplitHeraldryWords(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  std::vector<std::string_view> words;
  if (text.empty()) return words;
  size_t start = 0;
  for (;;) {
    const size_t blank = text.find(' ', start);
    words.push_back(text.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  return words;
}

// Returns a copy, so names put into a table do not depend on the source text. The word number in
// the error counts from 1.
std::string HeraldryWords::Next(std::string_view what) {
  if (m_next >= m_words.size())
    throw FormatError("the text ends where " + std::string(what) + " was expected (word " +
                      std::to_string(m_next + 1) + ")");
  return std::string(m_words[m_next++]);
}

// Next has already moved past the count, so m_next is where the counted words start. In "path 3 a
// b" two words are left after the 3, so 3 is refused before a caller reserves memory for it.
int32_t HeraldryWords::NextCount(std::string_view what) {
  const std::string word = Next(what);
  const int32_t count = ParsingHelpers::ParseInt32(std::string_view(word));
  // A count can only cover the words that are left.
  if (count < 0 || static_cast<size_t>(count) > m_words.size() - m_next)
    throw FormatError(std::string(what) + " " + std::to_string(count) + " does not fit the words left (word " +
                      std::to_string(m_next) + ")");
  return count;
}

float HeraldryWords::NextFloat(std::string_view what) {
  const std::string word = Next(what);
  return ParsingHelpers::ParseFloat(std::string_view(word));
}

// For texts whose count is read before the folder path; files must not be negative, as it is cast
// to size_t. The table is changed last, so an entry that throws part way adds nothing to it.
void HeraldryWords::ReadFolder(HeraldryFileTable& table, int32_t files) {
  std::string folder = Next("a folder path");
  if (table.count(folder)) throw FormatError("the folder " + folder + " is listed twice");
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(files));
  for (int32_t i = 0; i < files; ++i) names.push_back(Next("a file name"));
  table.emplace(std::move(folder), std::move(names));
}

void HeraldryWords::ReadFolder(HeraldryFileTable& table) {
  // The folder comes before its count.
  std::string folder = Next("a folder path");
  if (table.count(folder)) throw FormatError("the folder " + folder + " is listed twice");
  const int32_t files = NextCount("a file count");
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(files));
  for (int32_t i = 0; i < files; ++i) names.push_back(Next("a file name"));
  table.emplace(std::move(folder), std::move(names));
}

std::string ProjectPathToResourcePath(std::string_view path) {
  constexpr std::string_view prefix = "Assets/Resources/";
  if (path.substr(0, prefix.size()) == prefix) path.remove_prefix(prefix.size());
  for (std::string_view extension : {".png", ".tga"})
    if (path.size() >= extension.size() && path.substr(path.size() - extension.size()) == extension) {
      path.remove_suffix(extension.size());
      // At most one extension goes: "Assets/Resources/a/b.tga.png" becomes "a/b.tga".
      break;
    }
  return std::string(path);
}

engine::AssetRef<engine::Texture2D> LoadHeraldryTexture(std::string_view projectPath) {
  return engine::Resources::load<engine::Texture2D>(ProjectPathToResourcePath(projectPath));
}

std::shared_ptr<engine::Material> InstantiateHeraldryMaterial(std::string_view path) {
  const engine::AssetRef<engine::Material> shared = engine::Resources::load<engine::Material>(path);
  if (!shared) {
    engine::log::warning("heraldry: no material {}", path);
    return nullptr;
  }
  // The copy lets a caller set textures on its material without changing the loaded resource that
  // others share.
  return std::make_shared<engine::Material>(*shared);
}

namespace {

// Clip-space corners with texture coordinates 0..1, as a blit draws them.
engine::Mesh& FullTargetQuad() {
  // Built at the first draw and then reused by all later ones.
  static const std::shared_ptr<engine::Mesh> quad = [] {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->set_vertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    mesh->set_uv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->set_triangles({0, 1, 2, 0, 2, 3});
    return mesh;
  }();
  return *quad;
}

}  // namespace

void DrawFullTarget(engine::Material& material, const std::shared_ptr<engine::Texture>& texture) {
  if (!engine::Graphics::available() || !material.shader()) return;
  // The texture stays set on the material, so a later call without one draws with it again.
  if (texture) material.set_main_texture(texture);
  engine::Graphics::draw_mesh(FullTargetQuad(), engine::Matrix4x4::identity(), material);
}

}  // namespace ZarizadirEzoder
