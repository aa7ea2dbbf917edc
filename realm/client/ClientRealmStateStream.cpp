// The realm state stream: a sequence of sections, each opened by one token
// character on its own line, ended by the token 'a'. A stream is first read
// into a scratch state over a scratch grid of the same size, which checks
// every section; the grid section is checked against the real grid. The
// sections that make up most of a stream's bytes (cell timers and cell
// actions) are read only in that first reading, straight into values for the
// real state. Only when the first reading reaches the end token is the real
// state changed: the checked bytes are read again into it, the staged
// sections being taken over in their place. So a malformed or cut-off stream
// changes nothing.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "quests/client/ClientLordDetails.h"
#include "quests/client/ClientRealmMissions.h"
#include "quests/client/ClientRealmQuests.h"
#include "quests/shared/FriendsDetails.h"
#include "quests/shared/HeroesCategoriesDetails.h"
#include "quests/shared/MasterObjectiveDetails.h"
#include "quests/shared/PVPRank.h"
#include "quests/shared/RaiderInvaderEvent.h"
#include "quests/shared/VikingOutpostDetails.h"
#include "realm/client/ClientGatedContent.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/SilentRealmServices.h"
#include "realm/model/AvatarSettings.h"
#include "realm/model/GatedContent.h"
#include "realm/model/HexGrid.h"
#include "realm/model/Region.h"
#include "realm/model/RegionGrid.h"
#include "realm/model/StreamWords.h"
#include "realm/model/WaterSource.h"
#include "realm/rules/SharedHuntingPrey.h"
#include "base/DebugHelpers.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "base/Trim.h"
#include "tuning/CompletedBattleInfo.h"
#include "tutorial/client/ClientRealmTutorial.h"

namespace ZarizadirEzoder {

using Token = VorudizovEdade::ClientRealmStateSerializationToken;
using VorudizovEdade::EventTimer;
// This is a reference to a function, so it binds only while ReadBool has a single overload; with a
// second one, auto& could not choose between them.
constexpr auto& ReadBool = ParsingHelpers::ReadBool;
using VorudizovEdade::StreamWords::ReadCount;
constexpr auto& ReadInt = ParsingHelpers::ReadInt;
using VorudizovEdade::StreamWords::ReadValue;

namespace {

// Reads the bytes of another reader, which holds them in its window, and
// keeps a copy of every byte read. Finish hands the reading position back:
// the source has then consumed exactly the bytes read here.
class RecordingTextReader final : public TextReader {
 public:
  // The constructor takes no bytes. The window stays empty until the first Refill, so building
  // this reader leaves the source where it was.
  RecordingTextReader(TextReader& source, std::string& record) : m_source(source), m_record(record) {}
  // The bytes read since the last Refill are still uncommitted, so they are committed first.
  // Dropping the window then leaves no pointer into the source's buffer, and the null start turns
  // a later Commit into a no-op.
  void Finish() {
    Commit();
    SetWindow(nullptr, nullptr, LastByte());
    m_windowStart = nullptr;
  }

 protected:
  // Commit has to come before Fill, because m_windowStart points into the source's buffer and Fill
  // may replace what lies there. With 10 bytes in the window and 7 of them read, the 7 are
  // recorded and skipped, and the new window begins at the 3 unread ones. The last byte is carried
  // over by hand, since the new window no longer contains it. A false result means the source
  // could not supply count bytes.
  bool Refill(size_t count) override {
    const char before = LastByte();
    Commit();
    m_source.Fill(count);
    const std::string_view window = m_source.Buffered();
    SetWindow(window.data(), window.data() + window.size(), before);
    m_windowStart = window.data();
    return window.size() >= count;
  }

 private:
  // Copying to the record and skipping in the source happen together, so the record always equals
  // the bytes the source has given up through this reader. The start then moves to the reading
  // position, so a second call with nothing read in between adds nothing.
  void Commit() {
    const char* next = Buffered().data();
    if (!m_windowStart || next == m_windowStart) return;
    const auto used = static_cast<size_t>(next - m_windowStart);
    m_record.append(m_windowStart, used);
    m_source.Skip(used);
    m_windowStart = next;
  }

  TextReader& m_source;
  std::string& m_record;
  // The first byte of the window not yet copied into the record; null before the first Refill and
  // after Finish.
  const char* m_windowStart = nullptr;
};

// A region grid with Region objects of its own, so that a region section read while checking opens
// regions here and not in the real grid.
class ScratchRegionGrid final : public VorudizovEdade::RegionGrid {
 public:
  explicit ScratchRegionGrid(const VorudizovEdade::RegionGrid& original)
      : RegionGrid(original.RegionCellCountX, original.RegionCellCountY, original.RegionCountX, original.RegionCountY) {
    // The regions are added in the original's order, so that the same index names the same region
    // in both grids. Refresh depends on this when it copies the open flags by index.
    for (const auto& region : original.Regions)
      AddRegion(std::make_unique<VorudizovEdade::Region>(region->X, region->Y, region->IsOpen));
    // Neighbours can be worked out only when all regions have been added.
    DetermineNeighbours();
    Refresh(original);
  }
  // An earlier checking reading may have opened regions or moved the discovery progress here.
  // Copying the three values back makes the next check start from the real grid's present state.
  void Refresh(const VorudizovEdade::RegionGrid& original) {
    DiscoveryOrder = original.DiscoveryOrder;
    ProgressIndex = original.ProgressIndex;
    for (size_t i = 0; i < Regions.size() && i < original.Regions.size(); ++i)
      Regions[i]->IsOpen = original.Regions[i]->IsOpen;
  }
};

// A hex grid of plain cells, the same size as the realm's. It keeps a reference to the given
// region grid, which therefore has to outlive it.
class ScratchHexGrid final : public VorudizovEdade::HexGrid {
 public:
  ScratchHexGrid(const VorudizovEdade::HexGrid& original, VorudizovEdade::RegionGrid& regionGrid)
      : HexGrid(original.CellCountX, original.CellCountY, regionGrid) {
    // CreateGridCell is virtual, so the cells are built in this constructor's body. While
    // HexGrid's own constructor runs, a call to it would not reach the override below.
    Build();
    Refresh(original);
  }
  // The cell types of the realm's grid, which its own grid section and the
  // player's actions keep changing. The realm model's section readers do not
  // look at them; the scene's readers may validate against them.
  void Refresh(const VorudizovEdade::HexGrid& original) {
    // Both grids are taken to have the same size, as the constructor sets it: the loops run over
    // this grid's counts and use the original's cells without a null check.
    for (int32_t x = 0; x < CellCountX; ++x)
      for (int32_t y = 0; y < CellCountY; ++y) GetCell(x, y)->CellType = original.GetCell(x, y)->CellType;
  }

