#pragma once
// The battle's small panels around the fight: the two commanders at the top
// (PlayersInfoPanel), the experience report after a battle
// (StatisticsBattlePanel), the "Victory"/"Defeat" title
// (OutcomeBattlePanel), the surrender confirmation (SurrenderBattlePanel),
// the advisor's message, big with a button or small without
// (AdvisorBattlePanel, driven by BattleAdvisor), and a plain waiting panel.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/client/BattlePanel.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "text/LocalizedStringID.h"
#include "tuning/ConsumableType.h"
#include "tuning/DifficultyType.h"

namespace engine {
class Texture;
}

class ArmyExperience;

namespace ZarizadirEzoder {

class ClientBattleVictoryPhase;

class PlayersInfoPanel : public BattlePanel {
 public:
  struct PVPFlag {
    engine::Handle<engine::SceneObject> Transform;
    UIGridExtended* Grid = nullptr;
    engine::ui::Label* Value = nullptr;
    std::vector<engine::ui::Sprite*> Pips;
  };

  // The material the opponent's crest is drawn with on the portrait, when the
  // content has one; without it the crest shows as a plain texture.
  static constexpr const char* CrestBannerMaterial = "Crest/Materials/CrestBanner";

  PlayersInfoPanel(engine::SceneObject& panelObject, UIButtonClick::Clicked surrenderButtonClickCallback);

  void ShowPvPPortraits(const std::string& leftName, const std::string& rightName,
                        std::shared_ptr<engine::Texture> leftTexture, std::shared_ptr<engine::Texture> rightTexture,
                        int32_t leftRank, int32_t rightRank, int32_t leftMedalIndex, engine::Color leftColour,
                        engine::Color rightColour, int32_t rightMedalIndex);
  void ShowPvEPortrait(const std::string& leftName, const std::string& rightName, engine::Color leftColour,
                       engine::Color rightColour, std::shared_ptr<engine::Texture> leftTexture,
                       std::shared_ptr<engine::Texture> rightTexture, const std::optional<std::string>& rankStarsSpriteName);
  void ShowConsumable(ConsumableType consumable);
  void ShowSurrenderButton(bool show);
  bool IsSurrenderButtonVisible() const;
  void FlashSurrenderButton(bool flash);

  const PVPFlag& LeftFlag() const { return m_leftPVPFlag; }
  const PVPFlag& RightFlag() const { return m_rightPVPFlag; }
  // The pips of the flag: "_dark" on those above the medal index.
  static void UpdateRank(PVPFlag& flag, int32_t rank, int32_t medalIndex);

 private:
  PVPFlag MakeFlag(engine::SceneObject* side);
  void RepositionLeftFlagGrid();

  engine::ui::Label* m_leftNameLabel = nullptr;
  engine::ui::TextureWidget* m_leftPortraitTexture = nullptr;
  engine::ui::Sprite* m_leftBackgroundSprite = nullptr;
  engine::ui::Sprite* m_leftConsumableIcon = nullptr;
  engine::SceneObject* m_leftConsumable = nullptr;
  engine::Handle<engine::SceneObject> m_leftSurrenderButton;
  engine::SceneObject* m_leftTransform = nullptr;
  PVPFlag m_leftPVPFlag;
  engine::ui::Label* m_rightNameLabel = nullptr;
  engine::ui::TextureWidget* m_rightPortraitTexture = nullptr;
  engine::ui::Sprite* m_rightBackgroundSprite = nullptr;
  engine::SceneObject* m_rightTransform = nullptr;
  PVPFlag m_rightPVPFlag;
};

class StatisticsBattlePanel : public BattlePanel {
 public:
  // The categories of an experience record, by index.
  enum class ExperienceType : int32_t { EasyVictory, MediumVictory, HardVictory, Defeat, EnemyUnitKilled, NoUnitsLost,
                                        EnemyFled, HumanOpponent };
  struct ContentItem {
    engine::Handle<engine::SceneObject> Transform;
    engine::ui::Label* Left = nullptr;
    engine::ui::Label* Right = nullptr;
  };

