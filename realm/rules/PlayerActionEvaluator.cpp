/*
 * Runs player action checks and supplies the helpers that the concrete evaluators share. Each
 * entry point builds an evaluator on the stack and passes it to PlayerActionEvaluatorResult, whose
 * constructor calls Evaluate and copies the findings out before the evaluator goes away. Checks
 * report failure through FailWith or its variants, which set FirstError and return Fail, so a
 * check can end with a single return.
 */
#include "realm/rules/PlayerActionEvaluator.h"

#include <algorithm>

#include "realm/model/GatedContent.h"
#include "realm/model/GridCell.h"
#include "realm/model/RealmState.h"
#include "realm/rules/ConstructionEvaluator.h"
#include "realm/rules/HerdActionEvaluator.h"
#include "realm/rules/StructureActionEvaluator.h"
#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

PlayerActionEvaluatorResult PlayerActionEvaluator::EvaluateConstructionAction(VorudizovEdade::RealmState* realmState,
                                                                              GridCell* cell,
                                                                              ::GridCellType changeType,
                                                                              int32_t direction) {
  ConstructionActionEvaluator evaluator(realmState, cell, changeType, direction);
  return PlayerActionEvaluatorResult(evaluator, false);
}

PlayerActionEvaluatorResult PlayerActionEvaluator::EvaluateStructureAction(VorudizovEdade::RealmState* realmState,
                                                                           GridCell* cell,
                                                                           StructureCapability capability,
                                                                           bool includeAllErrors) {
  StructureActionEvaluator evaluator(realmState, cell, capability);
  return PlayerActionEvaluatorResult(evaluator, includeAllErrors);
}

PlayerActionEvaluatorResult PlayerActionEvaluator::EvaluateGrazerAction(VorudizovEdade::RealmState* realmState,
                                                                        GridCell* cell, GrazerCapability capability) {
  GrazerActionEvaluator evaluator(realmState, cell, capability);
  return PlayerActionEvaluatorResult(evaluator, false);
}

bool PlayerActionEvaluator::UpgradePanelDisplaysRequirement(LocalizedStringID id) {
  return std::find(UpgradePanelDisplayedRequirements.begin(), UpgradePanelDisplayedRequirements.end(), id) !=
         UpgradePanelDisplayedRequirements.end();
}

// The tests run from the cell itself outwards: water and a level below 1 are reported first, and
// blocking cells are collected only if neither applies.
EvaluationResult PlayerActionEvaluator::EvaluateLoweringConstruction() {
  GridCell* cell = Cell();
  if (!cell) return EvaluationResult::Fail;
  if (cell->HasWater()) return FailWith(LocalizedStringID::LowerTerrain_Message_CantLowerWater);
  if (cell->Level() < 1) return FailWith(LocalizedStringID::LowerTerrain_Condition_Lower);
  if (cell->CanLower()) return EvaluationResult::Pass;
  // Set together with BlockingCells, whose meaning depends on it.
  BlockingLower = true;
  BlockingCells = cell->GetRaiseLowerBlockingCells(false);
  return FailWith(LocalizedStringID::LowerTerrain_Condition_AdjacentLevel);
}

std::optional<std::string> PlayerActionEvaluator::Format(LocalizedStringID id,
                                                         std::initializer_list<std::string> arguments) const {
  if (!RealmState) return std::nullopt;
  std::vector<std::string> args(arguments);
  return RealmState->FormatPlayerActionError(*this, id, args);
}

// Without a realm state or a text FirstError becomes null, replacing any earlier message, but the
// result is Fail all the same.
EvaluationResult PlayerActionEvaluator::FailWith(LocalizedStringID id, std::initializer_list<std::string> arguments) {
  FirstError = Format(id, arguments);
  return EvaluationResult::Fail;
}

EvaluationResult PlayerActionEvaluator::CostFailure(const ConstructionCost& cost) {
  // Stored before the text is made, so the evaluator that Format hands to the realm state already
  // carries the cost.
  BlockingCost = cost;
  return FailWith(LocalizedStringID::Cost_Message_InsufficientFunds_extended, {RealmState::CreateCostString(cost)});
}

bool PlayerActionEvaluator::IsUnlocked(GatedContentType contentType) const {
  const VorudizovEdade::GatedContent* content = RealmState ? RealmState->GatedContent() : nullptr;
  // A missing realm state also counts as unlocked, because content is null then too.
  return !content || content->IsUnlocked(contentType);
}

EvaluationResult PlayerActionEvaluator::FailWithUnlockRequirement(GatedContentType contentType) {
  const VorudizovEdade::GatedContent* content = RealmState ? RealmState->GatedContent() : nullptr;
  int32_t value = 0;
  // Without a gated content record the message id is None and the argument is "0", from the
  // initial value above.
  LocalizedStringID id = content ? content->UnlockRequirementsInfo(contentType, value) : LocalizedStringID::None;
  return FailWith(id, {Number(value)});
}

std::string PlayerActionEvaluator::Number(int32_t value) {
  std::string text;
  ParsingHelpers::AppendInt(text, value);
  return text;
}

PlayerActionEvaluatorResult::PlayerActionEvaluatorResult(PlayerActionEvaluator& evaluator, bool includeAllErrors) {
  // Has to run before the copies below, since the checks fill in those fields. The list is passed
  // only when all errors are wanted; otherwise ConditionResults stays empty.
  EvaluationResult result = evaluator.Evaluate(includeAllErrors ? &m_conditionResults : nullptr);
  CanPerform = result == EvaluationResult::Pass;
  PanToOnFail = evaluator.PanToOnFail;
  SelectOnFail = evaluator.SelectOnFail;
  ForcePickup = evaluator.ForcePickup;
  Capable = evaluator.Capable;
  FirstError = evaluator.FirstError;
  // Copies the list of pointers, not the cells, so the result must not be used after those cells
  // are gone.
  BlockingCells = evaluator.BlockingCells;
  BlockingLower = evaluator.BlockingLower;
  BlockingCost = evaluator.BlockingCost;
}

}  // namespace VorudizovEdade
