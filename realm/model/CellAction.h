#pragma once
// One timed thing happening on a cell. Exclusive actions form one chain per
// cell (the head runs, the links behind it wait); passive actions run side by
// side in a per-cell list. The server runs them; the client reads them from
// the state stream and only counts their timers down.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "realm/model/CellActionLayer.h"
#include "realm/model/CellActionPriority.h"
#include "realm/model/EventTimer.h"
#include "realm/model/TimerType.h"
#include "tuning/CellActionType.h"
#include "tuning/GridCellType.h"

class TextReader;

namespace VorudizovEdade {

class GridCell;
class RealmState;

class CellAction {
 public:
  // Classification tables; types outside 1..40 (None/All included) are
  // std::out_of_range naming the type.
  static bool IsPassive(::CellActionType type);
  static bool IsReinstatable(::CellActionType type);
  static CellActionPriority Priority(::CellActionType type);

  // How the server creates an action; the timer is the existing one when
  // given, else a new one of the given seconds.
  CellAction(VorudizovEdade::RealmState* realmState, ::CellActionType type, VorudizovEdade::CellActionLayer layer,
             VorudizovEdade::TimerType timerType, GridCell* targetCell, GridCell* sourceCell, bool rushed, float seconds,
             int32_t direction, std::optional<VorudizovEdade::EventTimer> existingTimer,
             ::GridCellType cellTypeToRevertTo);
  // Reads everything after the type word, the whole chain behind it
  // included. Server data is the names form, otherwise the numbers form. A
  // malformed token, an unknown type, layer or timer type, or a target or
  // source cell outside the grid is a FormatError.
  CellAction(VorudizovEdade::RealmState* realmState, ::CellActionType type, TextReader& reader, bool serverData);
  CellAction(const CellAction&) = delete;
  CellAction& operator=(const CellAction&) = delete;
  // Unlinks the chain link by link, so a long chain cannot exhaust the stack.
  ~CellAction();

  std::optional<VorudizovEdade::EventTimer> EventTimer;
  std::unique_ptr<CellAction> ChildAction;
  bool WasPausedWhenStacked = false;
  bool Rushed = false;
  VorudizovEdade::TimerType TimerType = VorudizovEdade::TimerType::Single;
  ::CellActionType CellActionType = ::CellActionType::None;
  VorudizovEdade::CellActionLayer CellActionLayer = VorudizovEdade::CellActionLayer::None;
  // Not part of the text form: read actions hold None.
  ::GridCellType CellTypeToRevertTo = ::GridCellType::None;

  VorudizovEdade::EventTimer* Timer() { return EventTimer ? &*EventTimer : nullptr; }
  const VorudizovEdade::EventTimer* Timer() const { return EventTimer ? &*EventTimer : nullptr; }

  bool PaidFor() const { return Rushed; }
  int32_t Direction() const { return m_handyInt; }
  void SetDirection(int32_t direction) { m_handyInt = direction; }
  int32_t WorkerIndex() const { return m_handyInt; }
  int32_t PreviousGrassLevel() const { return m_handyInt; }
  void SetPreviousGrassLevel(int32_t level) { m_handyInt = level; }
  int32_t HandyInt() const { return m_handyInt; }
  // Low 16 bits, unsigned.
  int32_t WorkersKilled() const;
  // Keeps bits 16..30, clears bit 31.
  void SetWorkersKilled(int32_t count);
  // High 16 bits, signed.
  int32_t SkilledWorkersKilled() const;
  void SetSkilledWorkersKilled(int32_t count);

  GridCell* SourceCell() const { return m_sourceCell; }
  GridCell* TargetCell() const { return m_targetCell; }
  VorudizovEdade::RealmState* RealmState() const { return m_realmState; }

  // False without a timer.
  bool IsPaused() const;
  // 0 without a timer.
  float TimeTotal() const;
  float TimeRemaining() const;
  float Progress() const;
  // 1 without a timer.
  float ProgressRemaining() const;
  bool InvolvesCell(const GridCell* cell) const;

  // Forwarded to the owning realm state's hooks; the server's action loop
  // raises them.
  void OnCellActionStarted();
  void OnCancelled(bool cancellingAll);
  bool OnComplete(bool forced);

  // The chain's text: every token followed by one space, ending with the
  // type 0. Server save writes the names form (and timers without advance).
  std::string Serialize(bool serverSave);
  // The chain's change signature: leaves out the remaining time.
  std::string SerializeWithoutTimer() const;

 private:
  CellAction(VorudizovEdade::RealmState* realmState, ::CellActionType type);
  // Positions 2..15 of one link; answers the type token that follows.
  ::CellActionType ReadLink(TextReader& reader, bool serverData);
  void AppendLink(std::string& out, bool serverSave);

  int32_t m_handyInt = 0;
  GridCell* m_targetCell = nullptr;
  VorudizovEdade::RealmState* m_realmState = nullptr;
  GridCell* m_sourceCell = nullptr;
};

}  // namespace VorudizovEdade
