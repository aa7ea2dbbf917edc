/*
 * Unpacks the nested texts of a friend entry on request and finds entries by id. Nothing parsed is
 * kept, so a caller that needs the attributes repeatedly should hold on to the result.
 */
#include "quests/shared/FriendsDetails.h"

#include "quests/shared/PVPRank.h"
#include "quests/shared/PortraitConfig.h"
#include "tuning/CrestConfig.h"

namespace {
template <class Config>
CommaArray<int32_t> AttributesOf(const CommaString& text) {
  if (!text) return std::nullopt;
  std::unique_ptr<Config> config = Config::Deserialize(*text);
  if (!config) return std::nullopt;
  // Moves the array out of the temporary config, which is destroyed on return.
  return std::move(config->AttributeValues);
}
}  // namespace

CommaArray<int32_t> FriendDetails::PortraitAttributes() const { return AttributesOf<PortraitConfig>(PortraitSerialized); }

CommaArray<int32_t> FriendDetails::CrestAttributes() const { return AttributesOf<CrestConfig>(CrestSerialized); }

int32_t FriendDetails::PvPRank() const {
  if (!PVPRankSerialized) return PVPRank::RankCount;
  std::unique_ptr<PVPRank> rank = PVPRank::Deserialize(*PVPRankSerialized);
  // A text that yields no record counts like a missing one.
  return rank ? rank->Rank() : PVPRank::RankCount;
}

const FriendDetails* FriendsDetails::GetFriend(int32_t friendId) const {
  if (!Friends) return nullptr;
  for (const auto& f : *Friends)
    if (f && f->ID == friendId) return f.get();
  return nullptr;
}

// Null means either an unknown id or a friend without a name.
CommaString FriendsDetails::GetFriendName(int32_t friendId) const {
  const FriendDetails* f = GetFriend(friendId);
  return f ? f->Name : std::nullopt;
}
