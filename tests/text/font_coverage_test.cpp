#include "hexmarch_source_dir.h"
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "engine/testing/world.h"
#include "engine/ui/atlas.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "text/LocalizedStringID.h"
#include "text/LocalizedStringsEnglish.h"
#include "text/LocalizedStringsFrench.h"
#include "text/LocalizedStringsGerman.h"
#include "text/LocalizedStringsSpanish.h"
#include "text/TextTableChecker.h"

namespace {

namespace fs = std::filesystem;
using L = LocalizedStringID;
using engine::Resources;
using engine::ui::Font;
using engine::ui::TextItem;

std::string Hex(uint32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", cp);
  return buf;
}

// The faces of one interface font, in its fallback order, opened on their own
// so that a missing glyph can be told from the missing-glyph box.
class Faces {
 public:
  explicit Faces(const std::vector<std::string>& names) {
    FT_Init_FreeType(&library_);
    for (const auto& name : names) {
      const fs::path file = Font::find_face_file(name);
      FT_Face face = nullptr;
      if (!file.empty() && FT_New_Face(library_, file.c_str(), 0, &face) == 0)
        faces_.push_back(face);
      else
        missing_.push_back(name);
    }
  }
  ~Faces() {
    for (FT_Face f : faces_) FT_Done_Face(f);
    FT_Done_FreeType(library_);
  }
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;

  // The label takes a glyph from the first face that has it.
  bool Draws(uint32_t cp) const {
    for (FT_Face f : faces_)
      if (FT_Get_Char_Index(f, cp) != 0) return true;
    return false;
  }
  const std::vector<std::string>& missing() const { return missing_; }
  std::size_t count() const { return faces_.size(); }

 private:
  FT_Library library_ = nullptr;
  std::vector<FT_Face> faces_;
  std::vector<std::string> missing_;
};

struct Table {
  const char* language;
  std::span<const std::string_view> texts;
};

// Every character that a label shows of any text of the four tables (markup
// read, icon tokens of the font's list drawn as pictures, "_" drawn as the
// narrow no-break space of a localised label) has a glyph in some face of every
// interface font.
TEST(TextFonts, InterfaceFontsDrawEveryCharacterOfTheTables) {
  engine::testing::World world;
  Resources::init(std::string(HEXMARCH_SOURCE_DIR) + "/content");
  const Table tables[] = {
      {"English", LocalizedStringsEnglish::Strings},
      {"French", LocalizedStringsFrench::Strings},
      {"German", LocalizedStringsGerman::Strings},
      {"Spanish", LocalizedStringsSpanish::Strings},
  };
  const fs::path fonts_dir = Resources::resources_root() / "Fonts";
  std::size_t fonts = 0;
  for (const auto& entry : fs::directory_iterator(fonts_dir)) {
    const std::string file = entry.path().filename().string();
    const std::string suffix = ".font.json";
    if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
    ++fonts;
    const std::string asset = "Fonts/" + file.substr(0, file.size() - suffix.size());
    std::ifstream in(entry.path());
    const auto doc = nlohmann::json::parse(in);
    const Faces faces(doc.at("faces").get<std::vector<std::string>>());
    EXPECT_TRUE(faces.missing().empty()) << asset << ": a face file is missing";
    ASSERT_GT(faces.count(), 0u) << asset;
    const auto font = Resources::load<Font>(asset);
    ASSERT_TRUE(font) << asset;

    // The first text that shows each character no face draws.
    std::map<uint32_t, std::string> undrawn;
    std::set<uint32_t> drawn;
    for (const auto& table : tables) {
      for (std::size_t k = 0; k < table.texts.size(); ++k) {
        for (const TextItem& item : engine::ui::parse_text(table.texts[k], font.get(), true, true, true)) {
          if (item.kind != TextItem::Kind::glyph) continue;
          if (faces.Draws(item.codepoint)) {
            drawn.insert(item.codepoint);
            continue;
          }
          undrawn.try_emplace(
              item.codepoint,
              std::string(table.language) + " " +
                  std::string(engine::EnumNames<L>::name(static_cast<L>(static_cast<int>(k)))));
        }
      }
    }
    std::string report;
    for (const auto& [cp, where] : undrawn) report += "  " + Hex(cp) + " first in " + where + "\n";
    EXPECT_TRUE(undrawn.empty()) << asset << " has no glyph for:\n" << report;
    // The walk reached the letters and signs of every language.
    for (uint32_t cp :
         {0x00E9u /* é */, 0x0153u /* œ */, 0x00DFu /* ß */, 0x201Eu /* „ */, 0x00BFu /* ¿ */,
          0x00F1u /* ñ */, 0x00AAu /* ª */, engine::ui::kLocalisedNoBreakSpace, 0x00A0u, 0x00A9u})
      EXPECT_TRUE(drawn.contains(cp)) << asset << ": no text shows " << Hex(cp);
  }
  EXPECT_GE(fonts, 2u) << "the interface fonts in " << fonts_dir;
}

// The icon tokens of the texts as the tables write them: "<" letters and
// digits ">".
std::vector<std::string_view> IconTokens(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
    std::size_t j = i + 1;
    while (j < text.size() && std::isalnum(static_cast<unsigned char>(text[j]))) ++j;
    if (j > i + 1 && j < text.size() && text[j] == '>') out.push_back(text.substr(i, j + 1 - i));
  }
  return out;
}

