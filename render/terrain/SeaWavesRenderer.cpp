/*
 * Builds the mesh of shore quads for a set of water cells, replacing the old one whole on each
 * Update. Each cell with a dry neighbour is walked around its six sides: a side facing land higher
 * than the water gets a straight strip, and corner gaps are closed by a joint to the next strip or
 * an end piece towards the next cell. These helpers share the end points of the last strip, so the
 * sides must be visited in ascending order. Normals come last, from the finished quads.
 */
#include "render/terrain/SeaWavesRenderer.h"

#include <array>

#include "engine/render/renderer.h"
#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/model/StructureStateView.h"
#include "render/terrain/TerrainMasterGrid.h"
#include "render/terrain/WaterRendering.h"

namespace ZarizadirEzoder {

namespace {

ClientGridCell* NeighbourAt(const ClientGridCell& cell, int32_t direction) {
  const auto* neighbours = cell.NeighboursIncludingHardLocked();
  return neighbours ? static_cast<ClientGridCell*>((*neighbours)[direction]) : nullptr;
}

// C++ remainders keep the sign, hence the added 6: -1 becomes 5 and 7 becomes 1.
size_t Wrap(int32_t i) { return static_cast<size_t>(((i % 6) + 6) % 6); }

engine::Vector3 Flat(engine::Vector3 p) { return {p.x, 0.0f, p.z}; }

struct Band {
  std::vector<engine::Vector3> Vertices;
  std::vector<engine::Vector2> Uv;
  std::vector<engine::Color> Colours;
  std::vector<uint32_t> Triangles;

