#pragma once
// The realm server's answer to a friend request (and the answer the player
// gives to one), as its name travels in the friend messages and orders.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define ADD_FRIEND_STATUS_VALUES(V, A) \
  A(FailedError, 0) A(FailedNotFound, 1) A(FailedItsYou, 2) A(FailedInFriendsList, 3) A(FailedYouMaxedOut, 4) \
  A(FailedFriendMaxedOut, 5) A(FailedBlocked, 6) A(FailedDeclined, 7) A(FailedDifferentWorld, 8) \
  A(SuccessPending, 9) A(SuccessCompleted, 10) A(None, 11)
// clang-format on
ENGINE_ENUM(AddFriendStatus, int32_t, ADD_FRIEND_STATUS_VALUES)
