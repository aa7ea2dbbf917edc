/*
 * Runs the consent check and the acceptance of documents for one user through the terms client.
 * Each operation has a Begin step, the client calls and a Finish step, so the blocking and the
 * background forms follow the same rules and differ in where the client calls run. A successful
 * check stores the pending documents in m_dravikPolicies, and an update picks from that list
 * alone, so the check has to come first. Helpers turn version texts into integers and country
 * names into two-letter codes.
 */
#include "account/legal/LegalServiceVinx.h"

#include <tsl/ordered_map.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/log.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(LegalServiceVinx_scriptableObj, "LegalServiceVinx_scriptableObj", engine::DataAsset);

namespace {

// ISO 3166-1 alpha-2, keyed by the English short names, in the standard's
// alphabetical order of names (the lookup by part of a name depends on it).
const tsl::ordered_map<std::string, std::string>& CountryIsoCodes() {
  // Built on the first call and kept for the run. The ordered map iterates in insertion order, so
  // a new row belongs at its alphabetical place and not at the end: "Virgin Islands" matches two
  // rows and gives "VG" because the British row stands first.
  static const tsl::ordered_map<std::string, std::string> table = {
      {"Afghanistan", "AF"},
      {"Åland Islands", "AX"},
      {"Albania", "AL"},
      {"Algeria", "DZ"},
      {"American Samoa", "AS"},
      {"Andorra", "AD"},
      {"Angola", "AO"},
      {"Anguilla", "AI"},
      {"Antarctica", "AQ"},
      {"Antigua and Barbuda", "AG"},
      {"Argentina", "AR"},
      {"Armenia", "AM"},
      {"Aruba", "AW"},
      {"Australia", "AU"},
      {"Austria", "AT"},
      {"Azerbaijan", "AZ"},
      {"Bahamas", "BS"},
      {"Bahrain", "BH"},
      {"Bangladesh", "BD"},
      {"Barbados", "BB"},
      {"Belarus", "BY"},
      {"Belgium", "BE"},
      {"Belize", "BZ"},
      {"Benin", "BJ"},
      {"Bermuda", "BM"},
      {"Bhutan", "BT"},
      {"Bolivia, Plurinational State of", "BO"},
      {"Bonaire, Sint Eustatius and Saba", "BQ"},
      {"Bosnia and Herzegovina", "BA"},
      {"Botswana", "BW"},
      {"Bouvet Island", "BV"},
      {"Brazil", "BR"},
      {"British Indian Ocean Territory", "IO"},
      {"Brunei Darussalam", "BN"},
      {"Bulgaria", "BG"},
      {"Burkina Faso", "BF"},
      {"Burundi", "BI"},
      {"Cabo Verde", "CV"},
      {"Cambodia", "KH"},
      {"Cameroon", "CM"},
      {"Canada", "CA"},
      {"Cayman Islands", "KY"},
      {"Central African Republic", "CF"},
      {"Chad", "TD"},
      {"Chile", "CL"},
      {"China", "CN"},
      {"Christmas Island", "CX"},
      {"Cocos (Keeling) Islands", "CC"},
      {"Colombia", "CO"},
      {"Comoros", "KM"},
      {"Congo", "CG"},
      {"Congo, the Democratic Republic of the", "CD"},
      {"Cook Islands", "CK"},
      {"Costa Rica", "CR"},
      {"Côte d'Ivoire", "CI"},
      {"Croatia", "HR"},
      {"Cuba", "CU"},
      {"Curaçao", "CW"},
      {"Cyprus", "CY"},
      {"Czechia", "CZ"},
      {"Denmark", "DK"},
      {"Djibouti", "DJ"},
      {"Dominica", "DM"},
      {"Dominican Republic", "DO"},
      {"Ecuador", "EC"},
      {"Egypt", "EG"},
      {"El Salvador", "SV"},
      {"Equatorial Guinea", "GQ"},
      {"Eritrea", "ER"},
      {"Estonia", "EE"},
      {"Eswatini", "SZ"},
      {"Ethiopia", "ET"},
      {"Falkland Islands (Malvinas)", "FK"},
      {"Faroe Islands", "FO"},
      {"Fiji", "FJ"},
      {"Finland", "FI"},
      {"France", "FR"},
      {"French Guiana", "GF"},
      {"French Polynesia", "PF"},
      {"French Southern Territories", "TF"},
      {"Gabon", "GA"},
      {"Gambia", "GM"},
      {"Georgia", "GE"},
      {"Germany", "DE"},
      {"Ghana", "GH"},
      {"Gibraltar", "GI"},
      {"Greece", "GR"},
      {"Greenland", "GL"},
      {"Grenada", "GD"},
      {"Guadeloupe", "GP"},
      {"Guam", "GU"},
      {"Guatemala", "GT"},
      {"Guernsey", "GG"},
      {"Guinea", "GN"},
      {"Guinea-Bissau", "GW"},
      {"Guyana", "GY"},
      {"Haiti", "HT"},
      {"Heard Island and McDonald Islands", "HM"},
      {"Holy See (Vatican City State)", "VA"},
      {"Honduras", "HN"},
      {"Hong Kong", "HK"},
      {"Hungary", "HU"},
      {"Iceland", "IS"},
      {"India", "IN"},
      {"Indonesia", "ID"},
      {"Iran, Islamic Republic of", "IR"},
      {"Iraq", "IQ"},
      {"Ireland", "IE"},
      {"Isle of Man", "IM"},
      {"Israel", "IL"},
      {"Italy", "IT"},
      {"Jamaica", "JM"},
      {"Japan", "JP"},
      {"Jersey", "JE"},
      {"Jordan", "JO"},
      {"Kazakhstan", "KZ"},
      {"Kenya", "KE"},
      {"Kiribati", "KI"},
      {"Korea, Democratic People's Republic of", "KP"},
      {"Korea, Republic of", "KR"},
      {"Kuwait", "KW"},
      {"Kyrgyzstan", "KG"},
      {"Lao People's Democratic Republic", "LA"},
      {"Latvia", "LV"},
      {"Lebanon", "LB"},
      {"Lesotho", "LS"},
      {"Liberia", "LR"},
      {"Libya", "LY"},
      {"Liechtenstein", "LI"},
      {"Lithuania", "LT"},
      {"Luxembourg", "LU"},
      {"Macao", "MO"},
      {"Macedonia, the former Yugoslav Republic of", "MK"},
      {"Madagascar", "MG"},
      {"Malawi", "MW"},
      {"Malaysia", "MY"},
      {"Maldives", "MV"},
      {"Mali", "ML"},
      {"Malta", "MT"},
      {"Marshall Islands", "MH"},
      {"Martinique", "MQ"},
      {"Mauritania", "MR"},
      {"Mauritius", "MU"},
      {"Mayotte", "YT"},
      {"Mexico", "MX"},
      {"Micronesia, Federated States of", "FM"},
      {"Moldova, Republic of", "MD"},
      {"Monaco", "MC"},
      {"Mongolia", "MN"},
      {"Montenegro", "ME"},
      {"Montserrat", "MS"},
      {"Morocco", "MA"},
      {"Mozambique", "MZ"},
      {"Myanmar", "MM"},
      {"Namibia", "NA"},
      {"Nauru", "NR"},
      {"Nepal", "NP"},
      {"Netherlands", "NL"},
      {"New Caledonia", "NC"},
      {"New Zealand", "NZ"},
      {"Nicaragua", "NI"},
      {"Niger", "NE"},
      {"Nigeria", "NG"},
      {"Niue", "NU"},
      {"Norfolk Island", "NF"},
      {"Northern Mariana Islands", "MP"},
      {"Norway", "NO"},
      {"Oman", "OM"},
      {"Pakistan", "PK"},
      {"Palau", "PW"},
      {"Palestine, State of", "PS"},
      {"Panama", "PA"},
      {"Papua New Guinea", "PG"},
      {"Paraguay", "PY"},
      {"Peru", "PE"},
      {"Philippines", "PH"},
      {"Pitcairn", "PN"},
      {"Poland", "PL"},
      {"Portugal", "PT"},
      {"Puerto Rico", "PR"},
      {"Qatar", "QA"},
      {"Réunion", "RE"},
      {"Romania", "RO"},
      {"Russian Federation", "RU"},
      {"Rwanda", "RW"},
      {"Saint Barthélemy", "BL"},
      {"Saint Helena, Ascension and Tristan da Cunha", "SH"},
      {"Saint Kitts and Nevis", "KN"},
      {"Saint Lucia", "LC"},
      {"Saint Martin (French part)", "MF"},
      {"Saint Pierre and Miquelon", "PM"},
      {"Saint Vincent and the Grenadines", "VC"},
      {"Samoa", "WS"},
      {"San Marino", "SM"},
      {"Sao Tome and Principe", "ST"},
      {"Saudi Arabia", "SA"},
      {"Senegal", "SN"},
      {"Serbia", "RS"},
      {"Seychelles", "SC"},
      {"Sierra Leone", "SL"},
      {"Singapore", "SG"},
      {"Sint Maarten (Dutch part)", "SX"},
      {"Slovakia", "SK"},
      {"Slovenia", "SI"},
      {"Solomon Islands", "SB"},
      {"Somalia", "SO"},
      {"South Africa", "ZA"},
      {"South Georgia and the South Sandwich Islands", "GS"},
      {"South Sudan", "SS"},
      {"Spain", "ES"},
      {"Sri Lanka", "LK"},
      {"Sudan", "SD"},
      {"Suriname", "SR"},
      {"Svalbard and Jan Mayen", "SJ"},
      {"Sweden", "SE"},
      {"Switzerland", "CH"},
      {"Syrian Arab Republic", "SY"},
      {"Taiwan, Province of China", "TW"},
      {"Tajikistan", "TJ"},
      {"Tanzania, United Republic of", "TZ"},
      {"Thailand", "TH"},
      {"Timor-Leste", "TL"},
      {"Togo", "TG"},
      {"Tokelau", "TK"},
      {"Tonga", "TO"},
      {"Trinidad and Tobago", "TT"},
      {"Tunisia", "TN"},
      {"Turkey", "TR"},
      {"Turkmenistan", "TM"},
      {"Turks and Caicos Islands", "TC"},
      {"Tuvalu", "TV"},
      {"Uganda", "UG"},
      {"Ukraine", "UA"},
      {"United Arab Emirates", "AE"},
      {"United Kingdom", "GB"},
      {"United States", "US"},
      {"United States Minor Outlying Islands", "UM"},
      {"Uruguay", "UY"},
      {"Uzbekistan", "UZ"},
      {"Vanuatu", "VU"},
      {"Venezuela, Bolivarian Republic of", "VE"},
      {"Viet Nam", "VN"},
      {"Virgin Islands, British", "VG"},
      {"Virgin Islands, U.S.", "VI"},
      {"Wallis and Futuna", "WF"},
      {"Western Sahara", "EH"},
      {"Yemen", "YE"},
      {"Zambia", "ZM"},
      {"Zimbabwe", "ZW"},
  };
  return table;
}

// A version text as a decimal number, truncated to an integer; false for a
// text that is no number or lies outside the 32-bit range.
bool ParseVersion(const std::string& text, int32_t& version) {
  double value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // std::from_chars accepts a leading minus but no plus, so a plus is skipped by hand. For "+"
  // alone nothing is left to parse and the text is refused.
  if (begin != end && *begin == '+') ++begin;
  // The fixed format takes no exponent: in "1e3" parsing stops after the 1, and the leftover
  // characters make the text fail the next test. The parse does not depend on the locale, so the
  // decimal separator is always a point.
  auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::fixed);
  // The whole text must be used up, so "2.0b" is refused. from_chars also reads "inf" and "nan" as
  // numbers, which is why finiteness is tested separately.
  if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(value)) return false;
  const double truncated = std::trunc(value);
  // The range is tested before the cast, because converting a double outside the range of int32_t
  // is undefined behaviour. Truncation goes toward zero: "2.9" gives 2, and "2147483648" is
  // refused.
  if (truncated < std::numeric_limits<int32_t>::min() || truncated > std::numeric_limits<int32_t>::max())
    return false;
  version = static_cast<int32_t>(truncated);
  return true;
}

