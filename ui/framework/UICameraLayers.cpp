/*
 * Changes which layers the interface camera draws and which ones take touches. Each call looks the
 * camera up again, so nothing goes stale when the scene changes. Drawing and touch masks sit on
 * two separate components of the same object, and changing one leaves the other as it was.
 */
#include "ui/framework/UICameraLayers.h"

#include <cstdint>

#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/events.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

namespace {

engine::SceneObject* UICamera() {
  engine::SceneObject* root = engine::find("UIRoot");
  if (!root) return nullptr;
  engine::Transform* camera = TransformHelpers::FindIncludingInactive(&root->transform(), "UICamera");
  return camera ? camera->scene_object() : nullptr;
}

// Layer 5 gives 1 << 5 = 32. The masking keeps the shift below 32, as the language requires; an
// index of -1 has all bits set and so ends as 31.
uint32_t LayerBit(std::string_view layerName) {
  const int layer = engine::Layers::index(layerName);
  return 1u << (static_cast<uint32_t>(layer) & 31u);
}

// The function gets the current mask and the layer's bit and returns the new mask, which is
// written only if it differs.
template <class Fn>
void UpdateCullingMask(std::string_view layerName, Fn&& next) {
  engine::SceneObject* object = UICamera();
  engine::Camera* camera = object ? object->get_component<engine::Camera>() : nullptr;
  if (!camera) return;
  const uint32_t mask = next(camera->culling_mask.bits, LayerBit(layerName));
  if (mask != camera->culling_mask.bits) camera->culling_mask = engine::LayerMask(mask);
}

}  // namespace

void UICameraLayers::InputLayer(std::string_view layerName) {
  engine::SceneObject* object = UICamera();
  if (auto* events = object ? object->get_component<engine::ui::EventCamera>() : nullptr)
    events->event_receiver_mask = engine::LayerMask(LayerBit(layerName));
}

// The current mask is ignored, so every layer shown before is dropped.
void UICameraLayers::VisibleLayer(std::string_view layerName) {
  UpdateCullingMask(layerName, [](uint32_t, uint32_t bit) { return bit; });
}

void UICameraLayers::AddVisibleLayer(std::string_view layerName) {
  UpdateCullingMask(layerName, [](uint32_t mask, uint32_t bit) { return mask | bit; });
}

// Clearing with the inverted bit leaves a layer that is already hidden as it is; a toggle would
// show it again.
void UICameraLayers::RemoveVisibleLayer(std::string_view layerName) {
  UpdateCullingMask(layerName, [](uint32_t mask, uint32_t bit) { return mask & ~bit; });
}

}  // namespace ZarizadirEzoder
