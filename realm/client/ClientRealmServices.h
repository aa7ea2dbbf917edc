#pragma once
// What the client realm state asks of the scene around it: the realm scene
// controller (order channel, clock, tuning, season change, registration and
// shop), the realm interface (messages, panels, the top panel's resource
// texts) and the display side (rebuilding displays after a state stream,
// the readers of the sections that belong to the displays). Every answer has
// a default, so a realm state runs headless with no scene at all.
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

class ClientRealmServices {
 public:
  using CellSet = tsl::ordered_set<VorudizovEdade::GridCell*>;

  virtual ~ClientRealmServices() = default;

  // ---- the realm scene controller ----
  // Hands one order line to the acknowledged message channel; the number the
  // channel gave it, none when no channel numbers it.
  virtual std::optional<int32_t> SendClientMessage(const std::string& /*line*/) { return std::nullopt; }
  // Seconds of real time since the realm message was read.
  virtual float TimeSinceConnect() const { return 0.0f; }
  virtual const ClientRealmTuning* Tuning() const { return nullptr; }
  virtual bool UnlockContent() const { return false; }
  // The state stream named another season: the season change starts.
  virtual void SetSeason(SeasonType /*season*/) {}
  virtual void SetIsRegistered(bool /*registered*/) {}
  // The shop's currency and transaction state from the state stream.
  virtual void SetShopCurrency(CurrencyType /*currency*/) {}
  virtual void UpdateShopTransactionState(bool /*inProgress*/, bool /*authorised*/, bool /*starterPackUsed*/) {}
  // The realm scene reloads at its next scene gate (on the session now set).
  virtual void SetReloadRealm() {}
  virtual bool HasBlockingPendingOrder() const { return false; }
  // The found duel's announcement is over: the duel's battle scene loads.
  virtual void LoadPvPBattleLevel() {}
  // The player's graphics quality option (0: the lowest).
  virtual int32_t QualityOptionIndex() const { return 0; }
  // The signed-in user name.
  virtual std::string UserName() const { return {}; }
  // The controller holds a cross-dissolve screen texture (a season change is fading).
  virtual bool HasCrossDissolveTexture() const { return false; }
  // The held finger cell and its seconds held; none with 0 without a controller.
  virtual VorudizovEdade::GridCell* FingerHeldCell(float& secondsHeld) const {
    secondsHeld = 0.0f;
    return nullptr;
  }
  virtual void ClearFingerHeldCell() {}

  // ---- the scene's parts; none while they are not there ----
  virtual IRealmCamera* RealmCamera() const { return nullptr; }
  virtual IRealmInterfaceManager* InterfaceManager() const { return nullptr; }
  virtual IRealmPanelManager* PanelManager() const { return nullptr; }
  virtual IRealmPickups* Pickups() const { return nullptr; }
  virtual IRealmDisplays* Displays() const { return nullptr; }
  virtual IRealmTutorialRunner* TutorialRunner() const { return nullptr; }
  // The realm interface settings; none before they are loaded.
  virtual const ClientRealmUISetup* RealmUISettings() const { return nullptr; }

  // ---- the realm interface ----
  // The interface's language; null reads the English texts.
  virtual const LanguageManager* Texts() const { return nullptr; }
  // A master's name and flavour text as the masters panels write them.
  virtual std::string MasterName(::MasterType /*master*/) const { return {}; }
  virtual std::string MasterFlavourText(::MasterType /*master*/) const { return {}; }
  // A message for the player (the capped-resource warning, a refused name).
  virtual void ShowMessage(const std::string& /*text*/) {}
  // The message bar with its options (overlay: above the overlay panels;
  // extra seconds on screen; numbers shortened). Without a message bar of its
  // own a scene shows the plain text.
  virtual void ShowMessageBarText(const std::string& text, bool /*overlay*/, float /*extraTime*/,
                                  bool /*truncateNumbers*/) {
    ShowMessage(text);
  }
  // The live-operations message bar.
  virtual void ShowLiveOpsMessage(const std::string& /*text*/, bool /*overlay*/, float /*extraTime*/,
                                  bool /*truncateNumbers*/) {}
  // The application's crest textures and the raider boats' sails follow a
  // new crest.
  virtual void OnCrestChanged() {}
  virtual void SetTopPanelResource(ResourceType /*type*/, int32_t /*amount*/) {}
  // True when the panel was shown.
  virtual bool TryShowPanel(GamePanelType /*type*/) { return false; }
  // The records group is on screen showing its friends tab.
  virtual bool IsRecordsGroupShowingFriends() const { return false; }
  virtual void UpdateUserAvatar() {}
  virtual void PostRealmDeserialization(int32_t /*ackId*/, bool /*first*/) {}

  // ---- displays ----
  // After a stream's sections: rebuild the structure and herd displays of
  // the changed cells (and the dirty ones), refresh the selection and the
  // cell panel. The cells rebuilt are added to the set.
  virtual void OnRealmStateRead(ClientRealmState& /*state*/, CellSet& /*changedCells*/) {}
  // The region section changed the cell locks.
  virtual void OnCellLocksUpdated() {}

  // ---- readers owned by the scene's subsystems ----
  // The tutorial kept while streams carry the tutorial section.
  virtual std::unique_ptr<ClientRealmTutorial> CreateTutorial(ClientRealmState& state);
  // One prey spawn of the hunting section, read from the stream.
  virtual std::unique_ptr<VorudizovEdade::SharedHuntingPrey> CreateHuntingPrey(TextReader& reader,
                                                                             ClientRealmState& state);
  // The contextual advisor of a normal realm; none in an outpost.
  virtual ClientContextualAdvisor* ContextualAdvisor() const { return nullptr; }
  // The sections whose records live with the scene's subsystems: "G" (the
  // pickups: to the scene's pickups, read and dropped without them), "L"
  // (the realm's crafting manager, read and dropped in an outpost) and "g"
  // (the advisor's events: to the advisor, read and dropped without one).
  // While validateOnly is set the reader only reads and checks (the state is
  // then the scratch state of the checking reading) and the scene hears
  // nothing. A malformed section is a FormatError.
  virtual void ReadSection(VorudizovEdade::ClientRealmStateSerializationToken token, TextReader& reader,
                           ClientRealmState& state, bool validateOnly);
};

}  // namespace ZarizadirEzoder
