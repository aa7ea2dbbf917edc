/*
 * Places scenery with the help of marker objects and supplies the direction and random helpers for
 * it. HighPosition and SetParticle share one scheme: a reference object gives a marker's local
 * position, and the transform of the real model carries it into the world. SetParticle runs each
 * new particle object through AvanceParticleTime before it hangs it under the waterfall. The
 * random helpers all draw through NextDouble, so one call of Next costs one draw.
 */
#include "render/scene/ReferencePositions.h"

#include "engine/core/registry.h"
#include "engine/render/particles.h"
#include "realm/model/GridCell.h"
#include "render/scene/ModelNodeNames.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(PosBehaviour, "PosBehaviour", engine::Component);

engine::Vector3 ClientHexDirection::HexDirectionVector(int32_t direction) {
  switch (direction) {
    case 0: return {1, 0, 0};
    // The vectors turn in steps of 60 degrees; 0.866 is the rounded sine of 60, so 0.25 + 0.75
    // gives a length of about 1.
    case 1: return {0.5f, 0, 0.866f};
    case 2: return {-0.5f, 0, 0.866f};
    case 3: return {-1, 0, 0};
    case 4: return {-0.5f, 0, -0.866f};
    case 5: return {0.5f, 0, -0.866f};
    default: return {0, 0, 0};
  }
}

int32_t ClientHexDirection::ToTerrainRendererDirection(int32_t direction) {
  return direction >= 1 && direction <= 5 ? direction : 0;
}

double RandomExtensions::NextDouble(engine::RandomGenerator& generator) {
  // Dividing by 2^32 keeps even the largest draw, 4294967295, below 1.
  return static_cast<double>(generator.next_u32()) / 4294967296.0;
}

float RandomExtensions::Next(engine::RandomGenerator& generator, float max) {
  // Draw 0 gives -max, and draw 2147483648 gives 2 * 0.5 - 1 = 0.
  return static_cast<float>((2.0 * NextDouble(generator) - 1.0) * static_cast<double>(max));
}

void RandomExtensions::Warmup(engine::RandomGenerator& generator) {
  // The count shapes the results: another number of draws would change what the same seed yields
  // afterwards.
  for (int i = 0; i < 1000; ++i) Next(generator, 1.0f);
}

engine::Vector3 HighPosition(const ClientPositionSetup& positions, const VorudizovEdade::GridCell& cell,
                             const engine::SceneObject* model, engine::Vector3 cellPosition) {
  if (!cell.IsBridge() || !model) return cellPosition;
  const int32_t index = positions.GetIndexRef(model->name());
  if (index < 0) return cellPosition;
  const engine::SceneObject* reference = positions.PositionRef[static_cast<size_t>(index)].get();
  // A reference object without the high point gives the cell's position.
  const engine::Transform* high = reference ? reference->transform().find(ModelNodes::RefPosHigh) : nullptr;
  if (!high) return cellPosition;
  // The marker's local position is read as a point in the model's space, so turning or scaling the
  // model moves the high point with it.
  return model->transform().transform_point(high->local_position());
}

void SetParticle(const ClientWaterfallParticlesSetup& settings, engine::SceneObject& waterfall,
                 const VorudizovEdade::GridCell& cell, float waterHeight) {
  constexpr size_t kKeyStart = 12;  // "RE_particle" and one separator
  const char* group = ModelNodes::WaterfallGroup(cell.WaterCount());
  if (!settings.WaterfallParticle) return;
  for (const auto& handle : settings.WaterfallParticlesRef) {
    const engine::SceneObject* reference = handle.get();
    // The length is tested first because substr throws when its start lies past the end of the
    // name.
    if (!reference || reference->name().size() < kKeyStart) continue;
    if (waterfall.name().find(reference->name().substr(kKeyStart)) == std::string::npos) continue;
    const engine::Transform* markers = nullptr;
    for (int i = 0; i < reference->transform().child_count() && !markers; ++i)
      if (reference->transform().get_child(i)->scene_object()->name() == group)
        markers = reference->transform().get_child(i);
    if (!markers) continue;
    for (int i = 0; i < markers->child_count(); ++i) {
      engine::SceneObject* particle = engine::instantiate(*settings.WaterfallParticle);
      AvanceParticleTime(*particle, 1.0f);
      particle->transform().set_parent(&waterfall.transform(), false);
      particle->transform().set_local_position(markers->get_child(i)->local_position());
      engine::Vector3 world = particle->transform().position();
      // The marker decides x and z only; the height is replaced in world space, which needs the
      // parent to be set already.
      particle->transform().set_position({world.x, waterHeight, world.z});
    }
  }
}

void AvanceParticleTime(engine::SceneObject& object, float seconds) {
  if (auto* particles = object.get_component<engine::ParticleSystem>()) {
    particles->advance(seconds, false, true);
    particles->play(false);
  }
  const engine::Transform& transform = object.transform();
  for (int i = 0; i < transform.child_count(); ++i) AvanceParticleTime(*transform.get_child(i)->scene_object(), seconds);
}

}  // namespace ZarizadirEzoder
