#pragma once
// What the realm scene controller needs of layers above it and of the
// platform: the client grid class of the display layer (made through a
// factory the display layer or the application fills at start-up), the
// transport's connection state, the clock, and the receivers of the realm
// server's social, shop and broadcast messages. An empty hook means "not
// there": the controller then does without (no grid factory is an error at
// the realm layout, because the state stream's grid section needs it).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "realm/client/FriendlyDuelResponseType.h"
#include "realm/client/RealmServerMessageType.h"
#include "text/LocalizedStringID.h"

struct Gift;
struct PortraitConfig;
class MilitaryConfig;

namespace VorudizovEdade {
class HexGrid;
class RegionGrid;
}  // namespace VorudizovEdade

namespace ZarizadirEzoder {

// Receivers of the realm server's messages that the realm interface, the
// friends panels and the shop act on. Every operation does nothing by
// default, so a controller runs without them.
class ClientRealmMessageEvents {
 public:
  virtual ~ClientRealmMessageEvents() = default;
  // opponentName, portrait and army are null unless an opponent was found.
  virtual void OnMatchmakingEnded(bool /*opponentFound*/, bool /*failed*/, FriendlyDuelResponseType /*response*/,
                                  const std::string* /*opponentName*/, const PortraitConfig* /*portrait*/,
                                  const MilitaryConfig* /*army*/) {}
  // The status is given by its wire word.
  virtual void OnAddFriendStatusChanged(int32_t /*playerId*/, const std::string& /*playerName*/,
                                        const std::string& /*status*/) {}
  virtual void OnRemoveFriendCompleted(int32_t /*friendId*/, bool /*success*/) {}
  virtual void OnConfirmFriendCompleted(int32_t /*friendId*/) {}
  virtual void OnRemovedAsFriend(int32_t /*removerId*/) {}
  virtual void OnFriendConnectionStatusChanged() {}
  virtual void OnIncomingFriendlyDuelRequest(int32_t /*friendId*/, int32_t /*seconds*/) {}
  // The transaction result in its comma form.
  virtual void OnShopTransactionCompleted(const std::string& /*result*/) {}
  virtual void OnGiftReceived(const Gift& /*gift*/) {}
  // A message for the player: not in the tutorial, no extra time.
  virtual void ShowRedeemVoucherMessage(LocalizedStringID /*text*/) {}
  virtual void FinalizeTransaction() {}
  virtual void OnPayloadReceived(const std::string& /*payload*/) {}
  // A broadcast (LiveOpsMessage or MotdMessage), line breaks as line feeds.
  virtual void OnIncomingOperationsMessage(const std::string& /*text*/, VorudizovEdade::RealmServerMessageType /*type*/) {}
  virtual void OnProspectingFailed() {}
};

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
  // Receivers of the social, shop and broadcast messages; none drops them.
  std::shared_ptr<ClientRealmMessageEvents> MessageEvents;

  static ClientRealmHooks& Get();
  // Every hook back to its default (tests).
  static void Reset();
};

}  // namespace ZarizadirEzoder