// One shared, read-only instance, so ConnectionData can return a reference that stays valid even
// when the component names no settings asset.
const LegalServiceVinx_scriptableObj& DefaultConnectionData() {
  static const LegalServiceVinx_scriptableObj defaults;
  return defaults;
}

}  // namespace

LegalServiceVinx::~LegalServiceVinx() = default;

const LegalServiceVinx_scriptableObj& LegalServiceVinx::ConnectionData() const {
  return m_connectionData ? *m_connectionData : DefaultConnectionData();
}

std::string LegalServiceVinx::GetPolicyID(PolicyType type) {
  return type == PolicyType::PrivacyPolicy ? "privacy-policy" : "";
}

PolicyType LegalServiceVinx::GetPolicyType(const LegalDocument* document) {
  // A null document is allowed and counts as no privacy document.
  if (document && document->Type() == TermsOfServiceSelectionType::PrivacyPolicy) return PolicyType::PrivacyPolicy;
  return PolicyType::NUM;
}

std::string LegalServiceVinx::GetIso2CodeCountry(std::string_view countryName) {
  // Every name contains the empty text: it names no country.
  if (countryName.empty()) return {};
  const auto& table = CountryIsoCodes();
  // The exact name goes first because a shorter name can be part of an earlier row: "Guinea" must
  // give "GN", while the search by part would stop at "Equatorial Guinea" with "GQ".
  if (auto it = table.find(std::string(countryName)); it != table.end() && !it->second.empty()) return it->second;
  // A linear, case-sensitive search: "Moldova" finds "Moldova, Republic of" and gives "MD",
  // whereas "moldova" finds nothing.
  for (const auto& [name, code] : table)
    if (name.find(countryName) != std::string::npos) return code;
  return {};
}

