#pragma once
// The realm scene's sound driver. It announces the realm to the audio engine
// (banks, listener, music, wind, the "season" state), follows the season and
// its rain, feeds the camera height, answers selections, and turns the cells
// around the centre of the view into ambience, spread over a processing
// cycle of 15 frames: positioned loops per building or terrain kind, random
// ambient one-shots, distant thunder in autumn, the sound of a finished
// demolition, and three unpositioned loops (sea, lake, forest) whose level
// and balance follow the cells near the centre of the view.
//
// The one-shot table and its cooldowns are process-wide: they carry over
// from one realm scene to the next. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "audio/SoundEngine.h"
#include "engine/audio_api/audio_engine.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "realm/client/RealmSceneParts.h"
#include "realm/client/RealmSceneServices.h"
#include "tuning/SeasonType.h"

namespace ZarizadirEzoder {

class ClientGridCell;
class ClientHexGrid;
class ClientRealm;
class ClientRealmState;

// clang-format off
#define REALM_SOUND_TYPE_VALUES(V, A) \
  V(Town) V(TownPanic) V(Windmill) V(FarmCrickets) V(WoodCutter) V(Port) V(FireVikingBarracks) \
  V(FireWatchTower) V(FireCity) V(FireBell) V(Waterfall) V(Quarry) V(Count)
#define REALM_ONE_SHOT_COOLDOWN_TYPE_VALUES(V, A) \
  V(None) V(Town) V(Animal) V(Construction) V(Forest) V(Building) V(Count)
#define REALM_ONE_SHOT_SOUND_VALUES(V, A) \
  V(Constructing) V(Demolishing) V(ConstructingRoad) V(DemolishingRoad) V(Port) V(Farm) V(Cow) V(Sheep) \
  V(Deer) V(Bear) V(Boar) V(Wolf) V(DecidForest) V(PineForest) V(WoodCutter) V(TreeChop) V(Blacksmith) \
  V(Church) V(Market) V(Tavern) V(Workshop) V(Stables) V(CoastalWave) V(River) V(Thunder) V(Count)
// clang-format on
ENGINE_ENUM(RealmSoundType, int32_t, REALM_SOUND_TYPE_VALUES)
ENGINE_ENUM(RealmOneShotCooldownType, int32_t, REALM_ONE_SHOT_COOLDOWN_TYPE_VALUES)
ENGINE_ENUM(RealmOneShotSound, int32_t, REALM_ONE_SHOT_SOUND_VALUES)

class RealmSound : public IRealmSound {
 public:
  using SoundType = RealmSoundType;
  using OneShotCooldownType = RealmOneShotCooldownType;
  using OneShotSound = RealmOneShotSound;

  static constexpr int32_t kSoundTypeCount = static_cast<int32_t>(SoundType::Count);
  static constexpr int32_t kOneShotCount = static_cast<int32_t>(OneShotSound::Count);
  static constexpr int32_t kCooldownTypeCount = static_cast<int32_t>(OneShotCooldownType::Count);
  // Frames in one pass over the visible cells.
  static constexpr int32_t kProcessingSteps = 15;

  // ---- the ambient one-shots' gate ----
  // A family's shared cooldown.
  struct OneShotCooldownData {
    OneShotCooldownData() = default;
    explicit OneShotCooldownData(float max) : maxTime(max), cooldown(max) {}
    float maxTime = 0;
    float cooldown = 0;
    int32_t counter = 0;
    int32_t triggerCountdown = 0;
  };
  // One one-shot: its event, its own cooldown range and its family. The
  // first delay is drawn at construction.
  struct OneShotData {
    OneShotData() = default;
    OneShotData(std::string name, float min, float max, OneShotCooldownType cdType);
    std::string eventName;
    float minTime = 0;
    float maxTime = 0;
    OneShotCooldownType cooldownType = OneShotCooldownType::None;
    float cooldown = 0;
    int32_t counter = 0;
    int32_t triggerCountdown = 0;
  };
  using OneShotTable = std::array<OneShotData, kOneShotCount>;
  using CooldownTable = std::array<OneShotCooldownData, kCooldownTypeCount>;

  // ---- the ambience sources ----
  // A sound wanted in the current processing cycle; size 0 for a sound of
  // one cell, else the number of cells of its group.
  class RequiredSound {
   public:
    RequiredSound(engine::Vector3 position, uint32_t size) : m_position(position), m_size(size) {}
    engine::Vector3 Position() const { return m_position; }
    void SetPosition(engine::Vector3 position) { m_position = position; }
    uint32_t Size() const { return m_size; }
    void SetSize(uint32_t size) { m_size = size; }

   private:
    engine::Vector3 m_position;
    uint32_t m_size;
  };

