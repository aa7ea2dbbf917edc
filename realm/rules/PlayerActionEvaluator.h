#pragma once
// Whether a player action applies to a cell and may be performed, with the
// message to show when it may not, the resources that are missing and the
// cells that block a terrain change. Three kinds of action are judged: a
// construction on a cell, an action on the structure standing on it and an
// action on its herd. Evaluators only read the realm; each answers one
// question once and is dropped.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "realm/rules/GrazerCapability.h"
#include "realm/rules/StructureCapability.h"
#include "text/LocalizedStringID.h"
#include "tuning/ConstructionCost.h"
#include "tuning/GatedContentType.h"
#include "tuning/GridCellType.h"

namespace VorudizovEdade {

class GridCell;
class RealmState;

#define EVALUATION_RESULT_VALUES(V, A) V(Pass) V(Fail)
ENGINE_ENUM(EvaluationResult, int32_t, EVALUATION_RESULT_VALUES)

// One line of a multi-condition check (the upgrade requirements).
class EvaluatorConditionResult {
 public:
  EvaluatorConditionResult(LocalizedStringID errorId, std::optional<std::string> formattedError, bool passed)
      : ErrorID(errorId), Passed(passed), FormattedError(std::move(formattedError)) {}

  LocalizedStringID ErrorID;
  bool Passed;
  // Null when the realm state has no text for the id.
  std::optional<std::string> FormattedError;
};

class PlayerActionEvaluatorResult;

class PlayerActionEvaluator {
 public:
  class ConstructionActionEvaluator;
  class StructureActionEvaluator;
  class GrazerActionEvaluator;

  // The upgrade conditions the upgrade panel lists as requirement lines;
  // any other failing condition keeps the panel closed.
  static constexpr std::array<LocalizedStringID, 4> UpgradePanelDisplayedRequirements = {
      LocalizedStringID::Cost_Message_ResourcesRequired, LocalizedStringID::TownBuildings_UpgradeCondition_CastleRank,
      LocalizedStringID::Castle_UpgradeCondition_Connections, LocalizedStringID::Castle_UpgradeCondition_Walls};

  // Texts the evaluators set themselves.
  static constexpr std::string_view IncapableText = "Incapable";
  static constexpr std::string_view UnknownErrorText = "Unknown error";
  static constexpr std::string_view NoErrorText = "No error";

  explicit PlayerActionEvaluator(VorudizovEdade::RealmState* realmState) : RealmState(realmState) {}
  PlayerActionEvaluator(const PlayerActionEvaluator&) = delete;
  PlayerActionEvaluator& operator=(const PlayerActionEvaluator&) = delete;
  virtual ~PlayerActionEvaluator() = default;

  // ---- virtual operations, in slot order ----
  // The cell being judged; the error formatter reads it for seasonal texts.
  virtual GridCell* Cell() const { return nullptr; }
  // Runs the checks once. An evaluator that keeps condition records appends
  // them to the list when one is given.
  virtual EvaluationResult Evaluate(std::vector<EvaluatorConditionResult>* conditionResults) = 0;

  // ---- entry points: a new evaluator and a new result each time ----
  static PlayerActionEvaluatorResult EvaluateConstructionAction(VorudizovEdade::RealmState* realmState,
                                                                GridCell* cell, ::GridCellType changeType,
                                                                int32_t direction);
  static PlayerActionEvaluatorResult EvaluateStructureAction(VorudizovEdade::RealmState* realmState, GridCell* cell,
                                                             StructureCapability capability, bool includeAllErrors);
  static PlayerActionEvaluatorResult EvaluateGrazerAction(VorudizovEdade::RealmState* realmState, GridCell* cell,
                                                          GrazerCapability capability);
  static bool UpgradePanelDisplaysRequirement(LocalizedStringID id);

  bool Capable = false;
  // For BlockingCells: true when they stop a lowering, false for a raising.
  bool BlockingLower = false;
  GridCell* PanToOnFail = nullptr;
  GridCell* SelectOnFail = nullptr;
  // Set on success: the cell whose pickups must be taken before the order.
  GridCell* ForcePickup = nullptr;
  std::optional<std::vector<GridCell*>> BlockingCells;
  // Null when the realm state's formatter had no text.
  std::optional<std::string> FirstError;
  // The cost the player cannot afford.
  std::optional<ConstructionCost> BlockingCost;
  VorudizovEdade::RealmState* RealmState;

 protected:
  // The check shared by lowering the terrain and digging.
  EvaluationResult EvaluateLoweringConstruction();

  // The realm state's text for the id, formatted with the arguments.
  std::optional<std::string> Format(LocalizedStringID id, std::initializer_list<std::string> arguments = {}) const;
  // FirstError := the text of the id; Fail.
  EvaluationResult FailWith(LocalizedStringID id, std::initializer_list<std::string> arguments = {});
  // BlockingCost := the cost, with the insufficient-funds text carrying it.
  EvaluationResult CostFailure(const ConstructionCost& cost);
  // The common start: "" when capable, else "Incapable".
  void StartEvaluation() { FirstError = std::string(Capable ? "" : IncapableText); }
  // The locked-content text of a gated content: its requirement id with the
  // level as {0}.
  EvaluationResult FailWithUnlockRequirement(GatedContentType contentType);
  // Whether the realm has the content unlocked; a realm without the gated
  // content record gates nothing.
  bool IsUnlocked(GatedContentType contentType) const;

  static std::string Number(int32_t value);
};

// The outcome handed to the interface: a snapshot of one evaluation.
class PlayerActionEvaluatorResult {
 public:
  PlayerActionEvaluatorResult(PlayerActionEvaluator& evaluator, bool includeAllErrors);

  bool CanPerform = false;
  bool Capable = false;
  bool BlockingLower = false;
  std::optional<std::vector<GridCell*>> BlockingCells;
  std::optional<ConstructionCost> BlockingCost;
  std::optional<std::string> FirstError;
  GridCell* PanToOnFail = nullptr;
  GridCell* SelectOnFail = nullptr;
  GridCell* ForcePickup = nullptr;

  const std::vector<EvaluatorConditionResult>& ConditionResults() const { return m_conditionResults; }

 private:
  std::vector<EvaluatorConditionResult> m_conditionResults;
};

}  // namespace VorudizovEdade
