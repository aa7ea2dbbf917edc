#include "realm/grid/ClientGridCell.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "realm/grid/ClientGridHooks.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/model/GridSectionReader.h"
#include "realm/model/RealmState.h"
#include "realm/model/RegionGrid.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"

namespace ZarizadirEzoder {

using VorudizovEdade::GridCell;
using VorudizovEdade::MobileType;
using VorudizovEdade::RealmState;

namespace {

constexpr int32_t MaxLineLevel = 255;
constexpr int32_t MaxLineWaterCount = 1023;

VorudizovEdade::GridDisplayEvents* EventsOf(VorudizovEdade::RealmState* realmState) {
  return dynamic_cast<VorudizovEdade::GridDisplayEvents*>(realmState);
}

// The next line of the reader as ReadLine reads it. A line of plain ASCII
// that the reader's window holds whole, terminator included (or up to the
// end of a text held whole), is read in place and the view is of the window,
// valid until the next read from the reader; any other line is read into
// holder.
std::string_view NextLine(TextReader& reader, std::string& holder) {
  const std::string_view window = reader.Buffered();
  const char* const begin = window.data();
  const char* const end = begin + window.size();
  const char* p = begin;
  // Eight bytes at a time up to the first that is a line break or beyond ASCII.
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  const auto anyZeroByte = [](uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  while (end - p >= 8) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if ((v & kHighs) | anyZeroByte(v ^ (kOnes * '\n')) | anyZeroByte(v ^ (kOnes * '\r'))) break;
    p += 8;
  }
  while (p != end) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '\n' || c == '\r' || c >= 0x80) break;
    ++p;
  }
  const auto length = static_cast<size_t>(p - begin);
  if (p == end) {
    if (length > 0 && reader.HoldsWholeText()) {
      reader.Skip(length);
      return {begin, length};
    }
  } else if (*p == '\n') {
    reader.Skip(length + 1);
    return {begin, length};
  } else if (*p == '\r' && (p + 1 != end || reader.HoldsWholeText())) {
    reader.Skip(length + (p + 1 != end && p[1] == '\n' ? 2 : 1));
    return {begin, length};
  }
  holder = reader.ReadLine().value_or(std::string());
  return holder;
}

// The next word of a cell line as an integer; the end of the line is a
// FormatError naming the missing value.
int32_t ReadCellLineWord(TextReader& reader, const char* what) {
  const std::optional<std::string_view> word = ParsingHelpers::ReadWordView(reader);
  if (!word) throw FormatError(std::string("cell line: missing ") + what);
  return ParsingHelpers::ParseInt32(*word);
}

inline int32_t ReadCellLineInt(TextReader& reader, const char* what) {
  // A plain number in the window, the usual word, read in place.
  const std::string_view window = reader.Buffered();
  const char* p = window.data();
  int32_t value = 0;
  if (ParsingHelpers::TryReadPlainInt32(p, window.data() + window.size(), value)) {
    reader.Skip(static_cast<size_t>(p - window.data()));
    return value;
  }
  return ReadCellLineWord(reader, what);
}

template <class E>
E Declared(int32_t number, const char* what) {
  using U = std::underlying_type_t<E>;
  const E value = static_cast<E>(static_cast<U>(number));
  if (static_cast<int64_t>(static_cast<U>(number)) != number || !engine::EnumNames<E>::is_defined(value))
    throw FormatError(std::string("cell line: no ") + what + " " + std::to_string(number));
  return value;
}

template <class E>
E ReadDeclared(TextReader& reader, const char* what) {
  return Declared<E>(ReadCellLineInt(reader, what), what);
}

int32_t Bounded(int32_t value, const char* what, int32_t low, int32_t high) {
  if (value < low || value > high)
    throw FormatError(std::string("cell line: ") + what + " " + std::to_string(value) + " out of range");
  return value;
}

int32_t ReadBounded(TextReader& reader, const char* what, int32_t low, int32_t high) {
  return Bounded(ReadCellLineInt(reader, what), what, low, high);
}

// Whether two runs of bytes of the same length are equal; the lines compared
// are short, and are compared eight bytes at a time in place.
bool SameBytes(const char* a, const char* b, size_t length) {
  for (; length >= 8; length -= 8, a += 8, b += 8) {
    uint64_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    if (x != y) return false;
  }
  for (; length > 0; --length)
    if (*a++ != *b++) return false;
  return true;
}

