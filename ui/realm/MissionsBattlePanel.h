#pragma once
// The launch screen of the mission battles: the realm's three current
// missions (one per difficulty grade) as pips on a map of the land, land
// missions on inland pips and beach missions on beach pips; the picked
// mission's difficulty for the player's army, its reward and experience
// and its enemy army; and the two orders ChangeMission and StartMission.
// The panel never changes the model: it redraws from the realm state every
// frame and notices a changed mission record there.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tuning/BattleSystemSetup.h"
#include "tuning/MissionType.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"
#include "ui/panels/UIArmyLayout.h"

namespace engine::ui {
class Button;
class Label;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class BattlePip;
class GamePanelManager;

class MissionsBattlePanel : public GamePanel, public IInitialisedPanel {
 public:
  struct BattlePipItem {
    engine::Transform* Transform = nullptr;
    engine::ui::Sprite* Icon = nullptr;
    engine::ui::Sprite* Background = nullptr;
    engine::ui::Sprite* Highlight = nullptr;
    BattlePip* Pip() const;
    bool operator==(const BattlePipItem& other) const { return Transform == other.Transform; }
  };

  explicit MissionsBattlePanel(GamePanelManager& manager);

  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(bool returnToBattlegrounds);
  void PanelFrameStepUpdate(float deltaTime) override;

  // The first pip index to try for a mission name among `count` pips: the
  // same name always gives the same index, any of 0..count-1.
  static int32_t PipSearchStart(const std::string& nameStringID, int32_t count);

  // ---- clicks
  void OnPipClicked(engine::SceneObject& pip);
  void OnEnemyCardClicked(engine::SceneObject& card);
  void OnChangeClicked(engine::SceneObject& button);
  void OnChangeClickedDisabled(engine::SceneObject& button);
  void OnBattleClicked(engine::SceneObject& button);
  void OnBattleClickedDisabled(engine::SceneObject& button);
  void OnExitClicked(engine::SceneObject& button);

  // ---- what the panel shows
  ::MissionType SelectedMissionType() const { return m_selectedMissionType; }
  int32_t SelectedEnemyUnitIndex() const { return m_selectedEnemyUnitIndex; }
  // The pip node of the difficulty; null when it has none.
  engine::Transform* PipOf(::MissionType type) const;
  const std::vector<BattlePipItem>& LandPips() const { return m_landPips; }
  const std::vector<BattlePipItem>& BeachPips() const { return m_beachPips; }

 private:
  static constexpr std::array<::MissionType, 3> kTypes{::MissionType::Normal, ::MissionType::Challenging,
                                                       ::MissionType::Brutal};
  static size_t Slot(::MissionType type) { return static_cast<size_t>(type); }
  const BattleSystemSetup::MissionSetup* CurrentMission(::MissionType type) const;
  const BattleSystemSetup::MissionSetup* SelectedMission() const;
  DifficultyType DifficultyOf(const BattleSystemSetup::MissionSetup& mission) const;
  void AssignPip(::MissionType type, const BattleSystemSetup::MissionSetup& mission);
  void ColourPips();
  void UpdateBattleSection();
  void UpdateEnemyArmy(bool autoSelect);
  void ShowBattleInformation();
  void RepositionButtons();
  void Message(const std::string& text);

  GamePanelManager& m_manager;
  int32_t m_selectedEnemyUnitIndex = 0;
  bool m_searchForPipSelection = true;
  bool m_returnToBattlegrounds = false;
  ::MissionType m_selectedMissionType = ::MissionType::None;
  UIArmyLayout::Stands m_unitStands{};
  std::array<std::optional<BattlePipItem>, 3> m_battlePipItems;
  std::vector<BattlePipItem> m_landPips;
  std::vector<BattlePipItem> m_beachPips;
  std::array<const BattleSystemSetup::MissionSetup*, 3> m_battleDictionary{};

  engine::ui::Label* m_mapTitle = nullptr;
  engine::ui::Label* m_battleTitle = nullptr;
  engine::ui::Label* m_battleDescription = nullptr;
  engine::ui::Label* m_difficultyValue = nullptr;
  engine::ui::Label* m_rewardValue = nullptr;
  engine::ui::Label* m_rewardExpValue = nullptr;
  engine::ui::Label* m_unitTitle = nullptr;
  engine::ui::Button* m_battleButton = nullptr;
  engine::ui::Button* m_changeButton = nullptr;
  engine::ui::Button* m_exitButton = nullptr;
};

}  // namespace ZarizadirEzoder
