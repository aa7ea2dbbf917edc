#pragma once
// The realm's hunting as drawn: hunting grounds (bears, boars, wolves) show a
// small group of wandering animals that shrinks as the ground is used up, and
// the realm's prey spawn, read from the state stream, shows a track icon on
// every cell where the player has tried to track it while it is hidden.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "realm/display/ClientStructure.h"
#include "realm/rules/SharedHuntingPrey.h"

class TextReader;

namespace ZarizadirEzoder {

class ClientRealmState;
class ModelControl;

class ClientHuntingAnimalStructure : public ClientStructure {
 public:
  // One animal of the group: wanders in its own sector of the cell.
  class HuntingAnimal {
   public:
    HuntingAnimal(ClientGridCell& cell, const std::string& modelName, ClientHuntingAnimalStructure& structure,
                  int32_t index, int32_t groupSize);
    virtual ~HuntingAnimal();

    engine::Vector3 GetTargetPosition() const;
    engine::Quaternion GetTargetRotation() const;
    void FrameStepUpdate(float deltaTime);
    void Destroy();
    // Starts an idle clip of the kind's and plays it for one loop.
    virtual void ChangeAnim() = 0;

    int32_t GroupSize() const { return m_groupSize; }
    void SetGroupSize(int32_t size) { m_groupSize = size; }
    int32_t Index() const { return m_index; }
    ModelControl& Model() const { return *m_modelControl; }
    engine::Vector3 TargetPosition() const { return m_targetPosition; }
    float TargetIdleInterval() const { return m_targetIdleInterval; }

   protected:
    // Records the clips' lengths and starts each at a random point of it.
    void SetClips(std::vector<std::pair<std::string, float>> clips);
    void PlayIdle(int32_t kind);

    std::unique_ptr<ModelControl> m_modelControl;
    float m_targetIdleInterval = 0.0f;
    engine::Vector3 m_targetPosition{};
    engine::Quaternion m_targetRotation = engine::Quaternion::identity();
    engine::Vector3 m_position{};
    float m_targetMovingInterval = 0.0f;
    int32_t m_groupSize = 1;
    ClientGridCell* m_cell = nullptr;
    int32_t m_index = 0;
    ClientHuntingAnimalStructure* m_structure = nullptr;
    // Idle clip names and lengths, by kind.
    std::vector<std::pair<std::string, float>> m_clips;
    int32_t m_animType = 0;

   private:
    void UpdatePosition(float speed);
    void UpdateRotation(float speed);
  };

  using ClientStructure::ClientStructure;
  ~ClientHuntingAnimalStructure() override;

  // The group resized to the resource left: at least one animal, at most
  // MaxGroupSize (the ground's building is not drawn).
  void CreateDisplay() override;
  void DestroySelf() override;
  void FrameStepUpdate(float deltaTime) override;
  virtual int32_t MaxGroupSize() const = 0;
  virtual std::unique_ptr<HuntingAnimal> CreateAnimal(int32_t index, int32_t groupSize) = 0;

  // The group size for the ground's resource now.
  int32_t WantedGroupSize() const;
  const std::vector<std::unique_ptr<HuntingAnimal>>& Animals() const { return m_animals; }

 protected:
  int32_t m_groupSize = 0;
  std::vector<std::unique_ptr<HuntingAnimal>> m_animals;
};

class ClientHuntingBearsStructure final : public ClientHuntingAnimalStructure {
 public:
  using ClientHuntingAnimalStructure::ClientHuntingAnimalStructure;
  int32_t MaxGroupSize() const override { return 5; }
  std::unique_ptr<HuntingAnimal> CreateAnimal(int32_t index, int32_t groupSize) override;
};

class ClientHuntingBoarsStructure final : public ClientHuntingAnimalStructure {
 public:
  using ClientHuntingAnimalStructure::ClientHuntingAnimalStructure;
  int32_t MaxGroupSize() const override { return 12; }
  std::unique_ptr<HuntingAnimal> CreateAnimal(int32_t index, int32_t groupSize) override;
};

class ClientHuntingWolvesStructure final : public ClientHuntingAnimalStructure {
 public:
  using ClientHuntingAnimalStructure::ClientHuntingAnimalStructure;
  int32_t MaxGroupSize() const override { return 4; }
  std::unique_ptr<HuntingAnimal> CreateAnimal(int32_t index, int32_t groupSize) override;
};

// The realm's prey spawn as the client reads it.
class ClientHuntingPrey final : public VorudizovEdade::SharedHuntingPrey {
 public:
  explicit ClientHuntingPrey(ClientRealmState& state);
  // Reads one record of the hunting section; a hidden prey puts up its
  // track icons at once.
  ClientHuntingPrey(TextReader& reader, ClientRealmState& state);
  // Takes the track icons down.
  ~ClientHuntingPrey() override;

  int32_t HuntingSeconds() const override { return m_huntingSeconds; }
  int32_t MaxHuntingValue() const override { return Details().MaxHuntValue; }
  int32_t MinHuntingValue() const override { return Details().MinHuntValue; }
  // The tuning of the prey's kind as the record gave it.
  const VorudizovEdade::PreyDetails& Details() const;
  ClientRealmState& GetClientRealmState() const { return *m_state; }

  // One icon per tracked cell, "TrackFail0", "TrackFail1", ... in the
  // order the record listed them.
  void CreateIcons();
  // Removes every icon put up and forgets them.
  void Destroy() override;
  const std::vector<std::pair<VorudizovEdade::GridCell*, std::string>>& TrackIcons() const { return m_trackIcons; }
  // The icon of a number of attempts: Tracking0 to Tracking9, else the
  // out-of-range icon (negative counts, and counts above 9, which have no
  // icon of their own).
  static ::IconType TrackingIcon(int32_t attempts);

 private:
  ClientRealmState* m_state;
  int32_t m_huntingSeconds = 0;
  VorudizovEdade::PreyDetails m_bearPreyDetails;
  VorudizovEdade::PreyDetails m_boarPreyDetails;
  VorudizovEdade::PreyDetails m_wolfPreyDetails;
  std::vector<std::pair<VorudizovEdade::GridCell*, std::string>> m_trackIcons;
};

}  // namespace ZarizadirEzoder
