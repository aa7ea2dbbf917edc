/*
 * Turns a glTF or GLB file from the resources folder into a prefab with its meshes, materials and
 * textures. load_model parses the bytes, applies the optional sidecar and describes the node tree
 * as prefab JSON, from which the objects are made; meshes and materials are converted afterwards
 * and attached to those objects. What joins the two halves is the pre-order list of node indices
 * that node_json fills, since preorder walks the finished objects in the same order. Geometry,
 * node transforms and images are changed on the way from glTF's conventions to the engine's: z is
 * mirrored, winding is reversed, and texture rows and v are flipped. Import steps registered by
 * other libraries run last, and the loaders themselves are registered during static
 * initialisation.
 */
#include "engine/render/model.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/gltf_import.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Elements of an accessor as floats (normalised integers scaled to 0..1).
}  // namespace

namespace detail {

// Reads the first `components` values of each element, so an accessor with more per element also
// fits: asking for 3 of a four-part colour gives r, g, b. Both `out` and `count` may already have
// been changed when this returns false, so callers use them only after true.
bool read_gltf_accessor(const tinygltf::Model& model, int index, int components, std::vector<float>& out,
                        size_t& count) {
  // A missing attribute arrives here as index -1 and is refused like an index past the end.
  if (index < 0 || static_cast<size_t>(index) >= model.accessors.size()) return false;
  const auto& acc = model.accessors[static_cast<size_t>(index)];
  if (acc.bufferView < 0 || static_cast<size_t>(acc.bufferView) >= model.bufferViews.size()) return false;
  const auto& view = model.bufferViews[static_cast<size_t>(acc.bufferView)];
  if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size()) return false;
  const auto& buffer = model.buffers[static_cast<size_t>(view.buffer)].data;
  int n = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
  int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
  if (n <= 0 || size <= 0 || n < components) return false;
  // A stride of 0 means the elements are tightly packed: three floats then give 3 * 4 = 12 bytes.
  // Interleaved views state their own stride, which may be larger than the element.
  size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(n * size);
  size_t start = view.byteOffset + acc.byteOffset;
  count = acc.count;
  // Counts and offsets come from the file: the products below must not wrap.
  if (start > buffer.size() || (count > 0 && count - 1 > (buffer.size() - start) / stride)) return false;
  // The last element has to end inside both the buffer and its view; it needs only its own size,
  // not a whole stride. With 4 elements of 12 bytes at stride 16 from offset 0, it starts at 48
  // and must end by 60, not 64.
  if (count > 0 && (start + (count - 1) * stride + static_cast<size_t>(n * size) > buffer.size() ||
                    start + (count - 1) * stride + static_cast<size_t>(n * size) > view.byteOffset + view.byteLength))
    return false;
  out.resize(count * static_cast<size_t>(components));
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = buffer.data() + start + i * stride;
    for (int c = 0; c < components; ++c) {
      const uint8_t* q = p + c * size;
      float v = 0;
      switch (acc.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, q, 4); break;
        // Only normalised integers are scaled: a byte of 255 becomes 1.0 as a colour, but stays
        // 255 when it is a joint number.
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = acc.normalized ? *q / 255.0f : *q; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t s;
          std::memcpy(&s, q, 2);
          v = acc.normalized ? s / 65535.0f : s;
          break;
        }
        // Other component types, the signed integers among them, make the whole read fail, and the
        // caller then treats the attribute as absent.
        default: return false;
      }
      out[i * static_cast<size_t>(components) + static_cast<size_t>(c)] = v;
    }
  }
  return true;
}

}  // namespace detail

