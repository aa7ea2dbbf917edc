#pragma once
// The base of the legal-consent components (the device check, the account
// check and the automatic updater): the consent state of one check, the
// request of the documents pending for the component's user and their
// mapping onto one record per policy, and the acceptance of what the
// player accepted. The table of country names and their ISO 3166-1 alpha-2
// codes lives here too.
//
// The terms client blocks its caller, so the components run their requests
// on a thread of their own and take the result in a later frame
// (CheckPoliciesInBackground, UpdatePoliciesInBackground); the blocking
// forms stay for callers off the frame loop. Both report in the same order:
// the check's callback, then the state CheckedPolicies.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "account/legal/LegalDocument.h"
#include "account/legal/TnCClient.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/task.h"

namespace ZarizadirEzoder {

#define ZARIZADIR_LEGAL_SERVICE_STATE_VALUES(V, A) \
  V(Idle) V(CheckingPolicies) V(UpdatingPolicies) V(CheckedPolicies) V(UpdatedPolicies)
ENGINE_ENUM(LegalServiceState, int32_t, ZARIZADIR_LEGAL_SERVICE_STATE_VALUES)

#define ZARIZADIR_POLICY_TYPE_VALUES(V, A) V(PrivacyPolicy) V(NUM)
ENGINE_ENUM(PolicyType, int32_t, ZARIZADIR_POLICY_TYPE_VALUES)

// One policy's check result.
struct PolicyData {
  bool PolicyAccepted = false;
  std::string PolicyURL;
  int32_t PolicyVersion = 0;
  std::string PolicyID;
  ::ZarizadirEzoder::PolicyType PolicyType = ::ZarizadirEzoder::PolicyType::PrivacyPolicy;
};

// policies is null when the check gave no list.
using CheckPolicyCallback = std::function<void(bool success, const std::vector<PolicyData>* policies)>;
using UpdatePolicyCallback = std::function<void(bool succeeded)>;

template <class Callback>
struct PoliciesData {
  std::vector<PolicyData> m_policies;
  int32_t m_index = 0;
  Callback m_callback;
};

// The timing settings of a consent component (the asset its template names).
class LegalServiceVinx_scriptableObj : public engine::DataAsset {
 public:
  // Seconds the "contacting" message stays up at least, counted from the request.
  float m_artificialPolicyCheckDelay = 0.75f;
  // A failed check waits and retries (without limit) instead of completing.
  bool m_blockOnTimeout = false;
  // Seconds between a failed check and its retry.
  float m_timeoutReconnectionTime = 5;

  float ArtificialPolicyCheckDelay() const { return m_artificialPolicyCheckDelay; }
  bool BlockOnFailedConnection() const { return m_blockOnTimeout; }
  float TimeoutReconnectionTime() const { return m_timeoutReconnectionTime; }

  template <class V>
  void visit(V& v) {
    v("m_artificialPolicyCheckDelay", m_artificialPolicyCheckDelay);
    v("m_blockOnTimeout", m_blockOnTimeout);
    v("m_timeoutReconnectionTime", m_timeoutReconnectionTime);
  }
};

class LegalServiceVinx : public engine::Behaviour {
 public:
  LegalServiceState State = LegalServiceState::Idle;
  engine::AssetRef<LegalServiceVinx_scriptableObj> m_connectionData;

  ~LegalServiceVinx() override;

  // The user the terms service is asked about; empty: none.
  virtual std::string UserID() = 0;
  // The device's country code.
  virtual std::string ISO2Country() = 0;

  // The check of the privacy policy alone.
  void CheckPolicies(CheckPolicyCallback callback);
  // Blocks until the terms service has answered; the callback runs before
  // the call returns.
  void CheckPolicies(const std::vector<PolicyType>& types, CheckPolicyCallback callback);
  // The same with the request on a thread of its own; the callback runs in
  // the frame that finds the answer (at once when there is no user).
  void CheckPoliciesInBackground(const std::vector<PolicyType>& types, CheckPolicyCallback callback);

  // Accepts, for the user, the documents of the last check that the player
  // was shown and accepted: each privacy document that a listed policy was
  // read from (same address and version), and each document of a kind in
  // acknowledged. Documents with no address or no version, and documents of
  // other kinds, stay pending. Refused (false) without a list or a user.
  void UpdatePolicies(const std::vector<PolicyData>* policies, UpdatePolicyCallback callback,
                      const std::vector<TermsOfServiceSelectionType>& acknowledged = {});
  void UpdatePoliciesInBackground(const std::vector<PolicyData>* policies, UpdatePolicyCallback callback,
                                  const std::vector<TermsOfServiceSelectionType>& acknowledged = {});

  // "privacy-policy" for PrivacyPolicy, empty for any other value.
  static std::string GetPolicyID(PolicyType type);
  // PrivacyPolicy for a privacy document, else NUM.
  static PolicyType GetPolicyType(const LegalDocument* document);
  // The alpha-2 code of a country name: the entry of exactly that name, else
  // the first entry (in the standard's order of names) whose name contains
  // the text; empty for an empty text or a name no entry contains.
  static std::string GetIso2CodeCountry(std::string_view countryName);

  // The documents of the last successful check.
  const std::vector<LegalDocument>& LastCheckDocuments() const { return m_dravikPolicies; }
  // The settings of the template, or the defaults without one.
  const LegalServiceVinx_scriptableObj& ConnectionData() const;

  template <class V>
  void visit(V& v) {
    v("m_connectionData", m_connectionData);
  }

 protected:
  struct FetchResult {
    bool Success = false;
    std::vector<LegalDocument> Documents;
  };

  // Steps before the request; false when the check ended at once (no user).
  bool BeginCheck(const std::vector<PolicyType>& types, CheckPolicyCallback& callback);
  void FinishCheck(bool success, std::vector<LegalDocument> documents);
  // The documents to accept; false when the update is refused.
  bool BeginUpdate(const std::vector<PolicyData>* policies, UpdatePolicyCallback& callback,
                   const std::vector<TermsOfServiceSelectionType>& acknowledged,
                   std::vector<LegalDocument>& toAccept);
  void FinishUpdate();
  engine::Task AwaitCheck(std::shared_future<FetchResult> result);
  engine::Task AwaitUpdate(std::shared_future<bool> done);

  std::unique_ptr<PoliciesData<CheckPolicyCallback>> m_checkPoliciesData;
  std::unique_ptr<PoliciesData<UpdatePolicyCallback>> m_updatePoliciesData;
  std::vector<LegalDocument> m_dravikPolicies;
  std::shared_ptr<TnCClient> m_tncClient;
};

// Runs a job on a thread of its own; the future gives its result. The job
// holds what it needs (the terms client among it), so the component may go
// while the request is still out.
template <class R>
std::shared_future<R> RunOffFrameLoop(std::function<R()> job) {
  auto promise = std::make_shared<std::promise<R>>();
  std::shared_future<R> future = promise->get_future().share();
  std::thread([promise, job = std::move(job)]() mutable {
    try {
      promise->set_value(job());
    } catch (...) {
      promise->set_exception(std::current_exception());
    }
  }).detach();
  return future;
}

}  // namespace ZarizadirEzoder