// The thing a token shows: a small token shows the same thing as its large
// one ("<GoldSmall>" and "<Gold>").
std::string KindOf(std::string_view sequence) {
  std::string name(sequence.substr(1, sequence.size() - 2));
  if (name.ends_with("Small")) name.resize(name.size() - 5);
  return name;
}

// Every icon token of the interface font's list, and every one the four tables
// hold, draws as a picture in every interface font: a symbol of that exact
// sequence whose sprite lies inside the atlas and is not blank, one picture
// for each thing shown, never another thing's picture.
TEST(TextFonts, EveryIconTokenDrawsAPictureOfItsOwn) {
  engine::testing::World world;
  Resources::init(std::string(HEXMARCH_SOURCE_DIR) + "/content");
  std::set<std::string> tokens;
  for (std::string_view name : TextTableChecker::IconNames())
    tokens.insert(std::string("<").append(name).append(">"));
  const Table tables[] = {
      {"English", LocalizedStringsEnglish::Strings},
      {"French", LocalizedStringsFrench::Strings},
      {"German", LocalizedStringsGerman::Strings},
      {"Spanish", LocalizedStringsSpanish::Strings},
  };
  std::size_t in_tables = 0;
  for (const auto& table : tables)
    for (std::string_view text : table.texts)
      for (std::string_view token : IconTokens(text)) in_tables += tokens.insert(std::string(token)).second;
  EXPECT_EQ(in_tables, 0u) << "the tables hold icon tokens the checker does not know";
  ASSERT_GE(tokens.size(), 16u);

  for (const char* asset : {"Fonts/Main", "Fonts/MainBold"}) {
    const auto font = Resources::load<Font>(asset);
    ASSERT_TRUE(font) << asset;
    // The picture's pixels of each kind, to tell kinds apart.
    std::map<std::string, std::vector<uint32_t>> picture_of_kind;
    std::map<std::vector<uint32_t>, std::string> kind_of_picture;
    for (const std::string& token : tokens) {
      SCOPED_TRACE(std::string(asset) + " " + token);
      const auto* symbol = font->match_symbol(token + " and more");
      ASSERT_NE(symbol, nullptr) << "shows as plain text";
      EXPECT_EQ(symbol->sequence, token);
      EXPECT_GT(symbol->scale, 0.5f);
      ASSERT_TRUE(symbol->atlas);
      const engine::ui::SpriteData* sprite = symbol->atlas->sprite(symbol->sprite);
      ASSERT_NE(sprite, nullptr) << symbol->sprite << " is not in the atlas";
      // The atlas picture, read from its file (the GPU texture keeps no copy).
      const fs::path png = Resources::resources_root() / "AtlasAndFontMoldexs/UI_Atlas_tex.png";
      std::ifstream in(png, std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
      engine::Texture2D image(0, 0);
      ASSERT_TRUE(image.load_image(bytes)) << png;
      ASSERT_TRUE(sprite->x >= 0 && sprite->y >= 0 && sprite->width > 0 && sprite->height > 0 &&
                  sprite->x + sprite->width <= image.width() && sprite->y + sprite->height <= image.height());
      std::vector<uint32_t> pixels;
      int opaque = 0;
      for (int y = sprite->y; y < sprite->y + sprite->height; ++y)
        for (int x = sprite->x; x < sprite->x + sprite->width; ++x) {
          const engine::Color c = image.get_pixel(x, image.height() - 1 - y);
          const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(v * 255)); };
          pixels.push_back(byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a));
          opaque += c.a > 0.5f;
        }
      EXPECT_GT(opaque, sprite->width * sprite->height / 5) << "an almost empty picture";
      const std::string kind = KindOf(token);
      if (auto it = picture_of_kind.find(kind); it != picture_of_kind.end()) {
        EXPECT_EQ(it->second, pixels) << "shows another picture than the other token of " << kind;
        continue;
      }
      auto [it, fresh] = kind_of_picture.emplace(pixels, kind);
      EXPECT_TRUE(fresh) << "shows the picture of " << it->second;
      picture_of_kind.emplace(kind, std::move(pixels));
    }
    // A label lays every token out as one picture, not as its letters.
    for (const std::string& token : tokens) {
      const auto items = engine::ui::parse_text("5" + token + "!", font.get(), true, true, true);
      ASSERT_EQ(items.size(), 3u) << asset << " " << token;
      EXPECT_EQ(items[1].kind, TextItem::Kind::symbol) << asset << " " << token;
    }
  }
}

}  // namespace
