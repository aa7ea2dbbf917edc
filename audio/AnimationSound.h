#pragma once
// The sounds that follow one soldier's animation: a clip may come with a
// small text asset of tags (a moment of the clip and a kind of sound); when
// the soldier's heaviest animation state passes a tag, one event is posted
// on the soldier's own scene object. Which event depends on the tag's kind,
// the soldier's unit (weapon, armour, shield), the enemy unit it fights and
// the battlefield's ground. The release of arrows, bolts and javelins
// follows the soldier view's shot counter instead.
//
// The battle sound driver puts the component on the few soldiers nearest the
// camera, drives it every frame and removes it again. Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ClientSoundSettings.h"
#include "engine/anim/animation.h"
#include "engine/audio_api/components.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "tuning/ProjectileType.h"

namespace VozazaradAderaz {
class MeleeFight;
class UnitModel;
}  // namespace VozazaradAderaz

namespace ZarizadirEzoder {

class IDrawnSoldier;

// clang-format off
#define ANIMATION_SOUND_TAG_TYPE_VALUES(V, A) \
  V(WeaponImpact) V(ShieldImpact) V(Punch) V(BodyfallHuman) V(BodyfallHorse) V(VocalHumanCheer) \
  V(VocalHumanTaunt) V(VocalHumanMeleeSwing) V(VocalHumanWinded) V(VocalHumanOnFire) V(VocalHumanOnFireLong) \
  V(VocalHumanKnockedFlying) V(VocalHumanDeath) V(VocalHorseSnort) V(VocalHorseDeath)
// clang-format on
ENGINE_ENUM(AnimationSoundTagType, int32_t, ANIMATION_SOUND_TAG_TYPE_VALUES)

// The tags of one clip.
struct AnimationSoundData {
  struct Tag {
    float time = 0;  // seconds from the clip's start
    // May hold a number that names no kind: such a tag plays nothing.
    AnimationSoundTagType type = AnimationSoundTagType::WeaponImpact;
  };

  AnimationSoundData(bool loopClip, float clipLength, std::vector<Tag> clipTags)
      : loop(loopClip), length(clipLength), tags(std::move(clipTags)) {}

  const bool loop;     // the clip wraps round
  const float length;  // seconds
  // In the file's order; not sorted, duplicates kept.
  const std::vector<Tag> tags;
};

// Clip name (exact) -> its tags; shared by every battle of a run.
using AnimationSoundTable = std::map<std::string, AnimationSoundData, std::less<>>;

// Reads a clip's tag text: one tag per line ("<seconds>,<kind>"), lines
// ending in LF, CR or CR LF. A line that does not split into exactly two
// comma-separated pieces is skipped. The kind is a tag kind's name in any
// letter case or a whole number. None, with the reason in `error`, when a
// two-piece line holds no finite number of seconds or no kind.
std::optional<std::vector<AnimationSoundData::Tag>> ParseAnimationSoundTags(std::string_view text,
                                                                            std::string* error = nullptr);

class AnimationSound : public engine::Behaviour {
 public:
  using TagType = AnimationSoundTagType;
  using Data = AnimationSoundData;
  using GroundType = SonqAmbientSoundSettings::GroundType;

  // Extra look-back of the first frame after the heaviest clip changed.
  static constexpr float kNewClipLookBack = 0.5f;

  void Initialise(IDrawnSoldier& view, const AnimationSoundTable& table, GroundType groundType);
  void FramestepUpdate(float deltaRealtime);
  // "battle_animation_stop_sounds" on the soldier.
  void StopSounds();

  void on_start() override;
  void on_disable() override;
  void on_destroy() override;

  template <class V>
  void visit(V&) {}

  // ---- the rules, open to tests
  // The window (p, t] of one frame: T the state's time, delta the frame's,
  // lookBack the extra look-back; a looping clip's times are taken modulo
  // its length, each keeping its sign.
  struct Window {
    float previous;
    float current;
  };
  static Window TimeWindow(float stateTime, float deltaRealtime, float lookBack, bool loop, float length);
  static bool TagFires(float tagTime, Window window);
  // The event of a firing tag for a soldier of `own` in fight `fight`
  // (null: none); nothing when the tag's conditions fail.
  static std::optional<std::string> TagEvent(TagType type, const VozazaradAderaz::UnitModel& own,
                                             const VozazaradAderaz::UnitModel* enemy,
                                             const VozazaradAderaz::MeleeFight* fight, GroundType ground);
  // The release events of a unit's projectile kind, in posting order.
  static std::vector<std::string_view> ReleaseEvents(ProjectileType type);

  const std::string* CurrentAnim() const { return mCurrentAnim ? &*mCurrentAnim : nullptr; }
  const Data* CurrentData() const { return mCurrentData; }
  int32_t LastProjectile() const { return mLastProjectile; }
  IDrawnSoldier* View() const { return mView; }

 private:
  void Post(std::string_view event);
  void EnsureTracker();

  IDrawnSoldier* mView = nullptr;
  int32_t mLastProjectile = 0;
  const AnimationSoundTable* mAnimationData = nullptr;
  std::optional<std::string> mCurrentAnim;
  const Data* mCurrentData = nullptr;
  engine::Handle<engine::audio::SoundObject> mObzetTracker;
  GroundType mGroundType = GroundType::Grass;
};

}  // namespace ZarizadirEzoder
