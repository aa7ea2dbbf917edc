#pragma once
// The small prepared scene a panel shows a building in: the backdrop that
// suits the building's ground and the season, and the building's model for
// the season without its particle effects and smoke. The owning panel looks
// the backdrop up by the returned name, parents the model into it and
// destroys the model when it closes.
#include <string>

#include "engine/core/object.h"
#include "tuning/GridCellType.h"
#include "tuning/SeasonType.h"

namespace ZarizadirEzoder {

class GamePanel;

class UIBuildingLayout {
 public:
  explicit UIBuildingLayout(GamePanel& parentPanel) : m_parentPanel(parentPanel) {}

  // The backdrop's name for a building of that type and tier drawn on the
  // given ground. A harbour stands on its own water backdrop, one per tier,
  // the same in every season.
  static std::string BackdropName(::GridCellType cellType, int tier, ::SeasonType season);
  // True when the backdrop comes without a building model (the harbour's
  // backdrop holds the harbour itself).
  static bool BackdropHoldsBuilding(::GridCellType cellType) { return cellType == ::GridCellType::Harbour; }

  // The backdrop's name for the realm's current season; the building model
  // in `model`: none for a harbour, whose backdrop holds it, and none while
  // the realm's structure models are out of the interface's reach.
  std::string CreateBuildingScene(::GridCellType cellType, int tier, bool cathedral, engine::SceneObject*& model);
  // Removes every node whose name contains "smoke" below the node, with its
  // subtree; nodes below a removed one are not visited.
  static void RemoveSmoke(engine::Transform* node);

 private:
  GamePanel& m_parentPanel;
};

}  // namespace ZarizadirEzoder
