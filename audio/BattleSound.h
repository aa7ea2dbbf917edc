#pragma once
// The sound driver of one battle scene. It loads the battle banks, puts the
// listener on the battle camera, plays the music, the weather and the
// ground's ambience, and every frame turns the battle model and the
// battlefield view into sound: group loops of marching, running, fighting
// and taunting units (one sound object per group, sized by its living
// soldiers), a flight loop and an impact per projectile volley, the
// animation sounds of the soldiers nearest the camera and, now and then, a
// voice of one of them. It also answers the local player's orders and
// selections.
//
// The table of clip tags is process-wide: later battles reuse what earlier
// ones read. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AnimationSound.h"
#include "audio/ClientSoundSettings.h"
#include "audio/SoundEngine.h"
#include "battle/setup/BattleViewHook.h"
#include "battle/setup/DrawnBattle.h"
#include "battle/sim/UnitModel.h"
#include "engine/audio_api/audio_engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ZarizadirEzoder {

class BattleSound final : public IBattleSound {
 public:
  template <class A, class B>
  struct Pair {
    Pair() = default;
    Pair(A first, B second) : First(std::move(first)), Second(std::move(second)) {}
    A First{};
    B Second{};
  };

  // ---- the sound-side mirror of the armies
  class SoundUnit {
   public:
    explicit SoundUnit(IDrawnUnit& view);
    // Answers a charge that turned into melee and every new volley.
    void Update();
    uint32_t NumSoldiers() const;
    bool IsAlive() const { return NumSoldiers() != 0; }
    // The unit's centre in the scene's frame.
    engine::Vector3 ScenePosition() const;
    void TriggerVolleySound();
    void TriggerCollisionSound();

    VozazaradAderaz::UnitModel* Model;
    IDrawnUnit* View;
    int32_t mVolleyCount = 0;
    VozazaradAderaz::UnitModel::StateType mPreviousState = VozazaradAderaz::UnitModel::StateType::Init;
  };

  class SoundArmy {
   public:
    explicit SoundArmy(IDrawnArmy& view);
    void Update();
    VozazaradAderaz::ArmyModel* Model;
    IDrawnArmy* View;
    std::vector<std::unique_ptr<SoundUnit>> Units;
    uint32_t NumSoldiers = 0;
  };

  class SoundArmies {
   public:
    explicit SoundArmies(IDrawnBattlefield& view);
    void Update();
    SoundArmy LeftArmy;
    SoundArmy RightArmy;
    std::vector<SoundArmy*> Armies;
    uint32_t NumSoldiers = 0;
  };

  using IsValidUnit = std::function<bool(const SoundUnit&)>;
  using CanPlayForSoldier = std::function<bool(const IDrawnSoldier&)>;

  class GroupSoundInterface {
   public:
    virtual ~GroupSoundInterface() = default;
    virtual void Update() = 0;
    // Read by tests.
    virtual const std::string& Name() const = 0;
    virtual uint32_t Size() const = 0;
    virtual engine::SceneObject* Object() const = 0;
  };

  // What the three group sounds share: one loop on one object at the mean
  // centre of the units that pass the filter.
  class GroupSound : public GroupSoundInterface {
   public:
    const std::string& Name() const override { return mName; }
    uint32_t Size() const override { return mSize; }
    engine::SceneObject* Object() const override { return mObzet.get(); }
    ~GroupSound() override;

   protected:
    GroupSound(std::string name, std::string objectPrefix, std::string_view start, std::string_view stop,
               IsValidUnit check);
    // Plays, follows or stops from this frame's count.
    void Apply(uint32_t count, uint32_t size, engine::Vector3 positionSum);
    bool Counts(const SoundUnit& unit) const { return unit.NumSoldiers() != 0 && mValidUnitCheck(unit); }

    std::string mName;
    std::string mObjectPrefix;
    IsValidUnit mValidUnitCheck;
    engine::audio::AudioId mStartEventID = 0;
    engine::audio::AudioId mStopEventID = 0;  // 0: no stop event
    uint32_t mSize = 0;
    engine::Handle<engine::SceneObject> mObzet;
  };

  class ArmiesGroupSound final : public GroupSound {
   public:
    ArmiesGroupSound(std::string name, SoundArmies& armies, std::string_view start, std::string_view stop,
                     IsValidUnit check);
    void Update() override;

   private:
    SoundArmies* mArmies;
  };

  class ArmyGroupSound final : public GroupSound {
   public:
    ArmyGroupSound(std::string name, SoundArmy& army, std::string_view start, std::string_view stop,
                   IsValidUnit check);
    void Update() override;

   private:
    SoundArmy* mArmy;
  };

  class UnitGroupSound final : public GroupSound {
   public:
    UnitGroupSound(std::string name, SoundUnit& unit, std::string_view start, std::string_view stop,
                   IsValidUnit check);
    void Update() override;

   private:
    SoundUnit* mUnit;
  };

  // One volley in flight: its flight loop, its impact and, for the heavy
  // artillery, the incoming call.
  class VolleySound {
   public:
    VolleySound(int32_t id, const DrawnVolley& volley, IDrawnBattlefield& battlefieldView);
    ~VolleySound();
    VolleySound(const VolleySound&) = delete;
    VolleySound& operator=(const VolleySound&) = delete;

