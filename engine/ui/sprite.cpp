/*
 * Turns sprite and texture widgets into quads and triangles for the interface renderer.
 * Sprite::fill looks up the sprite in its atlas, shrinks the widget's draw rect by the sprite's
 * padding, then builds one batch according to the sprite type and appends it to the output.
 * TextureWidget::fill does the same with one quad over a whole texture. Rects passed to the
 * helpers hold two corners (x0, y0, x1, y1), while draw_rect() and uv_rect hold a corner and a
 * size, so each fill converts first. The setters mark the widget as changed, which a direct write
 * to a public field does not do.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/ui/system.h"

namespace engine::ui {

ENGINE_COMPONENT(Sprite, "ui::Sprite", Widget);
ENGINE_COMPONENT(TextureWidget, "ui::TextureWidget", Widget);

namespace {

constexpr float kPi = 3.14159265358979f;

// A sprite its atlas does not hold draws nothing; the content error is
// logged once per atlas and name, not on every frame that draws the widget.
void report_missing_sprite(const Atlas& atlas, const std::string& name) {
  static std::mutex mutex;
  static std::set<std::pair<std::string, std::string>> reported;
  std::lock_guard lock(mutex);
  // The set lives as long as the program, so a pair once reported stays silent even if the sprite
  // is added and removed again.
  if (!reported.emplace(atlas.name(), name).second) return;
  log::warning("ui: no sprite \"{}\" in atlas \"{}\"; the widget draws nothing", name, atlas.name());
}

UIVertex vert(float x, float y, float u, float v, Color c, float o) { return {{x, y, 0}, {u, v}, c, {o, o}}; }

// A quad from position rect p (x0, y0, x1, y1) and uv rect t (u0, v0, u1, v1).
void quad(UIBatch& b, Vector4 p, Vector4 t, Color c, float o) {
  // Corners run lower left, upper left, upper right, lower right, each position paired with the
  // matching uv corner.
  b.add_quad({vert(p.x, p.y, t.x, t.y, c, o), vert(p.x, p.w, t.x, t.w, c, o), vert(p.z, p.w, t.z, t.w, c, o),
              vert(p.z, p.y, t.z, t.y, c, o)});
}

// Mirrors by swapping uv ends only; positions stay put, so a flipped sprite covers the same area.
Vector4 flipped(Vector4 uv, Flip f) {
  if (f == Flip::horizontally || f == Flip::both) std::swap(uv.x, uv.z);
  if (f == Flip::vertically || f == Flip::both) std::swap(uv.y, uv.w);
  return uv;
}

// A fan over the part of the unit square swept from `start` degrees by
// `sweep` degrees (negative: clockwise) around `centre`, mapped onto p and t.
void radial(UIBatch& b, Vector4 p, Vector4 t, Color c, float o, Vector2 centre, float start, float sweep) {
  // Finds where a ray from the centre at this angle leaves the unit square: the smallest positive
  // distance to any of the four edge lines. From centre (0, 0) at 22.5 degrees, x = 1 is hit at
  // distance 1.08, giving (1, 0.41).
  auto boundary = [&](float deg) {
    float r = deg * kPi / 180.0f;
    Vector2 d{std::cos(r), std::sin(r)};
    float best = 1e30f;
    auto consider = [&](float tt) {
      // The small threshold rejects edges the centre itself lies on, as with the corner and
      // bottom-edge centres; their distance of 0 would otherwise win.
      if (tt > 1e-5f && tt < best) best = tt;
    };
    if (std::fabs(d.x) > 1e-6f) {
      consider((0 - centre.x) / d.x);
      consider((1 - centre.x) / d.x);
    }
    if (std::fabs(d.y) > 1e-6f) {
      consider((0 - centre.y) / d.y);
      consider((1 - centre.y) / d.y);
    }
    Vector2 q = centre + d * best;
    return Vector2{std::clamp(q.x, 0.0f, 1.0f), std::clamp(q.y, 0.0f, 1.0f)};
  };
  std::vector<std::pair<float, Vector2>> corners;
  for (Vector2 k : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
    // A corner that coincides with the centre has no direction and is already the fan's middle
    // vertex.
    if ((k - centre).magnitude() < 1e-5f) continue;
    float a = std::atan2(k.y - centre.y, k.x - centre.x) * 180.0f / kPi;
    float rel = sweep < 0 ? start - a : a - start;
    // fmod keeps the sign of its input, so 360 is added and the remainder taken again to land in
    // 0..360. Going clockwise from 90, the corner at 135 degrees gives -45, which becomes 315.
    rel = std::fmod(std::fmod(rel, 360.0f) + 360.0f, 360.0f);
    // Strict comparisons leave out corners exactly at either end of the sweep, since boundary()
    // supplies those points.
    if (rel > 0 && rel < std::fabs(sweep)) corners.push_back({rel, k});
  }
  // The fan needs its corners in sweep order, which differs from the fixed order they were tested
  // in.
  std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<Vector2> pts{boundary(start)};
  for (auto& k : corners) pts.push_back(k.second);
  pts.push_back(boundary(start + sweep));
  auto map = [&](Vector2 n) {
    return vert(p.x + (p.z - p.x) * n.x, p.y + (p.w - p.y) * n.y, t.x + (t.z - t.x) * n.x, t.y + (t.w - t.y) * n.y, c, o);
  };
  UIVertex mid = map(centre);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    // Clockwise around the centre either way (the widget shader draws both faces).
    b.add_triangle(mid, map(pts[i]), map(pts[i + 1]));
  }
}

}  // namespace

// Draws the sprite's uv rect over the whole of `rect` without applying padding, and leaves the
// batch's texture and material as the caller set them.
void append_sprite_quad(UIBatch& batch, const Atlas& atlas, const SpriteData& s, Vector4 rect, Color color,
                        float overbright) {
  quad(batch, rect, atlas.uv_rect(s.x, s.y, s.width, s.height), color, overbright);
}

// ---- sprite --------------------------------------------------------------------------

void Sprite::set_atlas(AssetRef<Atlas> a) {
  if (a == atlas) return;
  atlas = std::move(a);
  mark_as_changed();
}

void Sprite::set_sprite_name(std::string name) {
  if (name == sprite_name) return;
  sprite_name = std::move(name);
  mark_as_changed();
}

void Sprite::set_type(SpriteType t) {
  if (t == type) return;
  type = t;
  mark_as_changed();
}

void Sprite::set_fill_amount(float f) {
  // Clamping comes before the comparison, so asking for 1.5 on a full sprite counts as no change.
  f = std::clamp(f, 0.0f, 1.0f);
  if (f == fill_amount) return;
  fill_amount = f;
  mark_as_changed();
}

const SpriteData* Sprite::sprite_data() const { return atlas ? atlas->sprite(sprite_name) : nullptr; }

void Sprite::make_pixel_perfect() {
  const SpriteData* s = sprite_data();
  if (!s) return;
  // A non-null sprite implies a non-null atlas, because sprite_data() looks the sprite up through
  // it.
  float ps = atlas->pixel_size;
  set_dimensions(static_cast<int>(std::lround((s->width + s->padding_left + s->padding_right) * ps)),
                 static_cast<int>(std::lround((s->height + s->padding_bottom + s->padding_top) * ps)));
}

void Sprite::fill(std::vector<UIBatch>& out, float a, float o) {
  const SpriteData* s = sprite_data();
  // A widget with no atlas or no sprite name is merely empty, so it draws nothing without a
  // warning.
  if (!s && atlas && !sprite_name.empty()) report_missing_sprite(*atlas, sprite_name);
  if (!s || !atlas->texture || s->width <= 0 || s->height <= 0) return;
  UIBatch b;
  b.texture = atlas->texture;
  b.material = atlas->material;
  Color c = vertex_color(a);
  Vector4 r = draw_rect();
  // Padding shrinks the drawn area in proportion.
  float total_w = static_cast<float>(s->width + s->padding_left + s->padding_right);
  float total_h = static_cast<float>(s->height + s->padding_bottom + s->padding_top);
  // With 20 pixels of padding on each side of a 60 pixel sprite, the total is 100; a 200 unit wide
  // widget then draws from 40 to 160.
  float x0 = r.x + r.z * s->padding_left / total_w, x1 = r.x + r.z - r.z * s->padding_right / total_w;
  float y0 = r.y + r.w * s->padding_bottom / total_h, y1 = r.y + r.w - r.w * s->padding_top / total_h;
  Vector4 pos{x0, y0, x1, y1};
  Vector4 uv = atlas->uv_rect(s->x, s->y, s->width, s->height);
  float tw = static_cast<float>(atlas->texture->width()), th = static_cast<float>(atlas->texture->height());
  float ps = atlas->pixel_size;

  SpriteType t = type;
  // Without borders the nine-part grid would reduce to its centre cell, so one plain quad is used,
  // which also ignores fill_center.
  if (t == SpriteType::sliced && !s->has_border()) t = SpriteType::simple;
  switch (t) {
    case SpriteType::simple:
      quad(b, pos, flipped(uv, flip), c, o);
      break;
    case SpriteType::sliced: {
      float bl = s->border_left * ps, br = s->border_right * ps, bb = s->border_bottom * ps, bt = s->border_top * ps;
      // A widget smaller than its borders squeezes them.
      float w = x1 - x0, h = y1 - y0;
      // Two borders of 20 in a width of 30 are scaled by 0.75 to 15 each, leaving a middle column
      // of zero width that the loop skips. The uv stops below keep the full border, so its image
      // is compressed rather than cropped.
      if (bl + br > w && bl + br > 0) {
        float k = w / (bl + br);
        bl *= k;
        br *= k;
      }
      if (bb + bt > h && bb + bt > 0) {
        float k = h / (bb + bt);
        bb *= k;
        bt *= k;
      }
      float xs[4] = {x0, x0 + bl, x1 - br, x1};
      float ys[4] = {y0, y0 + bb, y1 - bt, y1};
      // Borders are in texture pixels here, hence the division by texture size; the position stops
      // use pixel_size instead.
      float us[4] = {uv.x, uv.x + s->border_left / tw, uv.z - s->border_right / tw, uv.z};
      float vs[4] = {uv.y, uv.y + s->border_bottom / th, uv.w - s->border_top / th, uv.w};
      if (flip == Flip::horizontally || flip == Flip::both) std::reverse(std::begin(us), std::end(us));
      if (flip == Flip::vertically || flip == Flip::both) std::reverse(std::begin(vs), std::end(vs));
      for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
          if (ix == 1 && iy == 1 && !fill_center) continue;
          if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
          quad(b, {xs[ix], ys[iy], xs[ix + 1], ys[iy + 1]}, {us[ix], vs[iy], us[ix + 1], vs[iy + 1]}, c, o);
        }
      break;
    }
    case SpriteType::tiled: {
      float tile_w = s->width * ps, tile_h = s->height * ps;
      if (tile_w < 1 || tile_h < 1) break;
      // Bounded so a huge widget with a tiny sprite cannot explode the mesh.
      int max_tiles = 4096, count = 0;
      for (float y = y0; y < y1 && count < max_tiles; y += tile_h)
        for (float x = x0; x < x1 && count < max_tiles; x += tile_w, ++count) {
          // Tiles start at the lower left, and the last column and row are cut along with their
          // uv. A width of 80 with 32 unit tiles gives two whole tiles and one of 16 that shows
          // half the sprite.
          float xe = std::min(x + tile_w, x1), ye = std::min(y + tile_h, y1);
          float fu = (xe - x) / tile_w, fv = (ye - y) / tile_h;
          quad(b, {x, y, xe, ye}, {uv.x, uv.y, uv.x + (uv.z - uv.x) * fu, uv.y + (uv.w - uv.y) * fv}, c, o);
        }
      break;
    }
    case SpriteType::filled: {
      // Clamped again because fill_amount is a public field that can be set without its setter.
      float f = std::clamp(fill_amount, 0.0f, 1.0f);
      if (f <= 0.0001f) break;
      // The uv is flipped before the cut, so flipping mirrors the image but not the side that
      // fills.
      Vector4 fuv = flipped(uv, flip);
      if (f >= 0.9999f) {
        quad(b, pos, fuv, c, o);
        break;
      }
      switch (fill_direction) {
        case FillDirection::horizontal:
        case FillDirection::vertical: {
          // Cut the quad along one axis: x (components x, z) or y (y, w).
          bool h = fill_direction == FillDirection::horizontal;
          // References let one piece of code trim either axis in place. At 0.25 a span of 0..100
          // becomes 0..25, or 75..100 when inverted, and the uv is cut by the same fraction so the
          // image is not stretched.
          float& p_lo = h ? pos.x : pos.y;
          float& p_hi = h ? pos.z : pos.w;
          float& t_lo = h ? fuv.x : fuv.y;
          float& t_hi = h ? fuv.z : fuv.w;
          if (!invert_fill) {
            p_hi = p_lo + (p_hi - p_lo) * f;
            t_hi = t_lo + (t_hi - t_lo) * f;
          } else {
            p_lo = p_hi - (p_hi - p_lo) * f;
            t_lo = t_hi - (t_hi - t_lo) * f;
          }
          quad(b, pos, fuv, c, o);
          break;
        }
        case FillDirection::radial_90:
          // Pivots on the lower left corner, from the left edge clockwise to the bottom edge, or
          // the reverse when inverted. At 0.75 the sweep is -67.5 degrees and passes the upper
          // right corner, giving two triangles.
          radial(b, pos, fuv, c, o, {0, 0}, invert_fill ? 0.0f : 90.0f, (invert_fill ? 90.0f : -90.0f) * f);
          break;
        case FillDirection::radial_180:
          radial(b, pos, fuv, c, o, {0.5f, 0}, invert_fill ? 0.0f : 180.0f, (invert_fill ? 180.0f : -180.0f) * f);
          break;
        case FillDirection::radial_360:
          // Starts at the top middle; a quarter fill sweeps clockwise to the middle of the right
          // edge.
          radial(b, pos, fuv, c, o, {0.5f, 0.5f}, 90.0f, (invert_fill ? 360.0f : -360.0f) * f);
          break;
      }
      break;
    }
  }
  out.push_back(std::move(b));
}

// ---- texture widget ------------------------------------------------------------------

void TextureWidget::set_main_texture(AssetRef<Texture> t) {
  if (t == main_texture) return;
  main_texture = std::move(t);
  mark_as_changed();
}

void TextureWidget::set_material(AssetRef<Material> m) {
  material = std::move(m);
  // Forgets any earlier private copy, so the next material_instance() call copies the material
  // given here.
  instanced_ = false;
  mark_as_changed();
}

Material* TextureWidget::material_instance() {
  if (!instanced_) {
    auto base = material ? material : UiSystem::default_material();
    // Returning before instanced_ is set lets a later call try again once a default material is
    // available.
    if (!base) return nullptr;
    auto copy = std::make_shared<Material>(*base);
    copy->set_name(base->name() + " (Instance)");
    material = copy;
    instanced_ = true;
    mark_as_changed();
  }
  return material.get();
}

void TextureWidget::fill(std::vector<UIBatch>& out, float a, float) {
  UIBatch b;
  b.texture = main_texture ? main_texture : std::static_pointer_cast<Texture>(Texture2D::white());
  b.material = material;
  Vector4 r = draw_rect();
  // uv_rect is a corner plus a size: {0.5, 0, 0.5, 1} shows the right half of the texture.
  // Overbright is fixed at 0 for this widget.
  quad(b, {r.x, r.y, r.x + r.z, r.y + r.w}, {uv_rect.x, uv_rect.y, uv_rect.x + uv_rect.z, uv_rect.y + uv_rect.w},
       vertex_color(a), 0);
  out.push_back(std::move(b));
}

}  // namespace engine::ui
