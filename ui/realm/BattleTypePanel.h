#pragma once
// The choice of battlegrounds the realm menu bar's battles button opens:
// missions, battle quests, duels and outposts. Each button needs its gated
// content; a locked one carries a padlock and, tapped, says what unlocks it.
// The battle quests button also needs an active battle quest. A button
// pulses while its battle panel is marked new (its battle type was just
// unlocked) until it is opened from here.
#include <cstdint>

#include "engine/core/object.h"
#include "text/LocalizedStringID.h"
#include "tuning/GatedContentType.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Button;
}

namespace ZarizadirEzoder {

class GamePanelManager;

class BattleTypePanel : public GamePanel, public IInitialisedPanel {
 public:
  static constexpr int32_t ButtonCount = 4;

  struct Button {
    engine::Handle<engine::ui::Button> UIButton;
    engine::Handle<engine::SceneObject> PadLock;
  };

  explicit BattleTypePanel(GamePanelManager& manager);

  // Nothing to set up: the menu reads the realm every frame.
  bool SetupFrom(const GamePanelInitialiser&) override { return true; }
  void PanelFrameStepUpdate(float deltaTime) override;

  // The gated content and the battle panel of each button, by index.
  static GatedContentType ContentOf(int32_t index);
  static GamePanelType PanelOf(int32_t index);

  void OnMissionsBattleClicked(engine::SceneObject& button);
  void OnQuestBattleClicked(engine::SceneObject& button);
  void OnDuelClicked(engine::SceneObject& button);
  void OnVikingOutpostClicked(engine::SceneObject& button);
  void OnMissionsClickedWhenDisabled(engine::SceneObject& button);
  void OnQuestClickedWhenDisabled(engine::SceneObject& button);
  void OnDuelClickedWhenDisabled(engine::SceneObject& button);
  void OnVikingOutpostClickedWhenDisabled(engine::SceneObject& button);
  void OnExitClicked(engine::SceneObject& button);

  // Missions 0, quests 1, duels 2, outposts 3.
  const Button& ButtonAt(int32_t index) const;

 private:
  using GamePanel::InitialiseButton;
  Button InitialiseButton(int32_t index, LocalizedStringID label, Clicked clicked, Clicked disabledClicked);
  static void UpdateButton(const Button& button, bool enabled, bool showPadlock);
  bool Unlocked(GatedContentType content) const;
  bool BattleQuestActive() const;
  void ShowUnlockRequirement(GatedContentType content);
  void Opened(GamePanelType panel);

  GamePanelManager& m_manager;
  Button m_missionsButton;
  Button m_questsButton;
  Button m_duelsButton;
  Button m_vikingOutpostButton;
};

}  // namespace ZarizadirEzoder
