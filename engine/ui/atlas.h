#pragma once
// Sprite atlases (engine.atlas/1, ".atlas.json"): a texture, named sprite
// rectangles with borders and padding, a pixel size and a material.
// Rectangles are in image pixels from the top left, as image editors show
// them; borders and padding are [left, bottom, right, top].
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <tsl/ordered_map.h>

#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine::ui {

struct SpriteData {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;                         // from the top left
  int border_left = 0, border_bottom = 0, border_right = 0, border_top = 0;
  int padding_left = 0, padding_bottom = 0, padding_right = 0, padding_top = 0;
  bool has_border() const { return border_left | border_bottom | border_right | border_top; }
};

class Atlas : public Asset {
 public:
  std::shared_ptr<Texture2D> texture;
  std::shared_ptr<Material> material;  // null: the default widget material
  float pixel_size = 1;

  const SpriteData* sprite(std::string_view name) const;
  const tsl::ordered_map<std::string, SpriteData>& sprites() const { return sprites_; }
  void add_sprite(SpriteData s);
  // Texture coordinates (v from the bottom) of a pixel rectangle.
  Vector4 uv_rect(int x, int y, int w, int h) const;  // u0, v0, u1, v1

  // Reads a document; throws ContentError naming the file and field.
  static std::shared_ptr<Atlas> from_json(const nlohmann::ordered_json& doc, const std::string& file);
  static std::shared_ptr<Asset> load_file(const ResourceFile& file);

 private:
  tsl::ordered_map<std::string, SpriteData> sprites_;
};

// Registers the ".atlas.json" and ".font.json" loaders; harmless to repeat.
void register_ui_loaders();

}  // namespace engine::ui
