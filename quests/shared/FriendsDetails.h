#pragma once
// The player's friend list from the realm state's 'o' section. Each entry
// carries the friend's heraldry and duel record as nested comma texts, so
// they travel as single words of the list (',' written as ';').
//
//   v,1,v,17,Keeper,v;8;1;1;14;4;-1;3;-1;2,v;6;6;13;1;12;5;3,1200,v;False;30,InRealm
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "quests/shared/FriendStatus.h"
#include "tuning/CommaRecord.h"

struct FriendDetails : CommaRecord<FriendDetails> {
  static constexpr std::string_view Comma = ",";

  int32_t ID = 0;
  CommaString Name;
  // Comma forms of the friend's portrait, crest and duel record.
  CommaString PortraitSerialized;
  CommaString CrestSerialized;
  int32_t Honour = 0;
  CommaString PVPRankSerialized;
  FriendStatus Status = FriendStatus::None;

  // Each parses its text anew (FormatError for a malformed one).
  // Null without a portrait text or array.
  CommaArray<int32_t> PortraitAttributes() const;
  // Null without a crest text or array.
  CommaArray<int32_t> CrestAttributes() const;
  // 20 (the lowest rank) without a duel record.
  int32_t PvPRank() const;

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.ID);
    io(s.Name);
    io(s.PortraitSerialized);
    io(s.CrestSerialized);
    io(s.Honour);
    io(s.PVPRankSerialized);
    io(s.Status);
  }
};

struct FriendsDetails : CommaRecord<FriendsDetails> {
  static constexpr int32_t MaxFriendCount = 5;
  static constexpr std::string_view Comma = ",";

  // Entries may be null.
  CommaArray<std::unique_ptr<FriendDetails>> Friends;

  // The first entry with that id; null when there is none.
  const FriendDetails* GetFriend(int32_t friendId) const;
  CommaString GetFriendName(int32_t friendId) const;

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.Friends);
  }
};
