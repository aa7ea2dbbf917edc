/*
 * Builds the requests of the login client as plain HttpRequest values; nothing is sent here and no
 * state is kept. The login server's GET requests go through LoginServerGet, and both POST requests
 * go through XmlPost, while the activation mail request sets its own headers. The two body
 * builders run first, and the caller hands their text to Link or AccountLogin. Account values are
 * percent-encoded on their way into an address and XML-escaped on their way into a body.
 */
#include "account/login/LoginRequests.h"

#include "shell/ClientSetup.h"

namespace ZarizadirEzoder::LoginRequests {

namespace {

using engine::net::HttpRequest;

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again: "&" becomes "&amp;" once. from must not be empty, since an empty text
// matches at every position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string Version() {
  return std::to_string(ZarizadirEzoder::Version::CurrentVersion);
}

// path is appended as it stands, so callers encode its variable segments beforehand. It has no
// leading slash because the base already ends in one.
HttpRequest LoginServerGet(std::string_view loginServer, std::string path, std::string_view shortLanguage) {
  HttpRequest request;
  request.method = "GET";
  request.url = LoginServerBase(loginServer) + path;
  request.headers = {{"Accept", "application/xml"},
                     {"Accept-Language", AcceptLanguage(shortLanguage)},
                     {"User-Agent", std::string(UserAgent)}};
  return request;
}

// Takes url and body by value and moves them into the request. The body's bytes are declared as
// UTF-8 but not converted, so they must be UTF-8 already.
HttpRequest XmlPost(std::string url, std::string body, std::string_view shortLanguage) {
  HttpRequest request;
  request.method = "POST";
  request.url = std::move(url);
  request.body = std::move(body);
  request.headers = {{"Content-Type", "application/xml;charset=UTF-8"},
                     {"Accept", "application/xml"},
                     {"Accept-Language", AcceptLanguage(shortLanguage)}};
  return request;
}

}  // namespace

std::string AcceptLanguage(std::string_view shortLanguage) {
  std::string value(shortLanguage);
  // English is added as a second choice with a lower weight, unless it is the first choice
  // already. The comparison is exact, so only lower-case "en" takes the short form.
  value += shortLanguage == "en" ? ";q=1" : ";q=1,en;q=0.5";
  return value;
}

