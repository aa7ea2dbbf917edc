/*
 * Draws wetland as flat hexagon meshes, one per render section and cell level, with stacked grass
 * layers over them. RealmWetlandRendering maps a cell to its section by integer division. On
 * update the section groups its cells by level and has each WetlandMesh rebuild its geometry.
 * Cells must therefore be registered before their section is updated. The surface object and its
 * grass layers share one engine mesh, so a rebuild changes the shape of both, and teardown takes
 * the grass off first.
 */
#include "render/terrain/WetlandRendering.h"

#include <algorithm>
#include <string>

#include "engine/render/renderer.h"
#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "render/scene/RealmRendering.h"
#include "render/scene/RealmRenderingSection.h"
#include "render/terrain/HexRingMesh.h"
#include "render/terrain/SurfaceReflection.h"
#include "render/terrain/TerrainMasterGrid.h"
#include "shell/Client.h"

namespace ZarizadirEzoder {

using Quality = PlatformQualitySettings;

namespace {

const Quality& PlatformQuality() {
  // Stands in while no platform settings are loaded; being static, it can be returned by
  // reference.
  static const Quality defaults;
  const Quality* loaded = Client::PlatformQualitySettings();
  return loaded ? *loaded : defaults;
}

const ClientWaterSetupQuality& WaterQuality() {
  static const ClientWaterSetupQuality defaults;
  const ClientWaterSetupQuality* loaded = ClientRealm::WaterSettingsQuality().get();
  return loaded ? *loaded : defaults;
}

// Gives null when the cell has no neighbour table or the slot is empty. The direction isn't range
// checked, so callers must keep it within 0 to 5.
ClientGridCell* NeighbourAt(const ClientGridCell& cell, int32_t direction) {
  const auto* neighbours = cell.NeighboursIncludingHardLocked();
  return neighbours ? static_cast<ClientGridCell*>((*neighbours)[direction]) : nullptr;
}

// Doesn't clamp t: a value above 1 runs past b.
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Adds nothing to HexRingLists; it completes the nested type that the private methods take by
// reference.
struct WetlandMesh::Lists : HexRingLists {};

// Fixes the surface height once from the level: level 3 with a level height of 2 gives 6. The
// object starts without a parent and with an empty mesh, both of which Update supplies.
WetlandMesh::WetlandMesh(int32_t x, int32_t y, const TerrainMasterGrid& masterGrid, int32_t level, float levelHeight,
                         RealmRendering* realmRendering)
    : m_terrainMasterGrid(masterGrid),
      m_realmRendering(realmRendering),
      m_x(x),
      m_y(y),
      m_height(levelHeight * static_cast<float>(level)),
      m_level(level) {
  const ClientWaterSetupQuality& water = WaterQuality();
  const Quality& quality = PlatformQuality();
  // A copy per mesh, because the properties set below would otherwise change the shared setup
  // material.
  if (water.WetMaterial) m_material = std::make_shared<engine::Material>(*water.WetMaterial);
  engine::SceneObject& object = engine::SceneObject::create("Wetlands " + std::to_string(x) + ", " +
                                                            std::to_string(y) + ", " + std::to_string(level));
  object.layer = RealmRendering::WaterLayer();
  m_mesh = std::make_shared<engine::Mesh>();
  object.add_component<engine::MeshHolder>().shared_mesh = m_mesh;
  if (quality.WaterReflection) object.add_component<SurfaceReflection>();
  auto& renderer = object.add_component<engine::MeshRenderer>();
  renderer.cast_shadows = engine::ShadowCasting::off;
  if (m_material && quality.WaterQuality == Quality::WaterQualityType::High) {
    engine::Material* sky = water.MaterialSkyReflection.get();
    // Without the reflection component the surface borrows the sky material's texture, and its
    // speed when both materials have that property. With the component the speed is zeroed
    // instead.
    if (!quality.WaterReflection) {
      if (sky && sky->has_property("_Speed") && m_material->has_property("_Speed"))
        m_material->set_vector("_Speed", sky->get_vector("_Speed"));
      m_material->set_texture("_ReflectionTex", sky ? sky->get_texture("_MainTex") : nullptr);
    } else if (m_material->has_property("_Speed")) {
      m_material->set_vector("_Speed", engine::Vector4(0, 0, 0, 0));
    }
  }
  renderer.set_shared_material(m_material);
  m_object = engine::Handle<engine::SceneObject>(&object);
}

WetlandMesh::~WetlandMesh() { Destroy(); }

// Wetland at another level doesn't link: it belongs to a different mesh and is treated here like
// dry ground.
bool WetlandMesh::HasLink(const ClientGridCell& cell) const {
  return cell.IsWetLand() && cell.Level() == m_level;
}

// Appends one polygon of vertices and records its start index under the cell. A second call for
// the same cell would append duplicates and redirect the entry, so callers look for an existing
// ring first. Wet rings get vertex alpha 1 and carry the setup colour's alpha in the first UV
// value; dry rings keep that alpha in the colour and get zero in both UV values.
int32_t WetlandMesh::AddRing(Lists& lists, ClientGridCell& n, bool wet) {
  const engine::Color c = WaterQuality().WetColor;
  const engine::Color colour = wet ? engine::Color(c.r, c.g, c.b, 1) : c;
  const float reflection = wet ? c.a : 0.0f;
  const float shallow = wet ? 1.0f : 0.0f;
  const int32_t start = static_cast<int32_t>(lists.Vertices.size());
  for (const engine::Vector3& p : m_terrainMasterGrid.GetPolygonFromCell(n)) {
    // Uses the mesh's height even for a neighbour on other ground, which keeps the border strip
    // level.
    lists.Vertices.emplace_back(p.x, m_height + 0.5f, p.z);
    lists.Uv.emplace_back(reflection, shallow);
    // A water count of 3 is stored as 0.6.
    lists.Uv2.emplace_back(static_cast<float>(n.WaterCount()) / 5.0f, 0.0f);
    lists.Colours.push_back(colour);
  }
  lists.Rings[&n] = start;
  return start;
}

void WetlandMesh::Update(engine::Transform* parent) { CreateMesh(parent); }

void WetlandMesh::CreateMesh(engine::Transform* parent) {
  engine::SceneObject* object = m_object.get();
  // Also covers an update after Destroy, when m_mesh is null and must not be dereferenced below.
  if (!object) return;
  object->transform().set_parent(parent, false);
  Lists lists;
  // Own cells come first, so their rings exist before anything is stitched to them.
  for (ClientGridCell* c : m_wetCells) lists.FillRing(AddRing(lists, *c, true));
  for (ClientGridCell* c : m_wetCells)
    StitchLinkedNeighbours(
        lists, *c, NeighbourAt, [this](const ClientGridCell& n) { return HasLink(n); },
        [&](ClientGridCell& n) { return AddRing(lists, n, true); });
  // Builds the border towards unlinked neighbours. These get a ring, giving the edge something to
  // blend to, but it is never filled here.
  for (ClientGridCell* c : m_wetCells) {
    for (int32_t d = 0; d < 6; ++d) {
      ClientGridCell* n = NeighbourAt(*c, d);
      if (n && lists.Ring(n) < 0) AddRing(lists, *n, HasLink(*n));
    }
    const int32_t r = lists.Ring(c);
    // The walk starts at direction 0, whose preceding neighbour is direction 5.
    ClientGridCell* fifth = NeighbourAt(*c, 5);
    int32_t p = fifth ? lists.Ring(fifth) : -1;
    for (int32_t d = 0; d < 6; ++d) {
      ClientGridCell* n = NeighbourAt(*c, d);
      const int32_t ring = n ? lists.Ring(n) : -1;
      if (ring < 0) {
        p = -1;
        continue;
      }
      // p moves on before linked neighbours are skipped, so the next edge still sees the right
      // preceding ring. With direction 2 linked and 3 dry, edge 3 is stitched with ring 2 as its
      // predecessor. A missing neighbour resets it to -1.
      const int32_t before = p;
      p = ring;
      if (HasLink(*n)) continue;
      lists.StitchEdge(r, d, p, before);
    }
  }
  lists.MoveInto(*m_mesh);

  // Old layers go before the quality test, so a switch to low quality leaves none behind.
  DestroyGrass();
  const Quality& quality = PlatformQuality();
  const ClientWaterSetupQuality& water = WaterQuality();
  if (quality.WaterQuality != Quality::WaterQualityType::Low) {
    constexpr float t = 0.125f;
    // Layer u sits u * 0.125 above the surface. For u = 2 that is 0.25, with an eased value of
    // 0.0625, a speed of 0.00125 and a colour 20 percent of the way from the lower to the upper
    // one.
    for (int32_t u = GrassLayers - 1; u >= 0; --u) {
      std::shared_ptr<engine::Material> material;
      if (water.WetGrassMaterial) {
        material = std::make_shared<engine::Material>(*water.WetGrassMaterial);
        // The quadratic ease-in of t * u over one unit.
        const float eased = (t * static_cast<float>(u)) * (t * static_cast<float>(u));
        material->set_float("_Speed", 0.02f * eased);
        material->set_color("_Colour", Lerp(water.WetGrassColorDown, water.WetGrassColorUp, 0.1f * static_cast<float>(u)));
      }
      engine::SceneObject& grass = engine::SceneObject::create(
          "grass " + std::to_string(m_x) + ", " + std::to_string(m_y) + ", " + std::to_string(m_level), parent);
      grass.add_component<engine::MeshHolder>().shared_mesh = m_mesh;
      grass.transform().set_local_position({0, static_cast<float>(u) * t, 0});
      auto& renderer = grass.add_component<engine::MeshRenderer>();
      renderer.cast_shadows = engine::ShadowCasting::off;
      renderer.receive_shadows = false;
      renderer.set_shared_material(material);
      m_goGrass[static_cast<size_t>(u)] = engine::Handle<engine::SceneObject>(&grass);
    }
  }

  // Levels 1 to 5 share reflection surface 0, levels 6 to 10 use surface 1, and so on. The offset
  // follows the index of the surface returned, 5 units per step. If any link in this chain is
  // null, the component keeps its previous level and offset.
  if (quality.WaterReflection && m_realmRendering)
    if (auto* reflection = object->get_component<SurfaceReflection>())
      if (auto* levels = dynamic_cast<RealmSurfaceReflectionLevels*>(m_realmRendering->Reflections()))
        if (SurfaceReflectionLevel* level = levels->GetSurfaceByIndex((m_level - 1) / 5)) {
          reflection->Level = level;
          reflection->Offset = engine::Vector3(0, 5.0f * static_cast<float>(level->Index()), 0);
        }
}

void WetlandMesh::DestroyGrass() {
  for (auto& slot : m_goGrass) {
    if (engine::SceneObject* grass = slot.get()) {
      // Detaches the shared mesh first, since the surface object goes on using it after the grass
      // is gone.
      if (auto* holder = grass->get_component<engine::MeshHolder>()) holder->shared_mesh = nullptr;
      engine::destroy(grass);
    }
    slot = nullptr;
  }
}

// Can run repeatedly, as the destructor may follow an explicit call: each handle and pointer is
// tested or reset.
void WetlandMesh::Destroy() {
  DestroyGrass();
  m_material.reset();
  if (m_mesh) m_mesh->clear();
  m_mesh.reset();
  if (engine::SceneObject* object = m_object.get()) engine::destroy(object);
  m_object = nullptr;
}

// ---- sections -----------------------------------------------------------------------------------

WetlandSection::WetlandSection(RealmRendering* realmRendering, int32_t x, int32_t y,
                               const TerrainMasterGrid& masterGrid, engine::Transform* parent)
    : m_realmRendering(realmRendering), m_x(x), m_y(y), m_terrainMasterGrid(masterGrid), m_parent(parent) {}

// Regroups from scratch, reading each cell's current level, so a cell whose level changed moves to
// the right mesh. Meshes are built only after all cells are assigned, because stitching needs the
// complete set.
void WetlandSection::Update() {
  Destroy();
  for (ClientGridCell* cell : m_wetlandCells) {
    const int32_t level = cell->Level();
    auto& mesh = m_mapHeighWetMeshes[level];
    if (!mesh)
      mesh = std::make_unique<WetlandMesh>(m_x, m_y, m_terrainMasterGrid, level,
                                           cell->Grid().TerrainSetup().CellLevelHeight, m_realmRendering);
    mesh->AddCell(*cell);
  }
  for (auto& [level, mesh] : m_mapHeighWetMeshes) mesh->Update(m_parent);
}

// The size is raised to at least 1 to keep the divisions valid. Sections hold a reference to
// masterGrid, which must outlive them.
RealmWetlandRendering::RealmWetlandRendering(const ClientHexGrid& grid, const TerrainMasterGrid& masterGrid,
                                             int32_t sectionSize, RealmRendering* realmRendering)
    : m_sectionSize(std::max(1, sectionSize)) {
  m_columns = grid.CellCountX / m_sectionSize;
  m_rows = grid.CellCountY / m_sectionSize;
  // Rows are the outer loop so that the order matches the index x + y * columns used by Section.
  for (int32_t y = 0; y < m_rows; ++y)
    for (int32_t x = 0; x < m_columns; ++x) {
      RealmRenderingSection* section = realmRendering ? realmRendering->TryGetSection(x, y) : nullptr;
      m_wetlandSections.push_back(std::make_unique<WetlandSection>(realmRendering, x, y, masterGrid,
                                                                   section ? section->GroupNode() : nullptr));
    }
}

// Null outside the section grid. With 4 columns, section (2, 1) is entry 6.
WetlandSection* RealmWetlandRendering::Section(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= m_columns || y >= m_rows) return nullptr;
  return m_wetlandSections[static_cast<size_t>(x + y * m_columns)].get();
}

// With a section size of 20, cell (45, 7) goes to section (2, 0). A cell that falls outside the
// section grid is ignored.
void RealmWetlandRendering::AddCell(ClientGridCell& cell) {
  if (WetlandSection* section = Section(cell.X / m_sectionSize, cell.Y / m_sectionSize)) section->AddCell(cell);
}

void RealmWetlandRendering::RemoveCell(ClientGridCell& cell) {
  if (WetlandSection* section = Section(cell.X / m_sectionSize, cell.Y / m_sectionSize)) section->RemoveCell(cell);
}

// Rebuilds this section alone. Meshes next to it also contain rings for cells across the border,
// so a change to a border cell affects the adjacent section's mesh too.
void RealmWetlandRendering::UpdateSection(int32_t x, int32_t y) {
  if (WetlandSection* section = Section(x, y)) section->Update();
}

void RealmWetlandRendering::Destroy() {
  for (auto& section : m_wetlandSections) section->Destroy();
}

}  // namespace ZarizadirEzoder
