/*
 * Packs a master objective into one comparable number and advances it from game action records.
 * HandleGameAction first looks for a battle result in the record; the case of each demand then
 * tests the facts it needs and moves ProgressCount1, while ProgressCount2 is read here but not
 * changed. The mission demand also consults the realm's army.
 */
#include "quests/shared/MasterObjectiveDetails.h"

#include <algorithm>

#include "quests/shared/GameActionRecords.h"
#include "realm/model/RealmState.h"
#include "tuning/CompletedBattleInfo.h"
#include "tuning/MilitaryConfig.h"

namespace {
// Sign-extended to 64 bits, then shifted as unsigned so no shift overflows.
uint64_t Shifted(int32_t value, int shift) { return static_cast<uint64_t>(static_cast<int64_t>(value)) << shift; }
}  // namespace

uint64_t MasterObjectiveDetails::StateValue() const {
  if (ObjectiveType == MasterObjectiveType::None) return 0;
  // A target of 5 adds 5 << 8 and a ProgressCount1 of 2 adds 2 << 40, so a step of progress alone
  // changes the key.
  return Shifted(static_cast<int32_t>(ObjectiveType), 0) | Shifted(ObjectiveCount, 8) | Shifted(ProgressCount2, 24) |
         Shifted(ProgressCount1, 40) | Shifted(static_cast<int32_t>(MasterType), 56);
}

namespace {

// The assigned army units, found again by id, of rank index 2 or more.
int32_t VeteranAssignedUnits(const VorudizovEdade::RealmState& realm) {
  // Without a military configuration the count is 0, so the mission demand cannot advance.
  if (!realm.MilitaryConfig) return 0;
  MilitaryConfig& military = *realm.MilitaryConfig;
  int32_t count = 0;
  for (const auto& assigned : military.GetAssignedUnits()) {
    if (!assigned) continue;
    const MilitaryConfigUnit* unit = military.GetUnit(assigned->ID);
    if (unit != nullptr && unit->RankIndex() > 1) ++count;
  }
  return count;
}

}  // namespace

bool MasterObjectiveDetails::HandleGameAction(const GameAction* action, const VorudizovEdade::RealmState& realmState) {
  if (IsComplete()) return false;
  const auto* result = dynamic_cast<const GameActionBattleResult*>(action);
  const CompletedBattleInfo* battle = result != nullptr ? &result->BattleInfo() : nullptr;
  auto addOne = [&] { ProgressCount1 = std::min(ObjectiveCount, ProgressCount1 + 1); };
  switch (ObjectiveType) {
    case MasterObjectiveType::DefeatPictUnits:
      // Kills count in a lost battle too. The sum is taken in 64 bits before the cap: 8 of 10 plus
      // 5 kills gives 10.
      if (battle != nullptr && battle->KilledEnemyPictsCount >= 1 && battle->Difficulty >= 2)
        ProgressCount1 = static_cast<int32_t>(
            std::min<int64_t>(ObjectiveCount, int64_t{ProgressCount1} + battle->KilledEnemyPictsCount));
      break;
    case MasterObjectiveType::WinBrutalMissionsWith6Level3Units:
      if (battle != nullptr && battle->WasMissionBattle() && battle->PlayerWon && battle->Difficulty >= 3 &&
          VeteranAssignedUnits(realmState) >= 6)
        addOne();
      break;
    case MasterObjectiveType::WinConsecutiveDuelsAtRank15:
    case MasterObjectiveType::WinConsecutiveDuelsAtRank18: {
      if (battle == nullptr) break;
      const int32_t limit = ObjectiveType == MasterObjectiveType::WinConsecutiveDuelsAtRank15 ? 15 : 18;
      // Takes the record's rank change back out: rank 14 with a change of -1 was 15 before, which
      // still passes a limit of 15.
      const int64_t rank = int64_t{realmState.PlayerDuelRank()} - result->PVPRankchange();
      // A duel at a rank number above the limit neither adds to the streak nor breaks it.
      if (rank <= limit && battle->WasDuelBattle()) {
        if (battle->PlayerWon)
          addOne();
        else
          ProgressCount1 = 0;
      }
      break;
    }
    case MasterObjectiveType::WinXMissionsChallengingOrHarder:
      if (battle != nullptr && battle->WasMissionBattle() && battle->PlayerWon && battle->Difficulty >= 2) addOne();
      break;
    case MasterObjectiveType::TrackdownXbeasts:
      if (dynamic_cast<const GameActionHuntingPreyTracked*>(action) != nullptr) ++ProgressCount1;
      break;
    default: return false;
  }
  // True only for the record that completes the demand, since one met earlier has left at the top.
  return IsComplete();
}