namespace {

// Kept apart from read_gltf_accessor because indices must stay exact: a float holds every whole
// number only up to 16,777,216, and a 32-bit index can be larger. The component's size alone
// decides how it is read.
bool read_indices(const tinygltf::Model& model, int index, std::vector<uint32_t>& out) {
  if (index < 0 || static_cast<size_t>(index) >= model.accessors.size()) return false;
  const auto& acc = model.accessors[static_cast<size_t>(index)];
  if (acc.bufferView < 0 || static_cast<size_t>(acc.bufferView) >= model.bufferViews.size()) return false;
  const auto& view = model.bufferViews[static_cast<size_t>(acc.bufferView)];
  if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size()) return false;
  const auto& buffer = model.buffers[static_cast<size_t>(view.buffer)].data;
  int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
  if (size != 1 && size != 2 && size != 4) return false;
  size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(size);
  size_t start = view.byteOffset + acc.byteOffset;
  if (start > buffer.size() || (acc.count > 0 && acc.count - 1 > (buffer.size() - start) / stride)) return false;
  if (acc.count > 0 && start + (acc.count - 1) * stride + static_cast<size_t>(size) > buffer.size()) return false;
  out.resize(acc.count);
  for (size_t i = 0; i < acc.count; ++i) {
    const uint8_t* q = buffer.data() + start + i * stride;
    uint32_t v = 0;
    if (size == 1) v = *q;
    else if (size == 2) {
      uint16_t s;
      // Copied byte by byte because the offset comes from the file and need not be aligned for a
      // 16-bit read.
      std::memcpy(&s, q, 2);
      v = s;
    } else {
      std::memcpy(&v, q, 4);
    }
    out[i] = v;
  }
  return true;
}

