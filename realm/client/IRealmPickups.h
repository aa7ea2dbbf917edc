#pragma once
// The pickups shown over the realm's cells (produced resources, crafted
// items, units waiting in their buildings) as the client realm state asks
// for them: whether a cell holds one, taking them towards the player or a
// collecting building, and showing one with a value. The pickups animate and
// report what they take to the server themselves. Without pickups there is
// nothing to take, and the stream's pickups section is read and dropped.
#include <cstdint>

#include "tuning/ResourceType.h"
#include "tuning/UnitType.h"

namespace VorudizovEdade {
class GridCell;
struct PickupsSection;
}

namespace ZarizadirEzoder {

class IRealmPickups {
 public:
  virtual ~IRealmPickups() = default;

  // The cell has a pickup that can be collected now.
  virtual bool HasActivePickups(const VorudizovEdade::GridCell& cell) const = 0;
  // The resource of the cell's pickup; None without one.
  virtual ResourceType PickupResourceType(const VorudizovEdade::GridCell& cell) const = 0;
  // The pickups hold an entry for the cell; entries on their way to a
  // target count only with includeAnimating.
  virtual bool Contains(const VorudizovEdade::GridCell& cell, bool includeAnimating) const = 0;
  // Shows the cell's pickup with the value.
  virtual void Show(VorudizovEdade::GridCell& cell, int32_t value) = 0;
  // Sends the cell's pickup to the target (none: to the player) and answers
  // the number of its icons; 0 when the cell has no pickup, its pickup is
  // already on its way, or the target may not collect it.
  virtual int32_t TryTakePickups(VorudizovEdade::GridCell& cell,
                                 VorudizovEdade::GridCell* targetCollector) = 0;
  // The player chose the unit for the cell's military pickup: the pickup is
  // taken when it is there and not animating, and the unit remembered.
  virtual void OnPickedUp(VorudizovEdade::GridCell& cell, UnitType unit) = 0;
  // The per-frame step of the pickups' animations.
  virtual void Update() = 0;
  // The state stream's pickups section: each cell it names takes its new
  // packages (a cell named with none loses its pickup); the other cells keep
  // theirs.
  virtual void TakeSection(VorudizovEdade::PickupsSection&& section) = 0;
};

}  // namespace ZarizadirEzoder
