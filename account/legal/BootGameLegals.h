#pragma once
// The boot scene "LegalServiceCheck": unless an account user name is
// remembered, the device consent check runs (its window over the scene's own
// background); then the scene loads "Login". The consent-this-run flag is
// cleared when the scene starts and set once the player has accepted.
#include "account/legal/LegalServicesCheckDevice.h"
#include "engine/core/object.h"

namespace engine::ui {
class Sprite;
}

namespace ZarizadirEzoder {

class BootGameLegals : public engine::Behaviour {
 public:
  engine::Handle<LegalServicesCheckDevice> m_legalServiceCheck;

  void on_start() override;
  void TriggerLegalScreen();
  void FinishLegalCheck();
  // A task that waits a second, then shows the legal screen; this platform
  // never starts it.
  engine::Task DelayedLegalScreen();
};

// The scene's background: its title logo is scaled on small screens.
class BootGameLegalBackground : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Sprite> m_title;
  void on_create() override;
  template <class V>
  void visit(V& v) {
    v("m_title", m_title);
  }
};

// Registers the scene "LegalServiceCheck" with the engine (idempotent): an
// interface root with its camera, the background template
// "Legal/BootGameLegalBackground" and the scene's BootGameLegals.
void RegisterLegalScenes();

}  // namespace ZarizadirEzoder
