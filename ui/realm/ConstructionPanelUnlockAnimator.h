#pragma once
// The moment a newly unlocked building shows up in the construction menu:
// over a snapshot of the menu page that holds it, the padlock on the
// building's button grows and fades away and then the button glows once.
// One second of stillness, one of the padlock, one of the glow, counted in
// game time. The interface manager steps it every frame and finishes it when
// the celebration that started it closes.
#include <array>
#include <map>
#include <vector>

#include "engine/core/object.h"
#include "tuning/GridCellType.h"

namespace VorudizovEdade {
class RealmState;
}

namespace ZarizadirEzoder {

class ConstructionPanelUnlockAnimator {
 public:
  enum class AnimStage { InitialDelay = 0, LockBreak = 1, Glow = 2, Count = 3 };

  // Buttons of the types being unlocked start locked and disabled, even
  // though the realm already counts them unlocked.
  ConstructionPanelUnlockAnimator(const VorudizovEdade::RealmState& realmState, engine::SceneObject& snapshot,
                                  const std::vector<::GridCellType>& unlocking);

  void FrameStepUpdate();
  // Ends at once, leaving no glow on the buttons.
  void Finish();
  bool IsComplete() const { return m_complete; }
  AnimStage Stage() const { return m_animStage; }

 private:
  void SetInitialButtonStates(const std::vector<::GridCellType>& unlocking);
  void SetGlow(float overbright);

  const VorudizovEdade::RealmState& m_realmState;
  engine::Handle<engine::SceneObject> m_panelSnapshot;
  std::map<engine::SceneObject*, engine::Handle<engine::SceneObject>> m_unlockButtons;
  std::array<float, 3> m_stageTimes{1.0f, 1.0f, 1.0f};
  float m_startTime = 0;
  AnimStage m_animStage = AnimStage::InitialDelay;
  bool m_complete = false;
};

}  // namespace ZarizadirEzoder
