#include "app/Services.h"

#include <memory>

#include "realm/client/RealmSceneServices.h"
#include "realm/display/RealmDisplayFactory.h"
#include "shell/ClientServices.h"
#include "shell/EngineRenderTexture.h"
#include "ui/framework/InterfaceToolkit.h"

namespace ZarizadirEzoder {

void InstallServices(bool rendererAttached) {
  ClientServices& client = ClientServices::Get();
  client.Transport.Install(std::make_unique<WebRequestTransport>());
  client.Toolkit.Install(std::make_unique<InterfaceToolkit>());
  if (rendererAttached) client.Graphics.Install(std::make_unique<EngineGraphicsDevice>());

  RealmSceneServices& realm = RealmSceneServices::Get();
  realm.Displays.Install(std::make_unique<RealmDisplayFactory>());
}

}  // namespace ZarizadirEzoder
