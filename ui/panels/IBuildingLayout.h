#pragma once
// A building shown in a small 3-D scene of a panel: the backdrop that suits
// the building's ground and the season, with the building's model standing
// in it. The realm interface makes it for the panels below it that show a
// building: its panel manager offers IBuildingLayoutMaker.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "tuning/GridCellType.h"

namespace ZarizadirEzoder {

class GamePanel;

class IBuildingLayout {
 public:
  virtual ~IBuildingLayout() = default;
  // A new instance of the building's model of that tier for the realm's
  // season in `model` (none when there is none to show), and the name of
  // the backdrop to load.
  virtual std::string CreateBuildingScene(::GridCellType cellType, int tier, bool cathedral,
                                          engine::SceneObject*& model) = 0;
  // The backdrop of that name instantiated under the parent (its own local
  // position and scale kept); none when there is no such backdrop.
  virtual engine::SceneObject* LoadBackdrop(const std::string& name, engine::Transform* parent) = 0;
  // Dresses the shown scene (the building none when the backdrop holds it):
  // the backdrop's sail, the building's smoke.
  virtual void ProcessBuildingScene(engine::Transform* backdrop, engine::Transform* building) = 0;
  // Draws the scene (the backdrop with the building in it) inside the
  // panel above it, in the queue that panel keeps free for models, lit as
  // the interface's models are.
  virtual void DrawInsidePanel(engine::Transform* scene) = 0;
  // Every frame while the scene is shown.
  virtual void FramestepUpdate() = 0;
  // Forgets the shown scene, before its owner destroys it.
  virtual void Clear() = 0;
};

// A panel manager whose interface shows buildings in its panels.
class IBuildingLayoutMaker {
 public:
  virtual ~IBuildingLayoutMaker() = default;
  // The building scene of a panel of the manager.
  virtual std::unique_ptr<IBuildingLayout> CreateBuildingLayout(GamePanel& owner) = 0;
};

}  // namespace ZarizadirEzoder
