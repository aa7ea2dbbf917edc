/*
 * Runs the social-network sign-in as frame tasks and turns what the login server answers into the
 * result type that the login client also uses. Both public entry points end in StartLogin, which
 * starts the Login coroutine. That coroutine initialises the SDK if needed, asks the player to log
 * in, posts the access token and fills the result through ReadLoginReply. SDK callbacks only set
 * shared flags or values, which the coroutines poll once a frame. A failed run is logged out of
 * the SDK before its callback is called.
 */
#include "account/login/FacebookInterface.h"

#include <pugixml.hpp>

#include <utility>
#include <vector>

#include "account/legal/LegalServiceVinx.h"
#include "account/login/LoginReplyReader.h"
#include "account/login/LoginRequests.h"
#include "account/login/MorbekHelpers.h"
#include "base/Trim.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/services/social_login.h"
#include "shell/Client.h"
#include "shell/ClientSetup.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using Code = LoginClient::ReturnCode;

// A comma-separated list: Login cuts it with SplitAt before handing it to the SDK.
constexpr std::string_view kPermissionScope = "email";
// The nested field asks for the location inside the location, which is why GetCountryCodeAsync
// steps through "location" twice before it reaches "country".
constexpr std::string_view kCountryQuery = "/me/?fields=location{location}";

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part. The
// list therefore has at least one entry, which lets ReadLoginReply call front() without a check.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Every text below the node, in document order.
std::string InnerText(const pugi::xml_node& node) {
  // Plain text and CDATA are joined and child elements are entered recursively, so a value is
  // found even when the server wraps it in further tags. Comments and other node kinds add
  // nothing.
  std::string text;
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      text += child.value();
    else if (child.type() == pugi::node_element)
      text += InnerText(child);
  }
  return text;
}

// The search covers the whole tree, whatever the depth, and compares names with their case. With
// no match it returns an empty node, which tests as false in the callers' conditions.
pugi::xml_node FirstNamed(const pugi::xml_document& document, const char* name) {
  return document.find_node([name](const pugi::xml_node& n) {
    return n.type() == pugi::node_element && std::string_view(n.name()) == name;
  });
}

// Builds the id's name from prefix and code and looks it up without regard to case. A code without
// a matching text gives an empty optional, so the caller can try the next prefix.
std::optional<L> TextIdNamed(std::string_view prefix, std::string_view code) {
  std::string name(prefix);
  name.append(code);
  return engine::EnumNames<L>::parse(name, {.ignore_case = true, .accept_numbers = false});
}

}  // namespace

FacebookInterface& FacebookInterface::Instance() {
  // The search comes first because the object survives scene loads: a later scene finds the
  // component made by an earlier one instead of creating a second.
  if (FacebookInterface* found = engine::find_first<FacebookInterface>()) return *found;
  engine::SceneObject& object = engine::SceneObject::create("FacebookInterface");
  FacebookInterface& component = object.add_component<FacebookInterface>();
  engine::keep_across_loads(object);
  return component;
}

void FacebookInterface::LoginAsync(LoginCallback callback) { StartLogin(false, std::move(callback)); }

void FacebookInterface::RegisterAsync(LoginCallback callback) { StartLogin(true, std::move(callback)); }

void FacebookInterface::StartLogin(bool registerFlag, LoginCallback callback) {
  // Both forms carry the operation Login, by which the receiver chooses its next step. The result
  // is shared because the coroutine fills it long after this method has returned.
  auto result = std::make_shared<LoginClient::LoginCallResult>(Code::Unknown, LoginClient::OperationType::Login);
  start_task(Login(registerFlag, std::move(result), std::move(callback)));
}

void FacebookInterface::Logout() {
  engine::SocialLogin& sdk = engine::social_login();
  // The initialised test stands first, so the login state is not asked of an SDK that has not been
  // started.
  if (sdk.is_initialized() && sdk.is_logged_in()) sdk.logout();
}

