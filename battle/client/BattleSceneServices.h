#pragma once
// What the battle scene controller makes through a factory the application
// (or a test) may replace: the login-server client with which the scene asks
// for the realm server's address at the end of the battle (the fallback is
// the account side's own login client, a working implementation), and the
// battlefield view (the fallback makes none: the battle runs undrawn).
#include <memory>

#include "account/login/LoginClient.h"
#include "battle/setup/BattleViewHook.h"
#include "shell/ServiceSlot.h"

namespace ZarizadirEzoder {

class IBattleLoginClientFactory {
 public:
  virtual ~IBattleLoginClientFactory() = default;
  virtual std::shared_ptr<LoginClient> CreateLoginClient() = 0;
};

class BattleSceneServices {
 public:
  static BattleSceneServices& Get();
  // Back to the fallbacks (tests).
  static void Reset();

  ServiceSlot<IBattleLoginClientFactory> Login;
  ServiceSlot<IBattlefieldViewFactory> View;
  // The battle's sound driver (the fallback makes none: the battle is silent).
  ServiceSlot<IBattleSoundFactory> Sound;

 private:
  BattleSceneServices();
};

}  // namespace ZarizadirEzoder
