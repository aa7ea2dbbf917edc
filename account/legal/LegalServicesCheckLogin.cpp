/*
 * Checks an account's consent at the terms service and records new consent there, once with a
 * window and once silently. LegalServicesCheckLogin initialises the device utilities, requests the
 * policies and, if one is still unaccepted, waits for the player's click before sending the
 * update. Its failed checks go through FailureTask back to TriggerPolicyCheck, and
 * TriggerCompleted ends the flow. AutomaticLegalServiceUpdater makes the same request without a
 * window and sends only the policy whose version matches the one stored on the device.
 */
#include "account/legal/LegalServicesCheckLogin.h"

#include <cmath>

#include "account/legal/LegalConstants.h"
#include "account/legal/LegalServicesCheckDevice.h"
#include "engine/core/log.h"
#include "engine/ui/controls.h"
#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "shell/ClientProfile.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(LegalServicesCheckLogin, "LegalServicesCheckLogin", engine::Behaviour);
ENGINE_COMPONENT(AutomaticLegalServiceUpdater, "AutomaticLegalServiceUpdater", engine::Behaviour);

// ---- the account check

LegalServicesCheckLogin::LegalServicesCheckLogin() : m_deviceUtils(std::make_unique<DeviceUtils>()) {}

LegalServicesCheckLogin::~LegalServicesCheckLogin() = default;

// A custom id wins even when it is an empty string. TriggerFlow then treats the user as unknown.
std::string LegalServicesCheckLogin::UserID() {
  if (m_customUserID) return *m_customUserID;
  return ClientProfile::RegisteredUserName();
}

void LegalServicesCheckLogin::TriggerFlow(bool showBackground, std::optional<std::string> customUserID,
                                          CheckLoginCompleted callback) {
  stop_all_tasks();
  m_customUserID = std::move(customUserID);
  m_callback = std::move(callback);
  m_showBackground = showBackground;
  // Without a user there is nobody to ask about, so the flow ends as not accepted, with no window
  // and no request. The id and the callback must be set before this point, because UserID and
  // TriggerCompleted read them.
  if (UserID().empty()) {
    TriggerCompleted(false, false);
    return;
  }
  start_task(InitialisingTask());
}

// With initialise set, as at the start of a flow, an existing window is initialised again; a retry
// passes false and skips that. A newly made window is initialised in either case, and the flag is
// then cleared so that it does not happen twice.
void LegalServicesCheckLogin::PrepareWindow(bool initialise) {
  if (!m_legalServicePanel) {
    if (UILegalServiceCheck* window = InstantiateLegalWindow()) {
      m_legalServicePanel = window;
      window->Initialise();
      initialise = false;
    }
  }
  if (UILegalServiceCheck* window = m_legalServicePanel.get()) {
    if (initialise) window->Initialise();
    window->ShowButtons(false);
    window->ShowMessageBox(true, LocalizedStringID::Contacting_Server_Message);
    window->ShowBackground(m_showBackground);
  }
}

engine::Task LegalServicesCheckLogin::InitialisingTask() {
  PrepareWindow(true);
  m_deviceUtils->Initialise();
  while (!m_deviceUtils->IsInitialised()) co_await engine::next_frame();
  TriggerPolicyCheck();
}

void LegalServicesCheckLogin::TriggerPolicyCheck() {
  PrepareWindow(false);
  m_startTimeCheckPolicies = engine::Time::time();
  CheckPoliciesInBackground({PolicyType::PrivacyPolicy}, [this](bool success, const std::vector<PolicyData>* policies) {
    // The handle is kept so that OnPoliciesAccepted can stop this task.
    m_checkPolicyProcessor = start_task(ResultTask(success, policies ? *policies : std::vector<PolicyData>{}));
  });
}

engine::Task LegalServicesCheckLogin::ResultTask(bool success, std::vector<PolicyData> policies) {
  // Only the rest of the minimum delay is waited: with a delay of 2 seconds and a reply after 1.2,
  // that is 0.8. A slower reply is not held back.
  const double remaining =
      ConnectionData().ArtificialPolicyCheckDelay() - (engine::Time::time() - m_startTimeCheckPolicies);
  if (remaining > 0) co_await engine::seconds(remaining);
  if (UILegalServiceCheck* window = m_legalServicePanel.get()) window->ShowMessageBox(false);
  if (!success) {
    start_task(FailureTask());
    co_return;
  }
  m_policies = std::move(policies);
  bool pending = false;
  // One unaccepted policy is enough to ask the player. If all are accepted, or the list is empty,
  // nothing is pending and the flow completes as accepted, but not in this run.
  for (const PolicyData& policy : m_policies) pending |= !policy.PolicyAccepted;
  if (pending) {
    ShowPoliciesToAcceptScreen();
    co_return;
  }
  TriggerCompleted(true, false);
}

// Leaves the flow waiting for the accept handler; no task runs in the meantime.
void LegalServicesCheckLogin::ShowPoliciesToAcceptScreen() {
  UILegalServiceCheck* window = m_legalServicePanel.get();
  if (!window) {
    // Without its window nobody can consent.
    start_task(FailureTask());
    return;
  }
  window->ShowMessageBox(false);
  window->ShowButtons(true);
  window->SetAcceptHandler([this] { OnPoliciesAccepted(); });
}