// Joins all triangle primitives of one glTF mesh into a single vertex list, with one sub-mesh for
// each primitive that is kept. Each optional attribute has its own array, and after each kept
// primitive these arrays are as long as `pos`, with neutral values where the primitive had none.
// An array is handed to the mesh only if at least one primitive really supplied it.
std::shared_ptr<Mesh> convert_mesh(const tinygltf::Model& model, const tinygltf::Mesh& gm, const std::string& file) {
  auto mesh = std::make_shared<Mesh>();
  mesh->set_name(gm.name);
  std::vector<Vector3> pos, nrm;
  std::vector<Vector4> tan;
  std::vector<Color> col;
  std::vector<Vector2> uv, uv2;
  std::vector<BoneWeight> weights;
  std::vector<std::vector<uint32_t>> subs;
  bool any_normals = false, any_tangents = false, any_colors = false, any_uv = false, any_uv2 = false,
       any_weights = false;
  for (const auto& prim : gm.primitives) {
    // A mode of -1 means the file gave none, and glTF's default is triangles.
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) {
      log::warning("{}: mesh {}: only triangle primitives are imported", file, gm.name);
      continue;
    }
    if (!prim.targets.empty()) log::warning("{}: mesh {}: morph targets are ignored", file, gm.name);
    // Gives -1 for an attribute the primitive lacks, which the accessor reader refuses, so missing
    // and unreadable attributes take the same path to the neutral values.
    auto attr = [&](const char* name) {
      auto it = prim.attributes.find(name);
      return it == prim.attributes.end() ? -1 : it->second;
    };
    std::vector<float> f;
    size_t n = 0;
    // Skipping here, before any array has grown, keeps them all the same length. `n` is the vertex
    // count that every other attribute of this primitive must match to be used.
    if (!detail::read_gltf_accessor(model, attr("POSITION"), 3, f, n)) {
      log::warning("{}: mesh {}: a primitive without readable positions is skipped", file, gm.name);
      continue;
    }
    // The primitive's own indices start at 0, so they are raised by the number of vertices already
    // collected. It has to be taken before the new positions are added.
    auto base = static_cast<uint32_t>(pos.size());
    // glTF is right-handed with y up; negating z makes the coordinates left-handed. Normals,
    // tangents and node transforms must be mirrored the same way, or they would no longer fit the
    // positions.
    for (size_t i = 0; i < n; ++i) pos.push_back({f[i * 3], f[i * 3 + 1], -f[i * 3 + 2]});
    size_t m = 0;
    auto pad = [&](auto& v, auto value) { v.resize(pos.size() - n, value); };
    if (detail::read_gltf_accessor(model, attr("NORMAL"), 3, f, m) && m == n) {
      pad(nrm, Vector3(0, 0, -1));
      for (size_t i = 0; i < n; ++i) nrm.push_back({f[i * 3], f[i * 3 + 1], -f[i * 3 + 2]});
      any_normals = true;
    } else {
      pad(nrm, Vector3(0, 0, -1));
      nrm.resize(pos.size(), Vector3(0, 0, -1));
    }
    if (detail::read_gltf_accessor(model, attr("TANGENT"), 4, f, m) && m == n) {
      pad(tan, Vector4(1, 0, 0, 1));
      // The fourth value is the sign of the bitangent. Mirroring one axis reverses the sign of a
      // cross product, so w is negated along with z.
      for (size_t i = 0; i < n; ++i) tan.push_back({f[i * 4], f[i * 4 + 1], -f[i * 4 + 2], -f[i * 4 + 3]});
      any_tangents = true;
    } else {
      tan.resize(pos.size(), Vector4(1, 0, 0, 1));
    }
    if (detail::read_gltf_accessor(model, attr("COLOR_0"), 3, f, m) && m == n) {
      std::vector<float> rgba;
      size_t m4 = 0;
      // The read of three values accepts both RGB and RGBA; this second read succeeds only when
      // there is an alpha as well. Without one, alpha becomes 1.
      bool four = detail::read_gltf_accessor(model, attr("COLOR_0"), 4, rgba, m4);
      col.resize(pos.size() - n, Color::white());
      for (size_t i = 0; i < n; ++i)
        col.push_back(four ? Color(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3])
                           : Color(f[i * 3], f[i * 3 + 1], f[i * 3 + 2], 1));
      any_colors = true;
    } else {
      col.resize(pos.size(), Color::white());
    }
    for (int set = 0; set < 2; ++set) {
      auto& dst = set == 0 ? uv : uv2;
      if (detail::read_gltf_accessor(model, attr(set == 0 ? "TEXCOORD_0" : "TEXCOORD_1"), 2, f, m) && m == n) {
        dst.resize(pos.size() - n, Vector2());
        // glTF counts v from the top of the image, here it counts from the bottom: v = 0.25
        // becomes 0.75. convert_image flips the rows to match, so the two must change together.
        for (size_t i = 0; i < n; ++i) dst.push_back({f[i * 2], 1.0f - f[i * 2 + 1]});
        (set == 0 ? any_uv : any_uv2) = true;
      } else {
        dst.resize(pos.size(), Vector2());
      }
    }
    // Skinning: four joints (indices into the skin's joint list) and their
    // weights per vertex, made to add up to 1.
    std::vector<float> joints;
    size_t mj = 0;
    if (detail::read_gltf_accessor(model, attr("JOINTS_0"), 4, joints, mj) && mj == n &&
        detail::read_gltf_accessor(model, attr("WEIGHTS_0"), 4, f, m) && m == n) {
      weights.resize(pos.size() - n, BoneWeight{});
      for (size_t i = 0; i < n; ++i) {
        BoneWeight w;
        float total = 0;
        for (size_t k = 0; k < 4; ++k) {
          // Joint numbers pass through floats without loss, since the reader takes integers of at
          // most 16 bits.
          w.index[k] = static_cast<int32_t>(joints[i * 4 + k]);
          w.weight[k] = std::max(0.0f, f[i * 4 + k]);
          total += w.weight[k];
        }
        // Weights of 2, 1, 1, 0 total 4 and become 0.5, 0.25, 0.25, 0. When nothing positive is
        // left there is nothing to divide by, and the vertex is given wholly to its first listed
        // joint.
        if (total > 0)
          for (float& x : w.weight) x /= total;
        else
          w.weight = {1, 0, 0, 0};
        weights.push_back(w);
      }
      any_weights = true;
    } else {
      weights.resize(pos.size(), BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}});
    }
    std::vector<uint32_t> idx;
    if (prim.indices >= 0) {
      if (!read_indices(model, prim.indices, idx)) {
        log::warning("{}: mesh {}: unreadable indices", file, gm.name);
        // The primitive keeps its vertices and gets an empty sub-mesh, so the sub-meshes after it
        // keep their numbers.
        idx.clear();
      }
    } else {
      // A primitive without indices uses its vertices in order, three to a triangle.
      for (uint32_t i = 0; i < n; ++i) idx.push_back(i);
    }
    // Reverse the winding: glTF's counter-clockwise fronts are clockwise here.
    std::vector<uint32_t> tris;
    // One or two indices left over at the end are ignored, and a triangle naming a vertex outside
    // this primitive is dropped, because after adding `base` it could point into another
    // primitive's vertices. With base 10, the triangle 0, 1, 2 is stored as 10, 12, 11.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      if (idx[i] >= n || idx[i + 1] >= n || idx[i + 2] >= n) continue;
      tris.insert(tris.end(), {base + idx[i], base + idx[i + 2], base + idx[i + 1]});
    }
    subs.push_back(std::move(tris));
  }
  mesh->set_vertices(std::move(pos));
  if (any_normals) mesh->set_normals(std::move(nrm));
  if (any_tangents) mesh->set_tangents(std::move(tan));
  if (any_colors) mesh->set_colors(std::move(col));
  if (any_uv) mesh->set_uv(std::move(uv));
  if (any_uv2) mesh->set_uv2(std::move(uv2));
  if (any_weights) mesh->set_bone_weights(std::move(weights));
  // A mesh with no usable primitive still gets one sub-mesh, which stays empty.
  mesh->set_submesh_count(static_cast<int>(std::max<size_t>(1, subs.size())));
  for (size_t i = 0; i < subs.size(); ++i) mesh->set_triangles(std::move(subs[i]), static_cast<int>(i));
  // Runs after the vertices and triangles are set. If even one primitive brought normals, this is
  // skipped and the primitives without any keep (0, 0, -1).
  if (!any_normals) mesh->recalculate_normals();
  return mesh;
}

