/*
 * Keeps the animation state of one sprite creature and turns it into one sprite per Update. Play
 * and time calls change only stored fields; the sprite set is read for lengths and colour and
 * receives the sprite. Without a set the clock still runs, but nothing is queued and lengths read
 * as 0.
 */
#include "realm/display/ModelControl.h"

#include "engine/core/time.h"

namespace ZarizadirEzoder {

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement is not scanned again. The
  // searched text must not be empty, since an empty one matches at every position.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

// For example "Deer_03_baby(Clone)" becomes "Deer_03_baby", then "Deer_01_baby", then "Deer_01".
std::string ModelControl::SpriteModelName(std::string name) {
  ReplaceAll(name, "(Clone)", "");
  ReplaceAll(name, "02", "01");
  ReplaceAll(name, "03", "01");
  ReplaceAll(name, "_baby", "");
  return name;
}

ModelControl::ModelControl(const std::string& modelName)
    : m_sprites(ms_animalSprites), m_nameModel(SpriteModelName(modelName)) {
  if (m_sprites) m_color = m_sprites->GetColor(m_nameModel);
}

void ModelControl::AnimationPlay(const std::string& name) {
  m_nameAnimation = name;
  m_time = 0.0f;
}

bool ModelControl::AnimationIsPlaying(const std::string& name) const {
  // Without a sprite set the length is 0, so this is false even right after AnimationPlay.
  return name == m_nameAnimation && m_time < AnimationGetLength(name);
}

float ModelControl::AnimationGetLength(const std::string& name) const {
  return m_sprites ? m_sprites->GetAnimationLength(m_nameModel, name) : 0.0f;
}

bool ModelControl::AnimationHas(const std::string& name) const {
  return m_sprites && m_sprites->HasAnimation(m_nameModel, name);
}

void ModelControl::Update(float /*deltaTime*/) {
  // The frame's own step, whatever the caller passes, as the sprites are
  // drawn at the frame's pace.
  m_time += static_cast<float>(engine::Time::delta_time());
  if (!m_sprites && ms_animalSprites) {
    // Made before the scene's sprite sets: takes them now.
    m_sprites = ms_animalSprites;
    m_color = m_sprites->GetColor(m_nameModel);
  }
  if (!m_sprites) return;
  IRealmCreatureSprites::CreatureSprite sprite;
  sprite.Model = m_nameModel;
  sprite.Animation = m_nameAnimation;
  sprite.Shadow = true;
  sprite.Colour1 = m_color;
  sprite.Colour2 = engine::Color::white();
  sprite.Position = Position;
  sprite.Heading = Rotation.euler_angles().y;
  // The speed starts at 0, which holds the sprite at time 0 until AnimationSetSpeed gives another
  // value.
  sprite.AnimationTime = m_speed * m_time;
  sprite.Scale = 1.0f;
  m_sprites->Add(sprite);
}

}  // namespace ZarizadirEzoder
