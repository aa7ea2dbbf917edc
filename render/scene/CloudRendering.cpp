/*
 * Builds the bank of clouds around the open regions and moves flat shadows over the realm. The
 * cloud constructor makes the slice objects with empty mesh holders; GenerateCloudGeometry later
 * builds three rings from the open-region outline, hides vertices by alpha with the help of
 * CoverPolygons, and hands the resulting meshes to the slices. Slices are made in the constructor
 * alone, so regenerating after Destroy produces nothing. The shadow part scatters its models over
 * a grid of rows and columns once, then FrameSteap drifts them along and sends those past the far
 * x side back to the start in their own row.
 */
#include "render/scene/CloudRendering.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/grid/ClientRegionGrid.h"
#include "shell/Client.h"

namespace ZarizadirEzoder {

namespace {

// Clipper works on integers, so world units are multiplied by this before clipping and divided out
// afterwards. One world unit is 100000 steps, which is why kResolution also serves as a distance
// of one unit in the offset and clean calls.
constexpr double kResolution = 100000.0;
// How far a cover strip reaches into a closed neighbour, and how much its
// far end widens (or narrows beside open land).
constexpr float kCoverReach = 300.0f;
// Within this many units of the bank's right end its near edge stays drawn.
constexpr float kNearEdgeRightMargin = 32.0f;
// Vertices less than this far above the outline's lowest z count as its near edge and are cleared,
// except close to the right end.
constexpr float kNearEdgeDepth = 100.0f;
// Vertices outside the covers stay drawn once they lie at least this far past the outline's
// largest x or largest z.
constexpr float kFarMargin = 1000.0f;

// Called from the constructor's initialiser list, so a grid of another kind throws before any
// slice object exists and the member reference is never bound to nothing.
VorudizovEdade::ClientRegionGrid& ClientRegionsOf(ClientHexGrid& grid) {
  auto* regions = VorudizovEdade::ClientRegionGrid::Of(&grid.RegionGrid);
  if (!regions) throw std::logic_error("the cloud bank needs the client region grid");
  return *regions;
}

// The product is taken in double because float is too coarse here: 3000.5 becomes 300050000, and
// floats of that size are 32 apart. The cast drops what remains of the fraction, towards zero.
ClipperLib::IntPoint Scaled(float x, float z) {
  return {static_cast<ClipperLib::cInt>(static_cast<double>(x) * kResolution),
          static_cast<ClipperLib::cInt>(static_cast<double>(z) * kResolution)};
}

// A missing region counts as closed, so the rim of the map behaves like land not yet opened.
bool IsOpen(const VorudizovEdade::Region* region) { return region && region->IsOpen; }

// The mesh holder starts empty and gets its mesh in GenerateCloudGeometry. The material is shared
// with the renderer, not copied, so a caller can go on setting the queue and shader values after
// this call.
engine::MeshRenderer& AddShadowlessRenderer(engine::SceneObject& object, std::shared_ptr<engine::Material> material) {
  object.add_component<engine::MeshHolder>();
  auto& renderer = object.add_component<engine::MeshRenderer>();
  renderer.set_shared_material(std::move(material));
  renderer.cast_shadows = engine::ShadowCasting::off;
  renderer.receive_shadows = false;
  return renderer;
}

// Accepts null, which lets calls be chained as HolderOf(ChildOf(slice.get())) for a slice that is
// gone or has no child.
engine::MeshHolder* HolderOf(engine::SceneObject* object) {
  return object ? object->get_component<engine::MeshHolder>() : nullptr;
}

// The child is found by name, so the string has to match the one the constructor gives it. The
// result is null with a single slice, as no child is made then.
engine::SceneObject* ChildOf(engine::SceneObject* slice) {
  if (!slice) return nullptr;
  engine::Transform* child = slice->transform().find("CloudChild");
  return child ? child->scene_object() : nullptr;
}

}  // namespace

// ---- the cloud bank -------------------------------------------------------------------------

RealmCloudRendering::RealmCloudRendering(ClientHexGrid& hexGrid, engine::SceneObject* parent)
    : m_hexGrid(hexGrid), m_regionGrid(ClientRegionsOf(hexGrid)) {
  // Without cloud settings or with no slices wanted the list stays empty, and
  // GenerateCloudGeometry then returns before building anything. Without quality settings the
  // default slice count applies.
  const ClientCloudSetup* settings = ClientRealm::CloudSettings().get();
  const PlatformQualitySettings* quality = Client::PlatformQualitySettings();
  const int32_t slices = quality ? quality->CloudSlices : PlatformQualitySettings().CloudSlices;
  if (!settings || slices <= 0) return;
  const auto source = settings->Material_ ? settings->Material_ : std::make_shared<engine::Material>(nullptr);
  engine::Transform* parentTransform = parent ? &parent->transform() : nullptr;
  for (int32_t i = 0; i < slices; ++i) {
    engine::SceneObject& slice = engine::SceneObject::create("Clouds " + std::to_string(i), parentTransform);
    // Each slice gets its own copy of the material, since queue, shader and random value differ
    // from slice to slice and must not change the source material.
    auto material = std::make_shared<engine::Material>(*source);
    AddShadowlessRenderer(slice, material);
    if (slices == 1) {
      material->render_queue = CloudsRenderQueue;
      slice.transform().set_position({settings->PositionOffsetX, settings->PositionOffsetY, settings->PositionOffsetZ});
    } else {
      // Drawn once per slice and captured by the lambda, so a slice and its child carry the same
      // value while different slices vary.
      const float plus = engine::Random::range(0.0f, 5.0f);
      auto configure = [plus](engine::Material& m, int queue) {
        // If the shader is not found, the copied material keeps the one it came with.
        if (auto shader = engine::Shader::find(SlicesShader)) m.set_shader(std::move(shader));
        m.render_queue = queue;
        m.set_float("_ColorMod", 0.9f);
        m.set_float("_AlphaMod", 0.3f);
        m.set_float("_Plus", plus);
      };
      // Slices take even steps and their children the odd number just below: slice 0 has queue
      // 9500 and its child 9499, slice 1 has 9502 and its child 9501. A child therefore sorts
      // between the slice beneath and its own slice.
      configure(*material, 9500 + 2 * i);
      // The stack rises by 1.5 units a slice above the configured offset: 2.4, 3.9, 5.4 and so on.
      const engine::Vector3 position{settings->PositionOffsetX, settings->PositionOffsetY + 2.4f + 1.5f * i,
                                     settings->PositionOffsetZ};
      slice.transform().set_position(position);
      engine::SceneObject& child = engine::SceneObject::create("CloudChild", &slice.transform());
      child.transform().set_position(position);
      auto childMaterial = std::make_shared<engine::Material>(*source);
      // The same settings as for the slice, one queue step earlier.
      configure(*childMaterial, 9500 + 2 * i - 1);
      AddShadowlessRenderer(child, childMaterial);
    }
    m_obzets.emplace_back(&slice);
  }
}

RealmCloudRendering::~RealmCloudRendering() = default;

// For each open region, each side facing a closed region gives a four-cornered strip reaching 300
// units into the closed land. The strips are then merged and widened into the covers inside which
// cloud vertices keep their alpha. Sides without a neighbour give no strip, and with no strips at
// all the result is empty.
std::vector<TerrainUtilities::Polygon> RealmCloudRendering::CoverPolygons() const {
  const auto& grid = m_regionGrid;
  ClipperLib::Paths quads;
  for (int32_t ry = 0; ry < grid.RegionCountY; ++ry) {
    for (int32_t rx = 0; rx < grid.RegionCountX; ++rx) {
      const VorudizovEdade::Region* region = grid.GetRegion(rx + grid.RegionCountX * ry);
      if (!region || !region->IsOpen) continue;
      // The region's rectangle runs from its own first cell to the first cell of the region
      // diagonally after it. For the last row or column that cell lies one past the grid, which is
      // fine as only its position is computed.
      const engine::Vector3 first =
          ClientHexGrid::Cell2DPosition(grid.WorldCellSizeX, rx * grid.RegionCellCountX, ry * grid.RegionCellCountY);
      const engine::Vector3 next = ClientHexGrid::Cell2DPosition(grid.WorldCellSizeX, (rx + 1) * grid.RegionCellCountX,
                                                                 (ry + 1) * grid.RegionCellCountY);
      const float x0 = first.x, x1 = next.x, z0 = first.z, z1 = next.z;
      const float fz0 = std::trunc(z0), fz1 = std::trunc(z1);
      for (int k = 0; k < 4; ++k) {
        const VorudizovEdade::Region* closed = region->Neighbours[k];
        if (!closed || closed->IsOpen) continue;
        // The far end of a strip spreads by 300 where the closed region's own neighbour is closed
        // too, and draws in by 300 where it is open, so clouds do not spill onto open land. With
        // x1 = 1000, z0 = 0 and z1 = 1000, side 0 has its far corners at (1300, -300) and (1300,
        // 1300); if neighbour 1 of the closed region is open, the second becomes (1300, 700).
        const float up = IsOpen(closed->Neighbours[1]) ? -kCoverReach : kCoverReach;
        const float down = IsOpen(closed->Neighbours[3]) ? kCoverReach : -kCoverReach;
        const float right = IsOpen(closed->Neighbours[0]) ? -kCoverReach : kCoverReach;
        const float left = IsOpen(closed->Neighbours[2]) ? kCoverReach : -kCoverReach;
        ClipperLib::Path quad;
        // The neighbour index picks the side: 0 is the x1 edge, 1 the z1 edge, 2 the x0 edge and 3
        // the z0 edge. Two corners lie on the shared edge, the other two at the far end.
        switch (k) {
          case 0:
            quad = {Scaled(x1, fz0), Scaled(x1 + kCoverReach, z0 + down), Scaled(x1 + kCoverReach, z1 + up),
                    Scaled(x1, fz1)};
            break;
          case 1:
            quad = {Scaled(x0, fz1), Scaled(x1, fz1), Scaled(x1 + right, z1 + kCoverReach),
                    Scaled(x0 + left, z1 + kCoverReach)};
            break;
          case 2:
            quad = {Scaled(x0, fz0), Scaled(x0 - kCoverReach, z0 + down), Scaled(x0 - kCoverReach, z1 + up),
                    Scaled(x0, fz1)};
            break;
          default:
            quad = {Scaled(x0, fz0), Scaled(x1, fz0), Scaled(x1 + right, z0 - kCoverReach),
                    Scaled(x0 + left, z0 - kCoverReach)};
            break;
        }
        // The four cases list their corners in different directions. Clipper reads a path running
        // the opposite way as a hole, so all strips are turned the same way before they are offset
        // together.
        if (!ClipperLib::Orientation(quad)) ClipperLib::ReversePath(quad);
        quads.push_back(std::move(quad));
      }
    }
  }
  std::vector<TerrainUtilities::Polygon> covers;
  if (quads.empty()) return covers;
  ClipperLib::Paths merged;
  {
    // Growing the strips by one world unit makes those that merely touch overlap, so that the
    // offset joins them into one outline.
    ClipperLib::ClipperOffset offset(0.0);
    offset.AddPaths(quads, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    offset.Execute(merged, kResolution);
  }
  // Drops vertices that lie within about one unit of a neighbour or of a straight line, such as
  // the small steps left by the merge.
  ClipperLib::CleanPolygons(merged, kResolution);
  ClipperLib::Paths widened;
  {
    // A second growth of 100 units gives the covers a margin beyond the strips; the joins are
    // squared off.
    ClipperLib::ClipperOffset offset(0.0);
    offset.AddPaths(merged, ClipperLib::jtSquare, ClipperLib::etClosedPolygon);
    offset.Execute(widened, 100.0 * kResolution);
  }
  for (const ClipperLib::Path& path : widened)
    covers.push_back(TerrainUtilities::CreatePolygonFromVertices(path, static_cast<float>(kResolution)));
  return covers;
}

// Rebuilds everything from the current outline. Each early return leaves the slices without a
// mesh, so no bank of an earlier outline stays on screen.
void RealmCloudRendering::GenerateCloudGeometry() {
  // 1. The meshes are taken off every slice and child.
  for (auto& slice : m_obzets) {
    if (engine::MeshHolder* holder = HolderOf(slice.get())) holder->shared_mesh = nullptr;
    if (engine::MeshHolder* holder = HolderOf(ChildOf(slice.get()))) holder->shared_mesh = nullptr;
  }
  m_mesh.reset();
  m_meshLow.reset();
  if (m_obzets.empty()) return;
  const ClientCloudSetup* settings = ClientRealm::CloudSettings().get();
  if (!settings) return;

  // 2, 3.
  const std::vector<TerrainUtilities::Polygon> covers = CoverPolygons();

  // 4.
  m_boundaryPolygon = m_regionGrid.OpenRegionPolygon;
  if (m_boundaryPolygon.empty()) return;
  // The bounds start inverted, so the first point sets all four. lowest() is needed for the
  // maximum because min() of a float is the smallest positive number, which would hide negative
  // coordinates.
  engine::Vector3 bMin{std::numeric_limits<float>::max(), 0, std::numeric_limits<float>::max()};
  engine::Vector3 bMax{std::numeric_limits<float>::lowest(), 0, std::numeric_limits<float>::lowest()};
  for (const engine::Vector3& p : m_boundaryPolygon) {
    bMin.x = std::min(bMin.x, p.x);
    bMin.z = std::min(bMin.z, p.z);
    bMax.x = std::max(bMax.x, p.x);
    bMax.z = std::max(bMax.z, p.z);
  }
  // 6. An outline narrower than one subdivision step gives empty rings: no bank.
  const auto n = static_cast<int32_t>(bMax.x / 50.0f);
  if (n <= 0) return;

  // 5, 6.
  const float distances[3] = {settings->ExtrusionDistance1, settings->ExtrusionDistance2,
                              settings->ExtrusionDistance3};
  // All three rings start as copies of the same outline and are subdivided with the same n. The
  // strips below join point k of one ring to point k of the next, so the rings must keep equal
  // point counts; a change to one ring's steps must not add or remove points.
  std::vector<TerrainUtilities::Polygon> rings(3, m_boundaryPolygon);
  for (int r = 0; r < 3; ++r) {
    TerrainUtilities::OffsetPolygon(rings[r], {0, 0, settings->PositionOffsetZ});
    TerrainUtilities::ExtrudePolygon(rings[r], distances[r]);
    TerrainUtilities::SubdividePolygon(rings[r], n, true);
    if (r > 0) TerrainUtilities::SmoothPolygon(rings[r], 1);
  }
  std::vector<std::vector<engine::Vector3>> ringNormals;
  for (auto& ring : rings) {
    // Repeating the first point closes the ring, so the strip needs no wrap-around index. This
    // comes before the normals are computed, which gives the repeated point a normal of its own.
    ring.push_back(ring.front());
    ringNormals.push_back(TerrainUtilities::CreateNormalsFromPolygon(ring));
  }
  // Points per ring with the closing one included. It is read from the first ring and used for all
  // three.
  const auto m = static_cast<int32_t>(rings[0].size());

  // 7 to 9.
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Color> colours;
  std::vector<engine::Vector4> tangents;
  std::vector<engine::Vector3> normals;
  // Each ring marks its vertices with a 1 in a different tangent component: z for the first, y for
  // the second, x for the third. These tangents carry the ring, not a surface direction.
  const engine::Vector4 marks[3] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
  for (int r = 0; r < 3; ++r)
    for (int32_t k = 0; k < m; ++k) {
      vertices.push_back(rings[r][k]);
      // The first two rings start opaque and the last one clear, so the bank fades out along its
      // outer strip.
      colours.push_back(engine::Color(1, 1, 1, r < 2 ? 1.0f : 0.0f));
      tangents.push_back(marks[r]);
      normals.push_back(ringNormals[r][k]);
    }
  std::vector<uint32_t> triangles;
  for (int r = 1; r <= 2; ++r) {
    // Vertices lie ring after ring, so a is the start of ring r - 1 and c that of ring r. With m =
    // 5 and r = 1, k = 1 gives the triangles (1, 0, 5) and (1, 5, 6), which together fill one quad
    // between the rings.
    const auto a = static_cast<uint32_t>(m * (r - 1));
    const auto c = a + static_cast<uint32_t>(m);
    for (uint32_t k = 1; k < static_cast<uint32_t>(m); ++k) {
      triangles.insert(triangles.end(), {a + k, a + k - 1, c + k - 1});
      triangles.insert(triangles.end(), {a + k, c + k - 1, c + k});
    }
  }
  // Decides by position which vertices stay visible. The near-edge test comes first and wins even
  // inside a cover; a covered vertex then keeps the alpha of its ring; the rest are cleared unless
  // they lie far out in x or z.
  for (size_t v = 0; v < vertices.size(); ++v) {
    const engine::Vector3& p = vertices[v];
    // With bMax.x = 2000 and bMin.z = 0, a vertex at (500, 50) is cleared at once, while one at
    // (1980, 50) is past 1968 and goes on to the cover test.
    if (p.x < bMax.x - kNearEdgeRightMargin && p.z < bMin.z + kNearEdgeDepth) {
      colours[v].a = 0;
      continue;
    }
    const bool covered = std::any_of(covers.begin(), covers.end(), [&p](const TerrainUtilities::Polygon& cover) {
      return TerrainUtilities::IsPointInsidePolygon(cover, p);
    });
    if (covered) continue;
    if (p.x < bMax.x + kFarMargin && p.z < bMax.z + kFarMargin) colours[v].a = 0;
  }

  // 10, 11. Fully clear triangles go; the used vertices are renumbered in
  // order of first use; long-edged triangles go to the bank, short ones to
  // the child slices when there are any.
  const bool hasChild = ChildOf(m_obzets.front().get()) != nullptr;
  // Half the first ring's distance separates long from short: with a distance of 400, a triangle
  // with an edge of 210 goes to the bank and one whose longest edge is 130 to the child mesh.
  const float longEdge = settings->ExtrusionDistance1 * 0.5f;
  // -1 marks a vertex no kept triangle has used yet. The signed 64-bit type holds that mark beside
  // the full range of 32-bit indices.
  std::vector<int64_t> remap(vertices.size(), -1);
  std::vector<engine::Vector3> usedVertices;
  std::vector<engine::Color> usedColours;
  std::vector<engine::Vector4> usedTangents;
  std::vector<engine::Vector3> usedNormals;
  std::vector<uint32_t> bank;
  std::vector<uint32_t> low;
  auto use = [&](uint32_t v) {
    if (remap[v] < 0) {
      remap[v] = static_cast<int64_t>(usedVertices.size());
      usedVertices.push_back(vertices[v]);
      usedColours.push_back(colours[v]);
      usedTangents.push_back(tangents[v]);
      usedNormals.push_back(normals[v]);
    }
    return static_cast<uint32_t>(remap[v]);
  };
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const uint32_t i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
    // Comparing with exactly 0 works because cleared vertices are assigned 0, not computed. One
    // vertex with some alpha is enough to keep the triangle, which then fades towards its clear
    // corners.
    if (colours[i0].a == 0 && colours[i1].a == 0 && colours[i2].a == 0) continue;
    const bool isLong = engine::distance(vertices[i0], vertices[i1]) > longEdge ||
                        engine::distance(vertices[i1], vertices[i2]) > longEdge ||
                        engine::distance(vertices[i2], vertices[i0]) > longEdge;
    std::vector<uint32_t>& target = !hasChild || isLong ? bank : low;
    // Both index lists go through the same remap, so they refer to one shared vertex list. If the
    // first kept triangle is (7, 6, 12), its vertices become 0, 1 and 2.
    const uint32_t a = use(i0), b = use(i1), c = use(i2);
    target.insert(target.end(), {a, b, c});
  }

  // 12.
  auto fill = [&](std::vector<uint32_t> indices, const char* name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->set_name(name);
    mesh->set_vertices(usedVertices);
    mesh->set_triangles(std::move(indices));
    mesh->set_colors(usedColours);
    mesh->set_tangents(usedTangents);
    mesh->set_normals(usedNormals);
    mesh->recalculate_bounds();
    return mesh;
  };
  m_mesh = fill(std::move(bank), "Clouds");
  if (hasChild) m_meshLow = fill(std::move(low), "CloudChild");
  for (auto& slice : m_obzets) {
    // The slices sit at the bank's height offset; the mesh is in world units.
    if (engine::MeshHolder* holder = HolderOf(slice.get())) holder->shared_mesh = m_mesh;
    if (engine::MeshHolder* holder = HolderOf(ChildOf(slice.get()))) holder->shared_mesh = m_meshLow;
  }
}

// Slices that are already gone are skipped, and a second call finds empty lists and does nothing.
void RealmCloudRendering::Destroy() {
  for (auto& slice : m_obzets)
    if (engine::SceneObject* object = slice.get()) engine::destroy(*object);
  m_obzets.clear();
  m_mesh.reset();
  m_meshLow.reset();
  m_boundaryPolygon.clear();
}

// ---- cloud shadows --------------------------------------------------------------------------

RealmCloudShadow::RealmCloudShadow(const VorudizovEdade::ClientRegionGrid& regions, engine::SceneObject* parent,
                                   std::function<float()> zoom)
    : m_zoom(std::move(zoom)) {
  const PlatformQualitySettings* quality = Client::PlatformQualitySettings();
  const bool on = quality ? quality->CloudShadows : PlatformQualitySettings().CloudShadows;
  const ClientCloudShadowSetup* settings = ClientRealm::ClientCloudShadowSettings().get();
  if (!on || !settings || settings->CloudWidth < 1 || settings->CloudHeight < 1) return;
  // The settings must name models; without any there is nothing to draw.
  if (settings->CloudShadowModels.empty()) return;
  // The shadows start out over an area four regions wide and two deep, cut into CloudWidth columns
  // and CloudHeight rows; f and d are the size of one such cell.
  const engine::Vector3 size{4 * regions.WorldRegionSizeX, 0, 2 * regions.WorldRegionSizeY};
  const float f = size.x / static_cast<float>(settings->CloudWidth);
  const float d = size.z / static_cast<float>(settings->CloudHeight);
  engine::Transform* parentTransform = parent ? &parent->transform() : nullptr;
  const int count = static_cast<int>(settings->CloudShadowModels.size());
  for (int32_t i = 0; i < settings->CloudHeight; ++i) {
    for (int32_t j = 0; j < settings->CloudWidth; ++j) {
      // The draw runs up to count - 1, so the last model listed is never
      // picked; kept as the shipped settings were tuned with it.
      const int index = engine::Random::range(0, count - 1);
      const auto& model = settings->CloudShadowModels[static_cast<size_t>(index)];
      if (!model) continue;
      engine::SceneObject* object = engine::instantiate(*model, parentTransform);
      if (!object) continue;
      // The shadow is drawn by its own darkening; a flat quad in the shadow
      // map would add a hard-edged block under it, moving every frame.
      for (engine::Renderer* renderer : object->find_components_below<engine::Renderer>(true))
        renderer->cast_shadows = engine::ShadowCasting::off;
      object->set_name(object->name() + " " + std::to_string(j) + " " + std::to_string(i));
      // The row is stored in m_y so that a shadow can return to it after wrapping. m_pos holds the
      // drift position without the zoom shift, which FrameSteap adds when it writes the transform.
      Cloud cloud;
      cloud.m_go = engine::Handle<engine::SceneObject>(object);
      cloud.m_y = i;
      // The random place stays inside the shadow's own cell, which keeps neighbours apart. With f
      // = 1000, column 2 gives x from 2250 to 2500; with d = 500, row 1 gives z from 575 to 850.
      cloud.m_pos = {engine::Random::range(f * 0.25f + f * j, f * 0.5f + f * j), m_height,
                     engine::Random::range(d * 0.15f + d * i, d * 0.7f + d * i)};
      Randomise(object->transform());
      object->transform().set_local_position(cloud.m_pos);
      m_clouds.push_back(std::move(cloud));
    }
  }
  // The depth equals that of the starting area, so the row size FrameSteap derives from it matches
  // d here as long as CloudHeight is unchanged. The width sets where shadows wrap.
  m_sizeWorld = {3 * regions.WorldRegionSizeX, 0, 2 * regions.WorldRegionSizeY};
}

RealmCloudShadow::~RealmCloudShadow() = default;

// Gives a shadow a new turn about the vertical axis and a new size, both when it is made and when
// it wraps, so a returning shadow looks different. Default settings stand in if none are loaded.
void RealmCloudShadow::Randomise(engine::Transform& transform) const {
  const ClientCloudShadowSetup* settings = ClientRealm::ClientCloudShadowSettings().get();
  const ClientCloudShadowSetup defaults;
  const ClientCloudShadowSetup& s = settings ? *settings : defaults;
  transform.set_local_euler_angles({0, engine::Random::range(-s.RangAngle, s.RangAngle), 0});
  // A height scale of 0 flattens the model onto its plane. Width and depth are drawn separately
  // and then reduced by a tenth: a draw of 2 gives 1.8.
  const engine::Vector3 scale{engine::Random::range(s.CloudShadowScaleMin.x, s.CloudShadowScaleMax.x), 0,
                              engine::Random::range(s.CloudShadowScaleMin.z, s.CloudShadowScaleMax.z)};
  transform.set_local_scale(scale * 0.9f);
}

void RealmCloudShadow::FrameSteap() { FrameSteap(engine::Time::delta_time()); }

// The settings are read anew on each call, so a changed velocity acts at once.
void RealmCloudShadow::FrameSteap(float frameTime) {
  if (m_clouds.empty()) return;
  const ClientCloudShadowSetup* settings = ClientRealm::ClientCloudShadowSettings().get();
  const ClientCloudShadowSetup defaults;
  const ClientCloudShadowSetup& s = settings ? *settings : defaults;
  const float zoom = m_zoom ? m_zoom() : 0.0f;
  // The row size again; at least one row is assumed so that the division stays defined.
  const float d = m_sizeWorld.z / static_cast<float>(std::max(1, s.CloudHeight));
  for (Cloud& cloud : m_clouds) {
    engine::SceneObject* object = cloud.m_go.get();
    if (!object) continue;
    engine::Transform& transform = object->transform();
    cloud.m_pos += s.CloudShadowVelocity * frameTime;
    // A shadow leaves 500 units past the drift width and re-enters at -250. With regions 1000 wide
    // it wraps beyond 3500, and its z is drawn again within the same row as at the start.
    if (cloud.m_pos.x > m_sizeWorld.x + 500) {
      cloud.m_pos = {-250, m_height,
                     engine::Random::range(d * cloud.m_y + d * 0.15f, d * cloud.m_y + d * 0.7f)};
      Randomise(transform);
    }
    const float scaleZ = transform.local_scale().z;
    // The zoom shift is divided by the shadow's depth scale, so smaller shadows move further: zoom
    // 0.5 at scale 1.6 gives 10 units. It goes into the transform and not into m_pos, or it would
    // add up frame after frame.
    const float shift = scaleZ != 0 ? zoom * 32 / scaleZ : 0.0f;
    transform.set_local_position({cloud.m_pos.x, cloud.m_pos.y, cloud.m_pos.z + shift});
  }
}

// With the list cleared, later FrameSteap calls return at once.
void RealmCloudShadow::Destroy() {
  for (Cloud& cloud : m_clouds)
    if (engine::SceneObject* object = cloud.m_go.get()) engine::destroy(*object);
  m_clouds.clear();
}

}  // namespace ZarizadirEzoder
