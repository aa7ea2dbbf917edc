/*
 * Builds the visible water from the pools: one mesh of hexagon rings per section and pool, with
 * shore rings and waterfall models, and wave renderers per pool. RealmWaterRendering keeps pools
 * and sections in step, WaterSection sorts its cells by pool index into WaterMesh objects, and a
 * mesh collects its rings in temporary lists before moving them into the engine mesh. UpdateAlign
 * has to run before UpdateSection, because the meshes compare aligned levels, and UpdateWaves
 * last, because it acts on the Dirty flag and then clears it.
 */
#include "render/terrain/WaterRendering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "render/scene/RealmCamera.h"
#include "render/scene/RealmRendering.h"
#include "render/scene/RealmRenderingSection.h"
#include "render/scene/ReferencePositions.h"
#include "render/terrain/HexRingMesh.h"
#include "render/terrain/SeaWavesRenderer.h"
#include "render/terrain/SurfaceReflection.h"
#include "render/terrain/TerrainMasterGrid.h"
#include "shell/Client.h"
#include "ui/framework/ObzetHelpers.h"

namespace ZarizadirEzoder {

using VorudizovEdade::GridCell;
using Quality = PlatformQualitySettings;

namespace {

constexpr float kPi = 3.14159265358979f;

// Looks the settings up on each call, so values loaded later replace the defaults without any
// notification.
const ClientWaterSetup& Water() {
  static const ClientWaterSetup defaults;
  const ClientWaterSetup* loaded = ClientRealm::WaterSettings().get();
  return loaded ? *loaded : defaults;
}

const ClientWaterSetupQuality& WaterQuality() {
  static const ClientWaterSetupQuality defaults;
  const ClientWaterSetupQuality* loaded = ClientRealm::WaterSettingsQuality().get();
  return loaded ? *loaded : defaults;
}

const Quality& PlatformQuality() {
  static const Quality defaults;
  const Quality* loaded = Client::PlatformQualitySettings();
  return loaded ? *loaded : defaults;
}

bool HighWater() { return PlatformQuality().WaterQuality == Quality::WaterQualityType::High; }

ClientGridCell* NeighbourAt(const ClientGridCell& cell, int32_t direction) {
  const auto* neighbours = cell.NeighboursIncludingHardLocked();
  return neighbours ? static_cast<ClientGridCell*>((*neighbours)[direction]) : nullptr;
}

bool HasHarbourDisplay(const ClientGridCell& cell) {
  const ICellStructureDisplay* structure = cell.StructureDisplay();
  return structure && structure->IsHarbourDisplay();
}

// The opening lies opposite the structure's direction: direction 4 gives (4 + 3) % 6 = 1. A cell
// without structure state counts as direction 0 and opens towards 3.
int32_t HarbourOpening(const ClientGridCell& cell) {
  const auto* state = cell.StructureState();
  return ((state ? state->Direction() : 0) + 3) % 6;
}

// Accepts the opening and the direction on either side of it; for opening 0 these are 0, 1 and 5.
// Adding 5 steps one back without a negative remainder.
bool WithinOpening(int32_t d, int32_t opening) {
  return d == opening || d == (opening + 1) % 6 || d == (opening + 5) % 6;
}

// Degrees run from +z towards +x: 0 gives (0, 0, 1) and 90 gives (1, 0, 0).
engine::Vector3 Direction(float degrees) {
  const float r = degrees * kPi / 180.0f;
  return {std::sin(r), 0.0f, std::cos(r)};
}

}  // namespace

namespace WaterDrawing {

bool IsWinter(const ClientHexGrid* grid) {
  const VorudizovEdade::RealmState* state = grid ? grid->RealmState : nullptr;
  return state && state->Season == SeasonType::Winter;
}

float CellLevelHeight(const ClientGridCell& cell) { return cell.Grid().TerrainSetup().CellLevelHeight; }

engine::Vector3 CameraUp() {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->scene_object()->transform().up() : engine::Vector3(0, 1, 0);
}

}  // namespace WaterDrawing

// ---- one pool's surface in one section --------------------------------------------------------

struct WaterMesh::Lists : HexRingLists {};

WaterMesh::WaterMesh(WaterSection& section, int32_t x, int32_t y, int32_t creationNumber,
                     const TerrainMasterGrid& masterGrid, bool isSea, const WaterLevelManager& pools,
                     RealmRendering* realmRendering)
    : IsSea(isSea),
      m_waterSection(section),
      m_terrainMasterGrid(masterGrid),
      m_waterLevelManager(pools),
      m_realmRendering(realmRendering),
      m_x(x),
      m_y(y),
      m_indexPool(creationNumber) {
  // Direction 0 points along +x and each next one turns by 60 degrees. Corner i lies halfway
  // between directions i and i + 1: corner 0 at 60 degrees sits between 90 and 30. CreateWaterfall
  // picks its corner numbers by this rule.
  for (int32_t i = 0; i < 6; ++i) {
    m_waterfallsDir[static_cast<size_t>(i)] = Direction(90.0f - 60.0f * static_cast<float>(i));
    m_waterfallsCornerDir[static_cast<size_t>(i)] = Direction(60.0f - 60.0f * static_cast<float>(i));
  }
  CreateObject();
}

WaterMesh::~WaterMesh() { Destroy(); }

// True when the cell belongs to this mesh's flat surface. Sea cells count whatever their level;
// others must carry exactly this level as their aligned one, so stale alignment would turn
// same-pool neighbours into shores or falls.
bool WaterMesh::HasWater(const ClientGridCell& cell) const {
  return cell.CellType == ::GridCellType::Sea || (cell.HasWater() && cell.GlobalWaterLevelAlign == m_waterLevel);
}

// Means water at a lower aligned level. A sea cell can also meet this test, so CreateMesh asks
// HasWater first.
bool WaterMesh::HasWaterfall(const ClientGridCell& cell) const {
  return cell.HasWater() && cell.GlobalWaterLevelAlign < m_waterLevel;
}

void WaterMesh::CreateObject() {
  engine::SceneObject& object = engine::SceneObject::create("Water " + std::to_string(m_x) + ", " +
                                                            std::to_string(m_y) + ", " + std::to_string(m_indexPool));
  object.layer = RealmRendering::WaterLayer();
  m_mesh = std::make_shared<engine::Mesh>();
  object.add_component<engine::MeshHolder>().shared_mesh = m_mesh;
  const Quality& quality = PlatformQuality();
  if (quality.WaterReflection) object.add_component<SurfaceReflection>();
  auto& renderer = object.add_component<engine::MeshRenderer>();
  renderer.cast_shadows = engine::ShadowCasting::off;

  const ClientWaterSetupQuality& water = WaterQuality();
  const bool high = HighWater();
  if (IsSea) {
    // The mesh gets its own copy of the material, because the shader, speed and texture set below
    // would otherwise change the shared settings asset.
    if (water.SeaWaterMaterial) m_material = std::make_shared<engine::Material>(*water.SeaWaterMaterial);
    if (m_material && high)
      if (auto shader = engine::Shader::find(quality.WaterEdge ? "Tarvo/Water/SeaWaterHQReflectionEdge"
                                                               : "Tarvo/Water/SeaWaterHQReflection"))
        m_material->set_shader(shader);
  } else {
    if (water.WaterMaterial) m_material = std::make_shared<engine::Material>(*water.WaterMaterial);
    if (m_material) {
      m_material->render_queue = RenderQueueFrozenWater;
      const ClientHexGrid* grid = RealmRendering::HexGrid();
      // In winter the material keeps the shader it came with; the high-quality replacement is for
      // the other seasons.
      if (!WaterDrawing::IsWinter(grid) && high)
        if (auto shader = engine::Shader::find(quality.WaterEdge ? "Tarvo/Water/WaterHQReflectionEdge"
                                                                 : "Tarvo/Water/WaterHQReflection"))
          m_material->set_shader(shader);
    }
  }
  // With live reflection off, the sky texture stands in for it and moves at the sky material's
  // speed. With it on, the speed is set to zero. Both materials are asked for the property before
  // it is copied.
  if (m_material && high) {
    engine::Material* sky = water.MaterialSkyReflection.get();
    if (!quality.WaterReflection) {
      if (sky && sky->has_property("_Speed") && m_material->has_property("_Speed"))
        m_material->set_vector("_Speed", sky->get_vector("_Speed"));
      m_material->set_texture("_ReflectionTex", water.TextureSkyReflection);
    } else if (m_material->has_property("_Speed")) {
      m_material->set_vector("_Speed", engine::Vector4(0, 0, 0, 0));
    }
  }
  renderer.set_shared_material(m_material);
  m_object = engine::Handle<engine::SceneObject>(&object);
}

// Appends one hexagon scaled about the cell centre in the horizontal plane: at scale 0.9 a corner
// 10 units out lands 9 units out. The height is absolute. Reflection and shallow go into the first
// texture coordinates, and a fifth of the water count into the second, so a count of 3 is stored
// as 0.6. Returns the index of the ring's first vertex.
int32_t WaterMesh::AddRing(Lists& lists, ClientGridCell& n, engine::Color colour, float reflection, float shallow,
                           float scale, float height) {
  const int32_t start = static_cast<int32_t>(lists.Vertices.size());
  const engine::Vector3 centre = n.Position;
  for (const engine::Vector3& p : m_terrainMasterGrid.GetPolygonFromCell(n)) {
    lists.Vertices.emplace_back(centre.x + (p.x - centre.x) * scale, height, centre.z + (p.z - centre.z) * scale);
    lists.Uv.emplace_back(reflection, shallow);
    lists.Uv2.emplace_back(static_cast<float>(n.WaterCount()) / 5.0f, 0.0f);
    lists.Colours.push_back(colour);
  }
  // Remembers where the ring starts, so that neighbours share its vertices when stitching.
  // CreateMesh checks this entry before it adds a shore ring, which makes the first ring of a
  // shore cell the one that stays.
  lists.Rings[&n] = start;
  return start;
}

int32_t WaterMesh::AddDeepRing(Lists& lists, ClientGridCell& n) {
  const ClientWaterSetupQuality& q = WaterQuality();
  // Share of the lighter deep colour: with a step of 0.1 and a water count of 4, t is 0.6, so 60
  // percent WaterDeepColor and 40 percent WaterDeepColorDeep. The clamp keeps very deep water at
  // the second colour.
  const float t = std::clamp(1.0f - Water().DeepWaterColorStep * static_cast<float>(n.WaterCount()), 0.0f, 1.0f);
  const engine::Color d(q.WaterDeepColor.r * t + q.WaterDeepColorDeep.r * (1 - t),
                        q.WaterDeepColor.g * t + q.WaterDeepColorDeep.g * (1 - t),
                        q.WaterDeepColor.b * t + q.WaterDeepColorDeep.b * (1 - t),
                        q.WaterDeepColor.a * t + q.WaterDeepColorDeep.a * (1 - t));
  // The mixed alpha travels as the reflection value while the vertex alpha stays 1, which also
  // lets RealmEdgeTint blend these vertices.
  return AddRing(lists, n, engine::Color(d.r, d.g, d.b, 1), d.a, 1, Water().WaterDeepScale, WaterHeight);
}

// Gives each corner of a shore ring a direction towards the water beside it, stores the z part for
// the shader and then shifts the ring. Expects a ring already added at the given index.
void WaterMesh::SeaWaterEdge(Lists& lists, ClientGridCell& n, int32_t ring, engine::Vector3 offset) {
  std::array<engine::Vector3, 6> sums{};
  std::array<int32_t, 6> counts{};
  const auto& plain = n.Neighbours();
  for (int32_t k = 0; k < plain.Count(); ++k) {
    const auto* m = static_cast<const ClientGridCell*>(plain[k]);
    if (!m || !m->HasWater()) continue;
    const engine::Vector3 v = (m->Position - n.Position).normalized();
    // Neighbour k touches corners k and k + 1, so a corner gathers the directions of at most two
    // water neighbours, and its count says how many.
    sums[static_cast<size_t>(k)] = sums[static_cast<size_t>(k)] + v;
    sums[static_cast<size_t>((k + 1) % 6)] = sums[static_cast<size_t>((k + 1) % 6)] + v;
    ++counts[static_cast<size_t>(k)];
    ++counts[static_cast<size_t>((k + 1) % 6)];
  }
  for (auto& sum : sums)
    if (sum.sqr_magnitude() > 0) sum = sum.normalized();
  for (size_t i = 0; i < 6; ++i) {
    // A corner with one water neighbour borrows the direction of an adjacent corner with two,
    // which evens out the ends of a shore. With water at neighbours 0 and 1 the counts are 1, 2,
    // 1, and corners 0 and 2 both take the direction of corner 1. Only corners of count 1 are
    // written and only those of count 2 read, so the loop order has no effect.
    if (counts[i] != 1) continue;
    if (counts[(i + 1) % 6] == 2) sums[i] = sums[(i + 1) % 6];
    else if (counts[(i + 5) % 6] == 2) sums[i] = sums[(i + 5) % 6];
  }
  for (size_t i = 0; i < 6; ++i) {
    const size_t v = static_cast<size_t>(ring) + i;
    // Maps -1..1 to 0..1. A corner without water has a zero sum and gets the neutral 0.5.
    lists.Uv2[v].y = sums[i].z * 0.5f + 0.5f;
    lists.Vertices[v] = lists.Vertices[v] + offset;
  }
}

void WaterMesh::RealmEdgeTint(Lists& lists) const {
  const float distance = Water().WaterSeaColorDistance;
  if (!(distance > 0)) {
    // The blend divides by this distance: without a positive one the water
    // keeps its own colours up to the edge.
    // Once per value, not once per mesh rebuild.
    static float logged = std::numeric_limits<float>::quiet_NaN();
    // The stored value starts as NaN, which equals nothing, so the first unusable distance is
    // reported even when it is 0.
    if (!(distance == logged)) {
      engine::log::warning("Water: WaterSeaColorDistance is {}, not positive; no blend into the edge colour", distance);
      logged = distance;
    }
    return;
  }
  const engine::Color edge = WaterQuality().WaterSeaColorSummer;
  auto lerp = [](engine::Color a, engine::Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
  };
  const ClientHexGrid* grid = RealmRendering::HexGrid();
  const VorudizovEdade::RealmState* state = grid ? grid->RealmState : nullptr;
  if (state && state->RealmMode() == RealmModeType::Outpost) {
    const ClientRealmState* client = grid->ClientState();
    const ClientRealmServices* services = client ? client->Services() : nullptr;
    const auto* camera = services ? RealmCamera::Of(services->RealmCamera()) : nullptr;
    if (!camera) return;
    const engine::Bounds limits = camera->GetLimits();
    const engine::Vector3 lo = limits.min();
    const engine::Vector3 hi = limits.max();
    // Weight of the water's own colour along one axis: 0 at a limit, rising to 1 at the blend
    // distance inside it. With limits 0 to 100 and a distance of 20, position 5 gives 0.25 and 50
    // gives 1.
    auto along = [distance](float v, float mn, float mx) {
      if (v < mn + distance) return std::max(0.0f, v - mn) / distance;
      if (v > mx - distance) return std::max(0.0f, mx - v) / distance;
      return 1.0f;
    };
    for (size_t i = 0; i < lists.Vertices.size(); ++i) {
      // Vertices with an alpha below 1 keep their colour.
      if (lists.Colours[i].a < 1) continue;
      const engine::Vector3 v = lists.Vertices[i];
      // Averaging the axes means the middle of a side keeps half of its own colour, (0 + 1) / 2,
      // while a corner where both limits meet turns fully into the edge colour.
      const float t = (along(v.z, lo.z, hi.z) + along(v.x, lo.x, hi.x)) / 2;
      lists.Colours[i] = lerp(edge, lists.Colours[i], t);
    }
    return;
  }
  // Outside the outpost mode only the low z side is blended: with a distance of 40, a vertex at z
  // = 10 keeps a quarter of its own colour. A negative z is clamped to the pure edge colour.
  for (size_t i = 0; i < lists.Vertices.size(); ++i)
    if (lists.Colours[i].a >= 1 && lists.Vertices[i].z < distance)
      lists.Colours[i] = lerp(edge, lists.Colours[i], lists.Vertices[i].z / distance);
}

void WaterMesh::Update(engine::Transform* parent) { CreateMesh(parent); }

// Rebuilds the surface in a fixed order: own rings, links between cells of the same surface,
// harbour shores, remaining shores with their falls, and the edge tint once all vertices exist.
// The cells, m_waterLevel and WaterHeight must be set beforehand.
void WaterMesh::CreateMesh(engine::Transform* parent) {
  engine::SceneObject* object = m_object.get();
  if (!object) return;
  object->transform().set_parent(parent, false);
  const ClientWaterSetup& water = Water();
  const ClientWaterSetupQuality& colours = WaterQuality();
  const Quality& quality = PlatformQuality();
  Lists lists;

  // Own rings: each water cell's hexagon.
  for (ClientGridCell* c : m_waterCells) lists.FillRing(AddDeepRing(lists, *c));

  // Same-level stitching towards directions 0 to 2.
  for (ClientGridCell* c : m_waterCells)
    StitchLinkedNeighbours(
        lists, *c, NeighbourAt, [this](const ClientGridCell& n) { return HasWater(n); },
        [&](ClientGridCell& n) { return AddDeepRing(lists, n); });

  const engine::Vector3 up = WaterDrawing::CameraUp();
  // Lifts a sea shore by the camera's vertical share and moves it against the camera's horizontal
  // up direction. The camera is read while the mesh is built, so a later turn shows only after a
  // rebuild.
  const engine::Vector3 shoreOffset(-up.x, up.y, -up.z);

  // Harbour shores: the harbour's opening keeps its shore in place.
  if (IsSea) {
    // Runs before the general shore pass because a shore cell keeps its first ring. Later, the
    // neighbours in the harbour's opening would already have been shifted like any other shore.
    for (ClientGridCell* c : m_waterCells) {
      if (!HasHarbourDisplay(*c)) continue;
      const int32_t u = HarbourOpening(*c);
      for (int32_t d = 0; d < 6; ++d) {
        ClientGridCell* n = NeighbourAt(*c, d);
        if (!n || HasWater(*n) || n->Height() < WaterHeight || n->HasWater() || lists.Ring(n) >= 0) continue;
        const int32_t ring =
            AddRing(lists, *n, colours.SeaWaterShallowColor, 1, 1, water.SeaWaterEdgeScale, WaterHeight);
        SeaWaterEdge(lists, *n, ring, WithinOpening(d, u) ? engine::Vector3() : shoreOffset);
      }
    }
  }

  // Edge rings around each cell, then the stitching to them.
  for (ClientGridCell* c : m_waterCells) {
    // Ends as 5 when direction 5 has just received a waterfall ring. The second walk then starts
    // as if it had passed that fall, so the corner between directions 5 and 0 is closed as well.
    int32_t w = -1;
    for (int32_t d = 0; d < 6; ++d) {
      ClientGridCell* n = NeighbourAt(*c, d);
      if (!n) continue;
      if (HasWater(*n)) {
        if (lists.Ring(n) < 0) AddDeepRing(lists, *n);
        w = -1;
      } else if (lists.Ring(n) >= 0) {
        w = -1;
      } else if (n->Height() < WaterHeight) {
        const float bankScale =
            water.WaterDeepEdgeScale *
            ((c->IsIce() || !HighWater() || quality.WaterEdge) ? 1.05f : 0.9125f);
        // The order of these cases matters: lower water comes first and gets a ring near this
        // cell's ground instead of the water surface, then castles, then land that drops away or
        // lies behind a town wall. An intact dam falls through to the last case and gets the same
        // bank as a castle.
        if (HasWaterfall(*n)) {
          AddRing(lists, *n, colours.WaterFallColor, 1, 1, water.WaterFallScale, c->Height() - 0.25f);
          w = d;
        } else if (n->IsCastle()) {
          AddRing(lists, *n, colours.WaterBankColor, 1, 1, bankScale, WaterHeight);
          w = -1;
        } else if (n->Height() < c->Height() || c->HasTownWall(n)) {
          AddRing(lists, *n, colours.WaterShallowColor, 0, 0, water.WaterFlyingScale, WaterHeight);
          w = -1;
        } else if (!n->IsType(::GridCellType::Dam) || n->IsRuined()) {
          AddRing(lists, *n, colours.WaterShallowColor, 0, 0, water.WaterShallowEdgeScale, WaterHeight);
          w = -1;
        } else {
          AddRing(lists, *n, colours.WaterBankColor, 1, 1, bankScale, WaterHeight);
          w = -1;
        }
      } else if (!IsSea || n->HasWater()) {
        // The bank reaches a fifth further out where a town wall stands and the edge quality is
        // on.
        const float scale = water.WaterDeepEdgeScale * (quality.WaterEdge && c->HasTownWall(n) ? 1.2f : 1.0f);
        AddRing(lists, *n, colours.WaterBankColor, 1, 1, scale, WaterHeight);
        w = -1;
      } else {
        const int32_t ring =
            AddRing(lists, *n, colours.SeaWaterShallowColor, 1, 1, water.SeaWaterEdgeScale, WaterHeight);
        SeaWaterEdge(lists, *n, ring, shoreOffset);
        w = -1;
      }
    }
    int32_t lastLower = w;
    ClientGridCell* fifth = NeighbourAt(*c, 5);
    // Direction 0 has direction 5 as its predecessor, so the walk begins with that ring, or with
    // -1 when there is none.
    int32_t p = fifth ? lists.Ring(fifth) : -1;
    const int32_t r = lists.Ring(c);
    for (int32_t d = 0; d < 6; ++d) {
      ClientGridCell* n = NeighbourAt(*c, d);
      const int32_t ring = n ? lists.Ring(n) : -1;
      if (ring < 0) {
        lastLower = -1;
        p = -1;
        continue;
      }
      // Each stitch gets the ring of this direction and that of the one before, which meet at a
      // shared corner. A missing ring sets p to -1, so nothing is joined across the gap.
      const int32_t before = p;
      p = ring;
      // Links within the surface were stitched earlier; p has still moved on, so the next shore
      // can join this ring at the corner.
      if (HasWater(*n)) {
        lastLower = -1;
        continue;
      }
      if (HasWaterfall(*n)) {
        CreateWaterfall(*c, d, lastLower, n);
        lastLower = d;
      } else {
        // The first dry neighbour after a run of falls closes the far corner of the last one.
        // Passing water of another level just ends the run.
        if (lastLower != -1 && !n->HasWater()) CreateWaterfall(*c, d, lastLower, NeighbourAt(*c, lastLower));
        lastLower = -1;
      }
      lists.StitchEdge(r, d, p, before);
    }
  }

  RealmEdgeTint(lists);
  lists.MoveInto(*m_mesh);

  if (quality.WaterReflection && m_realmRendering)
    if (auto* reflection = object->get_component<SurfaceReflection>())
      if (auto* levels = dynamic_cast<RealmSurfaceReflectionLevels*>(m_realmRendering->Reflections()))
        if (SurfaceReflectionLevel* level = levels->GetSurfaceByIndex((m_waterLevel - 1) / 5)) {
          // Five water units make one level, so water levels 1 to 5 use index 0 and 6 to 10 index
          // 1. The offset turns the index of the surface found back into units.
          reflection->Level = level;
          reflection->Offset = engine::Vector3(0, 5.0f * static_cast<float>(level->Index()), 0);
        }
}

// Waterfall models hang under the cells' group node, not under this mesh's object, and so are
// destroyed one by one. All handles are emptied, which lets the destructor call this again without
// effect.
void WaterMesh::Destroy() {
  m_material.reset();
  if (m_mesh) m_mesh->clear();
  m_mesh.reset();
  if (engine::SceneObject* object = m_object.get()) engine::destroy(object);
  m_object = nullptr;
  for (auto& waterfall : m_waterfalls)
    if (engine::SceneObject* model = waterfall.get()) engine::destroy(model);
  m_waterfalls.clear();
}

// ---- waterfalls ----------------------------------------------------------------------------------

void WaterMesh::CreateWaterfall(ClientGridCell& c, int32_t i, int32_t j, ClientGridCell* n) {
  const float levelHeight = WaterDrawing::CellLevelHeight(c);
  // Rounds the surface down to whole terrain levels above the cell's base: water at 23 over a base
  // of 10 with a level height of 5 leaves a remainder of 3, so the model goes to 20. A level
  // height of 0 would make fmod return NaN and is bypassed.
  const float h = levelHeight > 0 ? WaterHeight - std::fmod(WaterHeight - c.Position.y, levelHeight) : WaterHeight;
  ClientGridCell* a = nullptr;
  ClientGridCell* b = nullptr;
  int32_t corner = 0;
  ClientGridCell* towards = NeighbourAt(c, i);
  if (towards && towards->HasWater()) {
    if (n) CreateWaterfallStraight(h, c, i, *n);
    corner = (i + 5) % 6;
    // Two neighbouring falls meet in an outer corner, whatever the heights beside them.
    if (j != -1) {
      CreateWaterfallOuter(h, c, corner);
      return;
    }
    a = towards;
    b = NeighbourAt(c, corner);
    if (!b) return;
  } else {
    if (j < 0) return;
    a = NeighbourAt(c, j);
    b = towards;
    corner = j;
  }
  // Height a bank should have to enclose the water: base 10, level height 5 and a water count of 2
  // give 10 + 1 * 3 = 13. A bank within 5 units of that gets the inner corner, a higher or lower
  // one the outer.
  const float expected = c.Position.y + levelHeight / 5.0f * static_cast<float>(c.WaterCount() + 1);
  if (!b || std::abs(b->Position.y - expected) > 5.0f) CreateWaterfallOuter(h, c, corner);
  else CreateWaterfallInner(h, c, a, b);
}

namespace {

engine::Prefab* PickTemplate(const std::vector<ModelTemplate>& templates, const ClientGridCell& c) {
  if (templates.empty()) return nullptr;
  // Choosing by coordinates keeps a cell's model the same through every rebuild: cell (3, 4) with
  // three templates takes index 7 % 3 = 1. The absolute value keeps negative sums from becoming
  // huge indices.
  const size_t index = static_cast<size_t>(std::abs(c.X + c.Y)) % templates.size();
  return templates[index].get();
}

}  // namespace

void WaterMesh::CreateWaterfallStraight(float height, ClientGridCell& c, int32_t i, ClientGridCell& lower) {
  engine::Prefab* prefab = PickTemplate(WaterQuality().WaterfallStraightMoldex, c);
  engine::SceneObject* model = prefab ? engine::instantiate(*prefab) : nullptr;
  if (!model) return;
  model->transform().set_position({c.Position.x, height + Water().WaterfallStraightOffsetHeight, c.Position.z});
  model->transform().set_rotation(engine::Quaternion::look_rotation(m_waterfallsDir[static_cast<size_t>(i)]));
  model->set_name(model->name() + std::to_string(m_waterfalls.size()));
  if (!WaterDrawing::IsWinter(&c.Grid()))
    if (const ClientWaterfallParticlesSetup* particles = ClientRealm::WaterfallParticlesSettings().get()) {
      // The particles need the surface the water falls onto, which belongs to the lower cell's
      // pool. A cell in no pool gets the model without particles.
      const int32_t pool = m_waterLevelManager.GetIndexOfWaterpool(lower);
      if (pool >= 0) {
        const float surface =
            m_waterLevelManager.GetWaterHeight(pool) + (m_waterLevelManager.IsSea(pool) ? 1.5f : 1.125f);
        SetParticle(*particles, *model, lower, surface);
      }
    }
  FinishWaterfall(*model, c);
}

void WaterMesh::CreateWaterfallOuter(float height, ClientGridCell& c, int32_t corner) {
  engine::Prefab* prefab = PickTemplate(WaterQuality().WaterfallOuterCornerMoldex, c);
  engine::SceneObject* model = prefab ? engine::instantiate(*prefab) : nullptr;
  if (!model) return;
  model->transform().set_position({c.Position.x, height + Water().WaterfallOuterOffsetHeight, c.Position.z});
  model->transform().set_rotation(
      engine::Quaternion::look_rotation(m_waterfallsCornerDir[static_cast<size_t>(corner)]));
  model->set_name("waterfallouter " + std::to_string(m_waterfalls.size()));
  FinishWaterfall(*model, c);
}

void WaterMesh::CreateWaterfallInner(float height, ClientGridCell& c, ClientGridCell* a, ClientGridCell* b) {
  if (!a || !b) return;
  // Points away from the bank b and the cell c towards the falling side a. With c at (0, 0), a at
  // (10, 0) and b at (5, 8.66) in x and z, the sum is (15, -8.66), 30 degrees off the line from c
  // to a. A zero sum has no direction, hence the fallback to +z.
  engine::Vector3 facing = (a->Position - b->Position) + (a->Position - c.Position);
  facing.y = 0;
  if (facing.sqr_magnitude() <= 0) facing = engine::Vector3(0, 0, 1);
  facing = facing.normalized();
  engine::Prefab* prefab = PickTemplate(WaterQuality().WaterfallInnerCornerMoldex, c);
  engine::SceneObject* model = prefab ? engine::instantiate(*prefab) : nullptr;
  if (!model) return;
  model->transform().set_position({(c.Position.x + b->Position.x) / 2, height + Water().WaterfallInnerOffsetHeight,
                                   (c.Position.z + b->Position.z) / 2});
  model->transform().set_rotation(engine::Quaternion::look_rotation(facing));
  model->set_name("waterfallinner " + std::to_string(m_waterfalls.size()));
  FinishWaterfall(*model, c);
}

void WaterMesh::FinishWaterfall(engine::SceneObject& model, ClientGridCell& c) {
  engine::Transform& t = model.transform();
  // Keeps the world placement just set while changing the parent.
  t.set_parent(c.GroupNode(), true);
  t.rotate({0, -90, 0});
  // Has to follow the quarter turn: the right axis now points where the model faced before, so the
  // offset pushes the piece outward over the edge.
  t.translate(t.right() * Water().WaterfallOffset, engine::Space::world);
  model.tag = "Waterfalls";
  const engine::Vector3 scale = t.local_scale();
  // The depth takes over the height's scale, while the width keeps its own.
  t.set_local_scale({scale.x, scale.y, scale.y});
  WaterfallShadowsOff(model);
  m_waterfalls.emplace_back(&model);
}

void WaterMesh::WaterfallShadowsOff(engine::SceneObject& model) {
  if (!PlatformQuality().HighQuality) ObzetHelpers::RecursiveShadowsOff(model);
}

// ---- one section's water --------------------------------------------------------------------------

WaterSection::WaterSection(RealmRendering* realmRendering, int32_t x, int32_t y, const TerrainMasterGrid& masterGrid,
                           engine::Transform* parent)
    : m_realmRendering(realmRendering), m_x(x), m_y(y), m_terrainMasterGrid(masterGrid), m_parent(parent) {}

WaterSection::~WaterSection() { Destroy(); }

// Dropping the map entries destroys the meshes and, through their destructors, their objects and
// waterfalls. The section's cell list stays for the next Update.
void WaterSection::Destroy() { m_mapHeighWaterMeshes.clear(); }

// Rebuilds from nothing, because the map is keyed by pool index and an index shifts as soon as an
// earlier pool is erased. No key may outlive a change of the pools.
void WaterSection::Update(const WaterLevelManager& pools) {
  Destroy();
  int32_t created = 0;
  for (ClientGridCell* cell : m_waterCells) {
    const int32_t k = pools.GetIndexOfWaterpool(*cell);
    if (k < 0) continue;
    const WaterPool& pool = *pools.GetPool(k);
    auto& mesh = m_mapHeighWaterMeshes[k];
    if (!mesh)
      mesh = std::make_unique<WaterMesh>(*this, m_x, m_y, created++, m_terrainMasterGrid, pool.IsSea, pools,
                                         m_realmRendering);
    mesh->m_waterLevel = pool.Level;
    // Sea lies at a fixed height, so its cells' own surface heights do not move it; other water
    // follows its pool's highest surface.
    mesh->WaterHeight = pool.IsSea ? 3.0f : pool.Height + WaterOffset;
    mesh->AddWaterCell(*cell);
  }
  // Comes after the cells are sorted, since a mesh needs its full cell list to tell own rings from
  // shores.
  for (auto& [index, mesh] : m_mapHeighWaterMeshes) mesh->Update(m_parent);
}

// ---- the realm's water ------------------------------------------------------------------------------

RealmWaterRendering::RealmWaterRendering(const ClientHexGrid& grid, const TerrainMasterGrid& masterGrid,
                                         int32_t sectionSize, RealmRendering* realmRendering,
                                         engine::SceneObject* parentGroup)
    : m_realmRendering(realmRendering),
      m_terrainMasterGrid(masterGrid),
      m_parentGroup(parentGroup),
      m_sectionSize(std::max(1, sectionSize)) {
  Dirty = true;
  // Integer division counts whole sections: 64 cells at size 16 make 4 columns. The loops below
  // fill the list row by row, matching the x + y * m_columns lookup in Section.
  m_columns = grid.CellCountX / m_sectionSize;
  m_rows = grid.CellCountY / m_sectionSize;
  for (int32_t y = 0; y < m_rows; ++y)
    for (int32_t x = 0; x < m_columns; ++x) {
      RealmRenderingSection* section = realmRendering ? realmRendering->TryGetSection(x, y) : nullptr;
      m_waterSections.push_back(std::make_unique<WaterSection>(
          realmRendering, x, y, masterGrid, section ? section->GroupNode() : nullptr));
    }
}

RealmWaterRendering::~RealmWaterRendering() { Destroy(); }

WaterSection* RealmWaterRendering::Section(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= m_columns || y >= m_rows) return nullptr;
  return m_waterSections[static_cast<size_t>(x + y * m_columns)].get();
}

