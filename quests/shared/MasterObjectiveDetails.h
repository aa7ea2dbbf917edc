#pragma once
// The active master objective: which master the player works towards, the
// demand with its target, and the progress so far. ProgressCount2 is used
// only by the demand with two parts (very high and very low cells), whose two
// counts run towards the same target. Comma form: marker, master name,
// objective type name, target, the two progress counts.
#include <cstdint>
#include <string_view>

#include "tuning/CommaRecord.h"
#include "tuning/MasterObjective.h"
#include "tuning/MasterObjectiveType.h"
#include "tuning/MasterType.h"

class GameAction;

namespace VorudizovEdade {
class RealmState;
}

struct MasterObjectiveDetails : CommaRecord<MasterObjectiveDetails> {
  static constexpr std::string_view Comma = ",";

  ::MasterType MasterType{};
  MasterObjectiveType ObjectiveType{};
  int32_t ObjectiveCount = 0;
  int32_t ProgressCount1 = 0;
  int32_t ProgressCount2 = 0;

  MasterObjectiveDetails() = default;
  MasterObjectiveDetails(::MasterType masterType, const MasterObjective& objective)
      : MasterType(masterType), ObjectiveType(objective.ObjectiveType), ObjectiveCount(objective.ObjectiveValue) {}

  bool IsComplete() const {
    return ProgressCount1 >= ObjectiveCount && (ProgressCount2 < 1 || ProgressCount2 >= ObjectiveCount);
  }
  bool HasSecondaryObjective() const { return ObjectiveType == MasterObjectiveType::HaveVeryHighAndVeryLowCells; }
  // The change key the masters panel and quest page compare; 0 while no
  // demand is set. The fields overlap where they exceed their bits.
  uint64_t StateValue() const;

  // The server's progress rule: counts the record towards the demand when
  // the demand is one the rule follows (Pict kills, brutal missions with a
  // veteran army, consecutive duels at a rank, hard missions, tracked prey);
  // answers whether the demand is met afterwards, false when it was already
  // met before the record or the demand is not counted by records.
  bool HandleGameAction(const GameAction* action, const VorudizovEdade::RealmState& realmState);

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.MasterType);
    io(s.ObjectiveType);
    io(s.ObjectiveCount);
    io(s.ProgressCount1);
    io(s.ProgressCount2);
  }
};
