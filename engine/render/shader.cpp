#include "engine/render/shader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/render/gl.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_internal.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;
// The engine uniform of the camera's depth texture, which the camera fills only
// when some drawn shader reads it.
constexpr std::string_view kCameraDepthTextureName = "_CameraDepthTexture";

struct Catalogue {
  fs::path root;
  bool loaded = false;
  std::vector<std::shared_ptr<Shader>> shaders;
};
Catalogue& catalogue() {
  static Catalogue c;
  return c;
}

tsl::ordered_map<std::string, MaterialValue>& globals() {
  static tsl::ordered_map<std::string, MaterialValue> g;
  return g;
}

void ensure_loaded() {
  auto& c = catalogue();
  fs::path root = Resources::content_root() / "shaders";
  if (c.loaded && c.root == root) return;
  c.loaded = true;
  c.root = root;
  c.shaders.clear();
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(root, ec)) {
    std::string n = e.path().filename().string();
    if (n.size() > 12 && n.ends_with(".shader.json")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& f : files)
    if (auto s = Shader::load_file(f)) c.shaders.push_back(std::move(s));
}

std::optional<std::string> read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Resolves `#include "name"` lines from the include folder, one level of
// nesting at a time, refusing names that leave it.
bool resolve_includes(std::string& source, const fs::path& include_dir, const fs::path& file, int depth = 0) {
  if (depth > 8) {
    log::error("{}: includes nest too deeply", file.string());
    return false;
  }
  std::istringstream in(source);
  std::string line, out;
  int line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    auto start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line.compare(start, 8, "#include") == 0) {
      auto q1 = line.find('"', start);
      auto q2 = q1 == std::string::npos ? q1 : line.find('"', q1 + 1);
      std::string name = q2 == std::string::npos ? "" : line.substr(q1 + 1, q2 - q1 - 1);
      if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        log::error("{}:{}: bad #include", file.string(), line_no);
        return false;
      }
      auto text = read_text(include_dir / name);
      if (!text) {
        log::error("{}:{}: include \"{}\" not found", file.string(), line_no, name);
        return false;
      }
      if (!resolve_includes(*text, include_dir, include_dir / name, depth + 1)) return false;
      out += *text;
      out += "\n#line " + std::to_string(line_no + 1) + "\n";
    } else {
      out += line;
      out += '\n';
    }
  }
  source = std::move(out);
  return true;
}

std::optional<int> parse_queue(const Json& j) {
  if (j.is_number_integer()) return j.get<int>();
  if (!j.is_string()) return std::nullopt;
  std::string s = j.get<std::string>();
  static const std::map<std::string, int> named = {{"Background", queue::Background},
                                                   {"Geometry", queue::Geometry},
                                                   {"AlphaTest", queue::AlphaTest},
                                                   {"Transparent", queue::Transparent},
                                                   {"Overlay", queue::Overlay}};
  auto it = named.find(s);
  if (it == named.end()) return std::nullopt;
  return it->second;
}

std::optional<unsigned> blend_factor(const std::string& s) {
  static const std::map<std::string, unsigned> f = {
      {"zero", GL_ZERO},
      {"one", GL_ONE},
      {"src_alpha", GL_SRC_ALPHA},
      {"one_minus_src_alpha", GL_ONE_MINUS_SRC_ALPHA},
      {"dst_alpha", GL_DST_ALPHA},
      {"one_minus_dst_alpha", GL_ONE_MINUS_DST_ALPHA},
      {"src_color", GL_SRC_COLOR},
      {"one_minus_src_color", GL_ONE_MINUS_SRC_COLOR},
      {"dst_color", GL_DST_COLOR},
      {"one_minus_dst_color", GL_ONE_MINUS_DST_COLOR},
  };
  auto it = f.find(s);
  if (it == f.end()) return std::nullopt;
  return it->second;
}

std::optional<unsigned> compare_function(const std::string& s) {
  static const std::map<std::string, unsigned> f = {{"never", GL_NEVER},   {"less", GL_LESS},     {"equal", GL_EQUAL},
                                                    {"lequal", GL_LEQUAL}, {"greater", GL_GREATER}, {"notequal", GL_NOTEQUAL},
                                                    {"gequal", GL_GEQUAL}, {"always", GL_ALWAYS}};
  auto it = f.find(s);
  if (it == f.end()) return std::nullopt;
  return it->second;
}

struct Fail {
  std::string pointer, message;
};

