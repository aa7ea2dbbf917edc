/*
 * Holds the run-wide settings and player records as function-local statics, built on first use.
 */
#include "realm/client/RealmSceneContext.h"

namespace ZarizadirEzoder {

RealmSceneSettings& RealmSceneSettings::Shared() {
  static RealmSceneSettings settings;
  return settings;
}

RealmPlayer& RealmPlayer::Shared() {
  static RealmPlayer player;
  return player;
}

}  // namespace ZarizadirEzoder
