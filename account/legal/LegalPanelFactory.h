#pragma once
// The legal panels that the interface framework offers in every scene with
// panels: the terms-of-service and the accept-conditions panels, made for
// the base panel manager.
#include <memory>

#include "ui/framework/SharedPanelFactory.h"

namespace ZarizadirEzoder {

class LegalPanelFactory final : public ISharedPanelFactory {
 public:
  // The terms-of-service or the accept-conditions panel; none for every
  // other type.
  std::unique_ptr<GamePanel> CreateSharedPanel(GamePanelType type, PanelManager& manager) override;
};

}  // namespace ZarizadirEzoder
