#pragma once
// A friend entry's request direction or the friend's presence.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define FRIEND_STATUS_VALUES(V, A) \
  V(None) V(RequestSource) V(RequestTarget) V(Offline) V(InRealm) V(InBattle) V(InOutpost)
// clang-format on
ENGINE_ENUM(FriendStatus, int32_t, FRIEND_STATUS_VALUES)
