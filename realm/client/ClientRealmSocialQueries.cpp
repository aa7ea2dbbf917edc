// What the friends and heroes panels ask of the realm: the heroes of the
// decade and whether a friend can be asked for a friendly duel.
#include "quests/shared/FriendsDetails.h"
#include "quests/shared/HeroesCategoriesDetails.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/GatedContent.h"

namespace ZarizadirEzoder {

namespace {

// The lord level at which a content type unlocks (levels count from 1); 0
// when no level rewards it.
int32_t UnlockLevel(const VorudizovEdade::RealmState& realm, GatedContentType content) {
  const BattleSystemSetup* settings = realm.BattleSystemSettings();
  if (!settings || !settings->HonorLevelRewards) return 0;
  const auto& levels = *settings->HonorLevelRewards;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (!levels[i] || !levels[i]->ContentRewards) continue;
    for (GatedContentType reward : *levels[i]->ContentRewards)
      if (reward == content) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

}  // namespace

const ::HeroCategoryDetails* ClientRealmState::GetHeroCategoryDetails(::HeroType heroType) const {
  return m_heroesDetails ? m_heroesDetails->GetHeroCategoryDetails(heroType) : nullptr;
}

int32_t ClientRealmState::GetRemainingHoursInDecade() const {
  return m_heroesDetails ? m_heroesDetails->RemainingHoursInDecade() : 0;
}

::LocalizedStringID ClientRealmState::GetFriendlyDuelRequestProblem(const ::FriendDetails* friendDetails) const {
  const VorudizovEdade::GatedContent* gates = GatedContent();
  if (gates && !gates->IsUnlocked(GatedContentType::Dueling)) return ::LocalizedStringID::Unlock_Requirement_Honour;
  if (!friendDetails) return ::LocalizedStringID::Friends_Message_SelectFriend;
  if (GetLordLevelFromHonor(friendDetails->Honour) < UnlockLevel(*this, GatedContentType::Dueling))
    return ::LocalizedStringID::FriendlyDuel_Message_LockedDuels;
  switch (friendDetails->Status) {
    case FriendStatus::RequestSource: return ::LocalizedStringID::FriendlyDuel_Message_RequestTarget;
    case FriendStatus::RequestTarget: return ::LocalizedStringID::FriendlyDuel_Message_RequestSource;
    case FriendStatus::InRealm: return GetArmyCannotGotoBattleProblem();
    case FriendStatus::InBattle: return ::LocalizedStringID::FriendlyDuel_Message_InBattle;
    case FriendStatus::InOutpost: return ::LocalizedStringID::FriendlyDuel_Message_InOutpost;
    default: return ::LocalizedStringID::FriendlyDuel_Message_Offline;
  }
}

}  // namespace ZarizadirEzoder
