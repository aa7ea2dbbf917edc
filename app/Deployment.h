#pragma once
// A deployment settings file: the server addresses of one deployment and the
// extra trust anchors its servers' certificates chain to, in place of the
// packaged settings. The client reads one when started with
// "--deployment FILE":
//
//   { "format": "hexmarch.deployment/1",
//     "ClientSettings": { "LoginBoxHost": "login.example:443", "AccountServiceAddress": "...", ... },
//     "AccountSettings": { "TermsServiceAddress": "https://terms.example" },
//     "TrustAnchors": ["ca.pem"] }
//
// "ClientSettings" holds fields of the client settings record (ClientSetup),
// "AccountSettings" fields of the account settings (AccountSetup), each
// replacing the packaged value. "TrustAnchors" names PEM files, relative
// to the file's folder unless absolute: small regular files holding PEM
// certificates only; the client trusts them besides the system store and the
// packaged anchors, and only because the file names them, for the hosts the
// file's server addresses name and no other. The terms service address and
// the attribution scheme must be https.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ZarizadirEzoder {

struct DeploymentSettings {
  nlohmann::ordered_json ClientSettings = nlohmann::ordered_json::object();
  nlohmann::ordered_json AccountSettings = nlohmann::ordered_json::object();
  std::vector<std::string> TrustAnchorsPem;
};

// The content folder of the installed client whose executable is `executable`:
// <executable's folder>/content (the build tree links it there), else the
// install prefix's share/hexmarch/content; none when neither is a folder.
// The client never takes its content from the tree it was built from.
std::optional<std::filesystem::path> InstalledContentRoot(const std::filesystem::path& executable);
// The running executable's own path (empty when the system does not say).
std::filesystem::path RunningExecutable();

// The hosts (lower case, no port) the deployment's server addresses name:
// the login server, the account, metrics, service, realm and battle
// servers, the attribution and the terms service, each only when the file
// sets it. `loginBoxAddress`, when given, is the login server's address made
// of the prefix and domain the file sets.
std::vector<std::string> DeploymentHosts(const DeploymentSettings& settings, const std::string& loginBoxAddress = {});
// The host of an address ("host", "host:port", "scheme://host[:port]/path",
// "[v6]:port"), lower case; empty when it names none.
std::string AddressHost(const std::string& address);

// Reads the file; none (after logging why) when it cannot be read or is malformed.
std::optional<DeploymentSettings> ReadDeploymentSettings(const std::filesystem::path& file);
// The trust anchors, for the deployment's hosts on every connection made
// from now on, and the
// account settings' fields; false (after logging why) when a field is
// unknown or of the wrong kind.
bool ApplyDeploymentTrustAndAccount(const DeploymentSettings& settings);
// The client settings fields, onto the client's settings record; false
// (after logging why) when a field is unknown or of the wrong kind.
bool ApplyDeploymentClientSettings(const DeploymentSettings& settings);

}  // namespace ZarizadirEzoder
