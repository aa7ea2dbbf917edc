/*
 * Turns the playback of one soldier's animation into sound events posted on its scene object.
 * Initialise binds the view, the tag table and the ground. FramestepUpdate then posts release
 * sounds when the shot counter has risen, picks the heaviest enabled state, and turns that state's
 * time and the frame's delta into a window in which tags fire. The rules (TimeWindow, TagFires,
 * TagEvent, ReleaseEvents) work on their arguments alone, while the current clip, its data and the
 * last shot count carry over from frame to frame.
 */
#include "audio/AnimationSound.h"

#include <cmath>

#include "base/ParsingHelpers.h"
#include "base/Trim.h"
#include "battle/setup/DrawnBattle.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/MeleeFight.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/UnitModel.h"
#include "engine/audio_api/audio_engine.h"

namespace ZarizadirEzoder {

namespace audio = engine::audio;
using VozazaradAderaz::MeleeFight;
using VozazaradAderaz::UnitModel;

ENGINE_COMPONENT(AnimationSound, "AnimationSound", engine::Behaviour);

// ---- the tag text ---------------------------------------------------------------------------

namespace {

// A tag's pieces are trimmed of blanks, tabs and page breaks, not of line ends.
constexpr std::string_view kTagBlanks = " \t\f\v";

std::optional<float> ParseSeconds(std::string_view piece) {
  piece = Trim(piece, kTagBlanks);
  if (piece.empty()) return std::nullopt;
  // One leading plus is dropped, so "+0.5" reaches the number parser as "0.5".
  if (piece.front() == '+') piece.remove_prefix(1);
  return ParsingHelpers::TryParseNumber<float>(piece);
}

}  // namespace

// One bad two-piece line rejects the whole text, including tags already read. Skipped lines still
// count, so the number in the error is the line's place in the file, from 1.
std::optional<std::vector<AnimationSoundData::Tag>> ParseAnimationSoundTags(std::string_view text,
                                                                            std::string* error) {
  std::vector<AnimationSoundData::Tag> tags;
  int32_t number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
      text = {};
    } else {
      // CR LF is taken as one line end; counted as two, it would add an empty line and put the
      // error's line numbers out.
      const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
      text.remove_prefix(end + (crlf ? 2 : 1));
    }
    const size_t comma = line.find(',');
    // "0.5,Punch" goes on; an empty line, "Punch" and "0.5,Punch,x" are passed over without an
    // error.
    if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos) continue;
    const std::optional<float> time = ParseSeconds(line.substr(0, comma));
    if (!time) {
      if (error) *error = "line " + std::to_string(number) + ": the time is not a number";
      return std::nullopt;
    }
    const std::optional<AnimationSoundTagType> type = engine::EnumNames<AnimationSoundTagType>::parse(
        Trim(line.substr(comma + 1), kTagBlanks),
        {.ignore_case = true, .accept_numbers = true, .allow_undefined = true});
    if (!type) {
      if (error) *error = "line " + std::to_string(number) + ": no tag kind of that name";
      return std::nullopt;
    }
    tags.push_back({*time, *type});
  }
  return tags;
}

// ---- the component ----------------------------------------------------------------------------

void AnimationSound::Initialise(IDrawnSoldier& view, const AnimationSoundTable& table,
                                GroundType groundType) {
  mView = &view;
  // Just the address is kept, and mCurrentData later points into the table too, so the table must
  // outlive this component.
  mAnimationData = &table;
  mGroundType = groundType;
  // Starting from the present count keeps shots fired before the component was added from sounding
  // at its first update.
  mLastProjectile = view.ProjectilesFired();
}

void AnimationSound::on_start() { EnsureTracker(); }

// Called at the start and again before every post, so an event posted before on_start still finds
// a tracker. Nothing is added once the component is due to be destroyed.
void AnimationSound::EnsureTracker() {
  if (mObzetTracker || is_pending_destroy()) return;
  engine::SceneObject* object = scene_object();
  if (!object) return;
  auto& tracker = object->add_component<audio::SoundObject>();
  // Sent at once, so that an event posted right after this is placed where the soldier stands.
  tracker.send_position_now();
  mObzetTracker = engine::Handle<audio::SoundObject>(&tracker);
}

void AnimationSound::on_disable() {
  if (audio::SoundObject* tracker = mObzetTracker.get()) engine::destroy(tracker);
  // With the handle empty, a later Post makes a new tracker, and a second pass through here from
  // on_destroy does nothing.
  mObzetTracker = {};
}

void AnimationSound::on_destroy() { on_disable(); }

void AnimationSound::Post(std::string_view event) {
  EnsureTracker();
  audio::current().post_event(event, scene_object());
}

