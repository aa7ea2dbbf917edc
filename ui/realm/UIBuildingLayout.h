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
#include "ui/panels/IBuildingLayout.h"

namespace ZarizadirEzoder {

class GamePanel;

class UIBuildingLayout : public IBuildingLayout {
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
  // Making the model leaves the realm's shared random draws as they were.
  std::string CreateBuildingScene(::GridCellType cellType, int tier, bool cathedral,
                                  engine::SceneObject*& model) override;
  // The celebration components' backdrop of that name under the parent.
  engine::SceneObject* LoadBackdrop(const std::string& name, engine::Transform* parent) override;
  // Dresses a shown backdrop: a boat's sail takes the realm's crest-coloured
  // sail, still; the building's smoke is removed.
  void ProcessBuildingScene(engine::Transform* backdrop, engine::Transform* building) override;
  // Puts the scene on the interface's layer, lights its models as the
  // interface's prizes are lit and, from now on every frame, draws it in the
  // first queue of the panel above it, which that panel keeps free for it
  // (its reserved queues): over the panels below, under its own widgets.
  void DrawInsidePanel(engine::Transform* scene) override;
  // Called every frame while the building model exists: a flag that lost
  // its texture gets the crest flags texture again; a scene drawn inside a
  // panel follows the panel's queue.
  void FramestepUpdate() override;
  // Forgets the flag materials and the scene, before the owner destroys the model.
  void Clear() override {
    m_flagMaterials.clear();
    m_scene = {};
  }
  // The queue the scene drawn inside a panel takes; -1 without one.
  int SceneQueue() const;
  // The interface's prize light on every model at and below the node.
  static void DrawAsPrize(engine::Transform* node);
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
  // The scene drawn inside a panel.
  engine::Handle<engine::Transform> m_scene;
};

}  // namespace ZarizadirEzoder
