#include "ui/realm/UIBuildingLayout.h"

#include <string_view>
#include <vector>

#include "realm/client/ClientRealmState.h"
#include "render/terrain/TerrainRendering.h"
#include "ui/framework/GamePanel.h"

namespace ZarizadirEzoder {

std::string UIBuildingLayout::BackdropName(::GridCellType cellType, int tier, ::SeasonType season) {
  const std::string winter = season == ::SeasonType::Winter ? "_winter" : "";
  if (cellType == ::GridCellType::VikingBarracks) return "RE_building_unlock_viking" + winter;
  if (cellType == ::GridCellType::Harbour)
    return tier < 1 ? "RE_building_unlock_harbour" : "RE_building_unlock_harbour_tier_" + std::to_string(tier + 1);
  switch (TerrainRendering::GetCellTerrainType(cellType)) {
    case TerrainType::DirtLight:
    case TerrainType::DirtDark:
    case TerrainType::Rock:
      return "RE_building_unlock_dirt" + winter;
    case TerrainType::Cobbles:
      return "RE_building_unlock_cobble" + winter;
    default:
      return "RE_building_unlock_grass" + winter;
  }
}

std::string UIBuildingLayout::CreateBuildingScene(::GridCellType cellType, int tier, bool /*cathedral*/,
                                                  engine::SceneObject*& model) {
  model = nullptr;
  const ::ZarizadirEzoder::ClientRealmState* state = m_parentPanel.ClientRealmState();
  return BackdropName(cellType, tier, state ? state->Season : ::SeasonType::Summer);
}

void UIBuildingLayout::RemoveSmoke(engine::Transform* node) {
  if (!node) return;
  std::vector<engine::Transform*> children;
  for (int i = 0; i < node->child_count(); ++i) children.push_back(node->get_child(i));
  for (engine::Transform* child : children) {
    if (child->scene_object()->name().find("smoke") != std::string::npos)
      engine::destroy_now(child->scene_object());
    else
      RemoveSmoke(child);
  }
}

}  // namespace ZarizadirEzoder
