/*
 * Runs two start-up scenes. Splash fills its labels, counts down a waiting time and loads the next
 * scene. Intro looks up its panel and labels in on_start, then on_update waits for the frame-rate
 * check, fades the panel in while the loading overlay fades out, and reveals the paragraphs one
 * after another with their spoken advice. The continue button turns this round: the overlay fades
 * back in and the realm is entered. Both fades share m_startTime, which the click sets anew.
 */
#include "shell/BootScenes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "shell/ClientProfile.h"
#include "shell/NodeSearch.h"
#include "shell/UIButtonClick.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(Splash, "Splash", engine::Behaviour);
ENGINE_COMPONENT(Intro, "Intro", engine::Behaviour);

namespace {

constexpr int kParagraphCount = 3;

}  // namespace

// ---- Splash ---------------------------------------------------------------------------

LanguageManager& Splash::Language() {
  // Made on first use and kept, so both labels share one manager. It is the splash's own and does
  // not need a Client instance's LanguageManager.
  if (!m_languageManager) m_languageManager = std::make_unique<LanguageManager>(Client::SystemLanguageChoice(), nullptr);
  return *m_languageManager;
}

void Splash::on_create() {
  auto show = [this](std::string_view node, LocalizedStringID id) {
    if (engine::SceneObject* object = engine::find_including_inactive(node))
      if (auto* label = object->get_component<engine::ui::Label>())
        label->set_localised_text(std::string(Language().GetLocalizedString(id)));
  };
  show("LegalNoticeLabel", LocalizedStringID::Legal_Splash_Info);
  show("Motto", LocalizedStringID::Title_Motto);
}

void Splash::on_start() { m_cameraBandsAdjust = std::make_unique<CameraBandsAdjust>(); }

void Splash::on_update() {
  if (m_cameraBandsAdjust) m_cameraBandsAdjust->Update();
  // One frame takes off at most 0.1 seconds, so a long loading hitch cannot swallow the display
  // time: a frame of 2 seconds still costs just 0.1.
  WaitingTime -= std::min(0.1f, static_cast<float>(engine::Time::delta_time()));
  // Asked again every frame until the engine has switched.
  if (WaitingTime <= 0) engine::Scenes::load(NextSceneName);
}

// ---- Intro ----------------------------------------------------------------------------

void Intro::SetPanelAlpha(float alpha) {
  if (engine::SceneObject* panel = m_splash.get())
    if (auto* rect = panel->get_component<engine::ui::Panel>()) rect->set_alpha(alpha);
}

void Intro::on_start() {
  engine::SceneObject* root = engine::find("UIRoot");
  engine::Transform* rootNode = root ? &root->transform() : nullptr;
  const bool small = Client::IsSmallScreen();
  // The further lookups go through the chosen layout, so the phone and the standard tree need the
  // same names for their labels and button.
  engine::Transform* used = FindBelow(rootNode, small ? "Splash_phone" : "Splash");
  engine::Transform* other = FindBelow(rootNode, small ? "Splash" : "Splash_phone");
  if (other) other->scene_object()->set_active(false);
  if (used) {
    used->scene_object()->set_active(true);
    m_splash = engine::Handle<engine::SceneObject>(used->scene_object());
  }
  LanguageManager* texts = Client::HasInstance() ? &Client::Instance().LanguageManager() : nullptr;
  for (int n = 1; n <= kParagraphCount; ++n) {
    engine::Transform* node = FindBelow(used, "Label" + std::to_string(n));
    auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
    if (!label) continue;
    // Nodes count from 1 and slots from 0, so "Label1" lands in slot 0. A missing label leaves its
    // slot empty; FadeParagraphs still gives that paragraph its advice, delay and fade time before
    // it moves on.
    m_paragraphs[n - 1] = engine::Handle<engine::ui::Label>(label);
    label->set_alpha(0);
    if (texts) label->set_localised_text(std::string(texts->GetLocalizedString("Dravik_Into" + std::to_string(n))));
  }
  SetPanelAlpha(0);
  if (ILoadingPanel* overlay = ClientComponent::LoadingPanel()) overlay->Show(LoadingPanelIcon::Banner, false);

  ISoundFacade& sound = *ClientServices::Get().Sound;
  sound.InitialiseSound();
  sound.LoadGlobalSoundBanks();
  if (engine::Camera* camera = engine::Camera::main()) sound.SetUIListener(*camera->scene_object());

  if (engine::Transform* button = FindBelow(used, "Continue")) {
    if (auto* click = button->scene_object()->get_component<UIButtonClick>()) {
      // The callback holds a handle instead of the bare pointer because the button may outlive
      // this component; a click after that does nothing.
      engine::Handle<Intro> self(this);
      click->OnClicked = [self](engine::SceneObject&) {
        if (Intro* intro = self.get()) intro->OnContinueClicked();
      };
    }
    if (small) button->set_local_scale(button->local_scale() * 2.0f);
  }
  m_cameraBandsAdjust = std::make_unique<CameraBandsAdjust>();
}

