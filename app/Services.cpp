#include "app/Services.h"

#include <memory>

#include "account/legal/BootGameLegals.h"
#include "account/legal/LegalPanelFactory.h"
#include "account/login/ProfileLoginAccount.h"
#include "app/RealmAccountServices.h"
#include "audio/BattleSound.h"
#include "audio/RealmSound.h"
#include "audio/SoundFacade.h"
#include "battle/client/BattleSceneServices.h"
#include "battle/view/BattlefieldViewFactory.h"
#include "net/WebRequest.h"
#include "realm/client/ActiveRealm.h"
#include "realm/client/ClientShop.h"
#include "realm/client/RealmSceneServices.h"
#include "realm/display/RealmDisplayFactory.h"
#include "render/terrain/RealmSceneRendering.h"
#include "render/terrain/TerrainMasterGridFactory.h"
#include "shell/ClientServices.h"
#include "shell/CrestGenerator.h"
#include "shell/EngineRenderTexture.h"
#include "shell/LoadingPanel.h"
#include "shell/PortraitGenerator.h"
#include "ui/framework/InterfaceToolkit.h"
#include "ui/framework/PanelManager.h"
#include "ui/panels/SystemPanelFactory.h"
#include "ui/realm/RealmInterfaceFactory.h"

namespace ZarizadirEzoder {

void InstallServices(bool rendererAttached) {
  ClientServices& client = ClientServices::Get();
  client.Transport.Install(std::make_unique<WebRequestTransport>());
  // The game-server pool builds its TLS trust (and logs it) now, at start.
  WebRequest::Pool();
  client.Toolkit.Install(std::make_unique<InterfaceToolkit>());
  if (rendererAttached) client.Graphics.Install(std::make_unique<EngineGraphicsDevice>());
  client.Account.Install(std::make_unique<ProfileLoginAccount>());
  client.Sound.Install(std::make_unique<SoundFacade>());
  client.ActiveRealm.Install(std::make_unique<RealmActiveRealm>());
  // The loading overlay and the scenes' message bars.
  client.Overlays.Install(std::make_unique<ShellOverlays>());
  // The heraldry: crests, the realm flag and portraits.
  client.Crests.Install(std::make_unique<CrestGenerator>());
  client.Portraits.Install(std::make_unique<PortraitGenerator>());

  RealmSceneServices& realm = RealmSceneServices::Get();
  realm.Displays.Install(std::make_unique<RealmDisplayFactory>(std::make_unique<TerrainMasterGridFactory>()));
  realm.Account.Install(std::make_unique<RealmAccountServices>());
  realm.InstallAttribution.Install(std::make_unique<TrakoraInstallAttribution>());
  realm.Interface.Install(std::make_unique<RealmInterfaceFactory>());

  // The boot scene of device consent ("LegalServiceCheck").
  RegisterLegalScenes();
  // The game menu, options, credits and terms-of-service panels that every
  // panel manager offers.
  PanelManager::SharedPanels().Install(std::make_unique<SystemPanelFactory>(std::make_unique<LegalPanelFactory>()));
  // The realm renderer and the realm camera.
  realm.Rendering.Install(std::make_unique<RealmSceneRendering>());

  // The battlefield view of the battle scenes.
  BattleSceneServices::Get().View.Install(std::make_unique<BattlefieldViewFactory>());
  // The realm's sound driver.
  realm.Sound.Install(std::make_unique<RealmSoundFactory>());
  // No store on this platform: the shop that lets the realm server run purchases.
  realm.Shop.Install(std::make_unique<ClientShopFactory>());
  // The battle's sound driver.
  BattleSceneServices::Get().Sound.Install(std::make_unique<BattleSoundFactory>());
}

}  // namespace ZarizadirEzoder