// ---- check

void LegalServiceVinx::CheckPolicies(CheckPolicyCallback callback) {
  CheckPolicies({PolicyType::PrivacyPolicy}, std::move(callback));
}

// The callback comes by reference because it is moved into the run record only when the check goes
// ahead; without a user it is called right here.
bool LegalServiceVinx::BeginCheck(const std::vector<PolicyType>& types, CheckPolicyCallback& callback) {
  // With no user there is nobody to ask about. The callback gets a failure and no list, and State
  // still ends as CheckedPolicies, so code that watches State sees the check end.
  if (UserID().empty()) {
    if (callback) callback(false, nullptr);
    State = LegalServiceState::CheckedPolicies;
    return false;
  }
  // The component keeps a single record for its checks. Starting another check replaces the list,
  // the callback and the index in it, so checks are meant to run one after another.
  if (!m_checkPoliciesData) m_checkPoliciesData = std::make_unique<PoliciesData<CheckPolicyCallback>>();
  std::vector<PolicyData> policies;
  for (PolicyType type : types) {
    PolicyData policy;
    policy.PolicyID = GetPolicyID(type);
    policy.PolicyType = type;
    policies.push_back(std::move(policy));
  }
  m_checkPoliciesData->m_policies = std::move(policies);
  m_checkPoliciesData->m_callback = std::move(callback);
  m_checkPoliciesData->m_index = 0;
  // Created on first use and then shared by checks and updates. It must exist before the caller
  // goes on, since both forms of the check use the pointer without testing it.
  if (!m_tncClient) m_tncClient = TnCClient::Create();
  State = LegalServiceState::CheckingPolicies;
  return true;
}

