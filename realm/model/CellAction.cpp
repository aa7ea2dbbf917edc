/*
 * Classifies, reads, writes and measures the timed actions of a cell. An action owns the next one
 * in its chain through ChildAction, and the reading constructor, the destructor and both
 * serializers walk that chain with a loop. ReadLink and AppendLink hold one token order between
 * them, so a change to one needs the same change in the other. A single integer, m_handyInt,
 * carries a different value depending on which accessor is used. The start, cancel and completion
 * hooks go to the realm state, which the action points to but does not own.
 */
#include "realm/model/CellAction.h"

#include <array>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

namespace {

// One row of kTypeTable. Every passive row has priority None, because the priority ranks exclusive
// actions only; WaitingToCallIdle is the one row that is both passive and reinstatable.
struct TypeTraits {
  bool passive;
  bool reinstatable;
  CellActionPriority priority;
};

using P = CellActionPriority;
constexpr bool X = true;
constexpr bool o = false;

// Indexed by type value - 1.
constexpr std::array<TypeTraits, 40> kTypeTable = {{
    {o, o, P::Top},         // Clearing
    {o, o, P::Top},         // BreakingIce
    {o, o, P::Top},         // Construct
    {o, o, P::Top},         // Demolish
    {X, o, P::None},        // Propagate
    {o, X, P::Pause},       // Producing
    {o, X, P::Pause},       // CreatingWorker
    {o, o, P::None},        // Collecting
    {o, o, P::Top},         // Digging
    {o, X, P::Insertable},  // Decay
    {o, X, P::Insertable},  // Ruin
    {o, X, P::Insertable},  // Burning
    {X, o, P::None},        // Douse
    {X, o, P::None},        // FireImmune
    {o, X, P::Top},         // Extracting
    {X, o, P::None},        // WorkerLifetime
    {X, o, P::None},        // SkilledWorkerLifetime
    {o, X, P::Pause},       // Pledging
    {o, o, P::Top},         // Looting
    {o, o, P::Pause},       // Raiding
    {X, o, P::None},        // RaidingWall
    {o, X, P::Pause},       // Upgrading
    {X, o, P::None},        // Cursing
    {X, o, P::None},        // BeingCursed
    {o, o, P::None},        // FillDam
    {o, o, P::Top},         // BuyingSheep
    {o, o, P::Top},         // BuyingCattle
    {X, o, P::None},        // Freezing
    {o, o, P::Top},         // Shearing
    {o, o, P::Top},         // Butchering
    {o, o, P::Top},         // Trading
    {o, o, P::Top},         // Skinning
    {o, X, P::Top},         // Grazing
    {X, o, P::None},        // ProducingWool
    {o, o, P::Top},         // ClearingGrazers
    {o, o, P::None},        // Tracking
    {o, X, P::None},        // Crafting
    {X, X, P::None},        // WaitingToCallIdle
    {X, o, P::None},        // Migrating
    {X, o, P::None},        // Navigating
}};

const TypeTraits& TraitsOf(::CellActionType type) {
  auto value = static_cast<int32_t>(type);
  // None is 0 and would index the row before the first, so the range is checked ahead of the
  // subtraction: Clearing, value 1, lands on row 0 and Navigating, value 40, on row 39.
  if (value < 1 || value > static_cast<int32_t>(kTypeTable.size()))
    throw std::out_of_range(engine::EnumNames<::CellActionType>::to_string(type));
  return kTypeTable[static_cast<size_t>(value - 1)];
}

// An enumeration token of either form whose value must carry a name.
template <class E>
E ReadDefined(TextReader& reader, bool serverData) {
  E value = ParsingHelpers::ReadToken<E>(reader, serverData);
  if (!engine::EnumNames<E>::is_defined(value)) {
    std::string message = "not a value of ";
    message += engine::EnumNames<E>::type_name();
    message += ": ";
    ParsingHelpers::AppendInt(message, static_cast<int32_t>(value));
    throw FormatError(message);
  }
  return value;
}

// The number as a value of E when it is in range and carries a name.
template <class E>
std::optional<E> DefinedValue(int32_t number) {
  using U = std::underlying_type_t<E>;
  // The range is tested before the cast, because a narrower underlying type would wrap: with 8
  // unsigned bits, 257 would become 1 and could pass as a defined value.
  if (int64_t{number} < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
      int64_t{number} > static_cast<int64_t>(std::numeric_limits<U>::max()))
    return std::nullopt;
  const auto value = static_cast<E>(static_cast<U>(number));
  if (!engine::EnumNames<E>::is_defined(value)) return std::nullopt;
  return value;
}

// "True"/"False" with names, "1"/"0" without: the two forms ReadTokenBool
// reads.
void AppendFlag(std::string& out, bool value, bool names) {
  if (names)
    ParsingHelpers::WriteBool(out, value);
  else
    ParsingHelpers::WriteInt(out, value ? 1 : 0);
}

template <class E>
void AppendEnum(std::string& out, E value, bool names) {
  if (names)
    ParsingHelpers::WriteWord(out, engine::EnumNames<E>::to_string(value));
  else
    ParsingHelpers::WriteInt(out, static_cast<int32_t>(value));
}

// A null cell becomes -1 -1. ReadLink takes a negative x as "no cell" for the source only; a
// target always goes through the grid lookup.
void AppendCell(std::string& out, const GridCell* cell) {
  ParsingHelpers::WriteInt(out, cell ? cell->X : -1);
  ParsingHelpers::WriteInt(out, cell ? cell->Y : -1);
}

}  // namespace