void AnimationSound::StopSounds() { Post("battle_animation_stop_sounds"); }

// Bows and crossbows give two events, the weapon's and the shot's; a javelin has just the shot's,
// and the remaining kinds give none here.
std::vector<std::string_view> AnimationSound::ReleaseEvents(ProjectileType type) {
  switch (type) {
    case ProjectileType::Arrow: return {"battle_animation_bow_release", "battle_projectile_arrow_fire"};
    case ProjectileType::FlamingArrow: return {"battle_animation_bow_release", "battle_projectile_arrow_flaming_fire"};
    case ProjectileType::Javelin: return {"battle_projectile_javelin_fire"};
    case ProjectileType::CrossbowBolt: return {"battle_animation_crossbow_release", "battle_projectile_bolt_fire"};
    default: return {};
  }
}

AnimationSound::Window AnimationSound::TimeWindow(float stateTime, float deltaRealtime, float lookBack, bool loop,
                                                  float length) {
  const float previous = stateTime - deltaRealtime - lookBack;
  if (!loop) return {previous, stateTime};
  // fmod keeps the dividend's sign; a clip without length has no laps.
  if (!(length > 0)) return {previous, stateTime};
  // For a clip of length 2 at time 4.1 with delta 0.2, 3.9 and 4.1 become 1.9 and 0.1: previous
  // above current marks a lap's end. At time 0.1 with delta 0.2 and look-back 0.5, previous stays
  // -0.6, so tags near the clip's end do not fire as it starts.
  return {std::fmod(previous, length), std::fmod(stateTime, length)};
}

// Open at the start and closed at the end, so windows that meet do not fire a tag twice. A wrapped
// window (1.9, 0.1] takes tags at 1.95 and 0.05 but not one at 1.0.
bool AnimationSound::TagFires(float tagTime, Window w) {
  if (w.previous <= w.current) return w.previous < tagTime && tagTime <= w.current;
  return tagTime > w.previous || tagTime <= w.current;
}

