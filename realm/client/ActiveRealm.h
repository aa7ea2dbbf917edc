#pragma once
// The shell's view of the running realm, answered from the realm scene
// controller and its realm state: the text lookups pick the female variant
// of a text for a female avatar and the ice variant of a terrain message in
// a winter realm, and the message bars scale by the realm interface's
// settings once they are loaded.
#include "shell/ClientServices.h"

namespace ZarizadirEzoder {

class RealmActiveRealm final : public IActiveRealm {
 public:
  // The player's avatar portrait has arrived from the realm server and its
  // gender is Female.
  bool IsAvatarFemale() override;
  // The realm scene controller is running and its realm's season is Winter.
  bool IsRealmInWinter() override;
  bool RealmUISettingsLoaded() override;
};

}  // namespace ZarizadirEzoder