    void Update(const DrawnVolley& volley);
    void Stop();
    void TriggerImpactSound();

    bool IsActive = false;
    ::ProjectileType Type() const { return mType; }
    int32_t Size() const { return mSize; }
    engine::SceneObject* Object() const { return mObzet.get(); }
    bool PlayIncomingSound() const { return mPlayIncomingSound; }
    float IncomingSoundTime() const { return mIncomingSoundTime; }

   private:
    ::ProjectileType mType;
    int32_t mSize = 0;
    engine::Handle<engine::SceneObject> mObzet;
    bool mTriggeredImpact = false;
    ArmourType mArmourType = ArmourType::None;
    bool mPlayIncomingSound = false;
    float mIncomingSoundTime = 0;
    IDrawnBattlefield* mBattlefieldView;
  };

  BattleSound(engine::SceneObject& camera, IDrawnBattlefield& battlefieldView);
  ~BattleSound() override;
  BattleSound(const BattleSound&) = delete;
  BattleSound& operator=(const BattleSound&) = delete;

  // ---- IBattleSound
  void FramestepUpdate(float deltaRealtime) override;
  void BattleEnded(bool victory) override;
  void SetPauseState(bool paused) override;
  void Release() override;
  void OnSelectPower() override;
  void OnApplyPower(PowerType power) override;
  void OnSelectArtillery(UnitType type) override;
  void OnApplyFireArtillery(UnitType type) override;
  void OnApplyCharge(IDrawnUnit& unit) override;
  void OnApplyRangedAttackOrder(IDrawnUnit& unit) override;
  void OnApplyTauntOrder(IDrawnUnit& unit) override;
  void OnApplySlotChange(IDrawnUnit& unit) override;
  void OnSelectUnit(IDrawnTroop* troop) override;

  // Reads the clip's tag asset into the shared table, once per clip name.
  static void OnSoldierAnimationLoaded(engine::AnimationClip* clip);
  static AnimationSoundTable& AnimationData();
  static bool HasSpears(const SoundUnit& unit);

  void ResetVocalIdleHumanTimer();
  void ResetVocalIdleHorseTimer();
  void ResetVocalChargeHumanTimer();
  void ResetVOFightingTimer();
  void ResetVOTauntingTimer();
  // Posts the event on one animated soldier that passes the check, drawn at random.
  void TryTriggerSoldierSound(std::string_view event, const CanPlayForSoldier& check);

  using AnimatedSoldier = Pair<IDrawnSoldier*, engine::Handle<AnimationSound>>;

  // ---- read by tests
  SonqAmbientSoundSettings* AmbientSettings() const { return mAmbientSoundSettings.get(); }
  SoundArmies& Armies() const { return *mArmies; }
  const std::vector<std::unique_ptr<GroupSoundInterface>>& GroupSounds() const { return mGroupSounds; }
  const std::vector<AnimatedSoldier>& AnimationSoldiers() const { return mAnimationSoldiers; }
  const std::map<int32_t, std::unique_ptr<VolleySound>>& Volleys() const { return m_volleys; }
  bool IsPaused() const { return mIsPaused; }
  bool HasEnded() const { return mHasEnded; }
  float VOTauntingTimer() const { return mVOTauntingTimer; }
  void SetVOTauntingTimer(float seconds) { mVOTauntingTimer = seconds; }

 private:
  void BuildGroupSounds();
  void UpdateVolleys();
  std::vector<Pair<IDrawnSoldier*, float>> ChooseNearestSoldiers() const;
  void UpdateAnimationSoldiers(const std::vector<Pair<IDrawnSoldier*, float>>& candidates,
                               float deltaRealtime);
  void RunTimers(float deltaRealtime);
  void UnitOrderSound(std::string_view uiSound, IDrawnUnit& unit, std::string_view objectName,
                      std::string_view event, bool musician, bool sized);
  const IDrawnArmy* ClientArmy() const;

  engine::Handle<SonqAmbientSoundSettings> mAmbientSoundSettings;
  SoundBankLoader mSoundBankLoader;
  engine::Handle<engine::SceneObject> mCamera;
  engine::Handle<engine::SceneObject> mAmbientMoldex;
  IDrawnBattlefield* mBattlefieldView;
  bool mIsPaused = false;
  bool mHasEnded = false;
  bool mIsVictory = false;
  std::unique_ptr<SoundArmies> mArmies;
  std::vector<std::unique_ptr<GroupSoundInterface>> mGroupSounds;
  // A soldier's object may go with the view: the components are held by handle.
  std::vector<AnimatedSoldier> mAnimationSoldiers;
  float mVocalIdleHumanTimer = 0, mVocalIdleHorseTimer = 0, mVocalChargeHumanTimer = 0, mVOFightingTimer = 0,
        mVOTauntingTimer = 0;
  std::map<int32_t, std::unique_ptr<VolleySound>> m_volleys;
  bool mReleased = false;
};

// The battle scene's sound service: a driver per drawn battlefield.
class BattleSoundFactory final : public IBattleSoundFactory {
 public:
  std::unique_ptr<IBattleSound> CreateSound(engine::SceneObject& camera, IBattlefieldView& view) override;
};

}  // namespace ZarizadirEzoder
