#pragma once
// Vertex lists of a surface laid over hexagonal cells, as the water and the
// wetlands build theirs: every cell taking part adds one ring of six
// vertices (its polygon's corners, corner d between the edges towards
// neighbours d - 1 and d), its own ring is filled with a fan of four
// triangles, and bands of triangles stitch the rings of neighbouring cells
// together so the surface has no gaps along the cells' edges.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Mesh;
}

namespace ZarizadirEzoder {

class ClientGridCell;

struct HexRingLists {
  std::vector<engine::Vector3> Vertices;
  std::vector<engine::Vector2> Uv;
  std::vector<engine::Vector2> Uv2;
  std::vector<engine::Color> Colours;
  std::vector<uint32_t> Triangles;
  // The first vertex of each cell's ring.
  std::unordered_map<const ClientGridCell*, int32_t> Rings;

  // The first vertex of the cell's ring; -1 when it has none.
  int32_t Ring(const ClientGridCell* cell) const;
  void Triangle(int32_t a, int32_t b, int32_t c);
  // The four triangles covering the ring that starts at `ring`.
  void FillRing(int32_t ring);
  // The band between the ring `ring` of a cell and the ring `neighbour` of
  // its neighbour in direction d: the two triangles along their shared edge
  // and, when the neighbour in direction d - 1 has the ring `before` (not
  // -1), the triangle closing the corner between the three.
  void StitchEdge(int32_t ring, int32_t d, int32_t neighbour, int32_t before);
  // Replaces the mesh's contents with the lists (which are moved out).
  void MoveInto(engine::Mesh& mesh);
};

// Stitches the cell's ring to the rings of its neighbours in directions 0 to
// 2 that `linked` accepts, each pair of linked cells once; a neighbour
// without a ring gets one from `addRing` (called with the neighbour, it
// answers the ring's first vertex). `neighbour(cell, d)` gives the cell's
// neighbour in direction d or null.
template <class Neighbour, class Linked, class AddRing>
void StitchLinkedNeighbours(HexRingLists& lists, ClientGridCell& cell, Neighbour neighbour, Linked linked,
                            AddRing addRing) {
  int32_t previous = -1;
  for (int32_t d = 0; d < 3; ++d) {
    ClientGridCell* n = neighbour(cell, d);
    if (!n || !linked(*n)) {
      previous = -1;
      continue;
    }
    int32_t a = lists.Ring(n);
    if (a < 0) a = addRing(*n);
    const int32_t m = lists.Ring(&cell) + d;
    const int32_t o = a + (d + 4) % 6;
    lists.Triangle(m, m + 1, o);
    lists.Triangle(a + d + 3, o, m + 1);
    if (previous >= 0) lists.Triangle(m, o, previous + d + 2);
    previous = a;
  }
}

}  // namespace ZarizadirEzoder
