/*
 * Sets up the section grid and the renderers over a client grid and passes state messages, frames
 * and season changes on to them. Sections are owned by the array here but mostly reached through
 * the lists of their regions, so updates can leave closed regions out. A season change takes two
 * calls, ClearSeason and then ChangeSeason, and some renderers are null in between. The
 * ground-height and light values and the current grid are static: the renderer made last sets them
 * for everyone, and HeightCorrect and AjustOrientationAtTerrain work from them without an
 * instance. Destroy must run while the grid still lives, since it clears pointers held by cells
 * and regions.
 */
#include "render/scene/RealmRendering.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/render/light.h"
#include "engine/render/shader.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/grid/ClientRegionGrid.h"
#include "shell/Client.h"

namespace ZarizadirEzoder {

namespace {

// The project's layer numbers; a layer the project lacks is the default one.
int32_t LayerNamed(const char* name) { return std::max(0, engine::Layers::index(name)); }

VorudizovEdade::ClientRegionGrid& ClientRegionsOf(ClientHexGrid& grid) {
  auto* regions = VorudizovEdade::ClientRegionGrid::Of(&grid.RegionGrid);
  // The constructor calls this while initialising its members, so a wrong grid fails before any
  // section or renderer is made and before the static values change.
  if (!regions) throw std::logic_error("the realm renderer needs the client region grid");
  return *regions;
}

// Rounds up for a non-negative count and a positive divisor: 23 cells in sections of 5 give (23 +
// 4) / 5 = 5.
int32_t CeilDiv(int32_t a, int32_t b) { return (a + b - 1) / b; }

}  // namespace

int32_t RealmRendering::DefaultLayer() { return LayerNamed("Default"); }
int32_t RealmRendering::ReflectionLayer() { return LayerNamed("Reflection"); }
int32_t RealmRendering::TerrainLayer() { return LayerNamed("Terrain"); }
int32_t RealmRendering::ParticlesLayer() { return LayerNamed("Particles"); }
int32_t RealmRendering::WaterLayer() { return LayerNamed("Water"); }
int32_t RealmRendering::NoViewLayer() { return LayerNamed("NoView"); }

bool RealmRendering::WaterReflectionOn() {
  const auto* quality = Client::PlatformQualitySettings();
  return quality && quality->WaterReflection;
}

bool RealmRendering::WheatHighQualityOn() {
  const auto* quality = Client::PlatformQualitySettings();
  return quality && quality->WheatHighQuality;
}

bool RealmRendering::GrassLowQA() {
  const auto* quality = Client::PlatformQualitySettings();
  // Without client settings the answer comes from default-made settings, whereas the two switches
  // above answer false.
  return quality ? quality->GrassLowQA() : PlatformQualitySettings().GrassLowQA();
}

RealmRendering::RealmRendering(engine::Light* light, ClientHexGrid& hexGrid, engine::SceneObject* effectsGroup,
                               ClientRealmSetup* realmSettings, std::unique_ptr<RealmRenderersFactory> renderers)
    : m_hexGrid(hexGrid),
      m_regions(ClientRegionsOf(hexGrid)),
      m_factory(renderers ? std::move(renderers) : std::make_unique<RealmRenderersFactory>()) {
  // 1.
  PhyInit(hexGrid);
  m_effectsGroup = effectsGroup;
  // 2. The largest size from the setting down that divides both counts.
  const int32_t wanted = realmSettings ? realmSettings->RenderSectionCellCountX : 5;
  // A setting of zero or less becomes 1, which also keeps the remainder below from dividing by
  // zero. For 30 by 20 cells and a setting of 6, 6 fails on 20 and 5 divides both; 1 always fits,
  // so the loop ends.
  int32_t size = std::max(1, wanted);
  while (size > 1 && (hexGrid.CellCountX % size != 0 || hexGrid.CellCountY % size != 0)) --size;
  if (realmSettings && size != realmSettings->RenderSectionCellCountX) realmSettings->RenderSectionCellCountX = size;
  // 3.
  m_light = light;
  // HeightCorrect reads this static pointer, so it answers for the grid of the renderer made last.
  ms_hexGrid = &hexGrid;
  m_sectionSize = size;
  LightSetup(light);
  // 4.
  m_columns = CeilDiv(hexGrid.CellCountX, size);
  m_rows = CeilDiv(hexGrid.CellCountY, size);
  m_sections.resize(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows));
  // 5.
  m_townRenderer = m_factory->CreateTown(*this);
  // The town and vegetation renderers exist before the sections, the others do not. A section's
  // constructor receives this object but must not use the terrain, water or other renderers yet.
  m_vegetationRenderer = m_factory->CreateVegetation(*this);
  // 6.
  for (int32_t y = 0; y < m_rows; ++y) {
    for (int32_t x = 0; x < m_columns; ++x) {
      std::vector<ClientGridCell*> cells;
      for (int32_t row = y * size; row < std::min(hexGrid.CellCountY, (y + 1) * size); ++row)
        for (int32_t column = x * size; column < std::min(hexGrid.CellCountX, (x + 1) * size); ++column)
          cells.push_back(hexGrid.Cell(column, row));
      // The list runs from the last cell to the first: a 2 by 2 section at the origin holds (1,1),
      // (0,1), (1,0), (0,0).
      std::reverse(cells.begin(), cells.end());
      // The section's lowest corner cell decides the region for the whole section. Without a
      // region there, the section is kept in the array but entered in no region's list.
      auto* region = static_cast<ClientRegion*>(m_regions.GetRegionFromCellCoordinates(x * size, y * size));
      auto section = std::make_unique<RealmRenderingSection>(x, y, size, *this, std::move(cells), region);
      // The region gets a plain pointer while m_sections keeps the ownership; Destroy empties
      // these lists before it frees the sections.
      if (region) region->RenderSections.push_back(section.get());
      m_sections[static_cast<size_t>(x + y * m_columns)] = std::move(section);
    }
  }
  // 7.
  if (const auto* quality = Client::PlatformQualitySettings(); quality && quality->WaterReflection) {
    // Each layer number becomes one bit: layers 8 and 9 would give 256 + 512 = 768.
    const uint32_t mask = (1u << ReflectionLayer()) + (1u << NoViewLayer());
    m_surfaceReflectionLevels = m_factory->CreateReflections(*this, 5, quality->WaterReflectionTextureSize, mask);
  }
  // 8.
  m_terrainRenderer = m_factory->CreateTerrain(*this, size);
  m_waterRenderer = m_factory->CreateWater(*this, effectsGroup);
  m_cloudRenderer = m_factory->CreateClouds(*this, effectsGroup);
  m_cloudShadow = m_factory->CreateCloudShadow(*this, effectsGroup);
  m_bankContourRenderer = m_factory->CreateBankContour(*this);
  m_wetlandRenderer = m_factory->CreateWetland(*this);
  m_wheatRenderer = m_factory->CreateWheat(*this);
  m_perimeterRenderer = m_factory->CreatePerimeter(*this);
  m_waterLiliesRenderer = m_factory->CreateWaterLilies(*this);
  // 9.
  SetGlobalShaderVariables();
}

