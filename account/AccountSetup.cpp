/*
 * Loads the packaged prefab and hands out a copy of its component's settings, or none when
 * resources are not initialized, the prefab fails to load or it lacks the component.
 */
#include "account/AccountSetup.h"

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(AccountSetup, "AccountSetup", engine::Component);

std::optional<AccountSettings> AccountSetup::Packaged() {
  if (engine::Resources::initialized())
    if (auto prefab = engine::Resources::load<engine::Prefab>(ResourceName))
      if (const AccountSetup* setup = prefab->get_component<AccountSetup>()) return setup->Settings;
  // The flag lasts for the whole run, so repeated calls log once.
  static bool reported = false;
  if (!reported) {
    reported = true;
    engine::log::error(
        "The account settings \"{}\" are missing: user names are not stored and no attribution "
        "event is sent",
        ResourceName);
  }
  return std::nullopt;
}

}  // namespace ZarizadirEzoder
