#pragma once
// What the realm scene controller needs of layers above it and of the
// platform: the client grid class of the display layer (made through a
// factory the display layer or the application fills at start-up), the
// transport's connection state, the clock, and the controller-level
// parts built elsewhere (login-server client, shop, realm renderer, realm
// sound, creature sprite batches, legal updater, the scene's camera,
// interface, panels, pickups and displays). An empty hook means "not there":
// the controller then does without (no grid factory is an error at the realm
// layout, because the state stream's grid section needs it). Every interface
// below does nothing by default.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "realm/client/IRealmCamera.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/IRealmPickups.h"
#include "realm/client/IRealmTutorialRunner.h"
#include "text/LocalizedStringID.h"
#include "tuning/SeasonType.h"

namespace VorudizovEdade {
class HexGrid;
class RegionGrid;
}  // namespace VorudizovEdade

namespace ZarizadirEzoder {

class ClientRealm;
class ClientRealmState;
class IRealmModelLoader;

// ---- login server ---------------------------------------------------------------

// The login client's operations, as far as the realm scene tells them apart.
#define ZARIZADIR_LOGIN_OPERATION_TYPE_VALUES(V, A) A(None, 0) A(RefreshSession, 10)
ENGINE_ENUM(LoginOperationType, int32_t, ZARIZADIR_LOGIN_OPERATION_TYPE_VALUES)

// One finished call of the login server.
struct LoginResult {
  // 0 for success.
  int32_t Result = 0;
  LoginOperationType LastOperation = LoginOperationType::None;
  // The server's text on success (key lines such as "BATTLE_BOX=...").
  std::string ReturnValue;
  // The error texts in the player's language, and the first error's text id.
  std::vector<std::string> ErrorTexts;
  LocalizedStringID FirstError = LocalizedStringID::None;
  // The error texts joined by ", ".
  std::string ErrorMessage() const {
    std::string joined;
    for (const std::string& text : ErrorTexts) {
      if (!joined.empty()) joined += ", ";
      joined += text;
    }
    return joined;
  }
};

// The client of the login server. Calls run in the background; their
// results wait in one slot until Update hands them out, each once.
class IRealmLoginClient {
 public:
  virtual ~IRealmLoginClient() = default;
  virtual std::optional<LoginResult> Update() { return std::nullopt; }
  // Success: "REALM_BOX=", "SESSION=", "REALMID=", "GUID=" and "_SESSION=" lines.
  virtual void RefreshSession(const std::string& /*sessionId*/) {}
  // Success: a "BATTLE_BOX=" line.
  virtual void GetBattleServerAddress(const std::string& /*sessionId*/) {}
};

// ---- the controller's other parts -----------------------------------------------------

// The platform's shop.
class IRealmShop {
 public:
  virtual ~IRealmShop() = default;
  virtual void Update(float /*seconds*/) {}
  // The shop's information for the Connect order.
  virtual std::string ClientShopInfo() const { return {}; }
  // The realm server's answers about a store transaction.
  virtual void OnServerCompletedTransaction(ClientRealmState& /*state*/, const std::string& /*result*/) {}
  virtual void FinalizeTransaction() {}
  virtual void OnPayloadReceived(const std::string& /*payload*/) {}
};

// The realm renderer, made by the first season the realm state reports.
class IRealmRenderer {
 public:
  virtual ~IRealmRenderer() = default;
  virtual void FrameStep() {}
  virtual void Destroy() {}
};

// The realm's audio driver, made with the realm layout.
class IRealmSound {
 public:
  virtual ~IRealmSound() = default;
  virtual void Update(float /*seconds*/) {}
  virtual void Release() {}
};

// The batched sprites of one creature model set, rebuilt once per frame.
class IRealmCreatureSprites {
 public:
  virtual ~IRealmCreatureSprites() = default;
  virtual void Update() {}
  virtual void Destroy() {}
};

// The automatic acceptance of the current legal documents for a user.
class ILegalServiceUpdater {
 public:
  virtual ~ILegalServiceUpdater() = default;
  // Calls finished once done.
  virtual void AutomaticUpdateLegalDocumentation(const std::string& /*userId*/, std::function<void()> finished) {
    if (finished) finished();
  }
  // Removes the updater's scene object.
  virtual void Destroy() {}
};

// The scene's parts above the realm layer, made once the realm layout has
// created the realm state; any of them may be missing. The realm state
// reaches them through its services.
struct ClientRealmSceneParts {
  std::unique_ptr<IRealmCamera> Camera;
  std::unique_ptr<IRealmInterfaceManager> InterfaceManager;
  std::unique_ptr<IRealmPanelManager> PanelManager;
  std::unique_ptr<IRealmPickups> Pickups;
  std::unique_ptr<IRealmDisplays> Displays;
  std::unique_ptr<IRealmTutorialRunner> TutorialRunner;
};

// The creature model sets the two sprite batches draw.
inline constexpr std::string_view kCreaturePeopleModelSet = "Realm/ClientCreaturePeopleSettings";
inline constexpr std::string_view kCreatureAnimalsModelSet = "Realm/ClientCreatureAnimalsSettings";

struct ClientRealmHooks {
  // The client grid: cell counts and the region grid it files its cells in.
  // The grid must read the state stream's grid section
  // (VorudizovEdade::GridSectionReader).
  std::function<std::unique_ptr<VorudizovEdade::HexGrid>(int32_t cellCountX, int32_t cellCountY,
                                                          VorudizovEdade::RegionGrid& regionGrid)>
      CreateGrid;
  // Whether the pooled connection for the url exists and is connected
  // (default: the process-wide pool).
  std::function<bool(const std::string& url)> IsConnected;
  // Drops the pooled connection of "host:port" (default: the process-wide pool).
  std::function<void(const std::string& hostAndPort)> Disconnect;
  // Seconds since 1970-01-01 UTC with fractions (default: the system clock).
  std::function<double()> Now;
  // ---- the controller's parts (none: an inert login client and renderer, no shop,
  // no sound, no sprite batches, no legal updater, no scene parts)
  std::function<std::shared_ptr<IRealmLoginClient>()> CreateLoginClient;
  std::function<std::unique_ptr<IRealmShop>(ClientRealm& realm, const std::string& languageCode)> CreateShop;
  std::function<std::unique_ptr<IRealmRenderer>(ClientRealm& realm, SeasonType season)> CreateRenderer;
  std::function<std::unique_ptr<IRealmSound>(ClientRealm& realm)> CreateSound;
  std::function<std::unique_ptr<IRealmCreatureSprites>(std::string_view modelSet, std::string_view shader)>
      CreateCreatureSprites;
  // The display layer's on-demand model loaders of the ruined towns (kind
  // "Town") and buildings (kind "Structures") for a folder; none: no loader.
  std::function<std::unique_ptr<IRealmModelLoader>(std::string_view kind, const std::string& folder)>
      CreateModelLoader;
  // Instantiates "Legal/LegalServiceUpdaters".
  std::function<std::unique_ptr<ILegalServiceUpdater>()> CreateLegalServiceUpdater;
  std::function<ClientRealmSceneParts(ClientRealm& realm, ClientRealmState& state)> CreateSceneParts;
  // The season's per-frame work: the cross-dissolve, then a pending season change.
  std::function<void(ClientRealm& realm, float deltaRealtime)> SeasonFrameStep;
  // Starts install attribution (in a Normal realm, once it is drawn).
  std::function<void()> StartInstallAttribution;
  // The login scene's flag that the player logged out in the realm.
  std::function<void()> SetLoggedOutInRealm;
  // Unloads the engine's unused assets (default: the engine's resources).
  std::function<void()> UnloadUnusedAssets;

  static ClientRealmHooks& Get();
  // Every hook back to its default (tests).
  static void Reset();
};

}  // namespace ZarizadirEzoder