// Without Destroy the grid may already be gone: nothing of it is touched.
RealmRendering::~RealmRendering() {
  // A renderer made later may have put its own grid here, and that one must stay.
  if (ms_hexGrid == &m_hexGrid) ms_hexGrid = nullptr;
}

void RealmRendering::PhyInit(const ClientHexGrid& grid) {
  const ClientTerrainSetup& terrain = grid.TerrainSetup();
  // Both radii are widened by a tenth. LenI turns the distance past the inner radius into a share
  // of the gap between two inner circles. With an inner radius of 4 and a total width of 10,
  // InnerRadius is 4.4, the gap is 10 - 8.8 = 1.2 and LenI is about 0.833. The total width must
  // exceed twice the widened radius, or LenI is infinite or negative.
  PhyCell::InnerRadius = terrain.CellInnerRadius() * 1.1f;
  PhyCell::OuterRadius = terrain.CellRadius() * 1.1f;
  PhyCell::InnerRadius2 = PhyCell::InnerRadius * PhyCell::InnerRadius;
  PhyCell::OuterRadius2 = PhyCell::OuterRadius * PhyCell::OuterRadius;
  PhyCell::LenI = 1.0f / (terrain.CellTotalWidth - 2.0f * PhyCell::InnerRadius);
}

void RealmRendering::LightSetup(engine::Light* light) {
  if (light) {
    // The direction is negated, so LightDir points against the light's forward axis. Without a
    // light, the direction and colour of the previous setup remain, while the ambient values below
    // are still refreshed.
    LightInfo::LightDir = -light->scene_object()->transform().forward();
    const engine::Color c = light->color;
    const float i = light->intensity;
    LightInfo::LightColour = engine::Color(c.r * i, c.g * i, c.b * i, c.a * i);
  }
  LightInfo::AmbientColour = engine::RenderSettings::current().ambient_light;
  // The ambient alpha is spread over all four channels: an alpha of 0.5 gives (0.5, 0.5, 0.5,
  // 0.5).
  const float a = LightInfo::AmbientColour.a;
  LightInfo::AmbientBaseColour = engine::Color(a, a, a, a);
}