 protected:
  // The cell gets its region from the grid passed in, here the scratch region grid, so scratch
  // cells refer to scratch regions.
  std::unique_ptr<GridCell> CreateGridCell(int32_t x, int32_t y, HexGrid& grid) override {
    return std::make_unique<GridCell>(x, y, &grid, grid.RegionGrid.GetRegionFromCellCoordinates(x, y));
  }
};

// What the scratch state may ask of the scene: tuning and readers, in their
// checking form; nothing it does reaches the scene.
class CheckingServices final : public SilentRealmServices {
 public:
  // The pointer may be null for a state that has no scene. Each query below then gives a neutral
  // value, and each reader falls back to the silent base class.
  explicit CheckingServices(ClientRealmServices* real) : m_real(real) {}
  float TimeSinceConnect() const override { return m_real ? m_real->TimeSinceConnect() : 0.0f; }
  const ClientRealmTuning* Tuning() const override { return m_real ? m_real->Tuning() : nullptr; }
  bool UnlockContent() const override { return m_real && m_real->UnlockContent(); }
  // The real services make the tutorial, so the section is parsed by the same kind of object as
  // later in the applying reading, but that object is tied to the scratch state passed in.
  std::unique_ptr<ClientRealmTutorial> CreateTutorial(ClientRealmState& state) override {
    return m_real ? m_real->CreateTutorial(state) : SilentRealmServices::CreateTutorial(state);
  }
  std::unique_ptr<VorudizovEdade::SharedHuntingPrey> CreateHuntingPrey(TextReader& reader,
                                                                     ClientRealmState& state) override {
    return m_real ? m_real->CreateHuntingPrey(reader, state) : SilentRealmServices::CreateHuntingPrey(reader, state);
  }
  // The caller's flag is ignored and true is passed on, so whatever reads through these services
  // only ever asks the scene to validate.
  void ReadSection(Token token, TextReader& reader, ClientRealmState& state, bool /*validateOnly*/) override {
    if (m_real) m_real->ReadSection(token, reader, state, true);
    else
      SilentRealmServices::ReadSection(token, reader, state, true);
  }

