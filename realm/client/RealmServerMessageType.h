#pragma once
// The messages of the realm server's replies; each value's name is the line
// that opens its body.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define REALM_SERVER_MESSAGE_TYPE_VALUES(V, A) \
  V(ClientRealm) V(ClientTuning) V(ClientRealmState) V(StartPvEBattle) V(StartDuelBattle) \
  V(MatchmakingCancelled) V(AddFriendStatusChanged) V(RemoveFriendCompleted) V(ConfirmFriendCompleted) \
  V(RemovedAsFriend) V(FriendOnlineStatusChanged) V(FriendlyDuelRequest) V(ShopTransactionCompleted) \
  V(GiftReceived) V(RedeemVoucherError) V(OK) V(FinalizeTransaction) V(DeveloperPayload) \
  V(LiveOpsMessage) V(FriendMessage) V(MotdMessage) V(ProspectingFailed) V(AlternativeRealmCreated) \
  V(ShowRegistration)
// clang-format on
ENGINE_ENUM(RealmServerMessageType, int32_t, REALM_SERVER_MESSAGE_TYPE_VALUES)

}  // namespace VorudizovEdade
