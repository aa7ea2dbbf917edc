#pragma once
// The credits: the game's credits text rises over a crest picture while
// the credits music plays. The player can drag the text and fling it; a
// Back button shows while the panel is touched and for 5 s after the last
// touch, and leads back to the options dialog (so does Escape).
#include <array>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "ui/framework/GamePanel.h"

namespace engine::ui {
class Button;
class Label;
class TextureWidget;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class DynamicTexture;
class DynamicTextureManager;
class IRenderTexture;

class GameCreditsPanel : public GamePanel {
 public:
  static constexpr float TimeBackAutoOff = 5.0f;
  static constexpr const char* MusicStartEvent = "global_music_credits_start";
  static constexpr const char* MusicStopEvent = "global_music_credits_stop";

  GameCreditsPanel(::ZarizadirEzoder::PanelManager& manager, DynamicTextureManager* textureManager);

  void Show(bool fade) override;
  void Hide(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;
  void OnBackClicked(engine::SceneObject* button);
  std::shared_ptr<IRenderTexture> CreateCrestTexture();

  float Velocity() const { return m_vel; }
  float LabelY() const;
  float StartY() const { return m_startPosition.y; }
  bool BackShown() const;
  bool Dragging() const { return m_touch; }

 private:
  float PointerY() const;
  void MoveLabelTo(engine::Vector3 position);

  engine::Handle<engine::Transform> m_transformCredits;
  engine::Handle<engine::ui::TextureWidget> m_textureLabel;
  engine::Handle<engine::Transform> m_transformBack;
  DynamicTextureManager* m_textureManager;
  std::array<float, 4> m_velsAverage{};
  float m_vel2 = 50;
  std::shared_ptr<IRenderTexture> m_crestTexture;
  DynamicTexture* m_crestDynamicTexture = nullptr;
  engine::Vector3 m_startPosition{};
  bool m_touch = false;
  float m_touchStart = 0;
  float m_timeBack = 0;
  float m_vel = 50;
  int m_velsAverageIndex = 0;
  bool m_playingMusic = false;
};

}  // namespace ZarizadirEzoder
