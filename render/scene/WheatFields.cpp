/*
 * Cells are filed by grid position into square sections, and a section sorts its crop cells by
 * terrain level into one mesh per level. A rebuild throws the section's meshes away and makes them
 * anew from the stored cell pointers, so the cells must outlive their stay in the section. Each
 * mesh first lays out rings of six vertices per cell, then stitches them together by corner
 * number, and finally hangs ten scene objects on the shared result. Adding or removing a cell
 * draws nothing by itself; the change shows after the next section update that really rebuilds.
 */
#include "render/scene/WheatFields.h"

#include <cmath>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/rules/CellWork.h"
#include "render/scene/BankScenery.h"
#include "render/scene/RealmRendering.h"
#include "render/scene/RealmRenderingSection.h"

namespace ZarizadirEzoder {

namespace {

// Alpha is blended along with the colour, and t is not clamped, so a value outside 0 to 1
// extrapolates.
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
  return engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// Null covers both a cell without a neighbour table and an empty slot in it, so callers need a
// single check.
ClientGridCell* NeighbourIncludingHardLocked(const ClientGridCell& cell, int32_t direction) {
  const auto* all = cell.NeighboursIncludingHardLocked();
  return all ? static_cast<ClientGridCell*>((*all)[direction]) : nullptr;
}

const ClientVegetationSetupQuality* QualityOr(const ClientVegetationSetupQuality* settings) {
  return settings ? settings : ClientRealm::VegetationSettingsQuality().get();
}

// Any negative value means "not set"; 0 is a valid choice and gives a fully faded rim. Without
// water settings the rim falls back to 0 as well.
float RimAlphaOr(float alpha) {
  if (alpha >= 0.0f) return alpha;
  const ClientWaterSetupQuality* water = ClientRealm::WaterSettingsQuality().get();
  return water ? water->WetColor.a : 0.0f;
}

}  // namespace

// ---- one mesh -----------------------------------------------------------------------------

WheatMesh::WheatMesh(int32_t x, int32_t y, const ITerrainMasterGrid* masterGrid, int32_t level, float levelHeight)
    : m_terrainMasterGrid(masterGrid),
      m_x(x),
      m_y(y),
      m_level(level),
      m_height(levelHeight * static_cast<float>(level)),
      m_mesh(std::make_shared<engine::Mesh>()) {}

WheatMesh::~WheatMesh() { DestroyObject(); }

// Equal level is required because each mesh lies flat at one height; a crop cell one level up is
// treated like any other border.
bool WheatMesh::HasLink(const ClientGridCell* cell) const {
  return cell && cell->IsType(::GridCellType::Crop) && cell->Level() == m_level;
}

// Appends exactly one vertex, uv and colour per polygon corner, so the three lists stay parallel.
// The callers' index arithmetic relies on the polygon having six corners in a fixed order.
void WheatMesh::CreateMeshAddVertexHex(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
                                       std::vector<engine::Color>& colours, const ClientGridCell& cell,
                                       float alpha) const {
  const ClientVegetationSetupQuality* settings = QualityOr(Settings);
  const ClientVegetationSetupQuality defaults;
  const ClientVegetationSetupQuality& s = settings ? *settings : defaults;
  // 1.
  const int32_t maxRank = VorudizovEdade::CellWork::MaxProductionRank(cell);
  // The check on maxRank keeps the division from hitting zero, and a field without a structure
  // counts as ungrown. Rank 3 of 4 gives 0.75, which blends the small and tall colours; the full
  // colour is a separate step reached at 1.
  const float progress = cell.HasStructure() && maxRank > 0
                             ? static_cast<float>(VorudizovEdade::CellWork::ProductionRank(cell)) /
                                   static_cast<float>(maxRank)
                             : 0.0f;
  // 2.
  const engine::Color base =
      progress >= 1.0f ? s.WheatFurColorFull : Lerp(s.WheatFurColorGrowSmall, s.WheatFurColorGrowTall, progress);
  // 3.
  const float decay = VorudizovEdade::CellWork::DecayNormal(cell);
  engine::Color colour = Lerp(base, s.WheatFurColorDead, decay);
  // Set after the blends, which would otherwise leave the settings' own alpha in place of the rim
  // fade.
  colour.a = alpha;
  // 4.
  for (const engine::Vector3& corner : SceneryCellPolygon(cell, m_terrainMasterGrid)) {
    // The corner's own height is ignored: every vertex sits half a unit above the level's plane.
    vertices.emplace_back(corner.x, m_height + 0.5f, corner.z);
    uvs.emplace_back(progress, 1.0f - decay);
    colours.push_back(colour);
  }
}

// Builds the geometry in three passes whose order matters, because a cell's ring keeps the alpha
// it was first given. Fields and linked neighbours come first at full alpha, rims last. The shells
// are then recreated around the same mesh object.
void WheatMesh::CreateMesh(engine::Transform* parent) {
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uvs;
  std::vector<engine::Color> colours;
  std::vector<uint32_t> triangles;
  tsl::ordered_map<const ClientGridCell*, uint32_t> blocks;
  // Returns the first vertex of the cell's ring, adding the ring on first use. Later calls ignore
  // their alpha, so vertices are shared between triangles and a cell never gets a second ring.
  auto block = [&](const ClientGridCell& cell, float alpha) {
    if (auto found = blocks.find(&cell); found != blocks.end()) return found->second;
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    CreateMeshAddVertexHex(vertices, uvs, colours, cell, alpha);
    blocks.emplace(&cell, base);
    return base;
  };
  auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
  };
  // 1. Each field as a fan around its corner 4.
  for (ClientGridCell* cell : m_cells) {
    const uint32_t g = block(*cell, 1.0f);
    // Four triangles cover the hexagon without a centre vertex; corners 5 and 3 are the two ends
    // of the fan.
    triangle(g + 0, g + 5, g + 4);
    triangle(g + 1, g + 0, g + 4);
    triangle(g + 2, g + 1, g + 4);
    triangle(g + 3, g + 2, g + 4);
  }
  // 2. Joins to linked neighbours towards E, NE and NW.
  for (ClientGridCell* cell : m_cells) {
    const uint32_t g = blocks.at(cell);
    bool previousLinked = false;
    uint32_t a = 0;
    // Half of the six directions is enough: the neighbour sees this cell in one of the other
    // three, so a pair is joined from one side.
    for (int32_t i = 0; i < 3; ++i) {
      ClientGridCell* n = NeighbourIncludingHardLocked(*cell, i);
      if (!HasLink(n)) {
        previousLinked = false;
        continue;
      }
      // A linked neighbour may belong to another section and so have no ring here yet; it then
      // gets one without being filled by a fan.
      const uint32_t b = block(*n, 1.0f);
      const uint32_t c = g + static_cast<uint32_t>(i);
      // Corners i and i + 1 of this cell face corners i + 4 and i + 3 of the neighbour. For i = 2
      // the first wraps from 6 to 0, while i + 3 reaches 5 at most and needs no modulo.
      const uint32_t d = b + static_cast<uint32_t>((i + 4) % 6);
      triangle(c, c + 1, d);
      triangle(b + static_cast<uint32_t>(i + 3), d, c + 1);
      // Two linked neighbours in a row leave a three-sided hole where the cells meet. For i = 1 it
      // is closed with this cell's corner 1, the new neighbour's corner 5 and the previous one's
      // corner 3.
      if (i > 0 && previousLinked) triangle(c, d, a + static_cast<uint32_t>(i + 2));
      previousLinked = true;
      a = b;
    }
  }
  // 3. Faded rims towards the other neighbours.
  const float rimAlpha = RimAlphaOr(RimAlpha);
  for (ClientGridCell* cell : m_cells) {
    const uint32_t g = blocks.at(cell);
    // All surrounding rings must exist before the stitching below, since it merely looks them up
    // and treats a missing one as no neighbour.
    for (int32_t d = 0; d < 6; ++d)
      if (ClientGridCell* n = NeighbourIncludingHardLocked(*cell, d)) block(*n, HasLink(n) ? 1.0f : rimAlpha);
    auto baseOf = [&](const ClientGridCell* n) -> int64_t {
      if (!n) return -1;
      const auto found = blocks.find(n);
      return found == blocks.end() ? -1 : static_cast<int64_t>(found->second);
    };
    // Starting from direction 5 lets the loop close the corner between the last and the first
    // neighbour too.
    int64_t prev = baseOf(NeighbourIncludingHardLocked(*cell, 5));
    for (int32_t i = 0; i < 6; ++i) {
      ClientGridCell* n = NeighbourIncludingHardLocked(*cell, i);
      const int64_t f = baseOf(n);
      // Linked neighbours are skipped as their bands belong to the join pass, but they still
      // become prev, so a rim beside one closes the corner against it.
      if (f >= 0 && !HasLink(n)) {
        const uint32_t fb = static_cast<uint32_t>(f);
        const uint32_t h = g + static_cast<uint32_t>((i + 1) % 6);
        const uint32_t l = fb + static_cast<uint32_t>((i + 4) % 6);
        triangle(g + static_cast<uint32_t>(i), h, l);
        triangle(fb + static_cast<uint32_t>((i + 3) % 6), l, h);
        if (prev >= 0) triangle(g + static_cast<uint32_t>(i), l, static_cast<uint32_t>(prev) + static_cast<uint32_t>((i + 2) % 6));
      }
      prev = f;
    }
  }
  // 4.
  m_mesh->clear();
  m_mesh->set_vertices(std::move(vertices));
  m_mesh->set_uv(std::move(uvs));
  m_mesh->set_colors(std::move(colours));
  m_mesh->set_triangles(std::move(triangles));
  m_mesh->recalculate_bounds();
  // 5. Ten shells, the outermost first.
  DestroyGrass();
  const ClientVegetationSetupQuality* settings = QualityOr(Settings);
  // Without a fur material the mesh is filled but nothing displays it.
  if (!settings || !settings->WheatFurMaterial) return;
  for (int32_t k = GrassSlides - 1; k >= 0; --k) {
    const float fk = static_cast<float>(k);
    // Each shell gets its own copy, since speed, colour, offset and queue differ per shell.
    auto material = std::make_shared<engine::Material>(*settings->WheatFurMaterial);
    // Sway grows with the square of the height: shell 0 stands still, shell 5 gets 0.02 and shell
    // 9 about 0.065.
    material->set_float("_Speed", 0.02f * (0.2f * fk) * (0.2f * fk));
    const engine::Color c = Lerp(settings->WheatFurColorDown, settings->WheatFurColorUp, 0.1f * fk);
    // Squaring deepens the dark tones before the gain: a channel of 0.5 becomes 1.125, one of 0.2
    // becomes 0.18. Alpha is left as blended.
    material->set_color("_Colour", engine::Color(4.5f * c.r * c.r, 4.5f * c.g * c.g, 4.5f * c.b * c.b, c.a));
    material->set_float("_Offset", 0.2f * fk);
    // The queue rises from 3010 at the bottom to 3019 at the top, the reverse of the creation
    // order.
    material->render_queue = 3010 + k;
    engine::SceneObject& shell = engine::SceneObject::create(
        "Grass " + std::to_string(m_x) + ", " + std::to_string(m_y) + ", " + std::to_string(m_level), parent);
    shell.add_component<engine::MeshHolder>().shared_mesh = m_mesh;
    auto& renderer = shell.add_component<engine::MeshRenderer>();
    renderer.set_shared_material(material);
    renderer.cast_shadows = engine::ShadowCasting::off;
    m_goGrass[static_cast<size_t>(k)] = engine::Handle<engine::SceneObject>(&shell);
    m_materials[static_cast<size_t>(k)] = std::move(material);
  }
}

