/*
 * Merges many copies of scenery models into single meshes, so that they are drawn as one object.
 * CreateModelInfos and CreateModelInfo turn templates into submodels and take their materials from
 * GetBatchMaterial, which keeps one MaterialBatch per source material name with a copy for each
 * section. GeometryBatcher::AddModel only queues a submodel with its matrix; FinishBatching bakes
 * the queue into an object, and ClearBatchedModels removes the objects made. The sections have to
 * exist before the first batch material is made, and the submodels have to stay in place until
 * FinishBatching. SetModelColorsTints recolours finished meshes through SetVertColors.
 */
#include "render/scene/SceneryBatching.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/model/RealmState.h"
#include "render/scene/RealmRendering.h"
#include "shell/Client.h"

namespace ZarizadirEzoder {

namespace {

// Falls back to one static set of default settings while the client has none, so callers can use
// the reference without a null test.
const PlatformQualitySettings& Quality() {
  static const PlatformQualitySettings defaults;
  const PlatformQualitySettings* quality = Client::PlatformQualitySettings();
  return quality ? *quality : defaults;
}

bool EndsWith(std::string_view s, std::string_view end) {
  // The size test has to come first, since the unsigned subtraction would wrap round for a string
  // shorter than the ending.
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1.0f);

// The realm light of the season, halved: the batch shaders double it back.
float SeasonBrightness() {
  const PlatformQualitySettings& quality = Quality();
  // Without a grid or realm state the season stays None and the result is 0.5, which doubles back
  // to a neutral 1. A summer intensity of 1.2 gives 0.6.
  SeasonType season = SeasonType::None;
  if (ClientHexGrid* grid = RealmRendering::HexGrid())
    if (grid->RealmState) season = grid->RealmState->Season;
  switch (season) {
    case SeasonType::Summer: return 0.5f * quality.RealmSummerLightIntensity;
    case SeasonType::Autumn: return 0.5f * quality.RealmAutumnLightIntensity;
    case SeasonType::Winter: return 0.5f * quality.RealmWinterLightIntensity;
    case SeasonType::Spring: return 0.5f * quality.RealmSpringLightIntensity;
    default: return 0.5f;
  }
}

}  // namespace

// ---- batch materials ----------------------------------------------------------------------

std::shared_ptr<MaterialBatch> RealmRendering::GetBatchMaterial(const engine::Material& source) {
  // 1.
  if (auto found = m_batchMaterials.find(source.name()); found != m_batchMaterials.end()) return found->second;
  // 2.
  auto batch = std::make_shared<MaterialBatch>(source.shader());
  // Batches are cached under the source material's name, so a second material of the same name
  // gets the first one's batch, whatever its texture. The texture's name becomes the batch's name,
  // with "batch" standing in when there is none.
  const std::shared_ptr<engine::Texture> texture = source.main_texture();
  const std::string baseName = texture && !texture->name().empty() ? texture->name() : std::string("batch");
  if (texture) batch->set_main_texture(texture);
  batch->set_name(baseName);
  batch->set_color(kGrey);
  // 3.
  const ClientWindSetup* windSetup = ClientRealm::WindSettings().get();
  const ClientWindSetup windDefaults;
  const ClientWindSetup& windSettings = windSetup ? *windSetup : windDefaults;
  const float wind = Client::IsSmallScreen() ? windSettings.RealmWindLQSmallScreen : windSettings.RealmWindLQLargeScreen;
  if (Contains(batch->name(), "Atlas") && texture) {
    // The bias is set on the shared texture itself, so it reaches everything else that draws with
    // this texture. A negative bias picks finer mip levels.
    texture->mip_map_bias = -0.5f;
    batch->set_float("_MoveAmount", wind);
    batch->Atlas = true;
  }
  // 4.
  const PlatformQualitySettings& quality = Quality();
  // The shader is exchanged by name, to suit whether the platform draws alpha in two passes. With
  // other quality settings, or when the counterpart cannot be found, the batch stays on the
  // source's shader.
  if (quality.HighQuality && source.shader()) {
    const std::string s = source.shader()->name();
    const size_t l = s.size();
    if (quality.Alpha2Passes) {
      if (l > 5 && EndsWith(s, "Cutout")) {
        // Cuts the six letters of "Cutout": "TreeCutout" becomes "Hidden/Tree2Pass". Shader2Pass
        // is filled only here, and it marks the batches that MaterialAlphaSwap2Pass may switch.
        if (auto twoPass = engine::Shader::find("Hidden/" + s.substr(0, l - 6) + "2Pass")) {
          batch->set_shader(twoPass);
          batch->Shader2Pass = twoPass;
          batch->set_float("_Cutoff", 0.5f);
        }
      } else if (l >= 5 && EndsWith(s, "2Pass")) {
        batch->set_float("_Cutoff", 0.5f);
      }
    } else {
      if (l >= 5 && EndsWith(s, "2Pass")) {
        // The opposite exchange cuts the five characters of "2Pass", so "Tree2Pass" becomes
        // "TreeCutout". A "Hidden/" prefix would stay in the name looked up.
        if (auto cutout = engine::Shader::find(s.substr(0, l - 5) + "Cutout")) {
          batch->set_shader(cutout);
          batch->set_float("_Cutoff", 0.5f);
        }
      } else if (l >= 6 && EndsWith(s, "Cutout")) {
        batch->set_float("_Cutoff", 0.5f);
      }
    }
  }
  // 5.
  if (Contains(source.name(), "static") || Contains(source.name(), "Static")) batch->set_name(batch->name() + "_Static");
  // 6.
  const int32_t count = static_cast<int32_t>(m_batchMaterials.size());
  const int32_t n = static_cast<int32_t>(m_sections.size());
  // The number of copies is fixed now. A cached batch does not grow with m_sections; it has to be
  // dropped through ClearBatchMaterials and made again.
  batch->Materials.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    auto copy = std::make_shared<engine::Material>(batch->shader());
    if (texture) copy->set_main_texture(texture);
    // The copies start from the plain texture name, so the "_Static" suffix stays on the batch
    // alone.
    copy->set_name(baseName);
    if (batch->Atlas) {
      texture->mip_map_bias = -0.5f;
      copy->set_float("_MoveAmount", wind);
    }
    copy->set_color(kGrey);
    const std::string shaderName = copy->shader() ? copy->shader()->name() : std::string();
    // Materials with a "Rocks" shader keep the shared name and the queue they were created with;
    // the others get a fixed place in the drawing order.
    if (!Contains(shaderName, "Rocks")) {
      if (Contains(copy->name(), "wheat")) {
        copy->set_name(copy->name() + std::to_string(i));
        // Wheat is numbered by section alone, so all wheat batches of section i share the queue
        // 3100 + i.
        copy->render_queue = 3100 + i;
      } else {
        copy->set_name(copy->name() + std::to_string(count * n + i));
        // With n = 20 sections and two earlier batches, section 3 gets 2 * 20 + 3 = 43, hence
        // queue 3143. Blocks of different batches do not overlap, which keeps their order steady.
        copy->render_queue = 3100 + count * n + i;
      }
    }
    batch->Materials[static_cast<size_t>(i)] = std::move(copy);
  }
  // 7.
  m_batchMaterials.emplace(source.name(), batch);
  return batch;
}

