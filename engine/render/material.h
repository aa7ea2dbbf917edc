#pragma once
// Materials: a shader and named property values (floats, colours, vectors,
// matrices, textures) with a render queue. At draw time a property comes
// from the material, then the global values, then the shader's default.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <tsl/ordered_map.h>

#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

using MaterialValue = std::variant<float, Color, Vector4, Matrix4x4, std::shared_ptr<Texture>>;

class Material : public Asset {
 public:
  explicit Material(std::shared_ptr<Shader> shader);
  // Keeps every property and the queue.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  // Keeps the values by name.
  void set_shader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
  // -1: the shader's queue.
  int render_queue = -1;
  int queue() const;

  void set_float(std::string_view name, float v) { set(name, v); }
  void set_color(std::string_view name, Color v) { set(name, v); }
  void set_vector(std::string_view name, Vector4 v) { set(name, v); }
  void set_matrix(std::string_view name, const Matrix4x4& v) { set(name, v); }
  void set_texture(std::string_view name, std::shared_ptr<Texture> t) { set(name, std::move(t)); }
  void set_texture_scale(std::string_view name, Vector2 s);
  void set_texture_offset(std::string_view name, Vector2 o);

  // The material's value, else the shader's default, else zero.
  float get_float(std::string_view name) const;
  Color get_color(std::string_view name) const;
  Vector4 get_vector(std::string_view name) const;
  Matrix4x4 get_matrix(std::string_view name) const;
  // Null when unset: a missing texture.
  std::shared_ptr<Texture> get_texture(std::string_view name) const;

  std::shared_ptr<Texture> main_texture() const { return get_texture("_MainTex"); }
  void set_main_texture(std::shared_ptr<Texture> t) { set_texture("_MainTex", std::move(t)); }
  Color color() const { return get_color("_Color"); }
  void set_color(Color c) { set_color("_Color", c); }

  // Asks the shader's declaration, not whether a value was set.
  bool has_property(std::string_view name) const { return shader_ && shader_->has_property(name); }
  const MaterialValue* value(std::string_view name) const;
  const tsl::ordered_map<std::string, MaterialValue>& values() const { return values_; }
  // Identity for sorting draws by material.
  uint64_t id() const { return id_; }

  // The ".mat.json" loader.
  static std::shared_ptr<Asset> load_file(const ResourceFile& file);

 private:
  void set(std::string_view name, MaterialValue v);
  std::shared_ptr<Shader> shader_;
  tsl::ordered_map<std::string, MaterialValue> values_;
  uint64_t id_;
};

// Registers the ".mat.json" loader with Resources; harmless to repeat.
void register_material_loader();

namespace detail {
const MaterialValue* global_shader_value(std::string_view name);
}

}  // namespace engine