 private:
  ClientRealmServices* m_real;
};

// Printable ASCII, 32 to 126, is shown as the character and anything else as a number. The value
// 69 gives "E", while 0, the value before any token was read, gives "#0".
std::string TokenText(int64_t token) {
  std::string text;
  if (token >= 32 && token < 127) text += static_cast<char>(token);
  else text = "#" + std::to_string(token);
  return text;
}

// Only the end of the text is an error here. An empty line is returned as it is and left for the
// record's own parser to judge.
std::string ReadRecordLine(TextReader& reader, const char* what) {
  auto line = reader.ReadLine();
  if (!line) throw FormatError(std::string(what) + ": expected a line, found the end of the text");
  return std::move(*line);
}

// Reads a record that takes up one line. Both a missing line and a parser that returns nothing
// become a FormatError naming the record, so callers never get a null pointer.
template <class R>
std::unique_ptr<R> ReadCommaRecord(TextReader& reader, const char* what) {
  auto record = R::Deserialize(ReadRecordLine(reader, what));
  if (!record) throw FormatError(std::string(what) + ": no record");
  return record;
}

// The timers are read into the given map, emptied first, whose storage is
// kept from an earlier reading; keyOf gives the map's key of a cell of the
// grid, or none for a place outside it.
template <class Map, class KeyOf>
Map ReadCellTimers(TextReader& reader, const VorudizovEdade::HexGrid& grid, const char* what, KeyOf keyOf, Map timers) {
  // The map may be a used one or one that was moved from. Clearing it gives it a known empty state
  // in both cases.
  timers.clear();
  // The count comes from the stream, so the reservation below is capped by the number of cells: a
  // count of 1,000,000 on a grid of 100 by 100 reserves 10,000 places. The product is taken in 64
  // bits so that it cannot overflow.
  const int32_t count = ReadCount(reader, what);
  // Every timer kept names a different cell of the grid.
  timers.reserve(static_cast<size_t>(std::min<int64_t>(count, int64_t{grid.CellCountX} * grid.CellCountY)));
  for (int32_t i = count; i > 0; --i) {
    // An entry of plain numbers is read in one go from the reader's window;
    // anything else the long way from its start.
    const std::string_view window = reader.Buffered();
    // The plain attempt moves only this local pointer. The reader itself stands still until Skip,
    // so an attempt that fails halfway, for instance because the entry runs past the end of the
    // window, costs nothing.
    const char* p = window.data();
    const char* const end = p + window.size();
    int32_t x = 0, y = 0;
    std::optional<EventTimer> timer;
    if (ParsingHelpers::TryReadPlainInt32(p, end, x) && ParsingHelpers::TryReadPlainInt32(p, end, y) &&
        EventTimer::TryReadPlain(p, end, timer)) {
      // All three parts were read, so the reader is moved by exactly the bytes the pointer passed
      // over.
      reader.Skip(static_cast<size_t>(p - window.data()));
    } else {
      // The failed attempt may have filled x or y already. All three values are read anew here, in
      // the same order, from the start of the entry.
      x = ReadInt(reader);
      y = ReadInt(reader);
      timer = EventTimer::Initialise(&reader);
    }
    // The key is looked up only after the whole entry has been read, so an entry outside the grid
    // is still consumed and the next one starts at the right place.
    const auto key = keyOf(grid, VorudizovEdade::CellCoord{x, y});
    if (!key) continue;  // outside the grid: read, not kept
    // A second timer for a cell is refused rather than overwriting the first. In the checking
    // reading this rejects the whole stream.
    if (!timers.try_emplace(*key, std::move(timer)).second)
      throw FormatError(std::string(what) + ": a cell listed twice");
  }
  // A parameter taken by value is moved out on return, so the storage handed in goes back to the
  // caller with the new timers in it.
  return timers;
}

using GrassTimerMap = ClientRealmState::GrassTimerMap;

// Tree timers are keyed by a number made from the coordinates, not by a pointer. A caller that
// passes no storage starts with a fresh map.
ClientRealmState::TreeTimerMap ReadTreeTimers(TextReader& reader, const VorudizovEdade::HexGrid& grid,
                                              ClientRealmState::TreeTimerMap storage = {}) {
  // The key is the cell's own, made without reaching into the cell.
  return ReadCellTimers(
      reader, grid, "tree timers",
      [](const VorudizovEdade::HexGrid& g, VorudizovEdade::CellCoord cell) -> std::optional<uint32_t> {
        if (!g.IsValidCell(cell.X, cell.Y)) return std::nullopt;
        return VorudizovEdade::CellKeys::Key(cell);
      },
      std::move(storage));
}

// The keys are pointers to cells of the given grid, so the map fits only a state that uses that
// same grid. Timers meant for the real state must not be read against the scratch grid.
GrassTimerMap ReadGrassTimers(TextReader& reader, const VorudizovEdade::HexGrid& grid, GrassTimerMap storage = {}) {
  return ReadCellTimers(
      reader, grid, "grass timers",
      [](const VorudizovEdade::HexGrid& g, VorudizovEdade::CellCoord position) -> std::optional<GridCell*> {
        if (GridCell* cell = g.GetCell(position)) return cell;
        return std::nullopt;
      },
      std::move(storage));
}

// The map a state held before is kept, emptied, for its next reading.
template <class Map>
void TakeTimers(Map& held, Map& taken, Map& spare) {
  // Two maps take turns. If the state holds A and the new timers are in B, the swap leaves B in
  // the state and A in taken; A is then emptied and becomes the spare, which the next staged
  // reading fills.
  std::swap(held, taken);
  taken.clear();
  spare = std::move(taken);
}

// A section of the stream read once, in the checking reading, straight into
// values for the real state, which takes them at the end token; the second
// reading passes over its bytes. Only sections that change nothing while
// read, and whose reading does not depend on the sections before them, are
// read this way.
struct StagedSection {
  // The sections are destroyed through pointers to this base, so the destructor has to be virtual
  // for the staged values to be released.
  virtual ~StagedSection() = default;
  // To be called at most once for each section, since most of the stored callables move their
  // values out.
  virtual void Commit(ClientRealmState& state) = 0;
  // Set after the section has been read. The applying reading compares it with the token it meets
  // before it trusts Length.
  Token SectionToken = Token::ClientRealmStateEnd;
  // The number of bytes from just after the token character to the end of the section, which the
  // applying reading skips.
  size_t Length = 0;
};

// Wraps a callable of any type behind the common base. Some of the callables own a unique_ptr and
// cannot be copied, which std::function would require of them.
template <class Apply>
struct StagedCommit final : StagedSection {
  explicit StagedCommit(Apply apply) : Commit_(std::move(apply)) {}
  void Commit(ClientRealmState& state) override { Commit_(state); }
  Apply Commit_;
};

// The callers do their reading in the lambda's captures, so it is finished before this function
// runs. If the reading throws, no section is made.
template <class Apply>
std::unique_ptr<StagedSection> Staged(Apply apply) {
  return std::make_unique<StagedCommit<Apply>>(std::move(apply));
}

using StagedSections = std::vector<std::unique_ptr<StagedSection>>;

// The sections that dominate a stream's bytes, and the small ones whose
// values no other section's reader consults.
bool IsStagedToken(Token token) {
  // Each kind named here needs a case in StageSection, whose default throws. A kind left out is
  // simply read by ReadSection in both readings.
  switch (token) {
    case Token::TreeTimers:
    case Token::GrassTimers:
    case Token::NonExclusiveCellActions:
    case Token::ExclusiveCellActions:
    case Token::GlobalCitySettings:
    case Token::WaterSources:
    case Token::FishingHuts:
    case Token::CappedResources:
    case Token::DailyRewards:
    case Token::PVPRank:
    case Token::CastleConnections:
    case Token::Heroes:
    case Token::Friends:
    case Token::MasterTypeObjective:
    case Token::LastCompletedMasters:
      return true;
    default:
      return false;
  }
}

// Two single numbers are followed by four arrays, each with its own count in front, in the order
// of the list below. The arrays may differ in length. All is read into a local value, so an error
// partway leaves the caller's settings alone.
ClientRealmState::CityTuningValues ReadCityTuningValues(TextReader& reader) {
  ClientRealmState::CityTuningValues values;
  values.MinCitySpacing = ReadInt(reader);
  values.MaxCityMarkets = ReadInt(reader);
  for (auto* array : {&values.TierMaxCityRanges, &values.TierMaxCityBuildings, &values.TierMaxCityWalls,
                      &values.TierMaxCityWorkers}) {
    array->resize(static_cast<size_t>(ReadCount(reader, "city settings")));
    for (int32_t& value : *array) value = ReadInt(reader);
  }
  return values;
}

// The set keeps the order of the stream, and a hut listed twice is held once. The pointers belong
// to the given grid.
tsl::ordered_set<GridCell*> ReadFishingHuts(TextReader& reader, const VorudizovEdade::HexGrid& grid) {
  tsl::ordered_set<GridCell*> huts;
  for (int32_t i = ReadCount(reader, "fishing huts"); i > 0; --i) {
    const int32_t x = ReadInt(reader);
    const int32_t y = ReadInt(reader);
    // A hut outside the grid names no cell and is left out.
    if (GridCell* cell = grid.GetCell(x, y)) huts.insert(cell);
  }
  return huts;
}

// The list may name a type more than once; the callers put the values into a set, where repeats
// fall together.
std::vector<ResourceType> ReadCappedResources(TextReader& reader) {
  std::vector<ResourceType> capped;
  for (int32_t i = ReadCount(reader, "capped resources"); i > 0; --i)
    capped.push_back(ReadValue<ResourceType>(reader, 0, static_cast<int32_t>(ResourceType::Count), "capped resource"));
  return capped;
}

// A repeated master is accepted and held once, at its first place in the order.
tsl::ordered_set<::MasterType> ReadLastCompletedMasters(TextReader& reader) {
  tsl::ordered_set<::MasterType> masters;
  for (int32_t i = ReadCount(reader, "completed masters"); i > 0; --i)
    masters.insert(ReadValue<::MasterType>(reader, 0, static_cast<int32_t>(::MasterType::None), "completed master"));
  return masters;
}

using CastleConnectionMap = tsl::ordered_map<GridCell*, std::vector<GridCell*>>;

CastleConnectionMap ReadCastleConnections(TextReader& reader, const VorudizovEdade::HexGrid& grid) {
  // The coordinates are read in two statements because the order in which function arguments are
  // evaluated is not fixed; two reads inside the GetCell call could swap x and y.
  const auto cell = [&reader, &grid] {
    const int32_t x = ReadInt(reader);
    const int32_t y = ReadInt(reader);
    return grid.GetCell(x, y);
  };
  CastleConnectionMap connections;
  // Each entry is a castle's cell, a count and that many connected cells. A count of 0 gives the
  // castle an empty list. Unlike a fishing hut, a place outside the grid is an error here, as is a
  // castle that appears twice.
  for (int32_t i = ReadCount(reader, "castle connections"); i > 0; --i) {
    GridCell* castle = cell();
    if (!castle) throw FormatError("castle connections: a castle outside the grid");
    std::vector<GridCell*> cells;
    for (int32_t n = ReadCount(reader, "castle connections"); n > 0; --n) {
      GridCell* connected = cell();
      if (!connected) throw FormatError("castle connections: a connected cell outside the grid");
      cells.push_back(connected);
    }
    if (!connections.emplace(castle, std::move(cells)).second)
      throw FormatError("castle connections: a castle listed twice");
  }
  return connections;
}

}  // namespace

// One reading of one stream into one state.
class ClientRealmStateStream {
 public:
  // A checking reading may name the state the stream is meant for, whose grid
  // then checks the grid section against its real cells.
  //
  // With staged sections, a checking reading that names its state and can
  // tell its reading position reads the staged kinds of section into them,
  // and the applying reading then takes them in turn.
  //
  // A checking reading calls beforeSceneSection once, before the first
  // section read by the scene's own readers.
  ClientRealmStateStream(ClientRealmState& state, bool checking, ClientRealmState* checkFor = nullptr,
                         StagedSections* staged = nullptr, std::function<size_t()> position = {},
                         std::function<void()> beforeSceneSection = {})
      : m_state(state),
        m_checking(checking),
        m_checkFor(checkFor),
        m_staged(staged),
        m_position(std::move(position)),
        m_beforeSceneSection(std::move(beforeSceneSection)) {}