WaterSection* RealmWaterRendering::SectionOf(const ClientGridCell& cell) const {
  return Section(cell.X / m_sectionSize, cell.Y / m_sectionSize);
}

void RealmWaterRendering::AddWaterToPools(ClientGridCell& cell) {
  m_waterLevelManager.AddWater(cell);
  if (WaterSection* section = SectionOf(cell)) section->AddWaterToPools(cell);
  Dirty = true;
}

void RealmWaterRendering::RemoveWaterFromPools(ClientGridCell& cell) {
  m_waterLevelManager.RemoveWater(cell);
  if (WaterSection* section = SectionOf(cell)) section->RemoveWaterFromPools(cell);
  Dirty = true;
}

void RealmWaterRendering::ChangeWaterCell(ClientGridCell& cell) {
  const int32_t index = m_waterLevelManager.GetIndexOfWaterpool(cell);
  if (index < 0) return;
  // Held by value because RemoveWater may erase the pool from the list, and its cells are still
  // read below.
  const WaterLevelManager::PoolPtr pool = m_waterLevelManager.GetPool(index);
  // Level is the highest in the pool, so with a tolerance of 1 a cell sunk to 8 in a pool at 10
  // leaves it and looks for a new one.
  if (std::abs(pool->Level - cell.GlobalWaterLevel()) > WaterPool::Tolerance()) {
    m_waterLevelManager.RemoveWater(cell);
    m_waterLevelManager.AddWater(cell);
  } else {
    // The level must be current before JoinPool, which compares it with the other pools.
    pool->ReAlignWaterLevel();
    m_waterLevelManager.JoinPool(pool);
  }
  const std::vector<ClientGridCell*> cells(pool->Cells().begin(), pool->Cells().end());
  for (ClientGridCell* member : cells)
    if (auto* section = RealmRenderingSection::SectionOf(*member)) section->SetWaterDirty(nullptr);
}

