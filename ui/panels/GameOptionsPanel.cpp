/*
 * Lets the player edit a copy of the client's options and puts it into force only on Apply, and
 * has a second panel that confirms a new resolution. Setup fills m_originalSettings and
 * m_newSettings, and the value setters keep the copy and the widgets in step. Volumes are the
 * exception, as they reach the sound system at once and Back has to restore them. Apply either
 * stores the options directly or leaves them pending and asks for a scene reload. The confirmation
 * panel counts down and reverts the change unless the player confirms in time.
 */
#include "ui/panels/GameOptionsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "shell/ClientDisplaySetup.h"
#include "shell/ClientServices.h"
#include "shell/QualityType.h"
#include "shell/Resolution.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;

// Accepts null because rows and buttons may be missing, depending on the platform and layout.
void SetEnabled(engine::ui::Button* button, bool enabled) {
  if (button) button->set_is_enabled(enabled);
}

void ScaleNode(engine::Transform* node, float scale) {
  if (node) node->set_local_scale({scale, scale, scale});
}

// Needs the sound service to be in place, since the pointer is dereferenced on each call.
ISoundFacade& Sound() { return *ClientServices::Get().Sound; }

}  // namespace

// Indexed by QualityIndex, lowest first. The size must match the larger figure in QualityCount, or
// the highest steps would have no label.
const std::array<LocalizedStringID, 5> GameOptionsPanel::ms_qualityLabels{
    L::Options_Quality_VeryLow, L::Options_Quality_Low, L::Options_Quality_Medium, L::Options_Quality_High,
    L::Options_Quality_VeryHigh};

void GameOptionsPanel::Setting::SetActive(bool active) const {
  if (engine::SceneObject* object = Obzet.get()) VistraHelpers::SetActive(*object, active);
}

// Decides whether the full-screen, resolution and vsync widgets are bound at all. Where it is
// false their handles stay empty, and the setters only record the value.
bool GameOptionsPanel::DesktopToggles() {
  return Client::IsDesktop && !Client::IsWebGL && !Client::IsFacebookArcade;
}

// Looks at the quality of the client setup, not at the QualityIndex the player is editing.
bool GameOptionsPanel::WindowsQuality() { return QualityTypeInfo::IsWindows(Client::ClientSettings()->Quality); }