void RealmRendering::ClearBatchMaterials() {
  // The batches are shared pointers and may be held elsewhere after the map is empty. Emptying
  // Materials first lets go of the section copies even then; a batcher that finds no copy uses the
  // batch itself.
  for (auto& [name, batch] : m_batchMaterials) batch->Materials.clear();
  m_batchMaterials.clear();
}

void RealmRendering::MaterialAlphaSwap2Pass(bool enable) {
  if (!Quality().Alpha2Passes) return;
  for (auto& [name, batch] : m_batchMaterials) {
    // Batches without a two-pass shader from GetBatchMaterial keep both their shader and their
    // cutoff.
    if (!batch->Shader2Pass) continue;
    if (enable) {
      batch->set_shader(batch->Shader2Pass);
      // The two-pass shader runs with a cutoff of 0.8 while the swap is on, although
      // GetBatchMaterial starts it at 0.5; switching off restores 0.5 together with the shader.
      batch->set_float("_Cutoff", 0.8f);
    } else {
      batch->set_shader(batch->Shader);
      batch->set_float("_Cutoff", 0.5f);
    }
  }
}

namespace {

// The object of a template that draws it: the root when it has a mesh, else
// the first descendant that has one.
engine::SceneObject* DrawingObject(engine::SceneObject& object) {
  if (object.get_component<engine::MeshHolder>() && object.get_component<engine::MeshRenderer>()) return &object;
  engine::Transform& t = object.transform();
  // The search goes depth first, so a mesh deep under the first child wins over one directly on
  // the second child.
  for (int i = 0; i < t.child_count(); ++i)
    if (engine::SceneObject* found = DrawingObject(*t.get_child(i)->scene_object())) return found;
  return nullptr;
}

}  // namespace

