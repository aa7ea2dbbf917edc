#pragma once
// Ray casts against every enabled collider on an active object that is not
// waiting for destruction, filtered by the object's layer.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class Physics {
 public:
  static constexpr float infinity = std::numeric_limits<float>::infinity();
  // Every layer but "Ignore Raycast" (the project settings may name others).
  static uint32_t default_mask();
  static void set_default_mask(uint32_t mask);

  // The nearest hit; equal distances go to the lower instance id.
  // max_distance is inclusive.
  static std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float max_distance = infinity,
                                           std::optional<uint32_t> mask = std::nullopt);
  static std::optional<RaycastHit> raycast(const Ray& ray, float max_distance = infinity,
                                           std::optional<uint32_t> mask = std::nullopt);
  // Every hit (one per collider), nearest first.
  static std::vector<RaycastHit> raycast_all(const Ray& ray, float max_distance = infinity,
                                             std::optional<uint32_t> mask = std::nullopt);
};

}  // namespace engine
