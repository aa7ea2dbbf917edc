#pragma once
// What the client realm state asks of the scene around it: the realm scene
// controller (order channel, clock, tuning, season change, registration and
// shop), the realm interface (messages, panels, the top panel's resource
// texts) and the display side (rebuilding displays after a state stream,
// the readers of the sections that belong to the displays). Every operation
// is pure: a scene answers all of them. A realm state without services runs
// headless on the realm's own readers below.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <tsl/ordered_set.h>

#include "realm/client/ClientRealmStateSerializationToken.h"
#include "ui/framework/GamePanelType.h"
#include "base/FormatError.h"
#include "tuning/CurrencyType.h"
#include "tuning/MasterType.h"
#include "tuning/ResourceType.h"
#include "tuning/SeasonType.h"

class TextReader;

namespace VorudizovEdade {
class GridCell;
class SharedHuntingPrey;
}

namespace ZarizadirEzoder {

class ClientContextualAdvisor;
class IRealmCamera;
class IRealmDisplays;
class IRealmInterfaceManager;
class IRealmPanelManager;
class IRealmPickups;
class IRealmTutorialRunner;
class ClientRealmState;
class ClientRealmUISetup;
class LanguageManager;
class ClientRealmTuning;
class ClientRealmTutorial;
class IRealmShop;

class ClientRealmServices {
 public:
  using CellSet = tsl::ordered_set<VorudizovEdade::GridCell*>;

  virtual ~ClientRealmServices() = default;

  // ---- the realm scene controller ----
  // Hands one order line to the acknowledged message channel; the number the
  // channel gave it, none when no channel numbers it.
  virtual std::optional<int32_t> SendClientMessage(const std::string& line) = 0;
  // Seconds of real time since the realm message was read.
  virtual float TimeSinceConnect() const = 0;
  virtual const ClientRealmTuning* Tuning() const = 0;
  virtual bool UnlockContent() const = 0;
  // The state stream named another season: the season change starts.
  virtual void SetSeason(SeasonType season) = 0;
  virtual void SetIsRegistered(bool registered) = 0;
  // The shop's currency and transaction state from the state stream.
  virtual void SetShopCurrency(CurrencyType currency) = 0;
  virtual void UpdateShopTransactionState(bool inProgress, bool authorised, bool starterPackUsed) = 0;
  // The realm scene's shop, for the shop panels; none without one.
  virtual IRealmShop* Shop() const { return nullptr; }
  // The realm scene reloads at its next scene gate (on the session now set).
  virtual void SetReloadRealm() = 0;
  virtual bool HasBlockingPendingOrder() const = 0;
  // The found duel's announcement is over: the duel's battle scene loads.
  virtual void LoadPvPBattleLevel() = 0;
  // The player's graphics quality option (0: the lowest).
  virtual int32_t QualityOptionIndex() const = 0;
  // The signed-in user name.
  virtual std::string UserName() const = 0;
  // The controller holds a cross-dissolve screen texture (a season change is fading).
  virtual bool HasCrossDissolveTexture() const = 0;
  // The held finger cell and its seconds held; none with 0 without a controller.
  virtual VorudizovEdade::GridCell* FingerHeldCell(float& secondsHeld) const = 0;
  virtual void ClearFingerHeldCell() = 0;

  // ---- the scene's parts; none while they are not there ----
  virtual IRealmCamera* RealmCamera() const = 0;
  virtual IRealmInterfaceManager* InterfaceManager() const = 0;
  virtual IRealmPanelManager* PanelManager() const = 0;
  virtual IRealmPickups* Pickups() const = 0;
  virtual IRealmDisplays* Displays() const = 0;
  virtual IRealmTutorialRunner* TutorialRunner() const = 0;
  // The realm interface settings; none before they are loaded.
  virtual const ClientRealmUISetup* RealmUISettings() const = 0;

