/*
 * Registers TutorialButton as an engine component with FlashingButton as its base.
 */
#include "tutorial/client/TutorialButton.h"

#include "engine/core/registry.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(TutorialButton, "TutorialButton", FlashingButton);

}  // namespace ZarizadirEzoder