// The words of a cell line in one pass over the reader's window, for lines
// of the usual form: each word plain ASCII, ended by ASCII white space (or
// by the end of a text held whole) as the word reader would end it.
class PlainWords {
 public:
  // The window of a reader and whether it holds the whole text; taken from
  // the caller, who has them at hand, since reading them back from a reader
  // just made stalls on the stores that set them.
  PlainWords(std::string_view window, bool endsText)
      : m_window(window), m_p(m_window.data()), m_end(m_p + m_window.size()), m_endsText(endsText) {}
  bool Next(std::string_view& word) {
    while (m_p != m_end && TextReader::IsAsciiWhiteSpace(static_cast<unsigned char>(*m_p))) ++m_p;
    const char* const start = m_p;
    while (m_p != m_end && IsWordByte(static_cast<unsigned char>(*m_p))) ++m_p;
    if (m_p == start) return false;
    word = std::string_view(start, static_cast<size_t>(m_p - start));
    if (m_p == m_end) return m_endsText;
    if (!TextReader::IsAsciiWhiteSpace(static_cast<unsigned char>(*m_p))) return false;
    ++m_p;
    return true;
  }
  // A word of an optional minus and one to nine digits, as the integer
  // reader takes it without its full form.
  bool NextInt32(int32_t& value) {
    while (m_p != m_end && TextReader::IsAsciiWhiteSpace(static_cast<unsigned char>(*m_p))) ++m_p;
    const char* p = m_p;
    const bool negative = p != m_end && *p == '-';
    if (negative) ++p;
    const char* const digits = p;
    int32_t magnitude = 0;
    for (unsigned char digit; p != m_end && p - digits < 9 && (digit = static_cast<unsigned char>(*p - '0')) <= 9; ++p)
      magnitude = magnitude * 10 + digit;
    if (p == digits) return false;
    if (p == m_end) {
      if (!m_endsText) return false;
    } else if (TextReader::IsAsciiWhiteSpace(static_cast<unsigned char>(*p))) {
      ++p;
    } else {
      return false;  // more digits, or another kind of word
    }
    m_p = p;
    value = negative ? -magnitude : magnitude;
    return true;
  }
  // One to nineteen digits, which always fit.
  bool NextUInt64(uint64_t& value) {
    std::string_view word;
    if (!Next(word) || word.size() > 19) return false;
    uint64_t v = 0;
    for (char c : word) {
      const auto digit = static_cast<unsigned char>(c - '0');
      if (digit > 9) return false;
      v = v * 10 + digit;
    }
    value = v;
    return true;
  }
  size_t Used() const { return static_cast<size_t>(m_p - m_window.data()); }

 private:
  static bool IsWordByte(unsigned char c) { return c < 0x80 && c != '"' && !TextReader::IsAsciiWhiteSpace(c); }
  std::string_view m_window;
  const char* m_p;
  const char* m_end;
  bool m_endsText;
};

uint64_t ReadCellLineUInt64(TextReader& reader, const char* what) {
  const std::optional<std::string_view> word = ParsingHelpers::ReadWordView(reader);
  if (!word) throw FormatError(std::string("cell line: missing ") + what);
  const std::optional<uint64_t> value = ParsingHelpers::TryParseNumber<uint64_t>(*word);
  if (!value) throw FormatError(std::string("cell line: bad ") + what + " " + std::string(*word));
  return *value;
}

// The fixed words of the usual cell line read in one pass over the line's
// text; false, with nothing read, for a line of any other form. The words are
// checked in their order, as the reading word by word checks them.
template <class Words>
bool ReadPlainLineWords(std::string_view text, std::string_view wettedSymbol, Words& w, size_t& used) {
  PlainWords words(text, true);
  int32_t type = 0, level = 0, grass = 0, waterDistance = 0, waterCount = 0, mobile = 0, master = 0, resident = 0;
  std::string_view wet;
  uint64_t invader = 0;
  if (!(words.NextInt32(type) && words.NextInt32(level) && words.NextInt32(grass) && words.NextInt32(waterDistance) &&
        words.NextInt32(waterCount) && words.Next(wet) && words.NextInt32(mobile) && words.NextUInt64(invader) &&
        words.NextInt32(master) && words.NextInt32(resident)))
    return false;
  w.Type = Declared<::GridCellType>(type, "cell type");
  w.Level = Bounded(level, "level", 0, MaxLineLevel);
  w.GrassLevel = grass;
  w.WaterDistance = waterDistance;
  w.WaterCount = Bounded(waterCount, "water count", 0, MaxLineWaterCount);
  w.Wetted = wet == wettedSymbol;
  w.Mobile = Declared<MobileType>(mobile, "mobile type");
  w.Invader = invader;
  w.Master = Declared<::MasterType>(master, "master type");
  w.Resident = Declared<::UnitType>(resident, "unit type");
  used = words.Used();
  return true;
}