bool CellAction::IsPassive(::CellActionType type) { return TraitsOf(type).passive; }
bool CellAction::IsReinstatable(::CellActionType type) { return TraitsOf(type).reinstatable; }
CellActionPriority CellAction::Priority(::CellActionType type) { return TraitsOf(type).priority; }

CellAction::CellAction(VorudizovEdade::RealmState* realmState, ::CellActionType type,
                       VorudizovEdade::CellActionLayer layer, VorudizovEdade::TimerType timerType, GridCell* targetCell,
                       GridCell* sourceCell, bool rushed, float seconds, int32_t direction,
                       std::optional<VorudizovEdade::EventTimer> existingTimer, ::GridCellType cellTypeToRevertTo)
    : EventTimer(existingTimer ? std::move(existingTimer) : VorudizovEdade::EventTimer(seconds)),
      Rushed(rushed),
      TimerType(timerType),
      CellActionType(type),
      CellActionLayer(layer),
      CellTypeToRevertTo(cellTypeToRevertTo),
      m_handyInt(direction),
      m_targetCell(targetCell),
      m_realmState(realmState),
      m_sourceCell(sourceCell) {}

// Makes a bare link for the reading constructor: everything but the type and the realm state keeps
// its default until ReadLink fills it in.
CellAction::CellAction(VorudizovEdade::RealmState* realmState, ::CellActionType type)
    : CellActionType(type), m_realmState(realmState) {}

CellAction::CellAction(VorudizovEdade::RealmState* realmState, ::CellActionType type, TextReader& reader,
                       bool serverData)
    : CellAction(realmState, type) {
  // Link by link rather than recursively: the chain length comes from the
  // stream.
  CellAction* link = this;
  ::CellActionType next = link->ReadLink(reader, serverData);
  // Each ReadLink also consumes the type word of the link behind it. With the types 3, 10 and 0 in
  // the stream, the caller has read the 3, one child of type 10 is made and the 0 ends the loop.
  // If a later link throws, the destructor still frees the links already built, since the
  // delegated constructor has finished.
  while (next != ::CellActionType::None) {
    link->ChildAction.reset(new CellAction(realmState, next));
    link = link->ChildAction.get();
    next = link->ReadLink(reader, serverData);
  }
}

CellAction::~CellAction() {
  // The move empties next->ChildAction before the old link is deleted, so a deleted link has no
  // child left and its own destructor has nothing to walk.
  std::unique_ptr<CellAction> next = std::move(ChildAction);
  while (next) next = std::move(next->ChildAction);
}