std::vector<BatchModelInfo> RealmRendering::CreateModelInfos(const std::vector<engine::AssetRef<engine::Prefab>>& templates) {
  std::vector<BatchModelInfo> infos;
  infos.reserve(templates.size());
  for (const auto& prefab : templates) {
    BatchModelInfo info;
    engine::SceneObject* root = prefab ? prefab->root() : nullptr;
    engine::SceneObject* drawing = root ? DrawingObject(*root) : nullptr;
    const engine::Material* material = nullptr;
    if (drawing)
      if (auto* renderer = drawing->get_component<engine::MeshRenderer>())
        if (auto shared = renderer->shared_material()) material = shared.get();
    if (drawing && material) {
      BatchSubmodelInfo sub;
      // The lighting below is judged by the batch's shader, after any exchange, whereas
      // CreateModelInfo judges by the source's shader.
      sub.BatchMaterial = GetBatchMaterial(*material);
      sub.BatchName = sub.BatchMaterial->name();
      sub.Scale = drawing->transform().local_scale();
      sub.Euler = drawing->transform().local_euler_angles();
      const auto& shader = sub.BatchMaterial->shader();
      sub.Lighting = shader && Contains(shader->name(), "Unlit") ? BatchSubmodelInfo::LightingType::Unlit
                                                                 : BatchSubmodelInfo::LightingType::Diffuse;
      // The mesh is referenced, not copied into vertex arrays. AddModel turns away submodels
      // without a Mesh, so this line is what lets the template into a batch.
      sub.Mesh = drawing->get_component<engine::MeshHolder>()->shared_mesh;
      info.Submodels.push_back(std::move(sub));
    }
    // An info is added even for an empty template or one that draws nothing, so that infos[i]
    // always belongs to templates[i].
    infos.push_back(std::move(info));
  }
  return infos;
}

