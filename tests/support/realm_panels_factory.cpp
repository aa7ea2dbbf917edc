/*
 * Builds a panel manager and the driver that steps it, each holding a plain pointer to the other,
 * and hands both to the scene as owned parts.
 */
#include "tests/support/realm_panels_factory.h"

#include <memory>

#include "realm/client/RealmSceneContext.h"
#include "ui/panels/GamePanelManager.h"

namespace ZarizadirEzoder {

void RealmPanelsDriver::FrameStepUpdate(float deltaGameTime, bool) {
  if (!m_panels) return;
  m_panels->FrameStepUpdate(deltaGameTime);
  m_panels->UpdateAdvisorPanel();
}

void RealmPanelsDriver::PostRealmDeserialization(int32_t ackId, bool first) {
  if (m_panels) m_panels->PostRealmDeserialization(ackId, first);
}

ClientRealmSceneParts RealmPanelsFactory::CreateSceneParts(RealmSceneContext& context,
                                                           ClientRealmState& state) {
  ClientRealmSceneParts parts;
  auto driver = std::make_unique<RealmPanelsDriver>();
  auto panels = std::make_unique<GamePanelManager>(driver.get(), &context.Realm(), &state);
  // The manager's constructor needs the driver, so this link is set second; moving the two owners
  // afterwards leaves both addresses unchanged.
  driver->SetPanels(panels.get());
  parts.InterfaceManager = std::move(driver);
  parts.PanelManager = std::move(panels);
  return parts;
}

}  // namespace ZarizadirEzoder
