/*
 * Turns atlas documents into Atlas objects and answers lookups of sprites and texture coordinates.
 * load_file() parses the text and hands it to from_json(), which walks the keys in document order
 * and gives up at the first error through ctx.fail(). load_file() turns that ContentError into a
 * log entry and a null asset. A material that cannot be loaded only causes a warning. The loaders
 * for atlases and fonts are registered during static initialisation.
 */
#include "engine/ui/atlas.h"

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/ui/font.h"

namespace engine::ui {

// Returns null for an unknown name. The pointer leads into the atlas's own map, so it must not be
// kept longer than the atlas.
const SpriteData* Atlas::sprite(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  return it == sprites_.end() ? nullptr : &it->second;
}

void Atlas::add_sprite(SpriteData s) {
  std::string key = s.name;
  // A second sprite of the same name replaces the first one's data but keeps its place in the
  // order.
  sprites_[key] = std::move(s);
}

// For a 256 x 128 texture, the rectangle x 64, y 32, w 64, h 32 gives u from 0.25 to 0.5 and v
// from 0.5 to 0.75.
Vector4 Atlas::uv_rect(int x, int y, int w, int h) const {
  // Without a texture the divisor is 1, which avoids a division by zero.
  float tw = texture && texture->width() > 0 ? static_cast<float>(texture->width()) : 1.0f;
  float th = texture && texture->height() > 0 ? static_cast<float>(texture->height()) : 1.0f;
  float u0 = static_cast<float>(x) / tw, u1 = static_cast<float>(x + w) / tw;
  // Rows count from the top in the file; v counts from the bottom.
  float v1 = 1.0f - static_cast<float>(y) / th, v0 = 1.0f - static_cast<float>(y + h) / th;
  return {u0, v0, u1, v1};
}

namespace {

// Fills out with exactly n integers. It relies on ctx.fail() throwing: after a wrong size the loop
// would otherwise index past the array.
void read_ints(const Json& j, int* out, size_t n, const ReadContext& ctx, const std::string& p, bool non_negative) {
  if (!j.is_array() || j.size() != n) ctx.fail(p, "expected an array of " + std::to_string(n) + " integers");
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number_integer()) ctx.fail(json_pointer_append(p, i), "expected an integer");
    // Read as 64 bits and checked before narrowing, since 4294967297 cast straight to int would
    // usually come out as 1. The bound of 65536 also keeps sums such as x + width far from
    // overflowing.
    auto v = j[i].get<int64_t>();
    if (v < (non_negative ? 0 : -65536) || v > 65536) ctx.fail(json_pointer_append(p, i), "integer out of range");
    out[i] = static_cast<int>(v);
  }
}

}  // namespace

std::shared_ptr<Atlas> Atlas::from_json(const Json& doc, const std::string& file) {
  ReadContext ctx;
  ctx.file = file;
  if (!doc.is_object()) ctx.fail("", "expected an object");
  // Tested before the other fields so that nothing in a document of another format is interpreted.
  // contains() must come first, because indexing a const object with a missing key is undefined.
  if (!doc.contains("format") || doc["format"] != "engine.atlas/1") ctx.fail("/format", "expected \"engine.atlas/1\"");
  auto atlas = std::make_shared<Atlas>();
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    std::string p = json_pointer_append("", key);
    if (key == "format") continue;
    if (key == "texture") {
      if (!v.is_string()) ctx.fail(p, "expected a resource path");
      atlas->texture = Resources::load<Texture2D>(v.get<std::string>());
      if (!atlas->texture) ctx.fail(p, "no texture \"" + v.get<std::string>() + "\"");
    } else if (key == "material") {
      // An explicit null means the same as leaving the key out: the material stays null.
      if (v.is_null()) continue;
      if (!v.is_string()) ctx.fail(p, "expected a resource path");
      atlas->material = Resources::load<Material>(v.get<std::string>());
      if (!atlas->material) log::warning("{}{}: no material \"{}\"; the default widget material is used", file, p,
                                         v.get<std::string>());
    } else if (key == "pixel_size") {
      if (!v.is_number() || v.get<double>() <= 0 || v.get<double>() > 1000) ctx.fail(p, "expected a positive number");
      atlas->pixel_size = v.get<float>();
    } else if (key == "sprites") {
      if (!v.is_array()) ctx.fail(p, "expected an array");
      for (size_t i = 0; i < v.size(); ++i) {
        const Json& s = v[i];
        std::string sp = json_pointer_append(p, i);
        if (!s.is_object()) ctx.fail(sp, "expected an object");
        // Starts with every number at 0, so border and padding may be left out.
        SpriteData d;
        for (auto f = s.begin(); f != s.end(); ++f) {
          std::string fp = json_pointer_append(sp, f.key());
          if (f.key() == "name") {
            if (!f.value().is_string() || f.value().get<std::string>().empty()) ctx.fail(fp, "expected a name");
            d.name = f.value().get<std::string>();
          } else if (f.key() == "rect") {
            int r[4];
            read_ints(f.value(), r, 4, ctx, fp, true);
            d.x = r[0], d.y = r[1], d.width = r[2], d.height = r[3];
          } else if (f.key() == "border") {
            int r[4];
            read_ints(f.value(), r, 4, ctx, fp, true);
            d.border_left = r[0], d.border_bottom = r[1], d.border_right = r[2], d.border_top = r[3];
          } else if (f.key() == "padding") {
            int r[4];
            read_ints(f.value(), r, 4, ctx, fp, true);
            d.padding_left = r[0], d.padding_bottom = r[1], d.padding_right = r[2], d.padding_top = r[3];
          } else {
            ctx.fail(fp, "unknown field");
          }
        }
        // Checked only after all the fields were read, because the name may stand anywhere in the
        // object.
        if (d.name.empty()) ctx.fail(sp, "a sprite needs a name");
        if (atlas->texture && (d.x + d.width > atlas->texture->width() || d.y + d.height > atlas->texture->height()))
          ctx.fail(sp + "/rect", "outside the texture");
        atlas->add_sprite(std::move(d));
      }
    } else {
      ctx.fail(p, "unknown field");
    }
  }
  return atlas;
}

std::shared_ptr<Asset> Atlas::load_file(const ResourceFile& file) {
  try {
    return from_json(parse_json_text(file.contents, file.path.string()), file.path.string());
  } catch (const ContentError& e) {
    log::error("{}", e.what());
    return nullptr;
  }
}

void register_ui_loaders() {
  Resources::register_loader(".atlas.json",
                             [](const ResourceFile& file, std::string_view) { return Atlas::load_file(file); });
  Resources::register_loader(".font.json",
                             [](const ResourceFile& file, std::string_view) { return Font::load_file(file); });
}

namespace {
// The comma expression runs the registration and then yields true; the variable exists only to
// have an initialiser that runs.
[[maybe_unused]] const bool g_registered = (register_ui_loaders(), true);
}

}  // namespace engine::ui
