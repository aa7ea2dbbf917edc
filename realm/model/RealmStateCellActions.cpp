// The realm state's store of cell actions: the readers of state sections
// '1', '2' and '3', the change writers that produce them, and the queries
// through which cells, rules and panels ask what is happening on a cell.
#include <string>

#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"

namespace VorudizovEdade {

namespace {

// Entries of retired action types: skipped to the end of their line.
constexpr std::string_view kRetiredPassiveType = "RepairBarricades";
constexpr std::string_view kRetiredExclusiveType = "Prospecting";

::CellActionType ParseActionType(std::string_view word) {
  auto type = engine::EnumNames<::CellActionType>::parse(word);
  // An unknown word fails the section, because the length of its entry is not known and the reader
  // could not find the next one. Retired words must therefore be filtered out before this call.
  if (!type) throw FormatError("'" + std::string(word) + "' is not a cell action type");
  return *type;
}

// None acts as a wildcard here. Queries that compare the type directly do not have this, so
// swapping one form for the other changes what None returns.
bool Matches(const CellAction& action, ::CellActionType type) {
  return type == ::CellActionType::None || action.CellActionType == type;
}

// The maps are keyed by non-const pointers while the queries take const ones. The cast serves
// lookup only; nothing is written through the result.
GridCell* Key(const GridCell* cell) { return const_cast<GridCell*>(cell); }

void AppendLine(std::string& out, int64_t number) {
  ParsingHelpers::AppendInt(out, number);
  out += '\n';
}

// Writes the type None followed by the cell's x and y, the form both section readers take as a
// removal.
void AppendRemoval(std::string& out, const GridCell* cell) {
  out += engine::EnumNames<::CellActionType>::name(::CellActionType::None);
  out += ' ';
  ParsingHelpers::WriteInt(out, cell->X);
  ParsingHelpers::AppendInt(out, cell->Y);
  out += '\n';
}

}  // namespace

// ---- snapshots ----

RealmState::CellActionSerializationHistory::CellActionSerializationHistory(CellAction& action)
    : Text(action.SerializeWithoutTimer()),
      SecondsPassed(action.Timer() ? action.Timer()->SecondsPassed() : 0.0f),
      Recurring(action.TimerType == TimerType::Recurring),
      Paused(action.IsPaused()),
      m_action(&action) {}

// Walks the live action and its children through the stored pointer, unlike the copied fields of
// the snapshot. It may be called only while that action still exists, so the writers ask the fresh
// snapshot and never the recorded one.
bool RealmState::CellActionSerializationHistory::DirtyForClient() const {
  for (const CellAction* link = m_action; link; link = link->ChildAction.get())
    if (link->Timer() && link->Timer()->DirtyForClient()) return true;
  return false;
}

// Setting and clearing are not symmetrical: true marks only the head's timer, while false clears
// the timers of the whole chain, matching DirtyForClient, which looks at every link.
void RealmState::CellActionSerializationHistory::SetDirtyForClient(bool dirty) {
  if (dirty) {
    if (m_action->Timer()) m_action->Timer()->SetDirtyForClient(true);
    return;
  }
  for (CellAction* link = m_action; link; link = link->ChildAction.get())
    if (link->Timer()) link->Timer()->SetDirtyForClient(false);
}

RealmState::NonExclusiveCellActionSerializationHistory::NonExclusiveCellActionSerializationHistory(
    std::vector<CellActionSerializationHistory> actions)
    : Actions(std::move(actions)) {
  // Uses the member and not the parameter, which has been moved from. The count comes first,
  // followed by the timerless texts of the actions in list order, so a changed order of differing
  // actions also changes the text.
  ParsingHelpers::AppendInt(Text, static_cast<int64_t>(Actions.size()));
  for (const auto& action : Actions) Text += action.Text;
}

// ---- readers ----

GridCell* RealmState::CellFromStream(TextReader& reader, const char* what) const {
  int32_t x = ParsingHelpers::ReadInt(reader);
  int32_t y = ParsingHelpers::ReadInt(reader);
  const VorudizovEdade::HexGrid* grid = HexGrid();
  GridCell* cell = grid ? grid->GetCell(x, y) : nullptr;
  // A missing grid fails in the same way as coordinates outside it, so the grid must exist before
  // any section with a removal is read.
  if (!cell) {
    std::string message(what);
    message += ": cell outside the grid";
    throw FormatError(message);
  }
  return cell;
}

// The caller has already consumed the type word; the action's constructor reads the rest of the
// entry from the same reader.
std::unique_ptr<CellAction> RealmState::CreateCellAction(::CellActionType type, TextReader& reader, bool serverData) {
  return std::make_unique<CellAction>(this, type, reader, serverData);
}

// Reads a group count, then for each group its length and that many entries. Each entry goes to
// the callback as soon as it is read, and the callback may move from it. Whether entries are
// applied at once or collected first is thus the caller's choice.
void RealmState::ReadNonExclusiveCellActions(TextReader& reader, bool serverData,
                                             const std::function<void(CellActionEntry&)>& take) {
  int32_t groups = ParsingHelpers::ReadIntInRange(reader, 0, INT32_MAX, "passive action group count");
  for (int32_t g = 0; g < groups; ++g) {
    int32_t entries = ParsingHelpers::ReadIntInRange(reader, 0, INT32_MAX, "passive action group length");
    bool actionSeen = false;
    for (int32_t i = 0; i < entries; ++i) {
      std::optional<std::string_view> word = ParsingHelpers::ReadWordView(reader);
      if (!word) throw FormatError("passive actions: expected an action, found the end of the text");
      if (*word == kRetiredPassiveType) {
        reader.ReadLine();
        // The skipped entry still uses up one place of the group's length, so the count stays in
        // step with the text.
        continue;
      }
      ::CellActionType type = ParseActionType(*word);
      CellActionEntry entry;
      if (type == ::CellActionType::None) {
        entry.Removed = CellFromStream(reader, "passive action removal");
      } else {
        entry.Action = CreateCellAction(type, reader, serverData);
        // A group that begins with an action replaces the cell's whole list.
        entry.ClearsList = !actionSeen && i == 0;
        actionSeen = true;
      }
      take(entry);
    }
  }
}

// An entry without an action is a removal and drops the cell's whole list, not a single action.
// Removing a cell that has no list does nothing to the store but still sends the change notice.
void RealmState::ApplyNonExclusiveCellAction(CellActionEntry& entry) {
  if (!entry.Action) {
    m_nonExclusiveCellActions.erase(entry.Removed);
    OnCellActionsChanged(entry.Removed);
    return;
  }
  // The target must be fetched before the action is moved into the list, since the entry no longer
  // holds it afterwards.
  GridCell* target = entry.Action->TargetCell();
  auto it = m_nonExclusiveCellActions.find(target);
  // Only the first action of a group clears the old list; the ones after it are appended. With A
  // and B stored, a group of C and D clears at C and leaves C, D.
  if (it != m_nonExclusiveCellActions.end() && entry.ClearsList) it.value().clear();
  if (it == m_nonExclusiveCellActions.end())
    it = m_nonExclusiveCellActions.emplace(target, std::vector<std::unique_ptr<CellAction>>()).first;
  it.value().push_back(std::move(entry.Action));
  OnCellActionsChanged(target);
}

void RealmState::InitialiseNonExclusiveCellActions(TextReader& reader, bool serverData) {
  // Applies each entry while reading, so an error midway leaves the earlier entries in place. The
  // overload that returns entries, paired with ApplyNonExclusiveCellActions, reads the whole
  // section before the store is touched.
  ReadNonExclusiveCellActions(reader, serverData, [this](CellActionEntry& entry) { ApplyNonExclusiveCellAction(entry); });
}

RealmState::CellActionEntries RealmState::ReadNonExclusiveCellActions(TextReader& reader, bool serverData) {
  // Takes over the buffer left by the last apply, so its capacity is used again. If reading
  // throws, the buffer is lost and the next read merely starts with an empty one.
  CellActionEntries entries = std::move(m_spareNonExclusiveEntries);
  entries.clear();
  ReadNonExclusiveCellActions(reader, serverData, [&entries](CellActionEntry& entry) { entries.push_back(std::move(entry)); });
  return entries;
}

void RealmState::ApplyNonExclusiveCellActions(CellActionEntries entries) {
  // Entries must be applied in the order they were read, because a clearing entry would wipe out
  // additions of its own group that had gone before it.
  for (CellActionEntry& entry : entries) ApplyNonExclusiveCellAction(entry);
  entries.clear();
  // Hands the emptied buffer back for the next read.
  m_spareNonExclusiveEntries = std::move(entries);
}

// A flat list without groups, since a cell holds one exclusive action with its children chained
// behind it. Entries go to the callback one by one, as in the passive reader.
void RealmState::ReadExclusiveCellActions(TextReader& reader, bool serverData,
                                          const std::function<void(CellActionEntry&)>& take) {
  int32_t entries = ParsingHelpers::ReadIntInRange(reader, 0, INT32_MAX, "exclusive action count");
  for (int32_t i = 0; i < entries; ++i) {
    std::optional<std::string_view> word = ParsingHelpers::ReadWordView(reader);
    if (!word) throw FormatError("exclusive actions: expected an action, found the end of the text");
    if (*word == kRetiredExclusiveType) {
      reader.ReadLine();
      // The retired entry counts towards the total, so skipping it must still advance the loop.
      continue;
    }
    ::CellActionType type = ParseActionType(*word);
    CellActionEntry entry;
    if (type == ::CellActionType::None) entry.Removed = CellFromStream(reader, "exclusive action removal");
    else entry.Action = CreateCellAction(type, reader, serverData);
    take(entry);
  }
}

void RealmState::ApplyExclusiveCellAction(CellActionEntry& entry) {
  if (!entry.Action) {
    m_exclusiveCellActions.erase(entry.Removed);
    OnCellActionsChanged(entry.Removed);
    return;
  }
  GridCell* target = entry.Action->TargetCell();
  // Replaces whatever head the cell had, and the old action is destroyed. Pointers handed out
  // earlier by the queries for this cell are invalid from here on.
  m_exclusiveCellActions[target] = std::move(entry.Action);
  OnCellActionsChanged(target);
}

void RealmState::InitialiseExclusiveCellActions(TextReader& reader, bool serverData) {
  // Applies while reading, so a fault midway keeps the entries before it. Use the returning
  // overload when the section must be read whole first.
  ReadExclusiveCellActions(reader, serverData, [this](CellActionEntry& entry) { ApplyExclusiveCellAction(entry); });
}

RealmState::CellActionEntries RealmState::ReadExclusiveCellActions(TextReader& reader, bool serverData) {
  // Keeps its own spare buffer, separate from the passive one, so both sections can be read before
  // either is applied.
  CellActionEntries entries = std::move(m_spareExclusiveEntries);
  entries.clear();
  ReadExclusiveCellActions(reader, serverData, [&entries](CellActionEntry& entry) { entries.push_back(std::move(entry)); });
  return entries;
}

void RealmState::ApplyExclusiveCellActions(CellActionEntries entries) {
  for (CellActionEntry& entry : entries) ApplyExclusiveCellAction(entry);
  entries.clear();
  m_spareExclusiveEntries = std::move(entries);
}

void RealmState::InitialiseUnitsHealingTimers(TextReader& reader) {
  // Read whole before replacing, so a broken section keeps the old timers.
  int32_t count = ParsingHelpers::ReadIntInRange(reader, 0, INT32_MAX, "healing timer count");
  // The ordered map keeps units in the order they were read, and SerializeUnitsHealingTimers
  // writes them back in that order.
  tsl::ordered_map<int32_t, std::optional<EventTimer>> timers;
  for (int32_t i = 0; i < count; ++i) {
    int32_t unitId = ParsingHelpers::ReadInt(reader);
    // The timer may be empty. The unit is stored all the same, so a later duplicate is still
    // caught.
    std::optional<EventTimer> timer = EventTimer::Initialise(&reader);
    if (!timers.emplace(unitId, timer).second) throw FormatError("healing timers: unit listed twice");
  }
  UnitsHealingTimers = std::move(timers);
}

// ---- writers ----

std::optional<std::string> RealmState::SerializeClientExclusiveCellActions(bool readableMessages) {
  std::vector<GridCell*> removed;
  for (auto it = m_lastExclusiveCellActions.begin(); it != m_lastExclusiveCellActions.end();) {
    if (m_exclusiveCellActions.count(it->first) == 0) {
      removed.push_back(it->first);
      // Forgetting the record here means a removal is reported once. The call changes this state
      // as it runs, so its text must reach the client: a dropped text loses the removal.
      it = m_lastExclusiveCellActions.erase(it);
    } else {
      ++it;
    }
  }

  std::vector<CellAction*> changed;
  for (auto& [cell, head] : m_exclusiveCellActions) {
    CellActionSerializationHistory snapshot(*head);
    auto record = m_lastExclusiveCellActions.find(cell);
    // A cell without a record is new to the client and is sent without any comparison.
    if (record == m_lastExclusiveCellActions.end()) {
      m_lastExclusiveCellActions.emplace(cell, snapshot);
      changed.push_back(head.get());
      continue;
    }
    const CellActionSerializationHistory& last = record->second;
    // The text leaves out the timer, so time that merely moves on is no change. With 12 seconds
    // recorded, 15 now sends nothing, while 3 means the timer went back and the action is sent
    // again. A dirty timer anywhere in the chain or a changed pause state also counts.
    bool isChanged = snapshot.DirtyForClient() || snapshot.Paused != last.Paused ||
                     last.SecondsPassed > snapshot.SecondsPassed || last.Text != snapshot.Text;
    if (!isChanged) continue;
    // Must follow the test above, which reads the same flags from the live timers. Clearing them
    // first would hide the change.
    snapshot.SetDirtyForClient(false);
    // The reference last points into this record, so every comparison has to be finished before it
    // is overwritten.
    record.value() = snapshot;
    changed.push_back(head.get());
  }

  // No value means nothing to send, which differs from a text with a count of 0.
  if (changed.empty() && removed.empty()) return std::nullopt;
  std::string text;
  // The reader loops exactly this many times, so the count must cover both the changed actions and
  // the removals.
  AppendLine(text, static_cast<int64_t>(changed.size() + removed.size()));
  for (CellAction* head : changed) {
    text += head->Serialize(readableMessages);
    text += '\n';
  }
  // A removed cell has no current action, so it cannot also be among the changed ones, and the
  // order of the two blocks does not affect the result.
  for (GridCell* cell : removed) AppendRemoval(text, cell);
  return text;
}

std::optional<std::string> RealmState::SerializeClientNonExclusiveCellActions(bool readableMessages) {
  std::vector<GridCell*> removed;
  for (auto it = m_lastNonExclusiveCellActions.begin(); it != m_lastNonExclusiveCellActions.end();) {
    auto current = m_nonExclusiveCellActions.find(it->first);
    // A list that is present but empty counts as gone for the client, just like a missing one. The
    // loop below skips empty lists for the same reason.
    if (current == m_nonExclusiveCellActions.end() || current->second.empty()) {
      removed.push_back(it->first);
      it = m_lastNonExclusiveCellActions.erase(it);
    } else {
      ++it;
    }
  }

  // Holds pointers to the live lists, which stay valid because the store itself is not altered
  // during this call.
  std::vector<const std::vector<std::unique_ptr<CellAction>>*> changed;
  for (auto& [cell, actions] : m_nonExclusiveCellActions) {
    if (actions.empty()) continue;
    std::vector<CellActionSerializationHistory> snapshots;
    for (auto& action : actions) snapshots.emplace_back(*action);
    NonExclusiveCellActionSerializationHistory snapshot(std::move(snapshots));
    auto record = m_lastNonExclusiveCellActions.find(cell);
    if (record == m_lastNonExclusiveCellActions.end()) {
      m_lastNonExclusiveCellActions.emplace(cell, std::move(snapshot));
      changed.push_back(&actions);
      continue;
    }
    const NonExclusiveCellActionSerializationHistory& last = record->second;
    // Equal sizes are checked first because the loop below uses one index for both lists.
    bool unchanged = last.Actions.size() == snapshot.Actions.size() && last.Text == snapshot.Text;
    for (size_t i = 0; unchanged && i < snapshot.Actions.size(); ++i) {
      const auto& now = snapshot.Actions[i];
      const auto& before = last.Actions[i];
      // One differing action marks the whole list as changed. The list is then sent complete,
      // because the reader replaces a cell's list when a group begins with an action.
      unchanged = !now.DirtyForClient() && now.Paused == before.Paused && before.SecondsPassed <= now.SecondsPassed;
    }
    if (unchanged) continue;
    // The flags are cleared through the snapshots' pointers to the live actions, and this must
    // happen before the snapshot is moved into the record.
    for (auto& action : snapshot.Actions) action.SetDirtyForClient(false);
    record.value() = std::move(snapshot);
    changed.push_back(&actions);
  }

  if (changed.empty() && removed.empty()) return std::nullopt;
  std::string text;
  AppendLine(text, static_cast<int64_t>(changed.size() + removed.size()));
  for (GridCell* cell : removed) {
    // In this section a removal is a group of its own with length 1, so the cell (3, 4) gives 1,
    // the None word, 3 and 4 on one line.
    text += "1 ";
    AppendRemoval(text, cell);
  }
  for (const auto* actions : changed) {
    AppendLine(text, static_cast<int64_t>(actions->size()));
    for (const auto& action : *actions) {
      text += action->Serialize(readableMessages);
      text += '\n';
    }
  }
  return text;
}

std::string RealmState::SerializeUnitsHealingTimers(bool serverSave) {
  std::string text;
  ParsingHelpers::WriteInt(text, static_cast<int64_t>(UnitsHealingTimers.size()));
  for (auto it = UnitsHealingTimers.begin(); it != UnitsHealingTimers.end(); ++it) {
    ParsingHelpers::WriteInt(text, it->first);
    std::optional<EventTimer>& timer = it.value();
    // A unit without a timer still gets its entry, written from a null pointer, so the number of
    // entries matches the count at the start.
    text += EventTimer::Serialize(timer ? &*timer : nullptr, serverSave);
  }
  return text;
}

// Writes the full store for the server and neither reads nor updates the client records, so it can
// run between client updates without hiding changes from them. The prefix goes before the count
// and before each action.
void RealmState::SerializeServerExclusiveCellActions(std::string& out, std::string_view prefix) {
  out += prefix;
  ParsingHelpers::AppendInt(out, static_cast<int64_t>(m_exclusiveCellActions.size()));
  out += " \n";
  for (const auto& [cell, head] : m_exclusiveCellActions) {
    out += prefix;
    out += head->Serialize(true);
    out += '\n';
  }
}

void RealmState::SerializeServerNonExclusiveCellActions(std::string& out, std::string_view prefix) {
  out += prefix;
  // Counts every cell in the map, including one with an empty list. Such a cell is written as a
  // group of length 0, which the reader accepts and passes over.
  ParsingHelpers::AppendInt(out, static_cast<int64_t>(m_nonExclusiveCellActions.size()));
  out += '\n';
  for (const auto& [cell, list] : m_nonExclusiveCellActions) {
    out += prefix;
    ParsingHelpers::AppendInt(out, static_cast<int64_t>(list.size()));
    out += '\n';
    for (const auto& action : list) {
      out += prefix;
      out += action->Serialize(true);
      out += '\n';
    }
  }
}

// ---- queries ----

CellAction* RealmState::GetCellAction(const GridCell* cell, ::CellActionType type) const {
  // Passive types live in the list store and all others in the exclusive store, so the type alone
  // decides where to look.
  return CellAction::IsPassive(type) ? GetNonExclusiveCellAction(cell, type) : GetExclusiveCellAction(cell, type);
}

CellAction* RealmState::GetNonExclusiveCellAction(const GridCell* cell, ::CellActionType type) const {
  auto it = m_nonExclusiveCellActions.find(Key(cell));
  if (it == m_nonExclusiveCellActions.end()) return nullptr;
  // Searches from the back, so the action added last wins when a cell has several of the same
  // type. The type must match exactly; None is no wildcard here.
  for (auto action = it->second.rbegin(); action != it->second.rend(); ++action)
    if ((*action)->CellActionType == type) return action->get();
  return nullptr;
}

CellAction* RealmState::GetExclusiveCellAction(const GridCell* cell, ::CellActionType type) const {
  auto it = m_exclusiveCellActions.find(Key(cell));
  if (it == m_exclusiveCellActions.end()) return nullptr;
  // Looks at the head only, so an action waiting as a child is not found. None returns whatever
  // head there is.
  return Matches(*it->second, type) ? it->second.get() : nullptr;
}

CellAction* RealmState::GetCellActionActiveOrInactive(const GridCell* cell, ::CellActionType type,
                                                      bool& isActive) const {
  if (CellAction::IsPassive(type)) {
    // Passive actions have no waiting state, so the flag is true even when no action is found.
    // Callers must check the pointer as well.
    isActive = true;
    return GetNonExclusiveCellAction(cell, type);
  }
  return GetExclusiveCellActionActiveOrInactive(cell, type, isActive);
}

CellAction* RealmState::GetExclusiveCellActionActiveOrInactive(const GridCell* cell, ::CellActionType type,
                                                               bool& isActive) const {
  isActive = false;
  auto it = m_exclusiveCellActions.find(Key(cell));
  if (it == m_exclusiveCellActions.end()) return nullptr;
  for (CellAction* link = it->second.get(); link; link = link->ChildAction.get()) {
    if (link->CellActionType == type) {
      // Only the head of the chain is active; a match further down is returned with the flag
      // false. If the type occurs twice, the link nearest the head wins.
      isActive = link == it->second.get();
      return link;
    }
  }
  return nullptr;
}

EventTimer* RealmState::GetCellActionTimer(const GridCell* cell, ::CellActionType type) const {
  bool isActive = false;
  // The timer may belong to a child that is still waiting, since the active flag is dropped here.
  // A null result means either no such action or an action without a timer.
  CellAction* action = CellAction::IsPassive(type) ? GetNonExclusiveCellAction(cell, type)
                                                   : GetExclusiveCellActionActiveOrInactive(cell, type, isActive);
  return action ? action->Timer() : nullptr;
}

std::vector<CellAction*> RealmState::GetNonExclusiveCellActions(const GridCell* cell, ::CellActionType type) const {
  std::vector<CellAction*> actions;
  auto it = m_nonExclusiveCellActions.find(Key(cell));
  if (it == m_nonExclusiveCellActions.end()) return actions;
  for (const auto& action : it->second)
    if (Matches(*action, type)) actions.push_back(action.get());
  return actions;
}

std::vector<CellAction*> RealmState::GetCellActions(const GridCell* cell, ::CellActionType type) const {
  if (cell) {
    auto head = m_exclusiveCellActions.find(Key(cell));
    // The exclusive store is asked first and by exact type. A matching head is returned alone, as
    // a cell has only one.
    if (head != m_exclusiveCellActions.end() && head->second->CellActionType == type) return {head->second.get()};
    return GetNonExclusiveCellActions(cell, type);
  }
  std::vector<CellAction*> actions;
  // Without a cell the search covers the whole realm, but only the store that belongs to the type.
  // Children of exclusive actions are not listed.
  if (CellAction::IsPassive(type)) {
    for (const auto& [listCell, list] : m_nonExclusiveCellActions)
      for (const auto& action : list)
        if (action->CellActionType == type) actions.push_back(action.get());
  } else {
    for (const auto& [headCell, head] : m_exclusiveCellActions)
      if (head->CellActionType == type) actions.push_back(head.get());
  }
  return actions;
}

std::vector<CellAction*> RealmState::GetExclusiveCellActionsOfType(::CellActionType type,
                                                                   ::GridCellType cellType) const {
  std::vector<CellAction*> actions;
  for (const auto& [cell, head] : m_exclusiveCellActions) {
    if (!Matches(*head, type)) continue;
    // With a cell type given, an action without a target cell is left out; with None the target is
    // not looked at.
    if (cellType != ::GridCellType::None && (!head->TargetCell() || head->TargetCell()->CellType != cellType)) continue;
    actions.push_back(head.get());
  }
  return actions;
}

std::vector<CellAction*> RealmState::GetCellActionsInvolving(const GridCell* cell, ::CellActionType type) const {
  std::vector<CellAction*> actions;
  // None searches both stores, exclusive actions first. Any other type needs only the one store it
  // belongs to.
  bool any = type == ::CellActionType::None;
  bool passive = !any && CellAction::IsPassive(type);
  if (!passive) {
    // Scans every head and not just the cell's own entry, because an action stored under one cell
    // can involve others.
    for (const auto& [headCell, head] : m_exclusiveCellActions)
      if (Matches(*head, type) && head->InvolvesCell(cell)) actions.push_back(head.get());
  }
  if (any || passive) {
    for (const auto& [listCell, list] : m_nonExclusiveCellActions)
      for (const auto& action : list)
        if (Matches(*action, type) && action->InvolvesCell(cell)) actions.push_back(action.get());
  }
  return actions;
}

// A null cell counts the type across the whole realm. The type is compared exactly in both
// branches, and only heads count among exclusive actions.
int32_t RealmState::CellActionCount(const GridCell* cell, ::CellActionType type) const {
  int32_t count = 0;
  if (CellAction::IsPassive(type)) {
    if (!cell) {
      for (const auto& [listCell, list] : m_nonExclusiveCellActions)
        for (const auto& action : list)
          if (action->CellActionType == type) ++count;
      return count;
    }
    // Passive actions are sought only in the cell's own list. An exclusive action stored under
    // another cell does count below if it involves this one.
    auto it = m_nonExclusiveCellActions.find(Key(cell));
    if (it == m_nonExclusiveCellActions.end()) return 0;
    for (const auto& action : it->second)
      if (action->CellActionType == type && action->InvolvesCell(cell)) ++count;
    return count;
  }
  for (const auto& [headCell, head] : m_exclusiveCellActions)
    if (head->CellActionType == type && (!cell || head->InvolvesCell(cell))) ++count;
  return count;
}

bool RealmState::CellHasNonExclusiveAction(const GridCell* cell, ::CellActionType type) const {
  auto it = m_nonExclusiveCellActions.find(Key(cell));
  if (it == m_nonExclusiveCellActions.end()) return false;
  // For None the presence of an entry is enough; the list is not examined.
  if (type == ::CellActionType::None) return true;
  for (const auto& action : it->second)
    if (action->CellActionType == type) return true;
  return false;
}

bool RealmState::CellHasExclusiveActionActiveOrInactive(const GridCell* cell, ::CellActionType type) const {
  auto it = m_exclusiveCellActions.find(Key(cell));
  if (it == m_exclusiveCellActions.end()) return false;
  if (type == ::CellActionType::None) return true;
  // Includes the children waiting behind the head, unlike CellHasExclusiveActiveAction, which
  // tests the head alone.
  for (const CellAction* link = it->second.get(); link; link = link->ChildAction.get())
    if (link->CellActionType == type) return true;
  return false;
}

bool RealmState::CellHasExclusiveActiveAction(const GridCell* cell, ::CellActionType type) const {
  auto it = m_exclusiveCellActions.find(Key(cell));
  if (it == m_exclusiveCellActions.end()) return false;
  return Matches(*it->second, type);
}

bool RealmState::CellHasActionActiveOrInactive(const GridCell* cell, ::CellActionType type) const {
  if (type == ::CellActionType::None)
    return m_nonExclusiveCellActions.count(Key(cell)) != 0 || m_exclusiveCellActions.count(Key(cell)) != 0;
  if (CellAction::IsPassive(type)) return CellHasNonExclusiveAction(cell, type);
  return CellHasExclusiveActionActiveOrInactive(cell, type);
}

bool RealmState::CellHasActiveAction(const GridCell* cell, ::CellActionType type) const {
  if (type == ::CellActionType::None)
    return m_nonExclusiveCellActions.count(Key(cell)) != 0 || m_exclusiveCellActions.count(Key(cell)) != 0;
  // Passive actions count as active whenever they are present, so this agrees with
  // CellHasActionActiveOrInactive for them. The two differ only for exclusive types that are
  // waiting in the chain.
  if (CellAction::IsPassive(type)) return CellHasNonExclusiveAction(cell, type);
  return CellHasExclusiveActiveAction(cell, type);
}

// Reports on the head of the exclusive chain only; passive actions never show up here. Both output
// values are written on every path, so callers need not set them first, and type is pure output,
// not a filter.
float RealmState::CellActionProgress(const GridCell* cell, ::CellActionType& type, float& remainingSeconds) const {
  auto it = m_exclusiveCellActions.find(Key(cell));
  if (it == m_exclusiveCellActions.end()) {
    type = ::CellActionType::None;
    remainingSeconds = 0.0f;
    return 0.0f;
  }
  type = it->second->CellActionType;
  remainingSeconds = it->second->TimeRemaining();
  return it->second->Progress();
}

}  // namespace VorudizovEdade
