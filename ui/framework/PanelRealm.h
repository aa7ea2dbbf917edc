#pragma once
// What the realm scene's panel manager gives its panels: the realm's state,
// interface manager and scene controller, the manager's transition reports,
// and the realm services a panel reaches directly (messages to the player,
// the shop shortcut popup, unlock highlights, the tutorial's button rule).
// Panels of other managers (the login scene's) have none of this; the
// realm's panel manager implements it, so the panel base needs nothing of
// the floors above it.
#include "ui/framework/GamePanelType.h"

#include <string>

namespace engine {
class SceneObject;
}
namespace VorudizovEdade {
class ConstructionCost;
class RealmState;
}  // namespace VorudizovEdade

namespace ZarizadirEzoder {

class ClientRealm;
class ClientRealmState;
class GamePanel;
class UIManager;

class IPanelRealm {
 public:
  virtual ~IPanelRealm() = default;

  // For the panels of the floors above, which know these types.
  virtual ::ZarizadirEzoder::ClientRealmState* ClientRealmState() const = 0;
  virtual ::ZarizadirEzoder::UIManager* UIManager() const = 0;
  virtual ::ZarizadirEzoder::ClientRealm* ClientRealm() const = 0;
  // The same realm state as the realm model sees it: the stock, cost texts.
  virtual VorudizovEdade::RealmState* RealmModel() const = 0;

  // The manager's bookkeeping of panels that start or finish a fade.
  virtual void OnPanelStartShowing(GamePanel& panel) = 0;
  virtual void OnPanelFinishedShowing(GamePanel& panel) = 0;
  virtual void OnPanelStartHiding(GamePanel& panel) = 0;
  virtual void OnPanelFinishedHiding(GamePanel& panel) = 0;

  // A message to the player on the realm's message bar.
  virtual void ShowMessage(const std::string& message, bool showInTutorial, float extraTime,
                           bool truncateNumbers) = 0;
  // Offers the shop shortcuts for the shortage next to the button; false
  // when the popup is not offered.
  virtual bool TryShowShopShortcutsPanel(engine::SceneObject* button,
                                         const VorudizovEdade::ConstructionCost& shortage) = 0;
  // Switches the pulsing highlight of a widget on or off.
  virtual void HighlightWidget(engine::SceneObject& widget, bool highlight, float lifetime, float startTime,
                               float cycleTime) = 0;
  // True outside the tutorial; during it, whether the tutorial allows the button.
  virtual bool TutorialAllowsButton(engine::SceneObject& button) const = 0;
};

}  // namespace ZarizadirEzoder
