#pragma once
// The corner panel of the home realm that shows the lord: the portrait, the
// lord level with a bar that moves towards the next level (and flashes when
// a level is reached), a rising "+N" for every gain of honour, the advisor
// button, the duel flag with the rank and its three medal pips, and the
// outpost flag with the time left of the running event. Clicks open the
// portrait tab, the court advisors, the duel panel and the outpost hub.
//
// The portrait is drawn into one render texture, made when the panel is
// made and drawn again for every portrait the player applies (and when the
// graphics device loses it).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "shell/DynamicTexture.h"
#include "quests/shared/PortraitConfig.h"
#include "ui/framework/GamePanel.h"

namespace engine::ui {
class Button;
class Label;
class Sprite;
class Widget;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanelManager;

// Animates one "+N" label: it fades in, grows to twice its size and fades
// out over one second, then destroys its object.
class XPGainAnim : public engine::Behaviour {
 public:
  static constexpr float Duration = 1.0f;
  void Play(int32_t amount);
  void on_update() override;
  // The look `t` seconds into the animation.
  static float AlphaAt(float t);

  template <class V>
  void visit(V&) {}

  float m_startTime = 0;
};

class UserInfoPanel : public GamePanel {
 public:
  static constexpr int PortraitWidth = 112;
  static constexpr int PortraitHeight = 144;
  static constexpr float LevelFlashTime = 1.0f;

  // The level bar: progress in levels (the lord level minus 1 plus the
  // fraction reached of the current level) moves to its target in one
  // second; passing a whole level shows the new level and flashes the full
  // bar for a second before the movement goes on.
  class BarAnimator {
   public:
    explicit BarAnimator(UserInfoPanel& panel) : m_userInfoPanel(panel) {}
    // Starts at the value without moving.
    void Reset(float levelValue, int32_t honour);
    void Step(float target, int32_t honour, float deltaTime);

    float Progress() const { return m_progress; }
    float Target() const { return m_targetProgress; }
    float Flash() const { return m_levelOverbright; }

   private:
    int32_t m_lastHonorValue = 0;
    float m_startProgress = 0;
    float m_progress = 0;
    float m_targetProgress = 0;
    float m_levelOverbright = 0;
    UserInfoPanel& m_userInfoPanel;
  };

  explicit UserInfoPanel(GamePanelManager& manager);
  ~UserInfoPanel() override;
  void PanelFrameStepUpdate(float deltaTime) override;
  // Draws the portrait into the panel's texture and shows it.
  void UpdateAvatar(const PortraitConfig& portrait);

  const BarAnimator& Bar() const { return m_barAnimation; }
  // The portrait's texture (none before it is drawn or without graphics).
  const std::shared_ptr<IRenderTexture>& PortraitTexture() const;
  // The lord's level value: level - 1 + the fraction of the current level.
  static float LevelValue(const ::ZarizadirEzoder::ClientRealmState* state);

 private:
  friend class BarAnimator;
  void ShowBar(float fraction, float barOverbright, float crownAndEdge);
  void SetLevelText(int32_t level);
  void PlayGain(int32_t amount);
  void UpdateRankDisplay();
  std::shared_ptr<IRenderTexture> DrawPortrait();
  void OnPortraitClicked(engine::SceneObject& button);
  void OnAdvisorClicked(engine::SceneObject& button);
  void OnDuelFlagClicked(engine::SceneObject& button);
  void OnOutpostFlagClicked(engine::SceneObject& button);

  GamePanelManager& m_manager;
  DynamicTextureManager m_textures;
  DynamicTexture* m_portraitRenderedTexture = nullptr;
  std::vector<int32_t> m_portraitAttributes;
  bool m_hasPortrait = false;
  engine::ui::Label* m_levelLabel = nullptr;
  engine::ui::Sprite* m_levelProgress = nullptr;
  int32_t m_progressBarWidth = 0;
  engine::ui::Sprite* m_crown = nullptr;
  engine::ui::Sprite* m_edgeGlow = nullptr;
  engine::Transform* m_advisorButton = nullptr;
  engine::Transform* m_flagGrid = nullptr;
  engine::Transform* m_flag0Transform = nullptr;
  engine::Transform* m_flag1Transform = nullptr;
  engine::ui::Label* m_flag0Label = nullptr;
  engine::ui::Label* m_flag1Label = nullptr;
  std::array<engine::ui::Sprite*, 3> m_rankPipTransforms{};
  engine::Handle<engine::SceneObject> m_gainedXPTemplate;
  bool m_barStarted = false;
  BarAnimator m_barAnimation;
};

}  // namespace ZarizadirEzoder
