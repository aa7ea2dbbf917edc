#pragma once
// The launch screen of the battle quests: the active quest's map with one
// pip per mission and the roads between them (done missions, the next one,
// and the locked ones dimmed and unclickable), the picked mission's
// information and enemy army, and the one order StartNextBattleQuestMission.
#include <cstdint>
#include <string>
#include <vector>

#include "tuning/BattleSystemSetup.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"
#include "ui/panels/UIArmyLayout.h"

namespace VorudizovEdade {
class ActiveQuestObjectivesSet;
}
namespace engine::ui {
class Button;
class Label;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanelManager;

class QuestBattlePanel : public GamePanel, public IInitialisedPanel {
 public:
  static constexpr int32_t MaxPipShown = 4;
  struct BattlePipItem {
    engine::Transform* Transform = nullptr;
    engine::ui::Sprite* Icon = nullptr;
    engine::ui::Sprite* Background = nullptr;
    engine::ui::Sprite* Highlight = nullptr;
    std::vector<engine::Transform*> Roads;
  };
  struct Map {
    engine::Transform* MapTransform = nullptr;
    std::vector<BattlePipItem> Pips;
  };

  explicit QuestBattlePanel(GamePanelManager& manager);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(bool returnToBattlegrounds);
  void PanelFrameStepUpdate(float deltaTime) override;

  // The mission title with the objective's progress: " 1/3" for a target
  // of three and more than one target only.
  static std::string TitleWithProgress(const std::string& title, int32_t counter, int32_t targetCount);

  void OnPipClicked(engine::SceneObject& pip);
  void OnEnemyCardClicked(engine::SceneObject& card);
  void OnBattleClicked(engine::SceneObject& button);
  void OnBattleClickedDisabled(engine::SceneObject& button);
  void OnExitClicked(engine::SceneObject& button);

  int32_t SelectedIndex() const { return m_selectedIndex; }
  const BattleSystemSetup::MissionSetup* SelectedMission() const { return m_selectedMission; }
  const std::vector<Map>& Maps() const { return m_maps; }

 private:
  const VorudizovEdade::ActiveQuestObjectivesSet* ActiveQuest() const;
  const BattleSystemSetup::MissionSetup* MissionNamed(const std::optional<std::string>& name) const;
  void UpdateMaps();
  void UpdateBattleInformation();
  void UpdateEnemyArmy(bool autoSelect);
  void ShowBattleInformation();

  GamePanelManager& m_manager;
  const BattleSystemSetup::MissionSetup* m_selectedMission = nullptr;
  int32_t m_selectedIndex = 0;
  int32_t m_selectedEnemyUnitIndex = -1;
  std::vector<Map> m_maps;
  bool m_returnToBattlegrounds = false;
  UIArmyLayout::Stands m_unitStands{};
  engine::ui::Button* m_battleButton = nullptr;
  engine::ui::Button* m_exitButton = nullptr;
};

}  // namespace ZarizadirEzoder