// Appends the submodels of this object and then, by recursion, those of its children, so their
// order is depth first. The vertex data is copied untransformed; scale, angles and offset are kept
// beside it.
void RealmRendering::CreateModelInfo(BatchModelInfo& info, engine::SceneObject& master, bool topLevel) {
  auto* holder = master.get_component<engine::MeshHolder>();
  auto* renderer = master.get_component<engine::MeshRenderer>();
  if (holder && holder->shared_mesh && renderer) {
    const engine::Mesh& mesh = *holder->shared_mesh;
    const auto materials = renderer->shared_materials();
    auto fill = [&](BatchSubmodelInfo& sub, const engine::Material& source) {
      sub.BatchMaterial = GetBatchMaterial(source);
      sub.BatchName = sub.BatchMaterial->name();
      sub.Scale = master.transform().local_scale();
      sub.Euler = master.transform().local_euler_angles();
      // This is the world position, so it equals the offset from the root only while the template
      // stands at the origin. The root's own position is left out.
      sub.Offset = topLevel ? engine::Vector3() : master.transform().position();
      sub.Lighting = source.shader() && Contains(source.shader()->name(), "Unlit")
                         ? BatchSubmodelInfo::LightingType::Unlit
                         : BatchSubmodelInfo::LightingType::Diffuse;
      sub.MainColour = source.has_property("_Color") || source.value("_Color") ? source.color()
                                                                               : engine::Color(1, 1, 1, 1);
    };
    // With a single material only submesh 0 is taken, and the vertex arrays are copied whole.
    if (materials.size() == 1 && materials[0]) {
      BatchSubmodelInfo sub;
      fill(sub, *materials[0]);
      sub.VertexPositions = mesh.vertices();
      sub.VertexNormals = mesh.normals();
      sub.VertexColours = mesh.colors();
      sub.VertexUVs = mesh.uv();
      sub.Triangles = mesh.triangles(0);
      info.Submodels.push_back(std::move(sub));
    } else if (materials.size() > 1) {
      const auto positions = mesh.vertices();
      const auto normals = mesh.normals();
      const auto uvs = mesh.uv();
      // Submesh s is paired with material s, and the shorter of the two lists ends the loop. An
      // empty material slot leaves its submesh out.
      for (int s = 0; s < mesh.submesh_count() && s < static_cast<int>(materials.size()); ++s) {
        if (!materials[static_cast<size_t>(s)]) continue;
        BatchSubmodelInfo sub;
        fill(sub, *materials[static_cast<size_t>(s)]);
        // Maps old vertex numbers to new ones, so that each submodel carries only the vertices it
        // uses. Indices 7, 9, 8, 9 become 0, 1, 2, 1, and vertex 9 is copied once.
        std::vector<int64_t> remap(positions.size(), -1);
        for (uint32_t index : mesh.triangles_ref(s)) {
          if (index >= positions.size()) continue;
          if (remap[index] < 0) {
            remap[index] = static_cast<int64_t>(sub.VertexPositions.size());
            sub.VertexPositions.push_back(positions[index]);
            if (index < normals.size()) sub.VertexNormals.push_back(normals[index]);
            if (index < uvs.size()) sub.VertexUVs.push_back(uvs[index]);
          }
          sub.Triangles.push_back(static_cast<uint32_t>(remap[index]));
        }
        info.Submodels.push_back(std::move(sub));
      }
    }
  }
  engine::Transform& t = master.transform();
  for (int i = 0; i < t.child_count(); ++i) CreateModelInfo(info, *t.get_child(i)->scene_object(), false);
}

// ---- the batcher --------------------------------------------------------------------------

GeometryBatcher::GeometryBatcher(std::shared_ptr<engine::Material> material, engine::Transform* parentGroup,
                                 int32_t /*maxVertexCount*/, int32_t layer, int32_t queueAlpha)
    : Layer(layer),
      m_material(std::dynamic_pointer_cast<MaterialBatch>(material)),
      m_plainMaterial(std::move(material)),
      m_parentGroup(parentGroup),
      m_queueAlpha(queueAlpha) {}

GeometryBatcher::~GeometryBatcher() = default;

// Queues one copy and returns null on every path, so callers get no handle for tinting. Diffuse
// submodels are ignored while GrassTab is off. The queue keeps the submodel's address, so the
// caller must neither move nor destroy it before FinishBatching.
BatchedModelInfo* GeometryBatcher::AddModel(const BatchSubmodelInfo& submodel, engine::Vector3 position,
                                            engine::Quaternion rotation, engine::Vector3 scale,
                                            engine::Color colourVariation, bool flipX) {
  // 1.
  engine::Vector3 off(submodel.Offset.x * scale.x, submodel.Offset.y * scale.y, submodel.Offset.z * scale.z);
  // A mirrored copy needs its offset mirrored as well as its scale: offset 2 at scale 1.5 gives 3,
  // flipped -3. The offset is scaled but not turned by the rotation.
  if (flipX) off.x = -off.x;
  const engine::Vector3 p = position + off;
  // 2.
  const engine::Vector3 s((flipX ? -scale.x : scale.x) * submodel.Scale.x, scale.y * submodel.Scale.y,
                          scale.z * submodel.Scale.z);
  // 3.
  const engine::Matrix4x4 m = engine::Matrix4x4::trs(p, rotation, s);
  // 4.
  if (!Quality().GrassTab && submodel.Lighting == BatchSubmodelInfo::LightingType::Diffuse) return nullptr;
  if (!submodel.Mesh) return nullptr;
  // 5., 6.: the copy's mesh is made when the batch is combined.
  m_combines.push_back({&submodel, m, colourVariation});
  return nullptr;
}