void RealmRendering::SetGlobalShaderVariables() {
  const ClientWindSetup* wind = ClientRealm::WindSettings().get();
  // Without wind settings the shader globals keep whatever values they had.
  if (!wind) return;
  engine::Shader::set_global_float("_WindStrength", wind->WindStrength);
  engine::Shader::set_global_float("_WindVelocity", wind->WindVelocity);
  engine::Shader::set_global_float("_WindMacroScale", wind->WindMacroScale / 1000.0f);
  engine::Shader::set_global_float("_WindMicroScale", wind->WindMicroScale);
}

void RealmRendering::DisplayCellsAlreadyRead() {
  for (int32_t y = 0; y < m_hexGrid.CellCountY; ++y)
    for (int32_t x = 0; x < m_hexGrid.CellCountX; ++x) {
      ClientGridCell* cell = m_hexGrid.Cell(x, y);
      if (!cell || cell->CellType == ::GridCellType::None) continue;
      // The previous state is passed as type None with zeros and false flags, so the section
      // treats the cell as one that has just appeared.
      if (auto* section = RealmRenderingSection::SectionOf(*cell))
        section->OnCellChanged(*cell, ::GridCellType::None, 0, 0, 0, 0, false, false, false);
    }
}

RealmRenderingSection& RealmRendering::GetSection(int32_t x, int32_t y) const {
  // Sections lie row by row: with 4 columns, section (1, 2) is at 1 + 2 * 4 = 9.
  return *m_sections[static_cast<size_t>(x + y * m_columns)];
}

RealmRenderingSection* RealmRendering::TryGetSection(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= m_columns || y >= m_rows) return nullptr;
  return m_sections[static_cast<size_t>(x + y * m_columns)].get();
}

ITerrainMasterGrid* RealmRendering::MasterGrid() const { return m_hexGrid.TerrainMasterGrid(); }

// Sections are reached through their regions, so one whose corner cell has no region is not
// visited.
template <class F>
void RealmRendering::ForEachSectionByRegion(F&& f) {
  for (auto& region : m_regions.Regions)
    for (RealmRenderingSection* section : static_cast<ClientRegion*>(region.get())->RenderSections) f(*section);
}

void RealmRendering::Update(const CellSet* changedCells) {
  ++m_statistics.Updates;
  m_waterRenderer->UpdateAlign();
  m_perimeterRenderer->UpdatePerimeters(changedCells);
  for (auto& owned : m_regions.Regions) {
    auto* region = static_cast<ClientRegion*>(owned.get());
    // Only regions that opened or closed since the last Update pass this test. Their water is
    // marked before the loops below, so a region that has just opened is redrawn in this same
    // call.
    if (region->IsOpen == region->PrevOpen) continue;
    region->PrevOpen = region->IsOpen;
    for (VorudizovEdade::GridCell* cell : region->Cells) {
      auto* clientCell = static_cast<ClientGridCell*>(cell);
      if (auto* section = RealmRenderingSection::SectionOf(*clientCell))
        section->SetWaterDirty(clientCell);
    }
  }
  // Terrain and water of all open regions are finished before any section does its Other work in
  // the next loop. Joining the loops would let that work run next to sections that are still out
  // of date. Sections of closed regions are passed over in both.
  for (auto& owned : m_regions.Regions) {
    auto* region = static_cast<ClientRegion*>(owned.get());
    if (!region->IsOpen) continue;
    for (RealmRenderingSection* section : region->RenderSections) {
      section->Update(RealmRenderingSection::UpdateType::Terrain);
      section->Update(RealmRenderingSection::UpdateType::Water);
    }
  }
  for (auto& owned : m_regions.Regions) {
    auto* region = static_cast<ClientRegion*>(owned.get());
    if (!region->IsOpen) continue;
    for (RealmRenderingSection* section : region->RenderSections) section->Update(RealmRenderingSection::UpdateType::Other);
  }
  m_waterRenderer->UpdateWaves();
}

void RealmRendering::FrameStep() {
  // The cloud shadow is null between ClearSeason and ChangeSeason, while the terrain and perimeter
  // renderers stay through a season change and need no test.
  if (m_cloudShadow) m_cloudShadow->FrameSteap();
  m_terrainRenderer->FrameStep();
  m_perimeterRenderer->Update();
  // The reflections are made once, in the constructor, so the second test covers a quality setting
  // that is switched off later.
  if (m_surfaceReflectionLevels && WaterReflectionOn()) m_surfaceReflectionLevels->DirtyAll();
}

