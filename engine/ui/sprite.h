#pragma once
// Sprites drawn from atlases (simple, sliced, tiled, filled) and texture
// widgets that show a whole texture or render texture.
#include <memory>
#include <string>

#include "engine/ui/atlas.h"
#include "engine/ui/widget.h"

namespace engine::ui {

#define ENGINE_UI_SPRITE_TYPE_VALUES(V, A) V(simple) V(sliced) V(tiled) V(filled)
ENGINE_ENUM(SpriteType, int, ENGINE_UI_SPRITE_TYPE_VALUES)
#define ENGINE_UI_FILL_DIRECTION_VALUES(V, A) V(horizontal) V(vertical) V(radial_90) V(radial_180) V(radial_360)
ENGINE_ENUM(FillDirection, int, ENGINE_UI_FILL_DIRECTION_VALUES)
#define ENGINE_UI_FLIP_VALUES(V, A) V(nothing) V(horizontally) V(vertically) V(both)
ENGINE_ENUM(Flip, int, ENGINE_UI_FLIP_VALUES)

class Sprite : public Widget {
 public:
  AssetRef<Atlas> atlas;
  std::string sprite_name;
  SpriteType type = SpriteType::simple;
  FillDirection fill_direction = FillDirection::radial_360;
  float fill_amount = 1;
  bool invert_fill = false;
  bool fill_center = true;
  Flip flip = Flip::nothing;

  void set_atlas(AssetRef<Atlas> a);
  void set_sprite_name(std::string name);
  void set_type(SpriteType t);
  void set_fill_amount(float f);
  // The atlas's rectangle of the current sprite; null when it has none.
  const SpriteData* sprite_data() const;
  // Sizes the widget to the sprite's pixels (padding included).
  void make_pixel_perfect();

  template <class V>
  void visit(V& v) {
    v("atlas", atlas);
    v("sprite_name", sprite_name);
    v("type", type);
    v("fill_direction", fill_direction);
    v("fill_amount", fill_amount);
    v("invert_fill", invert_fill);
    v("fill_center", fill_center);
    v("flip", flip);
  }

 protected:
  void fill(std::vector<UIBatch>& out, float final_alpha, float final_overbright) override;
};

// Appends a sprite's quad(s) to a batch: the shared fill code of sprites and
// of label symbols. `rect` is x0, y0, x1, y1 in the caller's space.
void append_sprite_quad(UIBatch& batch, const Atlas& atlas, const SpriteData& s, Vector4 rect, Color color,
                        float overbright);

class TextureWidget : public Widget {
 public:
  AssetRef<Texture> main_texture;
  AssetRef<Material> material;
  Vector4 uv_rect{0, 0, 1, 1};  // x, y, width, height

  void set_main_texture(AssetRef<Texture> t);
  void set_material(AssetRef<Material> m);
  // The widget's own copy of its material, made on first call (named
  // "<name> (Instance)"); later calls give the same copy.
  Material* material_instance();

  template <class V>
  void visit(V& v) {
    v("main_texture", main_texture);
    v("material", material);
    v("uv_rect", uv_rect);
  }

 protected:
  void fill(std::vector<UIBatch>& out, float final_alpha, float final_overbright) override;

 private:
  bool instanced_ = false;
};

}  // namespace engine::ui
