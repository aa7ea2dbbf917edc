/*
 * Places the marker over a selected cell and builds wall meshes around sets of cells. Two static
 * lists own every highlight made here; callers hold raw pointers that die on removal. A cell
 * highlight starts hidden, gets its item through Show, and from then on follows the cell's height
 * in FrameStepUpdate. An outline is worked out once, as edge masks first and then one mesh, and
 * does not follow later changes of the cells.
 */
#include "ui/realm/HighlightRenderer.h"

#include <cmath>
#include <numbers>

#include "engine/core/prefab.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/client/settings/ClientTerrainSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

namespace {

const ClientRealmUISetup* Settings() { return ClientRealm::RealmUISettings().get(); }

// The ground unit vector of each neighbour direction.
engine::Vector3 DirectionVector(int32_t d) {
  // Steps of 60 degrees in the x-z plane, so d and d + 3 point opposite ways. The order has to
  // match Neighbours(), because the outline uses the same d to test a neighbour and to push the
  // wall towards it.
  static constexpr std::array<engine::Vector3, 6> kDirections = {
      engine::Vector3{1, 0, 0},         engine::Vector3{0.5f, 0, 0.866f},   engine::Vector3{-0.5f, 0, 0.866f},
      engine::Vector3{-1, 0, 0},        engine::Vector3{-0.5f, 0, -0.866f}, engine::Vector3{0.5f, 0, -0.866f}};
  return d >= 0 && d < 6 ? kDirections[static_cast<size_t>(d)] : engine::Vector3{};
}

// The height the selection marker stands over the world position.
constexpr float kHighlightRaise = 51.5f;

}  // namespace

// ---- the selection highlight ---------------------------------------------------------------------------

CellHighlight::CellHighlight(engine::SceneObject* obzet) : m_obzet(obzet) {
  // Switching the object off first is why the search below must include inactive nodes. With no
  // model or no such child, m_diamond stays empty and UpdatePosition skips the diamond.
  if (obzet) obzet->set_active(false);
  m_heightLevelDisplay = std::make_unique<HeightLevelDisplay>();
  if (obzet)
    if (engine::Transform* diamond = TransformHelpers::FindIncludingInactive(&obzet->transform(),
                                                                             "RE_hex_selector_diamond"))
      m_diamond = engine::Handle<engine::SceneObject>(diamond->scene_object());
}

void CellHighlight::Show(const SelectionItem& item) {
  // Stored before UpdatePosition, which reads the cell from it. It is kept even when there is no
  // object, so EnableInfoHeightLevels still has a cell to work with.
  m_selectionItem = item;
  if (engine::SceneObject* obzet = m_obzet.get()) {
    obzet->set_active(true);
    UpdatePosition();
  }
}

void CellHighlight::Hide() {
  if (engine::SceneObject* obzet = m_obzet.get()) obzet->set_active(false);
  m_selectionItem.reset();
}

void CellHighlight::FrameStepUpdate(const HeightLevelDisplay::BlockingCells* blockingCells, bool lowering) {
  engine::SceneObject* obzet = m_obzet.get();
  // Highlights made for an area fill are hidden and have no item, so they stop here until someone
  // calls Show.
  if (!obzet || !obzet->self_active() || !m_selectionItem) return;
  UpdatePosition();
  if (const auto* cell = ClientGridCell::Of(m_selectionItem->Cell()); cell && m_heightLevelDisplay)
    m_heightLevelDisplay->Update(*cell, blockingCells, lowering);
}

void CellHighlight::EnableInfoHeightLevels(bool enable) {
  if (!m_heightLevelDisplay) return;
  m_heightLevelDisplay->SetEnable(enable);
  // Refreshes at once instead of waiting for the next frame step, with no blocking cells and not
  // lowering.
  if (m_selectionItem)
    if (const auto* cell = ClientGridCell::Of(m_selectionItem->Cell()))
      m_heightLevelDisplay->Update(*cell, nullptr, false);
}

void CellHighlight::ShowBlockingCells(const ClientGridCell* forCell) {
  if (m_heightLevelDisplay) m_heightLevelDisplay->ShowBlockingCells(forCell);
}

void CellHighlight::UpdatePosition() {
  engine::SceneObject* obzet = m_obzet.get();
  const auto* cell = m_selectionItem ? ClientGridCell::Of(m_selectionItem->Cell()) : nullptr;
  if (!obzet || !cell) return;
  engine::Vector3 p = cell->Position;
  // Replaces the ground height with the pool's, plus 1: Position.y 20, Height 20 and a pool at 26
  // give 27, just above the water.
  if (cell->HasWater()) p.y += cell->WaterPoolHeight() - cell->Height() + 1.0f;
  obzet->transform().set_local_scale(engine::Vector3::one());
  obzet->transform().set_position(p + engine::Vector3{0, kHighlightRaise, 0});
  if (engine::SceneObject* diamond = m_diamond.get()) {
    // Read after the parent has moved, so x and z already belong to the new cell. The height
    // starts from p.y and not from the raised parent: with p.y 27 and a raise of 30 the diamond is
    // at 57, while the object stands at 78.5.
    const engine::Vector3 at = diamond->transform().position();
    const ClientRealmUISetup* settings = Settings();
    const float raise = settings ? settings->HexSelectionHeight(cell->CellType) : 0.0f;
    diamond->transform().set_position({at.x, p.y + raise, at.z});
  }
}

