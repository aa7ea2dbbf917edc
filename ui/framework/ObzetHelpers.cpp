/*
 * Walks or copies scene objects through the engine's own facilities; the two public layer setters
 * share one recursive walk and differ in the layer it spares.
 */
#include "ui/framework/ObzetHelpers.h"

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/renderer.h"

namespace ZarizadirEzoder {

namespace {

// A negative `keep` spares nothing. Otherwise an object on that layer returns before its children
// are visited: with keep 9, a layer 9 object and everything below it stay unchanged.
void SetLayer(engine::SceneObject& object, int layer, int keep) {
  if (keep >= 0 && object.layer == keep) return;
  object.layer = layer;
  engine::Transform& t = object.transform();
  for (int i = 0; i < t.child_count(); ++i) SetLayer(*t.get_child(i)->scene_object(), layer, keep);
}

}  // namespace

void ObzetHelpers::SetLayerRecursively(engine::SceneObject& object, int layer) {
  SetLayer(object, layer, -1);
}

void ObzetHelpers::SetLayerRecursivelyExcludeParticles(engine::SceneObject& object, int layer) {
  // Without a "Particles" layer the index is -1, which turns the exception off.
  SetLayer(object, layer, ParticlesLayer());
}

int ObzetHelpers::ParticlesLayer() {
  return engine::Layers::index("Particles");
}

void ObzetHelpers::RecursiveShadowsOff(engine::SceneObject& object) {
  for (engine::MeshRenderer* renderer : object.find_components_below<engine::MeshRenderer>(false))
    renderer->receive_shadows = false;
}

std::string ObzetHelpers::FullHierarchyName(const engine::SceneObject& object) {
  return object.path();
}

engine::Component* ObzetHelpers::CopyComponent(const engine::Component& source,
                                               engine::SceneObject& destination) {
  engine::Component* copy = engine::copy_component(source, destination);
  // An unregistered type adds nothing; the warning names it and the caller gets null.
  if (!copy)
    engine::log::warning("Cannot copy a {} onto \"{}\": the type is not registered",
                         engine::component_type_name(source), destination.path());
  return copy;
}

engine::Component& ObzetHelpers::CopyComponent(const engine::Component& source, engine::Component& copy) {
  engine::copy_fields(source, copy);
  return copy;
}

}  // namespace ZarizadirEzoder