  // One playing positioned loop of one kind, on a "<Kind> Sound" object
  // under the sound group node.
  class Sound {
   public:
    // Makes the sound object at the position and starts the loop; a size
    // other than 0 is set on the kind's size parameter first.
    Sound(SoundType type, engine::Vector3 position, uint32_t size);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    SoundType Type() const { return m_type; }
    uint32_t Size() const { return m_size; }
    bool Active() const { return m_active; }
    engine::Vector3 Position() const;
    engine::SceneObject* Object() const { return mObzet.get(); }

    void PreUpdate() { m_active = false; }
    // Moves the sound; a changed size other than 0 is sent.
    void Update(engine::Vector3 position, uint32_t size);
    // Posts the stop event and destroys the object.
    void Stop();

   private:
    void SendSize(uint32_t size);

    SoundType m_type;
    uint32_t m_size;
    bool m_active = true;
    engine::Handle<engine::SceneObject> mObzet;
  };

  // One unpositioned loop whose amount, panning, crossfade and camera height
  // are game parameters on its "2D Sound: <play event>" object.
  class Sound2D {
   public:
    // An empty crossfade name: the sound has no crossfade parameter.
    Sound2D(std::string_view playEvent, std::string_view stopEvent, std::string_view amountRTPC,
            std::string_view panningRTPC, std::string_view crossfadeRTPC);
    ~Sound2D();
    Sound2D(const Sound2D&) = delete;
    Sound2D& operator=(const Sound2D&) = delete;

    // Starts, updates or stops the loop from the cells' left and right
    // shares; sends only values that changed.
    void Update(float cameraHeight, float left, float right, float crossfade);
    // When playing: posts the stop event and forgets the values sent.
    void Stop();
    // Stop, then the object goes.
    void Release();

    bool Playing() const { return mAmount.has_value(); }
    engine::SceneObject* Object() const { return mObzet.get(); }

   private:
    void Send(engine::audio::AudioId parameter, float value, std::optional<float>& last);

    engine::Handle<engine::SceneObject> mObzet;
    engine::audio::AudioId mPlayEvent = 0;
    engine::audio::AudioId mStopEvent = 0;
    engine::audio::AudioId mAmountRTPC = 0;
    engine::audio::AudioId mPanningRTPC = 0;
    engine::audio::AudioId mCameraHeightRTPC = 0;
    engine::audio::AudioId mCrossfadeRTPC = 0;
    // The last value sent of each; none since the sound was made or last
    // stopped. No amount sent: the sound is not playing.
    std::optional<float> mAmount;
    std::optional<float> mPanning;
    std::optional<float> mCrossfade;
    std::optional<float> mCameraHeight;
  };

  using CanVisit = std::function<bool(ClientGridCell&)>;
  using AddCell = std::function<void(ClientGridCell&)>;
  using SoundIsValid = std::function<bool(ClientGridCell&)>;
  using SoundShouldTrigger = std::function<bool(ClientGridCell&)>;

  // A one-shot that waits on a cell until its due-check holds, and then
  // plays at the cell when its play-check holds.
  class DelayedSound {
   public:
    DelayedSound(ClientGridCell& cell, SoundIsValid validCheck, SoundShouldTrigger shouldTrigger, std::string event);
    ClientGridCell& Cell() const { return *m_cell; }
    void SetCell(ClientGridCell& cell) { m_cell = &cell; }
    bool CanRemove() const;
    void OnRemove() const;

   private:
    ClientGridCell* m_cell;
    SoundIsValid mValidCheck;
    SoundShouldTrigger mShouldTrigger;
    std::string mEvent;
  };

  using RequiredSounds = std::array<std::optional<std::vector<RequiredSound>>, kSoundTypeCount>;
  using CellSet = tsl::ordered_set<ClientGridCell*>;

  // The camera object carries the listener and the camera height, and the
  // forest crossfade follows its travel.
  RealmSound(engine::SceneObject& camera, ClientRealm& clientRealm);
  RealmSound(engine::SceneObject& camera, ClientRealmState& realmState);
  ~RealmSound() override;
  RealmSound(const RealmSound&) = delete;
  RealmSound& operator=(const RealmSound&) = delete;

  void Update(float deltaRealtime) override;
  void Release() override;

  static std::string_view TypeToPlayEvent(SoundType type);
  static std::string_view TypeToStopEvent(SoundType type);
  static std::string_view TypeToRTPC(SoundType type);

  // The process-wide one-shot tables.
  static OneShotTable& OneShots();
  static CooldownTable& OneShotCooldowns();
  // Builds both tables anew, each one-shot drawing its first delay.
  static void ResetOneShotTables();

