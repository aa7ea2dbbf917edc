/*
 * Reports in-app events to an attribution service by posting JSON over HTTP. Settings live in one
 * process-wide, mutex-guarded state that is filled from the packaged account settings on first use
 * unless Configure has set it. SendTrakoraEvent takes a copy of them, picks the URL by shop,
 * builds the body and starts the upload. A response is ignored and a failure is just logged, so
 * callers get no result.
 */
#include "account/promotion/TrakoraInterface.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "shell/AccountSetup.h"
#include "account/login/LoginRequests.h"
#include "account/login/MorbekHelpers.h"

namespace ZarizadirEzoder {

namespace {

struct SettingsState {
  std::mutex lock;
  std::optional<ServerTrakoraInterface::Settings> settings;
};

// The local static is created on first call, and the language makes that initialisation
// thread-safe.
SettingsState& State() {
  static SettingsState state;
  return state;
}

// Returns a copy, so the caller can work without holding the lock. The first result is kept even
// when there are no packaged settings, in which case the defaults stay until Configure or
// ResetSettings is called.
ServerTrakoraInterface::Settings CurrentSettings() {
  SettingsState& state = State();
  std::lock_guard guard(state.lock);
  if (!state.settings) {
    ServerTrakoraInterface::Settings settings;
    if (std::optional<AccountSettings> packaged = AccountSetup::Packaged()) {
      settings.Scheme = packaged->AttributionScheme;
      settings.Host = packaged->AttributionHost;
      settings.AndroidAppId = packaged->AttributionAndroidAppId;
      settings.AppleAppId = packaged->AttributionAppleAppId;
      settings.ApiToken = packaged->AttributionApiToken;
      settings.RevenueKey = packaged->AttributionRevenueKey;
    }
    state.settings = std::move(settings);
  }
  return *state.settings;
}

// A JSON string: quotes, backslashes and control characters escaped.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x",
                        static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

// Turns a parameter into plain text without quotes. An unset value gives an empty string and
// booleans are capitalised. Doubles use to_chars, which ignores the locale and writes the shortest
// form that reads back the same, so 9.99 stays 9.99 and 5.0 becomes 5.
std::string TextForm(const TrakoraParameterValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(double number) const {
      char buffer[64];
      auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
      return std::string(buffer, result.ptr);
    }
    std::string operator()(int64_t number) const { return std::to_string(number); }
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
  };
  return std::visit(Visitor{}, value);
}

std::string UtcTimestamp(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  // Seconds and milliseconds come from one count, so they cannot disagree: 1500 ms gives second 1
  // and the suffix .500.
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[80];  // room for every field at its widest, so no value is ever cut
  // tm counts years from 1900 and months from 0, hence the two additions.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis % 1000));
  return text;
}

}  // namespace

void ServerTrakoraInterface::Configure(Settings settings) {
  SettingsState& state = State();
  std::lock_guard guard(state.lock);
  state.settings = std::move(settings);
}

// Drops the stored settings, so the next event loads the packaged ones again.
void ServerTrakoraInterface::ResetSettings() {
  SettingsState& state = State();
  std::lock_guard guard(state.lock);
  state.settings.reset();
}

// Builds the request body as text. The parameters are first written as a JSON object of their own,
// and that object is then embedded as a string in eventValue.
std::string ServerTrakoraInterface::EventBody(const std::string& deviceId,
                                              const std::optional<std::string>& ip,
                                              const std::string& eventName, const std::string& currency,
                                              const std::optional<TrakoraParameters>& parameters,
                                              const std::string& revenueKey,
                                              std::chrono::system_clock::time_point now) {
  // Missing parameters send "0", whereas a present but empty set sends "{}".
  std::string eventValue = "0";
  if (parameters) {
    std::string inner = "{";
    bool first = true;
    for (const auto& [key, value] : *parameters) {
      if (!first) inner += ",";
      first = false;
      inner += Quoted(key) + ": ";
      // The revenue is a number, written bare.
      inner += key == revenueKey ? TextForm(value) : Quoted(TextForm(value));
    }
    inner += "}";
    eventValue = std::move(inner);
  }
  std::string body = "{";
  body += "\"trakora_id\": " + Quoted(deviceId) + ",\n";
  // An unknown address is sent as the loopback address, so the field is present in each body.
  body += "\"ip\": " + Quoted(ip ? *ip : std::string("127.0.0.1")) + ",\n";
  body += "\"eventName\": " + Quoted(eventName) + ",\n";
  body += "\"eventCurrency\": " + Quoted(currency) + ",\n";
  body += "\"eventTime\": " + Quoted(UtcTimestamp(now)) + ",\n";
  // This second quoting escapes the inner object: with price as the revenue key, {"price": 9.99}
  // is sent as "{\"price\": 9.99}".
  body += "\"eventValue\": " + Quoted(eventValue) + "\n";
  body += "}";
  return body;
}

// Gives no URL for shops other than Google Play and Apple, which makes SendTrakoraEvent skip the
// event.
std::optional<std::string> ServerTrakoraInterface::EventUrl(const Settings& settings, ShopType shopType) {
  const std::string* appId = nullptr;
  if (shopType == ShopType::GooglePlay) appId = &settings.AndroidAppId;
  if (shopType == ShopType::Apple) appId = &settings.AppleAppId;
  if (!appId) return std::nullopt;
  return settings.Scheme + "://" + settings.Host + "/inappevent/" +
         LoginRequests::PercentEncodeSegment(*appId);
}

void ServerTrakoraInterface::SendTrakoraEvent(const std::string& deviceId,
                                              const std::optional<std::string>& ip, int32_t /*userId*/,
                                              const std::string& eventName, const std::string& currency,
                                              const std::optional<TrakoraParameters>& parameters,
                                              ShopType shopType) {
  // One copy serves the whole send, so the URL, token and revenue key belong together even if
  // Configure runs meanwhile.
  Settings settings = CurrentSettings();
  // Without a token or a host, reporting is off and the event is dropped silently.
  if (settings.ApiToken.empty() || settings.Host.empty()) return;
  std::optional<std::string> url = EventUrl(settings, shopType);
  if (!url) return;
  // Settings can supply their own clock, and likewise their own HTTP client below; otherwise the
  // system clock and the shared client are used.
  const auto now = settings.Now ? settings.Now() : std::chrono::system_clock::now();

  engine::net::HttpRequest request;
  request.method = "POST";
  request.url = std::move(*url);
  request.timeout_ms = RequestTimeoutMs;
  request.headers = {{"authentication", settings.ApiToken},
                     {"Content-Type", "application/json"},
                     {"Accept", "application/json"}};
  std::shared_ptr<engine::net::HttpClient> http =
      settings.Http ? settings.Http : MorbekHelpers::SharedHttpClient();
  std::string body = EventBody(deviceId, ip, eventName, currency, parameters, settings.RevenueKey, now);
  // The upload callback owns the body, so it does not depend on this function's locals, and it
  // copies the text out, leaving its own intact if it is called again.
  MorbekHelpers::WithHttpResponseDoUpload(
      *http, std::move(request), [body = std::move(body)](std::string& out) { out = body; },
      [](const engine::net::HttpResult&) {}, [](const RequestFailure&) { LogTrakoraError(); });
}

}  // namespace ZarizadirEzoder