// The fixed words of the cell lines the checks read, with the lines' bytes,
// for the reading of the same section that follows a check (the realm state
// stream is checked in full before it is read): a line's fixed words depend
// on its bytes alone, so a line with the same bytes as the next one kept
// takes its words instead of reading them again. Kept per thread, for one
// grid; a check after a reading starts the record anew, and keeps the record
// before it for the check itself: a realm's streams repeat most of its cell
// lines from one to the next, and a check takes the words of a line with the
// same bytes as the one at its place in the stream before.
template <class Words>
class CheckedLines {
 public:
  struct Line {
    size_t Offset = 0;
    size_t Length = 0;
    size_t Used = 0;  // the bytes of the fixed words and the blank after them
    bool Plain = false;  // read in place: plain ASCII
    Words Fixed;
  };
  static CheckedLines& OfThread() {
    static thread_local CheckedLines lines;
    return lines;
  }
  // The words kept from the check before for the next line a check reads,
  // when that line has the same bytes (as Take finds them). Every call moves
  // on by one line of the earlier record, so that one changed line leaves
  // the lines after it in step.
  const Line* Recheck(const void* grid, TextReader& reader, std::string_view& text) {
    if (m_reading || grid != m_grid) {
      if (grid == m_grid) std::swap(m_previous, m_current);
      else m_previous.Clear();
      m_current.Clear();
      m_reading = false;
      m_grid = grid;
      m_previousNext = 0;
    }
    if (m_previousNext >= m_previous.Lines.size()) return nullptr;
    return m_previous.Match(m_previousNext++, reader, text);
  }
  void Record(const void* grid, std::string_view text, bool plain, size_t used, const Words& words) {
    if (m_reading || grid != m_grid || m_current.Lines.size() >= kMaxLines) {
      m_previous.Clear();
      m_current.Clear();
      m_reading = false;
      m_grid = grid;
    }
    m_current.Lines.push_back({m_current.Bytes.size(), text.size(), used, plain, words});
    m_current.Bytes.append(text);
  }
  // The words kept for the next line of the reader, when that line has the
  // same bytes: a plain line kept, ended by a line feed in the window, is
  // what the line reader would read from it, and is taken from the window
  // without a scan (the view is set to it and the reader moved past it).
  const Line* Take(const void* grid, TextReader& reader, std::string_view& text) {
    if (grid != m_grid) return nullptr;
    if (!m_reading) {
      m_reading = true;
      m_next = 0;
    }
    if (m_next >= m_current.Lines.size()) return nullptr;
    const Line* line = m_current.Match(m_next, reader, text);
    if (line) ++m_next;
    return line;
  }

 private:
  struct LineRecord {
    std::string Bytes;
    std::vector<Line> Lines;
    void Clear() {
      Bytes.clear();
      Lines.clear();
    }
    const Line* Match(size_t index, TextReader& reader, std::string_view& text) const {
      const Line& line = Lines[index];
      const std::string_view window = reader.Buffered();
      if (!line.Plain || window.size() <= line.Length || window[line.Length] != '\n' ||
          !SameBytes(Bytes.data() + line.Offset, window.data(), line.Length))
        return nullptr;
      text = window.substr(0, line.Length);
      reader.Skip(line.Length + 1);
      return &line;
    }
  };
  static constexpr size_t kMaxLines = size_t{1} << 16;
  const void* m_grid = nullptr;
  bool m_reading = false;
  size_t m_next = 0;
  size_t m_previousNext = 0;
  LineRecord m_current;
  LineRecord m_previous;
};

}  // namespace

