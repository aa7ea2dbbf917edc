#pragma once
// A natural food cell drawn as a small herd of grazing deer instead of a
// building: six animals, each wandering in its own sector of the cell,
// turning towards a new spot, walking there and standing with one of three
// idle animations. The herd is made once per season, with the same animal
// kinds per cell every time.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "realm/display/ClientStructure.h"
#include "tuning/SeasonType.h"

namespace ZarizadirEzoder {

class ModelControl;

class ClientNaturalFoodStructure : public ClientStructure {
 public:
  enum class IdleStateType { Bleat = 0, Breathe = 1, Eating = 2, Count = 3 };
  // The animation of an idle state: "Moo", "breathe", "eating_grass".
  static const char* IdleAnimation(IdleStateType state);
  static constexpr const char* WalkAnimation = "Walk";
  // Close enough to the goal to stand, in world units.
  static constexpr float ArrivedDistance = 2.0f;
  // Facing the goal within this many degrees, an animal may walk.
  static constexpr float FacingDegrees = 15.0f;

  struct Deer {
    int32_t Index = 0;
    IdleStateType IdleState = IdleStateType::Bleat;
    // False until the animal first picks a new goal.
    bool IsMoving = false;
    std::unique_ptr<ModelControl> Model;
    engine::Vector3 TargetPosition{};
    engine::Quaternion TargetRotation = engine::Quaternion::identity();
    // The model's position in the previous frame.
    engine::Vector3 Position{};
    // Seconds left of the idle animation; -1 after a new goal.
    float TargetIdleInterval = 0.0f;
    // Seconds before a new goal may be picked.
    float TargetMovingInterval = 0.0f;
    // By IdleStateType.
    std::array<float, 3> AnimationLengths{};

    Deer();
    ~Deer();
  };

  using ClientStructure::ClientStructure;
  ~ClientNaturalFoodStructure() override;

  // Replaces the building display: the herd is made anew only when the
  // season changed since the last one.
  void CreateDisplay() override;
  void DestroySelf() override;
  void FrameStepUpdate(float deltaTime) override;

  // A new spot for animal i: in its own sector, 0.2 to 0.7 cell radii out,
  // pushed sideways by up to 0.4 of that.
  engine::Vector3 GoalPosition(int32_t index) const;
  // One of the three idle animations, looped 1 to its setting's count times.
  void StartGrazing(Deer& deer) const;
  // One frame of an animal; nothing for a frame without time.
  void UpdateLocalPosition(Deer& deer, float deltaTime) const;

  const std::vector<std::unique_ptr<Deer>>& Herd() const { return m_deer; }

  int32_t GroupSize = 6;
  // The season of the last herd build.
  SeasonType LastSeason = SeasonType::None;

 private:
  std::vector<std::unique_ptr<Deer>> m_deer;
};

}  // namespace ZarizadirEzoder