  // The button "Confirm" tells the phase that the report was closed; the
  // phase may be null (nothing is told).
  StatisticsBattlePanel(ClientBattleVictoryPhase* phase, engine::SceneObject& panelObject);

  void Show(bool localClientWon, const ArmyExperience& experience, int32_t militaryAdvisorBonusPercent);
  using BattlePanel::Show;
  void OnCloseClicked();

  static bool IsExperienceTypeShowable(ExperienceType type, int32_t count);
  static bool IsExperienceTypeCountable(ExperienceType type) { return type == ExperienceType::EnemyUnitKilled; }
  static LocalizedStringID GetStringFromExperienceType(ExperienceType type, DifficultyType difficulty);

  const std::vector<ContentItem>& Items() const { return m_contentItems; }

 private:
  void AddItem(const std::string& left, const std::string& right, bool lit);

  engine::ui::Label* m_headerTitle = nullptr;
  engine::ui::Sprite* m_headerBackground = nullptr;
  engine::ui::Sprite* m_headerHighlight = nullptr;
  engine::ui::Label* m_centerLabel = nullptr;
  engine::SceneObject* m_totalSeparator = nullptr;
  engine::ui::Label* m_totalLabel = nullptr;
  engine::ui::Label* m_totalValue = nullptr;
  UIGridExtended* m_contentGrid = nullptr;
  engine::SceneObject* m_contentDefaultItem = nullptr;
  std::vector<ContentItem> m_contentItems;
  ClientBattleVictoryPhase* m_phase = nullptr;
};

class OutcomeBattlePanel : public BattlePanel {
 public:
  explicit OutcomeBattlePanel(engine::SceneObject& panelObject);
  // Hides the players-info panel and shows "Victory" or "Defeat".
  void ShowOutcome(bool victory);
};

class SurrenderBattlePanel : public BattlePanel {
 public:
  explicit SurrenderBattlePanel(engine::SceneObject& panelObject);
  // true: surrender; false: cancel.
  engine::Event<bool> OnAction;
};

class AdvisorBattlePanel : public BattlePanel {
 public:
  AdvisorBattlePanel(engine::SceneObject& panelObject, bool flashButton, UIButtonClick::Clicked buttonClickedCallback);
  void Show(LocalizedStringID messageID, bool showButton);
  using BattlePanel::Show;
  void Hide() override;
  LocalizedStringID MessageID() const { return m_messageID; }

 private:
  engine::ui::Label* m_messageLabel = nullptr;
  engine::Handle<FlashingButton> m_button;
  bool m_flashButton = false;
  LocalizedStringID m_messageID = LocalizedStringID::None;
};

// The advisor's two panels ("TutorialAdvisorBig", "TutorialAdvisorSmall"
// under the interface root) and a message held until its delay has run.
class BattleAdvisor {
 public:
  enum class ShowType : int32_t { Big = 0, Small = 1 };

  // The callback gets true for a click from the small panel, false from the
  // big panel's button.
  BattleAdvisor(std::function<void(bool)> buttonClickedCallback, bool flashButton);
  void Show(ShowType showType, LocalizedStringID messageID, float delay);
  void ShowImmediately();
  void Update(float deltaRealtime);
  void Hide();
  bool IsVisible() const;

  AdvisorBattlePanel* BigPanel() const { return m_panelBig.get(); }
  AdvisorBattlePanel* SmallPanel() const { return m_panelSmall.get(); }
  void OnPanelButtonClicked();

 private:
  std::unique_ptr<AdvisorBattlePanel> m_panelBig;
  std::unique_ptr<AdvisorBattlePanel> m_panelSmall;
  std::function<void(bool)> m_buttonClickedCallback;
  float m_showDelay = 0;
  LocalizedStringID m_showMessageID = LocalizedStringID::None;
  ShowType m_showType = ShowType::Big;
};

// A panel with nothing beyond its base.
class WaitingBattlePanel : public BattlePanel {
 public:
  using BattlePanel::BattlePanel;
};

}  // namespace ZarizadirEzoder
