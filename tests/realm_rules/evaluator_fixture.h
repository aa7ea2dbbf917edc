#pragma once
// A realm for the action evaluator tests: a cell gets a structure as the
// rules see it (the cell's structure pointer) and as the model's cell
// queries see it (a view with settable components and answers).
#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include "realm/model/GatedContent.h"
#include "realm/rules/PlayerActionEvaluator.h"
#include "tests/realm_rules/rules_fixture.h"

namespace evaluator_testing {

using namespace VorudizovEdade;

// Nine columns and rows of grass at the path level: cells 2..6 are open.
inline constexpr std::string_view kOpenGrid = R"(
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
)";

struct EvaluatorRealm : rules_testing::RulesRealm {
  explicit EvaluatorRealm(std::string_view picture = kOpenGrid) : RulesRealm(picture) {}

  // A constructable tier-0 structure of the type on the cell.
  testing_realm::TestStructure& Put(int32_t x, int32_t y, GridCellType type) {
    Cell(x, y)->CellType = type;
    Build(x, y, "I 0 0 0 False");
    testing_realm::TestStructure& view = State->AddStructure(Cell(x, y));
    view.Constructable = true;
    return view;
  }
  testing_realm::TestStructure& PutCastle(int32_t x, int32_t y) {
    testing_realm::TestStructure& view = Put(x, y, GridCellType::Base);
    view.TownCastle = true;
    return view;
  }
  // Gated content with everything unlocked except what the test locks.
  testing_realm::TestGatedContent& Gates() {
    if (!m_gates) {
      auto gates = std::make_unique<testing_realm::TestGatedContent>(*State);
      gates->UnlockAll();
      m_gates = gates.get();
      State->SetGatedContent(MakeRecordPtr<GatedContent>(std::move(gates)));
    }
    return *m_gates;
  }
  // Locks the content, which the honour level rewards open at the level.
  void LockUntilLevel(GatedContentType content, int32_t level) {
    Gates().Set(content, false);
    if (!State->Settings) State->Settings = std::make_unique<BattleSystemSetup>();
    std::vector<std::unique_ptr<BattleSystemSetup::HonorLevelReward>> levels;
    for (int32_t i = 0; i < level; ++i) levels.push_back(std::make_unique<BattleSystemSetup::HonorLevelReward>());
    levels.back()->ContentRewards = std::vector<GatedContentType>{content};
    State->Settings->HonorLevelRewards = std::move(levels);
  }
  // One exclusive action of the type on the cell.
  void Running(CellActionType type, const GridCell* cell) { Exclusive({Line(type, cell)}); }

  PlayerActionEvaluatorResult Construct(int32_t x, int32_t y, GridCellType type, int32_t direction = 0) {
    return PlayerActionEvaluator::EvaluateConstructionAction(State.get(), Cell(x, y), type, direction);
  }
  PlayerActionEvaluatorResult Act(int32_t x, int32_t y, StructureCapability capability, bool allErrors = false) {
    return PlayerActionEvaluator::EvaluateStructureAction(State.get(), Cell(x, y), capability, allErrors);
  }
  PlayerActionEvaluatorResult ActOnHerd(int32_t x, int32_t y, GrazerCapability capability) {
    return PlayerActionEvaluator::EvaluateGrazerAction(State.get(), Cell(x, y), capability);
  }

 private:
  testing_realm::TestGatedContent* m_gates = nullptr;
};

inline std::string ErrorOf(const PlayerActionEvaluatorResult& result) {
  return result.FirstError ? *result.FirstError : std::string("<null>");
}

}  // namespace evaluator_testing
