#pragma once
// What the portrait and crest compositors share: the file tables of their
// text assets (folder path → file names), the project-path form of their
// layer files and the full-target draws they compose with.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace ZarizadirEzoder {

// Layer files by project folder ("Assets/Resources/…/"), in the order the
// text asset lists them.
using HeraldryFileTable = tsl::ordered_map<std::string, std::vector<std::string>>;

// Splits at every single blank, as the texts are written: two blanks in a
// row make an empty word. A trailing line end is not part of the last word.
std::vector<std::string_view> SplitHeraldryWords(std::string_view text);

// The next word, or a FormatError naming what was expected.
class HeraldryWords {
 public:
  explicit HeraldryWords(std::string_view text) : m_words(SplitHeraldryWords(text)) {}
  std::string Next(std::string_view what);
  int32_t NextCount(std::string_view what);
  float NextFloat(std::string_view what);
  // One folder entry "path count names…" into the table; a folder listed
  // twice is a FormatError.
  void ReadFolder(HeraldryFileTable& table, int32_t files);
  void ReadFolder(HeraldryFileTable& table);

 private:
  std::vector<std::string_view> m_words;
  size_t m_next = 0;
};

// Removes a leading "Assets/Resources/" and a trailing ".png" or ".tga".
std::string ProjectPathToResourcePath(std::string_view path);

// The texture resource of a project path; null when it does not load.
engine::AssetRef<engine::Texture2D> LoadHeraldryTexture(std::string_view projectPath);

// A material of its own made from the resource at path; null when missing.
std::shared_ptr<engine::Material> InstantiateHeraldryMaterial(std::string_view path);

// Draws over the whole active render target through the material, with
// "_MainTex" = texture when one is given (the material's own otherwise).
void DrawFullTarget(engine::Material& material, const std::shared_ptr<engine::Texture>& texture = nullptr);

}  // namespace ZarizadirEzoder
