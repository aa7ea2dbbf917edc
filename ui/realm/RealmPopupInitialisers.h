#pragma once
// What the realm interface's ordered popups hand to the panels they open:
// the master whose completion is celebrated, the king's path stage whose
// choices are offered. The panels read them when they set themselves up.
#include <cstdint>

#include "tuning/MasterType.h"
#include "ui/framework/GamePanelInitialiser.h"
#include "ui/panels/PanelInitialisers.h"

namespace ZarizadirEzoder {

// Hands itself to the panel's SetupFrom, as the manager's own records do.
class MastersCompleteInitialiser : public PanelSetupInitialiser {
 public:
  explicit MastersCompleteInitialiser(::MasterType master) : Master(master) {}
  const ::MasterType Master;
};

class KingsPathInitialiser : public GamePanelInitialiser {
 public:
  explicit KingsPathInitialiser(int32_t stage) : Stage(stage) {}
  const int32_t Stage;
};

}  // namespace ZarizadirEzoder
