/*
 * Registers Skybox under the name "Skybox" as a kind of Behaviour.
 */
#include "engine/render/skybox.h"

namespace engine {

ENGINE_COMPONENT(Skybox, "Skybox", Behaviour);

}  // namespace engine