  // One object serves one reading, since the changed cells are moved out at the end and the flags
  // and the place in the staged list are not reset.
  ClientRealmState::CellSet Read(TextReader& reader) {
    // The snapshots must show the state before the first section changes it, because EndOfStream
    // compares them with the state afterwards. A checking reading never gets to that comparison.
    if (!m_checking) TakeSnapshots(m_before);
    // These two values last only as long as the stream that brought them: if it has no section for
    // battle results or for the court advisor, they stay empty.
    m_state.m_lastBattleResults.reset();
    m_state.m_advisorTimer.reset();
    for (;;) {
      const char32_t c = ParsingHelpers::ReadChar(reader);
      if (c == ParsingHelpers::EndOfTextChar)
        throw FormatError("the realm state stream ended without its end token");
      // Line breaks and other characters between sections are passed over. Digits and most letters
      // are tokens, though, so a section reader has to consume all of its own text: a "5" left
      // behind would open the RealmQuestSystem section, whose value is 53.
      if (!VorudizovEdade::IsClientRealmStateToken(c)) continue;
      // Stored before the section is read, so that after an exception CurrentToken names the
      // section that failed.
      m_token = static_cast<int64_t>(c);
      if (static_cast<Token>(c) == Token::ClientRealmStateEnd) {
        // In a checking reading the end token only proves that the stream is complete. The
        // returned set is then empty, as only the applying reading of a grid section fills it.
        if (!m_checking) EndOfStream();
        return std::move(m_changed);
      }
      // The staged way is tried first. It answers false without having read anything, so
      // ReadSection can start at the same position.
      if (!ReadStagedSection(static_cast<Token>(c), reader)) ReadSection(static_cast<Token>(c), reader);
    }
  }

  // The last token met, or 0 if none was; used for the error texts.
  int64_t CurrentToken() const { return m_token; }

  // Replaces the water sources and then updates the lock of every cell concerned. The old cells
  // are collected before the map is cleared, because a cell that loses its source can no longer be
  // found through the map afterwards.
  static void TakeWaterSources(ClientRealmState& s, VorudizovEdade::WaterSourceSection section) {
    std::vector<GridCell*> previous;
    for (const auto& [cell, source] : s.m_waterSources) previous.push_back(cell);
    s.WaterSourcesBlocked = section.WaterSourcesBlocked;
    s.m_waterSources.clear();
    for (auto& source : section.Sources) {
      // The cell pointer is taken out first, since the source is moved into the map before the
      // cell is used again.
      GridCell* cell = source.GridCell;
      s.m_waterSources.insert_or_assign(cell, std::move(source));
      cell->UpdateLock();
    }
    // This runs once the map is complete, so a cell that had a source before is judged by the new
    // contents.
    for (GridCell* cell : previous) cell->UpdateLock();
  }

  // The two indices are read from the stored member, because the parameter has been moved from by
  // then. ShouldShowLoginDailyRewards works from these copies.
  static void TakeDailyRewards(ClientRealmState& s, VorudizovEdade::DailyRewardsSection rewards) {
    s.DailyRewards = std::move(rewards);
    s.m_loginDayRewardIndex = s.DailyRewards.CurrentLoginDay;
    s.m_highestLoginDayRewardIndex = s.DailyRewards.HighestLoginDay;
  }

 private:
  // Four panel states taken at the same moment. One set is made before the sections are applied
  // and one after, and EndOfStream compares them pair by pair.
  struct Snapshots {
    std::unique_ptr<ClientRealmState::PanelsStateData> Setups, Records, Battle, Quests;
  };

  void TakeSnapshots(Snapshots& snapshots) {
    snapshots.Setups = std::make_unique<ClientRealmState::SetupsPanelsGroupStateData>(m_state);
    snapshots.Records = std::make_unique<ClientRealmState::RecordsPanelGroupStateData>(m_state);
    snapshots.Battle = std::make_unique<ClientRealmState::BattlePanelsStateData>(m_state);
    snapshots.Quests = std::make_unique<ClientRealmState::QuestInfoPanelStateData>(m_state);
  }

  // True when the section was staged or taken from the staged ones.
  bool ReadStagedSection(Token token, TextReader& reader) {
    if (!m_staged || !IsStagedToken(token)) return false;
    if (m_checking) {
      // Without the real state or a reading position a section cannot be staged, so it is read
      // into the scratch state instead. The staged list then stays empty, and the applying reading
      // parses the bytes again.
      if (!m_checkFor || !m_position) return false;
      // The position is taken just after the token character. A section that begins at 120 and
      // ends at 4,120 gets the length 4,000.
      const size_t start = m_position();
      std::unique_ptr<StagedSection> section = StageSection(token, reader, *m_checkFor);
      section->SectionToken = token;
      section->Length = m_position() - start;
      m_staged->push_back(std::move(section));
      return true;
    }
    // This is the normal case when the checking reading could stage nothing; the section is then
    // read from the bytes.
    if (m_nextStaged >= m_staged->size()) return false;
    StagedSection& section = *(*m_staged)[m_nextStaged++];
    // Both readings run over the same bytes, so the staged sections must come up in the same
    // order. A mismatch has to stop here, as the skip below would otherwise jump by another
    // section's length.
    if (section.SectionToken != token) throw std::logic_error("the staged sections are out of step with the stream");
    reader.Skip(section.Length);
    section.Commit(m_state);
    // A staged section does not pass through ReadSection, which sets this flag for a section it
    // reads itself. Without it here, EndOfStream would not call the friends subscribers.
    if (token == Token::Friends) m_friendsRead = true;
    return true;
  }