GameOptionsPanel::GameOptionsPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::GameOptionsPanel) {
  SetTitle(L::Options_Title);
  if (DesktopToggles()) {
    m_fullscreenToggle = InitialiseToggle("FullScreenTitle", L::Options_FullScreen, "FullScreenToggle",
                                          [this](bool value) { OnFullScreenToggleClicked(value); });
    m_resolutionSetting = BindSetting(
        "ResolutionSetting", L::Options_Header_ScreenResolution,
        [this](engine::SceneObject& b) { OnPreviousResolutionClicked(b); },
        [this](engine::SceneObject& b) { OnNextResolutionClicked(b); });
    m_vsyncToggle = InitialiseToggle("VSyncTitle", L::Options_VSync, "VSyncToggle",
                                     [this](bool value) { OnVSyncToggleClicked(value); });
  }
  m_languageSetting = BindSetting(
      "LanguageSetting", L::Options_Header_Language, [this](engine::SceneObject& b) { OnPreviousLanguageClicked(b); },
      [this](engine::SceneObject& b) { OnNextLanguageClicked(b); });
  m_qualitySetting = BindSetting(
      "QualitySetting", L::Options_Header_Quality, [this](engine::SceneObject& b) { OnPreviousQualityClicked(b); },
      [this](engine::SceneObject& b) { OnNextQualityClicked(b); });
  const bool qualityHidden = Client::IsIos || Client::IsWebGL || Client::IsFacebookArcade ||
                             QualityTypeInfo::IsCustomQuality(Client::ClientSettings()->Quality);
  // The row is bound first so that its object can be found and hidden. Dropping the setting
  // afterwards makes every later check of m_qualitySetting skip the quality row.
  if (qualityHidden && m_qualitySetting) {
    m_qualitySetting->SetActive(false);
    m_qualitySetting.reset();
  }
  m_musicVolumeSlider = InitialiseSlider(
      "MusicVolumeSlider", [this](float value) { OnMusicVolumeChanged(value); }, "Title", L::Options_Header_Music);
  m_sfxVolumeSlider = InitialiseSlider(
      "SFXVolumeSlider", [this](float value) { OnSFXVolumeChanged(value); }, "Title", L::Options_Header_SoundEffects);
  InitialiseButton("EULA", [this](engine::SceneObject& b) { OnEULAClicked(b); }, nullptr, L::Options_Action_Legal);
  InitialiseButton("Back", [this](engine::SceneObject& b) { OnBackClicked(b); }, nullptr, std::nullopt);
  InitialiseButton("Credits", [this](engine::SceneObject& b) { OnCreditsClicked(b); }, nullptr,
                   L::Options_Action_Credits);
  m_applyButton = InitialiseButton("Apply", [this](engine::SceneObject& b) { OnApplyClicked(b); }, nullptr,
                                   L::UI_Action_Apply);

  engine::Transform* root = Transform();
  if (!root || !Client::IsSmallScreen()) return;
  // The setting is an addition to normal size: 0.25 gives a scale of 1.25.
  const float scale = 1 + Client::DisplaySettings()->SmallScreenSettings.AdditionalGameOptionsScale;
  auto find = [root](std::string_view name) { return TransformHelpers::FindIncludingInactive(root, name); };
  // Off the desktop the named nodes are scaled one by one. On the desktop the toggles grow as a
  // group, while sliders and buttons are scaled child by child, which leaves the position of their
  // group's children unchanged.
  if (!Client::IsDesktop) {
    for (const char* name : {"1", "2", "3", "EULA", "Credits", "Apply"}) ScaleNode(find(name), scale);
    return;
  }
  ScaleNode(find("Toggles"), scale);
  for (const char* group : {"Sliders", "Buttons"})
    if (engine::Transform* node = find(group))
      for (int i = 0; i < node->child_count(); ++i) ScaleNode(node->get_child(i), scale);
}

// Binds one row with a title, a value and two arrows. The inner names are the same in every row,
// so each lookup is limited to this row's node. Returns nothing when the row is missing, and
// callers must then treat the setting as absent.
std::optional<GameOptionsPanel::Setting> GameOptionsPanel::BindSetting(std::string_view name,
                                                                       LocalizedStringID header, Clicked previous,
                                                                       Clicked next) {
  engine::Transform* row = RequireNode(name, nullptr);
  if (!row) return std::nullopt;
  Setting setting;
  setting.Obzet = row->scene_object();
  InitialiseLabel("Title", header, row);
  // The header text is only a first filling; the value setters replace it when Setup runs.
  setting.ValueLabel = InitialiseLabel("Value", header, row);
  setting.NextButton = InitialiseButton("Next", std::move(next), nullptr, std::nullopt, 0, row);
  setting.PrevButton = InitialiseButton("Previous", std::move(previous), nullptr, std::nullopt, 0, row);
  return setting;
}

bool GameOptionsPanel::SetupFrom(const GamePanelInitialiser&) {
  Setup();
  return GamePanelInitialiser::DoShow;
}

// Must run before each showing: it drops edits left from the last one and takes the client's
// present options as the state to compare with and return to. Values whose setter is not called
// below still hold what was copied here.
void GameOptionsPanel::Setup() {
  const OptionsSettings& current = Client::Instance().OptionsSettings();
  m_originalSettings = current;
  m_newSettings = current;
  if (m_qualitySetting) QualityIndex(current.QualityIndex);
  // Resolution, full screen and vsync only apply to Windows quality types; the first two are also
  // left out in the Facebook arcade build.
  if (WindowsQuality()) {
    if (!Client::IsFacebookArcade) {
      ResolutionIndex(current.ResolutionIndex);
      FullScreen(current.FullScreen);
    }
    VSync(current.VSync);
  }
  LanguageIndex(current.LanguageIndex);
  MusicPercent(current.MusicPercent);
  SoundPercent(current.SoundPercent);
}

// ---- values --------------------------------------------------------------------------------------

