#pragma once
// The one place where the client's layers are wired: every service a lower
// floor declares and a higher one implements is installed here at start-up.

namespace ZarizadirEzoder {

// Installs the services; the graphics device only when the renderer is
// attached to the application's window.
void InstallServices(bool rendererAttached);

}  // namespace ZarizadirEzoder