  // Reads a staged kind of section against the real state, changing nothing.
  static std::unique_ptr<StagedSection> StageSection(Token token, TextReader& reader, ClientRealmState& real) {
    // In every case the capture does the reading at once and the lambda's body runs later, in
    // Commit. The real state is used because the values hold pointers to its cells or are applied
    // to it. Only its spare timer maps are moved out, and these hold no timers.
    switch (token) {
      case Token::TreeTimers:
        return Staged([timers = ReadTreeTimers(reader, *real.m_hexGrid, std::move(real.m_spareTreeTimers))](
                          ClientRealmState& s) mutable { TakeTimers(s.m_treeTimers, timers, s.m_spareTreeTimers); });
      case Token::GrassTimers:
        return Staged([timers = ReadGrassTimers(reader, *real.m_hexGrid, std::move(real.m_spareGrassTimers))](
                          ClientRealmState& s) mutable {
          TakeTimers(s.m_regrowGrassTimers, timers, s.m_spareGrassTimers);
        });
      case Token::NonExclusiveCellActions:
        return Staged([entries = real.ReadNonExclusiveCellActions(reader, false)](ClientRealmState& s) mutable {
          s.ApplyNonExclusiveCellActions(std::move(entries));
        });
      case Token::ExclusiveCellActions:
        return Staged([entries = real.ReadExclusiveCellActions(reader, false)](ClientRealmState& s) mutable {
          s.ApplyExclusiveCellActions(std::move(entries));
        });
      case Token::GlobalCitySettings:
        return Staged([values = ReadCityTuningValues(reader)](ClientRealmState& s) mutable {
          s.m_cityTuningValues = std::move(values);
        });
      case Token::WaterSources:
        return Staged([section = VorudizovEdade::WaterSourceSection::Deserialize(reader, *real.m_hexGrid)](
                          ClientRealmState& s) mutable { TakeWaterSources(s, std::move(section)); });
      case Token::FishingHuts:
        return Staged([huts = ReadFishingHuts(reader, *real.m_hexGrid)](ClientRealmState& s) mutable {
          s.m_fishingHuts = std::move(huts);
        });
      case Token::CappedResources:
        // The types are added to the set rather than replacing it. EndOfStream shows the set as
        // one message and empties it.
        return Staged([capped = ReadCappedResources(reader)](ClientRealmState& s) {
          for (ResourceType type : capped) s.m_cappedResources.insert(type);
        });
      case Token::DailyRewards:
        return Staged([rewards = VorudizovEdade::DailyRewardsSection::Deserialize(reader)](ClientRealmState& s) mutable {
          TakeDailyRewards(s, std::move(rewards));
        });
      case Token::PVPRank:
        return Staged([rank = ReadCommaRecord<::PVPRank>(reader, "duel rank")](ClientRealmState& s) mutable {
          s.m_pvpRank = std::move(rank);
        });
      case Token::CastleConnections:
        return Staged([connections = ReadCastleConnections(reader, *real.m_hexGrid)](ClientRealmState& s) mutable {
          s.m_castleConnectionLists = std::move(connections);
        });
      case Token::Heroes:
        return Staged([heroes = std::make_unique<::HeroesCategoriesDetails>(reader)](ClientRealmState& s) mutable {
          s.m_heroesDetails = std::move(heroes);
        });
      case Token::Friends:
        return Staged([friends = ReadCommaRecord<::FriendsDetails>(reader, "friends")](ClientRealmState& s) mutable {
          s.m_friendsDetails = std::move(friends);
        });
      case Token::MasterTypeObjective:
        return Staged([objective = ReadCommaRecord<::MasterObjectiveDetails>(reader, "master objective")](
                          ClientRealmState& s) mutable { s.m_activeMasterObjective = std::move(objective); });
      case Token::LastCompletedMasters:
        return Staged([masters = ReadLastCompletedMasters(reader)](ClientRealmState& s) mutable {
          s.LastCompletedMasters = std::move(masters);
        });
      default:
        // Reached only when IsStagedToken names a kind that has no case above.
        throw std::logic_error("not a staged section");
    }
  }

