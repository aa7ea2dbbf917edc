#pragma once
// The realm scene's services as a scene with no parts answers them: no
// message goes out, no panel, camera or display exists, and the scene's
// sections are read with the realm's own readers. The state stream's
// scratch check builds on it, and so do the tests' scene doubles.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/TextReader.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/rules/SharedHuntingPrey.h"
#include "tutorial/client/ClientRealmTutorial.h"

namespace ZarizadirEzoder {

class SilentRealmServices : public ClientRealmServices {
 public:
  std::optional<int32_t> SendClientMessage(const std::string& /*line*/) override { return std::nullopt; }
  float TimeSinceConnect() const override { return 0.0f; }
  const ClientRealmTuning* Tuning() const override { return nullptr; }
  bool UnlockContent() const override { return false; }
  void SetSeason(SeasonType /*season*/) override {}
  void SetIsRegistered(bool /*registered*/) override {}
  void SetShopCurrency(CurrencyType /*currency*/) override {}
  void UpdateShopTransactionState(bool /*inProgress*/, bool /*authorised*/, bool /*starterPackUsed*/) override {}
  void SetReloadRealm() override {}
  bool HasBlockingPendingOrder() const override { return false; }
  void LoadPvPBattleLevel() override {}
  int32_t QualityOptionIndex() const override { return 0; }
  std::string UserName() const override { return {}; }
  bool HasCrossDissolveTexture() const override { return false; }
  VorudizovEdade::GridCell* FingerHeldCell(float& secondsHeld) const override {
    secondsHeld = 0.0f;
    return nullptr;
  }
  void ClearFingerHeldCell() override {}
  IRealmCamera* RealmCamera() const override { return nullptr; }
  IRealmInterfaceManager* InterfaceManager() const override { return nullptr; }
  IRealmPanelManager* PanelManager() const override { return nullptr; }
  IRealmPickups* Pickups() const override { return nullptr; }
  IRealmDisplays* Displays() const override { return nullptr; }
  IRealmTutorialRunner* TutorialRunner() const override { return nullptr; }
  const ClientRealmUISetup* RealmUISettings() const override { return nullptr; }
  const LanguageManager* Texts() const override { return nullptr; }
  std::string MasterName(::MasterType /*master*/) const override { return {}; }
  std::string MasterFlavourText(::MasterType /*master*/) const override { return {}; }
  void ShowMessage(const std::string& /*text*/) override {}
  void ShowMessageBarText(const std::string& /*text*/, bool /*overlay*/, float /*extraTime*/,
                          bool /*truncateNumbers*/) override {}
  void ShowLiveOpsMessage(const std::string& /*text*/, bool /*overlay*/, float /*extraTime*/,
                          bool /*truncateNumbers*/) override {}
  void OnCrestChanged() override {}
  void SetTopPanelResource(ResourceType /*type*/, int32_t /*amount*/) override {}
  bool TryShowPanel(GamePanelType /*type*/) override { return false; }
  bool IsRecordsGroupShowingFriends() const override { return false; }
  void UpdateUserAvatar() override {}
  void PostRealmDeserialization(int32_t /*ackId*/, bool /*first*/) override {}
  void OnRealmStateRead(ClientRealmState& /*state*/, CellSet& /*changedCells*/) override {}
  void OnCellLocksUpdated() override {}
  std::unique_ptr<ClientRealmTutorial> CreateTutorial(ClientRealmState& state) override {
    return StateTutorial(state);
  }
  std::unique_ptr<VorudizovEdade::SharedHuntingPrey> CreateHuntingPrey(TextReader& reader,
                                                                       ClientRealmState& state) override {
    return HeadlessHuntingPrey(reader, state);
  }
  ClientContextualAdvisor* ContextualAdvisor() const override { return nullptr; }
  void ReadSection(VorudizovEdade::ClientRealmStateSerializationToken token, TextReader& reader,
                   ClientRealmState& state, bool validateOnly) override {
    ReadStateSection(token, reader, state, validateOnly, ContextualAdvisor(), Pickups());
  }
};

}  // namespace ZarizadirEzoder
