#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/testing/world.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "text/LocalizedStringID.h"
#include "text/LocalizedStringsEnglish.h"
#include "text/LocalizedStringsFrench.h"
#include "text/LocalizedStringsGerman.h"
#include "text/LocalizedStringsSpanish.h"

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
          undrawn.try_emplace(item.codepoint, std::string(table.language) + " " +
                                                  std::string(engine::EnumNames<L>::name(static_cast<L>(static_cast<int>(k)))));
        }
      }
    }
    std::string report;
    for (const auto& [cp, where] : undrawn) report += "  " + Hex(cp) + " first in " + where + "\n";
    EXPECT_TRUE(undrawn.empty()) << asset << " has no glyph for:\n" << report;
    // The walk reached the letters and signs of every language.
    for (uint32_t cp : {0x00E9u /* é */, 0x0153u /* œ */, 0x00DFu /* ß */, 0x201Eu /* „ */, 0x00BFu /* ¿ */,
                        0x00F1u /* ñ */, 0x00AAu /* ª */, engine::ui::kLocalisedNoBreakSpace, 0x00A0u, 0x00A9u})
      EXPECT_TRUE(drawn.contains(cp)) << asset << ": no text shows " << Hex(cp);
  }
  EXPECT_GE(fonts, 2u) << "the interface fonts in " << fonts_dir;
}

}  // namespace