::CellActionType CellAction::ReadLink(TextReader& reader, bool serverData) {
  // Without a realm state or its grid no lookup can succeed, and reading ends in a FormatError at
  // the target cell at the latest.
  const HexGrid* grid = m_realmState ? m_realmState->HexGrid() : nullptr;
  auto cellAt = [grid](int32_t x, int32_t y, const char* what) {
    GridCell* cell = grid ? grid->GetCell(x, y) : nullptr;
    if (!cell) {
      std::string message = "cell action: ";
      message += what;
      message += " cell outside the grid";
      throw FormatError(message);
    }
    return cell;
  };

  if (!serverData) {
    // The client form of a link is plain numbers: read in one go from the
    // reader's window while they are, otherwise the long way from the
    // link's start.
    const std::string_view window = reader.Buffered();
    const char* p = window.data();
    const char* const end = p + window.size();
    int32_t v[10];
    bool plain = true;
    // After the first failure the && stops further parsing and the rest of v stays unset, which is
    // why the uses below depend on plain.
    for (int32_t& value : v) plain = plain && ParsingHelpers::TryReadPlainInt32(p, end, value);
    std::optional<VorudizovEdade::EventTimer> timer;
    int32_t nextValue = 0;
    plain = plain && VorudizovEdade::EventTimer::TryReadPlain(p, end, timer) &&
            ParsingHelpers::TryReadPlainInt32(p, end, nextValue);
    const auto layer = plain ? DefinedValue<VorudizovEdade::CellActionLayer>(v[0]) : std::nullopt;
    const auto timerType = plain ? DefinedValue<VorudizovEdade::TimerType>(v[9]) : std::nullopt;
    const auto next = plain ? DefinedValue<::CellActionType>(nextValue) : std::nullopt;
    // Tests that each value is defined, not that it is non-zero: layer 0 and a next type of None
    // pass. An undefined number falls through to the token reads below, where ReadDefined raises
    // the FormatError.
    if (layer && timerType && next) {
      // Only here does the reader move, by exactly the characters parsed, next type word included;
      // until this point p ran ahead on its own.
      reader.Skip(static_cast<size_t>(p - window.data()));
      CellActionLayer = *layer;
      WasPausedWhenStacked = v[1] == 1;
      m_targetCell = cellAt(v[2], v[3], "target");
      m_sourceCell = v[4] < 0 ? nullptr : cellAt(v[4], v[5], "source");
      Rushed = v[6] == 1;
      m_handyInt = v[8];  // v[7] is the same value written twice; the second counts
      TimerType = *timerType;
      EventTimer = std::move(timer);
      return *next;
    }
  }
  CellActionLayer = ReadDefined<VorudizovEdade::CellActionLayer>(reader, serverData);
  WasPausedWhenStacked = ParsingHelpers::ReadTokenBool(reader, serverData);
  int32_t targetX = ParsingHelpers::ReadInt(reader);
  int32_t targetY = ParsingHelpers::ReadInt(reader);
  m_targetCell = cellAt(targetX, targetY, "target");
  int32_t sourceX = ParsingHelpers::ReadInt(reader);
  int32_t sourceY = ParsingHelpers::ReadInt(reader);
  m_sourceCell = sourceX < 0 ? nullptr : cellAt(sourceX, sourceY, "source");
  Rushed = ParsingHelpers::ReadTokenBool(reader, serverData);
  ParsingHelpers::ReadInt(reader);  // the same value written twice; the second counts
  m_handyInt = ParsingHelpers::ReadInt(reader);
  TimerType = ReadDefined<VorudizovEdade::TimerType>(reader, serverData);
  EventTimer = VorudizovEdade::EventTimer::Initialise(&reader);
  ::CellActionType next = ReadDefined<::CellActionType>(reader, serverData);
  return next;
}

// The low half of the packed kill counts: 131077 is 0x00020005, which is 5 workers here and 2 in
// SkilledWorkersKilled.
int32_t CellAction::WorkersKilled() const { return static_cast<int32_t>(static_cast<uint32_t>(m_handyInt) & 0xFFFFu); }

void CellAction::SetWorkersKilled(int32_t count) {
  uint32_t kept = static_cast<uint32_t>(m_handyInt) & 0x7FFF0000u;
  m_handyInt = static_cast<int32_t>(kept | (static_cast<uint32_t>(count) & 0xFFFFu));
}

// The shift carries the sign down: 0xFFFF0005 gives -1, not 65535.
int32_t CellAction::SkilledWorkersKilled() const { return m_handyInt >> 16; }

