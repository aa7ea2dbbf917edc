#pragma once
// The shared panels of the system menus for every panel manager that makes
// them through the base (the login scene's): the game menu, the options
// dialog, the resolution confirmation and the credits. Every other type is
// asked of the factory it wraps (the legal panels).
#include <memory>

#include "ui/framework/SharedPanelFactory.h"

namespace ZarizadirEzoder {

class SystemPanelFactory final : public ISharedPanelFactory {
 public:
  explicit SystemPanelFactory(std::unique_ptr<ISharedPanelFactory> others);
  std::unique_ptr<GamePanel> CreateSharedPanel(GamePanelType type, PanelManager& manager) override;
  void SetupOutsideRealm(GamePanel& panel) override;

 private:
  std::unique_ptr<ISharedPanelFactory> m_others;
};

}  // namespace ZarizadirEzoder