// Encode a value exactly once: "%" is itself encoded, so a second pass would turn "%2F" into
// "%252F".
std::string PercentEncodeSegment(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    // char may be signed, and a negative value would give a wrong table index below. As unsigned,
    // 0xC3 splits into 12 and 3 and gives "%C3".
    const auto byte = static_cast<unsigned char>(c);
    // Explicit ASCII ranges keep the outcome independent of the process locale, which the isalnum
    // family would consult.
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string EscapeXmlValues(std::string_view value) {
  std::string text(value);
  // Inside CDATA markup characters need no escaping, so "a&b" becomes "<![CDATA[a&b]]>".
  if (text.find("]]>") == std::string::npos) return "<![CDATA[" + text + "]]>";
  // "&" has to go first: the later replacements insert ampersands of their own, and "<" would
  // otherwise end as "&amp;lt;". The text "]]>" ends as "]]&gt;".
  ReplaceAll(text, "&", "&amp;");
  ReplaceAll(text, "\"", "&quot;");
  ReplaceAll(text, "'", "&apos;");
  ReplaceAll(text, "<", "&lt;");
  ReplaceAll(text, ">", "&gt;");
  return text;
}

// Each value is escaped separately, so a password with "]]>" uses entities while the e-mail beside
// it can still be CDATA. The flag is written as the capitalised words "True" and "False".
std::string LinkBody(std::string_view session, std::string_view email, std::string_view password,
                     bool acceptsMarketing, std::string_view shortLanguage) {
  std::string body = "<request>\n\t\t\t<session>" + EscapeXmlValues(session) + "</session>\n\t\t\t<email>" +
                     EscapeXmlValues(email) + "</email>\n\t\t\t<password>" + EscapeXmlValues(password) +
                     "</password>\n\t\t\t<accepts_marketing>" + (acceptsMarketing ? "True" : "False") +
                     "</accepts_marketing>\n\t\t\t<language>";
  body.append(shortLanguage);
  body += "</language>\n\t\t</request>";
  return body;
}

std::string AccountLoginBody(std::string_view email, std::string_view password, bool acceptsMarketing,
                             std::string_view source) {
  std::string body = "<request>\n\t\t\t<email>" + EscapeXmlValues(email) + "</email>\n\t\t\t<password>" +
                     EscapeXmlValues(password) + "</password>\n\t\t\t<accepts_marketing>" +
                     (acceptsMarketing ? "True" : "False") + "</accepts_marketing>\n\t\t\t<source>";
  body.append(source);
  body += "</source>\n\t\t</request>";
  return body;
}

std::string LoginServerBase(std::string_view loginServerAddress) {
  std::string base = "https://";
  base.append(loginServerAddress);
  base += "/vellmoor_login/";
  return base;
}

HttpRequest StartTrial(std::string_view loginServer, std::string_view shortLanguage) {
  return LoginServerGet(loginServer, "register_trial/" + Version(), shortLanguage);
}

// A guest name "a b" ends the path as "/a%20b".
HttpRequest ContinueTrial(std::string_view loginServer, std::string_view guestUserName,
                          std::string_view shortLanguage) {
  return LoginServerGet(
      loginServer, "continue_trial/" + Version() + "/" + PercentEncodeSegment(guestUserName), shortLanguage);
}

HttpRequest Validate(std::string_view loginServer, std::string_view accessToken, std::string_view session,
                     std::string_view shortLanguage) {
  std::string path = "login/" + Version() + "/" + PercentEncodeSegment(accessToken);
  // An empty session leaves the parameter out altogether. An "&" inside the token or session is
  // sent as "%26", so the literal one here cannot be mistaken for data.
  if (!session.empty()) path += "&session=" + PercentEncodeSegment(session);
  return LoginServerGet(loginServer, std::move(path), shortLanguage);
}

HttpRequest RefreshSession(std::string_view loginServer, std::string_view session,
                           std::string_view shortLanguage) {
  return LoginServerGet(loginServer, "refresh_session/" + Version() + "/" + PercentEncodeSegment(session),
                        shortLanguage);
}

// kind is the one segment appended without encoding, so it has to be one of the fixed words.
HttpRequest ServerAddress(std::string_view loginServer, std::string_view session, std::string_view kind,
                          std::string_view shortLanguage) {
  return LoginServerGet(
      loginServer,
      "get_server_address/" + Version() + "/" + PercentEncodeSegment(session) + "/" + std::string(kind),
      shortLanguage);
}

HttpRequest Link(std::string_view loginServer, std::string_view path, std::string body,
                 std::string_view shortLanguage) {
  return XmlPost(LoginServerBase(loginServer) + std::string(path), std::move(body), shortLanguage);
}

HttpRequest AccountLogin(std::string_view authBase, std::string body, std::string_view shortLanguage) {
  return XmlPost(std::string(authBase) + "auth/login", std::move(body), shortLanguage);
}

HttpRequest ResendActivationEmail(std::string_view authBase, std::string_view email,
                                  std::string_view shortLanguage) {
  // Only ASCII letters are lowered, so the bytes of multi-byte UTF-8 characters stay intact.
  // Lowering comes before encoding, which would otherwise have its upper-case hex digits changed
  // too: "Ab@X" becomes "ab%40x".
  std::string lower(email);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  HttpRequest request;
  request.method = "GET";
  request.url = std::string(authBase) + "auth/resend_activation/" + PercentEncodeSegment(lower);
  request.headers = {{"Content-Type", "application/xml"},
                     {"Accept", "application/xml,application/xhtml+xml"},
                     {"Accept-Language", AcceptLanguage(shortLanguage)},
                     {"User-Agent", std::string(UserAgent)}};
  return request;
}

}  // namespace ZarizadirEzoder::LoginRequests
