/*
 * Answers the shell's questions about the running realm from client state looked up on each call;
 * whatever is not there yet makes the answer false.
 */
#include "realm/client/ActiveRealm.h"

#include "engine/core/object.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "tuning/AvatarTypes.h"

namespace ZarizadirEzoder {

bool RealmActiveRealm::IsAvatarFemale() {
  const PortraitConfig& portrait = ClientRealm::AvatarPortraitConfig();
  // Gender is asked for only once attribute values exist; until then the avatar counts as not
  // female.
  if (!portrait.AttributeValues || portrait.AttributeValues->empty()) return false;
  return portrait.Gender() == static_cast<int32_t>(VorudizovEdade::GenderType::Female);
}

bool RealmActiveRealm::IsRealmInWinter() {
  const ClientRealm* realm = engine::find_first<ClientRealm>();
  const ClientRealmState* state = realm ? realm->RealmState() : nullptr;
  return state && state->Season == SeasonType::Winter;
}

bool RealmActiveRealm::RealmUISettingsLoaded() { return ClientRealm::RealmUISettings().get() != nullptr; }

}  // namespace ZarizadirEzoder
