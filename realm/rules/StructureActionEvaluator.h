#pragma once
// Whether an action on the structure of a cell applies (the button exists)
// and can be performed (the button is enabled). While one exclusive activity
// runs on the cell only its own cancellation (or completion) stays offered.
// The capability rule and the filter are fixed when the evaluator is made;
// Evaluate dispatches to the per-capability check.
#include <vector>

#include "realm/rules/GrazerActionType.h"
#include "realm/rules/PlayerActionEvaluator.h"

namespace VorudizovEdade {

class PlayerActionEvaluator::StructureActionEvaluator : public PlayerActionEvaluator {
 public:
  static constexpr bool Rushed = true;
  static constexpr bool NotRushed = false;

  StructureActionEvaluator(VorudizovEdade::RealmState* realmState, GridCell* cell, StructureCapability capability);

  GridCell* Cell() const override { return m_cell; }
  // The condition list is handed to the upgrade check only.
  EvaluationResult Evaluate(std::vector<EvaluatorConditionResult>* conditionResults) override;

  // Throws std::out_of_range for a value outside the enumeration.
  bool EvaluateCapability() const;
  bool IsFilteredByExclusiveCapability() const;

 private:
  bool CapabilityRule() const;

  // ---- upgrade, menu and completion checks ----
  EvaluationResult EvaluateUpgrade(std::vector<EvaluatorConditionResult>* conditionResults);
  EvaluationResult EvaluateUpgradeBuildingMenu();
  EvaluationResult EvaluateCraftMenu();
  EvaluationResult EvaluateUnitCraftMenu();
  EvaluationResult EvaluatePledgeMenu();
  EvaluationResult EvaluateAssignMasterMenu();
  EvaluationResult EvaluateExchangeMenu();
  EvaluationResult EvaluateCustomiseUnitMenu();
  EvaluationResult EvaluatePowersSetupMenu();
  EvaluationResult EvaluateDemolish();
  EvaluationResult EvaluateCancelAllCollections(LocalizedStringID error);
  EvaluationResult EvaluateComplete();

  // ---- work checks ----
  EvaluationResult EvaluateHarvest(bool rushed);
  EvaluationResult EvaluateFell(bool rushed);
  EvaluationResult EvaluateMine();
  EvaluationResult EvaluateProspect();
  EvaluationResult EvaluateTrack();
  EvaluationResult EvaluateBuyGrazer(bool cattle);
  // Shearing, butchering, trading and skinning.
  struct GrazerWork {
    GrazerActionType Action;
    bool Cattle;
    LocalizedStringID Limit, Cant, NotReady;
  };
  EvaluationResult EvaluateGrazerWork(const GrazerWork& work);
  EvaluationResult EvaluateAssignWorker(bool skilled);
  EvaluationResult EvaluateReplaceWorker(bool skilled);
  EvaluationResult EvaluateBuildWall();
  EvaluationResult EvaluateDestroyWall();
  EvaluationResult EvaluateModifyWalls();
  EvaluationResult EvaluateFillDam();
  EvaluationResult EvaluateConnectPath();
  EvaluationResult EvaluateExtract();
  EvaluationResult EvaluateWork();

  // The building's running capability actions (rushed ones not counted)
  // have reached its active-action limit.
  bool AtActionLimit() const;

  GridCell* const m_cell;
  const StructureCapability m_capability;
};

}  // namespace VorudizovEdade
