/*
 * Triangles are written as offsets from each ring's first vertex, so a ring's six vertices must be
 * consecutive and in corner order.
 */
#include "render/terrain/HexRingMesh.h"

#include <utility>

#include "engine/render/mesh.h"

namespace ZarizadirEzoder {

int32_t HexRingLists::Ring(const ClientGridCell* cell) const {
  const auto found = Rings.find(cell);
  return found == Rings.end() ? -1 : found->second;
}

void HexRingLists::Triangle(int32_t a, int32_t b, int32_t c) {
  Triangles.push_back(static_cast<uint32_t>(a));
  Triangles.push_back(static_cast<uint32_t>(b));
  Triangles.push_back(static_cast<uint32_t>(c));
}

void HexRingLists::FillRing(int32_t ring) {
  Triangle(ring, ring + 5, ring + 4);
  Triangle(ring + 1, ring, ring + 4);
  Triangle(ring + 2, ring + 1, ring + 4);
  Triangle(ring + 3, ring + 2, ring + 4);
}

// Corners wrap round the ring: for d = 5, corners 5 and 0 of the cell face corners 3 and 2 of the
// neighbour.
void HexRingLists::StitchEdge(int32_t ring, int32_t d, int32_t neighbour, int32_t before) {
  Triangle(ring + d, ring + (d + 1) % 6, neighbour + (d + 4) % 6);
  Triangle(neighbour + (d + 3) % 6, neighbour + (d + 4) % 6, ring + (d + 1) % 6);
  if (before != -1) Triangle(ring + d, neighbour + (d + 4) % 6, before + (d + 2) % 6);
}

// Rings stays behind with its old indices, so the lists must be reset before building another
// surface.
void HexRingLists::MoveInto(engine::Mesh& mesh) {
  mesh.clear();
  mesh.set_vertices(std::move(Vertices));
  mesh.set_uv(std::move(Uv));
  mesh.set_uv2(std::move(Uv2));
  mesh.set_colors(std::move(Colours));
  mesh.set_triangles(std::move(Triangles));
  mesh.recalculate_bounds();
}

}  // namespace ZarizadirEzoder
