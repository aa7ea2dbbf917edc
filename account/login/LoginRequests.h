#pragma once
// The requests of the login client: addresses, headers and bodies.
//
// Every value that goes into an address (guest user name, token, session,
// e-mail) is percent-encoded as one path segment, so that no character of it
// ("/", "?", "#", "&", "%", blanks) can change which request is made. Values
// that consist of letters, digits and "-._~" only are sent unchanged.
#include <string>
#include <string_view>

#include "engine/services/http_client.h"

namespace ZarizadirEzoder::LoginRequests {

// The user agent of the GET requests.
inline constexpr std::string_view UserAgent = "Tarvo Zidizadir Client";

// "en;q=1" for English, else e.g. "fr;q=1,en;q=0.5".
std::string AcceptLanguage(std::string_view shortLanguage);

// RFC 3986 unreserved characters stay, every other byte of the UTF-8 text
// becomes "%" and two upper-case hexadecimal digits.
std::string PercentEncodeSegment(std::string_view value);

// A value for the XML bodies: inside a CDATA section; a value that holds
// "]]>" (which would end that section) is escaped with entities instead.
std::string EscapeXmlValues(std::string_view value);

// The link body of login_link and register_link.
std::string LinkBody(std::string_view session, std::string_view email, std::string_view password,
                     bool acceptsMarketing, std::string_view shortLanguage);
// The account service's login body.
std::string AccountLoginBody(std::string_view email, std::string_view password, bool acceptsMarketing,
                             std::string_view source);

// "https://" + address + "/vellmoor_login/".
std::string LoginServerBase(std::string_view loginServerAddress);

// The requests. loginServer is the login server's address ("host" or
// "host:port"); authBase the account service's base address ("https://host/").
engine::net::HttpRequest StartTrial(std::string_view loginServer, std::string_view shortLanguage);
engine::net::HttpRequest ContinueTrial(std::string_view loginServer, std::string_view guestUserName,
                                       std::string_view shortLanguage);
engine::net::HttpRequest Validate(std::string_view loginServer, std::string_view accessToken,
                                  std::string_view session, std::string_view shortLanguage);
engine::net::HttpRequest RefreshSession(std::string_view loginServer, std::string_view session,
                                        std::string_view shortLanguage);
// kind: "REALM" or "BATTLE".
engine::net::HttpRequest ServerAddress(std::string_view loginServer, std::string_view session,
                                       std::string_view kind, std::string_view shortLanguage);
// path: "login_link" or "register_link".
engine::net::HttpRequest Link(std::string_view loginServer, std::string_view path, std::string body,
                              std::string_view shortLanguage);
engine::net::HttpRequest AccountLogin(std::string_view authBase, std::string body,
                                      std::string_view shortLanguage);
engine::net::HttpRequest ResendActivationEmail(std::string_view authBase, std::string_view email,
                                               std::string_view shortLanguage);

}  // namespace ZarizadirEzoder::LoginRequests
