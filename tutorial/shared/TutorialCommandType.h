#pragma once
// The kinds of command of the realm tutorial script, and the special
// parameter that a pickup wait may carry instead of a cell. The values are
// the positions the server and the client agree on.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define TUTORIAL_COMMAND_TYPE_VALUES(V, A) \
  A(None, 0) V(RestorePoint) V(SendMetrics) V(LockCameraInput) V(ClearSelection) V(SpawnBanditCamp) \
  V(PrepBlacksmith) V(SetDigsiteLocation) V(DropWaterAfterSeconds) V(MoveCameraToCell) V(PanCameraToCell) \
  V(ForceSelectCell) V(WaitSpecifiedTime) V(WaitAdvisorDismissed) V(WaitCellSelected) V(WaitCellHeld) \
  V(WaitAvatarSetup) V(WaitConstructionOf) V(WaitCollectionOf) V(WaitHighlightedButtonSelected) \
  V(WaitHighlightedArmyPanelSwordsmenSelected) V(WaitHighlightedIconSelected) V(WaitHighlightedPickupTaken) \
  V(WaitHighlightedSetupsPanelGroupTabSelected) V(HighlightQuestPanel) V(HighlightWorkerPanel) \
  V(HighlightPickup) V(HighlightButton) V(HighlightCell) V(ShowAvatarPanel) V(ShowObjectives) \
  V(ShowHighlights) V(ShowAdvisorStory) V(ShowAdvisorInstruction) V(ShowLastCompletedObjectives) \
  V(WaitBattleResults) V(ShowBattleResults) V(SetNextArmyPanelPage) V(AdvanceHonorLevel) \
  V(SetPlayerResource) V(StartKingsPath) V(StartHonorLevelQuests) V(AwardAdvisor) V(HighlightAdvisorIcon) \
  V(TutorialComplete)
// clang-format on
ENGINE_ENUM(TutorialCommandType, int32_t, TUTORIAL_COMMAND_TYPE_VALUES)

#define TUTORIAL_SPECIAL_PARAMETER_VALUES(V, A) A(None, 0) A(LastActionCell, 1)
ENGINE_ENUM(SpecialParameter, int32_t, TUTORIAL_SPECIAL_PARAMETER_VALUES)

// Result of reading a tutorial position: End once it lies past the script.
#define TUTORIAL_STATE_VALUES(V, A) A(Continue, 0) A(End, 1)
ENGINE_ENUM(TutorialState, int32_t, TUTORIAL_STATE_VALUES)

}  // namespace VorudizovEdade
