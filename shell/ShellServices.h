#pragma once
// What the shell's text lookup and time texts need of subsystems built above
// it: the player's avatar, the realm's season, the stored language, the sound
// facade and the interface's duration formatter. Those subsystems install an
// implementation at start; until one is installed the defaults answer: no
// avatar known, no realm running, no language stored, silent sound, and
// durations in the unlocalised short form.
#include <string>
#include <string_view>

#include "shell/Language.h"
#include "base/TimeHelpers.h"

namespace ZarizadirEzoder {

class ShellServices {
 public:
  virtual ~ShellServices() = default;

  // The realm controller's avatar portrait is known and its gender is Female.
  virtual bool IsAvatarFemale() const { return false; }
  // The active scene controller is the realm controller and its realm's
  // season is Winter.
  virtual bool IsRealmInWinter() const { return false; }
  // The language stored in the player's preferences (None when not chosen).
  virtual Language StoredLanguage() const { return Language::None; }

  // The sound facade: initialise (once), set the voice language, load the
  // global banks (once).
  virtual void InitialiseSound() {}
  virtual void SetSoundLanguage(std::string_view /*name*/) {}
  virtual void LoadGlobalSoundBanks() {}

  // The interface's localised duration text of the realm interface manager.
  virtual std::string FormatTimePartial(float seconds, TimeHelpers::TimeFormat format) const;

  // The installed services, or the defaults.
  static ShellServices& Get();
  // Installs services the caller keeps alive; null restores the defaults.
  static void Install(ShellServices* services);
};

}  // namespace ZarizadirEzoder