void GameOptionsPanel::QualityIndex(int index) {
  // The index is recorded even when there is no row or no label for it, so an unusual stored value
  // survives an Apply that changes something else.
  m_newSettings.QualityIndex = index;
  if (m_qualitySetting && index >= 0 && index < static_cast<int>(ms_qualityLabels.size()))
    LocalizeLabel(m_qualitySetting->ValueLabel.get(), ms_qualityLabels[static_cast<size_t>(index)]);
}

void GameOptionsPanel::ResolutionIndex(int index) {
  m_newSettings.ResolutionIndex = index;
  const auto& infos = Resolution::ResolutionInfos();
  // The index is already stored at this point; only the label is left as it was when the index is
  // outside the list.
  if (!m_resolutionSetting || index < 0 || static_cast<size_t>(index) >= infos.size()) return;
  if (engine::ui::Label* value = m_resolutionSetting->ValueLabel.get()) {
    const auto& r = infos[static_cast<size_t>(index)];
    value->set_text(std::to_string(r.width) + " X " + std::to_string(r.height));
  }
}

void GameOptionsPanel::FullScreen(bool value) {
  m_newSettings.FullScreen = value;
  if (engine::ui::Toggle* toggle = m_fullscreenToggle.get()) toggle->set_value(value);
}

void GameOptionsPanel::VSync(bool value) {
  m_newSettings.VSync = value;
  if (engine::ui::Toggle* toggle = m_vsyncToggle.get()) toggle->set_value(value);
}

void GameOptionsPanel::LanguageIndex(int index) {
  // In the order of the language index. It must have an entry for each index that
  // IsValidLanguageIndex accepts, because that check is the only guard on the array access below.
  static constexpr std::array kLanguages{L::Options_Language_English, L::Options_Language_French,
                                         L::Options_Language_German, L::Options_Language_Spanish};
  m_newSettings.LanguageIndex = index;
  if (!m_languageSetting) return;
  LocalizeLabel(m_languageSetting->ValueLabel.get(),
                IsValidLanguageIndex(index) ? kLanguages[static_cast<size_t>(index)] : L::None);
}

// Shows a percentage as text and as a slider position from 0 to 1, so 45 becomes "45%" and 0.45.
void GameOptionsPanel::SetVolumeSlider(engine::ui::Slider* slider, int percent) {
  if (!slider) return;
  if (engine::ui::Label* value = GetLabel("Value", slider->transform())) value->set_text(std::to_string(percent) + "%");
  // Setting the slider can raise its change callback. The flag makes the volume handlers ignore
  // that, so the setter is not entered again and the percentage is not recomputed from a rounded
  // float.
  m_movingSlider = true;
  slider->set_value(static_cast<float>(percent) / 100.0f);
  m_movingSlider = false;
}

void GameOptionsPanel::MusicPercent(int percent) {
  m_newSettings.MusicPercent = percent;
  SetVolumeSlider(m_musicVolumeSlider.get(), percent);
  // Sent on at once so that the player hears the new volume while moving the slider; OnBackClicked
  // undoes it.
  Sound().SetListenerMusicPercent(percent);
}

void GameOptionsPanel::SoundPercent(int percent) {
  m_newSettings.SoundPercent = percent;
  SetVolumeSlider(m_sfxVolumeSlider.get(), percent);
  Sound().SetListenerSoundPercent(percent);
}

// Android devices with one gigabyte or less are limited to the two lowest steps.
int GameOptionsPanel::QualityCount() { return Client::IsOneGigOrLowerAndroidDevice() ? 2 : 5; }

// Walks down past resolutions that are not valid and returns -1 when none is left. The click
// handler then keeps the current choice and the frame step disables the arrow.
int GameOptionsPanel::GetPrevValidResolutionIndex(int index) {
  for (int i = index - 1; i >= 0; --i)
    if (Resolution::IsValidResolution(i)) return i;
  return -1;
}

// The same search upwards: if 0, 2 and 5 are the valid ones of six, the next after 2 is 5, and
// after 5 the result is -1.
int GameOptionsPanel::GetNextValidResolutionIndex(int index) {
  const int count = static_cast<int>(Resolution::ResolutionInfos().size());
  for (int i = index + 1; i < count; ++i)
    if (Resolution::IsValidResolution(i)) return i;
  return -1;
}