ClientGridCell::ClientGridCell(int32_t x, int32_t y, ClientHexGrid& grid)
    : GridCell(x, y, &grid, grid.RegionGrid.GetRegionFromCellCoordinates(x, y)),
      m_grid(&grid),
      m_creatures(grid.DisplayFactory().CreateCreatures(*this)) {
  // The first line of a cell then always counts as a level change.
  SetLevel(-1);
}

ClientGridCell::~ClientGridCell() {
  m_creatures.reset();
  Structure = nullptr;
  Mobile = nullptr;
}

ClientGridCell* ClientGridCell::Of(GridCell* cell) {
  ClientHexGrid* grid = cell ? ClientHexGrid::Of(cell->HexGrid) : nullptr;
  return grid ? grid->Cell(cell) : nullptr;
}

const ClientGridCell* ClientGridCell::Of(const GridCell* cell) {
  const ClientHexGrid* grid = cell ? ClientHexGrid::Of(cell->HexGrid) : nullptr;
  return grid ? grid->Cell(cell) : nullptr;
}

engine::Transform* ClientGridCell::GroupNode() const { return RenderingSection ? RenderingSection->GroupNode() : nullptr; }

void ClientGridCell::SetLevel(int32_t level) {
  if (level == GridCell::Level()) return;
  GridCell::SetLevel(level);
  Position = engine::Vector3(Position2D.x, Height(), Position2D.z);
}

float ClientGridCell::Height() const { return static_cast<float>(Level()) * m_grid->TerrainSetup().CellLevelHeight; }

float ClientGridCell::GetWaterHeight(int32_t waterLevel, float cellLevelHeight) {
  if (waterLevel < 1) return 0.0f;
  const int32_t steps = waterLevel - 1;
  return cellLevelHeight * static_cast<float>(steps / 5) +
         static_cast<float>(steps % 5) / 6.0f * cellLevelHeight;
}

float ClientGridCell::GetWaterHeight(int32_t waterLevel) const {
  return GetWaterHeight(waterLevel, m_grid->TerrainSetup().CellLevelHeight);
}

float ClientGridCell::WaterHeight() const { return Height() + GetWaterHeight(WaterCount()); }

float ClientGridCell::WaterPoolHeight() const {
  return Height() + GetWaterHeight(WaterCount() + GlobalWaterLevelAlign - GlobalWaterLevel());
}

void ClientGridCell::SetPosition() {
  Position2D = m_grid->Cell2DPosition(X, Y);
  Position = Position2D;
}

void ClientGridCell::UpdateTransform() {
  if (m_structure) m_structure->PositionModel();
}

ClientGridCell& ClientGridCell::Deserialize(TextReader& reader, ClientHexGrid& grid, VorudizovEdade::RealmState* realmState) {
  const int32_t x = ReadCellLineInt(reader, "cell x");
  const int32_t y = ReadCellLineInt(reader, "cell y");
  auto* cell = static_cast<ClientGridCell*>(grid.GetCell(x, y));
  if (!cell) throw FormatError("cell line: cell " + std::to_string(x) + "," + std::to_string(y) + " is outside the grid");
  cell->Deserialize(reader, realmState);
  return *cell;
}

ClientGridCell::LineWords ClientGridCell::ReadLineWords(TextReader& line) {
  LineWords w;
  w.Type = ReadDeclared<::GridCellType>(line, "cell type");
  // Levels and water are small numbers the heights and water levels are
  // computed from; anything far outside them is a broken message.
  w.Level = ReadBounded(line, "level", 0, MaxLineLevel);
  w.GrassLevel = ReadCellLineInt(line, "grass level");
  w.WaterDistance = ReadCellLineInt(line, "water distance");
  w.WaterCount = ReadBounded(line, "water count", 0, MaxLineWaterCount);
  const std::optional<std::string_view> wetWord = ParsingHelpers::ReadWordView(line);
  if (!wetWord) throw FormatError("cell line: missing wetted flag");
  w.Wetted = *wetWord == IsWettedSymbol;
  w.Mobile = ReadDeclared<MobileType>(line, "mobile type");
  w.Invader = ReadCellLineUInt64(line, "invader word");
  w.Master = ReadDeclared<::MasterType>(line, "master type");
  w.Resident = ReadDeclared<::UnitType>(line, "unit type");
  return w;
}

