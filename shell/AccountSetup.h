#pragma once
// The account side's deployment settings (the resource "AccountSettings"):
// the stored-value key and vector of the preference encryption, and the
// attribution service's endpoint, application ids and API token. The
// packaged asset leaves the API token empty, so the attribution sender sends
// nothing; a deployment that uses the service sets it.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"

namespace ZarizadirEzoder {

// The values of the settings record.
struct AccountSettings {
  // Base64 texts of the AES key (32 bytes) and initialisation vector (16
  // bytes) that encrypt user names in the stored preferences. Stores written
  // with one key read back only with the same one.
  std::string StoredValueKey;
  std::string StoredValueIV;

  // The attribution service: scheme and host of its endpoint, the two
  // application ids, the API token (22 letters and digits) and the name of
  // the revenue entry of an event's parameters.
  std::string AttributionScheme = "https";
  std::string AttributionHost;
  std::string AttributionAndroidAppId;
  std::string AttributionAppleAppId;
  std::string AttributionApiToken;
  std::string AttributionRevenueKey;

  // The terms service's HTTPS base address ("https://host[:port]"), which
  // the legal-consent checks and the terms panel ask; empty: none.
  std::string TermsServiceAddress;
};

class AccountSetup : public engine::Component {
 public:
  static constexpr const char* ResourceName = "AccountSettings";

  AccountSettings Settings;

  // A copy of the packaged asset's settings with the deployment's fields
  // over them; none when the asset is missing or cannot be read (logged once).
  static std::optional<AccountSettings> Packaged();
  // Fields ("StoredValueKey", "TermsServiceAddress", ...) that replace the
  // packaged values from now on: a deployment's settings. Throws
  // engine::ContentError for an unknown field or one of the wrong kind.
  static void SetDeploymentFields(const nlohmann::ordered_json& fields);

  template <class V>
  void visit(V& v) {
    v("StoredValueKey", Settings.StoredValueKey);
    v("StoredValueIV", Settings.StoredValueIV);
    v("AttributionScheme", Settings.AttributionScheme);
    v("AttributionHost", Settings.AttributionHost);
    v("AttributionAndroidAppId", Settings.AttributionAndroidAppId);
    v("AttributionAppleAppId", Settings.AttributionAppleAppId);
    v("AttributionApiToken", Settings.AttributionApiToken);
    v("AttributionRevenueKey", Settings.AttributionRevenueKey);
    v("TermsServiceAddress", Settings.TermsServiceAddress);
  }
};

}  // namespace ZarizadirEzoder