// Optional settings beside a model: material paths by glTF material name, a layer for its objects
// and a scale. The whole JSON object is kept too, because load_model looks up "root_node" in it
// and hands it to the import steps.
struct Sidecar {
  tsl::ordered_map<std::string, std::string> materials;
  std::string layer;
  float scale = 1;
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
};

// "<resource path>.model.json", when there is one.
Sidecar read_sidecar(std::string_view resource_path) {
  Sidecar s;
  const std::string rel = std::string(resource_path) + ".model.json";
  std::optional<std::string> text = Resources::read_file(rel);
  if (!text) return s;
  ReadContext ctx;
  ctx.file = (Resources::resources_root() / rel).string();
  try {
    auto j = parse_json_text(*text, ctx.file);
    if (!j.is_object()) ctx.fail("", "expected a JSON object");
    if (auto f = j.find("format"); f == j.end() || !f->is_string() || *f != "engine.model/1")
      ctx.fail("/format", "expected \"engine.model/1\"");
    // Values are gathered in a separate object and moved to the result only once all have been
    // read. A ContentError halfway is logged and leaves the defaults, not half of the settings.
    Sidecar read;
    if (auto m = j.find("materials"); m != j.end()) {
      if (!m->is_object()) detail::wrong_type(ctx, "/materials", "an object of material paths", *m);
      for (auto it = m->begin(); it != m->end(); ++it)
        detail::read_value(read.materials[it.key()], it.value(), ctx, json_pointer_append("/materials", it.key()));
    }
    if (auto l = j.find("layer"); l != j.end()) detail::read_value(read.layer, *l, ctx, "/layer");
    if (auto sc = j.find("scale"); sc != j.end()) detail::read_value(read.scale, *sc, ctx, "/scale");
    // Must come after the lookups above, since their iterators point into `j`.
    read.json = std::move(j);
    s = std::move(read);
  } catch (const ContentError& e) {
    log::error("{}", e.what());
  }
  return s;
}

