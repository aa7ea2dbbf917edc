/*
 * Builds the hexagonal cell grid, finds cells from world points and rays, and applies grid
 * sections of text to the realm. Cell lines are applied as they are read, while town walls are
 * collected and set at the end, once terrain and castle lists have been brought up to date.
 * Terrain work is deferred: AddDirtyTerrainCells gathers cells in two shared sets, and
 * UpdateTerrain later undoes and remakes their rivers and empties both. CheckGridSection walks the
 * same entries without applying them. The grid works without a terrain model or render sections,
 * so both are tested before use.
 */
#include "realm/grid/ClientHexGrid.h"

#include <cmath>
#include <optional>
#include <string>

#include "realm/client/ClientRealmState.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/RealmState.h"
#include "realm/rules/CellQueries.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/ClientHexGridSerializationToken.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"

namespace ZarizadirEzoder {

using VorudizovEdade::GridCell;
using VorudizovEdade::RealmState;

namespace {

// Half a cell's width divided by this gives the hexagon's side: width 10 gives 5 / 0.866, about
// 5.77.
constexpr float HalfSqrt3 = 0.8660254f;
// The slope of the slanted hexagon edges, which rise half a side over half a width.
constexpr float Tan30 = 0.57735f;
constexpr int32_t PickLevels = 6;
constexpr int32_t PickRefinements = 3;

// A ray parallel to the plane would divide by zero, so its origin stands in for the crossing
// point.
engine::Vector3 OnPlane(const engine::Ray& ray, float height) {
  if (ray.direction.y == 0.0f) return ray.origin;
  const float t = (height - ray.origin.y) / ray.direction.y;
  return ray.at(t);
}

uint32_t ReadWallKey(TextReader& reader) {
  std::optional<std::string> word = ParsingHelpers::ReadWord(reader);
  if (!word) throw FormatError("grid section: town wall without a key");
  const std::optional<uint32_t> key = ParsingHelpers::TryParseNumber<uint32_t>(*word);
  if (!key) throw FormatError("grid section: bad town wall key " + *word);
  return *key;
}

// The token character that opens the next entry of the grid section, as
// ParsingHelpers::ReadChar reads it; the usual case, an ASCII token and its
// ASCII separator at the reading position, is taken in place, since a token
// opens every cell line.
char32_t ReadEntryToken(TextReader& reader) {
  const std::string_view window = reader.Buffered();
  // Two bytes are needed because the token and its separator are consumed together. A shorter
  // window, leading white space or a byte from 0x80 up goes to ReadChar with nothing consumed
  // here.
  if (window.size() >= 2) {
    const auto token = static_cast<unsigned char>(window[0]);
    if (token < 0x80 && !TextReader::IsAsciiWhiteSpace(token) && static_cast<unsigned char>(window[1]) < 0x80) {
      reader.Skip(2);
      return token;
    }
  }
  return ParsingHelpers::ReadChar(reader);
}

}  // namespace

ClientHexGrid::ClientHexGrid(int32_t cellCountX, int32_t cellCountY, VorudizovEdade::RegionGrid& regionGrid,
                             const ClientTerrainSetup& terrain, std::unique_ptr<ITerrainMasterGrid> terrainMasterGrid,
                             std::unique_ptr<IClientDisplayFactory> displayFactory)
    : HexGrid(cellCountX, cellCountY, regionGrid),
      m_terrain(terrain),
      m_terrainMasterGrid(std::move(terrainMasterGrid)),
      m_displayFactory(displayFactory ? std::move(displayFactory) : std::make_unique<NoClientDisplays>()) {
  // The sizes come before the cells are positioned, since Cell2DPosition computes from them.
  CellWidth = m_terrain.CellTotalWidth;
  CellHeightSide = CellWidth * 0.5f / HalfSqrt3;
  CellHeightMiddle = 2.0f * CellHeightSide;
  // Called from this body because a virtual call made during the HexGrid constructor would not
  // reach the CreateGridCell override below.
  Build();
  for (int32_t x = 0; x < CellCountX; ++x)
    for (int32_t y = 0; y < CellCountY; ++y) Cell(x, y)->SetPosition();
  if (m_terrainMasterGrid)
    m_terrainMasterGrid->GenerateGrid(CellCountX, CellCountY, m_terrain.CellBorderSubdivisions + 1,
                                      m_terrain.CellBorderWidth, m_terrain.CellTotalWidth, m_terrain.CellLevelHeight);
}

ClientHexGrid::~ClientHexGrid() = default;

// Hands over *this instead of the grid parameter, since a client cell needs a ClientHexGrid. The
// static casts from GridCell throughout this class rely on its cells being made here as
// ClientGridCell.
std::unique_ptr<GridCell> ClientHexGrid::CreateGridCell(int32_t x, int32_t y, HexGrid& /*grid*/) {
  return std::make_unique<ClientGridCell>(x, y, *this);
}

ClientGridCell* ClientHexGrid::Cell(int32_t x, int32_t y) const { return static_cast<ClientGridCell*>(GetCell(x, y)); }

// The owner test is what makes the cast valid: a cell of another grid need not be a
// ClientGridCell.
ClientGridCell* ClientHexGrid::Cell(GridCell* cell) const {
  return cell && cell->HexGrid == this ? static_cast<ClientGridCell*>(cell) : nullptr;
}

const ClientGridCell* ClientHexGrid::Cell(const GridCell* cell) const {
  return cell && cell->HexGrid == this ? static_cast<const ClientGridCell*>(cell) : nullptr;
}

// Null when the grid has no realm state or one that is not a client's.
ClientRealmState* ClientHexGrid::ClientState() const { return dynamic_cast<ClientRealmState*>(RealmState); }

ClientHexGrid* ClientHexGrid::Of(VorudizovEdade::HexGrid* grid) { return dynamic_cast<ClientHexGrid*>(grid); }

const ClientHexGrid* ClientHexGrid::Of(const VorudizovEdade::HexGrid* grid) {
  return dynamic_cast<const ClientHexGrid*>(grid);
}

// Even rows are shifted right by half a width. Rows lie one and a half sides apart because the
// points of neighbouring rows interlock.
engine::Vector3 ClientHexGrid::Cell2DPosition(int32_t x, int32_t y) const {
  const float shift = (y % 2 == 0) ? CellWidth / 2.0f : 0.0f;
  return {CellWidth * static_cast<float>(x) + shift, 0.0f,
          CellHeightSide / 2.0f + (CellHeightMiddle / 2.0f + CellHeightSide / 2.0f) * static_cast<float>(y)};
}

// Works from a given width without a grid, and leaves out the half-width shift of even rows.
engine::Vector3 ClientHexGrid::Cell2DPosition(float cellWidth, int32_t x, int32_t y) {
  const float side = cellWidth * 0.5f / HalfSqrt3;
  return {static_cast<float>(x) * cellWidth, 0.0f, side / 2.0f + 1.5f * side * static_cast<float>(y)};
}

// Finds the cell by cutting the plane into bands one and a half sides high and columns one width
// wide, then correcting for the slanted lower edges.
ClientGridCell* ClientHexGrid::GetCell(const engine::Vector3& p) const {
  const float w = CellWidth;
  const float s = CellHeightSide;
  const float z1 = p.z + s / 2.0f;
  // Also keeps row from being negative, which the odd-row test needs: -1 % 2 is -1 in C++, not 1.
  if (z1 < 0.0f) return nullptr;
  int32_t row = static_cast<int32_t>(std::floor(z1 / (1.5f * s)));
  const bool oddRow = row % 2 == 1;
  const float x1 = oddRow ? p.x + w / 2.0f : p.x;
  int32_t column = static_cast<int32_t>(std::floor(x1 / w));
  const float z2 = z1 - 1.5f * s * static_cast<float>(row);
  // The lowest half side of a band is shared with the row below. With w = 1.732 and s = 1, the
  // point x 0.2, z 1.1 gives row 1, column 0, z2 = 0.1 and u = 1.066. That is under the right
  // edge, 0.2 * 0.577 = 0.115, so the cell is column 0 of row 0. Whether the column changes too
  // depends on which row is shifted.
  if (z2 < s / 2.0f) {
    const float u = x1 - w * static_cast<float>(column);
    const float h = w / 2.0f;
    if (h > u && z2 < (h - u) * Tan30) {
      --row;
      if (oddRow) --column;
    } else if (u >= h && z2 < (u - h) * Tan30) {
      --row;
      if (!oddRow) ++column;
    }
  }
  return static_cast<ClientGridCell*>(HexGrid::GetCell(column, row));
}

ClientGridCell* ClientHexGrid::GetCell(const engine::Ray& ray) const {
  ClientGridCell* cell = nullptr;
  // Tries the planes of levels 0 to 5 from the bottom up and starts from the first that meets a
  // cell.
  for (int32_t level = 0; level < PickLevels && !cell; ++level)
    cell = GetCell(OnPlane(ray, static_cast<float>(level) * m_terrain.CellLevelHeight));
  // Crosses the ray again with the found cell's own surface, as a raised cell can hide the one
  // behind it. The limit stops the search from swinging between two cells; a crossing outside the
  // grid ends it with null.
  for (int32_t refinement = 0; cell && refinement < PickRefinements; ++refinement) {
    const float surface = cell->HasWater() ? cell->WaterPoolHeight() + 1.0f : cell->Height();
    ClientGridCell* next = GetCell(OnPlane(ray, surface));
    if (next == cell) break;
    cell = next;
  }
  return cell;
}

// All three cells must be non-null.
uint64_t ClientHexGrid::GetCellsKey(const GridCell* a, const GridCell* b, const GridCell* c) {
  return VorudizovEdade::CellKeys::JointKey(a->Coord(), b->Coord(), c->Coord());
}

// Deserialize dereferences both cells of a stored wall key without a test and relies on this check
// having passed.
void ClientHexGrid::CheckWallKey(uint32_t key) const {
  GridCell* first = nullptr;
  GridCell* second = nullptr;
  GetCellPairFromKey(key, first, second);
  if (!first || !second) throw FormatError("grid section: town wall key " + std::to_string(key) + " names a cell outside the grid");
}

// Returns the cells that were read, plus a cell for a wall that touches none of them. A
// FormatError part way leaves the cell lines before it applied.
VorudizovEdade::GridSectionReader::CellSet ClientHexGrid::Deserialize(TextReader& reader, VorudizovEdade::RealmState& realmState) {
  using Token = VorudizovEdade::ClientHexGridSerializationToken;
  CellSet changed;
  // A grid section usually lists every cell.
  changed.reserve(static_cast<size_t>(CellCountX) * static_cast<size_t>(CellCountY));
  tsl::ordered_map<uint32_t, bool> walls;

  for (bool reading = true; reading;) {
    const char32_t c = ReadEntryToken(reader);
    if (c == ParsingHelpers::EndOfTextChar) break;
    switch (static_cast<Token>(static_cast<int32_t>(c))) {
      case Token::ManualLocks:
        ParsingHelpers::ReadWord(reader, "{");
        DeserializeManualCellLocks(reader);
        break;
      case Token::Cell:
        changed.insert(&ClientGridCell::Deserialize(reader, *this, &realmState));
        break;
      case Token::TownWall: {
        const std::optional<std::string> add = ParsingHelpers::ReadWord(reader);
        if (!add) throw FormatError("grid section: town wall without its word");
        const uint32_t key = ReadWallKey(reader);
        CheckWallKey(key);
        // A key given twice keeps its last word, so "A" followed by another word only removes the
        // wall.
        walls[key] = *add == "A";
        break;
      }
      case Token::HexGridEnd:
        reading = false;
        break;
      default:
        break;
    }
  }

  // River tests compare a cell with its neighbours, so they wait until the cell lines are all in.
  UpdateTerrain();

  for (GridCell* cell : changed) {
    auto* clientCell = static_cast<ClientGridCell*>(cell);
    // Only a cell with a structure can be a castle.
    const bool castle = cell->Structure && cell->IsCastle();
    // The realm's castle list is touched only where it disagrees with the cell, so rereading an
    // unchanged castle neither adds nor removes it.
    const bool listed = realmState.CastleCells().count(cell) != 0;
    if (listed && !castle) realmState.RemoveCastleCell(cell);
    else if (!listed && castle) realmState.AddCastleCell(cell);
    // The present values are passed as the old ones, so the section is notified of a decaying cell
    // without seeing a difference in them.
    if (VorudizovEdade::CellQueries::IsBeingDecayed(*cell) && clientCell->RenderingSection)
      clientCell->RenderingSection->OnCellChanged(*clientCell, cell->CellType, VorudizovEdade::CellWork::ProductionRank(*cell),
                                                  cell->Level(), cell->WaterCount(), cell->GrassLevel(),
                                                  cell->IsWetLand(), cell->IsRuined(), false);
  }

  for (const auto& [key, add] : walls) {
    GridCell* first = nullptr;
    GridCell* second = nullptr;
    GetCellPairFromKey(key, first, second);
    for (GridCell* cell : {first, second})
      if (auto* section = static_cast<ClientGridCell*>(cell)->RenderingSection) section->SetBatchesDirty(nullptr);
    if (add) AddTownWall(first, second);
    else RemoveTownWall(first, second);
    // One end is enough to represent the wall in the result, so the first is added only when
    // neither end is there.
    if (!changed.count(first) && !changed.count(second)) changed.insert(first);
  }
  return changed;
}

// Must consume the same words for each token as Deserialize does; a token handled only there would
// have its words taken here for new entries.
void ClientHexGrid::CheckGridSection(TextReader& reader, VorudizovEdade::RealmState& realmState) const {
  using Token = VorudizovEdade::ClientHexGridSerializationToken;
  for (;;) {
    const char32_t c = ReadEntryToken(reader);
    if (c == ParsingHelpers::EndOfTextChar) return;
    switch (static_cast<Token>(static_cast<int32_t>(c))) {
      case Token::ManualLocks:
        ParsingHelpers::ReadWord(reader, "{");
        (void)ReadManualCellLocks(reader);
        break;
      case Token::Cell:
        (void)ClientGridCell::Check(reader, *this, &realmState);
        break;
      case Token::TownWall: {
        if (!ParsingHelpers::ReadWord(reader)) throw FormatError("grid section: town wall without its word");
        CheckWallKey(ReadWallKey(reader));
        break;
      }
      case Token::HexGridEnd:
        return;
      default:
        break;
    }
  }
}

// A change can make or break a river in the cell itself or in a neighbour with water, and reshapes
// the cells around those. River cells also go into the geometry set, so a river undone by
// UpdateTerrain is tested again in the same run.
void ClientHexGrid::AddDirtyTerrainCells(ClientGridCell& cell) {
  std::vector<ClientGridCell*> riverCells{&cell};
  m_dirtyRiverCells.insert(&cell);
  for (GridCell* neighbour : cell.NeighboursList()) {
    if (!neighbour->HasWater()) continue;
    auto* clientNeighbour = static_cast<ClientGridCell*>(neighbour);
    m_dirtyRiverCells.insert(clientNeighbour);
    riverCells.push_back(clientNeighbour);
  }
  for (ClientGridCell* riverCell : riverCells) {
    m_dirtyGeometryCells.insert(riverCell);
    for (GridCell* neighbour : riverCell->NeighboursList())
      m_dirtyGeometryCells.insert(static_cast<ClientGridCell*>(neighbour));
  }
}

bool ClientHexGrid::CarriesRiver(const ClientGridCell& cell) const {
  if (cell.IsRaiseLower() || cell.IsTown() || cell.IsDam() || cell.IsHarbour() || !cell.HasWater()) return false;
  // A cell with fewer than six listed neighbours, as at the grid's border, carries no river.
  if (cell.NeighboursList().size() < 6) return false;
  const std::vector<GridCell*>& all = cell.NeighboursListIncludingHardLocked();
  int32_t higher = 0;
  for (const GridCell* neighbour : all) {
    if (neighbour->Level() > cell.Level()) ++higher;
    // Dry ground at the cell's own level would leave the river without a bank; lower dry ground is
    // allowed.
    if (!neighbour->HasWater() && neighbour->Level() == cell.Level()) return false;
  }
  if (higher < 2) return false;
  for (const GridCell* neighbour : cell.NeighboursList())
    if (neighbour->IsHarbour()) return false;
  const VorudizovEdade::GridCellNeighbours& neighbours = cell.Neighbours();
  bool pair = false;
  // Directions three apart are opposite. For a cell at level 2, neighbours 0 and 3 both at level 3
  // form banks; levels 3 and 4 do not.
  for (int32_t direction = 0; direction < 3 && !pair; ++direction) {
    const GridCell* a = neighbours[direction];
    const GridCell* b = neighbours[direction + 3];
    pair = a && b && a->Level() == b->Level() && a->Level() == cell.Level() + 1;
  }
  return pair;
}

void ClientHexGrid::UpdateTerrain() {
  // The old rivers are all undone before any new one is made, because neighbouring cells meet in
  // the same terrain triangles.
  for (ClientGridCell* cell : m_dirtyRiverCells) {
    if (m_terrainMasterGrid) m_terrainMasterGrid->UndoRiver(cell->X, cell->Y);
    cell->IsRiver = false;
    if (cell->RenderingSection) cell->RenderingSection->SetTerrainDirty(*cell, true);
  }
  for (ClientGridCell* cell : m_dirtyGeometryCells) {
    if (!CarriesRiver(*cell)) continue;
    bool straight = false;
    const int32_t direction = cell->GetRiverDirection(straight);
    if (direction == -1) continue;
    // The cell's key serves as the seed, so remaking a river does not draw a fresh random number.
    if (m_terrainMasterGrid) m_terrainMasterGrid->MakeRiver(cell->X, cell->Y, cell->Key(), direction, straight);
    cell->IsRiver = true;
    if (cell->RenderingSection) cell->RenderingSection->SetTerrainDirty(*cell, true);
    for (GridCell* neighbour : cell->NeighboursList()) {
      auto* clientNeighbour = static_cast<ClientGridCell*>(neighbour);
      if (clientNeighbour->RenderingSection) clientNeighbour->RenderingSection->SetTerrainDirty(*clientNeighbour, true);
    }
  }
  // Buffers are updated last, once per cell, when the undoing and making are both finished.
  if (m_terrainMasterGrid)
    for (ClientGridCell* cell : m_dirtyGeometryCells) m_terrainMasterGrid->UpdateBuffers(cell->X, cell->Y);
  m_dirtyRiverCells.clear();
  m_dirtyGeometryCells.clear();
}

}  // namespace ZarizadirEzoder
