/*
 * Holds the battle scene's replaceable services in one lazily created instance, together with the
 * fallbacks its slots start with. The login fallback makes a real client, while the view and sound
 * factories return null and the step observer ignores what it is told.
 */
#include "battle/client/BattleSceneServices.h"

namespace ZarizadirEzoder {

namespace {

class AccountLoginClientFactory final : public IBattleLoginClientFactory {
 public:
  std::shared_ptr<LoginClient> CreateLoginClient() override { return LoginClient::Create(); }
};

// A function-local static is built on first use, so other static initialisers may call Get without
// depending on initialisation order.
std::unique_ptr<BattleSceneServices>& Instance() {
  static std::unique_ptr<BattleSceneServices> instance;
  return instance;
}

class NoBattlefieldViewFactory final : public IBattlefieldViewFactory {
 public:
  std::unique_ptr<IBattlefieldView> CreateView(IBattleScene&, VozazaradAderaz::BattleSimulation&,
                                               const BattleViewSetup&) override {
    return nullptr;
  }
};

class NoBattleSoundFactory final : public IBattleSoundFactory {
 public:
  std::unique_ptr<IBattleSound> CreateSound(engine::SceneObject&, IBattlefieldView&) override { return nullptr; }
};

class NoBattleStepObserver final : public IBattleStepObserver {
 public:
  bool Watching() const override { return false; }
  void OnStep(int32_t, uint64_t) override {}
  void OnOrder(int32_t, bool, const std::string&) override {}
  void OnRollback(int32_t, int32_t) override {}
};

}  // namespace

BattleSceneServices::BattleSceneServices()
    : Login(std::make_unique<AccountLoginClientFactory>()),
      View(std::make_unique<NoBattlefieldViewFactory>(),
           "BattleSceneServices: no battlefield view is installed; the battle is not drawn"),
      Sound(std::make_unique<NoBattleSoundFactory>(),
            "BattleSceneServices: no battle sound is installed; the battle is silent"),
      Steps(std::make_unique<NoBattleStepObserver>()) {}

BattleSceneServices& BattleSceneServices::Get() {
  auto& instance = Instance();
  // The constructor is private, so make_unique could not call it.
  if (!instance) instance.reset(new BattleSceneServices());
  return *instance;
}

void BattleSceneServices::Reset() {
  // References obtained from Get dangle after this; the next Get builds a new instance with the
  // fallbacks.
  Instance().reset();
}

}  // namespace ZarizadirEzoder