  // ---- what the driver holds (read by tests) ----
  const std::vector<ClientGridCell*>& VisibleCells() const { return mVisibleCells; }
  engine::Vector3 LookAtPosition() const { return mLookAtPosition; }
  int32_t ProcessingSteps() const { return mProcessingSteps; }
  int32_t ReselectionCount() const { return mReselectionCount; }
  const std::vector<std::unique_ptr<Sound>>& Sounds(SoundType type) const {
    return mSounds[static_cast<size_t>(type)];
  }
  const RequiredSounds& Required() const { return mRequiredSounds; }
  SeasonType Season() const { return mSeason; }
  engine::Vector3 ForestPosition() const { return mForestPosition; }
  const Sound2D& ForestSoundFirst() const { return *mForestSoundFirst; }
  const Sound2D& ForestSoundSecond() const { return *mForestSoundSecond; }
  const Sound2D& SeaSound() const { return *mSeaSound; }
  const Sound2D& LakeSound() const { return *mLakeSound; }
  size_t DelayedSoundCount() const { return mDelayedSounds.size(); }

 protected:
  // The cell rules of one visible cell.
  virtual void ProcessCell(ClientGridCell& cell);
  // Plays the selection's click and the cell's selection sound.
  virtual void OnSelection(ClientGridCell* cell, bool reselected);

  // The gate of an ask: counts it and says whether the sound plays now.
  static bool ShouldTriggerOneShot(OneShotSound type);
  // The gate, then the one-shot at the cell.
  static void TryTriggerOneShot(OneShotSound type, ClientGridCell& cell);
  // Every cooldown falls by the seconds; due sounds draw their countdowns.
  static void AdvanceOneShotTimers(float deltaRealtime);

  void UpdateVisibleCellsList();
  static void AddIndividualRequiredSound(RequiredSounds& sounds, ClientGridCell& cell, SoundType type);
  static void AddGroupedRequiredSound(RequiredSounds& sounds, CellSet& visited, ClientGridCell& cell, SoundType type,
                                      const CanVisit& canVisit);
  static RequiredSound createAverageGroupedSound(ClientGridCell& cell, CellSet& visited, const CanVisit& canVisit);
  static void findCells(ClientGridCell& cell, CellSet& visited, const CanVisit& canVisit, const AddCell& addCell);
  void AddPannedAmount(ClientGridCell& cell, float& left, float& right) const;

  ClientRealmState& RealmState() const { return *mRealmState; }
  std::vector<ClientGridCell*>& MutableVisibleCells() { return mVisibleCells; }

 private:
  void StartProcessingCycle();
  void EndProcessingCycle();
  void FollowSelection();
  void FollowSeason();
  void SetSeasonState();
  float CameraHeight() const;
  engine::Vector3 MainCameraPosition() const;
  engine::Vector3 CameraObjectPosition() const;
  ClientHexGrid* Grid() const;

  std::vector<ClientGridCell*> mVisibleCells;
  SoundBankLoader mSoundBankLoader;
  engine::Handle<engine::SceneObject> mCamera;
  ClientRealmState* mRealmState;
  engine::Vector3 mLookAtPosition;
  ClientGridCell* mLastSelectedCell = nullptr;
  // The selection last seen, by the realm state's selection number; 0: none.
  uint64_t mLastSelection = 0;
  int32_t mReselectionCount = 0;
  engine::Vector3 mLastCameraPosition;
  int32_t mProcessingSteps = 0;
  RequiredSounds mRequiredSounds;
  std::array<CellSet, kSoundTypeCount> mVisitedGroupedCells;
  float mNumSeaCellsLeft = 0, mNumSeaCellsRight = 0;
  float mNumLakeCellsLeft = 0, mNumLakeCellsRight = 0;
  float mNumForestCellsLeft = 0, mNumForestCellsRight = 0;
  float mDeltaRealtime = 0;
  std::unique_ptr<Sound2D> mSeaSound;
  std::unique_ptr<Sound2D> mLakeSound;
  engine::Vector3 mForestPosition;
  std::unique_ptr<Sound2D> mForestSoundFirst;
  std::unique_ptr<Sound2D> mForestSoundSecond;
  std::array<std::vector<std::unique_ptr<Sound>>, kSoundTypeCount> mSounds;
  tsl::ordered_map<ClientGridCell*, DelayedSound> mDelayedSounds;
  SeasonType mSeason = SeasonType::Summer;
  bool mReleased = false;
};

// The realm scene's sound service: a driver per realm, on the scene's main
// camera (the controller's own object when there is none).
class RealmSoundFactory final : public IRealmSoundFactory {
 public:
  std::unique_ptr<IRealmSound> CreateSound(ClientRealm& realm) override;
};

}  // namespace ZarizadirEzoder
