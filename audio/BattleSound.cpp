/*
 * Drives a battle's sound from its drawn state. The constructor brings up the banks, starts music
 * and ambience, and mirrors both armies as SoundUnit objects. Each FramestepUpdate refreshes the
 * mirrors first, then the group loops that read them, then the volleys, and last the soldiers near
 * the camera with their clip tags and voices. Positioned sounds get their own objects under the
 * shared sound node, so the driver has to end its loops itself. Release posts the stop events and
 * gives the banks back; the destructor destroys the remaining objects and releases the banks if
 * Release has not run.
 */
#include "audio/BattleSound.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "audio/SoundComponents.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/Fixed32.h"
#include "battle/sim/ProjectileModel.h"
#include "battle/sim/SoldierModel.h"
#include "engine/audio_api/components.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "tuning/ArmourTypeInfo.h"
#include "tuning/ProjectileTypeInfo.h"
#include "tuning/UnitTypeInfo.h"

namespace ZarizadirEzoder {

namespace audio = engine::audio;
using engine::Vector3;
using VozazaradAderaz::UnitModel;
using UnitState = VozazaradAderaz::UnitModel::StateType;
using ChargePhase = VozazaradAderaz::UnitModel::ChargePhase;

namespace {

constexpr const char* kGroupSize = "battle_group_size";
constexpr const char* kGroupSoundSize = "group_sound_size";
constexpr const char* kCameraHeight = "battle_camera_height";
constexpr const char* kAnimationSoundsFolder = "Battle/AnimationSounds/";
// Dead soldiers stay heard this long.
constexpr float kDeadSoldierSeconds = 2.0f;
// A soldier must lie this far ahead of the camera along its view.
constexpr float kAheadOfCamera = 0.7f;
// The incoming call comes this long before a heavy shot lands; shots seen
// for no longer than twice that get none.
constexpr float kIncomingLead = 1.0f;

std::string Lower(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Placed under the sound node and not under the unit or projectile that caused it, so the sound
// can go on when its cause is gone. The object stays at this position unless the caller moves it.
engine::SceneObject& MakeSoundObject(const std::string& name, Vector3 position) {
  engine::SceneObject& o = engine::SceneObject::create(name, &SoundEngine::SoundGroupNode());
  o.transform().set_position(position);
  return o;
}

void Track(engine::SceneObject& o) { o.add_component<audio::SoundObject>().send_position_now(); }

// Game parameters are set before: the one-shot posts in its next frame.
void OneShot(engine::SceneObject& o, std::string_view event) {
  o.add_component<SonqOneShotSound>().soundEvent = audio::id_of(event);
}

// The play and stop tables must stay parallel: the constructor starts the ambience from one and
// Release stops it from the other, with the same indices. Null means no ambience, and callers then
// post nothing.
const char* AmbienceEvent(const SonqAmbientSoundSettings& s, bool play) {
  static constexpr const char* kPlay[2][4] = {
      {"battle_ambience_spring_play", "battle_ambience_summer_play", "battle_ambience_autumn_play",
       "battle_ambience_winter_play"},
      {"battle_ambience_beach_spring_play", "battle_ambience_beach_summer_play", "battle_ambience_beach_autumn_play",
       "battle_ambience_beach_winter_play"}};
  static constexpr const char* kStop[2][4] = {
      {"battle_ambience_spring_stop", "battle_ambience_summer_stop", "battle_ambience_autumn_stop",
       "battle_ambience_winter_stop"},
      {"battle_ambience_beach_spring_stop", "battle_ambience_beach_summer_stop", "battle_ambience_beach_autumn_stop",
       "battle_ambience_beach_winter_stop"}};
  const int ambience = static_cast<int>(s.ambience);
  if (ambience != 0 && ambience != 1) return nullptr;
  int season = static_cast<int>(s.season);
  // A season outside the four columns falls back to Summer, for play and stop alike, so the pair
  // still matches.
  if (season < 0 || season > 3) season = static_cast<int>(SonqSeason::Summer);
  return play ? kPlay[ambience][season] : kStop[ambience][season];
}

struct ProjectileNames {
  const char* flightStart;
  const char* flightStop;
  const char* impactFlesh;
  const char* impactMetal;
  const char* fire;  // a unit's release, or an artillery shot's firing
};

// The rows are indexed by the enum's value, so their order must follow ProjectileType. A value
// outside the table gives null. The three artillery rows repeat one impact name because they make
// no difference between flesh and metal.
const ProjectileNames* NamesOf(ProjectileType type) {
  static constexpr ProjectileNames kNames[] = {
      {"battle_projectile_group_arrow_inflight_play", "battle_projectile_group_arrow_inflight_stop",
       "battle_projectile_group_arrow_impact_flesh", "battle_projectile_group_arrow_impact_metal",
       "battle_projectile_group_arrow_fire"},
      {"battle_projectile_group_arrow_flaming_inflight_play", "battle_projectile_group_arrow_flaming_inflight_stop",
       "battle_projectile_group_arrow_flaming_impact_flesh", "battle_projectile_group_arrow_flaming_impact_metal",
       "battle_projectile_group_arrow_flaming_fire"},
      {"battle_projectile_group_javelin_inflight_play", "battle_projectile_group_javelin_inflight_stop",
       "battle_projectile_group_javelin_impact_flesh", "battle_projectile_group_javelin_impact_metal",
       "battle_projectile_group_javelin_fire"},
      {"battle_projectile_group_crossbow_inflight_play", "battle_projectile_group_crossbow_inflight_stop",
       "battle_projectile_group_crossbow_impact_flesh", "battle_projectile_group_crossbow_impact_metal",
       "battle_projectile_group_crossbow_fire"},
      {"battle_projectile_ballista_bolt_inflight_play", "battle_projectile_ballista_bolt_inflight_stop",
       "battle_projectile_ballista_bolt_impact", "battle_projectile_ballista_bolt_impact",
       "battle_animation_fire_ballista"},
      {"battle_projectile_trebuchet_rock_inflight_play", "battle_projectile_trebuchet_rock_inflight_stop",
       "battle_projectile_trebuchet_rock_impact", "battle_projectile_trebuchet_rock_impact",
       "battle_animation_fire_trebuchet"},
      {"battle_projectile_mangonel_jar_inflight_play", "battle_projectile_mangonel_jar_inflight_stop",
       "battle_projectile_mangonel_jar_impact", "battle_projectile_mangonel_jar_impact",
       "battle_animation_fire_mangonel"},
  };
  const auto i = static_cast<int32_t>(type);
  return i >= 0 && i < static_cast<int32_t>(std::size(kNames)) ? &kNames[i] : nullptr;
}

std::string ProjectileObjectPrefix(ProjectileType type) {
  return ProjectileTypeInfo::IsArtilleryProjectile(type) ? "Projectile" : "Projectile Volley";
}

std::string TypeName(ProjectileType type) { return engine::EnumNames<ProjectileType>::to_string(type); }

// May be null when the battlefield finds no unit for the stored enemy, so callers must check it.
const UnitModel* EnemyOf(const UnitModel& unit) {
  return unit.Simulation().Battlefield().GetUnit(unit.CurrentState.Enemy);
}

// In melee with an enemy that fights back and lives.
bool Engaged(const UnitModel& unit) {
  if (unit.CurrentState.State != UnitState::MeleeFight) return false;
  const UnitModel* enemy = EnemyOf(unit);
  return enemy && enemy->CurrentState.State == UnitState::MeleeFight && enemy->IsAlive();
}

// A unit changing slots is left out because the run loop in BuildGroupSounds covers it; otherwise
// walk and run would sound together.
bool Marching(const UnitModel& unit) {
  return unit.CurrentState.State == UnitState::March && !unit.CurrentState.InSlotChange;
}

// The charge's Start phase does not count, so the charge voices come in later than the run loop,
// which covers the whole Charge state.
bool ChargingOn(const UnitModel& unit) {
  return unit.CurrentState.State == UnitState::Charge && unit.CurrentState.ChargePhase != ChargePhase::Start;
}

const UnitModel* UnitOf(const IDrawnSoldier& soldier) {
  return soldier.Model() ? soldier.Model()->Unit : nullptr;
}

}  // namespace

// ---- the mirrors ------------------------------------------------------------------------------

BattleSound::SoundUnit::SoundUnit(IDrawnUnit& view) : Model(&view.Model()), View(&view) {}

// Counts the living alone, so a group's size falls during the fight and reaches 0 when the unit is
// wiped out.
uint32_t BattleSound::SoundUnit::NumSoldiers() const { return static_cast<uint32_t>(Model->AliveSoldiers.size()); }

Vector3 BattleSound::SoundUnit::ScenePosition() const {
  return View->DrawnBattlefield().GlobalPosition(View->LocalCentre());
}

void BattleSound::SoundUnit::Update() {
  const UnitState state = Model->CurrentState.State;
  if (state != mPreviousState) {
    // The collision sounds on a direct change from Charge to MeleeFight between two updates;
    // entering melee from another state is silent. mPreviousState is stored after this test, since
    // the test needs the old value.
    if (mPreviousState == UnitState::Charge && state == UnitState::MeleeFight) TriggerCollisionSound();
    mPreviousState = state;
  }
  if (Model->HasRangeAttack())
    for (std::size_t i = 0; i < View->SoldierCount(); ++i) {
      const int32_t fired = View->DrawnSoldier(i).ProjectilesFired();
      // mVolleyCount is the highest shot count met so far in the unit. With the count at 2 and
      // soldiers at 3, 3 and 2, the first triggers the sound and raises it to 3, and the others
      // stay silent: one sound for the volley.
      if (fired > mVolleyCount) {
        TriggerVolleySound();
        mVolleyCount = fired;
      }
    }
}

// Hand-shot kinds pass here; the firing of artillery is sounded by VolleySound when its shot
// appears.
void BattleSound::SoundUnit::TriggerVolleySound() {
  const ProjectileType type = Model->RangeProjectileType();
  if (type != ProjectileType::Arrow && type != ProjectileType::FlamingArrow && type != ProjectileType::Javelin &&
      type != ProjectileType::CrossbowBolt)
    return;
  engine::SceneObject& o = MakeSoundObject("Projectile Volley Fire Sound " + TypeName(type), ScenePosition());
  audio::current().set_parameter(kGroupSize, static_cast<float>(NumSoldiers()), &o);
  OneShot(o, NamesOf(type)->fire);
}

void BattleSound::SoundUnit::TriggerCollisionSound() {
  engine::SceneObject& o = MakeSoundObject("Unit Sound Collision", ScenePosition());
  audio::current().set_parameter(kGroupSize, static_cast<float>(NumSoldiers()), &o);
  OneShot(o, "battle_group_collision");
}

// The units are mirrored once, here. Each has its own allocation, so the pointers that
// UnitGroupSound keeps stay valid when the vector grows.
BattleSound::SoundArmy::SoundArmy(IDrawnArmy& view) : Model(&view.Model()), View(&view) {
  for (std::size_t i = 0; i < view.UnitCount(); ++i)
    Units.push_back(std::make_unique<SoundUnit>(view.DrawnUnit(i)));
}

void BattleSound::SoundArmy::Update() {
  NumSoldiers = 0;
  for (auto& unit : Units) {
    unit->Update();
    NumSoldiers += unit->NumSoldiers();
  }
}

// Both armies are dereferenced, so the view must have a left and a right one; CreateSound checks
// this beforehand. Armies points at this object's own members, so a copied or moved SoundArmies
// would still point at the old one.
BattleSound::SoundArmies::SoundArmies(IDrawnBattlefield& view)
    : LeftArmy(*view.DrawnArmy(VozazaradAderaz::SideType::Left)),
      RightArmy(*view.DrawnArmy(VozazaradAderaz::SideType::Right)),
      Armies{&LeftArmy, &RightArmy} {}

void BattleSound::SoundArmies::Update() {
  LeftArmy.Update();
  RightArmy.Update();
  NumSoldiers = LeftArmy.NumSoldiers + RightArmy.NumSoldiers;
}

// ---- group sounds -----------------------------------------------------------------------------

BattleSound::GroupSound::GroupSound(std::string name, std::string objectPrefix, std::string_view start,
                                    std::string_view stop, IsValidUnit check)
    : mName(std::move(name)),
      mObjectPrefix(std::move(objectPrefix)),
      mValidUnitCheck(std::move(check)),
      mStartEventID(audio::id_of(start)),
      mStopEventID(stop.empty() ? 0 : audio::id_of(stop)) {}

// Destroys the loop's object without posting the stop event; Apply is where a loop is ended with
// its event.
BattleSound::GroupSound::~GroupSound() {
  if (engine::SceneObject* o = mObzet.get()) engine::destroy(o);
}

// Starts, follows or ends the loop depending on this frame's size and the last one. mSize is the
// state: 0 means silent, any other value is the size last told to the engine. Counted units
// without a living soldier give size 0 and end the loop just as no unit would.
void BattleSound::GroupSound::Apply(uint32_t count, uint32_t size, Vector3 positionSum) {
  if (size > 0) {
    // The plain mean of the unit centres, not weighted by soldiers: units at x 0 and 10 put the
    // sound at 5 whatever their sizes. Callers raise count along with size, so count is not 0
    // here.
    const Vector3 position = positionSum / static_cast<float>(count);
    engine::SceneObject* o = mObzet.get();
    // If the object has been destroyed elsewhere, the handle is empty although mSize is not 0, and
    // the loop is started afresh below.
    if (mSize != 0 && o) {
      if (size != mSize) {
        audio::current().set_parameter(kGroupSoundSize, static_cast<float>(size), o, 1000);
        mSize = size;
      }
      o->transform().set_position(position);
      return;
    }
    engine::SceneObject& made = MakeSoundObject(mObjectPrefix + mName, position);
    Track(made);
    audio::current().set_parameter(kGroupSize, static_cast<float>(size), &made);
    mSize = size;
    mObzet = engine::Handle<engine::SceneObject>(&made);
    // Posted last, so that the loop begins with its position and group size already known.
    audio::current().post_event(mStartEventID, &made);
    return;
  }
  if (mSize != 0) {
    if (engine::SceneObject* o = mObzet.get()) {
      // An ID of 0 means the sound was given no stop event, as with "Charge"; destroying the
      // object is then what ends it.
      if (mStopEventID != 0) audio::current().post_event(mStopEventID, o);
      engine::destroy(o);
    }
    mObzet = {};
    mSize = 0;
  }
}

BattleSound::ArmiesGroupSound::ArmiesGroupSound(std::string name, SoundArmies& armies, std::string_view start,
                                                std::string_view stop, IsValidUnit check)
    : GroupSound(std::move(name), "Group Sound ", start, stop, std::move(check)), mArmies(&armies) {}

// Pools the units of both sides into one loop, placed between all that pass the check, as fits a
// melee in which both take part.
void BattleSound::ArmiesGroupSound::Update() {
  uint32_t count = 0, size = 0;
  Vector3 sum;
  for (SoundArmy* army : mArmies->Armies)
    for (const auto& unit : army->Units)
      if (Counts(*unit)) {
        ++count;
        size += unit->NumSoldiers();
        sum += unit->ScenePosition();
      }
  Apply(count, size, sum);
}

BattleSound::ArmyGroupSound::ArmyGroupSound(std::string name, SoundArmy& army, std::string_view start,
                                            std::string_view stop, IsValidUnit check)
    : GroupSound(std::move(name), "Army Sound ", start, stop, std::move(check)), mArmy(&army) {}

// The same sums over one army, so each side keeps a loop and a place of its own.
void BattleSound::ArmyGroupSound::Update() {
  uint32_t count = 0, size = 0;
  Vector3 sum;
  for (const auto& unit : mArmy->Units)
    if (Counts(*unit)) {
      ++count;
      size += unit->NumSoldiers();
      sum += unit->ScenePosition();
    }
  Apply(count, size, sum);
}

BattleSound::UnitGroupSound::UnitGroupSound(std::string name, SoundUnit& unit, std::string_view start,
                                            std::string_view stop, IsValidUnit check)
    : GroupSound(std::move(name), "Unit Sound ", start, stop, std::move(check)), mUnit(&unit) {}

void BattleSound::UnitGroupSound::Update() {
  // A unit that no longer passes must still reach Apply, with size 0, or its loop would go on
  // playing.
  if (Counts(*mUnit))
    Apply(1, mUnit->NumSoldiers(), mUnit->ScenePosition());
  else
    Apply(0, 0, {});
}

// Staffs count as spears, as in the clip tags. Any other weapon, axes and maces included, falls to
// the "Melee Swords" loop.
bool BattleSound::HasSpears(const SoundUnit& unit) {
  const ContactWeaponType weapon = unit.Model->ContactWeapon();
  return weapon == ContactWeaponType::Staff || weapon == ContactWeaponType::Spear;
}

// Makes 4 walk loops (two armies, foot and horse), 9 melee loops (three in each of three rows) and
// 6 taunt loops, plus 2 for each unit; with ten units on each side that is 19 + 40 = 59. They are
// silent until an Update finds a unit that passes the check.
void BattleSound::BuildGroupSounds() {
  SoundArmies& armies = *mArmies;
  auto walk = [](bool cavalry) {
    // The checks are stored and called long after these loops have ended, so they capture their
    // loop variables by value.
    return [cavalry](const SoundUnit& u) { return Marching(*u.Model) && u.Model->IsCavalry() == cavalry; };
  };
  for (bool cavalry : {false, true})
    for (SoundArmy* army : armies.Armies)
      mGroupSounds.push_back(std::make_unique<ArmyGroupSound>(
          cavalry ? "Horse Walk" : "Human Walk", *army,
          cavalry ? "battle_group_movement_horse_walk_start" : "battle_group_movement_human_walk_start",
          cavalry ? "battle_group_movement_horse_walk_stop" : "battle_group_movement_human_walk_stop", walk(cavalry)));
  // One loop for each row keeps the sound near the fighting; fights in rows 0 and 2 sharing one
  // loop would be heard from between them. A unit whose Y is outside 0 to 2 is not counted.
  for (int32_t row = 0; row < 3; ++row) {
    auto inRow = [row](const SoundUnit& u) { return u.Model->CurrentState.Y == row; };
    mGroupSounds.push_back(std::make_unique<ArmiesGroupSound>(
        "Melee Vocals", armies, "battle_group_vocals_melee_start", "battle_group_vocals_melee_stop",
        [inRow](const SoundUnit& u) { return Engaged(*u.Model) && inRow(u); }));
    mGroupSounds.push_back(std::make_unique<ArmiesGroupSound>(
        "Melee Spears", armies, "battle_group_melee_spears_start", "battle_group_melee_spears_stop",
        [inRow](const SoundUnit& u) { return Engaged(*u.Model) && HasSpears(u) && inRow(u); }));
    mGroupSounds.push_back(std::make_unique<ArmiesGroupSound>(
        "Melee Swords", armies, "battle_group_melee_swords_start", "battle_group_melee_swords_stop",
        [inRow](const SoundUnit& u) { return Engaged(*u.Model) && !HasSpears(u) && inRow(u); }));
  }
  for (bool raiders : {false, true})
    for (int32_t row = 0; row < 3; ++row)
      mGroupSounds.push_back(std::make_unique<ArmiesGroupSound>(
          "Taunt", armies, raiders ? "battle_group_vocal_taunt_play_barb" : "battle_group_vocal_taunt_play",
          raiders ? "battle_group_vocal_taunt_stop_barb" : "battle_group_vocal_taunt_stop",
          [row, raiders](const SoundUnit& u) {
            // The two sets of taunts split the units by type, so a waiting unit counts in one of
            // them and not in both.
            return UnitTypeInfo::IsVikings(u.Model->Type) == raiders &&
                   u.Model->CurrentState.State == UnitState::MeleeWait && u.Model->CurrentState.Y == row;
          }));
  for (SoundArmy* army : armies.Armies)
    for (auto& unit : army->Units) {
      const bool cavalry = unit->Model->IsCavalry();
      mGroupSounds.push_back(std::make_unique<UnitGroupSound>(
          cavalry ? "Horse Run" : "Human Run", *unit,
          cavalry ? "battle_group_movement_horse_run_start" : "battle_group_movement_human_run_start",
          cavalry ? "battle_group_movement_horse_run_stop" : "battle_group_movement_human_run_stop",
          [](const SoundUnit& u) {
            // Either condition is enough, so a unit that passes straight from a slot change into a
            // charge keeps its running loop without a restart.
            return u.Model->CurrentState.State == UnitState::Charge || u.Model->CurrentState.InSlotChange;
          }));
      mGroupSounds.push_back(std::make_unique<UnitGroupSound>("Charge", *unit, "battle_group_vocal_charge", "",
                                                              [](const SoundUnit& u) { return ChargingOn(*u.Model); }));
    }
}

// ---- volleys ----------------------------------------------------------------------------------

BattleSound::VolleySound::VolleySound(int32_t, const DrawnVolley& volley, IDrawnBattlefield& battlefieldView)
    : mType(volley.ProjectileType), mBattlefieldView(&battlefieldView) {
  engine::SceneObject& o = MakeSoundObject(ProjectileObjectPrefix(mType) + " Inflight Sound " + TypeName(mType),
                                           battlefieldView.GlobalPosition(volley.Position));
  Track(o);
  mObzet = engine::Handle<engine::SceneObject>(&o);
  // Sets the size, the armour and IsActive before the flight loop is posted. IsActive matters at
  // once: UpdateVolleys stops whatever is not marked by the end of the same pass.
  Update(volley);
  const ProjectileNames* names = NamesOf(mType);
  if (names) audio::current().post_event(names->flightStart, &o);
  mPlayIncomingSound = mType == ProjectileType::TrebuchetRock || mType == ProjectileType::MangonelJar;
  if (mPlayIncomingSound && volley.FirstProjectileModel) {
    const auto& state = volley.FirstProjectileModel->CurrentState;
    const float d = battlefieldView.Settings().GetProjectileStartDelay(mType);
    const auto s = static_cast<float>(battlefieldView.Model().Simulation->GlobalSettings.TimestepsPerSecond());
    // Flight time in seconds without the start delay. For steps 100 to 150 at 10 a second and a
    // delay of 1 second, t is (150 - 110) / 10 = 4. The call is then due at progress (4 - 1) / 4 =
    // 0.75, one second before landing. A t of exactly 2 gets no call.
    const float t = (static_cast<float>(state.EndTimestep) - (static_cast<float>(state.StartTimestep) + d * s)) / s;
    // Also no call when the steps per second are 0 (t is not a number).
    if (!(t > 2 * kIncomingLead))
      mPlayIncomingSound = false;
    else
      mIncomingSoundTime = (t - kIncomingLead) / t;
  } else {
    // Without a first projectile there are no times to work with, and the call stays off even if
    // one appears later.
    mPlayIncomingSound = false;
  }
  if (ProjectileTypeInfo::IsArtilleryProjectile(mType) && names) {
    // An object of its own, so the firing is heard from where the shot appeared while the flight
    // object moves on.
    engine::SceneObject& fire = MakeSoundObject("Artillery Fire Sound " + TypeName(mType), o.transform().position());
    OneShot(fire, names->fire);
  }
}

BattleSound::VolleySound::~VolleySound() {
  if (engine::SceneObject* o = mObzet.get()) engine::destroy(o);
}

void BattleSound::VolleySound::Update(const DrawnVolley& volley) {
  IsActive = true;
  engine::SceneObject* o = mObzet.get();
  if (o) o->transform().set_position(mBattlefieldView->GlobalPosition(volley.Position));
  // Must be stored before the impact below, which chooses its metal or flesh event by it.
  mArmourType = volley.TargetArmourType;
  if (volley.ProjectileCount != mSize) {
    // A falling count means that the first projectiles have landed. mSize is still the old count
    // here, so a drop from 40 to 31 sounds as an impact of 40. The flag limits a volley to one
    // impact, however many steps the count falls in.
    if (volley.ProjectileCount < mSize && !mTriggeredImpact) TriggerImpactSound();
    if (o) audio::current().set_parameter(kGroupSize, static_cast<float>(volley.ProjectileCount), o);
    mSize = volley.ProjectileCount;
  }
  if (mPlayIncomingSound && volley.FirstProjectileModel) {
    // The same start delay as in the constructor, so that progress and mIncomingSoundTime are
    // measured on the same scale.
    const Fixed32 delay(mBattlefieldView->Settings().GetProjectileStartDelay(mType));
    const auto progress = static_cast<float>(volley.FirstProjectileModel->Progress(delay));
    if (progress >= mIncomingSoundTime) {
      // Cleared before the post and even without an object, so the call is tried once.
      mPlayIncomingSound = false;
      if (o)
        audio::current().post_event(mType == ProjectileType::MangonelJar
                                        ? std::string_view("battle_projectile_mangonel_jar_incoming")
                                        : std::string_view("battle_projectile_trebuchet_rock_incoming"),
                                    o);
    }
  }
}

void BattleSound::VolleySound::TriggerImpactSound() {
  // Set before the checks below, so a volley without names or a flight object is not tried again.
  mTriggeredImpact = true;
  const ProjectileNames* names = NamesOf(mType);
  engine::SceneObject* flight = mObzet.get();
  if (!names || !flight) return;
  // The impact has its own object because Stop destroys the flight object straight after asking
  // for it.
  engine::SceneObject& o = MakeSoundObject(ProjectileObjectPrefix(mType) + " Impact Sound " + TypeName(mType),
                                           flight->transform().position());
  const bool artillery = ProjectileTypeInfo::IsArtilleryProjectile(mType);
  // Artillery gets neither a group size nor a choice by armour: its impact sounds the same on
  // every target.
  if (!artillery) audio::current().set_parameter(kGroupSize, static_cast<float>(mSize), &o);
  OneShot(o, !artillery && ArmourTypeInfo::IsMetalArmour(mArmourType) ? names->impactMetal : names->impactFlesh);
}

void BattleSound::VolleySound::Stop() {
  // A volley can vanish from the view without its count having fallen first; its impact is then
  // played now. This has to precede the destruction below, since the impact takes its position
  // from the flight object.
  if (!mTriggeredImpact) TriggerImpactSound();
  engine::SceneObject* o = mObzet.get();
  if (!o) return;
  if (const ProjectileNames* names = NamesOf(mType)) audio::current().post_event(names->flightStop, o);
  engine::destroy(o);
  mObzet = {};
}

void BattleSound::UpdateVolleys() {
  // Marks are cleared, then set again by Update or the constructor for every volley the view still
  // has. What stays unmarked is gone from the view and is stopped below.
  for (auto& [id, sound] : m_volleys) sound->IsActive = false;
  for (const auto& [id, volley] : mBattlefieldView->Volleys()) {
    auto it = m_volleys.find(id);
    if (it != m_volleys.end())
      it->second->Update(volley);
    else
      m_volleys.emplace(id, std::make_unique<VolleySound>(id, volley, *mBattlefieldView));
  }
  // Collected first and erased afterwards, because erasing inside the loop would invalidate the
  // iterator it stands on.
  std::vector<int32_t> gone;
  for (auto& [id, sound] : m_volleys)
    if (!sound->IsActive) {
      sound->Stop();
      gone.push_back(id);
    }
  for (int32_t id : gone) m_volleys.erase(id);
}

// ---- the driver -------------------------------------------------------------------------------

AnimationSoundTable& BattleSound::AnimationData() {
  // One table for the whole run, shared by successive battles. Entries are added and not replaced,
  // and a std::map does not move its elements on insertion, so the pointers that AnimationSound
  // keeps into it stay valid.
  static AnimationSoundTable table;
  return table;
}

BattleSound::BattleSound(engine::SceneObject& camera, IDrawnBattlefield& battlefieldView)
    : mCamera(&camera), mBattlefieldView(&battlefieldView) {
  battlefieldView.SoldierClipLoaded().add(&BattleSound::OnSoldierAnimationLoaded);
  SonqAmbientSoundSettings* settings = camera.get_component<SonqAmbientSoundSettings>();
  // A camera without settings gets a component with default values, so the code below can use
  // settings without a null check.
  if (!settings) settings = &camera.add_component<SonqAmbientSoundSettings>();
  mAmbientSoundSettings = engine::Handle<SonqAmbientSoundSettings>(settings);

  // The order matters: the engine and its global banks come up before global_join_battle is
  // triggered, and the two battle banks are added before the music and ambience events.
  SoundEngine::Initialise();
  SoundEngine::LoadGlobalBanks();
  SoundEngine::SetListener(camera, SoundEngine::CameraType::Battle);
  SoundEngine::TriggerUISound(std::string_view("global_join_battle"));
  mSoundBankLoader.AddBank("Battle.bnk");
  mSoundBankLoader.AddBank("BattleLocalised.bnk");
  SoundEngine::TriggerUISound(std::string_view("battle_music_start"));

  audio::IAudioEngine& engine = audio::current();
  // Release reads the same settings to choose its stop events, so a change to them during the
  // battle would leave a loop started here without its stop.
  engine.post_event(settings->windType == SonqWindType::Cold ? std::string_view("battle_element_wind_cold_play")
                                                              : std::string_view("battle_element_wind_warm_play"),
                    &camera);
  if (settings->playRain) engine.post_event(std::string_view("battle_element_rain_play"), &camera);
  if (settings->playThunder) engine.post_event(std::string_view("battle_element_distant_thunder_play"), &camera);
  if (const char* ambience = AmbienceEvent(*settings, true)) engine.post_event(std::string_view(ambience), &camera);
  if (settings->ambienceMoldex)
    if (engine::SceneObject* instance = engine::instantiate(*settings->ambienceMoldex)) {
      // Moved under the sound node like the other sound objects; the destructor, not Release,
      // destroys it.
      instance->transform().set_parent(&SoundEngine::SoundGroupNode());
      mAmbientMoldex = engine::Handle<engine::SceneObject>(instance);
    }

  // The mirrors must exist first, because the group sounds keep pointers to these armies and
  // units.
  mArmies = std::make_unique<SoundArmies>(battlefieldView);
  BuildGroupSounds();

  // Starting from a full interval keeps these voices from sounding in the very first frame.
  ResetVocalIdleHumanTimer();
  ResetVocalIdleHorseTimer();
  ResetVOFightingTimer();
  ResetVOTauntingTimer();
}

BattleSound::~BattleSound() {
  // The loops under the persistent node go with the driver; their objects'
  // end stops what still plays on them.
  mGroupSounds.clear();
  m_volleys.clear();
  // The handle may be empty already if the soldier's object went first and took the component with
  // it.
  for (auto& soldier : mAnimationSoldiers)
    if (AnimationSound* sound = soldier.Second.get()) engine::destroy(sound);
  mAnimationSoldiers.clear();
  if (engine::SceneObject* moldex = mAmbientMoldex.get()) engine::destroy(moldex);
  // The banks go after the sounds that use them, and not a second time if Release has run.
  if (!mReleased) mSoundBankLoader.Release();
}

void BattleSound::FramestepUpdate(float deltaRealtime) {
  if (engine::SceneObject* camera = mCamera.get())
    audio::current().set_parameter(kCameraHeight, camera->transform().position().y, camera, 400);
  // Must precede the group sounds and volleys: it detects this frame's charges and shots and
  // brings the army totals up to date.
  mArmies->Update();
  for (auto& group : mGroupSounds) group->Update();
  UpdateVolleys();
  const auto candidates = ChooseNearestSoldiers();
  UpdateAnimationSoldiers(candidates, deltaRealtime);
  // The voice timers stand still while no soldier is near enough, so no voices fall due in the
  // meantime.
  if (!mAnimationSoldiers.empty()) RunTimers(deltaRealtime);
}

// Picks the nearest soldiers in one pass, without sorting, and returns them in the order they were
// met. Without a camera the list is empty, and UpdateAnimationSoldiers then drops every soldier it
// holds.
std::vector<BattleSound::Pair<IDrawnSoldier*, float>> BattleSound::ChooseNearestSoldiers() const {
  std::vector<Pair<IDrawnSoldier*, float>> candidates;
  engine::SceneObject* camera = mCamera.get();
  if (!camera) return candidates;
  const float limit = SoundEngine::BattleNumberOfAnimationSoldiers();
  // Starts as the set hearing distance and shrinks once the list overflows. With a limit of 2 and
  // distances 5, 9 and 3, the third soldier pushes out the 9 and the bound becomes 5; a later one
  // at 7 is then skipped at once.
  float maxDistance = SoundEngine::BattleMaxAnimationDistance();
  const Vector3 cameraPosition = camera->transform().position();
  const Vector3 forward = camera->transform().forward();
  const VozazaradAderaz::BattleSimulation& sim = *mBattlefieldView->Model().Simulation;
  const int32_t stepsPerSecond = sim.GlobalSettings.TimestepsPerSecond();
  for (SoundArmy* army : mArmies->Armies)
    for (const auto& unit : army->Units)
      for (std::size_t i = 0; i < unit->View->SoldierCount(); ++i) {
        IDrawnSoldier* soldierView = &unit->View->DrawnSoldier(i);
        const VozazaradAderaz::SoldierModel* soldier = soldierView->Model();
        if (!soldier || !soldierView->Transform()) continue;
        if (soldier->IsDead()) {
          // Divided as doubles, since whole numbers would drop the fraction. At 20 steps a second,
          // a soldier dead for 30 steps counts as 1.5 seconds and is still heard; at 40 steps it
          // reaches 2 and is left out.
          const double deadFor = static_cast<double>(sim.TimestepIndex() - soldier->CurrentState.TimestepOfDeath) /
                                 static_cast<double>(stepsPerSecond);
          if (deadFor >= kDeadSoldierSeconds) continue;
        }
        const Vector3 position = soldierView->Transform()->position();
        const float d = engine::distance(position, cameraPosition);
        if (d > maxDistance) continue;
        // The dot product measures how far ahead the soldier lies along the view, so those beside
        // or behind the camera drop out however near they are.
        if (engine::dot(forward, position - cameraPosition) < kAheadOfCamera) continue;
        candidates.emplace_back(soldierView, d);
        if (static_cast<float>(candidates.size()) > limit) {
          auto farthest = candidates.begin();
          for (auto it = candidates.begin(); it != candidates.end(); ++it)
            if (it->Second > farthest->Second) farthest = it;
          candidates.erase(farthest);
          maxDistance = 0;
          for (const auto& c : candidates) maxDistance = std::max(maxDistance, c.Second);
        }
      }
  return candidates;
}

void BattleSound::UpdateAnimationSoldiers(const std::vector<Pair<IDrawnSoldier*, float>>& candidates,
                                          float deltaRealtime) {
  // Brings mAnimationSoldiers into line with the candidates: those still chosen are updated, lost
  // ones are silenced and removed, new ones get a component. Afterwards every entry is a soldier
  // from this frame's list, which the voice checks rely on when they dereference the pointers.
  std::vector<bool> animated(candidates.size(), false);
  // Runs backwards so that an erase does not shift entries still to be visited.
  for (size_t i = mAnimationSoldiers.size(); i-- > 0;) {
    AnimatedSoldier& entry = mAnimationSoldiers[i];
    size_t found = candidates.size();
    for (size_t c = 0; c < candidates.size(); ++c)
      if (candidates[c].First == entry.First) {
        found = c;
        break;
      }
    AnimationSound* sound = entry.Second.get();
    // A soldier still chosen whose component has gone is erased as well. Its animated mark stays
    // false, so the second loop gives it a new component in the same frame.
    if (found < candidates.size() && sound) {
      animated[found] = true;
      sound->FramestepUpdate(deltaRealtime);
      continue;
    }
    if (sound) {
      // Has to come before the destroy, because the stop event is posted through the component.
      sound->StopSounds();
      engine::destroy(sound);
    }
    mAnimationSoldiers.erase(mAnimationSoldiers.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (size_t c = 0; c < candidates.size(); ++c) {
    if (animated[c]) continue;
    IDrawnSoldier* soldier = candidates[c].First;
    // Transform is not null here: ChooseNearestSoldiers skipped soldiers without one.
    engine::SceneObject* object = soldier->Transform()->scene_object();
    auto& sound = object->add_component<AnimationSound>();
    // A soldier added now gets its first FramestepUpdate in the next frame, if it is chosen again.
    // Without ambient settings the ground counts as grass.
    sound.Initialise(*soldier, AnimationData(), mAmbientSoundSettings ? mAmbientSoundSettings->groundType
                                                                      : SonqGroundType::Grass);
    mAnimationSoldiers.emplace_back(soldier, engine::Handle<AnimationSound>(&sound));
  }
}

// ---- voices -----------------------------------------------------------------------------------

void BattleSound::ResetVocalIdleHumanTimer() { mVocalIdleHumanTimer = SoundEngine::BattleVocalIdleHumanTime(); }
void BattleSound::ResetVocalIdleHorseTimer() { mVocalIdleHorseTimer = SoundEngine::BattleVocalIdleHorseTime(); }
void BattleSound::ResetVocalChargeHumanTimer() { mVocalChargeHumanTimer = SoundEngine::BattleVocalChargeHumanTime(); }
void BattleSound::ResetVOFightingTimer() { mVOFightingTimer = SoundEngine::BattleVOFightingTime(); }
void BattleSound::ResetVOTauntingTimer() { mVOTauntingTimer = SoundEngine::BattleVOTauntingTime(); }

// Posts the event on one soldier drawn at random from those that pass the check, so a timer
// running out gives a single voice and not a chorus. When none passes nothing is posted.
void BattleSound::TryTriggerSoldierSound(std::string_view event, const CanPlayForSoldier& check) {
  std::vector<AnimationSound*> passing;
  for (const auto& entry : mAnimationSoldiers)
    if (AnimationSound* sound = entry.Second.get(); sound && check(*entry.First)) passing.push_back(sound);
  if (passing.empty()) return;
  // The upper bound must be exclusive: with three soldiers r has to be 0, 1 or 2.
  const int r = engine::Random::range(0, static_cast<int>(passing.size()));
  audio::current().post_event(event, passing[static_cast<size_t>(r)]->scene_object());
}

void BattleSound::RunTimers(float dt) {
  auto unitState = [](const IDrawnSoldier& s) {
    const UnitModel* unit = UnitOf(s);
    return unit ? unit->CurrentState.State : UnitState::Init;
  };
  // Each timer counts down, makes one try at 0 or below and is refilled, whether or not a soldier
  // qualified; the overshoot is dropped. From 0.01 with dt 0.03 it reaches -0.02, tries once and
  // starts again from the full time.
  mVocalIdleHumanTimer -= dt;
  if (mVocalIdleHumanTimer <= 0) {
    // There is no test for cavalry, so riders give the human idle voice too; the horse voice below
    // does ask for cavalry.
    TryTriggerSoldierSound("battle_vocalisation_human_idle", [&](const IDrawnSoldier& s) {
      const UnitState st = unitState(s);
      return UnitOf(s) && (st == UnitState::Wait || st == UnitState::March);
    });
    ResetVocalIdleHumanTimer();
  }
  mVocalIdleHorseTimer -= dt;
  if (mVocalIdleHorseTimer <= 0) {
    TryTriggerSoldierSound("battle_vocalisation_horse_idle", [&](const IDrawnSoldier& s) {
      const UnitState st = unitState(s);
      return UnitOf(s) && (st == UnitState::Wait || st == UnitState::March) && UnitOf(s)->IsCavalry();
    });
    ResetVocalIdleHorseTimer();
  }
  mVocalChargeHumanTimer -= dt;
  if (mVocalChargeHumanTimer <= 0) {
    TryTriggerSoldierSound("battle_vocalisation_human_charge",
                           [](const IDrawnSoldier& s) { return UnitOf(s) && ChargingOn(*UnitOf(s)); });
    ResetVocalChargeHumanTimer();
  }
  mVOFightingTimer -= dt;
  if (mVOFightingTimer <= 0) {
    TryTriggerSoldierSound("battle_vo_fighting",
                           [](const IDrawnSoldier& s) { return UnitOf(s) && Engaged(*UnitOf(s)); });
    ResetVOFightingTimer();
  }
  mVOTauntingTimer -= dt;
  if (mVOTauntingTimer <= 0) {
    // The same timer and soldiers serve on after the battle: once BattleEnded has been called, the
    // taunts give way to the won or lost lines.
    const std::string_view event =
        !mHasEnded ? "battle_vo_taunting" : (mIsVictory ? "battle_vo_won" : "battle_vo_lost");
    TryTriggerSoldierSound(event, [&](const IDrawnSoldier& s) {
      const UnitState st = unitState(s);
      return UnitOf(s) && (st == UnitState::Wait || st == UnitState::MeleeWait || st == UnitState::MeleeTaunt);
    });
    ResetVOTauntingTimer();
  }
}

// ---- the battle's course ----------------------------------------------------------------------

void BattleSound::BattleEnded(bool victory) {
  // The first result stands. A second call neither repeats the music transition nor changes which
  // voices follow.
  if (mHasEnded) return;
  SoundEngine::TriggerUISound(victory ? std::string_view("battle_music_transition_win")
                                      : std::string_view("battle_music_transition_lose"));
  mHasEnded = true;
  mIsVictory = victory;
}

void BattleSound::SetPauseState(bool paused) {
  // Sent on a change alone, so the call can be repeated every frame with the same value.
  if (paused != mIsPaused) audio::current().set_state("paused", paused ? "true" : "false");
  mIsPaused = paused;
}

void BattleSound::Release() {
  // Makes a second call harmless, so the stop events go out once and the banks are given back
  // once.
  if (mReleased) return;
  mReleased = true;
  audio::IAudioEngine& engine = audio::current();
  engine::SceneObject* camera = mCamera.get();
  // If the camera or its settings have gone, the ambience stops are skipped, but the music stop
  // and the banks are still dealt with.
  if (const SonqAmbientSoundSettings* settings = mAmbientSoundSettings.get(); settings && camera) {
    if (const char* ambience = AmbienceEvent(*settings, false)) engine.post_event(std::string_view(ambience), camera);
    if (settings->playThunder) engine.post_event(std::string_view("battle_element_distant_thunder_stop"), camera);
    if (settings->playRain) engine.post_event(std::string_view("battle_element_rain_stop"), camera);
    engine.post_event(settings->windType == SonqWindType::Cold ? std::string_view("battle_element_wind_cold_stop")
                                                                : std::string_view("battle_element_wind_warm_stop"),
                      camera);
  }
  // The state is set on the engine and not on an object, so a battle left while paused would
  // otherwise pass its pause on to whatever plays next.
  engine.set_state("paused", "false");
  SoundEngine::TriggerUISound(std::string_view("battle_music_stop"));
  SoundEngine::TriggerUISound(std::string_view("global_leave_battle"));
  // Comes last, after the stop events have been posted.
  mSoundBankLoader.Release();
}

// ---- orders and selection ---------------------------------------------------------------------

void BattleSound::OnSelectPower() { SoundEngine::TriggerUISound(std::string_view("battle_ui_select_power")); }

// The interface sounds named after a power or an artillery piece: the
// prefix, then the value's name in lower case.
void BattleSound::OnApplyPower(PowerType power) {
  const std::string event = "battle_ui_power_" + Lower(engine::EnumNames<PowerType>::to_string(power));
  SoundEngine::TriggerUISound(event);
}

void BattleSound::OnSelectArtillery(UnitType type) {
  const std::string event = "battle_ui_select_artillery_" + Lower(engine::EnumNames<UnitType>::to_string(type));
  SoundEngine::TriggerUISound(event);
}

void BattleSound::OnApplyFireArtillery(UnitType type) {
  const std::string event = "battle_ui_fire_artillery_" + Lower(engine::EnumNames<UnitType>::to_string(type));
  SoundEngine::TriggerUISound(event);
}

// Plays an order twice over: as an interface sound, and as a one-shot at the unit's centre.
// musician adds position tracking to the object, and sized passes on the number of living
// soldiers; both are done before the one-shot is attached.
void BattleSound::UnitOrderSound(std::string_view uiSound, IDrawnUnit& unit, std::string_view objectName,
                                 std::string_view event, bool musician, bool sized) {
  SoundEngine::TriggerUISound(uiSound);
  engine::SceneObject& o =
      MakeSoundObject(std::string(objectName), unit.DrawnBattlefield().GlobalPosition(unit.LocalCentre()));
  if (musician) Track(o);
  if (sized) audio::current().set_parameter(kGroupSize, static_cast<float>(unit.Model().AliveSoldiers.size()), &o);
  OneShot(o, event);
}

void BattleSound::OnApplyCharge(IDrawnUnit& unit) {
  UnitOrderSound("battle_ui_charge", unit, "Musician Charge",
                 unit.Model().IsCavalry() ? "battle_musician_horse_charge" : "battle_musician_human_charge", true,
                 false);
}

void BattleSound::OnApplyRangedAttackOrder(IDrawnUnit& unit) {
  UnitOrderSound("battle_ui_attack", unit, "Musician Fire", "battle_musician_human_fire", true, false);
}

// A taunt comes from the whole unit and not from a musician, so it is sized by the living soldiers
// and goes untracked.
void BattleSound::OnApplyTauntOrder(IDrawnUnit& unit) {
  UnitOrderSound("battle_ui_taunt", unit, "Group Taunt",
                 UnitTypeInfo::IsVikings(unit.Type()) ? "battle_group_vocal_taunt_barb" : "battle_group_vocal_taunt",
                 false, true);
}

void BattleSound::OnApplySlotChange(IDrawnUnit& unit) {
  UnitOrderSound("battle_ui_move", unit, "Musician Move",
                 unit.Model().IsCavalry() ? "battle_musician_horse_move" : "battle_musician_human_move", true, false);
}

const IDrawnArmy* BattleSound::ClientArmy() const {
  using VozazaradAderaz::SideType;
  // With a scene, client 0 owns the left army and any other ID the right. Without one, the view's
  // player side decides, and anything but Right counts as Left.
  if (const IBattleScene* scene = mBattlefieldView->Scene())
    return mBattlefieldView->DrawnArmy(scene->LocalClientID() == 0 ? SideType::Left : SideType::Right);
  return mBattlefieldView->DrawnArmy(mBattlefieldView->PlayerSide() == SideType::Right ? SideType::Right
                                                                                       : SideType::Left);
}

void BattleSound::OnSelectUnit(IDrawnTroop* troop) {
  SoundEngine::TriggerUISound(troop ? std::string_view("battle_ui_select") : std::string_view("battle_ui_deselect"));
  // A null troop means a deselection and ends here after its interface sound. Selecting an enemy
  // troop also gives the interface sound but no spoken answer.
  if (!troop || &troop->DrawnArmy() != ClientArmy()) return;
  IDrawnUnit* unit = troop->DrawnUnit();
  if (!unit) return;
  const Vector3 position = unit->DrawnBattlefield().GlobalPosition(unit->LocalCentre());
  engine::SceneObject& response = MakeSoundObject("Group Response", position);
  audio::current().set_parameter(kGroupSize, static_cast<float>(unit->Model().AliveSoldiers.size()), &response);
  OneShot(response, UnitTypeInfo::IsVikings(unit->Type()) ? "battle_group_vocal_response_barb"
                                                          : "battle_group_vocal_response");
  engine::SceneObject& voice = MakeSoundObject("Selection VO", position);
  // The remainder keeps the sign of the ID, so 5 is added and the remainder taken again to land in
  // 0 to 4: ID 7 gives 2, and -3 gives 2 as well. A unit thus keeps the same voice at each
  // selection. The switch is set before the one-shot posts.
  audio::current().set_switch("Battle_Actor", "Battle_Actor_" + std::to_string(((unit->ID() % 5) + 5) % 5), voice);
  OneShot(voice, "battle_vo_selection_" + engine::EnumNames<UnitType>::to_string(unit->Type()));
}

// ---- clip tags --------------------------------------------------------------------------------

void BattleSound::OnSoldierAnimationLoaded(engine::AnimationClip* clip) {
  if (!clip) return;
  AnimationSoundTable& table = AnimationData();
  const std::string& name = clip->name();
  // The first clip of a name wins. An entry must not be replaced, since running AnimationSound
  // components may point at it.
  if (table.count(name)) return;
  auto text = engine::Resources::load<engine::TextData>(kAnimationSoundsFolder + name);
  // A clip without tag text is normal and is not an error. Nothing is stored for it, so the next
  // load of the same name looks again.
  if (!text) return;
  std::string error;
  std::optional<std::vector<AnimationSoundData::Tag>> tags = ParseAnimationSoundTags(text->text(), &error);
  if (!tags) {
    // The clip plays without tag sounds; the battle goes on.
    engine::log::error("battle sound: \"{}{}\" is malformed ({})", kAnimationSoundsFolder, name, error);
    return;
  }
  // Stored under the clip's name but looked up by the animation state's name, so the two must be
  // equal for the tags to be found.
  table.emplace(name, AnimationSoundData(clip->wrap_mode == engine::AnimationWrap::loop, clip->length,
                                         std::move(*tags)));
}

// ---- the scene's service ----------------------------------------------------------------------

std::unique_ptr<IBattleSound> BattleSoundFactory::CreateSound(engine::SceneObject& camera, IBattlefieldView& view) {
  IDrawnBattlefield* drawn = view.Drawn();
  // SoundArmies dereferences both armies, so a view that lacks one, or is not drawn, gets no sound
  // and the caller receives null.
  if (!drawn || !drawn->DrawnArmy(VozazaradAderaz::SideType::Left) ||
      !drawn->DrawnArmy(VozazaradAderaz::SideType::Right))
    return nullptr;
  return std::make_unique<BattleSound>(camera, *drawn);
}

}  // namespace ZarizadirEzoder
