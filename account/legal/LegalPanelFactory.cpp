/*
 * Makes a new panel bound to the caller's manager for the two legal types; null tells the caller
 * that the type is not handled here.
 */
#include "account/legal/LegalPanelFactory.h"

#include "account/legal/TermsOfServicePanel.h"

namespace ZarizadirEzoder {

std::unique_ptr<GamePanel> LegalPanelFactory::CreateSharedPanel(GamePanelType type, PanelManager& manager) {
  if (type == GamePanelType::TermsOfServicePanel) return std::make_unique<TermsOfServicePanel>(manager);
  if (type == GamePanelType::AcceptConditionsPanel) return std::make_unique<AcceptConditionsPanel>(manager);
  return nullptr;
}

}  // namespace ZarizadirEzoder