// The model's external buffers and images are files of the resources
// folder beside it, read through Resources like every content file; a URI
// that would leave the folder ("..", an absolute path) is refused.
tinygltf::FsCallbacks confined_callbacks() {
  tinygltf::FsCallbacks fs;
  fs.FileExists = [](const std::string& path, void*) { return Resources::read_file(path).has_value(); };
  // Paths are left as they are: they stay relative to the resources folder, which is what
  // Resources::read_file takes.
  fs.ExpandFilePath = [](const std::string& path, void*) { return path; };
  fs.ReadWholeFile = [](std::vector<unsigned char>* out, std::string* err, const std::string& path, void*) {
    std::optional<std::string> text = Resources::read_file(path);
    if (!text) {
      if (err) *err += "cannot read " + path + "\n";
      return false;
    }
    out->assign(text->begin(), text->end());
    return true;
  };
  fs.WriteWholeFile = [](std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "writing is not supported\n";
    return false;
  };
  fs.user_data = nullptr;
  return fs;
}

// Accepts only four channels of 8 bits. For anything else it returns null, and the caller keeps
// that null in its list so that image indices still match the file.
std::shared_ptr<Texture2D> convert_image(const tinygltf::Image& img) {
  if (img.width <= 0 || img.height <= 0 || img.component != 4 || img.bits != 8) return nullptr;
  auto t = std::make_shared<Texture2D>(img.width, img.height);
  t->set_name(img.name);
  const size_t w = static_cast<size_t>(img.width), h = static_cast<size_t>(img.height);
  if (img.image.size() < w * h * 4) return nullptr;
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x) {
      // Pixel row 0 is filled from the last row of the image: with h = 4, y = 0 reads row 3.
      const uint8_t* p = &img.image[((h - 1 - y) * w + x) * 4];
      t->set_pixel(static_cast<int>(x), static_cast<int>(y), {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
    }
  return t;
}

// Goes from the material to a texture entry and from there to an image. If any link is missing or
// the image could not be converted, the material takes the vertex-colour shader and has no
// texture.
std::shared_ptr<Material> convert_material(const tinygltf::Model& model, const tinygltf::Material& gm,
                                           std::vector<std::shared_ptr<Texture2D>>& images) {
  const auto& pbr = gm.pbrMetallicRoughness;
  int tex = pbr.baseColorTexture.index;
  std::shared_ptr<Texture2D> texture;
  if (tex >= 0 && static_cast<size_t>(tex) < model.textures.size()) {
    int source = model.textures[static_cast<size_t>(tex)].source;
    if (source >= 0 && static_cast<size_t>(source) < images.size()) texture = images[static_cast<size_t>(source)];
  }
  auto shader = Shader::find(texture ? "Engine/TexturedLit" : "Engine/VertexColorLit");
  auto m = std::make_shared<Material>(shader);
  m->set_name(gm.name);
  if (pbr.baseColorFactor.size() == 4)
    m->set_color(Color(static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                       static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])));
  if (texture) m->set_main_texture(texture);
  return m;
}

