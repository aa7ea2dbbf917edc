#pragma once
// The layers of the interface's camera ("UIRoot" / "UICamera"): the one
// whose widgets take touches, and the ones it draws. The panel managers put
// an overlay panel above the normal interface with these. Without the root
// or its camera nothing happens. A layer name the project does not know
// stands for the last layer bit (31).
#include <string_view>

namespace ZarizadirEzoder {

class UICameraLayers {
 public:
  // Only widgets on this layer take touches.
  static void InputLayer(std::string_view layerName);
  // Only this layer is drawn.
  static void VisibleLayer(std::string_view layerName);
  static void AddVisibleLayer(std::string_view layerName);
  static void RemoveVisibleLayer(std::string_view layerName);
};

}  // namespace ZarizadirEzoder
