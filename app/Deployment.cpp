/*
 * Loads a deployment settings file and puts it into effect. ReadDeploymentSettings checks the
 * whole file and returns nothing on the first problem, so a half-read file is never applied.
 * Applying has two steps: one hands over the trust anchors with the hosts they serve and sets the
 * account fields, the other writes the client fields onto the client's settings record, which must
 * exist by then. Both take their host list from DeploymentHosts, which reduces each address to a
 * bare lower-case name. The file also finds the installed content folder from the executable's
 * path.
 */
#include "app/Deployment.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/services/tls_stream.h"
#include "shell/AccountSetup.h"
#include "net/WebRequest.h"
#include "shell/Client.h"

namespace ZarizadirEzoder {

namespace {

// Compared as a whole string, so a file with any other version suffix is refused.
constexpr const char* kFormat = "hexmarch.deployment/1";
// A deployment file and its anchors are small; anything larger is not one.
constexpr off_t kMaxFileBytes = 1 << 20;

// Reads a regular file of at most kMaxFileBytes without blocking on it: a
// name that is a FIFO, a device or a folder is no settings file.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file) {
  // O_NONBLOCK lets the open of a FIFO return without waiting for a writer, and O_NOCTTY keeps a
  // terminal device from becoming the controlling terminal.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  // Closes the descriptor on every return path below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Checks the opened descriptor, not the path, so the file examined is the one that is read even
  // if the name is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes) return std::nullopt;
  std::string text;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
    // Checked again while reading, because the file can grow after fstat reported its size.
    if (text.size() > static_cast<size_t>(kMaxFileBytes)) return std::nullopt;
  }
  return text;
}

// A trust anchor file: PEM certificates and nothing else.
bool IsPemCertificates(const std::string& text) {
  // Compares the certificates the TLS layer finds with the number of PEM blocks of any kind. A
  // file with one certificate and one private key has two BEGIN marks but one certificate, so it
  // is refused; so is a file with none.
  engine::net::TlsTrust trust;
  trust.extra_anchors_pem = {text};
  const size_t certificates = trust.anchor_digests().size();
  size_t begins = 0;
  for (size_t at = text.find("-----BEGIN "); at != std::string::npos; at = text.find("-----BEGIN ", at + 1)) ++begins;
  return certificates > 0 && certificates == begins;
}

bool StartsWithHttps(const std::string& address) {
  if (address.size() < 8) return false;
  std::string scheme = address.substr(0, 8);
  // The cast matters: tolower is undefined for negative values, which a plain char can hold for
  // bytes above 127.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "https://";
}

// The account settings that carry secrets or the player's consent go over
// TLS only: a deployment may not send them in plain text.
bool AccountSettingsAreSecure(const nlohmann::ordered_json& account, const std::filesystem::path& file) {
  // Only a text value is judged here; an absent field passes, leaving the packaged value in place.
  if (auto it = account.find("TermsServiceAddress"); it != account.end() && it->is_string() &&
                                                     !StartsWithHttps(it->get<std::string>())) {
    engine::log::error("Deployment settings {}: the TermsServiceAddress must be an https address", file.string());
    return false;
  }
  // Unlike the address check above, this comparison is case-sensitive: "HTTPS" is refused.
  if (auto it = account.find("AttributionScheme"); it != account.end() && it->is_string() &&
                                                   it->get<std::string>() != "https") {
    engine::log::error("Deployment settings {}: the AttributionScheme must be \"https\"", file.string());
    return false;
  }
  return true;
}

// The fields that name a server the client connects to.
constexpr const char* kClientAddressFields[] = {"LoginBoxHost",      "AccountServiceAddress", "MetricsHost",
                                                 "ServiceBoxAddress", "RealmBoxAddress",       "BattleBoxAddress"};
constexpr const char* kAccountAddressFields[] = {"AttributionHost", "TermsServiceAddress"};

