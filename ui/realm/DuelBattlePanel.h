#pragma once
// The screen of live duels against a random opponent: the player's army,
// the search for an opponent (started and aborted here; it goes on when the
// panel closes), the connection strength while searching, and, once the
// server has found an opponent, the opponent's name and army revealed card
// by card, the crossed swords flying in and the countdown to the duel
// battle. Both portraits come from the portrait compositor; the opponent's
// is drawn into one texture kept for the panel's life and reused for every
// opponent.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "shell/DynamicTexture.h"
#include "shell/RenderTextureInterface.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"
#include "ui/panels/UIArmyLayout.h"

namespace engine {
class Texture;
}
namespace engine::ui {
class Button;
class Label;
class Sprite;
class TextureWidget;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanelManager;

class DuelBattlePanel : public GamePanel, public IInitialisedPanel, public IDuelBattlePanel {
 public:
  static constexpr float SearchIconRotationTime = 2.0f;
  static constexpr float SearchFadeTime = 0.25f;
  static constexpr float CenterHaloMaxScale = 4.0f;
  static constexpr float CenterHaloRotation = 20.0f;
  static constexpr float SwordsEnterDelay = 3.5f;
  static constexpr float SwordsEnterTime = 0.66f;
  static constexpr float CenterGlowTime = 0.66f;
  static constexpr float PingUpdateTime = 1.0f;
  static constexpr float CountDownGhostTime = 0.33f;
  static constexpr float CountDownGhostMaxScale = 3.0f;
  static constexpr float FrontDelay = 1.0f;
  static constexpr float AnimTime = 0.5f;
  static constexpr int OpponentPortraitWidth = 140;
  static constexpr int OpponentPortraitHeight = 180;
  static constexpr int PlayerPortraitWidth = 112;
  static constexpr int PlayerPortraitHeight = 144;

  explicit DuelBattlePanel(GamePanelManager& manager);
  ~DuelBattlePanel() override;
  bool UserMustClose() const override { return true; }
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(bool returnToBattlegrounds);
  void PanelFrameStepUpdate(float deltaTime) override;
  void OnMatchmakingEnded(bool found, const std::string& opponentName, const PortraitConfig* portrait,
                          const MilitaryConfig* army) override;

  void OnSearchClicked(engine::SceneObject& button);
  void OnSearchClickedDisabled(engine::SceneObject& button);
  void OnCancelClicked(engine::SceneObject& button);

  // The number the countdown shows for the seconds left: at most 5.
  static int32_t CountDownNumber(float secondsLeft);
  // Of `pips` connection pips, how many are lit at a round trip of `ms`.
  static int32_t LitConnectionPips(int32_t ms, int32_t pips);
  // Which of the three connection colours a round trip of `ms` takes.
  static int32_t ConnectionColourIndex(int32_t ms);
  // The opponent's cards as revealed `elapsed` seconds into the reveal of
  // `units` units: alpha and offset to the right of each of `units` cards.
  struct CardReveal {
    float Alpha = 0;
    float Offset = 0;
  };
  static std::array<CardReveal, 9> RevealCards(int32_t units, float elapsed);

  enum class Look { Ready, Searching, OpponentFound };
  Look CurrentLook() const { return m_look; }
  bool HasEntryAnimation() const { return m_entry.has_value(); }
  // The swords have met and the centre glows.
  bool SwordsComplete() const { return m_swordsComplete; }
  // The texture every opponent's portrait is drawn into (none without a
  // graphics device), and the player's portrait while the panel is set up.
  IRenderTexture* OpponentPortraitTexture() const { return m_opponentPortrait.get(); }
  IRenderTexture* PlayerPortraitTexture() const {
    return m_playerPortrait ? m_playerPortrait->RenderTexture().get() : nullptr;
  }

 private:
  struct OpponentEntryAnimation {
    float FrontDelay = DuelBattlePanel::FrontDelay;
    float AnimTime = DuelBattlePanel::AnimTime;
    int32_t Units = 0;
  };
  void SetLook(Look look);
  void StepEntryAnimation(float deltaTime);
  void UpdateCentreSection(float deltaTime);
  void UpdateSearchIcon(float deltaTime, bool searching);
  void UpdateGlow(float deltaTime);
  bool StepSwords(float deltaTime);
  std::shared_ptr<IRenderTexture> DrawPlayerPortrait();
  float PanelHeight() const;

  GamePanelManager& m_manager;
  bool m_returnToBattlegrounds = false;
  Look m_look = Look::Ready;
  std::optional<OpponentEntryAnimation> m_entry;
  float m_countDownGhostTime = 0;
  float m_swordsEnterDelay = SwordsEnterDelay;
  float m_centerGlowTime = 0;
  float m_swordsAnimTime = 0;
  bool m_swordsComplete = false;
  engine::Vector3 m_leftSwordPos{};
  engine::Vector3 m_rightSwordPos{};
  engine::AssetRef<engine::Texture> m_defaultOpponentTexture;
  std::shared_ptr<IRenderTexture> m_opponentPortrait;
  DynamicTextureManager m_portraitTextures;
  DynamicTexture* m_playerPortrait = nullptr;
  engine::ui::Sprite* m_searchIcon = nullptr;
  engine::ui::Sprite* m_shield = nullptr;
  engine::ui::Sprite* m_leftSword = nullptr;
  engine::ui::Sprite* m_rightSword = nullptr;
  engine::ui::TextureWidget* m_glow = nullptr;
  engine::ui::TextureWidget* m_glowCopy = nullptr;
  UIArmyLayout::Stands m_unitStands{};
  UIArmyLayout::Stands m_enemyStands{};
  std::array<engine::Vector3, 9> m_enemyIconPositions{};
  engine::ui::Button* m_searchButton = nullptr;
  engine::ui::Label* m_countDown = nullptr;
  engine::ui::Label* m_countDownGhost = nullptr;
};

}  // namespace ZarizadirEzoder
