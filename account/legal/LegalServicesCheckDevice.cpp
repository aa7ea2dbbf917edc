/*
 * Checks whether the player has accepted the current privacy policy on this device and, if not,
 * asks through a consent window. TriggerFlow starts a chain of tasks: the device utilities are
 * initialised, the policies are requested in the background, and ResultTask compares the reply
 * with the version stored in the preferences. From there the flow completes, waits for a click on
 * the accept button, or goes to FailureTask, which leads back to TriggerPolicyCheck. The steps
 * share the window handle, the last policies and the callback. TriggerCompleted is where the
 * callback is called and the window is removed.
 */
#include "account/legal/LegalServicesCheckDevice.h"

#include <cmath>

#include "account/legal/LegalConstants.h"
#include "engine/core/log.h"
#include "engine/ui/controls.h"
#include "engine/core/preferences.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/services/crypto.h"
#include "shell/ClientComponent.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(LegalServicesCheckDevice, "LegalServicesCheckDevice", engine::Behaviour);

engine::Transform* LegalWindowParent() {
  if (engine::SceneObject* root = engine::find("UIRoot")) return &root->transform();
  return ClientComponent::UIRoot.get();
}

// Returns null if the prefab is missing, if it cannot be instantiated, or if the copy has no
// UILegalServiceCheck. In the last case the copy is destroyed first, so no ownerless window stays
// in the scene.
UILegalServiceCheck* InstantiateLegalWindow() {
  auto prefab = engine::Resources::load<engine::Prefab>(LegalConstants::c_legalServicesUIPath);
  if (!prefab) {
    engine::log::error("The consent window \"{}\" is missing", LegalConstants::c_legalServicesUIPath);
    return nullptr;
  }
  engine::SceneObject* copy = engine::instantiate(*prefab, LegalWindowParent());
  if (!copy) return nullptr;
  auto* window = copy->get_component<UILegalServiceCheck>();
  if (!window) {
    engine::log::error("The consent window \"{}\" has no UILegalServiceCheck", LegalConstants::c_legalServicesUIPath);
    engine::destroy(*copy);
  }
  return window;
}

LegalServicesCheckDevice::LegalServicesCheckDevice() : m_deviceUtils(std::make_unique<DeviceUtils>()) {}

LegalServicesCheckDevice::~LegalServicesCheckDevice() = default;

// The id is made on first use and then kept, so a retry by the same object asks under the same id.
// It is not written to the preferences here, so another instance makes its own.
std::string LegalServicesCheckDevice::UserID() {
  if (m_randomGuidID.empty()) m_randomGuidID = engine::crypto::uuid_v4();
  return m_randomGuidID;
}

void LegalServicesCheckDevice::TriggerFlow(bool showBackground, CheckDeviceCompleted callback) {
  // Ends the tasks of an earlier flow, so that two flows never drive the same window. The earlier
  // callback is replaced below without being called.
  stop_all_tasks();
  m_showBackground = showBackground;
  m_callback = std::move(callback);
  start_task(InitialisingTask());
}

// Runs at the start of a flow and again before each check, so a retry goes back to the contacting
// message with the buttons hidden, and a window that is gone is made again.
void LegalServicesCheckDevice::PrepareWindow() {
  if (!m_legalServicePanel) {
    if (UILegalServiceCheck* window = InstantiateLegalWindow()) {
      m_legalServicePanel = window;
      window->Initialise();
    }
  }
  if (UILegalServiceCheck* window = m_legalServicePanel.get()) {
    window->ShowButtons(false);
    window->ShowMessageBox(true, LocalizedStringID::Contacting_Server_Message);
    window->ShowBackground(m_showBackground);
  }
}

engine::Task LegalServicesCheckDevice::InitialisingTask() {
  PrepareWindow();
  m_deviceUtils->Initialise();
  while (!m_deviceUtils->IsInitialised()) co_await engine::next_frame();
  TriggerPolicyCheck();
}

void LegalServicesCheckDevice::TriggerPolicyCheck() {
  PrepareWindow();
  m_startTimeCheckPolicies = engine::Time::time();
  // The reply may carry no list, hence the null check. The list is copied into the task, because
  // the task can wait and so outlast this callback.
  CheckPoliciesInBackground({PolicyType::PrivacyPolicy}, [this](bool success, const std::vector<PolicyData>* policies) {
    start_task(ResultTask(success, policies ? *policies : std::vector<PolicyData>{}));
  });
}