ClientGridCell& ClientGridCell::Check(TextReader& reader, const ClientHexGrid& grid, VorudizovEdade::RealmState* realmState) {
  const int32_t x = ReadCellLineInt(reader, "cell x");
  const int32_t y = ReadCellLineInt(reader, "cell y");
  auto* cell = static_cast<ClientGridCell*>(grid.GetCell(x, y));
  if (!cell) throw FormatError("cell line: cell " + std::to_string(x) + "," + std::to_string(y) + " is outside the grid");
  CheckedLines<LineWords>& checked = CheckedLines<LineWords>::OfThread();
  std::string holder;
  std::string_view text;
  LineWords w;
  size_t used = 0;
  if (const auto* before = checked.Recheck(&grid, reader, text)) {
    w = before->Fixed;
    used = before->Used;
  } else {
    text = NextLine(reader, holder);
    // The line's text is at hand: a reader just made would stall reading
    // back the window its constructor stored.
    if (!ReadPlainLineWords(text, IsWettedSymbol, w, used)) {
      TextViewReader words(text);
      w = ReadLineWords(words);
      used = text.size() - words.Buffered().size();
    }
  }
  checked.Record(&grid, text, text.data() != holder.data(), used, w);
  TextViewReader line(text);
  line.Skip(used);
  // The states are read into stand-ins on the same cell, so the real
  // structure and herd keep theirs.
  IClientDisplayFactory& displays = grid.DisplayFactory();
  const bool hasStructure =
      w.Type == cell->CellType ? cell->m_structure != nullptr : displays.HasStructureDisplay(w.Type);
  if (hasStructure) displays.CheckStructureStates(*cell, realmState, line);
  displays.CheckMobileStates(*cell, w.Mobile, realmState, line);
  return *cell;
}

void ClientGridCell::Deserialize(TextReader& reader, VorudizovEdade::RealmState* realmState) {
  std::string holder;
  std::string_view text;
  const auto* checked = CheckedLines<LineWords>::OfThread().Take(m_grid, reader, text);
  if (!checked) text = NextLine(reader, holder);
  TextViewReader line(text);

  const bool oldWetLand = IsWetLand();
  const ::GridCellType oldType = CellType;
  // Every fixed word is read and checked before the cell changes, so a short
  // or malformed line leaves the cell as it was.
  LineWords w;
  if (checked) {
    w = checked->Fixed;
    line.Skip(checked->Used);
  } else if (size_t used = 0; ReadPlainLineWords(text, IsWettedSymbol, w, used)) {
    line.Skip(used);
  } else {
    w = ReadLineWords(line);
  }
  const ::GridCellType newType = w.Type;
  const int32_t newLevel = w.Level;
  const int32_t newGrass = w.GrassLevel;
  const int32_t newWaterDistance = w.WaterDistance;
  const int32_t newWaterCount = w.WaterCount;
  const auto mobileType = w.Mobile;
  const auto master = w.Master;
  const auto resident = w.Resident;

  SetType(newType, realmState);
  const int32_t oldLevel = Level();
  SetLevel(newLevel);
  const int32_t oldGrass = GrassLevel();
  SetGrassLevel(newGrass);
  const int32_t oldWaterDistance = WaterDistance;
  WaterDistance = newWaterDistance;
  const int32_t oldWaterCount = WaterCount();
  m_waterCount = newWaterCount;
  IsWetted = w.Wetted;
  Invader = w.Invader;
  const ::MasterType oldMaster = m_assignedMaster;
  m_assignedMaster = master;
  const ::UnitType oldResident = m_residentUnit;
  m_residentUnit = resident;

  if (oldLevel != newLevel || oldWaterCount != newWaterCount ||
      (oldType != newType && (oldType == ::GridCellType::Harbour || newType == ::GridCellType::Harbour)))
    m_grid->AddDirtyTerrainCells(*this);
  UpdateTransform();

  // A cell without a structure has no structure state: it is not ruined and
  // produces nothing, which most cells of a realm need not be asked.
  const auto ruined = [this] { return Structure && IsRuined(); };
  const auto productionRank = [this] { return Structure ? VorudizovEdade::CellWork::ProductionRank(*this) : 0; };
  const bool oldRuined = ruined();
  const int32_t oldProductionRank = productionRank();
  if (m_structure) m_structure->Shared().DeserializeStates(line);
  SetMobile(mobileType, realmState, line);

  const bool unchanged = oldType == newType && oldLevel == newLevel && oldWetLand == IsWetLand() &&
                         oldGrass == newGrass && oldWaterCount == newWaterCount &&
                         oldWaterDistance == newWaterDistance && oldRuined == ruined() &&
                         oldProductionRank == productionRank() && oldMaster == master && oldResident == resident;
  if (unchanged && !Dirty()) return;
  if (RenderingSection)
    RenderingSection->OnCellChanged(*this, oldType, oldProductionRank, oldLevel, oldWaterCount, oldGrass, oldWetLand,
                                    oldRuined, m_structure != nullptr);
}