// Ignores the click unless the accept button exists and is enabled. The acknowledged documents are
// read from the window before it switches back to the contacting message.
void LegalServicesCheckLogin::OnPoliciesAccepted() {
  UILegalServiceCheck* window = m_legalServicePanel.get();
  if (!window || !window->AcceptButton() || !window->AcceptButton()->is_enabled()) return;
  if (m_checkPolicyProcessor) stop_task(m_checkPolicyProcessor);
  const std::vector<TermsOfServiceSelectionType> acknowledged = window->AcknowledgedDocuments();
  window->ShowButtons(false);
  window->ShowMessageBox(true, LocalizedStringID::Contacting_Server_Message);
  // The result of the update ends the flow either way: a failed update reports (false, false) and,
  // unlike a failed check, is not retried here. The update is handed a pointer to m_policies, so
  // the list has to stay in place while it runs.
  UpdatePoliciesInBackground(&m_policies, [this](bool succeeded) { TriggerCompleted(succeeded, succeeded); },
                             acknowledged);
}

void LegalServicesCheckLogin::TriggerCompleted(bool accepted, bool acceptedThisRun) {
  // Moving the callback out and clearing the member is what limits it to one call. The window is
  // destroyed only after the callback has returned.
  CheckLoginCompleted callback = std::move(m_callback);
  m_callback = nullptr;
  if (callback) callback(accepted, acceptedThisRun);
  stop_all_tasks();
  if (UILegalServiceCheck* window = m_legalServicePanel.get()) engine::destroy(*window->scene_object());
  m_legalServicePanel = nullptr;
}

engine::Task LegalServicesCheckLogin::FailureTask() {
  const LegalServiceVinx_scriptableObj& settings = ConnectionData();
  UILegalServiceCheck* window = m_legalServicePanel.get();
  if (!settings.BlockOnFailedConnection()) {
    if (window) window->ShowFailure([this] { TriggerPolicyCheck(); });
    co_return;
  }
  // The message shows the whole wait once, rounded to seconds, and does not count down: a wait of
  // 7.6 shows 8 until the next check begins.
  const float wait = settings.TimeoutReconnectionTime();
  if (window) {
    window->ShowButtons(false);
    window->ShowMessageBox(true, LocalizedStringID::Policy_connection_timeout,
                           {std::to_string(static_cast<long>(std::lround(wait)))});
  }
  co_await engine::seconds(wait);
  TriggerPolicyCheck();
}

// The window's parent is the interface root, so it would not go away together with this object.
void LegalServicesCheckLogin::on_destroy() {
  if (UILegalServiceCheck* window = m_legalServicePanel.get()) engine::destroy(*window->scene_object());
  m_legalServicePanel = nullptr;
}

// ---- the automatic updater

AutomaticLegalServiceUpdater::AutomaticLegalServiceUpdater() : m_deviceUtils(std::make_unique<DeviceUtils>()) {}

AutomaticLegalServiceUpdater::~AutomaticLegalServiceUpdater() = default;

// Stops an update still under way before taking the new user id, because UserID returns that
// member to the check.
void AutomaticLegalServiceUpdater::AutomaticUpdateLegalDocumentation(const std::string& userID,
                                                                     FinishCallback callback) {
  stop_all_tasks();
  m_userID = userID;
  m_completeCallback = std::move(callback);
  start_task(InitialisingTask());
}

engine::Task AutomaticLegalServiceUpdater::InitialisingTask() {
  m_deviceUtils->Initialise();
  while (!m_deviceUtils->IsInitialised()) co_await engine::next_frame();
  CheckPoliciesInBackground({PolicyType::PrivacyPolicy}, [this](bool success, const std::vector<PolicyData>* policies) {
    // The caller is told that the work has ended, not how: a failed check, nothing to record and a
    // finished update all lead to Finish.
    if (!success || !policies) {
      Finish();
      return;
    }
    // What the player accepted on this device: the privacy policy of the
    // stored version. A newer version, or none accepted here, is left for
    // the player to see.
    engine::Preferences& prefs = engine::Preferences::shared();
    std::vector<PolicyData> accepted;
    if (prefs.has_key(LegalConstants::c_acceptedPrivacyPolicyVersionID)) {
      const int32_t version = prefs.get_int(LegalConstants::c_acceptedPrivacyPolicyVersionID);
      // Each policy is copied, so it can be marked as accepted without touching the service's
      // list. The version must match exactly: with 3 stored, a pending version 3 is recorded,
      // while 2 and 4 are left out.
      for (PolicyData policy : *policies)
        if (!policy.PolicyAccepted && policy.PolicyType == PolicyType::PrivacyPolicy &&
            policy.PolicyVersion == version) {
          policy.PolicyAccepted = true;
          accepted.push_back(std::move(policy));
        }
    }
    if (accepted.empty()) {
      Finish();
      return;
    }
    UpdatePoliciesInBackground(&accepted, [this](bool) { Finish(); });
  });
}

// The member is emptied before the call, so a callback that starts another update can store a new
// one without it being cleared afterwards.
void AutomaticLegalServiceUpdater::Finish() {
  FinishCallback callback = std::move(m_completeCallback);
  m_completeCallback = nullptr;
  if (callback) callback();
}

}  // namespace ZarizadirEzoder
