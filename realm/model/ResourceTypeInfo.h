#pragma once
// Fixed questions about resource types.
#include <cstdint>

#include "tuning/ResourceType.h"

class ResourceTypeInfo {
 public:
  static bool IsGold(ResourceType resourceType) { return resourceType == ResourceType::Gold; }
  // A pickup package type with the treasure bit set.
  static bool IsTreasure(int32_t packageType) { return (packageType & static_cast<int32_t>(ResourceType::Treasure)) != 0; }
  // The resource of a pickup package type, treasure bit stripped.
  static ResourceType StripTreasure(int32_t packageType) {
    return static_cast<ResourceType>(packageType & ~static_cast<int32_t>(ResourceType::Treasure));
  }
};