const std::string& string_at(const Json& j, const std::string& p, const char* expected) {
  if (!j.is_string()) throw Fail{p, std::string("expected ") + expected + ", found " + detail::json_type_name(j)};
  return j.get_ref<const std::string&>();
}

bool bool_at(const Json& j, const std::string& p) {
  if (!j.is_boolean()) throw Fail{p, std::string("expected true or false, found ") + detail::json_type_name(j)};
  return j.get<bool>();
}

Vector4 read_vec4(const Json& j, const std::string& p) {
  Vector4 v(0, 0, 0, 1);
  if (j.is_number()) return {j.get<float>(), 0, 0, 0};
  if (!j.is_array() || j.size() < 1 || j.size() > 4) throw Fail{p, "expected a number or an array of 1 to 4 numbers"};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) throw Fail{p, "expected numbers"};
    v[static_cast<int>(i)] = j[i].get<float>();
  }
  return v;
}

bool compile_stage(GLuint shader, const std::string& source, const std::string& file) {
  const char* src = source.c_str();
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buffer[2048] = {0};
    glGetShaderInfoLog(shader, sizeof buffer - 1, nullptr, buffer);
    log::error("{}: shader compile error: {}", file, buffer);
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<Shader> Shader::find(std::string_view name) {
  ensure_loaded();
  for (auto& s : catalogue().shaders)
    if (s->name() == name) return s;
  return nullptr;
}

std::vector<std::shared_ptr<Shader>> Shader::all() {
  ensure_loaded();
  return catalogue().shaders;
}

void Shader::reload() { catalogue().loaded = false; }

std::optional<ShaderPropertyType> Shader::property_type(std::string_view name) const {
  const ShaderProperty* p = property(name);
  if (!p) return std::nullopt;
  return p->type;
}

const ShaderProperty* Shader::property(std::string_view name) const {
  auto it = properties_.find(std::string(name));
  return it == properties_.end() ? nullptr : &it->second;
}

std::shared_ptr<Shader> Shader::load_file(const fs::path& file) {
  auto shader = std::make_shared<Shader>();
  shader->file_ = file;
  const fs::path dir = file.parent_path();
  try {
    Json j;
    {
      auto text = read_text(file);
      if (!text) throw Fail{"", "cannot be read"};
      try {
        j = parse_json_text(*text, file.string());
      } catch (const ContentError& e) {
        throw Fail{"", e.reason()};
      }
    }
    if (!j.is_object()) throw Fail{"", "expected a JSON object"};
    if (auto f = j.find("format"); f == j.end() || !f->is_string() || *f != "engine.shader/1")
      throw Fail{"/format", "not engine.shader/1"};
    if (!j.contains("name") || !j["name"].is_string()) throw Fail{"/name", "expected a string"};
    shader->name_ = j["name"].get<std::string>();
    if (j.contains("queue")) {
      auto q = parse_queue(j["queue"]);
      if (!q) throw Fail{"/queue", "expected a queue number or name"};
      shader->queue_ = *q;
    }
    if (j.contains("properties")) {
      if (!j["properties"].is_object()) throw Fail{"/properties", "expected an object"};
      for (auto& [key, value] : j["properties"].items()) {
        std::string p = "/properties/" + key;
        if (!value.is_object() || !value.contains("type") || !value["type"].is_string())
          throw Fail{p + "/type", "expected a type name"};
        auto type = EnumNames<ShaderPropertyType>::parse(value["type"].get<std::string>(), {.ignore_case = true});
        if (!type) throw Fail{p + "/type", "unknown type \"" + value["type"].get<std::string>() + "\""};
        ShaderProperty prop;
        prop.type = *type;
        if (value.contains("default")) {
          const Json& d = value["default"];
          if (prop.type == ShaderPropertyType::Texture) {
            if (!d.is_string()) throw Fail{p + "/default", "expected white, black, grey or normal"};
            prop.texture = d.get<std::string>();
          } else if (prop.type != ShaderPropertyType::Matrix) {
            prop.value = read_vec4(d, p + "/default");
          }
        } else if (prop.type == ShaderPropertyType::Color) {
          prop.value = {1, 1, 1, 1};
        }
        shader->properties_.insert({key, prop});
      }
    }
    if (!j.contains("passes") || !j["passes"].is_array() || j["passes"].empty())
      throw Fail{"/passes", "expected at least one pass"};
    for (size_t i = 0; i < j["passes"].size(); ++i) {
      const Json& pj = j["passes"][i];
      std::string p = "/passes/" + std::to_string(i);
      if (!pj.is_object()) throw Fail{p, std::string("expected a pass object, found ") + detail::json_type_name(pj)};
      ShaderPass pass;
      pass.ztest = GL_LEQUAL;
      if (pj.contains("light_mode")) {
        auto lm = EnumNames<LightMode>::parse(string_at(pj["light_mode"], p + "/light_mode", "a light mode"));
        if (!lm) throw Fail{p + "/light_mode", "unknown light mode"};
        pass.light_mode = *lm;
      }
      for (const char* stage : {"vertex", "fragment"}) {
        if (!pj.contains(stage) || !pj[stage].is_string()) throw Fail{p + "/" + stage, "expected a file name"};
        std::string name = pj[stage].get<std::string>();
        if (name.find("..") != std::string::npos || name.find('/') != std::string::npos)
          throw Fail{p + "/" + stage, "file names stay in the shader folder"};
        auto text = read_text(dir / name);
        if (!text) throw Fail{p + "/" + stage, "file " + name + " not found"};
        if (!resolve_includes(*text, dir / "include", dir / name)) throw Fail{p + "/" + stage, "include failed"};
        (std::string_view(stage) == "vertex" ? pass.vertex_file : pass.fragment_file) = name;
        (std::string_view(stage) == "vertex" ? pass.vertex_source : pass.fragment_source) = std::move(*text);
      }
      if (pj.contains("blend")) {
        const Json& b = pj["blend"];
        if (!b.is_null()) {
          if (!b.is_array() || b.size() != 2 || !b[0].is_string() || !b[1].is_string())
            throw Fail{p + "/blend", "expected [source, destination]"};
          auto s = blend_factor(b[0].get<std::string>()), d = blend_factor(b[1].get<std::string>());
          if (!s || !d) throw Fail{p + "/blend", "unknown blend factor"};
          pass.blend = true;
          pass.blend_src = *s;
          pass.blend_dst = *d;
        }
      }
      if (pj.contains("zwrite")) pass.zwrite = bool_at(pj["zwrite"], p + "/zwrite");
      if (pj.contains("ztest")) {
        auto f = compare_function(string_at(pj["ztest"], p + "/ztest", "a compare function"));
        if (!f) throw Fail{p + "/ztest", "unknown compare function"};
        pass.ztest = *f;
      }
      if (pj.contains("cull")) {
        auto c = EnumNames<CullMode>::parse(string_at(pj["cull"], p + "/cull", "back, front or off"));
        if (!c) throw Fail{p + "/cull", "expected back, front or off"};
        pass.cull = *c;
      }
      shader->passes_.push_back(std::move(pass));
    }
    for (const ShaderPass& pass : shader->passes_)
      if (pass.vertex_source.find(kCameraDepthTextureName) != std::string::npos ||
          pass.fragment_source.find(kCameraDepthTextureName) != std::string::npos)
        shader->reads_camera_depth_ = true;
  } catch (const Fail& f) {
    log::error("{}{}: {}", file.string(), f.pointer.empty() ? "" : " at " + f.pointer, f.message);
    return nullptr;
  } catch (const std::exception& e) {
    log::error("{}: {}", file.string(), e.what());
    return nullptr;
  }
  return shader;
}

int skin_variant(int bone_weights) {
  if (bone_weights <= 0) return 0;
  if (bone_weights == 1) return 1;
  if (bone_weights == 2) return 2;
  return 3;
}

namespace {

// The source with the variant's define after its #version line: "#define
// SKINNED <n>", or "#define ENGINE_INSTANCED" in the vertex stage of the
// instanced variant.
std::string with_variant(const std::string& source, int variant, bool vertex_stage) {
  if (variant <= 0 || (variant == kInstancedVariant && !vertex_stage)) return source;
  static const char* const weights[] = {"", "1", "2", "4"};
  const std::string define = variant == kInstancedVariant
                                 ? std::string("#define ENGINE_INSTANCED\n")
                                 : std::string("#define SKINNED ") + weights[variant] + "\n";
  size_t at = 0;
  if (source.compare(0, 8, "#version") == 0) {
    at = source.find('\n');
    at = at == std::string::npos ? source.size() : at + 1;
  }
  // The #line keeps compile errors pointing at the file's own lines.
  return source.substr(0, at) + define + "#line 2\n" + source.substr(at);
}

}  // namespace

unsigned Shader::program(size_t index, int variant) {
  if (index >= passes_.size() || !Graphics::available() || variant < 0 || variant > kInstancedVariant) return 0;
  ShaderPass& pass = passes_[index];
  ShaderPass::Program& v = pass.variants[static_cast<size_t>(variant)];
  if (v.generation != Graphics::context_generation()) {
    v.program = 0;
    v.failed = false;
    v.uniforms.clear();
    v.reads_object_matrix = false;
  }
  if (v.program) return v.program;
  if (v.failed) return 0;
  v.generation = Graphics::context_generation();
  GLuint vs = glCreateShader(GL_VERTEX_SHADER), fs = glCreateShader(GL_FRAGMENT_SHADER);
  bool ok = compile_stage(vs, with_variant(pass.vertex_source, variant, true),
                          (file_.parent_path() / pass.vertex_file).string()) &&
            compile_stage(fs, with_variant(pass.fragment_source, variant, false),
                          (file_.parent_path() / pass.fragment_file).string());
  GLuint prog = 0;
  if (ok) {
    prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    static const char* attributes[] = {"a_position", "a_normal", "a_tangent", "a_color",
                                       "a_uv",       "a_uv2",    "a_bone_indices", "a_bone_weights"};
    for (GLuint i = 0; i < 8; ++i) glBindAttribLocation(prog, i, attributes[i]);
    glLinkProgram(prog);
    GLint linked = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &linked);
    if (!linked) {
      char buffer[2048] = {0};
      glGetProgramInfoLog(prog, sizeof buffer - 1, nullptr, buffer);
      log::error("{}: shader {} does not link: {}", file_.string(), name_, buffer);
      glDeleteProgram(prog);
      prog = 0;
      ok = false;
    }
  }
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!ok) {
    v.failed = true;
    return 0;
  }
  GLint count = 0;
  glGetProgramiv(prog, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[256] = {0};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(prog, static_cast<GLuint>(i), sizeof name - 1, nullptr, &size, &type, name);
    std::string n(name);
    if (auto bracket = n.find('['); bracket != std::string::npos) n.resize(bracket);
    v.uniforms.push_back({n, glGetUniformLocation(prog, name), type, detail::engine_uniform_id(n)});
    if (n == "engine_ObjectToWorld" || n == "engine_WorldToObject") v.reads_object_matrix = true;
  }
  v.program = prog;
  return prog;
}

