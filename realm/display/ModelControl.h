#pragma once
// Drives a sprite-drawn creature with the calls written for animated models:
// a position, a rotation, an animation name and time. Each frame it hands
// one sprite to the realm's animal sprite set; a sprite creature owns no
// scene object, so parenting and destroying do nothing.
#include <string>

#include "engine/core/math.h"
#include "realm/client/RealmSceneParts.h"

namespace ZarizadirEzoder {

class ModelControl {
 public:
  // The animal sprite set of the running realm scene (none: nothing drawn).
  static void SetAnimalSprites(IRealmCreatureSprites* sprites) { ms_animalSprites = sprites; }
  static IRealmCreatureSprites* AnimalSprites() { return ms_animalSprites; }

  // The sprite model of a model name: "(Clone)" and "_baby" removed, every
  // "02" and "03" read as "01" (textually, wherever they occur).
  static std::string SpriteModelName(std::string name);

  explicit ModelControl(const std::string& modelName);

  engine::Vector3 Position{};
  engine::Quaternion Rotation = engine::Quaternion::identity();

  const std::string& ModelName() const { return m_nameModel; }
  const std::string& CurrentAnimation() const { return m_nameAnimation; }
  float Time() const { return m_time; }
  float Speed() const { return m_speed; }

  // Both start the animation from its beginning (no blending).
  void AnimationPlay(const std::string& name);
  void AnimationCrossFade(const std::string& name) { AnimationPlay(name); }
  // The animation is the current one and its time is inside its length.
  bool AnimationIsPlaying(const std::string& name) const;
  float AnimationGetLength(const std::string& name) const;
  bool AnimationHas(const std::string& name) const;
  void AnimationSetTime(const std::string& /*name*/, float time) { m_time = time; }
  void AnimationSetSpeed(const std::string& /*name*/, float speed) { m_speed = speed; }

  // Advances the animation by the frame's time step and queues this frame's sprite.
  void Update(float deltaTime);

 private:
  static inline IRealmCreatureSprites* ms_animalSprites = nullptr;

  IRealmCreatureSprites* m_sprites;
  float m_speed = 0.0f;
  std::string m_nameModel;
  std::string m_nameAnimation;
  float m_time = 0.0f;
  engine::Color m_color = engine::Color::white();
};

}  // namespace ZarizadirEzoder