void LegalServiceVinx::CheckPolicies(const std::vector<PolicyType>& types, CheckPolicyCallback callback) {
  if (!BeginCheck(types, callback)) return;
  FetchResult result;
  // The lambda writes to a local by reference, which works because the client blocks until it has
  // answered. The result starts out as a failure, so it stays one if the lambda is not called.
  m_tncClient->GetLatestTnCForUser(UserID(), [&result](bool success, const std::vector<LegalDocument>& documents) {
    result.Success = success;
    result.Documents = documents;
  });
  FinishCheck(result.Success, std::move(result.Documents));
}

void LegalServiceVinx::CheckPoliciesInBackground(const std::vector<PolicyType>& types,
                                                 CheckPolicyCallback callback) {
  if (!BeginCheck(types, callback)) return;
  // The client and the user name are copied on the frame loop, and the job captures these copies
  // instead of the component. The worker thread thus touches no member, and the client lives until
  // the request is over.
  std::shared_ptr<TnCClient> client = m_tncClient;
  std::string user = UserID();
  std::shared_future<FetchResult> result = RunOffFrameLoop<FetchResult>([client, user] {
    FetchResult fetched;
    client->GetLatestTnCForUser(user, [&fetched](bool success, const std::vector<LegalDocument>& documents) {
      fetched.Success = success;
      fetched.Documents = documents;
    });
    return fetched;
  });
  // The answer is picked up by a task on the frame loop, so FinishCheck and the callback do not
  // run on the worker thread.
  start_task(AwaitCheck(std::move(result)));
}