void RealmRendering::UpdateDirtyBatches() {
  for (int32_t x = 0; x < m_columns; ++x)
    for (int32_t y = 0; y < m_rows; ++y) {
      RealmRenderingSection& section = GetSection(x, y);
      // Unlike Update, this does not ask whether the region is open, and it also reaches sections
      // without a region.
      if (section.DirtyBatches()) section.Update(RealmRenderingSection::UpdateType::Other);
    }
}

void RealmRendering::ClearSeason() {
  // The sections are cleared first, while the renderers they work with still exist.
  ForEachSectionByRegion([](RealmRenderingSection& section) { section.Clear(); });
  if (m_townRenderer) m_townRenderer->Destroy();
  m_townRenderer.reset();
  if (m_vegetationRenderer) m_vegetationRenderer->Destroy();
  m_vegetationRenderer.reset();
  m_bankContourRenderer.reset();
  if (m_waterLiliesRenderer) m_waterLiliesRenderer->Destroy();
  m_waterLiliesRenderer.reset();
  if (m_cloudShadow) m_cloudShadow->Destroy();
  m_cloudShadow.reset();
  // These three are emptied but not released, and ChangeSeason does not make them again. Their
  // Destroy has to bear a second call, because the realm's own Destroy calls it once more.
  m_waterRenderer->Destroy();
  m_wetlandRenderer->Destroy();
  m_wheatRenderer->Destroy();
  ClearBatchMaterials();
}

// Expects ClearSeason to have run: the assignments below replace the old renderers without calling
// their Destroy.
void RealmRendering::ChangeSeason(engine::Light* light) {
  m_light = light;
  // The light values are set before the new renderers are made, so these can read the new season's
  // light from the start.
  LightSetup(light);
  m_townRenderer = m_factory->CreateTown(*this);
  m_vegetationRenderer = m_factory->CreateVegetation(*this);
  m_bankContourRenderer = m_factory->CreateBankContour(*this);
  m_waterLiliesRenderer = m_factory->CreateWaterLilies(*this);
  m_cloudShadow = m_factory->CreateCloudShadow(*this, m_effectsGroup);
  m_cloudRenderer->SeasonChange();
  // The sections change batchers after the new town and vegetation renderers are in place, since
  // the earlier ones are gone.
  ForEachSectionByRegion([](RealmRenderingSection& section) { section.ChangeBatchers(); });
  m_terrainRenderer->ChangeSeason();
  m_perimeterRenderer->ChangeSeason();
}

void RealmRendering::Destroy() {
  if (m_destroyed) return;
  // The flag makes a second call return at once; the terrain, water and other lasting renderers
  // are null after this.
  m_destroyed = true;
  // Sections go through their own Destroy before the renderers are taken away, but the objects
  // live until m_sections is cleared below.
  ForEachSectionByRegion([](RealmRenderingSection& section) { section.Destroy(); });
  if (m_townRenderer) m_townRenderer->Destroy();
  if (m_vegetationRenderer) m_vegetationRenderer->Destroy();
  if (m_wetlandRenderer) m_wetlandRenderer->Destroy();
  if (m_wheatRenderer) m_wheatRenderer->Destroy();
  if (m_waterLiliesRenderer) m_waterLiliesRenderer->Destroy();
  if (m_waterRenderer) m_waterRenderer->Destroy();
  if (m_cloudRenderer) m_cloudRenderer->Destroy();
  if (m_perimeterRenderer) m_perimeterRenderer->Destroy();
  m_townRenderer.reset();
  m_vegetationRenderer.reset();
  m_wetlandRenderer.reset();
  m_wheatRenderer.reset();
  m_bankContourRenderer.reset();
  m_waterLiliesRenderer.reset();
  m_waterRenderer.reset();
  m_cloudRenderer.reset();
  m_terrainRenderer.reset();
  if (m_cloudShadow) m_cloudShadow->Destroy();
  m_cloudShadow.reset();
  if (m_surfaceReflectionLevels) m_surfaceReflectionLevels->Destroy();
  m_surfaceReflectionLevels.reset();
  // The cells stop naming the sections before the sections go.
  for (auto& section : m_sections)
    if (section)
      for (ClientGridCell* cell : section->Cells())
        if (cell && cell->RenderingSection == section.get()) cell->RenderingSection = nullptr;
  // The regions outlive the sections, so their plain pointers are dropped before the sections are
  // freed.
  for (auto& region : m_regions.Regions) static_cast<ClientRegion*>(region.get())->RenderSections.clear();
  m_sections.clear();
  if (ms_hexGrid == &m_hexGrid) ms_hexGrid = nullptr;
  ClearBatchMaterials();
}