const std::vector<ShaderPass::Uniform>& Shader::uniforms(size_t pass, int variant) const {
  static const std::vector<ShaderPass::Uniform> none;
  if (pass >= passes_.size() || variant < 0 || variant > kInstancedVariant) return none;
  return passes_[pass].variants[static_cast<size_t>(variant)].uniforms;
}

bool Shader::instancable(size_t pass) {
  if (pass >= passes_.size() || passes_[pass].blend || !program(pass, kInstancedVariant)) return false;
  return !passes_[pass].variants[kInstancedVariant].reads_object_matrix;
}

bool Shader::compile() {
  bool ok = true;
  for (size_t i = 0; i < passes_.size(); ++i) {
    ok = program(i) != 0 && ok;
    // Passes that can skin are checked in every skinning variant too.
    if (passes_[i].vertex_source.find("SKINNED") != std::string::npos)
      for (int v = 1; v <= 3; ++v) ok = program(i, v) != 0 && ok;
    // Every pass may be drawn instanced.
    ok = program(i, kInstancedVariant) != 0 && ok;
  }
  return ok;
}

void Shader::set_global_float(std::string_view name, float v) { globals()[std::string(name)] = v; }
void Shader::set_global_vector(std::string_view name, Vector4 v) { globals()[std::string(name)] = v; }
void Shader::set_global_color(std::string_view name, Color c) { globals()[std::string(name)] = c; }
void Shader::set_global_matrix(std::string_view name, const Matrix4x4& m) { globals()[std::string(name)] = m; }
void Shader::set_global_texture(std::string_view name, std::shared_ptr<Texture> t) {
  globals()[std::string(name)] = std::move(t);
}
void Shader::clear_globals() { globals().clear(); }

namespace detail {
const MaterialValue* global_shader_value(std::string_view name) {
  auto it = globals().find(std::string(name));
  return it == globals().end() ? nullptr : &it.value();
}
}  // namespace detail

}  // namespace engine
