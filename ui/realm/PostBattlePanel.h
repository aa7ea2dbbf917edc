#pragma once
// The result of the player's last battle, shown when the realm comes back:
// a victory or defeat header with the battle's name (or the duel opponent),
// then one section after another, each counted up by its own small
// animation: the experience gained, the battle's rewards, and for a duel
// the change of the duel medals. Below them the army's wounded units and a
// heal-all button. The player must close it with its confirm button, which
// acknowledges the result; a won duel that moved the duel rank then opens
// the duel celebration.
//
// The animations run on the frame's time step, paced by the realm interface
// settings' battle results settings (their defaults without the settings).
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "realm/model/MasterRecords.h"
#include "tuning/CompletedBattleInfo.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Button;
class Label;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

struct BattleResultsSettings;
class GamePanelManager;

class PostBattlePanel : public GamePanel, public IInitialisedPanel {
 public:
  enum class AnimStage {
    InitialDelay = 0,
    XPCount = 1,
    XPBounce = 2,
    RewardsCount1 = 3,
    RewardsBling1 = 4,
    RewardsCount2 = 5,
    RewardsBling2 = 6,
    PVPMedals = 7,
    None = 8,
  };

  // One stage's animation over its section. Time counts down from the
  // stage's duration by the frame time; the stage ends once it is used up.
  class PostBattleAnimation {
   public:
    PostBattleAnimation(float duration, engine::SceneObject* section)
        : m_time(duration), m_startTime(duration), m_section(section) {}
    virtual ~PostBattleAnimation() = default;
    // 0 at the start, 1 once the time is used up (and for no duration).
    float Progress() const;
    void SetTitleColor(engine::Color colour);
    // True once finished.
    virtual bool Update(float deltaTime) = 0;
    virtual void StopSounds() {}

   protected:
    // The time runs once the highlight wait has gone; the wait falls first.
    void RunDown(float deltaTime, float& highlightWait);
    float m_time;
    float m_startTime;
    engine::Handle<engine::SceneObject> m_section;
  };

  explicit PostBattlePanel(GamePanelManager& manager);
  ~PostBattlePanel() override;

  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  // The panel keeps its own copy of the battle: the realm state drops its
  // results with the next realm state message.
  void Setup(const CompletedBattleInfo& battle);
  // The same with the rewards already worked out (none: the panel shows no
  // rewards section).
  void Setup(const CompletedBattleInfo& battle, std::optional<VorudizovEdade::BattleReward> rewards);

  bool UserMustClose() const override { return true; }
  void PostRealmDeserialization(int32_t ackID) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  void SetAnimStage(AnimStage stage);
  void UpdateAnimStage(float deltaTime);
  void ShowWoundedUnitsSection();

  void OnHealClicked(engine::SceneObject& button);
  void OnHealClickedWhenDisabled(engine::SceneObject& button);
  void OnConfirmClicked(engine::SceneObject& button);

  // ---- what the panel shows
  AnimStage CurrentStage() const { return m_animStage; }
  const std::optional<VorudizovEdade::BattleReward>& Rewards() const { return m_rewards; }
  const CompletedBattleInfo* Battle() const { return m_completedBattleInfo.get(); }
  // The battle's title line: the mission's name, or the duel's outcome
  // against the opponent.
  static std::string BattleName(const ::ZarizadirEzoder::ClientRealmState* state, const CompletedBattleInfo& battle);
  // The settings the animations use: the realm interface settings', else the defaults.
  static const BattleResultsSettings& Settings();

 private:
  void PrepAnimSection(engine::SceneObject* section, LocalizedStringID title, bool valid);
  bool StageRuns(AnimStage stage) const;
  std::unique_ptr<PostBattleAnimation> MakeAnimation(AnimStage stage);
  int32_t HealCost() const;

  GamePanelManager& m_manager;
  std::unique_ptr<PostBattleAnimation> m_activeAnimation;
  AnimStage m_animStage = AnimStage::None;
  std::optional<VorudizovEdade::BattleReward> m_rewards;
  std::unique_ptr<CompletedBattleInfo> m_completedBattleInfo;
  engine::Handle<engine::ui::Sprite> m_headerBackground;
  engine::Handle<engine::ui::Sprite> m_headerHighlight;
  engine::Handle<engine::ui::Label> m_titleLabel;
  engine::Handle<engine::ui::Label> m_battleNameLabel;
  engine::Handle<engine::ui::Label> m_healButtonLabel;
  engine::Handle<engine::ui::Label> m_healValue;
  engine::Handle<engine::ui::Button> m_healButton;
  engine::Handle<engine::SceneObject> m_sectionsGrid;
  engine::Handle<engine::SceneObject> m_unitsGrid;
  engine::Handle<engine::ui::Label> m_listHeaderLabel;
  engine::Handle<engine::SceneObject> m_unitCardTransform;
  engine::Handle<engine::SceneObject> m_noWoundedMessage;
  engine::Handle<engine::SceneObject> m_xpSection;
  engine::Handle<engine::SceneObject> m_rewardsSection;
  engine::Handle<engine::SceneObject> m_pvpSection;
};

}  // namespace ZarizadirEzoder