// Describes a node and its descendants as prefab JSON. The caller must have checked the index and
// marked it in `visited`; children are marked here before the recursion.
nlohmann::ordered_json node_json(const tinygltf::Model& model, int index, float scale, const std::string& layer,
                                 std::vector<int>& order, std::vector<bool>& visited, int depth) {
  nlohmann::ordered_json j;
  const auto& n = model.nodes[static_cast<size_t>(index)];
  // Recorded before the children are visited, which makes `order` pre-order. load_model depends on
  // this to pair nodes with objects.
  order.push_back(index);
  j["name"] = n.name.empty() ? "node" + std::to_string(index) : n.name;
  if (!layer.empty()) j["layer"] = layer;
  Vector3 t, s(1, 1, 1);
  Quaternion r;
  if (n.matrix.size() == 16) {
    // M -> S·M·S with S = diag(1, 1, -1, 1).
    Matrix4x4 m;
    // glTF stores matrices column by column, so entry 12 is the x of the translation.
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) m.m[c][row] = static_cast<float>(n.matrix[static_cast<size_t>(c * 4 + row)]);
    Matrix4x4 S = Matrix4x4::scale({1, 1, -1});
    // Mirrors z both before and after the node's own transform, so that it maps mirrored points to
    // mirrored points. A translation of (1, 2, 3) becomes (1, 2, -3).
    m = S * m * S;
    t = {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
    Vector3 cx(m.at(0, 0), m.at(1, 0), m.at(2, 0)), cy(m.at(0, 1), m.at(1, 1), m.at(2, 1)),
        cz(m.at(0, 2), m.at(1, 2), m.at(2, 2));
    // The lengths of the three axis columns are the scale, and the z and y columns without their
    // length give the rotation.
    s = {cx.magnitude(), cy.magnitude(), cz.magnitude()};
    r = Quaternion::look_rotation(cz.normalized(), cy.normalized());
  } else {
    if (n.translation.size() == 3)
      t = {static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]), -static_cast<float>(n.translation[2])};
    // Under the z mirror a rotation about z is unchanged, while rotations about x and y turn the
    // other way, so only x and y change sign.
    if (n.rotation.size() == 4)
      r = {-static_cast<float>(n.rotation[0]), -static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]),
           static_cast<float>(n.rotation[3])};
    if (n.scale.size() == 3)
      s = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2])};
  }
  // Only the scene's top nodes are scaled, since their descendants inherit it. With 0.01, a top
  // node at x = 100 with scale 1 lands at x = 1 with scale 0.01, and its children keep their local
  // values.
  if (depth == 0) {
    t = t * scale;
    s = s * scale;
  } else {
    t = t * 1.0f;
  }
  j["position"] = {t.x, t.y, t.z};
  j["rotation"] = {r.x, r.y, r.z, r.w};
  j["scale"] = {s.x, s.y, s.z};
  // A skinned mesh gets its renderer from the animation library's import step.
  if (n.mesh >= 0 && n.skin < 0) j["components"] = {{{"type", "MeshHolder"}}, {{"type", "MeshRenderer"}}};
  auto children = nlohmann::ordered_json::array();
  // A node belongs to one parent; a file that lists one twice (or a node as
  // its own descendant) would otherwise multiply the tree at every level.
  for (int c : n.children)
    if (c >= 0 && static_cast<size_t>(c) < model.nodes.size() && depth < 64 && !visited[static_cast<size_t>(c)]) {
      visited[static_cast<size_t>(c)] = true;
      children.push_back(node_json(model, c, scale, layer, order, visited, depth + 1));
    }
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

// Lists an object before its children, and children in their stored order, matching how node_json
// fills `order`.
void preorder(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  Transform& t = o.transform();
  for (int i = 0; i < t.child_count(); ++i) preorder(*t.get_child(i)->scene_object(), out);
}

}  // namespace