void FacebookInterface::GetCountryCode(CountryCallback callback) { start_task(GetCountryCodeAsync(std::move(callback))); }

std::string FacebookInterface::LoginBody(std::string_view accessToken, const std::optional<std::string>& session) {
  std::string body = "<request><version>" + std::to_string(Version::CurrentVersion) + "</version><access_token>" +
                     LoginRequests::EscapeXmlValues(accessToken) + "</access_token>";
  // An empty optional leaves the element out, while a present but empty session still writes an
  // empty one. The distinction separates a plain login from a registration.
  if (session) body += "<session>" + LoginRequests::EscapeXmlValues(*session) + "</session>";
  body += "</request>";
  return body;
}

engine::net::HttpRequest FacebookInterface::LoginRequest(std::string_view loginServer, std::string_view accessToken,
                                                         const std::optional<std::string>& session) {
  engine::net::HttpRequest request;
  request.method = "POST";
  request.url = LoginRequests::LoginServerBase(loginServer) + "facebook_login";
  request.headers = {{"Content-Type", "application/xml"}, {"Accept", "application/xml"}};
  request.body = LoginBody(accessToken, session);
  return request;
}

void FacebookInterface::ReadLoginReply(const engine::net::HttpResult& reply, LoginClient::LoginCallResult& result) {
  // Unknown is set before anything is read, so each early return below leaves a failure behind.
  result.Result = Code::Unknown;
  const std::string text = LoginReplyReader::DecodeReplyText(reply.body);
  pugi::xml_document document;
  const bool wellFormed = static_cast<bool>(document.load_buffer(text.data(), text.size()));
  if (reply.ok()) {
    if (!wellFormed) return;
    const pugi::xml_node access = FirstNamed(document, "access_token");
    const pugi::xml_node realm = FirstNamed(document, "REALMID");
    // The access token counts only when all four token elements are present. If one is missing,
    // the reply is still a success when it names a REALMID, whose text then becomes the return
    // value.
    if (access && FirstNamed(document, "refresh_token") && FirstNamed(document, "expires_in_access") &&
        FirstNamed(document, "expires_in_refresh")) {
      result.ReturnValue = std::string(Trim(InnerText(access)));
    } else if (realm) {
      result.ReturnValue = std::string(Trim(InnerText(realm)));
    } else {
      return;
    }
    result.Result = Code::Success;
    result.RawOutputValue = text;
    return;
  }
  // An error reply names its codes in "errors"; the first one counts.
  std::optional<L> error;
  if (wellFormed) {
    if (const pugi::xml_node errors = FirstNamed(document, "errors")) {
      // For " INVALID_TRIAL, OTHER " the outer trim and the split give "INVALID_TRIAL". The lookup
      // tries Facebook_Message_Resp_INVALID_TRIAL first and then Login_Message_Resp_INVALID_TRIAL,
      // so a text made for this login wins over the general one.
      const std::string code(Trim(SplitAt(Trim(InnerText(errors)), ',').front()));
      if (!code.empty()) {
        error = TextIdNamed("Facebook_Message_Resp_", code);
        if (!error) error = TextIdNamed("Login_Message_Resp_", code);
      }
    }
  }
  if (error) {
    result.AddErrorID(*error);
    result.ReturnValue = std::string(engine::EnumNames<L>::name(*error));
  } else {
    // Without a known code the transport's own message is kept and no error id is added; Login
    // supplies a general id later.
    result.ReturnValue = reply.error_message;
  }
}

