#pragma once
// Groups of gated contents.
#include "tuning/GatedContentType.h"

class GatedContentTypeInfo {
 public:
  // The gold reward and the cathedral are granted, never unlocked.
  static bool CanBeUnlocked(GatedContentType type) {
    return type != GatedContentType::GoldReward && type != GatedContentType::Cathedral;
  }
  // The regions opened with renown.
  static bool IsRenown(GatedContentType type) {
    return type >= GatedContentType::Region2Renown && type <= GatedContentType::Region6Renown;
  }
  // The fifteen realm masters.
  static bool IsMaster(GatedContentType type) {
    return type >= GatedContentType::MasterOverseer && type <= GatedContentType::MasterShepherd;
  }
};