// The shift is done unsigned and drops what lies above 16 bits, while the low half is kept: with 5
// workers stored, a count of 2 gives 2 * 65536 + 5 = 131077.
void CellAction::SetSkilledWorkersKilled(int32_t count) {
  uint32_t low = static_cast<uint32_t>(m_handyInt) & 0xFFFFu;
  m_handyInt = static_cast<int32_t>(low | (static_cast<uint32_t>(count) << 16));
}

bool CellAction::IsPaused() const { return EventTimer && EventTimer->IsPaused(); }
float CellAction::TimeTotal() const { return EventTimer ? EventTimer->InitialSeconds : 0.0f; }
float CellAction::TimeRemaining() const { return EventTimer ? EventTimer->Seconds : 0.0f; }

// With 10 seconds in total and 2.5 left this gives 0.75. No timer or a zero duration gives 0,
// where EventTimer::Progress answers 1 for a timer without a duration.
float CellAction::Progress() const {
  if (!EventTimer || EventTimer->InitialSeconds == 0.0f) return 0.0f;
  return 1.0f - EventTimer->Seconds / EventTimer->InitialSeconds;
}

float CellAction::ProgressRemaining() const {
  if (!EventTimer) return 1.0f;
  return EventTimer->InitialSeconds > 0.0f ? EventTimer->Seconds / EventTimer->InitialSeconds : 0.0f;
}

bool CellAction::InvolvesCell(const GridCell* cell) const {
  // No source is not a cell: a null argument involves nothing.
  return cell != nullptr && (m_targetCell == cell || m_sourceCell == cell);
}

void CellAction::OnCellActionStarted() {
  if (m_realmState) m_realmState->OnCellActionStarted(*this);
}

void CellAction::OnCancelled(bool cancellingAll) {
  if (m_realmState) m_realmState->OnCellActionCancelled(*this, cancellingAll);
}

bool CellAction::OnComplete(bool forced) { return m_realmState ? m_realmState->OnCellActionComplete(*this, forced) : true; }

// Not const, because EventTimer::Serialize clears the timer's server advance: writing the same
// chain again right away gives an advance of 0.
void CellAction::AppendLink(std::string& out, bool serverSave) {
  AppendEnum(out, CellActionType, serverSave);
  AppendEnum(out, CellActionLayer, serverSave);
  AppendFlag(out, WasPausedWhenStacked, serverSave);
  AppendCell(out, m_targetCell);
  AppendCell(out, m_sourceCell);
  AppendFlag(out, Rushed, serverSave);
  // Written twice because ReadLink reads two words here and keeps the second.
  ParsingHelpers::WriteInt(out, m_handyInt);
  ParsingHelpers::WriteInt(out, m_handyInt);
  AppendEnum(out, TimerType, serverSave);
  out += VorudizovEdade::EventTimer::Serialize(Timer(), serverSave);
}

std::string CellAction::Serialize(bool serverSave) {
  std::string text;
  for (CellAction* link = this; link; link = link->ChildAction.get()) link->AppendLink(text, serverSave);
  // This closing token is what ends the loop of the reading constructor.
  AppendEnum(text, ::CellActionType::None, serverSave);
  return text;
}

// The text stays the same while a timer merely counts down: with 60 seconds in total, 40 or 12
// left changes nothing, but pausing or a new duration does. Unlike Serialize it leaves the server
// advance alone. Rushed comes before the cells here and after them in AppendLink, so ReadLink
// cannot read this text back.
std::string CellAction::SerializeWithoutTimer() const {
  std::string text;
  for (const CellAction* link = this; link; link = link->ChildAction.get()) {
    AppendEnum(text, link->CellActionType, false);
    AppendEnum(text, link->CellActionLayer, false);
    AppendFlag(text, link->WasPausedWhenStacked, false);
    AppendFlag(text, link->Rushed, false);
    AppendCell(text, link->m_targetCell);
    AppendCell(text, link->m_sourceCell);
    ParsingHelpers::WriteInt(text, link->m_handyInt);
    ParsingHelpers::WriteInt(text, link->m_handyInt);
    AppendEnum(text, link->TimerType, false);
    ParsingHelpers::WriteFloat(text, link->TimeTotal());
    AppendFlag(text, link->IsPaused(), true);
  }
  text += "0 ";
  return text;
}

}  // namespace VorudizovEdade
