#pragma once
// What the realm interface shows about the selection: a cell selection or
// the selection of the herd on a cell. An item answers the selection's
// name, the progress of the timed action that runs on it, a castle's free
// workers and a town vendor's worker needs and bonus. Every answer is made
// afresh from the realm model when asked.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "realm/client/SelectionItem.h"
#include "tuning/CellActionType.h"
#include "ui/realm/GameTimerType.h"

namespace VorudizovEdade {
class CellAction;
class EventTimer;
class GridCell;
}  // namespace VorudizovEdade

namespace ZarizadirEzoder {

class ClientGridCell;
class ClientMobile;
class ClientRealmState;

// The timed state shown for a selection.
class SelectionItemProgressDetails {
 public:
  // From a timer (none: no time, an empty bar).
  SelectionItemProgressDetails(const VorudizovEdade::EventTimer* timer, ::ZarizadirEzoder::GameTimerType type,
                               bool rushed, const VorudizovEdade::CellAction* action);
  SelectionItemProgressDetails(float seconds, float totalSeconds, bool paused, ::ZarizadirEzoder::GameTimerType type,
                               const VorudizovEdade::CellAction* action);

  const VorudizovEdade::CellAction* CellAction = nullptr;
  ::ZarizadirEzoder::GameTimerType GameTimerType = ::ZarizadirEzoder::GameTimerType::None;
  // The time left in the Dynamic format, or one space when none is left.
  std::string TimeRemainingText;
  float SecondsRemaining() const { return m_secondsRemaining; }
  float TotalSeconds() const { return m_totalSeconds; }
  bool IsPaused() const { return m_isPaused; }
  bool IsRushed() const { return m_isRushed; }
  // 1 - remaining / total, clamped to 0..1.
  float TimerNormal() const;

 private:
  void SetText();
  float m_secondsRemaining = -1.0f;
  float m_totalSeconds = -1.0f;
  bool m_isPaused = false;
  bool m_isRushed = false;
};

struct SelectionItemWorkForceDetails {
  int32_t FreeWorkers = 0;
  int32_t FreeSkilledWorkers = 0;
};

// A town vendor's worker needs, read from its cell when asked.
class SelectionItemWorkerRequirementDetails {
 public:
  SelectionItemWorkerRequirementDetails(VorudizovEdade::GridCell& townCell, ClientRealmState* realmState);
  int32_t RequiredWorkers() const;
  int32_t RequiredSkilledWorkers() const;
  int32_t ActiveWorkers() const;
  int32_t ActiveSkilledWorkers() const;
  int32_t ActiveMilitaryWorkers() const;
  // The share of the worker's lifetime left; 0 for an index past the list.
  float WorkerTimeRemainingNormalized(int32_t workerIndex) const;
  float SkilledWorkerTimeRemainingNormalized(int32_t workerIndex) const;
  std::optional<std::string> BonusText;

 private:
  VorudizovEdade::GridCell* m_townCell;
};

// A town cell's assigned workers and their lifetimes in whole hours.
class SelectionItemWorkerAssignedDetails {
 public:
  explicit SelectionItemWorkerAssignedDetails(VorudizovEdade::GridCell& townCell) : m_townCell(&townCell) {}
  int32_t Workers() const;
  int32_t SkilledWorkers() const;
  // A started hour counts as a full one; 0 when no lifetime has that index.
  int32_t WorkerLifetimeHours(int32_t workerIndex) const;
  static int32_t WholeHours(float seconds);

 private:
  VorudizovEdade::GridCell* m_townCell;
};

class SelectionItemDetails {
 public:
  explicit SelectionItemDetails(ClientRealmState* realmState) : m_realmState(realmState) {}
  virtual ~SelectionItemDetails() = default;

  // The rich item of the realm state's selection; none without one.
  static std::unique_ptr<SelectionItemDetails> Make(const std::optional<SelectionItem>& item,
                                                    ClientRealmState* realmState);

  virtual float Scale() const { return 1.0f; }
  virtual VorudizovEdade::GridCell* Cell() const = 0;
  virtual engine::Vector3 Position() const = 0;
  virtual std::string Name() const = 0;
  virtual std::optional<SelectionItemProgressDetails> ProgressDetails() const { return std::nullopt; }
  virtual std::optional<SelectionItemWorkForceDetails> WorkForceDetails() const { return std::nullopt; }
  virtual std::optional<SelectionItemWorkerRequirementDetails> WorkerRequirementDetails() const {
    return std::nullopt;
  }
  virtual ClientMobile* Mobile() const { return nullptr; }
  ClientGridCell* ClientCell() const;
  int32_t X() const;
  int32_t Y() const;
  ClientRealmState* RealmState() const { return m_realmState; }

  // The cell action a cell selection last found for its progress.
  mutable const VorudizovEdade::CellAction* ProgressAction = nullptr;

 protected:
  ClientRealmState* m_realmState;
};

class CellSelection : public SelectionItemDetails {
 public:
  // How much larger a castle's highlight is, and how far below the cell it sits.
  static constexpr float CastleScale = 1.5f;
  static constexpr float CastleDrop = 5.4f;

  CellSelection(VorudizovEdade::GridCell& cell, ClientRealmState* realmState)
      : SelectionItemDetails(realmState), m_cell(&cell) {}
  float Scale() const override;
  VorudizovEdade::GridCell* Cell() const override { return m_cell; }
  engine::Vector3 Position() const override;
  std::string Name() const override;
  std::optional<SelectionItemProgressDetails> ProgressDetails() const override;
  std::optional<SelectionItemWorkForceDetails> WorkForceDetails() const override;
  std::optional<SelectionItemWorkerRequirementDetails> WorkerRequirementDetails() const override;

 private:
  std::optional<SelectionItemProgressDetails> FromAction(VorudizovEdade::GridCell& cell, ::CellActionType type,
                                                         ::ZarizadirEzoder::GameTimerType timerType,
                                                         bool rushedAsAction) const;
  VorudizovEdade::GridCell* m_cell;
};

class MobileSelection : public SelectionItemDetails {
 public:
  MobileSelection(VorudizovEdade::GridCell& cell, ClientRealmState* realmState)
      : SelectionItemDetails(realmState), m_cell(&cell) {}
  VorudizovEdade::GridCell* Cell() const override { return m_cell; }
  engine::Vector3 Position() const override;
  std::string Name() const override;
  std::optional<SelectionItemProgressDetails> ProgressDetails() const override;
  ClientMobile* Mobile() const override;

 private:
  VorudizovEdade::GridCell* m_cell;
};

}  // namespace ZarizadirEzoder