void WheatMesh::DestroyGrass() {
  for (int32_t k = 0; k < GrassSlides; ++k) {
    m_materials[static_cast<size_t>(k)] = nullptr;
    if (engine::SceneObject* shell = m_goGrass[static_cast<size_t>(k)].get()) {
      // The mesh is shared by all ten shells, so the holder lets go of it before its object is
      // destroyed.
      if (auto* holder = shell->get_component<engine::MeshHolder>()) holder->shared_mesh = nullptr;
      engine::destroy(shell);
    }
    m_goGrass[static_cast<size_t>(k)] = nullptr;
  }
}

// Final for this object: CreateMesh dereferences the mesh and must not be called afterwards.
// Repeating this call is harmless, which the destructor relies on.
void WheatMesh::DestroyObject() {
  DestroyGrass();
  m_mesh = nullptr;
}

// ---- one section --------------------------------------------------------------------------

void WheatSection::Update(bool forceUpdate) {
  // 1.
  float sum = 0.0f;
  // Decay is the one thing watched here. A field added with no decay, or a change in growth,
  // leaves the sum as it was and needs a forced update to show.
  for (ClientGridCell* cell : m_wheatCells) sum += VorudizovEdade::CellWork::DecayNormal(*cell);
  // 2.
  if (!forceUpdate && std::abs(m_lastDecay - sum) <= 0.01f) return;
  // 3.
  m_lastDecay = sum;
  DestroyMesh();
  // 4.
  for (ClientGridCell* cell : m_wheatCells) {
    const int32_t level = cell->Level();
    // The lookup inserts an empty entry for a new level, which is filled at once below.
    auto& mesh = m_mapHeighWheatMeshes[level];
    if (!mesh) {
      mesh = std::make_unique<WheatMesh>(m_x, m_y, m_terrainMasterGrid, level,
                                         cell->Grid().TerrainSetup().CellLevelHeight);
      // Passed on before CreateMesh runs, as the mesh reads both values while building.
      mesh->Settings = Settings;
      mesh->RimAlpha = RimAlpha;
    }
    mesh->AddCell(*cell);
  }
  // 5.
  for (auto& [level, mesh] : m_mapHeighWheatMeshes) mesh->CreateMesh(m_parent);
}