  // The normal pass in Update relies on this vertex order and on quads sharing no vertices. With n
  // = 4 the triangles are 4,5,6 and 5,7,6, wound the same way.
  void Quad(engine::Vector3 w0, engine::Vector3 w1, engine::Vector3 l0, engine::Vector3 l1, engine::Vector2 uv0,
            engine::Vector2 uv1, engine::Vector2 uv2, engine::Vector2 uv3) {
    const auto n = static_cast<uint32_t>(Vertices.size());
    Vertices.insert(Vertices.end(), {w0, w1, l0, l1});
    Uv.insert(Uv.end(), {uv0, uv1, uv2, uv3});
    const engine::Color inner(0, 0, 0, 0), outer(1, 1, 1, 1);
    Colours.insert(Colours.end(), {inner, inner, outer, outer});
    Triangles.insert(Triangles.end(), {n, n + 1, n + 2, n + 1, n + 3, n + 2});
  }
};

}  // namespace

SeaWavesRenderer::SeaWavesRenderer(const TerrainMasterGrid& masterGrid, engine::SceneObject* parentGroup, bool isSea)
    : m_terrainMasterGrid(masterGrid) {
  engine::SceneObject& object =
      engine::SceneObject::create("Sea Waves", parentGroup ? &parentGroup->transform() : nullptr);
  m_mesh = std::make_shared<engine::Mesh>();
  object.add_component<engine::MeshHolder>().shared_mesh = m_mesh;
  auto& renderer = object.add_component<engine::MeshRenderer>();
  renderer.cast_shadows = engine::ShadowCasting::off;
  if (const ClientWaterSetupQuality* quality = ClientRealm::WaterSettingsQuality().get())
    renderer.set_shared_material(isSea ? quality->SeaWavesMaterial : quality->WaterWavesMaterial);
  if (!isSea) object.transform().set_local_position({0, -0.5f, 0});
  m_object = engine::Handle<engine::SceneObject>(&object);
}

SeaWavesRenderer::~SeaWavesRenderer() { Destroy(); }

// With the centre at x = 10 and a corner at x = 14, a water cell gives 13 and a dry one 15.
std::vector<engine::Vector3> SeaWavesRenderer::GetPolygon(const ClientGridCell& cell) const {
  const float scale = cell.HasWater() ? 0.75f : 1.25f;
  const engine::Vector3 centre = cell.Position;
  std::vector<engine::Vector3> points = m_terrainMasterGrid.GetPolygonFromCell(cell);
  for (engine::Vector3& p : points)
    p = engine::Vector3(centre.x + (p.x - centre.x) * scale, 0.0f, centre.z + (p.z - centre.z) * scale);
  return points;
}

void SeaWavesRenderer::Update(const std::vector<ClientGridCell*>& cells, bool isSea) {
  Band band;
  const engine::Vector3 up = WaterDrawing::CameraUp();
  for (ClientGridCell* c : cells) {
    if (!c->HasDryNeighbour()) continue;
    // Height of the inner edge, and the height that land must exceed to get a strip. Off the sea,
    // a level height of 10 and an align of 2 give 4.
    const float b = isSea ? 4.0f : WaterDrawing::CellLevelHeight(*c) / 5.0f * static_cast<float>(c->GlobalWaterLevelAlign);
    // At sea the outer edge shifts against the horizontal part of the camera's up vector: up (0,
    // 0.8, 0.6) gives (0, 4.8, -3.6). The shift is baked into the vertices, so a turned camera
    // affects it only at the next Update.
    const engine::Vector3 outer = isSea ? engine::Vector3(-6 * up.x, 6 * up.y, -6 * up.z) : engine::Vector3(0, b, 0);
    const bool harbour = c->StructureDisplay() && c->StructureDisplay()->IsHarbourDisplay();
    int32_t opening = -1;
    if (harbour) {
      const auto* state = c->StructureState();
      // The side opposite the structure's direction and the two beside it get the plain vertical
      // offset: direction 1 opens side 4 and covers 3, 4 and 5. Without a state, direction 0 is
      // used.
      opening = ((state ? state->Direction() : 0) + 3) % 6;
    }
    auto offset = [&](int32_t d) {
      if (opening >= 0 && (d == opening || d == (opening + 1) % 6 || d == (opening + 5) % 6))
        return engine::Vector3(0, b, 0);
      return outer;
    };
    const std::vector<engine::Vector3> p = GetPolygon(*c);
    auto qualifies = [&](const ClientGridCell* n) { return n && !n->HasWater() && b < n->Height(); };
    auto water = [&](int32_t d) {
      const ClientGridCell* n = NeighbourAt(*c, static_cast<int32_t>(Wrap(d)));
      return n && n->HasWater();
    };

    bool continuing = false;
    engine::Vector3 innerEnd, outerEnd;
    std::vector<engine::Vector3> last;
    // At sea a strip and a joint each span the full texture width; elsewhere a strip takes u from
    // 1 to 0.5 and the joint continues from 0.5 to 0.
    const float m = isSea ? 0.0f : 0.5f;
    const float l = isSea ? 1.0f : 0.5f;

    // Side d runs between corners d and d + 1 here and faces corners d + 4 and d + 3 of the
    // neighbour. Next to water the inner edge reaches the corner and the outer one stops a quarter
    // short; otherwise it is the reverse, which leaves the gap that joint fills.
    auto strip = [&](int32_t d, const std::vector<engine::Vector3>& q) {
      const engine::Vector3 o = offset(d);
      const engine::Vector3 e = (p[Wrap(d)] - p[Wrap(d + 1)]) / 4.0f;
      const engine::Vector3 f = (q[Wrap(d + 4)] - q[Wrap(d + 3)]) / 4.0f;
      engine::Vector3 w0, l0, w1, l1;
      if (water(d - 1)) {
        w0 = {p[Wrap(d)].x, b, p[Wrap(d)].z};
        l0 = Flat(q[Wrap(d + 4)] - f) + o;
      } else {
        w0 = p[Wrap(d)] - e;
        w0.y = b;
        l0 = Flat(q[Wrap(d + 4)]) + o;
      }
      if (water(d + 1)) {
        w1 = {p[Wrap(d + 1)].x, b, p[Wrap(d + 1)].z};
        l1 = Flat(q[Wrap(d + 3)] + f) + o;
      } else {
        w1 = p[Wrap(d + 1)] + e;
        w1.y = b;
        l1 = Flat(q[Wrap(d + 3)]) + o;
      }
      band.Quad(w0, w1, l0, l1, {1, 1}, {m, 1}, {1, 0}, {m, 0});
      innerEnd = w1;
      outerEnd = l1;
      last = q;
      const ClientGridCell* next = NeighbourAt(*c, static_cast<int32_t>(Wrap(d + 1)));
      // Water of another level beside this side stops the band here, so no end piece is drawn
      // towards it.
      continuing = !(next && next->HasWater() && next->GlobalWaterLevelAlign != c->GlobalWaterLevelAlign);
    };
    auto joint = [&](int32_t d, const std::vector<engine::Vector3>& q) {
      const engine::Vector3 e = (p[Wrap(d)] - p[Wrap(d + 1)]) / 4.0f;
      engine::Vector3 w1 = p[Wrap(d)] - e;
      w1.y = b;
      band.Quad(innerEnd, w1, outerEnd, Flat(q[Wrap(d + 4)]) + offset(d), {l, 1}, {0, 1}, {l, 0}, {0, 0});
    };
    // Turns the outer edge a quarter of the way along the land's next side. When side d is water,
    // this meets the point in x and z where that cell's own strip along the same land begins.
    auto end = [&](int32_t d, const std::vector<engine::Vector3>& q) {
      const engine::Vector3 w1(q[Wrap(d + 4)].x, b, q[Wrap(d + 4)].z);
      const engine::Vector3 r2 = last[Wrap(d + 2)];
      const engine::Vector3 r1 = last[Wrap(d + 1)];
      band.Quad(innerEnd, w1, outerEnd, Flat(r2 - (r2 - r1) / 4.0f) + offset(d), {1, 1}, {0, 1}, {1, 0}, {0, 0});
    };

    // Side 5 goes first so that side 0 already has a previous strip to join or end.
    if (const ClientGridCell* n = NeighbourAt(*c, 5); qualifies(n)) strip(5, GetPolygon(*n));
    for (int32_t d = 0; d < 6; ++d) {
      const ClientGridCell* n = NeighbourAt(*c, d);
      if (!n) {
        continuing = false;
        continue;
      }
      const std::vector<engine::Vector3> q = GetPolygon(*n);
      if (qualifies(n)) {
        if (continuing) joint(d, q);
        strip(d, q);
      } else {
        if (continuing) end(d, q);
        continuing = false;
      }
    }
  }

  // Cleared before the size check, so a call that yields no quads leaves an empty mesh instead of
  // the old band.
  m_mesh->clear();
  if (band.Vertices.size() < 4) return;
  std::vector<engine::Vector3> normals(band.Vertices.size());
  // Normals point from the outer edge to the inner one, and the inner vertices then move one unit
  // further that way. Inner x = 10 and outer x = 13 at equal height give normal -1 and a new inner
  // x of 9.
  for (size_t g = 0; g + 3 < band.Vertices.size(); g += 4) {
    const engine::Vector3 n0 = (band.Vertices[g] - band.Vertices[g + 2]).normalized();
    const engine::Vector3 n1 = (band.Vertices[g + 1] - band.Vertices[g + 3]).normalized();
    normals[g] = n0;
    normals[g + 1] = n1;
    normals[g + 2] = n0;
    normals[g + 3] = n1;
    band.Vertices[g] = band.Vertices[g] + n0;
    band.Vertices[g + 1] = band.Vertices[g + 1] + n1;
  }
  m_mesh->set_vertices(std::move(band.Vertices));
  m_mesh->set_normals(std::move(normals));
  m_mesh->set_uv(std::move(band.Uv));
  m_mesh->set_colors(std::move(band.Colours));
  m_mesh->set_triangles(std::move(band.Triangles));
  m_mesh->recalculate_bounds();
}

// Can run twice, as the destructor calls it again, but Update needs the mesh and must not follow
// it.
void SeaWavesRenderer::Destroy() {
  if (m_mesh) m_mesh->clear();
  m_mesh.reset();
  if (engine::SceneObject* object = m_object.get()) engine::destroy(object);
  m_object = nullptr;
}

}  // namespace ZarizadirEzoder