void RealmRendering::OnCellLocksUpdated() {
  // Between ClearSeason and ChangeSeason there is no vegetation renderer, and the notice is
  // dropped.
  if (m_vegetationRenderer) m_vegetationRenderer->OnCellLocksUpdated();
}

bool RealmRendering::HeightCorrect(engine::Vector3& position) {
  if (!ms_hexGrid) return false;
  ClientGridCell* cell = ms_hexGrid->GetCell(position);
  if (!cell) return false;
  const engine::Vector3 centre = cell->Position2D;
  // The second component of this vector holds the z distance, as heights play no part in finding
  // the cell's edge.
  const engine::Vector2 d(position.x - centre.x, position.z - centre.z);
  float h = cell->Height();
  // Inside the inner circle the ground is flat and takes the cell's own height.
  if (d.sqr_magnitude() < PhyCell::InnerRadius2) {
    position.y = h;
    return true;
  }
  for (VorudizovEdade::GridCell* neighbour : cell->NeighboursList()) {
    auto* other = static_cast<ClientGridCell*>(neighbour);
    const float height = other->Height();
    // A neighbour level with the current height needs no blending. That height may already include
    // an earlier neighbour, since h is carried through the loop.
    if (height == h) continue;
    const engine::Vector2 toPoint(position.x - other->Position2D.x, position.z - other->Position2D.z);
    // The neighbour counts only if the point also lies within the outer radius of its centre.
    if (toPoint.sqr_magnitude() >= PhyCell::OuterRadius2) continue;
    const engine::Vector2 axis =
        engine::Vector2(other->Position2D.x - centre.x, other->Position2D.z - centre.z).normalized();
    // The distance from the cell's centre measured along the line to the neighbour's centre.
    float t = axis.x * d.x + axis.y * d.y;
    if (t >= PhyCell::InnerRadius) {
      // With an inner radius of 4.4 and centres 10 apart, a point halfway has t = 5, which becomes
      // 0.6 * 0.833 = 0.5. Heights of 2 and 4 then give 3, and coming from the other cell gives 3
      // too, so the ground has no step at the border.
      t = (t - PhyCell::InnerRadius) * PhyCell::LenI;
      h = height * t + h * (1.0f - t);
    }
  }
  position.y = h;
  return true;
}

// The point should already lie on the ground, for instance through HeightCorrect, because its
// height is compared as it stands with four samples one unit away. The height may be lowered on
// return.
engine::Vector2 RealmRendering::AjustOrientationAtTerrain(engine::Vector3& position) {
  static const engine::Vector3 kDirections[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  engine::Vector3 samples[4];
  float c[4];
  float a[4];
  for (int i = 0; i < 4; ++i) {
    samples[i] = position + kDirections[i];
    // The result is not checked: a sample off the grid keeps the point's height and so counts as
    // level, with an angle of zero.
    HeightCorrect(samples[i]);
    const engine::Vector3 v = (samples[i] - position).normalized();
    c[i] = engine::dot(v, kDirections[i]);
    // Rounding can push the cosine slightly past 1, for which acos would return NaN.
    a[i] = std::acos(std::clamp(c[i], -1.0f, 1.0f));
  }
  float slopeX = 0.0f;
  // The two opposite samples give half the slope each. Ground rising one unit per unit of x gives
  // 0.785 on both sides, and the halves add up to 0.785. On an even ridge or hollow they have
  // opposite signs and cancel out.
  slopeX += samples[0].y > position.y ? 0.5f * a[0] : -0.5f * a[0];
  slopeX += samples[1].y < position.y ? 0.5f * a[1] : -0.5f * a[1];
  float slopeZ = 0.0f;
  slopeZ += samples[2].y < position.y ? 0.5f * a[2] : -0.5f * a[2];
  slopeZ += samples[3].y > position.y ? 0.5f * a[3] : -0.5f * a[3];
  // Different steepness on the two sides means that the ground bends here, and the point sinks by
  // 0.5. Level on one side and 45 degrees on the other gives cosines of 1 and 0.707, well over the
  // limit. With a bend along both axes it sinks by 1 in total.
  if (std::abs(std::abs(c[0]) - std::abs(c[1])) > 0.01f) position.y -= 0.5f;
  if (std::abs(std::abs(c[2]) - std::abs(c[3])) > 0.01f) position.y -= 0.5f;
  return {slopeX, slopeZ};
}

}  // namespace ZarizadirEzoder
