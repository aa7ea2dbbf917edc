#pragma once
// Shaders: content/shaders/<file>.shader.json descriptors with GLSL ES 3.00
// vertex and fragment files, found by their declared name. Programs compile
// on first use; a failure is logged with file and line and the draw skipped.
//
// Vertex attributes: 0 position, 1 normal, 2 tangent, 3 colour, 4 uv, 5 uv2,
// 6 bone indices, 7 bone weights.
//
// The one compile-time variant is skinning: a pass drawn for a skinned
// renderer is compiled again with "#define SKINNED <n>" (n = 1, 2 or 4 bone
// weights per vertex) after its #version line.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace engine {

class Texture;

#define ENGINE_SHADER_PROPERTY_TYPE_VALUES(V, A) V(Float) V(Color) V(Vector) V(Matrix) V(Texture)
ENGINE_ENUM(ShaderPropertyType, int, ENGINE_SHADER_PROPERTY_TYPE_VALUES)
#define ENGINE_LIGHT_MODE_VALUES(V, A) V(forward_base) V(shadow_caster) V(unlit)
ENGINE_ENUM(LightMode, int, ENGINE_LIGHT_MODE_VALUES)
#define ENGINE_CULL_MODE_VALUES(V, A) V(back) V(front) V(off)
ENGINE_ENUM(CullMode, int, ENGINE_CULL_MODE_VALUES)

// Named render queue bases.
namespace queue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace queue

struct ShaderProperty {
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 value;                // float in x; colour and vector as xyzw
  std::string texture = "white";  // built-in default for textures
};

struct ShaderPass {
  LightMode light_mode = LightMode::forward_base;
  std::string vertex_file, fragment_file;
  std::string vertex_source, fragment_source;  // includes resolved
  bool blend = false;
  unsigned blend_src = 0, blend_dst = 0;  // GL factors
  bool zwrite = true;
  unsigned ztest = 0;  // GL compare function
  CullMode cull = CullMode::back;

  // Compiled lazily by the renderer, one program per skinning variant.
  struct Uniform {
    std::string name;
    int location;
    unsigned type;
    int engine_id;  // which engine_ uniform, or -1 for a material property
  };
  struct Program {
    unsigned program = 0;
    uint32_t generation = 0;
    bool failed = false;
    std::vector<Uniform> uniforms;  // active uniforms after linking
    // The object matrix (or its inverse) is an active uniform.
    bool reads_object_matrix = false;
  };
  // Index 0 unskinned, then 1, 2 and 4 bone weights, then instanced.
  std::array<Program, 5> variants;
};

// The program variant whose object matrix comes per instance.
inline constexpr int kInstancedVariant = 4;

// The variant index of `bone_weights` per vertex (0: not skinned; anything
// else rounds up to 1, 2 or 4).
int skin_variant(int bone_weights);

class Shader {
 public:
  // The shader declared under `name`, or null.
  static std::shared_ptr<Shader> find(std::string_view name);
  // Every shader of the catalogue, in file name order.
  static std::vector<std::shared_ptr<Shader>> all();
  // Reads the catalogue again from <content root>/shaders/ at the next find.
  static void reload();

  const std::string& name() const { return name_; }
  int render_queue() const { return queue_; }
  bool has_property(std::string_view name) const { return properties_.find(std::string(name)) != properties_.end(); }
  std::optional<ShaderPropertyType> property_type(std::string_view name) const;
  const ShaderProperty* property(std::string_view name) const;
  std::vector<ShaderPass>& passes() { return passes_; }
  const std::filesystem::path& file() const { return file_; }

  // Compiles every pass now; false (logged) when one fails. Needs GL.
  bool compile();
  // Renderer use: the pass's program for a skinning variant (skin_variant),
  // compiled on first use; 0 on failure.
  unsigned program(size_t pass, int variant = 0);
  // Its active uniforms (empty until compiled).
  const std::vector<ShaderPass::Uniform>& uniforms(size_t pass, int variant = 0) const;
  // Some pass samples the camera's depth texture ("_CameraDepthTexture"):
  // only then, or for an image effect, does a camera draw its depth pre-pass.
  bool reads_camera_depth() const { return reads_camera_depth_; }
  // The pass can draw many objects of one mesh in one instanced call: it
  // does not blend (the instances of a call draw in no order among
  // themselves) and its instanced program links without reading the object
  // matrix as a uniform (the fragment stage does not use it). Needs GL.
  bool instancable(size_t pass);

  // Values every material falls back to before the shader's defaults.
  static void set_global_float(std::string_view name, float v);
  static void set_global_vector(std::string_view name, Vector4 v);
  static void set_global_color(std::string_view name, Color c);
  static void set_global_matrix(std::string_view name, const Matrix4x4& m);
  static void set_global_texture(std::string_view name, std::shared_ptr<Texture> t);
  static void clear_globals();

  // Parses one descriptor (with its GLSL files beside it); null on error, logged.
  static std::shared_ptr<Shader> load_file(const std::filesystem::path& file);

 private:
  std::string name_;
  std::filesystem::path file_;
  int queue_ = queue::Geometry;
  tsl::ordered_map<std::string, ShaderProperty> properties_;
  std::vector<ShaderPass> passes_;
  bool reads_camera_depth_ = false;
};

}  // namespace engine
