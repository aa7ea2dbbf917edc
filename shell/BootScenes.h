#pragma once
// The scene scripts that run before and beside the scene controllers and
// switch scenes themselves: the splash scene (the legal notice for a few
// seconds, then the consent scene) and the intro shown once per user before
// the first visit to the realm. The transition scene lives with the client
// (shell/Client.h).
#include <array>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "shell/CameraBandsAdjust.h"
#include "shell/LanguageManager.h"

namespace engine::ui {
class Label;
class Panel;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class Splash : public engine::Behaviour {
 public:
  static constexpr const char* SceneName = "Splash";
  // The scene the splash leads to, loaded directly (not through the transition).
  static constexpr const char* NextSceneName = "LegalServiceCheck";

  // Seconds the notice stays; each frame counts at most 0.1 s of it.
  float WaitingTime = 3;

  template <class V>
  void visit(V& v) {
    v("WaitingTime", WaitingTime);
  }

  // The notice label (the object "LegalNoticeLabel") shows the legal text in
  // the device's language.
  void on_create() override;
  void on_start() override;
  void on_update() override;

 private:
  ::ZarizadirEzoder::LanguageManager& Language();

  std::unique_ptr<::ZarizadirEzoder::LanguageManager> m_languageManager;
  std::unique_ptr<CameraBandsAdjust> m_cameraBandsAdjust;
};

struct ParagraphFadeInfo {
  float DelaySeconds = 1;
  float FadeSeconds = 1;
  template <class V>
  void visit(V& v) {
    v("DelaySeconds", DelaySeconds);
    v("FadeSeconds", FadeSeconds);
  }
};

class Intro : public engine::Behaviour {
 public:
  // One entry a paragraph: the wait before it fades in and its fade.
  std::vector<ParagraphFadeInfo> ParagraphFadeDetails;

  template <class V>
  void visit(V& v) {
    v("ParagraphFadeDetails", ParagraphFadeDetails);
  }

  void on_start() override;
  void on_update() override;
  // The Continue button: marks the intro as seen; the first press starts
  // the fade back to the loading overlay.
  void OnContinueClicked();

  bool IsLoading() const { return m_loading; }
  bool IsFadingOut() const { return m_fadeOut; }
  int ParagraphIndex() const { return m_paragraphIndex; }

 private:
  // A settled frame may fade; frames settle after ten quick ones or twenty checks.
  bool CheckFrameRateSettled();
  void FadeParagraphs(float now);
  void SetPanelAlpha(float alpha);

  bool m_loading = false;
  bool m_fadeOut = false;
  engine::Handle<engine::SceneObject> m_splash;
  int m_settleAttempts = 0;
  int m_settleCount = 0;
  float m_startTime = -1;
  int m_paragraphIndex = 0;
  float m_paragraphDelayEnd = 0;
  float m_paragraphFadeEnd = 0;
  bool m_triggeredAudio = false;
  std::array<engine::Handle<engine::ui::Label>, 3> m_paragraphs;
  std::unique_ptr<CameraBandsAdjust> m_cameraBandsAdjust;
};

}  // namespace ZarizadirEzoder
