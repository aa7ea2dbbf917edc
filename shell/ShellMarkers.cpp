/*
 * Registers the marker components with the engine under their string names, the ClientDebug types
 * as engine::Component and the others as engine::Behaviour. Dynasty has no engine base and is not
 * registered here.
 */
#include "shell/ShellMarkers.h"

#include "engine/core/registry.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(ClientDebugExpSet, "ClientDebugExpSet", engine::Component);
ENGINE_COMPONENT(ClientDebugLevelSet, "ClientDebugLevelSet", engine::Component);
ENGINE_COMPONENT(ClientDebugSearch, "ClientDebugSearch", engine::Component);
ENGINE_COMPONENT(ClientDebugResourceSet, "ClientDebugResourceSet", engine::Component);
ENGINE_COMPONENT(ClientDebugWorkersSet, "ClientDebugWorkersSet", engine::Component);
ENGINE_COMPONENT(EditMenu, "EditMenu", engine::Behaviour);
ENGINE_COMPONENT(ClientPackage, "ClientPackage", engine::Behaviour);
ENGINE_COMPONENT(ButtonSeason, "ButtonSeason", engine::Behaviour);

}  // namespace ZarizadirEzoder