void CellHighlight::Destroy() {
  // HeightLevels() returns null from here on, which is why the other methods test the pointer
  // before using it.
  if (m_heightLevelDisplay) m_heightLevelDisplay->Destroy();
  m_heightLevelDisplay.reset();
  if (engine::SceneObject* obzet = m_obzet.get()) engine::destroy(obzet);
  m_obzet = {};
  m_diamond = {};
}

// ---- the registry --------------------------------------------------------------------------------------

const std::array<engine::Vector3, 4> HighlightRenderer::MasterVerts = {
    engine::Vector3{-0.5f / 0.866f, -2, 0}, engine::Vector3{-0.5f / 0.866f, 2, 0},
    engine::Vector3{0.5f / 0.866f, 2, 0}, engine::Vector3{0.5f / 0.866f, -2, 0}};
// Two triangles sharing the diagonal from corner 0 to corner 2. The indices count from a wall's
// own first vertex, so BuildGeometry adds an offset.
const std::array<uint32_t, 6> HighlightRenderer::MasterTris = {0, 1, 2, 0, 2, 3};
const std::array<engine::Vector2, 4> HighlightRenderer::MasterUVs = {
    engine::Vector2{0, 0}, engine::Vector2{0, 1}, engine::Vector2{1, 1}, engine::Vector2{1, 0}};

CellHighlight* HighlightRenderer::CreateCellHighlight() {
  const ClientRealmUISetup* settings = Settings();
  engine::SceneObject* obzet = nullptr;
  if (settings && settings->SelectedCellHighlightModel) obzet = engine::instantiate(*settings->SelectedCellHighlightModel);
  // Without a model the entry is still made, so the caller gets a usable pointer whose Obzet() is
  // null. Holding each highlight by unique_ptr keeps that pointer valid when the vector grows.
  ms_cellHighlights.push_back(std::make_unique<CellHighlight>(obzet));
  return ms_cellHighlights.back().get();
}

CellHighlight* HighlightRenderer::CreateCellHighlight(const ClientGridCell*) { return CreateCellHighlight(); }

void HighlightRenderer::RemoveCellHighlight(CellHighlight* highlight) {
  if (!highlight) return;
  // CellHighlight declares no destructor that removes its scene object, so this has to come before
  // the entry is erased. The caller's pointer is invalid afterwards.
  highlight->Destroy();
  std::erase_if(ms_cellHighlights, [&](const auto& kept) { return kept.get() == highlight; });
}

void HighlightRenderer::Destroy() {
  // Pointers held in an AreaFillHighlight also die here, so fills have to be removed before this
  // call.
  for (const auto& highlight : ms_cellHighlights) highlight->Destroy();
  ms_cellHighlights.clear();
}

std::unique_ptr<AreaFillHighlight> HighlightRenderer::CreateAreaFillHighlight(
    const std::vector<VorudizovEdade::GridCell*>& cells, engine::Color) {
  // The caller owns the fill, but the registry owns its cell highlights: dropping the fill alone
  // leaves them in the list. CellHighlights[i] belongs to Cells[i].
  auto fill = std::make_unique<AreaFillHighlight>();
  fill->Cells = cells;
  for (size_t i = 0; i < cells.size(); ++i) fill->CellHighlights.push_back(CreateCellHighlight());
  return fill;
}

void HighlightRenderer::RemoveAreaFillHighlight(AreaFillHighlight& fill) {
  for (CellHighlight* highlight : fill.CellHighlights) RemoveCellHighlight(highlight);
  fill.CellHighlights.clear();
}

AreaOutlineHighlight* HighlightRenderer::CreateAreaOutlineHighlight(const CellDistances& cellDistancePairs) {
  std::vector<int32_t> masks;
  masks.reserve(cellDistancePairs.size());
  for (const auto& [cell, distance] : cellDistancePairs) {
    int32_t mask = 0;
    for (int32_t d = 0; d < 6; ++d) {
      VorudizovEdade::GridCell* neighbour = cell->Neighbours()[d];
      // A bit is set where the set ends. A cell whose neighbours in the set lie in directions 0
      // and 3 gets 63 - 1 - 8 = 54, so walls on sides 1, 2, 4 and 5.
      if (!neighbour || !cellDistancePairs.contains(neighbour)) mask |= 1 << d;
    }
    masks.push_back(mask);
  }
  return BuildGeometry(cellDistancePairs, masks);
}