void RealmWaterRendering::UpdateAlign() {
  if (Dirty) m_waterLevelManager.AlignWaterLevel();
}

void RealmWaterRendering::UpdateSection(int32_t x, int32_t y) {
  if (WaterSection* section = Section(x, y)) section->Update(m_waterLevelManager);
  // A rebuilt section also asks for new waves at the next UpdateWaves.
  Dirty = true;
}

void RealmWaterRendering::UpdateWaves() {
  if (!Dirty) return;
  for (auto& wave : m_waves) wave->Destroy();
  m_waves.clear();
  // Inland pools get waves only outside winter and with the geometry edge enabled; sea pools get
  // them regardless.
  const bool lakes = !WaterDrawing::IsWinter(RealmRendering::HexGrid()) && PlatformQuality().WaterGeometryEdge;
  for (const WaterLevelManager::PoolPtr& pool : m_waterLevelManager.Pools()) {
    if (!pool->IsSea && !lakes) continue;
    auto wave = std::make_unique<SeaWavesRenderer>(m_terrainMasterGrid, m_parentGroup, pool->IsSea);
    const std::vector<ClientGridCell*> cells(pool->Cells().begin(), pool->Cells().end());
    wave->Update(cells, pool->IsSea);
    m_waves.push_back(std::move(wave));
  }
  Dirty = false;
}

bool RealmWaterRendering::IsSeaWater(const ClientGridCell& cell) const {
  const int32_t index = m_waterLevelManager.GetIndexOfWaterpool(cell);
  return index >= 0 && m_waterLevelManager.IsSea(index);
}

// Empties the sections but keeps them and the pools, so a later UpdateSection can build the water
// again. Dirty is set so that the waves return too.
void RealmWaterRendering::Destroy() {
  for (auto& wave : m_waves) wave->Destroy();
  m_waves.clear();
  for (auto& section : m_waterSections) section->Destroy();
  Dirty = true;
}

}  // namespace ZarizadirEzoder