void ClientGridCell::DestroyStructure(VorudizovEdade::RealmState* realmState) {
  std::unique_ptr<ICellStructureDisplay> structure = std::move(m_structure);
  Structure = nullptr;
  structure->DestroySelf();
  if (auto* events = EventsOf(realmState)) events->OnStructureDestroyed(structure->Shared());
}

void ClientGridCell::DestroyMobile(VorudizovEdade::RealmState* realmState) {
  std::unique_ptr<ICellMobileDisplay> mobile = std::move(m_mobile);
  mobile->Shared().DestroySelf();
  if (auto* events = EventsOf(realmState)) events->OnMobileDestroyed(mobile->Shared());
  Mobile = nullptr;
}

void ClientGridCell::SetType(::GridCellType type, VorudizovEdade::RealmState* realmState) {
  if (type == CellType) return;
  if (m_structure) DestroyStructure(realmState);
  CellType = type;
  m_structure = m_grid->DisplayFactory().CreateStructure(*this, type, realmState);
  if (!m_structure) return;
  Structure = &m_structure->Shared();
  if (auto* events = EventsOf(realmState)) events->OnStructureCreated(m_structure->Shared());
}

void ClientGridCell::SetMobile(MobileType type, VorudizovEdade::RealmState* realmState, TextReader& reader) {
  if (m_mobile && m_mobile->Shared().Type != type) DestroyMobile(realmState);
  if (type == MobileType::None) return;
  if (!m_mobile) {
    m_mobile = m_grid->DisplayFactory().CreateMobile(*this, type, realmState);
    if (!m_mobile) return;
    Mobile = &m_mobile->Shared();
    if (auto* events = EventsOf(realmState)) events->OnMobileCreated(m_mobile->Shared());
  }
  m_mobile->Shared().Initialise(reader);
}

int32_t ClientGridCell::GetRiverWaterNeighbours(int32_t& d1, int32_t& d2) const {
  d1 = -1;
  d2 = -1;
  int32_t count = 0;
  const VorudizovEdade::GridCellNeighbours& neighbours = Neighbours();
  for (int32_t direction = 0; direction < 6; ++direction) {
    const GridCell* neighbour = neighbours[direction];
    if (!neighbour || !(neighbour->HasWater() || neighbour->IsActiveDam())) continue;
    if (neighbour->Level() != Level()) return 0;
    if (count == 0) d1 = direction;
    else if (count == 1) d2 = direction;
    ++count;
  }
  return count;
}

int32_t ClientGridCell::GetRiverDirection(bool& straight) const {
  straight = false;
  int32_t d1 = -1;
  int32_t d2 = -1;
  if (GetRiverWaterNeighbours(d1, d2) != 2) return -1;
  const VorudizovEdade::GridCellNeighbours& neighbours = Neighbours();
  auto damAt = [&neighbours](int32_t direction) {
    const GridCell* neighbour = neighbours[((direction % 6) + 6) % 6];
    return neighbour && neighbour->IsActiveDam();
  };
  if (damAt(d1 - 1) || damAt(d1 + 1) || damAt(d2 - 1) || damAt(d2 + 1)) return -1;
  const int32_t opposite1 = (d1 + 3) % 6;
  const int32_t opposite2 = (d2 + 3) % 6;
  if (d2 == opposite1) {
    straight = true;
    return d1;
  }
  if ((d2 + 1) % 6 == opposite1) return opposite2;
  if (d2 == (opposite1 + 1) % 6) return opposite1;
  return -1;
}

::LocalizedStringID ClientGridCell::GetLocalizedTerrainHeight(int32_t level) {
  switch (level) {
    case 0: return ::LocalizedStringID::Very_Low_Terrain_Name;
    case 1: return ::LocalizedStringID::Low_Terrain_Name;
    case 2: return ::LocalizedStringID::Middle_Terrain_Name;
    case 3: return ::LocalizedStringID::High_Terrain_Name;
    case 4:
    case 5: return ::LocalizedStringID::Very_High_Terrain_Name;
    default: return ::LocalizedStringID::None;
  }
}

