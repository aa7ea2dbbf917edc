#pragma once
// The realm scene's panels: the realm's panel manager, and the part of the
// realm interface's frame that drives it (the panel frame step, then the
// advisor strips; realm updates passed on after every batch of server
// messages). The realm's camera, pickups, displays and the rest of its
// interface manager are other parts of the interface and are not made here.
#include "realm/client/RealmSceneServices.h"
#include "tests/support/null_realm_scene.h"

namespace ZarizadirEzoder {

class GamePanelManager;

class RealmPanelsDriver : public test_support::NullRealmInterfaceManager {
 public:
  void SetPanels(GamePanelManager* panels) { m_panels = panels; }
  void FrameStepUpdate(float deltaGameTime, bool blockingMessagePending) override;
  void PostRealmDeserialization(int32_t ackId, bool first) override;

 private:
  GamePanelManager* m_panels = nullptr;
};

class RealmPanelsFactory : public IRealmInterfaceFactory {
 public:
  ClientRealmSceneParts CreateSceneParts(RealmSceneContext& context, ClientRealmState& state) override;
};

}  // namespace ZarizadirEzoder
