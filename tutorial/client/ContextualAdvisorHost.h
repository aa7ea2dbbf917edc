#pragma once
// What the contextual advisor asks of the scene around it: the panel
// manager, the realm interface's widget lookup and highlights, the selection,
// the realm camera, the client's options and the text tables. The realm
// scene fills it; every answer has a neutral default, so the advisor runs
// without a scene (nothing is shown, nothing resolves, pans do not start).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/framework/GamePanelType.h"
#include "shell/OptionsSettings.h"
#include "text/LocalizedStringID.h"

namespace engine {
class Transform;
}
namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class ContextualAdvisorHost {
 public:
  virtual ~ContextualAdvisorHost() = default;

  // ---- panel manager ----
  virtual bool HasModalPanel() const { return false; }
  // The overlay panel, else the normal panel; None when neither is up.
  virtual ::GamePanelType ActivePanelType() const { return ::GamePanelType::None; }
  // The large advisor in story mode with the text and no cancel button.
  virtual bool TryShowContextualAdvisor(const std::string& /*text*/) { return false; }
  virtual bool TryShowConfirmLowerQualityPanel() { return false; }
  virtual void HideCurrentPanelWithoutFade() {}
  virtual void ShowConstructionPopup(bool /*show*/) {}
  // The quests info panel switches to its battle page.
  virtual void ShowBattleQuestsPage() {}

  // ---- realm interface ----
  // The interface object at the "/"-separated path under the root; null when
  // the path does not resolve.
  virtual engine::Transform* FindTransformInHierachicalPosition(std::string_view /*path*/) const { return nullptr; }
  virtual void HighlightWidget(engine::Transform* /*item*/, bool /*highlight*/, float /*lifetime*/,
                               float /*startTime*/, float /*cycleSeconds*/) {}

  // ---- selection and camera ----
  virtual VorudizovEdade::GridCell* SelectedCell() const { return nullptr; }
  // Opens the cell's options when accepted.
  virtual bool TryChangeSelection(VorudizovEdade::GridCell& /*cell*/) { return false; }
  // The first unlocked church of tier value 2, row by row; null when none.
  virtual VorudizovEdade::GridCell* FindTier3Church() const { return nullptr; }
  // An automatic pan to the cell's world position; false when it cannot start.
  virtual bool TryPanCamera(VorudizovEdade::GridCell& /*cell*/, float /*seconds*/, float /*zoom*/,
                            std::function<void()> /*onComplete*/) {
    return false;
  }
  virtual void MoveCamera(VorudizovEdade::GridCell& /*cell*/) {}

  // ---- options and scene ----
  virtual OptionsSettings CurrentOptions() const { return {}; }
  // Stores the options to apply when the next scene starts and marks them
  // pending.
  virtual void SetPendingOptions(const OptionsSettings& /*options*/) {}
  virtual void ReloadScene() {}
  virtual void ResetAndroidFramerateTimer() {}

  // ---- text ----
  virtual std::string LocalizedText(LocalizedStringID /*id*/) const { return {}; }
};

}  // namespace ZarizadirEzoder
