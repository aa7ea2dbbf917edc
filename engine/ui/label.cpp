/*
 * Turns a string with colour, underline and symbol tags into textured quads. parse_text flattens
 * the string into TextItems, layout places those on lines in raster pixels, process_text chooses
 * the raster size and applies the overflow mode, and fill scales the result by unit_ to interface
 * units and emits batches. The entries of layout_ point into items_, so the two must be rebuilt
 * together. Setters that alter the shape of the text clear laid_out_; ensure_layout checks that
 * flag and the font's page generation, while fill lays out afresh on each call.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/ui/atlas.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

ENGINE_COMPONENT(Label, "ui::Label", Widget);

namespace {

// The cast matters: isxdigit is undefined for a negative char, which UTF-8 bytes can be. An empty
// view would pass, but the callers hand in six or eight characters.
bool is_hex(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::vector<TextItem> parse_text(std::string_view s, const Font* font, bool markup, bool symbols, bool localised) {
  std::vector<TextItem> out;
  // The last entry is the current colour. The bottom white entry is never popped, so back() is
  // valid even after surplus "[-]" tags.
  std::vector<Color> colours{Color::white()};
  bool underline = false;
  // An escaped character ("[[]", "[_]") is pushed as written.
  auto push_text = [&](std::string_view chunk, bool escaped = false) {
    for (uint32_t cp : decode_utf8(chunk)) {
      TextItem it;
      it.kind = cp == '\n' ? TextItem::Kind::line_break : TextItem::Kind::glyph;
      // A tagged "[_]" arrives here with escaped set, which is how a localised text can still show
      // a real low line.
      it.codepoint = localised && !escaped && cp == '_' ? kLocalisedNoBreakSpace : cp;
      it.color = colours.back();
      it.underline = underline;
      out.push_back(it);
    }
  };
  // The bytes from plain_start up to i are read but not yet pushed. A tag flushes them before it
  // changes the style, so they keep the colour and underline that held when they were read; flush
  // itself leaves plain_start for the caller to move.
  size_t i = 0, plain_start = 0;
  auto flush = [&](size_t end) {
    if (end > plain_start) push_text(s.substr(plain_start, end - plain_start));
  };
  while (i < s.size()) {
    if (markup && s[i] == '[') {
      std::string_view rest = s.substr(i);
      size_t len = 0;
      if (rest.starts_with("[-]")) {
        flush(i);
        if (colours.size() > 1) colours.pop_back();
        len = 3;
      } else if (rest.starts_with("[u]")) {
        flush(i);
        underline = true;
        len = 3;
      } else if (rest.starts_with("[/u]")) {
        flush(i);
        underline = false;
        len = 4;
      } else if (rest.starts_with("[[]")) {
        flush(i);
        push_text("[", true);
        len = 3;
      } else if (rest.starts_with("[_]")) {
        flush(i);
        push_text("_", true);
        len = 3;
      } else if (rest.size() >= 8 && rest[7] == ']' && is_hex(rest.substr(1, 6))) {
        flush(i);
        Color c = Color::from_hex(rest.substr(1, 6)).value_or(Color::white());
        // Six digits replace the colour but inherit the alpha beneath, so a red tag inside a half
        // transparent run stays half transparent.
        colours.push_back({c.r, c.g, c.b, colours.back().a});
        len = 8;
      } else if (rest.size() >= 10 && rest[9] == ']' && is_hex(rest.substr(1, 8))) {
        flush(i);
        Color c = Color::from_hex(rest.substr(1, 8)).value_or(Color::white());
        // Eight digits multiply their alpha into the inherited one: 0.5 inside 0.5 gives 0.25.
        colours.push_back({c.r, c.g, c.b, colours.back().a * c.a});
        len = 10;
      }
      // A zero len means no tag matched; the bracket then stays in the pending plain run and the
      // scan goes on one byte further.
      if (len) {
        i += len;
        plain_start = i;
        continue;
      }
    }
    if (symbols && font && s[i] == '<') {
      if (const FontSymbol* sym = font->match_symbol(s.substr(i))) {
        flush(i);
        TextItem it;
        it.kind = TextItem::Kind::symbol;
        it.symbol = sym;
        it.color = colours.back();
        it.underline = underline;
        out.push_back(it);
        // The whole matched sequence is skipped, so none of its characters are drawn as glyphs
        // beside the symbol.
        i += sym->sequence.size();
        plain_start = i;
        continue;
      }
    }
    // Stepping by bytes cannot split a character: "[" and "<" are ASCII and never occur inside a
    // multi-byte UTF-8 sequence.
    ++i;
  }
  flush(s.size());
  return out;
}

// Works byte by byte without looking for whole tags: "[u]" becomes "[[]u]", which parse_text reads
// back as a literal "[" followed by the plain text "u]".
std::string escape_markup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '[')
      out += "[[]";
    else if (c == '_')
      out += "[_]";
    else
      out += c;
  }
  return out;
}

// ---- label ---------------------------------------------------------------------------

void Label::set_text(std::string t) { assign_text(std::move(t), false); }

void Label::set_localised_text(std::string t) { assign_text(std::move(t), true); }

void Label::assign_text(std::string&& t, bool from_table) {
  // The flag is compared too, because the same string draws its "_" differently once it is
  // localised.
  if (t == text && from_table == localised) return;
  text = std::move(t);
  localised = from_table;
  laid_out_ = false;
  mark_as_changed();
}

void Label::set_font(AssetRef<Font> f) {
  if (f == font) return;
  font = std::move(f);
  laid_out_ = false;
  mark_as_changed();
}

void Label::set_font_size(int s) {
  if (s == font_size) return;
  font_size = s;
  laid_out_ = false;
  mark_as_changed();
}

// Effects are copies of finished quads made in fill, so a new colour needs a redraw but leaves the
// line layout valid.
void Label::set_effect_color(Color c) {
  if (c == effect_color) return;
  effect_color = c;
  mark_as_changed();
}

void Label::set_effect(Effect e) {
  if (e == effect) return;
  effect = e;
  mark_as_changed();
}

void Label::set_overflow(Overflow o) {
  if (o == overflow) return;
  overflow = o;
  laid_out_ = false;
  mark_as_changed();
}

// Alignment is applied in fill when a line gets its start position, so the stored layout can stay.
void Label::set_alignment(Alignment a) {
  if (a == alignment) return;
  alignment = a;
  mark_as_changed();
}

// Walks the items with a running pen, all in raster pixels, so the spacing is divided by unit
// first: size 20 at 30 pixels gives a unit of 0.667, and a spacing of 2 becomes 3 pixels. The
// result holds pointers to the elements of items, which must not be moved or resized while the
// lines are in use. Empty text still gives one empty line.
std::vector<Label::Line> Label::layout(float size, int px, float max_width, bool wrap, std::vector<TextItem>& items) {
  std::vector<Line> lines(1);
  FontMetrics m = font->metrics(px);
  float unit = size / static_cast<float>(px);
  float space_x = static_cast<float>(spacing_x) / unit;
  float symbol_h = m.ascender - m.descender;
  // The left neighbour for kerning; 0 means there is none, as after a line break or a symbol.
  uint32_t prev = 0;
  for (const TextItem& it : items) {
    Line* line = &lines.back();
    if (it.kind == TextItem::Kind::line_break) {
      lines.emplace_back();
      prev = 0;
      continue;
    }
    float adv = 0;
    if (it.kind == TextItem::Kind::glyph) {
      const Glyph* g = font->glyph(it.codepoint, px);
      adv = (g ? g->advance : 0) + (prev ? font->kerning(prev, it.codepoint, px) : 0) + space_x;
      prev = it.codepoint;
    } else {
      const SpriteData* sd = it.symbol->atlas ? it.symbol->atlas->sprite(it.symbol->sprite) : nullptr;
      float h = symbol_h * it.symbol->scale;
      // The sprite keeps its proportions at height h: 64 by 32 drawn 20 pixels high is 40 wide. A
      // missing sprite or one without height takes a square, so the text around it still leaves a
      // gap.
      adv = (sd && sd->height > 0 ? h * static_cast<float>(sd->width) / static_cast<float>(sd->height) : h) + space_x;
      prev = 0;
    }
    // A line without items never wraps, so an item wider than the whole width is placed anyway
    // instead of producing empty lines. The small margin absorbs rounding in the summed advances.
    if (wrap && !line->items.empty() && line->width + adv > max_width + 0.01f) {
      // Break at the last blank of the line when there is one, else here.
      int blank = -1;
      // Only an ordinary space counts as a blank, which is why the narrow no-break space holds its
      // neighbours together.
      for (int k = static_cast<int>(line->items.size()) - 1; k >= 0; --k)
        if (line->items[static_cast<size_t>(k)].item->kind == TextItem::Kind::glyph &&
            line->items[static_cast<size_t>(k)].item->codepoint == ' ') {
          blank = k;
          break;
        }
      Line next;
      if (blank >= 0) {
        float x = 0;
        // The items after the blank move down with their pen positions restarted at 0, and the
        // blank itself is dropped. When the "d" of "ab cd" overflows, "c" opens the next line and
        // "ab" remains.
        for (size_t k = static_cast<size_t>(blank) + 1; k < line->items.size(); ++k) {
          Placed p = line->items[k];
          p.x = x;
          x += p.advance;
          next.items.push_back(p);
        }
        next.width = x;
        line->items.resize(static_cast<size_t>(blank));
        line->width = 0;
        for (auto& p : line->items) line->width = p.x + p.advance;
      }
      lines.push_back(std::move(next));
      // push_back may reallocate lines, so the old pointer must not be used after it.
      line = &lines.back();
      // A blank that would open the new line is swallowed by the break, so the line starts flush.
      if (it.kind == TextItem::Kind::glyph && it.codepoint == ' ' && line->items.empty()) continue;
    }
    line->items.push_back({&it, line->width, 0, adv});
    line->width += adv;
  }
  return lines;
}

void Label::process_text() {
  // Set before the early return, so a label without a font is not processed again on each size
  // query until a setter clears the flag.
  laid_out_ = true;
  // Cleared before items_ is replaced below, since its entries point into the old items.
  layout_.clear();
  lines_.clear();
  printed_ = {0, 0};
  if (!font || font->face_count() == 0) return;
  // Recorded before layout asks for glyphs, so a page cleared during the layout shows up as a
  // mismatch in ensure_layout.
  laid_generation_ = font->page_generation();
  items_ = parse_text(text, font.get(), supports_markup, symbols != SymbolStyle::off, localised);
  float scale = Root::pixel_scale_of(*scene_object());
  float size = static_cast<float>(font_size > 0 ? font_size : font->default_size);
  bool wrap = overflow != Overflow::grow_both;
  // Only shrink goes round again. At size 20, a block 60 high in a box of 40 has a fit of 0.667
  // and is retried at floor(13.3) = 13; wrapping changes with the size, hence the full new layout.
  // At most four sizes are tried, and the stored layout and final_size_ belong to the last one
  // laid out.
  for (int attempt = 0; attempt < 4; ++attempt) {
    // The lower bound keeps the division below away from zero. At the upper bound unit_ grows
    // instead, so the text keeps its size in interface units.
    pixel_size_ = std::clamp(static_cast<int>(std::lround(size * scale)), 1, 512);
    unit_ = size / static_cast<float>(pixel_size_);
    final_size_ = size;
    layout_ = layout(size, pixel_size_, static_cast<float>(width_) / unit_, wrap, items_);
    // Cut before measuring, so the dropped lines neither shrink the text nor grow the widget.
    if (max_line_count > 0 && static_cast<int>(layout_.size()) > max_line_count)
      layout_.resize(static_cast<size_t>(max_line_count));
    FontMetrics m = font->metrics(pixel_size_);
    float line_h = m.line_height + static_cast<float>(spacing_y) / unit_;
    float widest = 0;
    for (auto& l : layout_) widest = std::max(widest, l.width);
    // Spacing stands between lines but not after the last: three lines of 30 with spacing 4 make 3
    // * 34 - 4 = 98 pixels.
    printed_ = {widest * unit_, (static_cast<float>(layout_.size()) * line_h - static_cast<float>(spacing_y) / unit_) * unit_};
    if (overflow != Overflow::shrink || size <= 1) break;
    float fit = std::min(printed_.x > width_ ? static_cast<float>(width_) / printed_.x : 1.0f,
                         printed_.y > height_ ? static_cast<float>(height_) / printed_.y : 1.0f);
    if (fit >= 1.0f) break;
    size = std::max(1.0f, std::floor(size * fit));
  }
  if (overflow == Overflow::clamp) {
    FontMetrics m = font->metrics(pixel_size_);
    float line_h = (m.line_height + static_cast<float>(spacing_y) / unit_) * unit_;
    // The half unit forgives rounding: three lines of 20.1 still fit a height of 60. One line is
    // kept however low the widget is.
    auto fits = static_cast<size_t>(std::max(1.0f, std::floor((static_cast<float>(height_) + 0.5f) / line_h)));
    if (layout_.size() > fits) layout_.resize(fits);
  }
  // Built after the cuts above, so lines() matches the lines that fill draws.
  for (auto& l : layout_) {
    std::u32string s;
    for (auto& p : l.items)
      if (p.item->kind == TextItem::Kind::glyph) s += static_cast<char32_t>(p.item->codepoint);
    lines_.push_back(std::move(s));
  }
  // Rounded up so that the text never exceeds the widget; grow_height leaves the width alone
  // because the lines were wrapped to it.
  if (overflow == Overflow::grow_both)
    set_dimensions(static_cast<int>(std::ceil(printed_.x)), static_cast<int>(std::ceil(printed_.y)));
  else if (overflow == Overflow::grow_height)
    set_height(static_cast<int>(std::ceil(printed_.y)));
}

void Label::ensure_layout() {
  // Fields without a setter, such as spacing_x or symbols, do not clear the flag; after writing
  // one, call process_text before reading the size.
  if (!laid_out_ || (font && font->page_generation() != laid_generation_)) process_text();
}

Vector2 Label::printed_size() {
  ensure_layout();
  return printed_;
}

void Label::fill(std::vector<UIBatch>& out, float a, float o) {
  process_text();
  if (!font || layout_.empty()) return;
  // Glyph lookups below may clear the page and make texture coordinates already collected stale;
  // the comparison after the loop detects that.
  uint32_t generation = font->page_generation();
  UIBatch text_batch;
  text_batch.texture = font->page();
  // Symbol batches in order of first use, one per atlas.
  std::vector<std::pair<const Atlas*, UIBatch>> symbol_batches;
  // The returned reference holds only until the next call, which may grow the vector.
  auto symbol_batch = [&](const Atlas* a) -> UIBatch& {
    for (auto& entry : symbol_batches)
      if (entry.first == a) return entry.second;
    return symbol_batches.emplace_back(a, UIBatch{}).second;
  };

  FontMetrics m = font->metrics(pixel_size_);
  float u = unit_;
  float line_h = (m.line_height + static_cast<float>(spacing_y) / u) * u;
  Vector4 r = draw_rect();
  Vector2 pv = pivot_offset(pivot);
  float block_h = static_cast<float>(layout_.size()) * line_h - static_cast<float>(spacing_y);
  // Top edge of the text block by pivot. With a rectangle from 0 to 100 and a block 40 high, a top
  // pivot gives 100, a bottom pivot 40 and a middle one 70.
  float top = pv.y >= 1 ? r.y + r.w : pv.y <= 0 ? r.y + block_h : r.y + r.w * 0.5f + block_h * 0.5f;
  Alignment align = alignment;
  if (align == Alignment::automatic) align = pv.x <= 0 ? Alignment::left : pv.x >= 1 ? Alignment::right : Alignment::center;
  Vector2 white = font->white_uv();

  auto colour_of = [&](const TextItem& it) {
    return Color{it.color.r * color.r, it.color.g * color.g, it.color.b * color.b, it.color.a * a};
  };
  auto glyph_quad = [](float x0, float y0, float x1, float y1, Vector4 uv, Color c, float ob) {
    return std::array<UIVertex, 4>{UIVertex{{x0, y0, 0}, {uv.x, uv.y}, c, {ob, ob}},
                                   UIVertex{{x0, y1, 0}, {uv.x, uv.w}, c, {ob, ob}},
                                   UIVertex{{x1, y1, 0}, {uv.z, uv.w}, c, {ob, ob}},
                                   UIVertex{{x1, y0, 0}, {uv.z, uv.y}, c, {ob, ob}}};
  };

  // Collected first instead of going straight into the batch, because the effect copies must be
  // added ahead of them.
  std::vector<std::array<UIVertex, 4>> glyph_quads;
  for (size_t li = 0; li < layout_.size(); ++li) {
    const Line& line = layout_[li];
    float line_w = line.width * u;
    float x_start = r.x;
    float extra = 0;
    if (align == Alignment::center) x_start = r.x + (r.z - line_w) * 0.5f;
    if (align == Alignment::right) x_start = r.x + r.z - line_w;
    if (align == Alignment::justified && li + 1 < layout_.size()) {
      int blanks = 0;
      for (auto& p : line.items) blanks += p.item->kind == TextItem::Kind::glyph && p.item->codepoint == ' ';
      // The free width is shared among the blanks: 30 spare units over 3 blanks add 10 to each.
      // The last line keeps its natural spacing.
      if (blanks > 0) extra = (r.z - line_w) / static_cast<float>(blanks);
    }
    float baseline = top - m.ascender * u - static_cast<float>(li) * line_h;
    float shift = 0;
    float underline_from = 0;
    bool in_underline = false;
    Color underline_colour;
    auto end_underline = [&](float x_end) {
      if (!in_underline) return;
      in_underline = false;
      // The bar starts one raster pixel below the baseline and is a fourteenth of the pixel size
      // thick, but at least one pixel: 3 pixels at size 42.
      float y1 = baseline - 1.0f * u, y0 = y1 - std::max(1.0f, pixel_size_ / 14.0f) * u;
      glyph_quads.push_back(glyph_quad(underline_from, y0, x_end, y1, {white.x, white.y, white.x, white.y}, underline_colour, 0));
    };
    for (const Placed& p : line.items) {
      float pen = x_start + p.x * u + shift;
      const TextItem& it = *p.item;
      if (it.underline && !in_underline) {
        in_underline = true;
        underline_from = pen;
        // The bar takes the colour of its first item and keeps it, even if the text colour changes
        // before the underline ends.
        underline_colour = colour_of(it);
      } else if (!it.underline) {
        end_underline(pen);
      }
      if (it.kind == TextItem::Kind::glyph) {
        const Glyph* g = font->glyph(it.codepoint, pixel_size_);
        // A glyph without width, such as a space, gives no quad but still took its advance in
        // layout.
        if (g && g->width > 0) {
          float x0 = pen + static_cast<float>(g->bearing_x) * u;
          float y1 = baseline + static_cast<float>(g->bearing_y) * u;
          glyph_quads.push_back(glyph_quad(x0, y1 - static_cast<float>(g->height) * u, x0 + static_cast<float>(g->width) * u,
                                           y1, g->uv, colour_of(it), 0));
        }
        if (it.codepoint == ' ') shift += extra;
      } else if (it.kind == TextItem::Kind::symbol && it.symbol->atlas) {
        const Atlas& atlas = *it.symbol->atlas;
        const SpriteData* sd = atlas.sprite(it.symbol->sprite);
        if (sd && atlas.texture) {
          float h = (m.ascender - m.descender) * it.symbol->scale * u;
          // The advance includes the spacing, so it is taken off again to get the sprite's own
          // width.
          float w = p.advance * u - static_cast<float>(spacing_x);
          float y0 = baseline + m.descender * u + it.symbol->offset.y * u;
          float x0 = pen + it.symbol->offset.x * u;
          UIBatch& b = symbol_batch(&atlas);
          b.texture = atlas.texture;
          b.material = atlas.material;
          // Untinted symbols keep the atlas colours and follow only the alpha of the text and the
          // widget.
          Color c = symbols == SymbolStyle::tinted ? colour_of(it) : Color{1, 1, 1, it.color.a * a};
          append_sprite_quad(b, atlas, *sd, {x0, y0, x0 + w, y0 + h}, c, 0);
        }
      }
    }
    if (!line.items.empty()) {
      const Placed& last = line.items.back();
      // Closes a bar still open at the end of the line, so an underline over several lines becomes
      // one bar per line.
      end_underline(x_start + (last.x + last.advance) * u + shift);
    }
  }
  if (font->page_generation() != generation) {
    // The page was cleared while this text was placed: place it again.
    laid_out_ = false;
    // Nothing has been added to out yet, so starting over cannot duplicate a batch.
    fill(out, a, o);
    return;
  }
  // Effect copies first, under the text; they carry the overbright.
  if (effect != Effect::none) {
    std::vector<Vector2> offsets;
    // A positive y distance points down, hence the minus: the default of 1, 1 puts the shadow one
    // unit right and one down. An outline uses the four diagonals.
    Vector2 d = effect_distance;
    if (effect == Effect::shadow)
      offsets = {{d.x, -d.y}};
    else
      offsets = {{d.x, -d.y}, {-d.x, d.y}, {d.x, d.y}, {-d.x, -d.y}};
    for (Vector2 off : offsets)
      for (const auto& q : glyph_quads) {
        auto copy = q;
        for (auto& v : copy) {
          v.position += Vector3{off.x, off.y, 0};
          // The copy takes the effect's colour but multiplies in the glyph's alpha, so the effect
          // fades along with the text.
          v.color = {effect_color.r, effect_color.g, effect_color.b, effect_color.a * v.color.a};
          v.uv2 = {o, o};
        }
        text_batch.add_quad(copy);
      }
  }
  for (const auto& q : glyph_quads) text_batch.add_quad(q);
  out.push_back(std::move(text_batch));
  for (auto& [atlas, b] : symbol_batches) out.push_back(std::move(b));
}

}  // namespace engine::ui
