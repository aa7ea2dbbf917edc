#pragma once
// What the battle scene controller makes through a factory the application
// (or a test) may replace: the login-server client with which the scene asks
// for the realm server's address at the end of the battle (the fallback is
// the account side's own login client, a working implementation), and the
// battlefield view (the fallback makes none: the battle runs undrawn).
#include <cstdint>
#include <memory>
#include <string>

#include "account/login/LoginClient.h"
#include "battle/setup/BattleViewHook.h"
#include "shell/ServiceSlot.h"

namespace ZarizadirEzoder {

class IBattleLoginClientFactory {
 public:
  virtual ~IBattleLoginClientFactory() = default;
  virtual std::shared_ptr<LoginClient> CreateLoginClient() = 0;
};

// Watches a duel's time line (the fallback watches nothing). Each computed
// step is reported with the digest of the battle state at its start, before
// the step's orders: the state after `step` steps. A rolled-back order is
// reported with the step it was carried out at and the step the battle had
// reached; the replayed steps are then reported again with their new digests.
class IBattleStepObserver {
 public:
  virtual ~IBattleStepObserver() = default;
  // Whether the observer wants the steps at all (the replayed steps cost a
  // second replay).
  virtual bool Watching() const = 0;
  virtual void OnStep(int32_t step, uint64_t stateHash) = 0;
  virtual void OnOrder(int32_t step, bool leftSide, const std::string& order) = 0;
  virtual void OnRollback(int32_t stamp, int32_t reachedStep) = 0;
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
  // The duel's step observer (the fallback watches nothing).
  ServiceSlot<IBattleStepObserver> Steps;

 private:
  BattleSceneServices();
};

}  // namespace ZarizadirEzoder
