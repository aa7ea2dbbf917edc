#pragma once
// One reward of a quest: what it pays and how much.
#include <cstdint>

#include "quests/shared/QuestRewardType.h"
#include "tuning/ResourceType.h"

struct QuestReward {
  QuestRewardType RewardType = QuestRewardType::Gold;
  int32_t Amount = 0;

  QuestReward() = default;
  QuestReward(QuestRewardType rewardType, int32_t amount) : RewardType(rewardType), Amount(amount) {}

  // The resource of the same number for the resource kinds; Any for honour
  // (and anything beyond), which is no resource.
  static ResourceType RewardToResourceType(QuestRewardType rewardType) {
    auto n = static_cast<int32_t>(rewardType);
    if (n >= 0 && n < 6) return static_cast<ResourceType>(n);
    return ResourceType::Any;
  }

  bool operator==(const QuestReward&) const = default;
};