engine::Task LegalServicesCheckDevice::ResultTask(bool success, std::vector<PolicyData> policies) {
  // Keeps the contacting message up for a minimum time. With a delay of 2 seconds, a reply after
  // 0.5 waits another 1.5, while one after 3 gives -1 and goes on at once.
  const double remaining =
      ConnectionData().ArtificialPolicyCheckDelay() - (engine::Time::time() - m_startTimeCheckPolicies);
  if (remaining > 0) co_await engine::seconds(remaining);
  if (UILegalServiceCheck* window = m_legalServicePanel.get()) window->ShowMessageBox(false);
  // A reply without the privacy policy names nothing to consent to: the
  // terms service always has one pending for a user that accepted nothing.
  bool complete = success;
  for (const PolicyData& policy : policies)
    if (policy.PolicyType == PolicyType::PrivacyPolicy && policy.PolicyURL.empty()) complete = false;
  if (!complete) {
    if (success) engine::log::warning("The terms service named no privacy policy for this device");
    start_task(FailureTask());
    co_return;
  }
  // Kept in the member because OnPoliciesAccepted needs the versions on a later click, when this
  // task has ended.
  m_policies = std::move(policies);
  engine::Preferences& prefs = engine::Preferences::shared();
  bool needed = false;
  for (const PolicyData& policy : m_policies) {
    if (policy.PolicyType != PolicyType::PrivacyPolicy) continue;
    // With version 3 stored, a reply of version 4 needs consent, while 3 or 2 does not. Without a
    // stored version, consent is needed whatever the number.
    if (!prefs.has_key(LegalConstants::c_acceptedPrivacyPolicyVersionID) ||
        prefs.get_int(LegalConstants::c_acceptedPrivacyPolicyVersionID) < policy.PolicyVersion) {
      needed = true;
      prefs.set_string(LegalConstants::c_privacyPolicyURL, policy.PolicyURL);
    }
  }
  if (needed) {
    if (UILegalServiceCheck* window = m_legalServicePanel.get()) {
      // The task ends here and the flow rests until the accept handler runs.
      window->ShowButtons(true);
      window->SetAcceptHandler([this] { OnPoliciesAccepted(); });
      co_return;
    }
    // Without its window nobody can consent: the check cannot complete.
    start_task(FailureTask());
    co_return;
  }
  TriggerCompleted(true, false);
}

// Consent is recorded only in the device's preferences, and TriggerCompleted then saves them.
void LegalServicesCheckDevice::OnPoliciesAccepted() {
  UILegalServiceCheck* window = m_legalServicePanel.get();
  // Only an enabled accept button (every acknowledgement on) accepts.
  if (!window || !window->AcceptButton() || !window->AcceptButton()->is_enabled()) return;
  engine::Preferences& prefs = engine::Preferences::shared();
  for (const PolicyData& policy : m_policies)
    if (policy.PolicyType == PolicyType::PrivacyPolicy)
      prefs.set_int(LegalConstants::c_acceptedPrivacyPolicyVersionID, policy.PolicyVersion);
  TriggerCompleted(true, true);
}

void LegalServicesCheckDevice::TriggerCompleted(bool accepted, bool acceptedThisRun) {
  stop_all_tasks();
  engine::Preferences::shared().save();
  // The callback is moved out and the member cleared before the call, so a second completion finds
  // nothing to call. The explicit clear matters because a moved-from std::function is not
  // guaranteed to be empty.
  CheckDeviceCompleted callback = std::move(m_callback);
  m_callback = nullptr;
  if (callback) callback(accepted, acceptedThisRun);
  if (UILegalServiceCheck* window = m_legalServicePanel.get()) engine::destroy(*window->scene_object());
  m_legalServicePanel = nullptr;
}

// Neither branch calls the flow's callback: the caller hears nothing until a later check
// completes.
engine::Task LegalServicesCheckDevice::FailureTask() {
  UILegalServiceCheck* window = m_legalServicePanel.get();
  if (!ConnectionData().BlockOnFailedConnection()) {
    // Not consent: the player is told and retries.
    if (window) window->ShowFailure([this] { TriggerPolicyCheck(); });
    co_return;
  }
  if (window) window->ShowButtons(false);
  m_timeOutStartTime = engine::Time::time();
  while (true) {
    // The remaining time is worked out afresh each frame: with a wait of 10 seconds and 3.4
    // passed, 6.6 is left and the window shows 7. The window is also fetched again on each pass,
    // since it may go away between frames.
    const double waited = engine::Time::time() - m_timeOutStartTime;
    const double wait = ConnectionData().TimeoutReconnectionTime();
    if (waited >= wait) {
      TriggerPolicyCheck();
      co_return;
    }
    if (UILegalServiceCheck* shown = m_legalServicePanel.get())
      shown->ShowMessageBox(true, LocalizedStringID::Policy_connection_timeout,
                            {std::to_string(static_cast<long>(std::lround(wait - waited)))});
    co_await engine::next_frame();
  }
}

// The window hangs under the interface root and not under this object, so it has to be destroyed
// explicitly.
void LegalServicesCheckDevice::on_destroy() {
  if (UILegalServiceCheck* window = m_legalServicePanel.get()) engine::destroy(*window->scene_object());
  m_legalServicePanel = nullptr;
}

}  // namespace ZarizadirEzoder
