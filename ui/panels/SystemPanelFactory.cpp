/*
 * Makes the game menu, options, resolution confirmation and credits panels, and prepares panels
 * for use outside a realm. Both methods try their own types first and pass the rest to the wrapped
 * factory, so factories can be chained.
 */
#include "ui/panels/SystemPanelFactory.h"

#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "shell/Client.h"
#include "ui/framework/PanelManager.h"
#include "ui/panels/GameCreditsPanel.h"
#include "ui/panels/GameMenuPanel.h"
#include "ui/panels/GameOptionsPanel.h"

namespace ZarizadirEzoder {

SystemPanelFactory::SystemPanelFactory(std::unique_ptr<ISharedPanelFactory> others) : m_others(std::move(others)) {}

std::unique_ptr<GamePanel> SystemPanelFactory::CreateSharedPanel(GamePanelType type, PanelManager& manager) {
  switch (type) {
    case GamePanelType::GameMenuPanel:
      return std::make_unique<GameMenuPanel>(manager);
    case GamePanelType::GameOptionsPanel:
      return std::make_unique<GameOptionsPanel>(manager);
    case GamePanelType::ConfirmResolutionPanel:
      return std::make_unique<ConfirmResolutionPanel>(manager);
    case GamePanelType::GameCreditsPanel: {
      // The manager's own textures are preferred; the client's crest textures stand in when it has
      // none.
      DynamicTextureManager* textures = manager.DynamicTextures();
      return std::make_unique<GameCreditsPanel>(manager, textures ? textures : &Client::Instance().CrestTextures());
    }
    default:
      // With no wrapped factory an unlisted type gives null, so callers have to test the result.
      return m_others ? m_others->CreateSharedPanel(type, manager) : nullptr;
  }
}

// The panel's runtime type picks the setup; a panel that matches no cast and has no wrapped
// factory behind it is left untouched.
void SystemPanelFactory::SetupOutsideRealm(GamePanel& panel) {
  if (auto* menu = dynamic_cast<GameMenuPanel*>(&panel))
    menu->Setup(false, false);
  else if (auto* options = dynamic_cast<GameOptionsPanel*>(&panel))
    options->Setup();
  else if (auto* confirm = dynamic_cast<ConfirmResolutionPanel*>(&panel))
    confirm->Setup();
  else if (m_others)
    m_others->SetupOutsideRealm(panel);
}

}  // namespace ZarizadirEzoder