namespace {

std::optional<std::string_view> ArmourWord(ArmourType armour) {
  switch (armour) {
    case ArmourType::ChainMail:
    case ArmourType::ScaleArmour:
    case ArmourType::SemiPlate: return "metal";
    case ArmourType::SoftLeather:
    case ArmourType::HardLeather: return "leather";
    case ArmourType::Cloth: return "cloth";
    default: return std::nullopt;
  }
}

std::optional<std::string_view> WeaponFamily(ContactWeaponType weapon) {
  switch (weapon) {
    case ContactWeaponType::Dagger:
    case ContactWeaponType::ShortSword:
    case ContactWeaponType::LongSword:
    case ContactWeaponType::GreatSword: return "sword";
    case ContactWeaponType::Axe:
    case ContactWeaponType::GreatAxe: return "axe";
    case ContactWeaponType::Mace:
    case ContactWeaponType::GreatMace: return "mace";
    case ContactWeaponType::Staff:
    case ContactWeaponType::Spear: return "spear";
    default: return std::nullopt;
  }
}

// What a blow lands on: the enemy's shield while the blow is not a kill,
// else its armour.
std::optional<std::string_view> StruckSurface(const UnitModel& enemy, const MeleeFight* fight) {
  // Without a fight it is not known whether the blow kills, so the armour is used even when the
  // enemy carries a shield.
  if (enemy.Shield() != ShieldType::None && fight && !fight->CurrentState.PendingAttackIsKill) return "shield";
  return ArmourWord(enemy.Armour());
}

std::string GroundWord(SonqGroundType ground) {
  std::string word = engine::EnumNames<SonqGroundType>::to_string(ground);
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

}  // namespace

// Event names are put together from words, and one missing word means no event. A LongSword
// striking an unshielded enemy in ChainMail gives "battle_weapon_sword_impact_metal".
std::optional<std::string> AnimationSound::TagEvent(TagType type, const UnitModel& own, const UnitModel* enemy,
                                                    const MeleeFight* fight, GroundType ground) {
  using T = TagType;
  switch (type) {
    case T::WeaponImpact: {
      if (!enemy) return std::nullopt;
      const auto family = WeaponFamily(own.ContactWeapon());
      if (!family) return std::nullopt;
      const auto surface = StruckSurface(*enemy, fight);
      if (!surface) return std::nullopt;
      return "battle_weapon_" + std::string(*family) + "_impact_" + std::string(*surface);
    }
    case T::ShieldImpact: {
      // The soldier strikes with its own shield here, so its unit must have one; the enemy
      // supplies the surface.
      if (!enemy || own.Shield() == ShieldType::None) return std::nullopt;
      const auto surface = StruckSurface(*enemy, fight);
      if (!surface) return std::nullopt;
      return "battle_shield_impact_" + std::string(*surface);
    }
    case T::Punch: {
      if (!enemy) return std::nullopt;
      const auto surface = StruckSurface(*enemy, fight);
      if (!surface) return std::nullopt;
      return "battle_punch_" + std::string(*surface);
    }
    case T::BodyfallHuman: {
      const auto armour = ArmourWord(own.Armour());
      if (!armour) return std::nullopt;
      return "battle_animation_bodyfall_human_" + std::string(*armour) + "_" + GroundWord(ground);
    }
    case T::BodyfallHorse: return "battle_animation_bodyfall_horse_" + GroundWord(ground);
    case T::VocalHumanCheer: return std::string("battle_vocalisation_human_cheer");
    case T::VocalHumanTaunt: return std::string("battle_vocalisation_human_taunt");
    case T::VocalHumanMeleeSwing: return std::string("battle_vocalisation_human_melee_swing");
    case T::VocalHumanWinded: return std::string("battle_vocalisation_human_winded");
    case T::VocalHumanOnFire: return std::string("battle_vocalisation_human_onfire");
    case T::VocalHumanOnFireLong: return std::string("battle_vocalisation_human_onfire_long");
    case T::VocalHumanKnockedFlying: return std::string("battle_vocalisation_human_knocked_flying");
    case T::VocalHumanDeath: return std::string("battle_vocalisation_human_death");
    case T::VocalHorseSnort: return std::string("battle_vocalisation_horse_snort");
    case T::VocalHorseDeath: return std::string("battle_vocalisation_horse_death");
  }
  // Reached by a tag whose number names no kind, which the parser lets through.
  return std::nullopt;
}

void AnimationSound::FramestepUpdate(float deltaRealtime) {
  if (!mView || !mAnimationData) return;
  VozazaradAderaz::SoldierModel* soldier = mView->Model();
  const UnitModel* own = soldier ? soldier->Unit : nullptr;

  // 1. Release sounds: one set however many shots were counted.
  if (mView->ProjectilesFired() > mLastProjectile) {
    // The counter catches up in one go: a rise from 3 to 6 posts one set. It moves even without a
    // unit, so those shots do not sound later.
    mLastProjectile = mView->ProjectilesFired();
    if (own)
      for (std::string_view event : ReleaseEvents(own->RangeProjectileType())) Post(event);
  }

  // 2. The heaviest enabled state; the first of equal weights wins.
  engine::Animation* animation = mView->Animation();
  if (!animation) return;
  engine::AnimationState* heaviest = nullptr;
  // Below any normal weight, so an enabled state of weight 0 can still be picked.
  float weight = -1;
  for (engine::AnimationState* state : animation->states()) {
    if (!state->enabled) continue;
    if (state->weight > weight) {
      weight = state->weight;
      heaviest = state;
    }
  }
  if (!heaviest || heaviest->name().empty()) return;

  // 3. Its data; a new clip looks a little further back.
  float lookBack = 0;
  if (!mCurrentAnim || *mCurrentAnim != heaviest->name()) {
    // Remembered even when the table has no entry, so the following frames of the same clip return
    // early without another lookup.
    mCurrentAnim = heaviest->name();
    auto it = mAnimationData->find(heaviest->name());
    if (it == mAnimationData->end()) {
      mCurrentData = nullptr;
      return;
    }
    mCurrentData = &it->second;
    // A clip first seen at 0.3 with delta 0.03 gets the window (-0.23, 0.3], so a tag at 0.1
    // passed during the blend-in still fires.
    lookBack = kNewClipLookBack;
  } else if (!mCurrentData) {
    return;
  }

  // 4, 5. The frame's window and the tags in it.
  const Window window =
      TimeWindow(heaviest->time, deltaRealtime, lookBack, mCurrentData->loop, mCurrentData->length);
  // A unit implies a soldier, so soldier can be dereferenced below without a check of its own.
  if (!own) return;
  const VozazaradAderaz::BattlefieldModel* field = soldier->Simulation ? &soldier->Simulation->Battlefield() : nullptr;
  const UnitModel* enemy = field ? field->GetUnit(own->CurrentState.Enemy) : nullptr;
  const MeleeFight* fight = field ? field->GetMeleeFight(soldier->CurrentState.MeleeFight) : nullptr;
  for (const Data::Tag& tag : mCurrentData->tags) {
    if (!TagFires(tag.time, window)) continue;
    if (std::optional<std::string> event = TagEvent(tag.type, *own, enemy, fight, mGroundType)) Post(*event);
  }
}

}  // namespace ZarizadirEzoder
