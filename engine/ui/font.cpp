/*
 * Turns text into drawable glyphs: UTF-8 becomes code points, and glyph() rasterises a code point
 * at a pixel size with FreeType, packs it into a page texture and caches the result. from_json
 * builds the font, filling the face list through add_face and then the symbol list. Glyph lookups
 * walk the faces in order, while kerning and metrics use the first face. When the page is full,
 * clear_page swaps in a new texture, drops the cached glyphs and raises the generation, so callers
 * must compare page_generation() before they reuse stored texture coordinates.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/ui/atlas.h"

namespace engine::ui {

namespace fs = std::filesystem;

namespace {

constexpr int kPageSize = 512;
constexpr int kWhiteBlock = 4;

// Starts FreeType on the first call and keeps the result. A failed start is kept as null too, so
// the error is logged once and add_face then returns false.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      log::error("FreeType could not start; labels draw nothing");
      return static_cast<FT_Library>(nullptr);
    }
    return l;
  }();
  return lib;
}

}  // namespace

// Emits U+FFFD for a bad lead byte, a broken sequence, a surrogate or a value above U+10FFFF, so
// the result never holds a surrogate.
std::vector<uint32_t> decode_utf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0xFFFD;
    size_t n = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      n = 2;
      cp = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
      n = 3;
      cp = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
      n = 4;
      cp = c & 0x07;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (i + n > s.size()) {
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (size_t k = 1; k < n; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: for C3 A9 the lead leaves 3, and (3 << 6) | 0x29
      // gives U+00E9.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Step over the lead byte alone, so the byte that broke the sequence is decoded in its own
      // right: C3 41 gives U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Holds the open faces, the glyph cache and the packing position. faces and face_size run in
// parallel and must grow together. The faces are closed with the font; the library handle is never
// freed, so it is still valid at that point.
struct Font::Impl {
  std::vector<FT_Face> faces;
  std::vector<int> face_size;  // pixel size currently set on each face
  struct Key {
    uint32_t cp;
    int size;
    bool operator<(const Key& o) const { return cp != o.cp ? cp < o.cp : size < o.size; }
  };
  std::map<Key, std::pair<Glyph, int>> glyphs;  // glyph and face index
  // Where the next glyph goes. Glyphs fill rows from the low corner, and the start values leave
  // the white block and a one-pixel gap untouched: the first row begins at x = 5 and the second no
  // lower than y = 5.
  int pen_x = kWhiteBlock + 1, pen_y = 0, row_height = kWhiteBlock + 1;

  ~Impl() {
    for (FT_Face f : faces) FT_Done_Face(f);
  }
  // The pixel size is state on the FreeType face, shared by glyph, kerning and metrics, so each
  // must call this before it reads anything scaled.
  bool set_size(size_t face, int px) {
    if (face_size[face] == px) return true;
    if (FT_Set_Pixel_Sizes(faces[face], 0, static_cast<FT_UInt>(px)) != 0) return false;
    face_size[face] = px;
    return true;
  }
};

Font::Font() : impl_(std::make_unique<Impl>()) { clear_page(); }
Font::~Font() = default;

// Makes a new texture instead of wiping the old one, so whoever still holds the old page keeps its
// pixels. The pen values must match the initial ones in Impl, or glyphs would overwrite the white
// block.
void Font::clear_page() {
  page_ = std::make_shared<Texture2D>(kPageSize, kPageSize, TextureFormat::RGBA32, false);
  page_->set_name("font page");
  page_->filter = FilterMode::bilinear;
  page_->wrap = WrapMode::clamp;
  // White everywhere, so filtering at glyph edges never pulls in black.
  std::vector<Color> clear(static_cast<size_t>(kPageSize) * kPageSize, Color{1, 1, 1, 0});
  for (int y = 0; y < kWhiteBlock; ++y)
    for (int x = 0; x < kWhiteBlock; ++x) clear[static_cast<size_t>(y) * kPageSize + x] = Color{1, 1, 1, 1};
  page_->set_pixels(clear);
  page_->apply(false);
  impl_->glyphs.clear();
  impl_->pen_x = kWhiteBlock + 1;
  impl_->pen_y = 0;
  impl_->row_height = kWhiteBlock + 1;
  ++page_generation_;
}

Vector2 Font::white_uv() const {
  // The middle of the 4 by 4 block, 2/512 on both axes. Bilinear filtering there blends four white
  // texels and reaches no transparent ones.
  return {(kWhiteBlock * 0.5f) / kPageSize, (kWhiteBlock * 0.5f) / kPageSize};
}

fs::path Font::find_face_file(std::string_view name) {
  // A plain file name is required because an absolute path on the right of operator/ would replace
  // the folder, ".." would climb out of it, and a NUL would cut the path short once it is passed
  // as a C string.
  if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos || name == "." || name == "..")
    return {};
  std::error_code ec;
  if (Resources::initialized()) {
    // The content folder is tried first, so a font shipped there wins over a system font of the
    // same name.
    fs::path p = Resources::content_root() / "fonts" / std::string(name);
    if (fs::is_regular_file(p, ec)) return p;
  }
  fs::path sys = fs::path("/usr/share/fonts/truetype/dejavu") / std::string(name);
  if (fs::is_regular_file(sys, ec)) return sys;
  return {};
}

bool Font::add_face(std::string_view file_name) {
  fs::path file = find_face_file(file_name);
  if (file.empty() || !library()) return false;
  FT_Face face = nullptr;
  if (FT_New_Face(library(), file.c_str(), 0, &face) != 0) return false;
  impl_->faces.push_back(face);
  // 0 means no size set yet, so the first glyph request, which must be above 0, sets one.
  impl_->face_size.push_back(0);
  return true;
}

int Font::face_count() const { return static_cast<int>(impl_->faces.size()); }

// The returned pointer points into the cache. Adding glyphs does not move map entries, but a page
// clear destroys them, so don't keep it across a later call that may clear the page. Failures are
// not cached and are tried again on the next call.
const Glyph* Font::glyph(uint32_t cp, int px) {
  if (impl_->faces.empty() || px <= 0 || px > 512) return nullptr;
  auto key = Impl::Key{cp, px};
  if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return &it->second.first;
  size_t face_index = 0;
  FT_UInt index = 0;
  for (size_t i = 0; i < impl_->faces.size(); ++i) {
    // Index 0 means the face lacks the character. If every face lacks it, index and face_index
    // both end at 0, which selects the first face's missing-glyph box.
    index = FT_Get_Char_Index(impl_->faces[i], cp);
    if (index) {
      face_index = i;
      break;
    }
  }
  FT_Face face = impl_->faces[face_index];
  if (!impl_->set_size(face_index, px)) return nullptr;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return nullptr;
  const FT_Bitmap& bm = face->glyph->bitmap;
  Glyph g;
  // FreeType gives advances in 1/64 pixel: 1184 becomes 18.5.
  g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  g.bearing_x = face->glyph->bitmap_left;
  g.bearing_y = face->glyph->bitmap_top;
  // A blank such as a space has no bitmap. It takes no room on the page but is still cached for
  // its advance.
  if (g.width > 0 && g.height > 0) {
    if (g.width + 2 > kPageSize || g.height + 2 > kPageSize) return nullptr;
    auto& s = *impl_;
    // The extra pixel keeps a gap, so filtering does not pick up a neighbour. With pen_x at 500, a
    // glyph 12 wide needs 513 and moves to a new row, which starts above the tallest glyph of the
    // current one.
    if (s.pen_x + g.width + 1 > kPageSize) {
      s.pen_x = 0;
      s.pen_y += s.row_height;
      s.row_height = 0;
    }
    if (s.pen_y + g.height + 1 > kPageSize) {
      // The page is full: start again; text laid out on the old page is redone.
      clear_page();
      return glyph(cp, px);
    }
    for (int r = 0; r < g.height; ++r) {
      // Rows are pitch bytes apart, which can be more than the width. The bitmap belongs to the
      // face's glyph slot and is overwritten by the next load, so it is copied out here.
      const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
      for (int c = 0; c < g.width; ++c)
        page_->set_pixel(s.pen_x + c, s.pen_y + (g.height - 1 - r), Color{1, 1, 1, static_cast<float>(row[c]) / 255.0f});
    }
    page_->apply(false);
    g.uv = {static_cast<float>(s.pen_x) / kPageSize, static_cast<float>(s.pen_y) / kPageSize,
            static_cast<float>(s.pen_x + g.width) / kPageSize, static_cast<float>(s.pen_y + g.height) / kPageSize};
    s.pen_x += g.width + 1;
    s.row_height = std::max(s.row_height, g.height + 1);
  }
  auto [it, _] = impl_->glyphs.emplace(key, std::make_pair(g, static_cast<int>(face_index)));
  return &it->second.first;
}

// Kerning comes from the first face alone; a pair with a character that face lacks gets 0. The
// size is set first because FreeType scales the kerning to it, in 1/64 pixel: -96 becomes -1.5.
float Font::kerning(uint32_t left, uint32_t right, int px) {
  if (impl_->faces.empty()) return 0;
  FT_Face face = impl_->faces[0];
  if (!FT_HAS_KERNING(face)) return 0;
  FT_UInt a = FT_Get_Char_Index(face, left), b = FT_Get_Char_Index(face, right);
  if (!a || !b || !impl_->set_size(0, px)) return 0;
  FT_Vector k{};
  if (FT_Get_Kerning(face, a, b, FT_KERNING_DEFAULT, &k) != 0) return 0;
  return static_cast<float>(k.x) / 64.0f;
}

FontMetrics Font::metrics(int px) {
  FontMetrics m;
  // Without a usable face the line is split 80 to 20, so layout still gets heights: 20 pixels give
  // 16 above the baseline and -4 below. Sizes over 512 are measured at 512.
  if (impl_->faces.empty() || px <= 0 || !impl_->set_size(0, std::min(px, 512))) {
    m.ascender = static_cast<float>(px) * 0.8f;
    m.descender = -static_cast<float>(px) * 0.2f;
    m.line_height = static_cast<float>(px);
    return m;
  }
  const FT_Size_Metrics& sm = impl_->faces[0]->size->metrics;
  m.ascender = static_cast<float>(sm.ascender) / 64.0f;
  m.descender = static_cast<float>(sm.descender) / 64.0f;
  m.line_height = static_cast<float>(sm.height) / 64.0f;
  return m;
}

const FontSymbol* Font::match_symbol(std::string_view text) const {
  const FontSymbol* best = nullptr;
  // With ":)" and ":))" both listed, the text ":))" picks the second. Of equal sequences the first
  // listed wins. The pointer is into symbols and goes stale when that vector changes.
  for (const FontSymbol& s : symbols)
    if (!s.sequence.empty() && text.starts_with(s.sequence) && (!best || s.sequence.size() > best->sequence.size()))
      best = &s;
  return best;
}

std::shared_ptr<Font> Font::from_json(const Json& doc, const std::string& file) {
  ReadContext ctx;
  ctx.file = file;
  if (!doc.is_object()) ctx.fail("", "expected an object");
  if (!doc.contains("format") || doc["format"] != "engine.font/1") ctx.fail("/format", "expected \"engine.font/1\"");
  auto font = std::make_shared<Font>();
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    std::string p = json_pointer_append("", key);
    if (key == "format") continue;
    if (key == "faces") {
      if (!v.is_array() || v.empty()) ctx.fail(p, "expected a list of face file names");
      // List order is fallback order. A face that fails to open is skipped with a warning, so the
      // next one that opens can become the first face and supply kerning, metrics and the
      // missing-glyph box.
      for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) ctx.fail(json_pointer_append(p, i), "expected a file name");
        if (!font->add_face(v[i].get<std::string>()))
          log::warning("{}{}: face \"{}\" not found or unreadable", file, json_pointer_append(p, i),
                       v[i].get<std::string>());
      }
    } else if (key == "default_size") {
      // The value is read as 64 bits before the range check, so a huge number is refused instead
      // of wrapping into range when it is stored as an int.
      if (!v.is_number_integer() || v.get<int64_t>() < 1 || v.get<int64_t>() > 512)
        ctx.fail(p, "expected a size from 1 to 512");
      font->default_size = v.get<int>();
    } else if (key == "symbols") {
      if (!v.is_array()) ctx.fail(p, "expected an array");
      for (size_t i = 0; i < v.size(); ++i) {
        const Json& s = v[i];
        std::string sp = json_pointer_append(p, i);
        if (!s.is_object()) ctx.fail(sp, "expected an object");
        FontSymbol sym;
        for (auto f = s.begin(); f != s.end(); ++f) {
          std::string fp = json_pointer_append(sp, f.key());
          const Json& fv = f.value();
          if (f.key() == "sequence") {
            if (!fv.is_string() || fv.get<std::string>().empty()) ctx.fail(fp, "expected a sequence");
            sym.sequence = fv.get<std::string>();
          } else if (f.key() == "atlas") {
            if (!fv.is_string()) ctx.fail(fp, "expected a resource path");
            sym.atlas = Resources::load<Atlas>(fv.get<std::string>());
            if (!sym.atlas) ctx.fail(fp, "no atlas \"" + fv.get<std::string>() + "\"");
          } else if (f.key() == "sprite") {
            if (!fv.is_string()) ctx.fail(fp, "expected a sprite name");
            sym.sprite = fv.get<std::string>();
          } else if (f.key() == "scale") {
            if (!fv.is_number() || fv.get<double>() <= 0 || fv.get<double>() > 100) ctx.fail(fp, "expected a positive number");
            sym.scale = fv.get<float>();
          } else if (f.key() == "offset") {
            if (!fv.is_array() || fv.size() != 2 || !fv[0].is_number() || !fv[1].is_number())
              ctx.fail(fp, "expected [x, y]");
            sym.offset = {fv[0].get<float>(), fv[1].get<float>()};
          } else {
            ctx.fail(fp, "unknown field");
          }
        }
        // Checked after the field loop because keys may come in any order, with the sprite name
        // before its atlas. A symbol without an atlas skips the sprite check.
        if (sym.sequence.empty()) ctx.fail(sp, "a symbol needs a sequence");
        if (sym.atlas && !sym.atlas->sprite(sym.sprite)) ctx.fail(sp + "/sprite", "no sprite \"" + sym.sprite + "\" in the atlas");
        font->symbols.push_back(std::move(sym));
      }
    } else {
      ctx.fail(p, "unknown field");
    }
  }
  return font;
}

// A ContentError from parsing or from the field checks is logged and becomes null, so one bad font
// file does not stop the caller.
std::shared_ptr<Asset> Font::load_file(const ResourceFile& file) {
  try {
    return from_json(parse_json_text(file.contents, file.path.string()), file.path.string());
  } catch (const ContentError& e) {
    log::error("{}", e.what());
    return nullptr;
  }
}

}  // namespace engine::ui
