#pragma once
// Small helpers of the scenery around the reference objects: the ground
// vectors of the hex directions, the random helpers of the vegetation and
// river shapes, the per-point settings of roaming paths, the season's bridge
// pieces, the high point of a bridge deck and the falling-water particles of
// waterfalls. Reference objects mirror the marker layout of particular
// models: a model finds its reference object by name, and the object's
// children give positions on that model.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "realm/client/settings/ClientReferenceSetups.h"
#include "realm/client/settings/ClientScenerySetups.h"

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class ClientHexDirection {
 public:
  // The unit vector of a neighbour direction (E 0 to SE 5) on the ground;
  // zero for any other value.
  static engine::Vector3 HexDirectionVector(int32_t direction);
  // The direction itself for 1 to 5, else 0.
  static int32_t ToTerrainRendererDirection(int32_t direction);
};

class RandomExtensions {
 public:
  // A real in [0, 1) from one draw.
  static double NextDouble(engine::RandomGenerator& generator);
  // Uniform in [-max, max), one draw.
  static float Next(engine::RandomGenerator& generator, float max);
  // 1000 draws of Next, discarded.
  static void Warmup(engine::RandomGenerator& generator);
};

// The settings of one point of a roaming path, on the path marker nodes inside models.
class PosBehaviour : public engine::Component {
 public:
  int32_t StandbyPercentage = 0;
  bool StandbyAngle = false;
  engine::Vector2 StandbyTime{3, 5};
  std::string AniActionName;

  template <class V>
  void visit(V& v) {
    v("StandbyPercentage", StandbyPercentage);
    v("StandbyAngle", StandbyAngle);
    v("StandbyTime", StandbyTime);
    v("AniActionName", AniActionName);
  }
};

// The world position of a bridge deck's high point: when the cell is a
// bridge with a model whose reference object has the node "RE_ref_pos_high",
// that node's position carried by the model's transform; otherwise the
// cell's own position.
engine::Vector3 HighPosition(const ClientPositionSetup& positions, const VorudizovEdade::GridCell& cell,
                             const engine::SceneObject* model, engine::Vector3 cellPosition);

// The falling-water particles of a straight waterfall piece: for every
// reference object whose key (its name past "RE_particle" and one separator)
// the waterfall's name contains, the group of the cell's water count
// ("RE_water_lv01" to "RE_water_lv04", else "RE_water_lv05") places one
// particle per marker, under the waterfall at the marker's local position
// and at the water's height.
void SetParticle(const ClientWaterfallParticlesSetup& settings, engine::SceneObject& waterfall,
                 const VorudizovEdade::GridCell& cell, float waterHeight);
// Every particle system of the object and its descendants runs `seconds`
// ahead and plays on.
void AvanceParticleTime(engine::SceneObject& object, float seconds);

}  // namespace ZarizadirEzoder