engine::Task LegalServiceVinx::AwaitCheck(std::shared_future<FetchResult> result) {
  co_await engine::ready(result);
  // The wait is over here, so get() does not block. If the job threw, get() throws the same
  // exception again and FinishCheck is not reached.
  FetchResult fetched = result.get();
  FinishCheck(fetched.Success, std::move(fetched.Documents));
}

void LegalServiceVinx::FinishCheck(bool success, std::vector<LegalDocument> documents) {
  PoliciesData<CheckPolicyCallback>& run = *m_checkPoliciesData;
  // A failed request leaves m_dravikPolicies as the last successful check filled it; the callback
  // gets no list.
  if (!success) {
    if (run.m_callback) run.m_callback(false, nullptr);
    return;
  }
  // Stored before the policies are judged, because the loop below reads this member and a later
  // update picks from it.
  m_dravikPolicies = std::move(documents);
  bool complete = true;
  for (; run.m_index < static_cast<int32_t>(run.m_policies.size()); ++run.m_index) {
    PolicyData& policy = run.m_policies[run.m_index];
    // The service reports what is still pending, so a policy counts as accepted until a document
    // says otherwise. An empty reply therefore marks each requested policy as accepted.
    policy.PolicyAccepted = true;
    // Other policy types have no document kind to look for and keep the accepted mark.
    if (policy.PolicyType != PolicyType::PrivacyPolicy) continue;
    for (const LegalDocument& document : m_dravikPolicies) {
      if (document.Type() != TermsOfServiceSelectionType::PrivacyPolicy) continue;
      int32_t version = 0;
      if (document.Url.empty() || !ParseVersion(document.Version, version)) {
        // A pending privacy document that cannot be shown or recorded:
        // nothing here may count it as accepted.
        complete = false;
      } else {
        // For example, a document of type "ONDEK_PRIV" with an address and version "3.0" leaves
        // the policy not accepted, with that address and version 3. UpdatePolicies later compares
        // the same two values to find the document again.
        policy.PolicyAccepted = false;
        policy.PolicyURL = document.Url;
        policy.PolicyVersion = version;
      }
      // The first privacy document decides; later ones in the reply do not change the record.
      break;
    }
  }
  if (!complete) {
    engine::log::warning("The terms service named a privacy policy without an address or a version");
    // With the list emptied, an update after this failure finds no document to accept.
    m_dravikPolicies.clear();
    if (run.m_callback) run.m_callback(false, nullptr);
    return;
  }
  // The callback may start another check, which replaces the record's list and callback. Working
  // on copies keeps the list it was given and the function being run alive until it returns. The
  // list is gone after that, so a receiver that needs it longer must copy it.
  const std::vector<PolicyData> policies = run.m_policies;
  CheckPolicyCallback callback = run.m_callback;
  if (callback) callback(true, &policies);
  // Set after the callback, which therefore still sees CheckingPolicies.
  State = LegalServiceState::CheckedPolicies;
}

// ---- update

