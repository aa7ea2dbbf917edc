#pragma once
// A herd of sheep or cattle drawn as a group of sprite animals. Each animal
// stands on a spot of the cell drawn from the cell's seeds, so a rebuilt herd
// stands where it stood; the animals play idle clips, and walk from their
// spots in the previous pasture to those in the current one while the cell's
// Migrating action runs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "realm/display/ClientStructure.h"
#include "realm/display/ModelControl.h"

namespace ZarizadirEzoder {

class ClientGrazerMobile;

// One animal of a herd.
class GrazerUnit {
 public:
  GrazerUnit(ClientGrazerMobile& mobile, const std::string& modelName, int32_t index, int32_t groupSize);

  // The spot of animal index of a herd of groupSize in the cell: within
  // 0.6 cell radii of its centre, with a heading in [-180, 180) degrees.
  static void GetTargetPositionAndRotation(const VorudizovEdade::GridCell& cell, int32_t index, int32_t groupSize,
                                           engine::Vector3& position, engine::Quaternion& rotation);

  void FrameStepUpdate(float deltaTime);
  void AnimateMigration(float eased);
  void TryStartIdleAnimation();
  void TryStartWalkingAnimation();

  const ModelControl& Model() const { return *m_modelControl; }
  ModelControl& Model() { return *m_modelControl; }
  engine::Vector3 MoveStartPos() const { return m_moveStartPos; }
  engine::Vector3 MoveTargetPos() const { return m_moveTargetPos; }
  engine::Quaternion MoveTargetRot() const { return m_moveTargetRot; }

 private:
  engine::Vector3 m_moveStartPos{};
  engine::Vector3 m_moveTargetPos{};
  engine::Quaternion m_moveTargetRot = engine::Quaternion::identity();
  std::unique_ptr<ModelControl> m_modelControl;
  int32_t m_index;
  int32_t m_groupSize;
  ClientGrazerMobile* m_mobile;
};

class ClientGrazerMobile : public ClientMobile {
 public:
  using ClientMobile::ClientMobile;

  void DestroySelf() override;
  // Rebuilds the animals when their number or the sheared look changed.
  void CreateDisplay() override;
  // The animals step only while the cell lies within the camera's limits
  // grown by 30.
  void FrameStepUpdate(float deltaTime) override;
  virtual std::string GetGrazerModelName() const = 0;

  // The group size scaled by the herd kind's display factor, truncated.
  int32_t GetGroupSizeMod() const;
  void DestroyGrazerDisplay();
  const std::vector<std::unique_ptr<GrazerUnit>>& Units() const { return m_grazers; }

 private:
  std::vector<std::unique_ptr<GrazerUnit>> m_grazers;
  bool m_shearedDisplay = false;
};

class ClientSheepMobile final : public ClientGrazerMobile {
 public:
  ClientSheepMobile(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell)
      : ClientGrazerMobile(realmState, cell, VorudizovEdade::MobileType::Sheep) {}
  // Sheared sheep while wool is produced.
  std::string GetGrazerModelName() const override;
};

class ClientCattleMobile final : public ClientGrazerMobile {
 public:
  ClientCattleMobile(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell)
      : ClientGrazerMobile(realmState, cell, VorudizovEdade::MobileType::Cattle) {}
  std::string GetGrazerModelName() const override;
};

}  // namespace ZarizadirEzoder
