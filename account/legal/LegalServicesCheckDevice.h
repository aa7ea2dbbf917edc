#pragma once
// The consent check of this device: the terms service is asked, for a fresh
// random user, for the current documents; when the privacy policy's version
// is newer than the one last accepted on this device (or none was), the
// consent window asks the player to acknowledge it, and accepting stores the
// version. A check that fails, or whose reply names no complete privacy
// policy, never counts as consent: the window says so and waits for the
// player's retry (or, with the blocking setting, counts down and retries by
// itself).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/legal/LegalServiceVinx.h"
#include "account/legal/UILegalServiceCheck.h"
#include "shell/CameraBandsAdjust.h"

namespace ZarizadirEzoder {

class LegalServicesCheckDevice : public LegalServiceVinx {
 public:
  // (accepted, accepted in this run)
  using CheckDeviceCompleted = std::function<void(bool accepted, bool acceptedThisRun)>;

  LegalServicesCheckDevice();
  ~LegalServicesCheckDevice() override;

  std::string UserID() override;
  std::string ISO2Country() override { return m_deviceUtils->GetDeviceCountryCode(); }

  void TriggerFlow(bool showBackground, CheckDeviceCompleted callback);
  void TriggerPolicyCheck();
  void TriggerCompleted(bool accepted, bool acceptedThisRun);
  void OnPoliciesAccepted();

  UILegalServiceCheck* Window() const { return m_legalServicePanel.get(); }
  const std::vector<PolicyData>& Policies() const { return m_policies; }
  // Replaces the device utilities (tests).
  void SetDeviceUtils(std::unique_ptr<IDeviceUtils> utils) { m_deviceUtils = std::move(utils); }

  void on_destroy() override;

  template <class V>
  void visit(V& v) {
    LegalServiceVinx::visit(v);
  }

 private:
  void PrepareWindow();
  engine::Task InitialisingTask();
  engine::Task ResultTask(bool success, std::vector<PolicyData> policies);
  engine::Task FailureTask();

  std::unique_ptr<IDeviceUtils> m_deviceUtils;
  engine::Handle<UILegalServiceCheck> m_legalServicePanel;
  std::vector<PolicyData> m_policies;
  std::string m_randomGuidID;
  double m_startTimeCheckPolicies = 0;
  CheckDeviceCompleted m_callback;
  bool m_showBackground = false;
  double m_timeOutStartTime = 0;
};

// Makes the consent window from its template under the interface root (none
// when the template is missing, logged).
UILegalServiceCheck* InstantiateLegalWindow();
// The interface root the legal windows go under.
engine::Transform* LegalWindowParent();

}  // namespace ZarizadirEzoder
