#pragma once
// One clip as the soldier's clip player sees it: its weight on its layer,
// speed, time, length, layer and wrap mode. The 3-D soldiers wrap a clip
// state of the engine's animation component; the sprite soldiers keep a
// plain record that their sprite step advances.
#include "engine/anim/animation.h"
#include "engine/anim/clip.h"
#include "engine/core/object.h"

namespace ZarizadirEzoder {

class SoldierAnimState {
 public:
  virtual ~SoldierAnimState() = default;
  virtual float Weight() const = 0;
  virtual void SetWeight(float value) = 0;
  virtual void SetEnabled(bool value) = 0;
  virtual float Speed() const = 0;
  virtual void SetSpeed(float value) = 0;
  virtual float Time() const = 0;
  virtual void SetTime(float value) = 0;
  // Above 1 for further laps of a looping clip.
  virtual float NormalizedTime() const = 0;
  virtual void SetNormalizedTime(float value) = 0;
  virtual float Length() const = 0;
  virtual void SetLength(float value) = 0;
  // 0 the whole body, 1 the upper body.
  virtual int Layer() const = 0;
  virtual engine::AnimationWrap WrapMode() const = 0;
  virtual void SetBlendMode(engine::AnimationBlendMode mode) = 0;

  bool Loops() const { return WrapMode() == engine::AnimationWrap::loop; }
};

// Over a clip state of an engine animation component; the length is the clip's own.
class SoldierAnimLegacyState : public SoldierAnimState {
 public:
  SoldierAnimLegacyState(engine::Animation& animation, engine::AnimationState& state)
      : m_animation(&animation), m_animationState(&state) {}

  float Weight() const override { return State() ? State()->weight : 0; }
  void SetWeight(float value) override {
    if (auto* s = State()) s->weight = value;
  }
  void SetEnabled(bool value) override {
    if (auto* s = State()) s->enabled = value;
  }
  float Speed() const override { return State() ? State()->speed : 0; }
  void SetSpeed(float value) override {
    if (auto* s = State()) s->speed = value;
  }
  float Time() const override { return State() ? State()->time : 0; }
  void SetTime(float value) override {
    if (auto* s = State()) s->time = value;
  }
  float NormalizedTime() const override { return State() ? State()->normalized_time() : 0; }
  void SetNormalizedTime(float value) override {
    if (auto* s = State()) s->set_normalized_time(value);
  }
  float Length() const override { return State() ? State()->length() : 0; }
  void SetLength(float) override {}
  int Layer() const override { return State() ? State()->layer : 0; }
  engine::AnimationWrap WrapMode() const override {
    return State() ? State()->wrap_mode : engine::AnimationWrap::once;
  }
  void SetBlendMode(engine::AnimationBlendMode mode) override {
    if (auto* s = State()) s->blend_mode = mode;
  }
  engine::AnimationState* EngineState() const { return State(); }

 private:
  // The component owns its states; once it is gone the state reads as empty.
  engine::AnimationState* State() const { return m_animation ? m_animationState : nullptr; }

  engine::Handle<engine::Animation> m_animation;
  engine::AnimationState* m_animationState;
};

// A plain record: time and normalised time are stored independently and
// moved by the sprite step.
class SoldierAnimSpriteState : public SoldierAnimState {
 public:
  SoldierAnimSpriteState(float length, bool isLoop)
      : m_length(length), m_wrapMode(isLoop ? engine::AnimationWrap::loop : engine::AnimationWrap::clamp_forever) {}

  float Weight() const override { return m_weight; }
  void SetWeight(float value) override { m_weight = value; }
  void SetEnabled(bool) override {}
  float Speed() const override { return m_speed; }
  void SetSpeed(float value) override { m_speed = value; }
  float Time() const override { return m_time; }
  void SetTime(float value) override { m_time = value; }
  float NormalizedTime() const override { return m_normalizedTime; }
  void SetNormalizedTime(float value) override { m_normalizedTime = value; }
  float Length() const override { return m_length; }
  void SetLength(float value) override { m_length = value; }
  int Layer() const override { return 0; }
  engine::AnimationWrap WrapMode() const override { return m_wrapMode; }
  void SetBlendMode(engine::AnimationBlendMode) override {}

 private:
  float m_weight = 0;
  float m_speed = 1;
  float m_time = 0;
  float m_normalizedTime = 0;
  float m_length;
  engine::AnimationWrap m_wrapMode;
};

}  // namespace ZarizadirEzoder