::LocalizedStringID ClientGridCell::GetLocalizedNameID(::GridCellType type, bool burnt, ::ResourceType /*resource*/) {
  using T = ::GridCellType;
  using S = ::LocalizedStringID;
  switch (type) {
    case T::Clearing: return S::Structure_Action_Clear;
    case T::Digsite: return S::Digsite_Name;
    case T::Tomb: return S::Tomb_Name;
    case T::StoneDeposit: return S::StoneDeposit_Name;
    case T::CoalDeposit: return S::CoalDeposit_Name;
    case T::SilverDeposit: return S::SilverDeposit_Name;
    case T::GoldDeposit: return S::GoldDeposit_Name;
    case T::Barren:
    case T::Riverbed: return S::Mud_Name;
    case T::Grass: return S::Grass_Name;
    case T::PineForest: return burnt ? S::Pine_Trees_Burnt_Name : S::Pine_Trees_Name;
    case T::DecidForest: return burnt ? S::Oak_Trees_Burnt_Name : S::Birch_Trees_Name;
    case T::Crop: return burnt ? S::Wheat_Burnt_Name : S::Wheat_Name;
    case T::Base: return S::Keep_Name;
    case T::Farm: return S::Farm_Name;
    case T::WoodCutter: return S::Wood_Cutter_Name;
    case T::Quarry: return S::Quarry_Name;
    case T::DecidStumps:
    case T::PineStumps: return S::Stumps_Name;
    case T::Ruins: return S::Ruins_Name;
    case T::Tavern: return S::Tavern_Name;
    case T::Church: return S::Church_Name;
    case T::Market: return S::Market_Name;
    case T::Blacksmith: return S::Blacksmith_Name;
    case T::Slums: return S::Slum_Name;
    case T::Houses: return S::House_Name;
    case T::Mansions: return S::Mansion_Name;
    case T::SheepFarm: return S::Sheep_Farm_Name;
    case T::CattleFarm: return S::Cattle_Farm_Name;
    case T::FishingBoat:
    case T::Harbour: return S::Fishing_Boat_Name;
    case T::Barracks: return S::Barracks_Name;
    case T::ArcheryRange: return S::Archery_Range_Name;
    case T::Stables: return S::Stables_Name;
    case T::KnightsQuarters: return S::Knights_Quarters_Name;
    case T::Workshop: return S::Workshop_Name;
    case T::Path: return S::Path_Name;
    case T::TownWall: return S::Wall_Name;
    case T::Dam: return S::Dam_Name;
    case T::Bridge: return S::Bridge_Name;
    case T::Fish: return S::Fish_Name;
    case T::EnemyTowerBase:
    case T::EnemyTower: return S::EnemyTower_Name;
    case T::BanditCamp: return S::Infopanel_BanditCamp;
    case T::InvaderCamp: return S::Invaders_Title;
    case T::RaiderCamp: return S::Raiders_Title;
    case T::Raising: return S::Infopanel_RaisingTerrain;
    case T::Lowering: return S::Infopanel_LoweringTerrain;
    case T::Sand: return S::Sand_Name;
    case T::Sea: return S::Sea_Name;
    case T::NaturalFood: return S::Deer_Name;
    case T::NaturalWood: return S::DeadWood_Name;
    case T::NaturalStone: return S::Boulders_Name;
    case T::NaturalSilver: return S::TravelingMerchants_Name;
    case T::HuntingBears: return S::Bears_Name;
    case T::HuntingBoars: return S::Boars_Name;
    case T::HuntingWolves: return S::Wolves_Name;
    case T::VikingOutpost: return S::VikingOutpost_Name;
    case T::VikingBarracks: return S::VikingBarracks_Name;
    default: return S::None;
  }
}

::LocalizedStringID ClientGridCell::GetLocalizedNameID(const GridCell& cell) {
  ::ResourceType resource = ::ResourceType::None;
  if (cell.Structure && cell.Structure->Extractable()) resource = cell.Structure->Extractable()->ExtractableResource;
  return GetLocalizedNameID(cell.CellType, cell.IsBurnt(), resource);
}

}  // namespace ZarizadirEzoder
