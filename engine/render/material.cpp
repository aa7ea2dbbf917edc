#include "engine/render/material.h"

#include <atomic>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

uint64_t next_material_id() {
  static uint64_t next = 1;
  return next++;
}

template <class T>
const T* get_as(const Material& m, std::string_view name) {
  if (const MaterialValue* v = m.value(name))
    if (const T* t = std::get_if<T>(v)) return t;
  return nullptr;
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)), id_(next_material_id()) {}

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
  if (auto* f = get_as<float>(*this, name)) return *f;
  if (shader_)
    if (auto* p = shader_->property(name)) return p->value.x;
  return 0;
}

Color Material::get_color(std::string_view name) const {
  if (auto* c = get_as<Color>(*this, name)) return *c;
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

std::shared_ptr<Asset> Material::load_file(const std::filesystem::path& file) {
  using Json = nlohmann::ordered_json;
  try {
    std::ifstream in(file);
    Json j = Json::parse(in);
    if (!j.is_object() || j.value("format", "") != "engine.material/1")
      throw std::runtime_error("/format: not engine.material/1");
    if (!j.contains("shader") || !j["shader"].is_string()) throw std::runtime_error("/shader: expected a shader name");
    auto shader = Shader::find(j["shader"].get<std::string>());
    if (!shader) throw std::runtime_error("/shader: no shader named " + j["shader"].dump());
    auto m = std::make_shared<Material>(shader);
    if (j.contains("queue")) m->render_queue = j["queue"].get<int>();
    if (j.contains("properties")) {
      for (auto& [key, v] : j["properties"].items()) {
        std::string p = "/properties/" + key;
        auto type = shader->property_type(key);
        if (v.is_number()) {
          m->set_float(key, v.get<float>());
        } else if (v.is_string()) {
          auto c = Color::from_hex(v.get<std::string>());
          if (!c) throw std::runtime_error(p + ": not a colour");
          m->set_color(key, *c);
        } else if (v.is_array()) {
          Vector4 out(0, 0, 0, 1);
          if (v.size() < 1 || v.size() > 4) throw std::runtime_error(p + ": expected 1 to 4 numbers");
          for (size_t i = 0; i < v.size(); ++i) out[static_cast<int>(i)] = v[i].get<float>();
          if (type == ShaderPropertyType::Vector) m->set_vector(key, out);
          else m->set_color(key, {out.x, out.y, out.z, out.w});
        } else if (v.is_object() && v.contains("texture")) {
          std::string path = v["texture"].get<std::string>();
          auto tex = Resources::load<Texture2D>(path);
          if (!tex) log::warning("{} at {}: texture {} not found", file.string(), p, path);
          m->set_texture(key, tex);
          if (v.contains("scale")) m->set_texture_scale(key, {v["scale"].at(0).get<float>(), v["scale"].at(1).get<float>()});
          if (v.contains("offset"))
            m->set_texture_offset(key, {v["offset"].at(0).get<float>(), v["offset"].at(1).get<float>()});
        } else {
          throw std::runtime_error(p + ": expected a number, colour, vector or texture");
        }
      }
    }
    return m;
  } catch (const std::exception& e) {
    log::error("{}: {}", file.string(), e.what());
    return nullptr;
  }
}

void register_material_loader() {
  Resources::register_loader(".mat.json", [](const std::filesystem::path& file, std::string_view) {
    return Material::load_file(file);
  });
}

}  // namespace engine
