/*
 * Resolves mission slots, names and indexes to mission setups in the realm's battle settings.
 * Every lookup goes through Settings, which asks the realm afresh, so no pointer to the settings
 * is kept here, and a missing realm or missing settings gives null, or a count of 0.
 */
#include "quests/client/ClientRealmMissions.h"

namespace ZarizadirEzoder {

const BattleSystemSetup* ClientRealmMissions::Settings() const {
  return m_clientRealm ? m_clientRealm->BattleSystemSettings() : nullptr;
}

const BattleSystemSetup::MissionSetup* ClientRealmMissions::GetMission(::MissionType missionType) const {
  // The slot index comes from the server's state text, so it is checked
  // against the missions before use.
  return GetMission(GetMissionIndex(missionType));
}

const BattleSystemSetup::MissionSetup* ClientRealmMissions::GetMission(std::string_view missionName) const {
  const BattleSystemSetup* settings = Settings();
  return settings ? settings->GetMission(missionName) : nullptr;
}

const BattleSystemSetup::MissionSetup* ClientRealmMissions::GetMission(int32_t missionIndex) const {
  const BattleSystemSetup* settings = Settings();
  return settings ? settings->GetMission(missionIndex) : nullptr;
}

int32_t ClientRealmMissions::GetMissionCount() const {
  const BattleSystemSetup* settings = Settings();
  // Missions can be null even when the settings exist.
  if (!settings || !settings->Missions) return 0;
  return static_cast<int32_t>(settings->Missions->size());
}

}  // namespace ZarizadirEzoder
