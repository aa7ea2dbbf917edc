#pragma once
// Changes to whole subtrees of scene objects (render layers, shadows) and
// field-by-field copies of components.
#include <string>

#include "engine/core/object.h"

namespace ZarizadirEzoder {

class ObzetHelpers {
 public:
  // The object first, then each child's subtree in order.
  static void SetLayerRecursively(engine::SceneObject& object, int layer);
  // The same, except that an object on the particles layer keeps its layer,
  // and so does its whole subtree.
  static void SetLayerRecursivelyExcludeParticles(engine::SceneObject& object, int layer);
  // The layer of the realm's particles ("Particles"); -1 when the project names none.
  static int ParticlesLayer();
  // Shadow receiving off on every mesh renderer of the object and its active
  // descendants.
  static void RecursiveShadowsOff(engine::SceneObject& object);
  // "Root/Child/Name": the names from the hierarchy's root down to the object.
  static std::string FullHierarchyName(const engine::SceneObject& object);
  // A component of the source's exact type added to the destination, with
  // every registered field copied; null for a type the registry does not know.
  static engine::Component* CopyComponent(const engine::Component& source, engine::SceneObject& destination);
  // Every registered field of the source's type copied into `copy`.
  static engine::Component& CopyComponent(const engine::Component& source, engine::Component& copy);
};

}  // namespace ZarizadirEzoder
