#pragma once
// The panel the realm shows when its connection to the realm server is lost
// or the server reports a timed-out session. While it is up it holds the
// game time still and counts as an exclusive panel of the realm's manager;
// its one button starts the reconnect two frames after the press, so the
// greyed "updating" button is drawn before the reconnect begins.
#include <cstdint>

#include "engine/core/object.h"
#include "ui/framework/GamePanel.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class DisconnectPanel : public GamePanel {
 public:
  explicit DisconnectPanel(::ZarizadirEzoder::PanelManager& manager);
  bool UserMustClose() const override { return true; }
  // Saves the realm camera, then always fades in.
  void Show(bool fade) override;
  // A hide without a fade skips the fading-out state: the count is lowered
  // here instead.
  void Hide(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  void OnContinueClicked(engine::SceneObject& button);

  bool Counted() const { return m_show; }
  int32_t FramesBeforeReconnect() const { return m_updatingTimesBeforeUpdate; }

 private:
  // The reconnect starts: the realm controller refreshes the session and
  // reconnects; the panel's backdrop goes.
  void StartReconnect();

  // Counted as an exclusive panel of the manager.
  bool m_show = false;
  engine::Handle<engine::ui::Button> m_button;
  int32_t m_updatingTimesBeforeUpdate = 0;
};

}  // namespace ZarizadirEzoder
