#pragma once
// Fonts (engine.font/1, ".font.json"): FreeType faces rasterised on demand
// into a dynamic page texture (white with the glyph coverage as alpha), with
// kerning, a fallback list of faces and the symbol list (inline sprites such
// as "<Gold>" drawn from an atlas).
//
// Faces are file names looked up in <content>/fonts/ and then in
// /usr/share/fonts/truetype/dejavu/; names with a path separator are refused.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"

namespace engine::ui {

class Atlas;

struct FontSymbol {
  std::string sequence;  // "<Gold>"
  std::shared_ptr<Atlas> atlas;
  std::string sprite;
  float scale = 1;
  Vector2 offset;  // raster pixels, y up
};

struct Glyph {
  float advance = 0;             // raster pixels
  int width = 0, height = 0;     // bitmap size
  int bearing_x = 0, bearing_y = 0;  // from the pen to the bitmap's left and top
  Vector4 uv;                    // u0, v0, u1, v1 in the page
};

struct FontMetrics {
  float ascender = 0, descender = 0, line_height = 0;  // raster pixels; descender negative
};

class Font : public Asset {
 public:
  Font();
  ~Font() override;

  int default_size = 28;
  std::vector<FontSymbol> symbols;

  // Opens a face by file name (see above); false when it is not found or
  // cannot be read.
  bool add_face(std::string_view file_name);
  int face_count() const;

  // The glyph at a pixel size, from the first face that has it (the first
  // face's missing-glyph box otherwise); null when no face is open.
  const Glyph* glyph(uint32_t codepoint, int pixel_size);
  float kerning(uint32_t left, uint32_t right, int pixel_size);
  FontMetrics metrics(int pixel_size);
  // The symbol whose sequence starts `text`, the longest one; null otherwise.
  const FontSymbol* match_symbol(std::string_view text) const;

  std::shared_ptr<Texture2D> page() const { return page_; }
  // Texture coordinates of a solid white area of the page (underlines).
  Vector2 white_uv() const;
  // Changes when the page is cleared (glyphs moved): laid-out text is stale.
  uint32_t page_generation() const { return page_generation_; }

  static std::shared_ptr<Font> from_json(const nlohmann::ordered_json& doc, const std::string& file);
  static std::shared_ptr<Asset> load_file(const ResourceFile& file);
  // Where a face file name resolves (empty when nowhere).
  static std::filesystem::path find_face_file(std::string_view file_name);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<Texture2D> page_;
  uint32_t page_generation_ = 0;
  void clear_page();
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::vector<uint32_t> decode_utf8(std::string_view text);

}  // namespace engine::ui
