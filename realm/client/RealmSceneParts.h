#pragma once
// The parts of the realm scene controller that layers above it make: the
// login-server client, the shop, the realm renderer, the realm sound, the
// creature sprite batches, the legal updater and the scene's camera,
// interface, panels, pickups and displays. The services that make them are
// in RealmSceneServices.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_set.h>

#include "engine/core/enum_names.h"
#include "realm/client/IRealmCamera.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/IRealmPickups.h"
#include "realm/client/IRealmTutorialRunner.h"
#include "text/LocalizedStringID.h"
#include "tuning/CurrencyType.h"
#include "tuning/SeasonType.h"

namespace engine {
class Light;
}

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class ClientRealmState;
struct ShopTransactionResult;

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
  virtual std::optional<LoginResult> Update() = 0;
  // Success: "REALM_BOX=", "SESSION=", "REALMID=", "GUID=" and "_SESSION=" lines.
  virtual void RefreshSession(const std::string& sessionId) = 0;
  // Success: a "BATTLE_BOX=" line.
  virtual void GetBattleServerAddress(const std::string& sessionId) = 0;
};

// ---- the controller's other parts -----------------------------------------------------

// The platform's shop.
class IRealmShop {
 public:
  virtual ~IRealmShop() = default;
  virtual void Update(float seconds) = 0;
  // The shop's information for the Connect order.
  virtual std::string ClientShopInfo() const = 0;
  // The realm server's answers about a store transaction.
  // None when the server reported no record.
  virtual void OnServerCompletedTransaction(ClientRealmState& state, const ShopTransactionResult* result) = 0;
  virtual void FinalizeTransaction() = 0;
  virtual void OnPayloadReceived(const std::string& payload) = 0;
  // The currency the realm server names (the realm layout, the state
  // stream); never None.
  virtual void SetCurrency(CurrencyType currency) = 0;
  // The state stream's shop state: a transaction is under way (authorised
  // or not), and whether the starter pack was used.
  virtual void UpdateTransactionState(bool inProgress, bool authorised, bool starterPackUsed) = 0;
};

// The realm renderer, made by the first season the realm state reports.
class IRealmRenderer {
 public:
  using CellSet = tsl::ordered_set<VorudizovEdade::GridCell*>;

  virtual ~IRealmRenderer() = default;
  virtual void FrameStep() = 0;
  virtual void Destroy() = 0;
  // After a realm-state stream, with the cells it changed.
  virtual void Update(const CellSet* changedCells) = 0;
  // Late in the realm state's frame: the flagged scenery of every section.
  virtual void UpdateDirtyBatches() = 0;
  // The region section changed the cell locks.
  virtual void OnCellLocksUpdated() = 0;
  // The open area changed: the cloud bank follows it.
  virtual void RegenerateClouds() = 0;
  // A season change: what depends on the season is torn down, then built
  // anew for the new season's light.
  virtual void ClearSeason() = 0;
  virtual void ChangeSeason(engine::Light* light) = 0;
};

// The realm's audio driver, made with the realm layout.
class IRealmSound {
 public:
  virtual ~IRealmSound() = default;
  virtual void Update(float seconds) = 0;
  virtual void Release() = 0;
};

// The batched sprites of one creature model set, rebuilt once per frame.
class IRealmCreatureSprites {
 public:
  virtual ~IRealmCreatureSprites() = default;
  virtual void Update() = 0;
  virtual void Destroy() = 0;

  // ---- what the sprite-drawn creatures hand it ----
  // One creature to draw this frame: the model's animation at the time, at
  // the position with the heading (degrees about the vertical axis).
  struct CreatureSprite {
    std::string Model;
    std::string Animation;
    bool Shadow = true;
    engine::Color Colour1 = engine::Color::white();
    engine::Color Colour2 = engine::Color::white();
    engine::Vector3 Position;
    float Heading = 0.0f;
    float AnimationTime = 0.0f;
    float Scale = 1.0f;
  };
  virtual void Add(const CreatureSprite& sprite) = 0;
  // Seconds of the model's animation; 0 when it has none of that name.
  virtual float GetAnimationLength(const std::string& model, const std::string& animation) const = 0;
  virtual bool HasAnimation(const std::string& model, const std::string& animation) const = 0;
  // A tint drawn for one creature of the model.
  virtual engine::Color GetColor(const std::string& model) = 0;
};

// The automatic acceptance of the current legal documents for a user.
class ILegalServiceUpdater {
 public:
  virtual ~ILegalServiceUpdater() = default;
  // Calls finished once done.
  virtual void AutomaticUpdateLegalDocumentation(const std::string& userId,
                                                 std::function<void()> finished) = 0;
  // Removes the updater's scene object.
  virtual void Destroy() = 0;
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

}  // namespace ZarizadirEzoder
