#pragma once
// The consent checks of an account at the terms service itself: the user id
// is the account's user name (or one the caller gives), and consent is
// recorded at the service rather than on the device.
//
// LegalServicesCheckLogin asks: when the privacy policy is among the
// documents pending for the user, the consent window asks the player to
// acknowledge it, and accepting records, at the service, the documents the
// window showed and the player acknowledged. A failed check is not consent:
// the window says so and offers a retry (or, with the blocking setting,
// retries by itself after the configured wait).
//
// AutomaticLegalServiceUpdater records, without asking, the consent a
// player has just given on this device: the pending privacy policy of the
// version accepted on this device, nothing else.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/legal/LegalServiceVinx.h"
#include "account/legal/UILegalServiceCheck.h"
#include "shell/CameraBandsAdjust.h"

namespace ZarizadirEzoder {

class LegalServicesCheckLogin : public LegalServiceVinx {
 public:
  using CheckLoginCompleted = std::function<void(bool accepted, bool acceptedThisRun)>;

  LegalServicesCheckLogin();
  ~LegalServicesCheckLogin() override;

  // The custom user id when given, else the remembered account user name.
  std::string UserID() override;
  std::string ISO2Country() override { return m_deviceUtils->GetDeviceCountryCode(); }

  void TriggerFlow(bool showBackground, std::optional<std::string> customUserID, CheckLoginCompleted callback);
  void TriggerPolicyCheck();
  void ShowPoliciesToAcceptScreen();
  void OnPoliciesAccepted();
  // Calls the callback at most once.
  void TriggerCompleted(bool accepted, bool acceptedThisRun);

  UILegalServiceCheck* Window() const { return m_legalServicePanel.get(); }
  void SetDeviceUtils(std::unique_ptr<IDeviceUtils> utils) { m_deviceUtils = std::move(utils); }

  void on_destroy() override;

  template <class V>
  void visit(V& v) {
    LegalServiceVinx::visit(v);
  }

 private:
  void PrepareWindow(bool initialise);
  engine::Task InitialisingTask();
  engine::Task ResultTask(bool success, std::vector<PolicyData> policies);
  engine::Task FailureTask();

  std::unique_ptr<IDeviceUtils> m_deviceUtils;
  engine::Handle<UILegalServiceCheck> m_legalServicePanel;
  std::vector<PolicyData> m_policies;
  double m_startTimeCheckPolicies = 0;
  engine::TaskHandle m_checkPolicyProcessor;
  std::optional<std::string> m_customUserID;
  CheckLoginCompleted m_callback;
  bool m_showBackground = false;
};

class AutomaticLegalServiceUpdater : public LegalServiceVinx {
 public:
  using FinishCallback = std::function<void()>;

  AutomaticLegalServiceUpdater();
  ~AutomaticLegalServiceUpdater() override;

  std::string UserID() override { return m_userID; }
  std::string ISO2Country() override { return m_deviceUtils->GetDeviceCountryCode(); }

  void AutomaticUpdateLegalDocumentation(const std::string& userID, FinishCallback callback);
  void SetDeviceUtils(std::unique_ptr<IDeviceUtils> utils) { m_deviceUtils = std::move(utils); }

  template <class V>
  void visit(V& v) {
    LegalServiceVinx::visit(v);
  }

 private:
  engine::Task InitialisingTask();
  void Finish();

  std::unique_ptr<IDeviceUtils> m_deviceUtils;
  std::string m_userID;
  FinishCallback m_completeCallback;
};

}  // namespace ZarizadirEzoder