AreaOutlineHighlight* HighlightRenderer::BuildGeometry(const CellDistances& cellDistancePairs,
                                                       const std::vector<int32_t>& edgeMasks) {
  const ClientTerrainSetup* terrain = ClientRealm::TerrainSettings().get();
  const float w = terrain ? terrain->CellTotalWidth : ClientTerrainSetup{}.CellTotalWidth;
  std::vector<engine::Vector3> vertices;
  std::vector<uint32_t> triangles;
  std::vector<engine::Vector2> uvs;
  size_t i = 0;
  for (const auto& [cell, distance] : cellDistancePairs) {
    const int32_t mask = i < edgeMasks.size() ? edgeMasks[i] : 0;
    // Advanced before the cell can be skipped; otherwise each later cell would take its
    // predecessor's mask. Masks pair with cells purely by the map's iteration order.
    ++i;
    const auto* client = ClientGridCell::Of(cell);
    if (!client) continue;
    for (int32_t d = 0; d < 6; ++d) {
      if (!(mask & (1 << d))) continue;
      // Taken before the four corners are added: the third wall has base 8 and the triangles 8, 9,
      // 10 and 8, 10, 11.
      const auto base = static_cast<uint32_t>(vertices.size());
      for (uint32_t t : MasterTris) triangles.push_back(base + t);
      // Turns the wall at right angles to its direction: d = 0 gives a = 90 and along = (0, 0,
      // -1), across (1, 0, 0). With w = 2 that wall runs from z +0.577 to -0.577 at x = 1, and the
      // wall of d = 1 ends at the same corner (1, 0.577), so neighbouring walls close up.
      const float a = (90.0f - 60.0f * static_cast<float>(d)) * std::numbers::pi_v<float> / 180.0f;
      const engine::Vector3 along{std::cos(a), 0, -std::sin(a)};
      const engine::Vector3 out = DirectionVector(d) * (w / 2);
      for (const engine::Vector3& m : MasterVerts)
        vertices.push_back(client->Position + out + along * (m.x * w / 2) + engine::Vector3{0, m.y, 0});
      for (const engine::Vector2& uv : MasterUVs) uvs.push_back(uv);
    }
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->set_vertices(std::move(vertices));
  mesh->set_triangles(std::move(triangles));
  mesh->set_uv(std::move(uvs));
  // Needs the vertices in place; the bounds also set the object's height further down.
  mesh->recalculate_bounds();
  mesh->recalculate_normals();

  // The number is the current count plus one, so it can come back after a removal; do not use the
  // name as a key.
  engine::SceneObject& object =
      engine::SceneObject::create("Highlight_" + std::to_string(ms_areaHighlights.size() + 1));
  object.add_component<engine::MeshHolder>().shared_mesh = mesh;
  auto& renderer = object.add_component<engine::MeshRenderer>();
  if (const ClientRealmUISetup* settings = Settings(); settings && settings->AreaHighlightMaterial)
    renderer.set_shared_material(settings->AreaHighlightMaterial);
  renderer.cast_shadows = engine::ShadowCasting::off;
  renderer.receive_shadows = false;
  // Corners reach 2 below and above each cell's position. On level ground the mesh is 4 high and
  // is lifted by 2, so the walls stand on the ground; cells 6 apart in height make it 10 high and
  // lift it by 5.
  object.transform().set_position({0, mesh->bounds().size().y * 0.5f, 0});

  auto outline = std::make_unique<AreaOutlineHighlight>();
  for (const auto& [cell, distance] : cellDistancePairs) outline->Cells.push_back(cell);
  outline->Obzet = engine::Handle<engine::SceneObject>(&object);
  ms_areaHighlights.push_back(std::move(outline));
  return ms_areaHighlights.back().get();
}

void HighlightRenderer::RemoveAreaOutlineHighlight(AreaOutlineHighlight* outline) {
  if (!outline) return;
  // The scene object may already be gone, in which case just the entry is dropped.
  if (engine::SceneObject* object = outline->Obzet.get()) engine::destroy(object);
  std::erase_if(ms_areaHighlights, [&](const auto& kept) { return kept.get() == outline; });
}

engine::Color HighlightRenderer::TutorialHighlightColour(const std::vector<HighlightColorSequence>& sequence,
                                                         float time) {
  float total = 0;
  for (const HighlightColorSequence& step : sequence) total += step.TweenTime;
  // A zero total would make fmod return NaN, so it ends here together with the empty sequence.
  if (sequence.empty() || !(total > 0)) return engine::Color::white();
  // The sequence loops. With steps of 1 and 3 seconds, time 9.5 leaves 1.5, which is 0.5 into the
  // second step; time -1 becomes 3, which is 2 into it.
  float t = std::fmod(time, total);
  if (t < 0) t += total;
  for (const HighlightColorSequence& step : sequence) {
    // The test for the last step catches a remainder left by rounding, and the min below keeps the
    // blend from passing ColorB. A step of zero length is passed over unless it is the last, where
    // f is 1 and nothing is divided by zero.
    if (t < step.TweenTime || &step == &sequence.back()) {
      const float f = step.TweenTime > 0 ? std::min(t / step.TweenTime, 1.0f) : 1.0f;
      engine::Color c{step.ColorA.r + (step.ColorB.r - step.ColorA.r) * f,
                      step.ColorA.g + (step.ColorB.g - step.ColorA.g) * f,
                      step.ColorA.b + (step.ColorB.b - step.ColorA.b) * f, 1.0f};
      return c;
    }
    t -= step.TweenTime;
  }
  return engine::Color::white();
}

}  // namespace ZarizadirEzoder