bool Intro::CheckFrameRateSettled() {
  ++m_settleAttempts;
  if (m_settleAttempts > 19 || engine::Time::delta_time() >= 0.1) return true;
  ++m_settleCount;
  return m_settleCount >= 10;
}

void Intro::on_update() {
  if (m_cameraBandsAdjust) m_cameraBandsAdjust->Update();
  if (m_loading) return;
  if (!CheckFrameRateSettled()) return;
  const float now = static_cast<float>(engine::Time::time());
  ILoadingPanel* overlay = ClientComponent::LoadingPanel();
  if (!m_fadeOut) {
    // A negative start time marks a fade that has not begun, so the second counts from the first
    // frame let through by the check above, not from the scene's start.
    if (m_startTime < 0) m_startTime = now;
    const float t = std::clamp(now - m_startTime, 0.0f, 1.0f);
    // A quarter sine wave rises quickly and settles gently: halfway through, at t = 0.5, alpha is
    // already about 0.71.
    const float alpha = std::sin(t * std::numbers::pi_v<float> / 2);
    SetPanelAlpha(alpha);
    // The frame that ends the fade sets the overlay's end value too: a slow
    // last step would otherwise leave its shade and caption faintly drawn
    // over the intro for as long as it is shown.
    if (overlay) overlay->SetAlpha(1 - alpha);
    // The paragraphs wait until the panel has fully appeared; without an overlay they start at
    // once.
    if (t < 1 && overlay) return;
    FadeParagraphs(now);
    return;
  }
  const float t = std::clamp(now - m_startTime, 0.0f, 1.0f);
  if (overlay) overlay->SetAlpha(std::sin(t * std::numbers::pi_v<float> / 2));
  if (t >= 1) {
    ClientServices::Get().Sound->StopAdvice();
    // Set before the call so that later updates return early and the realm is requested once.
    m_loading = true;
    Client::Instance().GotoRealm();
  }
}

// Takes the current paragraph one step further per call: advice, delay, fade, then the next index.
// An end time of 0 means that stage has not begun. With a delay of 2 and a fade of 1, a start at
// 10 sets the delay's end to 12; a frame at 12 sets the fade's end to 13, one at 12.5 draws alpha
// 0.5, and one at 13 finishes.
void Intro::FadeParagraphs(float now) {
  if (m_paragraphIndex >= kParagraphCount) return;
  const int i = m_paragraphIndex;
  const ParagraphFadeInfo details =
      i < static_cast<int>(ParagraphFadeDetails.size()) ? ParagraphFadeDetails[i] : ParagraphFadeInfo{};
  if (m_paragraphFadeEnd > 0) {
    // Keeps a fade length of zero from dividing by zero; such a paragraph is fully visible on the
    // call after its delay ends.
    const float fade = details.FadeSeconds > 0 ? details.FadeSeconds : 1;
    const float alpha = 1 - (m_paragraphFadeEnd - std::min(m_paragraphFadeEnd, now)) / fade;
    if (engine::ui::Label* label = m_paragraphs[i].get()) label->set_alpha(alpha);
    if (alpha >= 1) {
      m_paragraphDelayEnd = 0;
      m_paragraphFadeEnd = 0;
      m_triggeredAudio = false;
      ++m_paragraphIndex;
    }
    return;
  }
  if (!m_triggeredAudio) {
    ClientServices::Get().Sound->TriggerAdvice("Dravik_Into" + std::to_string(i + 1));
    m_triggeredAudio = true;
  }
  if (m_paragraphDelayEnd <= 0) m_paragraphDelayEnd = now + details.DelaySeconds;
  if (now >= m_paragraphDelayEnd) m_paragraphFadeEnd = now + details.FadeSeconds;
}

void Intro::OnContinueClicked() {
  ClientProfile::SetHasSeenIntro(Client::Instance().UserName());
  // A repeated click must not set the start time again, or the fade-out would begin anew.
  if (m_fadeOut) return;
  m_fadeOut = true;
  m_startTime = static_cast<float>(engine::Time::time());
}

}  // namespace ZarizadirEzoder