  // Reads one section into the state at hand, scratch or real. Changes to that state are made in
  // both readings; calls that would act on the scene are held back while checking. The staged
  // kinds have cases here too, for readings that could not stage them.
  void ReadSection(Token token, TextReader& reader) {
    ClientRealmState& s = m_state;
    switch (token) {
      case Token::Missions:
        if (s.RealmMissions) {
          s.RealmMissions->Initialise(&reader);
        } else {
          // An outpost has no missions; the section is read all the same so
          // that the stream stays in step.
          ClientRealmMissions(&s).Initialise(&reader);
        }
        break;
      case Token::NonExclusiveCellActions: s.InitialiseNonExclusiveCellActions(reader, false); break;
      case Token::ExclusiveCellActions: s.InitialiseExclusiveCellActions(reader, false); break;
      case Token::UnitsHealingTimers: s.InitialiseUnitsHealingTimers(reader); break;
      case Token::BattleInProgress: s.BattleInProgress = ParsingHelpers::ParseBool(reader.ReadLine()); break;
      case Token::RealmQuestSystem:
        // As with the missions, a state without this quest system reads the section into a
        // temporary object and drops it, so that the next section is found where it begins.
        if (s.m_realmQuestsSystem) s.m_realmQuestsSystem->Initialise(reader);
        else ClientRealmQuests(&s, s, s).Initialise(reader);
        break;
      case Token::BattleQuestSystem:
        if (s.m_battleQuestsSystem) s.m_battleQuestsSystem->Initialise(reader);
        else ClientBattleQuests(&s, s, s).Initialise(reader);
        break;
      case Token::Tutorial: {
        // A tutorial made here is stored only after it has read its section, so an exception
        // leaves the state without a half-read one. One that reports End is dropped again at once.
        std::unique_ptr<ClientRealmTutorial> created;
        ClientRealmTutorial* tutorial = s.m_tutorial.get();
        if (!tutorial) {
          created = s.m_services ? s.m_services->CreateTutorial(s) : std::make_unique<ClientRealmTutorial>(&s);
          tutorial = created.get();
        }
        const auto result = tutorial->Initialise(reader);
        if (created) s.m_tutorial = std::move(created);
        m_tutorialSeen = true;
        if (result == VorudizovEdade::TutorialState::End) s.m_tutorial.reset();
        break;
      }
      case Token::BattleResults: s.m_lastBattleResults = CompletedBattleInfo::DeserializeForClient(reader); break;
      // The section is read in the condition's first operand, so it is consumed in a checking
      // reading as well; only the lock updates are left out there.
      case Token::RegionDiscovery:
        // The scratch grid's locks do not matter to the checking.
        if (s.RegionGrid().DeserializeRegionSection(reader) && !m_checking) {
          s.m_hexGrid->UpdateCellLocks();
          if (s.m_services) s.m_services->OnCellLocksUpdated();
        }
        break;
      case Token::Pledging: s.DeserializePledging(reader); break;
      case Token::Resources: s.DeserializeResources(reader, true); break;
      case Token::Season: {
        const auto season = ReadValue<SeasonType>(reader, 0, static_cast<int32_t>(SeasonType::None), "season");
        s.m_seasonTimer = EventTimer::Initialise(&reader);
        // The timer is replaced every time, but the scene is told of the season only when it
        // really changes.
        if (season != s.Season) {
          s.Season = season;
          if (!m_checking && s.m_services) s.m_services->SetSeason(season);
        }
        break;
      }
      case Token::GlobalCitySettings: s.DeserializeGlobalCitySettings(reader); break;
      case Token::TreeTimers: s.DeserializeTreeTimers(reader); break;
      case Token::GrassTimers: s.DeserializeGrassTimers(reader); break;
      case Token::WaterSources: s.DeserializeWaterSources(reader); break;
      case Token::MilitaryConfig: {
        auto config = ReadCommaRecord<::MilitaryConfig>(reader, "army configuration");
        // The new configuration is marked dirty in every case, even when it equals the old one.
        config->Dirty(true);
        s.MilitaryConfig = std::move(config);
        break;
      }
      case Token::LordHonorDetails: {
        // The constructor is given the old details, so they have to stay alive until the new
        // object exists. Only then are they replaced.
        auto details = std::make_unique<::ClientLordDetails>(reader, s.m_lordDetails.get());
        s.m_lordHonor = details->Honor();
        s.m_lordDetails = std::move(details);
        break;
      }
      case Token::CattleSystemDetails: s.DeserializeCattleSystemDetails(reader); break;
      case Token::FishingHuts: s.DeserializeFishingHuts(reader); break;
      case Token::CappedResources: s.DeserializeCappedResources(reader); break;
      case Token::HexGrid: ReadGridSection(reader); break;
      case Token::DailyRewards: TakeDailyRewards(s, VorudizovEdade::DailyRewardsSection::Deserialize(reader)); break;
      case Token::RealmMode:
        s.m_realmMode = ReadValue<RealmModeType>(reader, 0, static_cast<int32_t>(RealmModeType::Outpost), "realm mode");
        break;
      case Token::VikingOutposts: s.m_vikingOutpostDetails = std::make_unique<::VikingOutpostDetails>(reader); break;
      case Token::DebugFishManager:
      case Token::DebugForestManager:
      case Token::DebugNaturalResourceManager:
      // Each of these debug sections is a single line that is read and dropped. If the text ends
      // here, the next turn of Read reports it.
      case Token::DebugGoldEventControllers: reader.ReadLine(); break;
      case Token::Miscellaneous: {
        // All four values are read before any is used, so a bad value later in the section leaves
        // the earlier ones without effect.
        const bool registered = ReadBool(reader);
        const int32_t multiplier = ReadInt(reader);
        const auto rewardType = ReadValue<BattleSystemSetup::PlayerGoldRewardTypes>(
            reader, 0, static_cast<int32_t>(BattleSystemSetup::PlayerGoldRewardTypes::None), "gold reward type");
        const int32_t compensation = ReadInt(reader);
        if (!m_checking && s.m_services) s.m_services->SetIsRegistered(registered);
        s.BattleXPMultiplier = multiplier;
        s.RealmResetCompensationGoldReward = compensation;
        // The two flags are only ever raised here. A later stream with another reward type does
        // not lower them.
        if (rewardType == BattleSystemSetup::PlayerGoldRewardTypes::CrossPlatformGold) s.ShowCrossPlatformGoldReward = true;
        if (rewardType == BattleSystemSetup::PlayerGoldRewardTypes::RegistrationGold) s.ShowRegistrationGoldReward = true;
        break;
      }
      case Token::ContextualAdvisorEvents:
      case Token::Pickups:
      case Token::CraftingDetails:
        // The exchange empties the member before the old function is called, so the hook runs
        // once, however many of these sections the stream has.
        if (m_beforeSceneSection) std::exchange(m_beforeSceneSection, nullptr)();
        if (s.m_services) s.m_services->ReadSection(token, reader, s, m_checking);
        else
          ClientRealmServices::ReadStateSection(token, reader, s, m_checking, nullptr, nullptr);
        break;
      case Token::PVPRank: s.m_pvpRank = ReadCommaRecord<::PVPRank>(reader, "duel rank"); break;
      case Token::MostPledgesMade: s.MostPledgesMadeEver = ReadInt(reader); break;
      case Token::RaiderInvaderEvents: {
        // The events are added to those already held, unlike the sections that replace their
        // values.
        auto events = ::RaiderInvaderEvent::DeserializeEvents(s, reader);
        for (auto& event : events) s.m_raiderInvaderEvents.push_back(std::move(event));
        break;
      }
      case Token::CastleConnections: s.m_castleConnectionLists = ReadCastleConnections(reader, *s.m_hexGrid); break;
      case Token::HuntingPrey: {
        // The old spawns take their icons down before the new ones put up
        // theirs (both name them by their place in the list).
        for (auto& spawn : s.m_huntingPreySpawns) spawn->Destroy();
        s.m_huntingPreySpawns.clear();
        // While the new spawns are read, the state's list is empty. They collect in this local
        // list and are taken over together once the last one has been read.
        std::vector<std::unique_ptr<VorudizovEdade::SharedHuntingPrey>> spawns;
        for (int32_t i = ReadCount(reader, "hunting prey"); i > 0; --i)
          spawns.push_back(s.m_services ? s.m_services->CreateHuntingPrey(reader, s)
                                        : ClientRealmServices::HeadlessHuntingPrey(reader, s));
        s.m_huntingPreySpawns = std::move(spawns);
        break;
      }
      case Token::ShopTransactionState: {
        // The currency may be given as a name in any case or as a number, as long as the value is
        // defined. A missing word ends in the same error, with an empty name in the text.
        auto word = ParsingHelpers::ReadWord(reader);
        auto currency = word ? engine::EnumNames<CurrencyType>::parse(
                                   *word, {.ignore_case = true, .accept_numbers = true, .allow_undefined = false})
                             : std::nullopt;
        if (!currency) throw FormatError("shop state: '" + word.value_or("") + "' is not a currency");
        const bool inProgress = ReadBool(reader);
        const bool authorised = ReadBool(reader);
        const bool starterPackUsed = ReadBool(reader);
        if (!m_checking && s.m_services) {
          // CurrencyType::None is valid in the stream but leaves the shop's currency as it is.
          if (*currency != CurrencyType::None) s.m_services->SetShopCurrency(*currency);
          s.m_services->UpdateShopTransactionState(inProgress, authorised, starterPackUsed);
        }
        break;
      }
      case Token::Heroes: s.m_heroesDetails = std::make_unique<::HeroesCategoriesDetails>(reader); break;
      case Token::Friends:
        s.m_friendsDetails = ReadCommaRecord<::FriendsDetails>(reader, "friends");
        m_friendsRead = true;
        break;
      case Token::MasterTypeObjective:
        s.m_activeMasterObjective = ReadCommaRecord<::MasterObjectiveDetails>(reader, "master objective");
        break;
      case Token::LastCompletedMasters: s.LastCompletedMasters = ReadLastCompletedMasters(reader); break;
      case Token::AssignableMasters: s.DeserializeAssignableMasters(reader); break;
      case Token::AssignedMasters: ReadAssignedMasters(reader); break;
      case Token::CourtAdvisor: s.m_advisorTimer = EventTimer::Initialise(&reader); break;
      case Token::ConstructedCastles: s.DeserializeConstructedCastles(reader); break;
      case Token::ConstructedMarkets: s.DeserializeConstructedMarkets(reader); break;
      case Token::ConstructedCattleFarms: s.DeserializeConstructedCattleFarms(reader); break;
      case Token::AvatarSettings: s.DeserializeAvatarSettings(reader); break;
      case Token::GatedContent: s.DeserializeClientGatedContent(reader); break;
      case Token::BattleStatsTracker: s.DeserializeBattleStatsTracker(reader); break;
      // Read returns on this token before it gets here. The case keeps the switch complete without
      // a default, so a compiler can warn when a token is added and not handled.
      case Token::ClientRealmStateEnd: break;
    }
  }

