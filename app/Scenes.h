#pragma once
// The scenes the client builds by code rather than from a scene file.

namespace ZarizadirEzoder {

// The realm scene under the client's realm scene name, unless a scene file
// of that name exists.
void RegisterScenes();

}  // namespace ZarizadirEzoder
