#pragma once
// The panels that every scene with panels offers but whose classes live above
// the interface framework (the terms-of-service panel of the legal
// consent; the game menu, options, resolution confirmation and credits).
// The base panel manager finds them through the one factory the
// application installs at start-up (PanelManager::SharedPanels()).
#include <memory>

#include "ui/framework/GamePanel.h"
#include "ui/framework/GamePanelType.h"

namespace ZarizadirEzoder {

class PanelManager;

class ISharedPanelFactory {
 public:
  virtual ~ISharedPanelFactory() = default;
  // The panel object of the type's class for the manager; none for a type
  // this factory makes no panel for.
  virtual std::unique_ptr<GamePanel> CreateSharedPanel(GamePanelType type, PanelManager& manager) = 0;
  // Sets a panel this factory made up for a showing outside the realm,
  // where no initialiser of the realm's manager runs: the game menu without
  // its register and log-out buttons, the options from the client's
  // options, the resolution confirmation's countdown started again. Other
  // panels are left as they are.
  virtual void SetupOutsideRealm(GamePanel& /*panel*/) {}
};

}  // namespace ZarizadirEzoder
