#pragma once
// The two overlay panels that frame a friendly duel, each with a countdown
// of seconds left: the challenger's request panel, up while the server waits
// for the friend's answer, and the challenged player's confirmation panel
// with accept, decline and not-ready. Every way the confirmation panel
// closes itself sends exactly one answer; the request panel sends nothing
// (the server's end of the matchmaking tells the challenger the answer).
#include <cstdint>

#include "engine/core/object.h"
#include "realm/client/FriendlyDuelResponseType.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

class FriendDetails;

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class FriendlyDuelConfirmPanel : public GamePanel, public IInitialisedPanel {
 public:
  explicit FriendlyDuelConfirmPanel(::ZarizadirEzoder::PanelManager& manager);

  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  // False, changing nothing, while the realm holds no friends record.
  bool Setup(int32_t friendId, int32_t timeoutSeconds);
  void PanelFrameStepUpdate(float deltaTime) override;

  void OnAcceptButtonClicked(engine::SceneObject& button);
  void OnDeclineButtonClicked(engine::SceneObject& button);
  void OnNotReadyButtonClicked(engine::SceneObject& button);
  void OnAcceptButtonClickedDisabled(engine::SceneObject& button);

  float TimeoutSeconds() const { return m_timeoutSeconds; }
  engine::ui::Button* AcceptButton() const { return m_acceptButton.get(); }

 private:
  void Answer(FriendlyDuelResponseType response);
  // The friend in the realm's current friends record, looked up afresh: a
  // realm state message may replace the record while the panel counts down.
  const ::FriendDetails* Friend() const;

  engine::Handle<engine::ui::Button> m_acceptButton;
  int32_t m_friendID = 0;
  float m_timeoutSeconds = 0;
};

class FriendlyDuelRequestPanel : public GamePanel, public IInitialisedPanel {
 public:
  explicit FriendlyDuelRequestPanel(::ZarizadirEzoder::PanelManager& manager);

  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(int32_t friendId, int32_t timeoutSeconds);
  void PanelFrameStepUpdate(float deltaTime) override;

  float TimeoutSeconds() const { return m_timeoutSeconds; }

 private:
  float m_timeoutSeconds = 0;
};

}  // namespace ZarizadirEzoder
