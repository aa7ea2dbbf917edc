#include "quests/shared/MasterObjectiveDetails.h"

namespace {
// Sign-extended to 64 bits, then shifted as unsigned so no shift overflows.
uint64_t Shifted(int32_t value, int shift) { return static_cast<uint64_t>(static_cast<int64_t>(value)) << shift; }
}  // namespace

uint64_t MasterObjectiveDetails::StateValue() const {
  if (ObjectiveType == MasterObjectiveType::None) return 0;
  return Shifted(static_cast<int32_t>(ObjectiveType), 0) | Shifted(ObjectiveCount, 8) | Shifted(ProgressCount2, 24) |
         Shifted(ProgressCount1, 40) | Shifted(static_cast<int32_t>(MasterType), 56);
}