  // While checking, the real grid validates the section if it can, without the scratch grid taking
  // part. The applying reading hands the section to the real grid and keeps the set of changed
  // cells that Read returns.
  void ReadGridSection(TextReader& reader) {
    if (m_checking) {
      if (m_checkFor) {
        // The cast gives null for a grid that has no section reader; the section is then only
        // passed over by the loop below.
        if (const auto* real = dynamic_cast<const VorudizovEdade::GridSectionReader*>(m_checkFor->m_hexGrid)) {
          real->CheckGridSection(reader, *m_checkFor);
          return;
        }
      }
      // Without a grid that can check it, the section is passed over word by
      // word up to the grid's own end token.
      for (;;) {
        auto word = ParsingHelpers::ReadWord(reader);
        if (!word) throw FormatError("grid section: the text ended before its end token");
        // The end token has to be a word of its own; a longer word that contains the letter does
        // not end the section.
        if (*word == "Q") return;
      }
    }
    auto* gridReader = dynamic_cast<VorudizovEdade::GridSectionReader*>(m_state.m_hexGrid);
    if (!gridReader) throw FormatError("the realm's grid cannot read a grid section");
    m_changed = gridReader->DeserializeGridSection(reader, m_state);
  }

  void ReadAssignedMasters(TextReader& reader) {
    ClientRealmState& s = m_state;
    // The cells are noted before the section is read, because a master that is no longer assigned
    // afterwards leaves no trace in the map of where it stood.
    std::vector<std::pair<::MasterType, GridCell*>> before;
    for (const auto& [type, details] : s.AssignedMasters)
      if (details) before.emplace_back(type, s.m_hexGrid->GetCell(details->CellX, details->CellY));
    s.DeserializeAssignedMasters(reader);
    // Each cell that has a master now is marked dirty if a structure stands on it, whether or not
    // the assignment is new.
    for (const auto& [type, details] : s.AssignedMasters) {
      if (!details) continue;
      GridCell* cell = s.m_hexGrid->GetCell(details->CellX, details->CellY);
      if (cell && cell->Structure) cell->SetDirty(true);
    }
    // What remains are the cells of master types that have gone from the map, which the loop above
    // could not reach.
    for (const auto& [type, cell] : before)
      if (!s.AssignedMasters.count(type) && cell && cell->Structure) cell->SetDirty(true);
  }

  // Work that needs the whole stream to be in place, done once and only for the real state. It
  // relies on m_before, which Read fills before the first section.
  void EndOfStream() {
    ClientRealmState& s = m_state;
    ClientRealmServices* services = s.m_services;
    if (services) services->OnRealmStateRead(s, m_changed);
    // A stream without a tutorial section means that there is no tutorial any more.
    if (!m_tutorialSeen) s.m_tutorial.reset();
    Snapshots after;
    // Taken after the tutorial is settled, so that the comparison sees the state with every
    // section applied.
    TakeSnapshots(after);
    // With the first state there is nothing earlier to compare with, so three of the groups are
    // left out. The records group is compared every time.
    if (!s.m_isFirstRealmState) {
      m_before.Setups->IdentifyChangedPanels(*after.Setups);
      m_before.Battle->IdentifyChangedPanels(*after.Battle);
      m_before.Quests->IdentifyChangedPanels(*after.Quests);
    }
    m_before.Records->IdentifyChangedPanels(*after.Records);
    if (s.m_isFirstRealmState) {
      // The flag is lowered only after the comparison above has used it, and the portrait check
      // therefore runs for the first state alone.
      s.m_isFirstRealmState = false;
      if (services && s.AvatarSettings() && !s.AvatarSettings()->InitialPortraitSelection()) services->UpdateUserAvatar();
    }
    // The flag is only raised here; a level-up still pending from an earlier stream stays pending.
    if (!s.ShowLevelUpPending && s.m_lordDetails && s.m_lordDetails->Level() != s.m_lordDetails->LastLevel())
      s.ShowLevelUpPending = true;
    if (s.MilitaryConfig && s.MilitaryConfig->IsAnyAssignedUnitDisconnected() && s.HasActiveOpponentSearch) {
      s.IssueOrderDuelRequestCancel();
      // Lowered together with the cancel order, so that the next stream does not send the order
      // again for the same search.
      s.HasActiveOpponentSearch = false;
    }
    s.SetTopPanelResourcesText();
    // Subscribers are called here and not while the section is read, so they see the state with
    // all later sections applied as well.
    if (m_friendsRead)
      for (const auto& subscriber : s.FriendsChangedEvent)
        if (subscriber) subscriber();
    if (!s.m_cappedResources.empty()) {
      // Each type is written as its name in angle brackets with a space after it, so two types A
      // and B give "<A> <B> " followed by the localised warning.
      std::string text;
      for (ResourceType type : s.m_cappedResources) {
        text += '<';
        text += engine::EnumNames<ResourceType>::name(type);
        text += "> ";
      }
      text += s.Text(LocalizedStringID::SC_Cap_Warning);
      if (services) services->ShowMessage(text);
      // Emptied even when no services could show the message, so that the next stream starts with
      // a clean set.
      s.m_cappedResources.clear();
    }
    if (s.m_realmMode == RealmModeType::Outpost && s.m_vikingOutpostDetails && services) {
      if (s.m_vikingOutpostDetails->IsFirstVisit && !s.m_outpostDiscoveryPanelShown) {
        s.m_isNewlyCreatedOutpost = true;
        // The flag is raised only if the panel could be shown. Otherwise the next stream tries
        // again, as long as it still reports a first visit.
        if (services->TryShowPanel(GamePanelType::OutpostDiscoveredPanel)) s.m_outpostDiscoveryPanelShown = true;
      } else if (s.m_vikingOutpostDetails->HasEnded()) {
        services->TryShowPanel(GamePanelType::OutpostCompletePanel);
      }
    }
  }