// Each call with queued copies makes at most one new object and keeps the earlier ones. The queue
// is emptied in any case, which also ends the need for the submodel addresses.
void GeometryBatcher::FinishBatching() {
  if (!m_combines.empty())
    if (engine::SceneObject* made = CreateObzet()) m_obzets.emplace_back(made);
  m_combines.clear();
}

engine::SceneObject* GeometryBatcher::CreateObzet() {
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector3> normals;
  std::vector<engine::Vector2> uvs;
  std::vector<engine::Color> colours;
  std::vector<uint32_t> triangles;
  for (const Combine& entry : m_combines) {
    const engine::Mesh& mesh = *entry.Submodel->Mesh;
    const auto& source = mesh.vertices_ref();
    const auto sourceNormals = mesh.normals();
    const auto sourceUVs = mesh.uv();
    const auto sourceColours = mesh.colors();
    // The mesh's own colours count only when there is one per vertex, and then only their alpha is
    // used, which is 0 otherwise. Red, green and blue come from the copy's colour variation.
    const bool perVertexColour = sourceColours.size() == source.size();
    // Normals turn with the inverse transpose, so mirrored and stretched
    // copies stay lit from the right side.
    const engine::Matrix4x4 normalMatrix = entry.Matrix.inverse().transpose();
    // Indices count from the start of their own mesh, so they are shifted by the vertices already
    // collected: after a mesh of 24 vertices, index 5 of the next becomes 29.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    for (size_t v = 0; v < source.size(); ++v) {
      vertices.push_back(entry.Matrix.multiply_point3x4(source[v]));
      normals.push_back(v < sourceNormals.size() ? normalMatrix.multiply_vector(sourceNormals[v]).normalized()
                                                 : engine::Vector3(0, 1, 0));
      uvs.push_back(v < sourceUVs.size() ? sourceUVs[v] : engine::Vector2());
      colours.emplace_back(entry.Colour.r, entry.Colour.g, entry.Colour.b, perVertexColour ? sourceColours[v].a : 0.0f);
    }
    // All submeshes flow into one triangle list, because the combined object is drawn with a
    // single material.
    for (int s = 0; s < mesh.submesh_count(); ++s)
      for (uint32_t index : mesh.triangles_ref(s)) triangles.push_back(base + index);
  }
  // Queued meshes may all be without vertices; FinishBatching then records no object.
  if (vertices.empty()) return nullptr;
  auto combined = std::make_shared<engine::Mesh>();
  combined->set_vertices(std::move(vertices));
  combined->set_normals(std::move(normals));
  combined->set_uv(std::move(uvs));
  combined->set_colors(std::move(colours));
  combined->set_triangles(std::move(triangles));
  combined->recalculate_bounds();

  engine::SceneObject& object =
      engine::SceneObject::create(m_plainMaterial ? m_plainMaterial->name() : std::string("batch"), m_parentGroup);
  object.layer = Layer;
  object.add_component<engine::MeshHolder>().shared_mesh = std::move(combined);
  auto& renderer = object.add_component<engine::MeshRenderer>();
  if (!Quality().HighQuality) {
    renderer.cast_shadows = engine::ShadowCasting::off;
    renderer.receive_shadows = false;
  }
  // A valid m_queueAlpha picks that section's copy with its own render queue. A negative or too
  // large value, or a material that is no MaterialBatch, leaves the plain material.
  std::shared_ptr<engine::Material> material = m_plainMaterial;
  if (m_material && m_queueAlpha >= 0 && static_cast<size_t>(m_queueAlpha) < m_material->Materials.size())
    material = m_material->Materials[static_cast<size_t>(m_queueAlpha)];
  renderer.set_shared_material(material);
  if (material) {
    const float b = SeasonBrightness();
    // The colour goes onto the shared material, so it also changes other objects that draw with
    // the same copy. It holds the season's brightness at the moment of combining.
    material->set_color(engine::Color(b, b, b, 1.0f));
  }
  return &object;
}

