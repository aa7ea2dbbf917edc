#pragma once
// The realm scene's account services over the account side's login client:
// the realm scene asks its login client for session refreshes and the battle
// server's address and reads results in its own record, with the error
// texts in the player's language.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "account/legal/LegalConstants.h"
#include "account/legal/LegalServicesCheckLogin.h"
#include "account/login/LoginClient.h"
#include "account/promotion/TrakoraInterface.h"
#include "realm/client/RealmSceneServices.h"
#include "shell/Client.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "shell/LanguageManager.h"

namespace ZarizadirEzoder {

class RealmLoginClientAdapter final : public IRealmLoginClient {
 public:
  explicit RealmLoginClientAdapter(std::shared_ptr<LoginClient> client) : m_client(std::move(client)) {}

  std::optional<LoginResult> Update() override {
    std::unique_ptr<LoginClient::LoginCallResult> result = m_client->Update();
    if (!result) return std::nullopt;
    const LanguageManager* texts = Client::HasInstance() ? &Client::Instance().LanguageManager() : nullptr;
    return Convert(*result, texts);
  }
  void RefreshSession(const std::string& sessionId) override { m_client->RefreshSession(sessionId); }
  void GetBattleServerAddress(const std::string& sessionId) override {
    m_client->GetBattleServerAddress(sessionId);
  }

  // The realm scene's record of a result; without a text source the error
  // texts are the ids' names.
  static LoginResult Convert(const LoginClient::LoginCallResult& result, const LanguageManager* texts) {
    LoginResult out;
    out.Result = static_cast<int32_t>(result.Result);
    out.LastOperation = result.LastOperation == LoginClient::OperationType::RefreshSession
                            ? LoginOperationType::RefreshSession
                            : LoginOperationType::None;
    out.ReturnValue = result.ReturnValue.value_or(std::string());
    for (LocalizedStringID id : result.GetErrorMessages())
      out.ErrorTexts.emplace_back(texts ? texts->GetLocalizedString(id)
                                        : engine::EnumNames<LocalizedStringID>::name(id));
    out.FirstError = result.GetFirstError();
    return out;
  }

 private:
  std::shared_ptr<LoginClient> m_client;
};

// The realm scene's automatic consent updater: the updater component made
// from its template, whose object goes when the realm scene destroys it.
class RealmLegalServiceUpdater final : public ILegalServiceUpdater {
 public:
  void AutomaticUpdateLegalDocumentation(const std::string& userId, std::function<void()> finished) override {
    auto prefab = engine::Resources::load<engine::Prefab>(LegalConstants::c_legalServiceUpdatersPath);
    engine::SceneObject* copy = prefab ? engine::instantiate(*prefab) : nullptr;
    AutomaticLegalServiceUpdater* updater = copy ? copy->get_component<AutomaticLegalServiceUpdater>() : nullptr;
    if (!updater) {
      engine::log::error("The consent updater \"{}\" is missing", LegalConstants::c_legalServiceUpdatersPath);
      if (copy) engine::destroy(*copy);
      if (finished) finished();
      return;
    }
    m_updater = updater;
    updater->AutomaticUpdateLegalDocumentation(userId, std::move(finished));
  }
  void Destroy() override {
    if (AutomaticLegalServiceUpdater* updater = m_updater.get()) engine::destroy(*updater->scene_object());
    m_updater = nullptr;
  }

 private:
  engine::Handle<AutomaticLegalServiceUpdater> m_updater;
};

class RealmAccountServices final : public IRealmAccountServices {
 public:
  std::shared_ptr<IRealmLoginClient> CreateLoginClient() override {
    return std::make_shared<RealmLoginClientAdapter>(LoginClient::Create());
  }
  std::unique_ptr<ILegalServiceUpdater> CreateLegalServiceUpdater() override {
    return std::make_unique<RealmLegalServiceUpdater>();
  }
};

// The realm scene's start of install attribution: the device-side hook,
// which starts no attribution SDK in this build.
class TrakoraInstallAttribution final : public IInstallAttribution {
 public:
  void StartInstallAttribution() override { TrakoraInterface::Initialise(); }
};

}  // namespace ZarizadirEzoder
