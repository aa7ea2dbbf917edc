#pragma once
// The small prepared scene a panel shows a building in: the backdrop that
// suits the building's ground and the season, and the building's model for
// the season without its particle effects and smoke, its flags showing the
// player's crest. The owning panel looks the backdrop up by the returned
// name, parents the model into it and destroys the model when it closes.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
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

  // The backdrop's name for the realm's current season; a copy of the
  // building's model for that season in `model` (the church as the
  // cathedral when asked): none for a harbour, whose backdrop holds it, and
  // none while the realm has no structure models.
  std::string CreateBuildingScene(::GridCellType cellType, int tier, bool cathedral, engine::SceneObject*& model);
  // Dresses a shown backdrop: a boat's sail takes the realm's crest-coloured
  // sail, still; the building's smoke is removed.
  void ProcessBuildingScene(engine::Transform* backdrop, engine::Transform* building);
  // Called every frame while the building model exists: a flag that lost
  // its texture gets the crest flags texture again.
  void FramestepUpdate();
  // Forgets the flag materials, before the owner destroys the model.
  void Clear() { m_flagMaterials.clear(); }
  const std::vector<engine::Material*>& FlagMaterials() const { return m_flagMaterials; }

  // Removes every node whose name contains "smoke" below the node, with its
  // subtree; nodes below a removed one are not visited.
  static void RemoveSmoke(engine::Transform* node);
  // Destroys the model's direct children named after a particle effect of
  // the realm.
  static void RemoveEffectsFromModelDesc(engine::SceneObject& model);

 private:
  GamePanel& m_parentPanel;
  // Instances owned by the building model's renderers; cleared before it goes.
  std::vector<engine::Material*> m_flagMaterials;
};

}  // namespace ZarizadirEzoder
