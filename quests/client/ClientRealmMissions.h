#pragma once
// The client's mission slots: the three slots read from the realm state, and
// the mission setups of the battle settings they point at.
#include <cstdint>
#include <string_view>

#include "realm/model/MasterRecords.h"
#include "realm/model/RealmState.h"
#include "tuning/BattleSystemSetup.h"

namespace ZarizadirEzoder {

class ClientRealmMissions final : public VorudizovEdade::SharedRealmMissions {
 public:
  explicit ClientRealmMissions(VorudizovEdade::RealmState* clientRealm) : m_clientRealm(clientRealm) {}

  // The mission the slot points at; null when the slot holds a negative
  // index or one past the end of the battle settings' missions.
  const BattleSystemSetup::MissionSetup* GetMission(::MissionType missionType) const;
  // Searched in the missions, then in the special missions; null when absent.
  const BattleSystemSetup::MissionSetup* GetMission(std::string_view missionName) const;
  // Null for an index outside the missions.
  const BattleSystemSetup::MissionSetup* GetMission(int32_t missionIndex) const;
  // The number of missions; 0 without battle settings or missions.
  int32_t GetMissionCount() const;

 private:
  const BattleSystemSetup* Settings() const;

  VorudizovEdade::RealmState* m_clientRealm;
};

}  // namespace ZarizadirEzoder
