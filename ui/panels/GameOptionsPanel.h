#pragma once
// The options dialog: graphics quality, screen resolution with full screen
// and vertical sync (desktop builds), interface language and the two
// volumes, with the ways to the credits and the legal documents. It edits a
// copy of the client's options: the volumes are heard while the sliders
// move; everything else takes effect on Apply, at once when only the
// volumes changed, otherwise by reloading the scene (a new resolution or
// full-screen mode is then confirmed by the player).
#include <array>
#include <optional>

#include "engine/core/object.h"
#include "shell/OptionsSettings.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Button;
class Label;
class Slider;
class Toggle;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GameOptionsPanel : public GamePanel, public IInitialisedPanel {
 public:
  // One value row: a title, the value, and Previous and Next.
  struct Setting {
    engine::Handle<engine::SceneObject> Obzet;
    engine::Handle<engine::ui::Label> ValueLabel;
    engine::Handle<engine::ui::Button> PrevButton;
    engine::Handle<engine::ui::Button> NextButton;
    void SetActive(bool active) const;
  };

  static const std::array<LocalizedStringID, 5> ms_qualityLabels;

  explicit GameOptionsPanel(::ZarizadirEzoder::PanelManager& manager);

  // Takes the client's options as the ones to edit and shows them.
  void Setup();
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  // ---- the edited values (each stored and shown)
  void QualityIndex(int index);
  void ResolutionIndex(int index);
  void FullScreen(bool value);
  void VSync(bool value);
  void LanguageIndex(int index);
  void MusicPercent(int percent);
  void SoundPercent(int percent);
  const OptionsSettings& NewSettings() const { return m_newSettings; }

  // Two qualities on an Android device of less than 1250 MB, else five.
  static int QualityCount();
  static bool IsValidQualityIndex(int index) { return index >= 0 && index < QualityCount(); }
  static bool IsValidLanguageIndex(int index) { return index >= 0 && index <= 3; }
  // The nearest valid resolution below (above) the index; -1 when none.
  static int GetPrevValidResolutionIndex(int index);
  static int GetNextValidResolutionIndex(int index);

  // ---- handlers
  void OnPreviousQualityClicked(engine::SceneObject& button);
  void OnNextQualityClicked(engine::SceneObject& button);
  void OnPreviousResolutionClicked(engine::SceneObject& button);
  void OnNextResolutionClicked(engine::SceneObject& button);
  void OnPreviousLanguageClicked(engine::SceneObject& button);
  void OnNextLanguageClicked(engine::SceneObject& button);
  void OnFullScreenToggleClicked(bool value);
  void OnVSyncToggleClicked(bool value);
  void OnMusicVolumeChanged(float value);
  void OnSFXVolumeChanged(float value);
  void OnApplyClicked(engine::SceneObject& button);
  void OnBackClicked(engine::SceneObject& button);
  void OnCreditsClicked(engine::SceneObject& button);
  void OnEULAClicked(engine::SceneObject& button);

  engine::ui::Button* ApplyButton() const { return m_applyButton.get(); }
  const std::optional<Setting>& LanguageSetting() const { return m_languageSetting; }
  const std::optional<Setting>& QualitySetting() const { return m_qualitySetting; }

 private:
  std::optional<Setting> BindSetting(std::string_view name, LocalizedStringID header, Clicked previous,
                                     Clicked next);
  static bool DesktopToggles();
  static bool WindowsQuality();
  void SetVolumeSlider(engine::ui::Slider* slider, int percent);

  engine::Handle<engine::ui::Toggle> m_vsyncToggle;
  engine::Handle<engine::ui::Toggle> m_fullscreenToggle;
  std::optional<Setting> m_resolutionSetting;
  std::optional<Setting> m_languageSetting;
  std::optional<Setting> m_qualitySetting;
  engine::Handle<engine::ui::Button> m_applyButton;
  engine::Handle<engine::ui::Slider> m_musicVolumeSlider;
  engine::Handle<engine::ui::Slider> m_sfxVolumeSlider;
  OptionsSettings m_originalSettings;
  OptionsSettings m_newSettings;
  // Set while a setter moves a slider: the slider's own report of that move
  // is not taken as the player's (a percentage read back through the
  // slider's fraction could come back one lower).
  bool m_movingSlider = false;
};

// The confirmation of a new screen resolution or full-screen mode after the
// reload that applied it: unanswered for 15 s, the change is reverted.
class ConfirmResolutionPanel : public GamePanel, public IInitialisedPanel {
 public:
  static constexpr float CountDownSeconds = 15;
  explicit ConfirmResolutionPanel(::ZarizadirEzoder::PanelManager& manager);
  void Setup() { m_remainingTime = CountDownSeconds; }
  bool SetupFrom(const GamePanelInitialiser&) override {
    Setup();
    return GamePanelInitialiser::DoShow;
  }
  void PanelFrameStepUpdate(float deltaTime) override;
  void OnExitClicked(engine::SceneObject* button);
  void OnConfirmClicked(engine::SceneObject* button);
  float RemainingTime() const { return m_remainingTime; }

 private:
  engine::Handle<engine::ui::Label> m_countdownLabel;
  float m_remainingTime = CountDownSeconds;
};

}  // namespace ZarizadirEzoder