  ClientRealmState& m_state;
  bool m_checking;
  ClientRealmState* m_checkFor = nullptr;
  // Shared by the two readings: the checking one fills the list, the applying one takes the values
  // out in the same order.
  StagedSections* m_staged = nullptr;
  // Gives the number of bytes read so far; empty when the reader cannot tell.
  std::function<size_t()> m_position;
  std::function<void()> m_beforeSceneSection;
  // The next entry of m_staged to be taken; used only by the applying reading.
  size_t m_nextStaged = 0;
  bool m_tutorialSeen = false;
  bool m_friendsRead = false;
  int64_t m_token = 0;
  ClientRealmState::CellSet m_changed;
  // Filled only in an applying reading; its pointers are null in a checking one.
  Snapshots m_before;
};

// All that a scratch state needs around it. The state keeps it between streams and refreshes it.
// The services pointer is taken once, when it is built.
struct ClientRealmState::CheckingWorld {
  CheckingWorld(const ClientRealmState& state)
      : Regions(state.RegionGrid()), Grid(*state.m_hexGrid, Regions), Services(state.m_services) {}
  // Declared before Grid on purpose: members are built in this order and destroyed in reverse, and
  // the grid refers to the regions for its whole life.
  ScratchRegionGrid Regions;
  ScratchHexGrid Grid;
  CheckingServices Services;
};

// The delete stands here, where CheckingWorld is a complete type, so that its destructor is run
// properly.
void ClientRealmState::CheckingWorldDeleter::operator()(CheckingWorld* world) const { delete world; }

// Returns the cells changed by the stream's grid section. The set is also empty when the stream is
// refused or changes no cell; m_lastStreamError tells these cases apart. Exceptions derived from
// std::exception that a reading throws are caught and recorded there.
ClientRealmState::CellSet ClientRealmState::DeserializeState(TextReader& reader) {
  // A new checking world takes the grid's cell types when it is built; a
  // kept one only when a section that may need them comes.
  std::function<void()> refreshCellTypes;
  if (!m_checkingWorld) {
    m_checkingWorld.reset(new CheckingWorld(*this));
  } else {
    // The regions are refreshed for every stream, while the walk over all cells waits in the
    // function below until a section needs it.
    m_checkingWorld->Regions.Refresh(RegionGrid());
    refreshCellTypes = [this] { m_checkingWorld->Grid.Refresh(*m_hexGrid); };
  }
  // The checked bytes are read again for the real state: in place when the
  // reader holds the whole text, otherwise from a copy made while checking.
  std::string_view text;
  // The text may be a view of this copy, so it has to live until the replay has ended.
  std::string copy;
  std::optional<std::string> rejection;
  StagedSections staged;
  {
    // The scratch state lives only in this block and is gone before the real state is touched. The
    // staged values outlast it, because they refer to the real grid.
    ClientRealmState scratch(&m_checkingWorld->Services, m_realmMode, m_checkingWorld->Grid);
    // A stream may leave out the season section; the scratch state then has the season that the
    // real one has.
    scratch.Season = Season;
    const auto checkFrom = [&](TextReader& source, std::function<size_t()> position) {
      // The check is made outside the try block, so that the handler can still ask it for the
      // token at which the reading stopped.
      ClientRealmStateStream check(scratch, true, this, &staged, std::move(position), refreshCellTypes);
      try {
        check.Read(source);
      } catch (const std::exception& error) {
        rejection = "Realm state stream rejected in section '" + TokenText(check.CurrentToken()) +
                    "', nothing applied: " + error.what();
      }
    };
    if (reader.HoldsWholeText()) {
      const std::string_view rest = reader.Buffered();
      TextViewReader source(rest);
      // What has been read is the whole less what is still unread: with 1,000 bytes in rest and
      // 400 left in the source, the position is 600.
      checkFrom(source, [&source, &rest] { return rest.size() - source.Buffered().size(); });
      // The part read so far, up to and including the end token if the check got there. It is a
      // view into the reader's own bytes, so nothing may be read from that reader before the
      // replay is over.
      text = rest.substr(0, rest.size() - source.Buffered().size());
      reader.Skip(text.size());
    } else {
      RecordingTextReader source(reader, copy);
      // No position is given here, so nothing is staged and the applying reading parses every
      // section from the copy.
      checkFrom(source, {});
      // Finish has to come before the copy is used: it records the last bytes read and moves the
      // real reader past them. Only then is the string complete and the view of it stable.
      source.Finish();
      text = copy;
    }
  }
  if (rejection) {
    m_lastStreamError = std::move(rejection);
    DebugHelpers::LogError(*m_lastStreamError);
    // The rest of the stream up to its end-token line is passed over, so
    // that the reply's later messages are read in step.
    while (auto line = reader.ReadLine())
      if (Trim(*line) == "a") break;
    return {};
  }
  m_lastStreamError.reset();
  TextViewReader replay(text);
  // The same staged list goes to the second reading. No state to check against is named, as this
  // one writes to the real state itself.
  ClientRealmStateStream apply(*this, false, nullptr, &staged);
  try {
    return apply.Read(replay);
  } catch (const std::exception& error) {
    // The checking reading accepted the stream; a section that depends on
    // the real grid's contents may still refuse it here.
    m_lastStreamError = "Realm state stream failed in section '" + TokenText(apply.CurrentToken()) +
                        "' after it was checked: " + error.what();
    DebugHelpers::LogError(*m_lastStreamError);
    // By this point the sections before the failing one have already been applied to the real
    // state.
    return {};
  }
}

// ---- the state's own sections ----

void ClientRealmState::DeserializeGlobalCitySettings(TextReader& reader) {
  m_cityTuningValues = ReadCityTuningValues(reader);
}

// No storage is passed, so this way of reading builds a new map and leaves the spare one alone.
void ClientRealmState::DeserializeTreeTimers(TextReader& reader) { m_treeTimers = ReadTreeTimers(reader, *m_hexGrid); }

void ClientRealmState::DeserializeGrassTimers(TextReader& reader) {
  m_regrowGrassTimers = ReadGrassTimers(reader, *m_hexGrid);
}

void ClientRealmState::DeserializeWaterSources(TextReader& reader) {
  ClientRealmStateStream::TakeWaterSources(*this, VorudizovEdade::WaterSourceSection::Deserialize(reader, *m_hexGrid));
}

void ClientRealmState::DeserializeCattleSystemDetails(TextReader& reader) {
  // Both numbers are read before either is stored, so the pair never mixes an old value with a new
  // one.
  const int32_t activeMarkets = ReadInt(reader);
  const int32_t cattleBought = ReadInt(reader);
  m_activeMarkets = activeMarkets;
  m_cattleBought = cattleBought;
}

void ClientRealmState::DeserializeFishingHuts(TextReader& reader) { m_fishingHuts = ReadFishingHuts(reader, *m_hexGrid); }

void ClientRealmState::DeserializeCappedResources(TextReader& reader) {
  for (ResourceType type : ReadCappedResources(reader)) m_cappedResources.insert(type);
}

void ClientRealmState::DeserializeClientGatedContent(TextReader& reader) {
  // The pointer is declared with the base type, so that MakeRecordPtr is called for GatedContent
  // and not for the client's class.
  std::unique_ptr<VorudizovEdade::GatedContent> content = std::make_unique<ClientGatedContent>(reader, *this);
  SetGatedContent(VorudizovEdade::MakeRecordPtr(std::move(content)));
}

void ClientRealmState::DeserializeCollectionRanges(TextReader& reader) {
  m_structureCollectionRanges = ClientRealmTuning::DeserializeCollectionRanges(reader);
}

bool ClientRealmState::ShouldShowLoginDailyRewards(int32_t& dayRewardIndex) const {
  // The index is handed out even when the answer is false.
  dayRewardIndex = m_loginDayRewardIndex;
  // The count is made signed, since a comparison with size_t would turn an index of -1 into a huge
  // number. With 7 days, index 6 qualifies and 7 does not; a highest index of 7 also gives false,
  // whatever the current one is.
  const auto days = static_cast<int64_t>(DailyRewards.Days.size());
  return m_loginDayRewardIndex >= 0 && m_loginDayRewardIndex < days && m_highestLoginDayRewardIndex < days;
}

}  // namespace ZarizadirEzoder