void WheatSection::DestroyMesh() {
  for (auto& [level, mesh] : m_mapHeighWheatMeshes) mesh->DestroyObject();
  m_mapHeighWheatMeshes.clear();
}

// ---- the renderer -------------------------------------------------------------------------

RealmWheatRendering::RealmWheatRendering(ClientHexGrid& hexGrid, const ITerrainMasterGrid* masterGrid,
                                         int32_t sectionSize, RealmRendering& realmRendering)
    : m_sectionSize(std::max(1, sectionSize)) {
  m_columns = hexGrid.CellCountX / m_sectionSize;
  m_rows = hexGrid.CellCountY / m_sectionSize;
  m_wheatSections.resize(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows));
  for (int32_t y = 0; y < m_rows; ++y)
    for (int32_t x = 0; x < m_columns; ++x) {
      RealmRenderingSection* section = realmRendering.TryGetSection(x, y);
      // Row by row: with 4 columns, section (2, 1) lies at index 6. Without a rendering section
      // the shells get no parent.
      m_wheatSections[static_cast<size_t>(x + y * m_columns)] =
          std::make_unique<WheatSection>(x, y, masterGrid, section ? section->GroupNode() : nullptr);
    }
}

// Null outside the section grid, which makes the calls built on it do nothing there.
WheatSection* RealmWheatRendering::Section(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= m_columns || y >= m_rows) return nullptr;
  return m_wheatSections[static_cast<size_t>(x + y * m_columns)].get();
}

void RealmWheatRendering::AddCell(ClientGridCell& cell) {
  if (WheatSection* section = Section(cell.X / m_sectionSize, cell.Y / m_sectionSize)) section->AddCell(cell);
}

void RealmWheatRendering::RemoveCell(ClientGridCell& cell) {
  if (WheatSection* section = Section(cell.X / m_sectionSize, cell.Y / m_sectionSize)) section->RemoveCell(cell);
}

void RealmWheatRendering::UpdateSection(int32_t x, int32_t y, bool forceUpdate) {
  if (WheatSection* section = Section(x, y)) section->Update(forceUpdate);
}

// The sections keep their cells, so a forced update can build the meshes again.
void RealmWheatRendering::Destroy() {
  for (auto& section : m_wheatSections)
    if (section) section->DestroyMesh();
}

}  // namespace ZarizadirEzoder
