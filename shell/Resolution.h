#pragma once
// The screen resolutions the player can choose from.
#include <vector>

#include "engine/core/screen.h"

namespace ZarizadirEzoder {

class Resolution {
 public:
  // The resolutions the screen offers, in the platform's order.
  static const std::vector<engine::Resolution>& ResolutionInfos();
  // Inside the list, and at least 1024 pixels wide or 720 high.
  static bool IsValidResolution(int resolutionIndex);
  // Switches the screen to that resolution and full-screen state; ignored for
  // an index outside the list or when the screen is already in that state.
  static void SetResolution(int resolutionIndex, bool fullScreen);
};

}  // namespace ZarizadirEzoder