// ---- handlers ------------------------------------------------------------------------------------

void GameOptionsPanel::OnPreviousQualityClicked(engine::SceneObject&) {
  QualityIndex(std::max(0, m_newSettings.QualityIndex - 1));
}

void GameOptionsPanel::OnNextQualityClicked(engine::SceneObject&) {
  // With two steps allowed, index 1 stays at 1, and a stored index of 4 comes down to 1.
  QualityIndex(std::min(QualityCount() - 1, m_newSettings.QualityIndex + 1));
}

void GameOptionsPanel::OnPreviousResolutionClicked(engine::SceneObject&) {
  if (const int index = GetPrevValidResolutionIndex(m_newSettings.ResolutionIndex); index >= 0) ResolutionIndex(index);
}

void GameOptionsPanel::OnNextResolutionClicked(engine::SceneObject&) {
  if (const int index = GetNextValidResolutionIndex(m_newSettings.ResolutionIndex); index >= 0) ResolutionIndex(index);
}

void GameOptionsPanel::OnPreviousLanguageClicked(engine::SceneObject&) {
  // Checked here as well as in the frame step, so a click at the end of the list changes nothing.
  if (IsValidLanguageIndex(m_newSettings.LanguageIndex - 1)) LanguageIndex(m_newSettings.LanguageIndex - 1);
}

void GameOptionsPanel::OnNextLanguageClicked(engine::SceneObject&) {
  if (IsValidLanguageIndex(m_newSettings.LanguageIndex + 1)) LanguageIndex(m_newSettings.LanguageIndex + 1);
}

// The toggle already shows the new value, so only the edited copy is updated, without going
// through FullScreen.
void GameOptionsPanel::OnFullScreenToggleClicked(bool value) { m_newSettings.FullScreen = value; }

void GameOptionsPanel::OnVSyncToggleClicked(bool value) { m_newSettings.VSync = value; }

void GameOptionsPanel::OnMusicVolumeChanged(float value) {
  // The fraction is cut off: a slider at 0.456 gives 45, and the setter then moves the slider back
  // to 0.45.
  if (!m_movingSlider) MusicPercent(static_cast<int>(value * 100));
}

void GameOptionsPanel::OnSFXVolumeChanged(float value) {
  if (!m_movingSlider) SoundPercent(static_cast<int>(value * 100));
}

void GameOptionsPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  // Compared afresh on each step, so Apply turns grey again when the player takes an edit back.
  SetEnabled(m_applyButton.get(), m_newSettings != m_originalSettings);
  if (m_qualitySetting) {
    SetEnabled(m_qualitySetting->PrevButton.get(), IsValidQualityIndex(m_newSettings.QualityIndex - 1));
    SetEnabled(m_qualitySetting->NextButton.get(), IsValidQualityIndex(m_newSettings.QualityIndex + 1));
  }
  // The same conditions under which Setup fills the resolution; otherwise the arrows are left as
  // they are.
  if (m_resolutionSetting && WindowsQuality() && !Client::IsFacebookArcade) {
    SetEnabled(m_resolutionSetting->PrevButton.get(), GetPrevValidResolutionIndex(m_newSettings.ResolutionIndex) >= 0);
    SetEnabled(m_resolutionSetting->NextButton.get(), GetNextValidResolutionIndex(m_newSettings.ResolutionIndex) >= 0);
  }
  if (m_languageSetting) {
    SetEnabled(m_languageSetting->PrevButton.get(), IsValidLanguageIndex(m_newSettings.LanguageIndex - 1));
    SetEnabled(m_languageSetting->NextButton.get(), IsValidLanguageIndex(m_newSettings.LanguageIndex + 1));
  }
}