bool LegalServiceVinx::BeginUpdate(const std::vector<PolicyData>* policies, UpdatePolicyCallback& callback,
                                   const std::vector<TermsOfServiceSelectionType>& acknowledged,
                                   std::vector<LegalDocument>& toAccept) {
  // An empty list is refused like a missing one, even if kinds were acknowledged, and the stored
  // documents stay as they are.
  if (!policies || policies->empty() || UserID().empty()) {
    if (callback) callback(false);
    State = LegalServiceState::UpdatedPolicies;
    return false;
  }
  if (!m_updatePoliciesData) m_updatePoliciesData = std::make_unique<PoliciesData<UpdatePolicyCallback>>();
  m_updatePoliciesData->m_policies = *policies;
  m_updatePoliciesData->m_callback = std::move(callback);
  m_updatePoliciesData->m_index = 0;
  State = LegalServiceState::UpdatingPolicies;
  if (!m_tncClient) m_tncClient = TnCClient::Create();
  for (const LegalDocument& document : m_dravikPolicies) {
    int32_t version = 0;
    // Such a document cannot be matched to something the player was shown, so it stays pending.
    if (document.Url.empty() || !ParseVersion(document.Version, version)) continue;
    const TermsOfServiceSelectionType type = document.Type();
    bool accepted = false;
    if (type == TermsOfServiceSelectionType::PrivacyPolicy) {
      // One matching entry is enough. Address and truncated version must both agree: a policy read
      // at version 2 does not accept a document that is now at version 3. PolicyAccepted is not
      // looked at; being in the list is what counts.
      for (const PolicyData& policy : *policies)
        accepted |= policy.PolicyType == PolicyType::PrivacyPolicy && policy.PolicyURL == document.Url &&
                    policy.PolicyVersion == version;
    } else if (type != TermsOfServiceSelectionType::Unknown) {
      // These kinds have no policy record to compare with, so the caller must name them in
      // acknowledged. A document of unknown kind is not accepted even then.
      accepted = std::find(acknowledged.begin(), acknowledged.end(), type) != acknowledged.end();
    }
    // Copies are collected, so the list can go to another thread while m_dravikPolicies changes.
    if (accepted) toAccept.push_back(document);
  }
  return true;
}

void LegalServiceVinx::FinishUpdate() {
  // Copied out first, because the callback may begin a new update and thereby replace the stored
  // one while it runs.
  UpdatePolicyCallback callback = m_updatePoliciesData ? m_updatePoliciesData->m_callback : nullptr;
  if (callback) callback(true);
  State = LegalServiceState::UpdatedPolicies;
}

void LegalServiceVinx::UpdatePolicies(const std::vector<PolicyData>* policies, UpdatePolicyCallback callback,
                                      const std::vector<TermsOfServiceSelectionType>& acknowledged) {
  std::vector<LegalDocument> toAccept;
  if (!BeginUpdate(policies, callback, acknowledged, toAccept)) return;
  // Read once, so the whole batch is accepted for the same user.
  const std::string user = UserID();
  for (const LegalDocument& document : toAccept) m_tncClient->AcceptLegalDocument(user, document);
  FinishUpdate();
}

void LegalServiceVinx::UpdatePoliciesInBackground(const std::vector<PolicyData>* policies,
                                                  UpdatePolicyCallback callback,
                                                  const std::vector<TermsOfServiceSelectionType>& acknowledged) {
  std::vector<LegalDocument> toAccept;
  // The selection is finished before the thread starts, so the caller's policies and acknowledged
  // kinds need to live only until this call returns.
  if (!BeginUpdate(policies, callback, acknowledged, toAccept)) return;
  std::shared_ptr<TnCClient> client = m_tncClient;
  std::string user = UserID();
  // The job owns its list, the user name and a share of the client. The documents go out one after
  // another in reply order, and the future becomes ready after the last.
  std::shared_future<bool> done = RunOffFrameLoop<bool>([client, user, toAccept = std::move(toAccept)] {
    for (const LegalDocument& document : toAccept) client->AcceptLegalDocument(user, document);
    return true;
  });
  start_task(AwaitUpdate(std::move(done)));
}

engine::Task LegalServiceVinx::AwaitUpdate(std::shared_future<bool> done) {
  // Waits without blocking the frame loop; the update callback then runs in the frame that finds
  // the job done.
  co_await engine::ready(done);
  FinishUpdate();
}

}  // namespace ZarizadirEzoder