engine::Task FacebookInterface::Login(bool registerFlag, std::shared_ptr<LoginClient::LoginCallResult> result,
                                      LoginCallback callback) {
  // Every local that lives across a suspension is declared here, outside
  // any inner block.
  auto initialised = std::make_shared<bool>(false);
  // The flags are shared with the SDK's callbacks by value, so an answer that comes late still
  // writes to live memory.
  auto answered = std::make_shared<bool>(false);
  std::future<engine::net::HttpResult> reply;
  // Both states are read once, before initialize is called, because the later conditions must
  // follow the same path even though the SDK's state changes during the waits.
  const bool wasLoggedIn = engine::social_login().is_logged_in();
  const bool wasInitialised = engine::social_login().is_initialized();

  // The SDK's own login, unless someone is logged in already.
  if (!wasLoggedIn && !wasInitialised)
    engine::social_login().initialize([initialised] { *initialised = true; }, [](bool) {});
  // (Waits poll once a frame rather than through a capturing predicate,
  // which this compiler's coroutines destroy twice.)
  if (!wasLoggedIn && !wasInitialised)
    while (!*initialised) co_await engine::next_frame();
  const bool askLogin = !wasLoggedIn && engine::social_login().is_initialized();
  // The callback only reports that the dialog is over. Whether it worked is asked of the SDK
  // below, so a cancelled dialog simply skips the server request.
  if (askLogin)
    engine::social_login().login_with_read_permissions(
        SplitAt(kPermissionScope, ','), [answered](const engine::SocialLoginResult&) { *answered = true; });
  if (askLogin)
    while (!*answered) co_await engine::next_frame();

  result->Result = Code::Unknown;
  if (engine::social_login().is_logged_in()) {
    const ClientSetup* settings = Client::ClientSettings();
    std::optional<std::string> session;
    // With no settings the session is an empty string, not an absent one, so the body keeps its
    // session element.
    if (registerFlag) session = settings ? settings->SessionID : std::string();
    engine::net::HttpRequest request = LoginRequest(settings ? settings->LoginBoxAddress() : std::string(),
                                                    engine::social_login().access_token(), session);
    reply = SendRequest ? SendRequest(std::move(request)) : MorbekHelpers::SharedHttpClient()->request(std::move(request));
  }
  co_await engine::ready(reply);
  // The future is valid only when a request was sent; otherwise the result stays Unknown and goes
  // through the failure branch.
  if (reply.valid()) ReadLoginReply(reply.get(), *result);

  if (callback && result) {
    if (result->Result != Code::Success) {
      // The logout precedes the callback, whose first argument is read afterwards. The general
      // error id is added only when no other is there, so the receiver has a text to show.
      Logout();
      if (result->GetFirstError() == L::None) result->AddErrorID(L::Login_Message_Resp_NOT_FOUND);
    }
    callback(engine::social_login().is_logged_in(), *result);
  }
}

engine::Task FacebookInterface::GetCountryCodeAsync(CountryCallback callback) {
  std::string countryCode;
  // The callback stores a copy of the answer in the shared optional, which serves both as the
  // value and as the sign that it has come.
  auto answer = std::make_shared<std::optional<engine::SocialGraphResult>>();
  engine::social_login().graph_request(std::string(kCountryQuery),
                                       [answer](const engine::SocialGraphResult& r) { *answer = r; });
  while (!answer->has_value()) co_await engine::next_frame();
  const engine::SocialGraphResult& graph = **answer;
  const nlohmann::json& data = graph.result;
  // Each level is tested before it is read, because indexing a constant JSON object with a missing
  // key is undefined. A location without a country leaves the code empty and logs nothing.
  if (graph.error.empty() && data.is_object() && data.contains("location")) {
    const nlohmann::json& outer = data["location"];
    if (outer.is_object() && outer.contains("location") && outer["location"].is_object() &&
        outer["location"].contains("country") && outer["location"]["country"].is_string())
      countryCode = LegalServiceVinx::GetIso2CodeCountry(outer["location"]["country"].get<std::string>());
  } else {
    engine::log::error("failed to retrieve user details: {}", graph.error);
  }
  // An empty code is reported as not found, which covers a failed request, a missing country and a
  // country that yields no code.
  if (callback) callback(!countryCode.empty(), countryCode);
}

}  // namespace ZarizadirEzoder
