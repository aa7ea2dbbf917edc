#pragma once
// The widget toolkit as the client shell asks for it: the interface scale
// of the scene-object helpers, the fall-through receiver, the interface
// root's heights and the pointer state of the event being dispatched.
#include "shell/ClientServices.h"

namespace ZarizadirEzoder {

class InterfaceToolkit final : public IInterfaceToolkit {
 public:
  // The next interface scale is computed anew (VistraHelpers).
  void ResetUIScale() override;
  void SetFallThroughReceiver(engine::SceneObject& receiver) override;
  // Minimum, maximum and manual height of the root's toolkit root.
  void FixUIRootHeight(engine::Transform& uiRoot, int height) override;
  std::optional<float> UIRootActiveHeight(engine::Transform& uiRoot) override;
  PointerState CurrentPointer() override;
  // Unlocalised until the realm's interface manager supplies its own.
  std::string FormatTimePartial(float seconds, TimeHelpers::TimeFormat format) override;
};

}  // namespace ZarizadirEzoder