  // ---- the realm interface ----
  // The interface's language; null reads the English texts.
  virtual const LanguageManager* Texts() const = 0;
  // A master's name and flavour text as the masters panels write them.
  virtual std::string MasterName(::MasterType master) const = 0;
  virtual std::string MasterFlavourText(::MasterType master) const = 0;
  // A message for the player (the capped-resource warning, a refused name).
  virtual void ShowMessage(const std::string& text) = 0;
  // The message bar with its options (overlay: above the overlay panels;
  // extra seconds on screen; numbers shortened). Without a message bar of its
  // own a scene shows the plain text (ShowMessage).
  virtual void ShowMessageBarText(const std::string& text, bool overlay, float extraTime,
                                  bool truncateNumbers) = 0;
  // The live-operations message bar.
  virtual void ShowLiveOpsMessage(const std::string& text, bool overlay, float extraTime,
                                  bool truncateNumbers) = 0;
  // The application's crest textures and the raider boats' sails follow a
  // new crest.
  virtual void OnCrestChanged() = 0;
  virtual void SetTopPanelResource(ResourceType type, int32_t amount) = 0;
  // True when the panel was shown.
  virtual bool TryShowPanel(GamePanelType type) = 0;
  // The records group is on screen showing its friends tab.
  virtual bool IsRecordsGroupShowingFriends() const = 0;
  virtual void UpdateUserAvatar() = 0;
  virtual void PostRealmDeserialization(int32_t ackId, bool first) = 0;

  // ---- displays ----
  // After a stream's sections: rebuild the structure and herd displays of
  // the changed cells (and the dirty ones), refresh the selection and the
  // cell panel. The cells rebuilt are added to the set.
  virtual void OnRealmStateRead(ClientRealmState& state, CellSet& changedCells) = 0;
  // The region section changed the cell locks.
  virtual void OnCellLocksUpdated() = 0;

  // ---- readers owned by the scene's subsystems ----
  // The tutorial kept while streams carry the tutorial section.
  virtual std::unique_ptr<ClientRealmTutorial> CreateTutorial(ClientRealmState& state) = 0;
  // One prey spawn of the hunting section, read from the stream.
  virtual std::unique_ptr<VorudizovEdade::SharedHuntingPrey> CreateHuntingPrey(TextReader& reader,
                                                                               ClientRealmState& state) = 0;
  // The contextual advisor of a normal realm; none in an outpost.
  virtual ClientContextualAdvisor* ContextualAdvisor() const = 0;
  // The sections whose records live with the scene's subsystems: "G" (the
  // pickups: to the scene's pickups, read and dropped without them), "L"
  // (the realm's crafting manager, read and dropped in an outpost) and "g"
  // (the advisor's events: to the advisor, read and dropped without one).
  // While validateOnly is set the reader only reads and checks (the state is
  // then the scratch state of the checking reading) and the scene hears
  // nothing. A malformed section is a FormatError.
  virtual void ReadSection(VorudizovEdade::ClientRealmStateSerializationToken token, TextReader& reader,
                           ClientRealmState& state, bool validateOnly) = 0;

  // ---- the realm's own readers, for services whose scene brings none ----
  // The realm state's own tutorial.
  static std::unique_ptr<ClientRealmTutorial> StateTutorial(ClientRealmState& state);
  // A prey spawn without a display: its hunt values come from the hunting
  // system's tuning of its kind.
  static std::unique_ptr<VorudizovEdade::SharedHuntingPrey> HeadlessHuntingPrey(TextReader& reader,
                                                                                ClientRealmState& state);
  // The sections of ReadSection, read into the advisor and the pickups
  // given (none: read, checked and dropped); the crafting section goes to
  // the state's crafting manager.
  static void ReadStateSection(VorudizovEdade::ClientRealmStateSerializationToken token, TextReader& reader,
                               ClientRealmState& state, bool validateOnly, ClientContextualAdvisor* advisor,
                               IRealmPickups* pickups);
};

}  // namespace ZarizadirEzoder