void GameOptionsPanel::OnApplyClicked(engine::SceneObject&) {
  Client& client = Client::Instance();
  // A copy, so the comparisons below are made against the options as they stood when Apply was
  // pressed.
  const OptionsSettings current = client.OptionsSettings();
  const OptionsSettings edited = m_newSettings;
  // A change of quality or resolution closes all panels; the other changes close only this one.
  if (edited.QualityIndex != current.QualityIndex || edited.ResolutionIndex != current.ResolutionIndex)
    PanelManager().HideAllPanels();
  else
    HideCurrentPanel();
  // The order of the tests matters. A full-screen change always asks for confirmation; after that,
  // a change of volumes alone returns early; of what is left, only a new resolution asks for
  // confirmation, while quality, vsync and language go straight on to the reload.
  bool reload = edited.FullScreen != current.FullScreen;
  if (reload) {
    Client::ResolutionConfirmRequired = true;
  } else if (edited.QualityIndex == current.QualityIndex && edited.ResolutionIndex == current.ResolutionIndex &&
             edited.VSync == current.VSync && edited.LanguageIndex == current.LanguageIndex) {
    // Only the volumes changed: applied and stored at once.
    client.SetOptionsSettings(edited);
    return;
  } else if (edited.ResolutionIndex != current.ResolutionIndex) {
    Client::ResolutionConfirmRequired = true;
  }
  // The reloaded scene applies the pending options as it is built.
  if (ClientComponent* scene = client.ActiveComponent.get()) scene->ReloadScene = true;
  else engine::log::warning("Options: no active scene to reload for the new options");
  // On this path SetOptionsSettings is not called: the edited set waits with the client. It is
  // left pending even when there was no active scene to reload.
  client.OptionsSettingsPendient = true;
  client.OptionsSettingsNew = edited;
}

void GameOptionsPanel::OnBackClicked(engine::SceneObject&) {
  HideCurrentPanel();
  // The volumes are the only edits that already took effect. Everything else lives in
  // m_newSettings and is overwritten by the next Setup.
  Sound().SetListenerMusicPercent(m_originalSettings.MusicPercent);
  Sound().SetListenerSoundPercent(m_originalSettings.SoundPercent);
  PanelManager().ShowGameMenuPanel();
}

void GameOptionsPanel::OnCreditsClicked(engine::SceneObject&) { PanelManager().ShowCreditsPanel(); }

void GameOptionsPanel::OnEULAClicked(engine::SceneObject&) {
  // Inside a realm this panel makes way for the legal texts; without a realm it is not hidden
  // here.
  if (Realm()) HideCurrentPanel();
  PanelManager().ShowTermsOfServicePanel({TermsOfServiceSelectionType::TermsOfService,
                                          TermsOfServiceSelectionType::EndUserLicenseAgreement,
                                          TermsOfServiceSelectionType::PrivacyPolicy});
}

// ---- the resolution confirmation ---------------------------------------------------------------------

ConfirmResolutionPanel::ConfirmResolutionPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::ConfirmResolutionPanel) {
  SetTitle(L::Options_Header_ScreenResolution);
  InitialiseLabel("Message", L::Options_ScreenResolution_Description);
  InitialiseButton("Exit", [this](engine::SceneObject& b) { OnExitClicked(&b); }, nullptr, std::nullopt);
  InitialiseButton("Confirm", [this](engine::SceneObject& b) { OnConfirmClicked(&b); }, nullptr, std::nullopt);
  m_countdownLabel = GetLabel("CountDown");
}

void ConfirmResolutionPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  // Held at zero, so a long step cannot make the countdown negative.
  m_remainingTime = std::max(0.0f, m_remainingTime - deltaTime);
  // Rounded up, so 9.2 s reads as 10 and 0.4 s as 1; 0 appears only when the time has run out.
  if (engine::ui::Label* label = m_countdownLabel.get())
    label->set_text(std::to_string(static_cast<int>(std::ceil(m_remainingTime))));
  // Running out of time counts as a refusal, so a player who cannot see or use the new screen mode
  // gets the old one back without doing anything.
  if (m_remainingTime <= 0) OnExitClicked(nullptr);
}

// Serves both the Exit button and the timeout, which passes null; the argument is not read.
void ConfirmResolutionPanel::OnExitClicked(engine::SceneObject*) {
  HideCurrentPanel();
  Client::Instance().RevertResolutionChanges();
}

void ConfirmResolutionPanel::OnConfirmClicked(engine::SceneObject*) {
  HideCurrentPanel();
  Client::Instance().ConfirmResolutionChanges();
}

}  // namespace ZarizadirEzoder
