#pragma once
// Text widgets: FreeType glyphs laid out in lines, with colour markup
// ("[RRGGBB]", "[RRGGBBAA]" push a colour, "[-]" pops, "[u]"/"[/u]"
// underline), inline symbols from the font's list ("<Gold>") drawn as atlas
// sprites scaled to the line height, shadow and outline effects.
//
// A label whose text comes from a text table is marked localised: there "_"
// stands where the language's typography wants a narrow no-break space (French
// before ":", "?", "!" and "%", inside guillemets), and the label draws it as
// one (U+202F), which no line break separates from its neighbours. A player's
// name keeps its "_": a label that shows only the name is not localised, and a
// name formatted into a localised text is escaped first (escape_markup).
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/widget.h"

namespace engine::ui {

#define ENGINE_UI_ALIGNMENT_VALUES(V, A) V(automatic) V(left) V(center) V(right) V(justified)
ENGINE_ENUM(Alignment, int, ENGINE_UI_ALIGNMENT_VALUES)
#define ENGINE_UI_OVERFLOW_VALUES(V, A) V(shrink) V(clamp) V(grow_both) V(grow_height)
ENGINE_ENUM(Overflow, int, ENGINE_UI_OVERFLOW_VALUES)
#define ENGINE_UI_EFFECT_VALUES(V, A) V(none) V(shadow) V(outline)
ENGINE_ENUM(Effect, int, ENGINE_UI_EFFECT_VALUES)
#define ENGINE_UI_SYMBOL_STYLE_VALUES(V, A) V(off) V(on) V(tinted)
ENGINE_ENUM(SymbolStyle, int, ENGINE_UI_SYMBOL_STYLE_VALUES)

// One piece of parsed text.
struct TextItem {
  enum class Kind { glyph, symbol, line_break } kind = Kind::glyph;
  uint32_t codepoint = 0;
  const FontSymbol* symbol = nullptr;
  Color color = Color::white();
  bool underline = false;
};

// Parses markup and symbols (each only when asked for); unknown "[…]" and
// "<…>" stay text. In a localised text "_" is a narrow no-break space; with
// markup, "[_]" is a low line in any text.
std::vector<TextItem> parse_text(std::string_view text, const Font* font, bool markup, bool symbols,
                                 bool localised = false);
// The code point a localised text's "_" is drawn as.
inline constexpr uint32_t kLocalisedNoBreakSpace = 0x202F;
// Escapes text so a label with markup shows it as written (player and
// server texts), also inside a localised text: every "[" becomes "[[]" and
// every "_" becomes "[_]".
std::string escape_markup(std::string_view text);

class Label : public Widget {
 public:
  AssetRef<Font> font;
  int font_size = 0;  // 0: the font's default size
  std::string text;
  Alignment alignment = Alignment::automatic;
  int spacing_x = 0, spacing_y = 0;
  int max_line_count = 0;  // 0: no limit
  Overflow overflow = Overflow::shrink;
  Effect effect = Effect::none;
  Color effect_color = Color::black();
  Vector2 effect_distance{1, 1};
  bool supports_markup = true;
  SymbolStyle symbols = SymbolStyle::on;
  bool localised = false;  // the text comes from a text table (see above)

  // A text that comes from no text table (a player's name, a number): not
  // localised.
  void set_text(std::string t);
  // A text from a text table, formatted or not: localised.
  void set_localised_text(std::string t);
  void set_font(AssetRef<Font> f);
  void set_font_size(int s);
  // Setting the colour it already has changes nothing.
  void set_effect_color(Color c);
  void set_effect(Effect e);
  void set_overflow(Overflow o);
  void set_alignment(Alignment a);

  // Lays the text out now (also resizing the widget for the growing
  // overflows) and gives the size it takes, in interface units.
  Vector2 printed_size();
  void process_text();
  // The lines of the last layout as code points (markup and symbols removed).
  const std::vector<std::u32string>& lines() const { return lines_; }
  // The font size after shrinking.
  float final_font_size() const { return final_size_; }

  template <class V>
  void visit(V& v) {
    v("font", font);
    v("font_size", font_size);
    v("text", text);
    v("alignment", alignment);
    v("spacing_x", spacing_x);
    v("spacing_y", spacing_y);
    v("max_line_count", max_line_count);
    v("overflow", overflow);
    v("effect", effect);
    v("effect_color", effect_color);
    v("effect_distance", effect_distance);
    v("supports_markup", supports_markup);
    v("symbols", symbols);
    v("localised", localised);
  }

 protected:
  void fill(std::vector<UIBatch>& out, float final_alpha, float final_overbright) override;

 private:
  struct Placed {
    const TextItem* item;
    float x, y;  // pen position, baseline, in raster pixels
    float advance;
  };
  struct Line {
    std::vector<Placed> items;
    float width = 0;
  };
  std::vector<Line> layout(float size, int pixel_size, float max_width_px, bool wrap, std::vector<TextItem>& items);
  std::vector<TextItem> items_;
  std::vector<Line> layout_;
  std::vector<std::u32string> lines_;
  int pixel_size_ = 0;
  float final_size_ = 0;
  float unit_ = 1;  // interface units per raster pixel
  Vector2 printed_{0, 0};
  uint32_t laid_generation_ = 0;
  bool laid_out_ = false;
  void ensure_layout();
  void assign_text(std::string&& t, bool from_table);
};

}  // namespace engine::ui
