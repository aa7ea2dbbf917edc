#pragma once
// The sprites of the icons shown over cells and in panels: one sprite of the
// interface's icon atlas per icon type, the icon of each resource and cell
// kind, the inline text symbol of a resource, and which icon types take
// precedence over the other icons of their cell.
#include <cstdint>
#include <string>

#include "quests/shared/IconType.h"
#include "quests/shared/QuestRewardType.h"
#include "tuning/ResourceType.h"

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class IconTypeInfo {
 public:
  // Empty for a value outside the table.
  static std::string GetIconSpriteName(::IconType type);
  static std::string GetIconSpriteName(::ResourceType resource);
  // Honour (any value above 5) has its own sprite; the others are the
  // resource of the same number.
  static std::string GetIconSpriteName(::QuestRewardType reward);
  static std::string GetIconSpriteName(const VorudizovEdade::GridCell& cell, bool hasWater, bool isWetted);

  // A failed crafted item shows as a crafted item; None above the resources.
  static ::IconType GetIconType(::ResourceType resource);
  static ::IconType GetIconType(const VorudizovEdade::GridCell& cell, bool hasWater, bool isWetted);

  // The symbol a label draws for the resource ("<Gold>"); empty for the
  // resources without one.
  static std::string GetResourceEmoticon(::ResourceType resource);

  // 2 for the work in progress on a cell, 1 for a raid or invasion, else 0:
  // a cell's icon of the highest priority hides the others.
  static int32_t GridCellIconPriority(::IconType type);
};

}  // namespace ZarizadirEzoder
