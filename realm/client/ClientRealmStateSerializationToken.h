#pragma once
// The section tokens of the realm state stream. Each value is the character
// code of its token character, so a token read as one character is its value.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define CLIENT_REALM_STATE_SERIALIZATION_TOKEN_VALUES(V, A) \
  A(Missions, 48) A(NonExclusiveCellActions, 49) A(ExclusiveCellActions, 50) A(UnitsHealingTimers, 51) \
  A(BattleInProgress, 52) A(RealmQuestSystem, 53) A(BattleQuestSystem, 54) A(Tutorial, 55) \
  A(BattleResults, 56) A(RegionDiscovery, 57) \
  A(Pledging, 65) A(Resources, 66) A(Season, 67) A(GlobalCitySettings, 68) A(TreeTimers, 69) \
  A(GrassTimers, 70) A(Pickups, 71) A(WaterSources, 72) A(MilitaryConfig, 73) A(LordHonorDetails, 74) \
  A(CattleSystemDetails, 75) A(CraftingDetails, 76) A(FishingHuts, 77) A(CappedResources, 78) \
  A(HexGrid, 79) A(DailyRewards, 80) A(RealmMode, 81) A(VikingOutposts, 82) \
  A(ClientRealmStateEnd, 97) A(DebugFishManager, 98) A(DebugForestManager, 99) \
  A(DebugNaturalResourceManager, 100) A(DebugGoldEventControllers, 101) A(Miscellaneous, 102) \
  A(ContextualAdvisorEvents, 103) A(PVPRank, 104) A(MostPledgesMade, 105) A(RaiderInvaderEvents, 106) \
  A(CastleConnections, 107) A(HuntingPrey, 108) A(ShopTransactionState, 109) A(Heroes, 110) \
  A(Friends, 111) A(MasterTypeObjective, 112) A(LastCompletedMasters, 113) A(AssignableMasters, 114) \
  A(AssignedMasters, 115) A(CourtAdvisor, 116) A(ConstructedCastles, 117) A(ConstructedMarkets, 118) \
  A(ConstructedCattleFarms, 119) A(AvatarSettings, 120) A(GatedContent, 121) A(BattleStatsTracker, 122)
// clang-format on
ENGINE_ENUM(ClientRealmStateSerializationToken, int32_t, CLIENT_REALM_STATE_SERIALIZATION_TOKEN_VALUES)

// Whether a character is one of the 54 tokens.
constexpr bool IsClientRealmStateToken(int64_t character) {
  return (character >= '0' && character <= '9') || (character >= 'A' && character <= 'R') ||
         (character >= 'a' && character <= 'z');
}

}  // namespace VorudizovEdade