void GeometryBatcher::ClearBatchedModels() {
  for (auto& handle : m_obzets)
    if (engine::SceneObject* object = handle.get()) {
      // Letting go of the mesh here ends the object's hold on it apart from the destruction of the
      // object. Handles whose object is already gone are passed over.
      if (auto* holder = object->get_component<engine::MeshHolder>()) holder->shared_mesh = nullptr;
      engine::destroy(object);
    }
  m_obzets.clear();
}

namespace {

engine::Mesh* MeshOf(const engine::Handle<engine::SceneObject>& handle) {
  engine::SceneObject* object = handle.get();
  auto* holder = object ? object->get_component<engine::MeshHolder>() : nullptr;
  return holder ? holder->shared_mesh.get() : nullptr;
}

}  // namespace

// Treats the objects in m_obzets as one long run of vertices. With N for VerticesPerMesh, vertex
// 2N + 3 is entry 3 of the third object. Colours past the last object are dropped.
void GeometryBatcher::SetVertColors(int32_t start, const std::vector<std::array<uint8_t, 4>>& colours) {
  if (start < 0) return;
  int32_t current = -1;
  std::vector<std::array<uint8_t, 4>> array;
  // Writes the edited colours back once per mesh instead of once per vertex; before the first mesh
  // is loaded it does nothing.
  auto flush = [&] {
    if (current >= 0)
      if (engine::Mesh* mesh = MeshOf(m_obzets[static_cast<size_t>(current)])) mesh->set_colors_rgba8(array);
  };
  for (size_t k = 0; k < colours.size(); ++k) {
    const int32_t v = start + static_cast<int32_t>(k);
    const int32_t meshIndex = v / BatchedModelInfo::VerticesPerMesh;
    if (static_cast<size_t>(meshIndex) >= m_obzets.size()) break;
    if (meshIndex != current) {
      // The finished mesh must be written before the array is reloaded, or its edits would be
      // lost. A mesh that is gone gives an empty array, so its colours are skipped.
      flush();
      current = meshIndex;
      engine::Mesh* mesh = MeshOf(m_obzets[static_cast<size_t>(current)]);
      array = mesh ? mesh->colors_rgba8() : std::vector<std::array<uint8_t, 4>>();
    }
    const size_t at = static_cast<size_t>(v % BatchedModelInfo::VerticesPerMesh);
    if (at < array.size()) array[at] = colours[k];
  }
  // The loop writes only when it moves to another mesh, so the last one is still pending here.
  flush();
}

// ---- per-model tints ----------------------------------------------------------------------

BatchedModelInfo::BatchedModelInfo(const std::vector<engine::Vector3>& vertices, GeometryBatcher& batcher,
                                   std::vector<std::array<uint8_t, 4>> colours, int32_t startVertex)
    : m_colors(std::move(colours)), m_batcher(&batcher), m_startVert(startVertex) {
  // Without vertices Center keeps its initial value. Otherwise x and y are the middle of their
  // ranges, 2 to 6 giving 4, while z is simply that of the first vertex.
  if (vertices.empty()) return;
  float minX = vertices[0].x, maxX = vertices[0].x, minY = vertices[0].y, maxY = vertices[0].y;
  for (const engine::Vector3& v : vertices) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  Center = engine::Vector3((minX + maxX) * 0.5f, (minY + maxY) * 0.5f, vertices[0].z);
}

