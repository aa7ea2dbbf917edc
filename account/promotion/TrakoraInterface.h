#pragma once
// Install and purchase attribution with the outside attribution service.
//
// TrakoraInterface is the device-side hook; no attribution SDK runs in this
// build, so both of its operations do nothing.
//
// ServerTrakoraInterface posts one in-app event to the service, server to
// server. It needs the service's API token, a deployment setting that the
// packaged client leaves empty: without a token (or without a host) it sends
// nothing. The token travels in a request header only and is never logged.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/http_client.h"
#include "shell/Client.h"

namespace ZarizadirEzoder {

class TrakoraInterface {
 public:
  static void Initialise() {}
  static void DeviceIdentifierReceivedCallback(const std::string& /*deviceIdentifier*/) {}
};

// A parameter's value: none, a text, a number or a flag, written in its
// default text form ("", the text, the shortest decimal, "True"/"False").
using TrakoraParameterValue = std::variant<std::monostate, std::string, double, int64_t, bool>;
// The parameters in the order they are written.
using TrakoraParameters = std::vector<std::pair<std::string, TrakoraParameterValue>>;

class ServerTrakoraInterface {
 public:
  struct Settings {
    std::string Scheme = "https";
    std::string Host;
    std::string AndroidAppId;
    std::string AppleAppId;
    std::string ApiToken;
    std::string RevenueKey;
    // Null: the account services' shared client.
    std::shared_ptr<engine::net::HttpClient> Http;
    // Null: the system clock.
    std::function<std::chrono::system_clock::time_point()> Now;
  };

  static constexpr int RequestTimeoutMs = 1000;

  // Replaces the settings that otherwise come from the account settings.
  static void Configure(Settings settings);
  // Back to the account settings at the next use (tests).
  static void ResetSettings();

  // Builds and posts the event; returns at once. The user id is not part of
  // the event. An ip of none is written as "127.0.0.1".
  static void SendTrakoraEvent(const std::string& deviceId, const std::optional<std::string>& ip,
                               int32_t userId, const std::string& eventName, const std::string& currency,
                               const std::optional<TrakoraParameters>& parameters, ShopType shopType);

  // The event's JSON text.
  static std::string EventBody(const std::string& deviceId, const std::optional<std::string>& ip,
                               const std::string& eventName, const std::string& currency,
                               const std::optional<TrakoraParameters>& parameters,
                               const std::string& revenueKey, std::chrono::system_clock::time_point now);
  // The endpoint for the shop type; none for a shop type the service has no
  // application of.
  static std::optional<std::string> EventUrl(const Settings& settings, ShopType shopType);

 private:
  // Errors end here: nothing is logged, retried or reported.
  static void LogTrakoraError() {}
};

}  // namespace ZarizadirEzoder
