#pragma once
// The application's one loading overlay and the scenes' one-line message
// bars.
//
// LoadingPanel lives on the persistent "LoadingCamera" object of the scene
// "Loading": a camera that draws the player's crest as a banner, a round
// shield or a kite shield over everything else. It fades in while a scene
// switch is prepared and out once the new scene is ready; every fade step is
// at most 0.2 of full opacity, so a slow frame does not make it jump.
//
// MessageBar is a notice bar of a scene's interface: it shows a text for a
// time that grows with the text's length, then the next queued text, then
// hides itself; a click on it hides it at once.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "shell/ClientServices.h"
#include "shell/RenderTextureInterface.h"

namespace engine {
class Camera;
namespace ui {
class Label;
class Sprite;
class TextureWidget;
}  // namespace ui
}  // namespace engine

namespace ZarizadirEzoder {

class LoadingPanel final : public ILoadingPanel {
 public:
  using IconType = LoadingPanelIcon;
  enum class StateType { Hidden = 0, Showing = 1, Visible = 2, Hiding = 3 };

  // A full fade in or out takes one second of (clamped) frame time.
  static constexpr float ShowDuration = 1;
  static constexpr float HideDuration = 1;

  // Keeps the camera (its object survives scene loads), finds the three
  // icons and the progress indicator under it and puts the client's crest
  // on the icons. Visible when the camera is enabled, else hidden.
  explicit LoadingPanel(engine::Camera& camera);

  void Show(IconType iconType, bool fade) override;
  void Hide(float delay) override;
  void FramestepUpdate(float deltaTime) override;
  float Alpha() const override { return m_alpha; }
  void SetAlpha(float value) override;
  bool IsFullyVisible() const override { return m_state == StateType::Visible; }
  bool IsHidden() const override { return m_state == StateType::Hidden; }
  // The client's three crest textures on the three icons.
  void SetTextures() override;

  // Each puts the texture on its icon, unless it is none or already there.
  void BannerIcon(const std::shared_ptr<IRenderTexture>& texture) { SetIcon(m_bannertexture, texture); }
  void RoundShieldIcon(const std::shared_ptr<IRenderTexture>& texture) { SetIcon(m_roundShieldtexture, texture); }
  void KiteShieldIcon(const std::shared_ptr<IRenderTexture>& texture) { SetIcon(m_kiteShieldtexture, texture); }

  StateType State() const { return m_state; }
  float HideDelay() const { return m_hideDelay; }
  static IconType ShownIconType() { return ms_showIconType; }
  // Which crest shape is shown next (tests; the overlay outlives scenes).
  static void ResetShownIconType() { ms_showIconType = IconType::Banner; }

 private:
  void SetIcon(engine::Handle<engine::ui::TextureWidget>& icon, const std::shared_ptr<IRenderTexture>& texture);
  void ShowIconOnly(IconType iconType);
  void UpdateProgressIndicator();
  void StartSound();

  static inline IconType ms_showIconType = IconType::Banner;
  engine::Handle<engine::ui::TextureWidget> m_bannertexture;
  engine::Handle<engine::ui::TextureWidget> m_roundShieldtexture;
  engine::Handle<engine::ui::TextureWidget> m_kiteShieldtexture;
  // Every raw image under the camera object, collected at the first alpha change.
  std::vector<engine::Handle<engine::ui::TextureWidget>> uiTextures;
  // Every text label under the camera object (collected with the images),
  // drawn at the overlay's opacity.
  std::vector<engine::Handle<engine::ui::Label>> m_captions;
  bool m_texturesCollected = false;
  engine::Handle<engine::Camera> m_camera;
  engine::Handle<engine::ui::Sprite> m_progressIndicator;
  StateType m_state = StateType::Hidden;
  float m_hideDelay = 0;
  float m_alpha = 1;
};

class MessageBar final : public IMessageBar {
 public:
  // Finds "MessageLabel" and the button "MessageBarPanel" under the node
  // (the button's click hides the bar), scales the button panel on small
  // screens and makes the label 90 % of the screen wide.
  explicit MessageBar(engine::Transform& node);

  // Moves the node to the overlay or the base interface layer, shows the
  // text and makes the bar visible. Labels here never shorten numbers, so
  // truncateNumbers changes nothing.
  void ShowMessage(const std::string& message, bool overlay, float extraTime, bool truncateNumbers) override;
  // The label shows the text for max(2, 0.05 s a character) + extra seconds.
  void SetMessage(const std::string& message, float extraTime);
  // Appended while the bar is visible, else shown at once.
  void QueueMessage(const std::string& message) override;
  void FramestepUpdate(float deltaTime) override;
  void Hide() override;
  bool IsVisible() const override;

  float ShowTimeLeft() const { return m_showTimeLeft; }
  size_t QueuedCount() const { return m_queuedMessages.size(); }
  engine::ui::Label* Label() const;

 private:
  engine::Handle<engine::SceneObject> m_node;
  engine::Handle<engine::ui::Label> m_messageLabel;
  std::deque<std::string> m_queuedMessages;
  float m_showTimeLeft = 0;
};

// The overlay and the bars as the shell's overlay service.
class ShellOverlays final : public IOverlays {
 public:
  // None when the object carries no camera.
  std::shared_ptr<ILoadingPanel> CreateLoadingPanel(engine::SceneObject& loadingCamera) override;
  std::shared_ptr<IMessageBar> CreateMessageBar(engine::Transform& node) override;
};

}  // namespace ZarizadirEzoder