void BatchedModelInfo::SetModelColorsTints(const std::vector<BatchedModelInfo*>& infos, std::array<uint8_t, 4> colour) {
  if (std::all_of(infos.begin(), infos.end(), [&](const BatchedModelInfo* i) { return i->m_lastColorTint == colour; }))
    return;
  for (BatchedModelInfo* info : infos) {
    if (info->m_lastColorTint == colour) continue;
    info->m_lastColorTint = colour;
    // The tint is applied to the stored colours, not to those now in the mesh, so successive tints
    // do not pile up. Tint 128 on a stored 200 gives 100 after cutting the fraction; alpha stays
    // as stored.
    std::vector<std::array<uint8_t, 4>> tinted(info->m_colors.size());
    for (size_t k = 0; k < tinted.size(); ++k) {
      const auto& stored = info->m_colors[k];
      for (int c = 0; c < 3; ++c)
        tinted[k][static_cast<size_t>(c)] =
            static_cast<uint8_t>(colour[static_cast<size_t>(c)] / 255.0f * stored[static_cast<size_t>(c)]);
      tinted[k][3] = stored[3];
    }
    info->m_batcher->SetVertColors(info->m_startVert, tinted);
  }
}

// ---- tangents -----------------------------------------------------------------------------

void MeshHelpers::CalculateMeshTangents(engine::Mesh& mesh) {
  const auto vertices = mesh.vertices();
  const auto normals = mesh.normals();
  const auto uvs = mesh.uv();
  const size_t n = vertices.size();
  // Every vertex needs a normal and a texture coordinate; otherwise the mesh is left as it was.
  if (uvs.size() != n || normals.size() != n) return;
  std::vector<engine::Vector3> tan1(n), tan2(n);
  for (int s = 0; s < mesh.submesh_count(); ++s) {
    const auto& tris = mesh.triangles_ref(s);
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      const uint32_t i1 = tris[t], i2 = tris[t + 1], i3 = tris[t + 2];
      if (i1 >= n || i2 >= n || i3 >= n) continue;
      const engine::Vector3 e1 = vertices[i2] - vertices[i1], e2 = vertices[i3] - vertices[i1];
      const float s1 = uvs[i2].x - uvs[i1].x, s2 = uvs[i3].x - uvs[i1].x;
      const float t1 = uvs[i2].y - uvs[i1].y, t2 = uvs[i3].y - uvs[i1].y;
      const float d = s1 * t2 - s2 * t1;
      // A triangle without area in texture space has d = 0 and adds nothing, which avoids a
      // division by zero.
      const float r = d == 0.0f ? 0.0f : 1.0f / d;
      // Solves the edges for the directions in which u and v grow. Edges (1,0,0) and (0,1,0) with
      // uv steps (1,0) and (0,1) give d = 1, sdir (1,0,0) and tdir (0,1,0).
      const engine::Vector3 sdir((t2 * e1.x - t1 * e2.x) * r, (t2 * e1.y - t1 * e2.y) * r, (t2 * e1.z - t1 * e2.z) * r);
      const engine::Vector3 tdir((s1 * e2.x - s2 * e1.x) * r, (s1 * e2.y - s2 * e1.y) * r, (s1 * e2.z - s2 * e1.z) * r);
      // Corners shared by several triangles collect the sum of their directions, which smooths the
      // tangents across them.
      for (uint32_t i : {i1, i2, i3}) {
        tan1[i] = tan1[i] + sdir;
        tan2[i] = tan2[i] + tdir;
      }
    }
  }
  std::vector<engine::Vector4> tangents(n);
  for (size_t i = 0; i < n; ++i) {
    const engine::Vector3 nrm = normals[i];
    // Removes the part along the normal, so the tangent is perpendicular to it after the summing.
    const engine::Vector3 t = (tan1[i] - nrm * engine::dot(nrm, tan1[i])).normalized();
    // w records the handedness: it is -1 where the texture is mirrored, so that normal cross
    // tangent times w points along growing v.
    const float w = engine::dot(engine::cross(nrm, t), tan2[i]) < 0.0f ? -1.0f : 1.0f;
    tangents[i] = engine::Vector4(t.x, t.y, t.z, w);
  }
  mesh.set_tangents(std::move(tangents));
}

}  // namespace ZarizadirEzoder
