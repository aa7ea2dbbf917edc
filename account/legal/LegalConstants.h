#pragma once
// The preference keys and resource paths of the legal-consent components.
namespace ZarizadirEzoder::LegalConstants {

// Privacy-policy version last accepted on this device (integer).
inline constexpr const char* c_acceptedPrivacyPolicyVersionID = "ACCEPTED_LEGAL_PRIVACY_POLICY_VERSION_ID";
// Consent was given in this run of the application (0 or 1).
inline constexpr const char* c_acceptedLegalServicesThisSession = "ACCEPTED_LEGAL_SERVICES_THIS_SESSION_DRAVIK_VINX";
// Address of the privacy policy the last device check saw.
inline constexpr const char* c_privacyPolicyURL = "PRIVACY_POLICY_URL";

inline constexpr const char* c_legalServicesCheckDevicePath = "Legal/LegalServicesCheckDevice";
inline constexpr const char* c_legalServicesCheckLoginPath = "Legal/LegalServicesCheckLogin";
inline constexpr const char* c_legalServiceUpdatersPath = "Legal/LegalServiceUpdaters";
inline constexpr const char* c_legalServicesUIPath = "Legal/UILegalServicesCheck";

}  // namespace ZarizadirEzoder::LegalConstants
