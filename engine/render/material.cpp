/*
 * Stores property values by name over a shader's defaults, and builds materials from JSON files.
 * The typed setters end in one map, where a later value replaces an earlier one even if its type
 * differs. The getters look in that map first and, for floats, colours and vectors, then ask the
 * shader. The loader fills a new material through the same setters and hands it out only when the
 * whole file has been read.
 */
#include "engine/render/material.h"

#include <atomic>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"

namespace engine {
namespace {

uint64_t next_material_id() {
  static uint64_t next = 1;
  return next++;
}

// Gives null both when the name is unset and when its value has another type. The pointer leads
// into the material's own map, so use it before changing the material.
template <class T>
const T* get_as(const Material& m, std::string_view name) {
  if (const MaterialValue* v = m.value(name))
    if (const T* t = std::get_if<T>(v)) return t;
  return nullptr;
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)), id_(next_material_id()) {}

// The copy shares the shader and the textures but takes a new id, so the two sort as separate
// materials. The base is default-built, which is why the name is carried over by hand.
Material::Material(const Material& other)
    : Asset(), render_queue(other.render_queue), shader_(other.shader_), values_(other.values_), id_(next_material_id()) {
  set_name(other.name());
}

int Material::queue() const {
  if (render_queue >= 0) return render_queue;
  return shader_ ? shader_->render_queue() : queue::Geometry;
}

void Material::set(std::string_view name, MaterialValue v) { values_[std::string(name)] = std::move(v); }

const MaterialValue* Material::value(std::string_view name) const {
  auto it = values_.find(std::string(name));
  return it == values_.end() ? nullptr : &it->second;
}

void Material::set_texture_scale(std::string_view name, Vector2 s) {
  std::string key = std::string(name) + "_ST";
  Vector4 st = get_vector(key);
  // An unset entry starts from scale 1 and offset 0, whatever default the shader has. Scale (2, 3)
  // is stored as (2, 3, 0, 0), and a later offset (0.5, 0.25) makes it (2, 3, 0.5, 0.25).
  if (!value(key)) st = {1, 1, 0, 0};
  set_vector(key, {s.x, s.y, st.z, st.w});
}

void Material::set_texture_offset(std::string_view name, Vector2 o) {
  std::string key = std::string(name) + "_ST";
  Vector4 st = get_vector(key);
  if (!value(key)) st = {1, 1, 0, 0};
  set_vector(key, {st.x, st.y, o.x, o.y});
}

float Material::get_float(std::string_view name) const {
  // A colour or vector stored under this name is not converted; the shader's default is used
  // instead.
  if (auto* f = get_as<float>(*this, name)) return *f;
  if (shader_)
    if (auto* p = shader_->property(name)) return p->value.x;
  return 0;
}

Color Material::get_color(std::string_view name) const {
  if (auto* c = get_as<Color>(*this, name)) return *c;
  // Colours and vectors stand in for each other component by component, so it does not matter
  // which setter stored the value.
  if (auto* v = get_as<Vector4>(*this, name)) return {v->x, v->y, v->z, v->w};
  if (shader_)
    if (auto* p = shader_->property(name)) return {p->value.x, p->value.y, p->value.z, p->value.w};
  return Color::clear();
}

Vector4 Material::get_vector(std::string_view name) const {
  if (auto* v = get_as<Vector4>(*this, name)) return *v;
  if (auto* c = get_as<Color>(*this, name)) return {c->r, c->g, c->b, c->a};
  if (shader_)
    if (auto* p = shader_->property(name)) return p->value;
  return {};
}

Matrix4x4 Material::get_matrix(std::string_view name) const {
  if (auto* m = get_as<Matrix4x4>(*this, name)) return *m;
  return Matrix4x4::identity();
}

std::shared_ptr<Texture> Material::get_texture(std::string_view name) const {
  if (auto* t = get_as<std::shared_ptr<Texture>>(*this, name)) return *t;
  return nullptr;
}

// The steps after a ctx.fail count on it not returning, since they use the value just tested. A
// ContentError ends the load with a log line and a null result, dropping the half-filled material.
std::shared_ptr<Asset> Material::load_file(const ResourceFile& file) {
  ReadContext ctx;
  ctx.file = file.path.string();
  try {
    Json j = parse_json_text(file.contents, ctx.file);
    if (!j.is_object()) ctx.fail("", "expected a JSON object");
    if (auto f = j.find("format"); f == j.end() || !f->is_string() || *f != "engine.material/1")
      ctx.fail("/format", "expected \"engine.material/1\"");
    auto sj = j.find("shader");
    if (sj == j.end() || !sj->is_string()) ctx.fail("/shader", "expected a shader name");
    const std::string& shader_name = sj->get_ref<const std::string&>();
    auto shader = Shader::find(shader_name);
    if (!shader) ctx.fail("/shader", "no shader named \"" + shader_name + "\"");
    auto m = std::make_shared<Material>(shader);
    if (auto q = j.find("queue"); q != j.end()) detail::read_value(m->render_queue, *q, ctx, "/queue");
    if (auto props = j.find("properties"); props != j.end()) {
      if (!props->is_object()) detail::wrong_type(ctx, "/properties", "an object", *props);
      for (auto it = props->begin(); it != props->end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        const std::string p = json_pointer_append("/properties", key);
        auto type = shader->property_type(key);
        if (v.is_number()) {
          float f = 0;
          detail::read_value(f, v, ctx, p);
          m->set_float(key, f);
        } else if (v.is_string()) {
          auto c = Color::from_hex(v.get_ref<const std::string&>());
          if (!c) ctx.fail(p, "not a colour");
          m->set_color(key, *c);
        } else if (v.is_array()) {
          // Short arrays keep these values for the rest: [0.5] becomes (0.5, 0, 0, 1).
          Vector4 out(0, 0, 0, 1);
          if (v.size() < 1 || v.size() > 4) ctx.fail(p, "expected 1 to 4 numbers");
          for (size_t i = 0; i < v.size(); ++i) detail::read_value(out[static_cast<int>(i)], v[i], ctx, json_pointer_append(p, i));
          // Only properties the shader declares as Vector are stored as vectors; other arrays
          // become colours.
          if (type == ShaderPropertyType::Vector) m->set_vector(key, out);
          else m->set_color(key, {out.x, out.y, out.z, out.w});
        } else if (v.is_object() && v.contains("texture")) {
          std::string path;
          detail::read_value(path, v["texture"], ctx, p + "/texture");
          Vector2 scale(1, 1), offset(0, 0);
          if (auto sc = v.find("scale"); sc != v.end()) detail::read_math(scale, *sc, ctx, p + "/scale");
          if (auto of = v.find("offset"); of != v.end()) detail::read_math(offset, *of, ctx, p + "/offset");
          auto tex = Resources::load<Texture2D>(path);
          // A missing texture is only a warning: null is stored and the material still loads.
          if (!tex) log::warning("{} at {}: texture {} not found", ctx.file, p, path);
          m->set_texture(key, tex);
          // The tiling entry is written only if the file gives a scale or offset, so otherwise the
          // shader's default for it stays visible.
          if (v.contains("scale")) m->set_texture_scale(key, scale);
          if (v.contains("offset")) m->set_texture_offset(key, offset);
        } else {
          ctx.fail(p, "expected a number, colour, vector or texture");
        }
      }
    }
    return m;
  } catch (const ContentError& e) {
    log::error("{}", e.what());
    return nullptr;
  }
}

void register_material_loader() {
  Resources::register_loader(".mat.json", [](const ResourceFile& file, std::string_view) {
    return Material::load_file(file);
  });
}

}  // namespace engine
