#include "app/Deployment.h"

#include <exception>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "shell/AccountSetup.h"
#include "net/WebRequest.h"
#include "shell/Client.h"

namespace ZarizadirEzoder {

namespace {

constexpr const char* kFormat = "hexmarch.deployment/1";
// A deployment file and its anchors are small; anything larger is not one.
constexpr std::streamsize kMaxFileBytes = 1 << 20;

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  text.resize(static_cast<size_t>(kMaxFileBytes) + 1);
  in.read(text.data(), kMaxFileBytes + 1);
  const std::streamsize read = in.gcount();
  if (read > kMaxFileBytes) return std::nullopt;
  text.resize(static_cast<size_t>(read));
  return text;
}

}  // namespace

std::optional<DeploymentSettings> ReadDeploymentSettings(const std::filesystem::path& file) {
  const std::optional<std::string> text = ReadSmallFile(file);
  if (!text) {
    engine::log::error("Deployment settings {}: cannot be read", file.string());
    return std::nullopt;
  }
  DeploymentSettings settings;
  try {
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(*text);
    if (!doc.is_object() || doc.value("format", std::string()) != kFormat) {
      engine::log::error("Deployment settings {}: not a \"{}\" file", file.string(), kFormat);
      return std::nullopt;
    }
    for (const auto& [key, value] : doc.items()) {
      if (key == "format") continue;
      if (key == "ClientSettings" && value.is_object()) {
        settings.ClientSettings = value;
      } else if (key == "AccountSettings" && value.is_object()) {
        settings.AccountSettings = value;
      } else if (key == "TrustAnchors" && value.is_array()) {
        for (const auto& entry : value) {
          if (!entry.is_string()) {
            engine::log::error("Deployment settings {}: a trust anchor is not a file name", file.string());
            return std::nullopt;
          }
          std::filesystem::path anchor = entry.get<std::string>();
          if (anchor.is_relative()) anchor = file.parent_path() / anchor;
          std::optional<std::string> pem = ReadSmallFile(anchor);
          if (!pem) {
            engine::log::error("Deployment settings {}: the trust anchor {} cannot be read", file.string(),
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
  if (!settings.TrustAnchorsPem.empty())
    engine::log::info("Deployment settings: {} extra trust anchor(s)", settings.TrustAnchorsPem.size());
  SetDeploymentTrustAnchors(settings.TrustAnchorsPem);
  try {
    AccountSetup::SetDeploymentFields(settings.AccountSettings);
  } catch (const std::exception& e) {
    engine::log::error("Deployment settings: {}", e.what());
    return false;
  }
  return true;
}

bool ApplyDeploymentClientSettings(const DeploymentSettings& settings) {
  ClientSetup* setup = Client::ClientSettings();
  if (!setup) return false;
  try {
    engine::ReadContext context;
    context.file = "deployment settings";
    context.allow_refs = false;
    engine::ComponentRegistry::read_fields(*setup, settings.ClientSettings, context, "/ClientSettings");
  } catch (const std::exception& e) {
    engine::log::error("Deployment settings: {}", e.what());
    return false;
  }
  return true;
}

}  // namespace ZarizadirEzoder