// Returns null when the file is too large, cannot be parsed or gives no valid prefab. Lesser
// problems, such as an unreadable image or a missing material asset, are logged or replaced by a
// fallback and the load goes on.
std::shared_ptr<Prefab> load_model(const ResourceFile& source, std::string_view resource_path) {
  const fs::path& file = source.path;
  tinygltf::TinyGLTF loader;
  loader.SetFsCallbacks(confined_callbacks());
  tinygltf::Model model;
  std::string err, warn;
  const size_t slash = resource_path.rfind('/');
  const std::string folder(slash == std::string_view::npos ? std::string_view() : resource_path.substr(0, slash));
  // The parser takes the length as an unsigned int, so a larger size would be cut short by the
  // cast below.
  if (source.contents.size() > std::numeric_limits<unsigned int>::max()) {
    log::error("{}: too large for a glTF file", file.string());
    return nullptr;
  }
  const auto length = static_cast<unsigned int>(source.contents.size());
  bool ok = file.extension() == ".glb"
                ? loader.LoadBinaryFromMemory(&model, &err, &warn, source.bytes().data(), length, folder)
                : loader.LoadASCIIFromString(&model, &err, &warn, source.contents.data(), length, folder);
  if (!warn.empty()) log::warning("{}: {}", file.string(), warn);
  if (!ok) {
    log::error("{}: not a readable glTF file: {}", file.string(), err);
    return nullptr;
  }
  Sidecar sidecar = read_sidecar(resource_path);
  std::string stem = file.filename().string();
  stem = stem.substr(0, stem.rfind('.'));

  // A file that names no default scene uses its first one; with no scenes at all, the prefab is
  // just a root object.
  int scene_index = model.defaultScene >= 0 ? model.defaultScene : 0;
  std::vector<int> roots;
  if (static_cast<size_t>(scene_index) < model.scenes.size()) roots = model.scenes[static_cast<size_t>(scene_index)].nodes;
  nlohmann::ordered_json root;
  root["name"] = stem;
  if (!sidecar.layer.empty()) root["layer"] = sidecar.layer;
  std::vector<int> order;  // node indices in pre-order, matching the objects
  std::vector<bool> visited(model.nodes.size(), false);
  auto children = nlohmann::ordered_json::array();
  for (int r : roots)
    if (r >= 0 && static_cast<size_t>(r) < model.nodes.size() && !visited[static_cast<size_t>(r)]) {
      visited[static_cast<size_t>(r)] = true;
      children.push_back(node_json(model, r, sidecar.scale, sidecar.layer, order, visited, 0));
    }
  // With "root_node": true in the sidecar, a file whose scene has one root
  // node makes that node the prefab's root (named after the file), so the
  // root itself can carry a mesh.
  const auto root_node = sidecar.json.find("root_node");
  const bool node_is_root =
      root_node != sidecar.json.end() && root_node->is_boolean() && root_node->get<bool>() && children.size() == 1;
  if (node_is_root) {
    root = std::move(children[0]);
    root["name"] = stem;
  } else if (!children.empty()) {
    root["children"] = std::move(children);
  }
  // objects[0] is the root; the nodes follow in order after it, or start at
  // it when a node is the root.
  const size_t first_node = node_is_root ? 0 : 1;
  nlohmann::ordered_json doc = {{"format", "engine.prefab/1"}, {"root", root}};

  std::shared_ptr<Prefab> prefab;
  try {
    // The objects are built with empty mesh holders and renderers, which are filled further down
    // once the meshes and materials exist.
    prefab = Prefab::from_json(doc, file.string());
  } catch (const std::exception& e) {
    log::error("{}: {}", file.string(), e.what());
    return nullptr;
  }

  std::vector<std::shared_ptr<Texture2D>> images;
  for (const auto& img : model.images) images.push_back(convert_image(img));
  std::vector<std::shared_ptr<Material>> materials;
  for (const auto& gm : model.materials) {
    std::shared_ptr<Material> m;
    // A material named in the sidecar is replaced by that asset. If the asset cannot be loaded,
    // the one in the file is converted instead, so each entry of `materials` is set and keeps its
    // glTF index.
    if (auto it = sidecar.materials.find(gm.name); it != sidecar.materials.end()) {
      m = Resources::load<Material>(it->second);
      if (!m) log::warning("{}: material asset {} not found", file.string(), it->second);
    }
    materials.push_back(m ? m : convert_material(model, gm, images));
  }
  std::vector<std::shared_ptr<Mesh>> meshes;
  for (const auto& gm : model.meshes) meshes.push_back(convert_mesh(model, gm, file.string()));
  // Per mesh, the material of each primitive.
  std::shared_ptr<Material> fallback;
  std::vector<std::vector<AssetRef<Material>>> mesh_materials;
  for (const auto& gm : model.meshes) {
    std::vector<AssetRef<Material>> slots;
    for (const auto& prim : gm.primitives) {
      if (prim.material >= 0 && static_cast<size_t>(prim.material) < materials.size()) {
        slots.push_back(materials[static_cast<size_t>(prim.material)]);
      } else {
        // Made the first time a primitive has no valid material, then shared by all such
        // primitives in the file.
        if (!fallback) {
          fallback = std::make_shared<Material>(Shader::find("Engine/VertexColorLit"));
          fallback->set_name("Default");
        }
        slots.push_back(fallback);
      }
    }
    mesh_materials.push_back(std::move(slots));
  }

  std::vector<SceneObject*> objects;
  preorder(*prefab->root(), objects);
  // With order {3, 5} and a separate root, node 3 is objects[1] and node 5 is objects[2]; when
  // node 3 is itself the root, they are objects[0] and objects[1].
  for (size_t i = 0; i < order.size() && i + first_node < objects.size(); ++i) {
    const auto& node = model.nodes[static_cast<size_t>(order[i])];
    if (node.mesh < 0 || static_cast<size_t>(node.mesh) >= meshes.size()) continue;
    SceneObject* o = objects[i + first_node];
    auto* holder = o->get_component<MeshHolder>();
    auto* renderer = o->get_component<MeshRenderer>();
    // Nodes with a skin were given neither component by node_json, so they are passed over here.
    if (!holder || !renderer) continue;
    // Nodes that name the same glTF mesh share one Mesh.
    holder->shared_mesh = meshes[static_cast<size_t>(node.mesh)];
    renderer->set_shared_materials(mesh_materials[static_cast<size_t>(node.mesh)]);
  }

  // The object of every node, for the steps of other engine libraries
  // (animation clips).
  std::vector<SceneObject*> node_objects(model.nodes.size(), nullptr);
  // Indexed by glTF node number, unlike `objects`. Nodes that are not part of the chosen scene's
  // tree stay null, so a step has to check before using one.
  for (size_t i = 0; i < order.size() && i + first_node < objects.size(); ++i)
    node_objects[static_cast<size_t>(order[i])] = objects[i + first_node];
  detail::ModelImport import{model, file, sidecar.json, *prefab, node_objects, meshes, mesh_materials};
  for (const auto& step : detail::model_import_steps()) {
    // A step that throws is logged and the next one still runs; the prefab is returned either way,
    // with whatever that step had already changed.
    try {
      step(import);
    } catch (const std::exception& e) {
      log::error("{}: {}", file.string(), e.what());
    }
  }
  return prefab;
}

namespace detail {
std::vector<ModelImportStep>& model_import_steps() {
  // Made on first use, so a library can add its step during its own static initialisation,
  // whatever order the source files are initialised in.
  static std::vector<ModelImportStep> steps;
  return steps;
}
// Steps run in the order they were added, and a model loaded before a step was added does not get
// it.
void add_model_import_step(ModelImportStep step) { model_import_steps().push_back(std::move(step)); }
}  // namespace detail

void register_model_loaders() {
  auto loader = [](const ResourceFile& file, std::string_view resource_path) -> std::shared_ptr<Asset> {
    return load_model(file, resource_path);
  };
  Resources::register_loader(".glb", loader);
  Resources::register_loader(".gltf", loader);
}

namespace detail {
void register_render_loaders() {
  register_texture_loaders();
  register_material_loader();
  register_model_loaders();
}
}  // namespace detail

// Loading needs no GL context, so the loaders are there from the start.
[[maybe_unused]] const bool render_loaders_registered = (detail::register_render_loaders(), true);

}  // namespace engine
