/*
 * Builds the mesh of level squares around the selected cell and runs the arrows over blocking
 * cells. Update is the frame step: it compares the remembered spots, selection and active state
 * with the present ones, rebuilds the mesh on a difference, then lets UpdateArrows age the arrows.
 * ShowBlockingCells sets the focus and a one-shot flag, so it has to run before the Update that
 * carries the blocking set. Arrow objects move between two pools, one per direction, and the map
 * of assigned arrows, to be reused.
 */
#include "ui/realm/HeightLevelDisplay.h"

#include <cmath>

#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/model/HexGrid.h"

namespace ZarizadirEzoder {

namespace {
const ClientRealmUISetup* Settings() { return ClientRealm::RealmUISettings().get(); }
}  // namespace

HeightLevelDisplay::HeightLevelDisplay() {
  engine::SceneObject& node = engine::SceneObject::create("HeightLevels");
  m_obzet = engine::Handle<engine::SceneObject>(&node);
  m_mesh = std::make_shared<engine::Mesh>();
  m_mesh->set_dynamic(true);
  node.add_component<engine::MeshHolder>().shared_mesh = m_mesh;
  auto& renderer = node.add_component<engine::MeshRenderer>();
  renderer.cast_shadows = engine::ShadowCasting::off;
  if (const ClientRealmUISetup* settings = Settings(); settings && settings->HeightLevelsMaterial) {
    // A copy of the configured material, so changes to this display's material do not reach the
    // shared settings asset.
    m_material = std::make_shared<engine::Material>(*settings->HeightLevelsMaterial);
    renderer.set_shared_material(m_material);
  }
}

HeightLevelDisplay::~HeightLevelDisplay() { Destroy(); }

// Clears each handle after use, so a second call, such as the destructor's after an explicit one,
// finds nothing left to release.
void HeightLevelDisplay::Destroy() {
  m_material.reset();
  if (engine::SceneObject* node = m_obzet.get()) engine::destroy(node);
  m_obzet = {};
  m_mesh.reset();
}

bool HeightLevelDisplay::Enable() const {
  const engine::SceneObject* node = m_obzet.get();
  return node && node->self_active();
}

// Toggles the node alone; the next Update notices that Enable() differs from m_enable and fills or
// empties the mesh.
void HeightLevelDisplay::SetEnable(bool enable) {
  if (engine::SceneObject* node = m_obzet.get()) node->set_active(enable);
}

float HeightLevelDisplay::Now() { return static_cast<float>(engine::Time::time()); }

engine::Vector3 HeightLevelDisplay::SquareTop(const ClientGridCell& cell) {
  engine::Vector3 top = cell.Position;
  top.y += 1.0f;
  // Swaps the ground height for the pool's surface: with Position.y and Height() both 20 and the
  // pool at 26, the top is 20 + 1 + 6 = 27.
  if (cell.HasWater()) top.y += cell.WaterPoolHeight() - cell.Height();
  return top;
}

// Tiles run backwards from level 7 at (0, 0): level 5 gives k = 2 and tile (0, 2), level 0 gives k
// = 7 and tile (2, 1). Levels -1 to 7 land inside the 3 by 3 atlas.
std::pair<int32_t, int32_t> HeightLevelDisplay::LevelTile(int32_t level) {
  const int32_t k = 7 - level;
  const int32_t row = k / 3;
  return {row, k - 3 * row};
}

std::array<engine::Vector2, 4> HeightLevelDisplay::LevelUVs(int32_t level) {
  const auto [row, col] = LevelTile(level);
  const float t = 0.33333334f;
  const float c = static_cast<float>(col), r = static_cast<float>(row);
  // Columns count from the right edge of the texture, hence 1 - c * t. Level 4 is tile (1, 0), so
  // u runs from 1 to 0.667 and v from 0.667 to 0.333. The order has to match the corners pushed in
  // MakeSquare.
  return {engine::Vector2{1 - c * t, r * t + t}, engine::Vector2{1 - (c * t + t), r * t + t},
          engine::Vector2{1 - (c * t + t), r * t}, engine::Vector2{1 - c * t, r * t}};
}

void HeightLevelDisplay::MakeSquare(engine::Vector3 top, float lx, float ly, int32_t level,
                                    std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
                                    std::vector<uint32_t>& indices) {
  // Index of this square's first vertex, taken before the pushes. The second square has n = 4 and
  // the triangles 4, 5, 6 and 6, 7, 4.
  const auto n = static_cast<uint32_t>(vertices.size());
  if (engine::SceneObject* node = m_obzet.get()) node->set_active(m_enable);
  vertices.push_back(top + engine::Vector3{-lx, 0.1f, ly});
  vertices.push_back(top + engine::Vector3{lx, 0.1f, ly});
  vertices.push_back(top + engine::Vector3{lx, 0.1f, -ly});
  vertices.push_back(top + engine::Vector3{-lx, 0.1f, -ly});
  for (const engine::Vector2& uv : LevelUVs(level)) uvs.push_back(uv);
  for (uint32_t i : {n, n + 1, n + 2, n + 2, n + 3, n}) indices.push_back(i);
}

void HeightLevelDisplay::Update(const ClientGridCell& cell, const BlockingCells* blockingCells, bool lowering) {
  bool changed = false;
  // A spot is stale when its cell's lock type or square height differs from the values stored at
  // the last rebuild; one is enough to rebuild all.
  for (const Spot& spot : m_listSpots)
    if (spot.m_cell->LockType != spot.m_lastLockState || SquareTop(*spot.m_cell).y != spot.m_heightLast) {
      changed = true;
      break;
    }
  // m_blockedLast forces one more rebuild in the frame after a blocking set was passed. m_cellLast
  // starts as null, so the first call always rebuilds.
  const bool rebuild = changed || blockingCells != nullptr || m_blockedLast || &cell != m_cellLast ||
                       m_enable != Enable();
  if (rebuild && m_mesh) {
    m_enable = Enable();
    m_cellLast = &cell;
    m_blockedLast = blockingCells != nullptr;
    m_mesh->clear();
    if (m_enable) {
      m_listSpots.clear();
      const ClientRealmUISetup* settings = Settings();
      const int32_t r = settings ? settings->HeightLevelsRadius : 0;
      const float s = settings ? settings->HeightLevelSize : 0.0f;
      // For a cell width of 10 and a radius of 2 the reach is 22.5, which trims the corners of the
      // 5 by 5 block scanned below. Without settings the radius and reach are 0, and as the test
      // is "at or beyond", even the selected cell is skipped and the mesh stays empty.
      const float reach = cell.Grid().CellWidth * static_cast<float>(r) * 1.125f;
      std::vector<engine::Vector3> vertices;
      std::vector<engine::Vector2> uvs;
      std::vector<uint32_t> indices;
      std::vector<engine::Color> colours;
      for (int32_t c = 0; c <= 2 * r; ++c)
        for (int32_t j = 0; j <= 2 * r; ++j) {
          const ClientGridCell* other = cell.Grid().Cell(cell.X - r + j, cell.Y - r + c);
          if (!other || engine::distance(other->Position, cell.Position) >= reach) continue;
          const engine::Vector3 top = SquareTop(*other);
          m_listSpots.push_back(Spot{other, top.y, other->LockType});
          MakeSquare(top, s, s, other->Level(), vertices, uvs, indices);
          for (int k = 0; k < 4; ++k) colours.push_back(engine::Color::white());
          // Arrows change here just in the first Update after ShowBlockingCells; cells in reach
          // but outside the blocking set lose theirs.
          if (m_showBlockingCellsNextUpdate && other->Level() <= VorudizovEdade::HexGrid::MaxCellLevel()) {
            if (blockingCells && blockingCells->contains(other))
              TryAssignArrow(*other, lowering, other->Level());
            else
              TryUnassignArrow(other);
          }
        }
      m_mesh->set_vertices(std::move(vertices));
      m_mesh->set_uv(std::move(uvs));
      m_mesh->set_triangles(std::move(indices));
      m_mesh->set_colors(std::move(colours));
      m_mesh->recalculate_bounds();
    }
  }
  // Cleared whether or not a rebuild took place, so a request never carries over to a later frame.
  m_showBlockingCellsNextUpdate = false;
  UpdateArrows(cell);
}

void HeightLevelDisplay::ShowBlockingCells(const ClientGridCell* forCell) {
  // Asking again for the same focus leaves the start time alone, so repeated calls do not prolong
  // the arrows.
  if (forCell == m_focusCell) return;
  m_focusCell = forCell;
  // The keys are copied first because TryUnassignArrow erases from the map being walked.
  std::vector<const ClientGridCell*> keys;
  for (const auto& [cell, arrow] : m_assignedArrows) keys.push_back(cell);
  for (const ClientGridCell* cell : keys) TryUnassignArrow(cell);
  if (forCell) {
    m_showBlockingCellsNextUpdate = true;
    m_blockingCellsLastSetTime = Now();
  }
}

// The arrow is still subject to UpdateArrows, which takes it back unless the selected cell is the
// focus cell and the time has not run out.
void HeightLevelDisplay::ShowArrow(bool show, const ClientGridCell& cell, bool down, int32_t level) {
  if (show)
    TryAssignArrow(cell, down, level);
  else
    TryUnassignArrow(&cell);
}

// Walks the tree depth first, the object's own renderer before its children, so a root with a
// renderer supplies the first material.
std::vector<engine::Material*> HeightLevelDisplay::ArrowMaterials(engine::SceneObject& arrow) {
  std::vector<engine::Material*> materials;
  if (auto* renderer = arrow.get_component<engine::Renderer>())
    if (engine::Material* material = renderer->material()) materials.push_back(material);
  for (int i = 0; i < arrow.transform().child_count(); ++i)
    for (engine::Material* material : ArrowMaterials(*arrow.transform().get_child(i)->scene_object()))
      materials.push_back(material);
  return materials;
}

void HeightLevelDisplay::UpdateArrows(const ClientGridCell& selectedCell) {
  const float now = Now();
  const float elapsed = now - m_blockingCellsLastSetTime;
  // Iterates over a copy, since TryUnassignArrow erases entries on the way.
  const auto copy = m_assignedArrows;
  for (const auto& [cell, arrow] : copy) {
    engine::SceneObject* node = arrow.Obzet.get();
    const std::vector<engine::Material*> materials = node ? ArrowMaterials(*node) : std::vector<engine::Material*>{};
    const float cycles = materials.empty() ? 0.0f : materials.front()->get_float("_Cycles");
    const float seconds = materials.empty() ? 0.0f : materials.front()->get_float("_Seconds");
    // With 3 cycles of 2 seconds an arrow lasts 6 seconds from the time ShowBlockingCells stored.
    // Selecting another cell ends it at once.
    if (node && &selectedCell == m_focusCell && elapsed <= cycles * seconds) {
      node->transform().set_position(cell->Position);
      for (engine::Material* material : materials) material->set_float("_VantorTime", now);
    } else {
      TryUnassignArrow(cell);
    }
  }
  // Dropping the focus with the last arrow lets ShowBlockingCells accept the same cell again.
  if (m_assignedArrows.empty()) m_focusCell = nullptr;
}

// A cell holds at most one arrow; a second request keeps the first one's direction and colour.
void HeightLevelDisplay::TryAssignArrow(const ClientGridCell& cell, bool down, int32_t level) {
  if (m_assignedArrows.contains(&cell)) return;
  auto& pool = down ? m_downArrowPool : m_upArrowPool;
  while (!pool.empty() && !pool.front().get()) pool.erase(pool.begin());
  engine::SceneObject* node = pool.empty() ? CreateArrow(down) : pool.front().get();
  if (!node) return;
  node->set_active(true);
  const ClientRealmUISetup* settings = Settings();
  for (engine::Material* material : ArrowMaterials(*node)) {
    material->set_float("_StartTime", Now());
    // A level outside the colour list leaves the material's colour as it was.
    if (settings && level >= 0 && static_cast<size_t>(level) < settings->HeightArrowLevelColors.size())
      material->set_color(settings->HeightArrowLevelColors[static_cast<size_t>(level)]);
  }
  m_assignedArrows[&cell] = AssignedArrow{down, engine::Handle<engine::SceneObject>(node)};
  // CreateArrow also puts its new object in the pool, so this removal serves both paths and keeps
  // an arrow from being pooled and assigned together.
  std::erase(pool, engine::Handle<engine::SceneObject>(node));
}

engine::SceneObject* HeightLevelDisplay::CreateArrow(bool down) {
  const ClientRealmUISetup* settings = Settings();
  const auto& moldex = settings ? (down ? settings->HeightDisplayArrowDown : settings->HeightDisplayArrowUp) : nullptr;
  if (!moldex) return nullptr;
  engine::SceneObject* arrow = engine::instantiate(*moldex);
  if (!arrow) return nullptr;
  arrow->set_name(std::string("HeightArrow_") + (down ? "DOWN" : "UP"));
  arrow->set_active(false);
  (down ? m_downArrowPool : m_upArrowPool).push_back(engine::Handle<engine::SceneObject>(arrow));
  return arrow;
}

// Hides the arrow and returns it to the pool of its direction; if the object is already gone, just
// the map entry is dropped.
void HeightLevelDisplay::TryUnassignArrow(const ClientGridCell* cell) {
  auto it = m_assignedArrows.find(cell);
  if (it == m_assignedArrows.end()) return;
  if (engine::SceneObject* node = it->second.Obzet.get()) {
    node->set_active(false);
    (it->second.Down ? m_downArrowPool : m_upArrowPool).push_back(it->second.Obzet);
  }
  m_assignedArrows.erase(it);
}

}  // namespace ZarizadirEzoder