// Keeps the first occurrence of each host, in the order the fields are listed, and drops addresses
// that name no host.
void AddHost(std::vector<std::string>& hosts, const std::string& address) {
  std::string host = AddressHost(address);
  if (!host.empty() && std::find(hosts.begin(), hosts.end(), host) == hosts.end()) hosts.push_back(std::move(host));
}

}  // namespace

std::string AddressHost(const std::string& address) {
  std::string_view rest = address;
  if (const size_t scheme = rest.find("://"); scheme != std::string_view::npos) rest.remove_prefix(scheme + 3);
  // The path is cut before the search for '@', so an '@' inside a path or query is not taken for
  // the end of a user name.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  std::string_view host;
  if (rest.starts_with('[')) {
    // "[::1]:443" gives "::1"; a bracket that is never closed names no host.
    const size_t close = rest.find(']');
    if (close == std::string_view::npos) return {};
    host = rest.substr(1, close - 1);
  } else {
    const size_t colon = rest.find(':');
    // Two colons without brackets: a bare IPv6 literal, no port.
    host = colon != std::string_view::npos && rest.find(':', colon + 1) == std::string_view::npos
               ? rest.substr(0, colon)
               : rest;
  }
  std::string out(host);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string> DeploymentHosts(const DeploymentSettings& settings, const std::string& loginBoxAddress) {
  std::vector<std::string> hosts;
  // Generic in its second parameter because the two field tables are arrays of different lengths.
  auto collect = [&](const nlohmann::ordered_json& section, const auto& fields) {
    for (const char* field : fields)
      if (auto it = section.find(field); it != section.end() && it->is_string()) AddHost(hosts, it->get<std::string>());
  };
  collect(settings.ClientSettings, kClientAddressFields);
  collect(settings.AccountSettings, kAccountAddressFields);
  if (!loginBoxAddress.empty()) AddHost(hosts, loginBoxAddress);
  return hosts;
}

std::optional<std::filesystem::path> InstalledContentRoot(const std::filesystem::path& executable) {
  if (executable.empty()) return std::nullopt;
  const std::filesystem::path folder = executable.parent_path();
  // For /usr/bin/hexmarch this tries /usr/bin/content, then /usr/share/hexmarch/content.
  for (const std::filesystem::path& candidate :
       {folder / "content", folder.parent_path() / "share" / "hexmarch" / "content"}) {
    std::error_code ec;
    // The error_code overload makes a candidate that cannot be examined count as no folder instead
    // of throwing.
    if (std::filesystem::is_directory(candidate, ec)) return std::filesystem::absolute(candidate, ec).lexically_normal();
  }
  return std::nullopt;
}

std::filesystem::path RunningExecutable() {
  std::error_code ec;
  // The link Linux keeps to the program of the current process. On failure the empty path makes
  // InstalledContentRoot return none.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

std::optional<DeploymentSettings> ReadDeploymentSettings(const std::filesystem::path& file) {
  const std::optional<std::string> text = ReadSmallFile(file);
  if (!text) {
    engine::log::error("Deployment settings {}: cannot be read", file.string());
    return std::nullopt;
  }
  DeploymentSettings settings;
  // Malformed JSON and values of an unexpected type throw from the JSON library; the handler below
  // turns them into a logged refusal.
  try {
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(*text);
    // The object test comes first because value() throws on anything that is not an object.
    if (!doc.is_object() || doc.value("format", std::string()) != kFormat) {
      engine::log::error("Deployment settings {}: not a \"{}\" file", file.string(), kFormat);
      return std::nullopt;
    }
    for (const auto& [key, value] : doc.items()) {
      if (key == "format") continue;
      // The kind is part of the match: a "ClientSettings" that is not an object falls through to
      // the unknown entry error.
      if (key == "ClientSettings" && value.is_object()) {
        settings.ClientSettings = value;
      } else if (key == "AccountSettings" && value.is_object()) {
        if (!AccountSettingsAreSecure(value, file)) return std::nullopt;
        settings.AccountSettings = value;
      } else if (key == "TrustAnchors" && value.is_array()) {
        for (const auto& entry : value) {
          if (!entry.is_string()) {
            engine::log::error("Deployment settings {}: a trust anchor is not a file name", file.string());
            return std::nullopt;
          }
          std::filesystem::path anchor = entry.get<std::string>();
          // Relative to the settings file, not the working directory: "certs/ca.pem" named in
          // /etc/hexmarch/site.json is read from /etc/hexmarch/certs/ca.pem.
          if (anchor.is_relative()) anchor = file.parent_path() / anchor;
          std::optional<std::string> pem = ReadSmallFile(anchor);
          if (!pem) {
            engine::log::error("Deployment settings {}: the trust anchor {} cannot be read", file.string(),
                               anchor.string());
            return std::nullopt;
          }
          if (!IsPemCertificates(*pem)) {
            engine::log::error("Deployment settings {}: the trust anchor {} holds no PEM certificate", file.string(),
                               anchor.string());
            return std::nullopt;
          }
          settings.TrustAnchorsPem.push_back(std::move(*pem));
        }
      } else {
        engine::log::error("Deployment settings {}: unknown entry \"{}\"", file.string(), key);
        return std::nullopt;
      }
    }
  } catch (const std::exception& e) {
    engine::log::error("Deployment settings {}: {}", file.string(), e.what());
    return std::nullopt;
  }
  return settings;
}

bool ApplyDeploymentTrustAndAccount(const DeploymentSettings& settings) {
  const std::vector<std::string> hosts = DeploymentHosts(settings);
  if (!settings.TrustAnchorsPem.empty()) {
    std::string list;
    for (const std::string& host : hosts) list += (list.empty() ? "" : ", ") + host;
    engine::log::info("Deployment settings: {} extra trust anchor(s), for {}", settings.TrustAnchorsPem.size(),
                      hosts.empty() ? std::string("no host") : list);
  }
  // Comes before the account fields, so the anchors have already been handed over when a bad field
  // makes this function return false.
  SetDeploymentTrustAnchors(settings.TrustAnchorsPem, hosts);
  try {
    AccountSetup::SetDeploymentFields(settings.AccountSettings);
  } catch (const std::exception& e) {
    engine::log::error("Deployment settings: {}", e.what());
    return false;
  }
  return true;
}

bool ApplyDeploymentClientSettings(const DeploymentSettings& settings) {
  // Without a settings record there is nothing to write to; this is the one failure here that logs
  // nothing itself.
  ClientSetup* setup = Client::ClientSettings();
  if (!setup) return false;
  try {
    engine::ReadContext context;
    context.file = "deployment settings";
    // References are turned off for these fields, and the file and path given here identify their
    // source to the field reader.
    context.allow_refs = false;
    engine::ComponentRegistry::read_fields(*setup, settings.ClientSettings, context, "/ClientSettings");
  } catch (const std::exception& e) {
    engine::log::error("Deployment settings: {}", e.what());
    return false;
  }
  // A login server named by prefix and domain is a host of the deployment
  // too; its name is known once the fields are on the record.
  const nlohmann::ordered_json& client = settings.ClientSettings;
  // Skipped when the file sets LoginBoxHost, which DeploymentHosts already collects. If only the
  // prefix is set, the address is still complete, since it is asked of the record after the fields
  // were written. The full host list is passed again, not just the added name.
  if (!settings.TrustAnchorsPem.empty() && !client.contains("LoginBoxHost") &&
      (client.contains("LoginBoxPrefix") || client.contains("LoginBoxDomain")))
    SetDeploymentTrustAnchors(settings.TrustAnchorsPem, DeploymentHosts(settings, setup->LoginBoxAddress()));
  return true;
}

}  // namespace ZarizadirEzoder
