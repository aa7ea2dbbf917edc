#pragma once
// The details of one realm quest, opened from the quest list: its title,
// icon and description with the live progress of its first objective, and
// its reward (gold for a king's path quest, honour for the others). While it
// is open the description follows the realm state's current copy of the
// quest, so progress from a realm update shows from the next frame on.
#include <memory>
#include <string>

#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace VorudizovEdade {
class ActiveQuestObjectivesSet;
}

namespace ZarizadirEzoder {

class QuestDetailsPanel : public GamePanel, public IInitialisedPanel {
 public:
  explicit QuestDetailsPanel(::ZarizadirEzoder::PanelManager& manager);

  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(const VorudizovEdade::ActiveQuestObjectivesSet& quest);
  // The description, and after two line breaks "counter/target" of the first
  // objective when that shows (see RealmQuestsPage::ShowsProgress). Takes
  // the current copy of the quest from the realm state first, when the
  // quest is still active.
  std::string BuildQuestDescription();
  void PanelFrameStepUpdate(float deltaTime) override;
  void OnConfirmClicked(engine::SceneObject& button);

  // The reward shown: its amount and icon.
  int32_t RewardAmount() const { return m_rewardAmount; }
  const std::string& RewardIcon() const { return m_rewardIcon; }
  const VorudizovEdade::ActiveQuestObjectivesSet* Quest() const { return m_questObjectiveSet.get(); }

 private:
  std::shared_ptr<VorudizovEdade::ActiveQuestObjectivesSet> m_questObjectiveSet;
  int32_t m_rewardAmount = 0;
  std::string m_rewardIcon;
};

}  // namespace ZarizadirEzoder
