#include "tests/support/login_stand_in.h"

#include <cstring>

namespace test_support {

using ZarizadirEzoder::LoginOperationType;
using ZarizadirEzoder::LoginResult;

// Hands a result over once. Moving out of an optional leaves it engaged with a moved-from value,
// so without the reset the next call would report a second, hollow result.
std::optional<LoginResult> LoginStandIn::Update() {
  std::optional<LoginResult> out = std::move(m_result);
  m_result.reset();
  return out;
}

// Stores the result for the next Update; a result that wasn't fetched yet is overwritten. A set
// FailNextWith turns whichever request finishes next into a failure and is then cleared, so the
// one after it succeeds again.
void LoginStandIn::Finish(LoginOperationType operation, std::string text) {
  LoginResult result;
  result.LastOperation = operation;
  if (FailNextWith) {
    result.Result = 1;
    result.ErrorTexts = std::move(*FailNextWith);
    result.FirstError = FailureId;
    FailNextWith.reset();
  } else {
    result.ReturnValue = std::move(text);
  }
  m_result = std::move(result);
}

// The session is recorded but not checked. The reply is made of KEY=value lines, with the GUID
// line left out when there is none.
void LoginStandIn::RefreshSession(const std::string& sessionId) {
  RefreshRequests.push_back(sessionId);
  // The address is asked for at each request, so it follows whatever the callback returns at that
  // time; an unset callback gives an empty one.
  std::string text = "REALM_BOX=" + (RealmBoxAddress ? RealmBoxAddress() : std::string()) + "\n";
  text += "SESSION=" + RefreshedSession + "\n";
  text += "REALMID=" + RealmId + "\n";
  if (!Guid.empty()) text += "GUID=" + Guid + "\n";
  text += "Outpost_SESSION=" + RefreshedSession + "-outpost";
  Finish(LoginOperationType::RefreshSession, std::move(text));
}

void LoginStandIn::GetBattleServerAddress(const std::string& sessionId) {
  BattleServerRequests.push_back(sessionId);
  // This result carries the operation None, unlike the refresh, so a caller can't recognise it by
  // LastOperation.
  Finish(LoginOperationType::None, "BATTLE_BOX=" + BattleBoxAddress);
}

}  // namespace test_support

// ---- the login server and account service on loopback HTTPS ---------------------------

namespace test_support {

namespace {

// Enough for element text; quotes would need escaping only inside attribute values.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Element(const std::string& name, const std::string& text) {
  return "<" + name + ">" + Escaped(text) + "</" + name + ">";
}

// Changes ASCII letters only and doesn't depend on the locale. Mail addresses pass through here
// before they serve as map keys, so "A@x" and "a@x" are one account.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A percent sign without two hex digits after it is copied as it stands. "%2F" gives 2 * 16 +
    // 15 = 47, which is "/". A "+" isn't turned into a blank.
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// An error reply as the services write them: the codes under "errors".
StandInReply ErrorReply(int status, const std::string& code) {
  return StandInReply::Xml(status, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><response><errors>" +
                                       Element("error", code) + "</errors></response>");
}

// The text of the first element of the name in a request body ("" when none);
// CDATA sections and the five entities are read.
std::string BodyValue(const std::string& body, const std::string& name) {
  const std::string open = "<" + name + ">", close = "</" + name + ">";
  // The search is for the bare tag, so an element written with attributes isn't found.
  size_t start = body.find(open);
  if (start == std::string::npos) return {};
  start += open.size();
  size_t end = body.find(close, start);
  if (end == std::string::npos) return {};
  std::string raw = body.substr(start, end - start);
  // The opening marker has 9 characters and the closing one 3, so at least 12 are needed for the
  // two not to overlap. "<![CDATA[ab]]>" is 14 long and yields the 14 - 12 = 2 characters from 9.
  // Entities inside CDATA are left as written.
  if (raw.rfind("<![CDATA[", 0) == 0 && raw.size() >= 12 && raw.compare(raw.size() - 3, 3, "]]>") == 0)
    return raw.substr(9, raw.size() - 12);
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    static const std::pair<const char*, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
    bool replaced = false;
    // Text is read once from left to right and a replacement isn't read again, so "&amp;lt;"
    // becomes "&lt;" and not "<".
    for (const auto& [entity, c] : kEntities) {
      if (raw.compare(i, std::strlen(entity), entity) == 0) {
        out += c;
        i += std::strlen(entity) - 1;
        replaced = true;
        break;
      }
    }
    if (!replaced) out += raw[i];
  }
  return out;
}

}  // namespace

// Requests can reach Handle on other threads as soon as the server exists. It is created in the
// body, when all members have been constructed.
LoginServerStandIn::LoginServerStandIn(const TestCertificateAuthority& authority, std::chrono::milliseconds lifetime)
    : m_authority(authority) {
  m_server = std::make_unique<HttpsStandInServer>(
      m_authority.loopback(), [this](const StandInRequest& request) { return Handle(request); }, lifetime);
}

LoginServerStandIn::~LoginServerStandIn() {
  // Joins the connection threads while the members that Handle uses still exist; they are
  // destroyed after this body.
  m_server->stop();
}

std::string LoginServerStandIn::LoginServerAddress() const {
  return m_server->address();
}

std::string LoginServerStandIn::AuthServerAddress() const {
  return "https://" + m_server->address() + "/";
}

// The test authority becomes the sole trust anchor: with the system store off, a client using this
// context rejects certificates from public authorities.
std::shared_ptr<const engine::net::TlsContext> LoginServerStandIn::ClientTrust() const {
  engine::net::TlsTrust trust;
  trust.use_system_store = false;
  trust.extra_anchors_pem.push_back(m_authority.ca_pem());
  return engine::net::TlsContext::create(trust);
}

// An account with the same mail address, in whatever letter case, is replaced.
void LoginServerStandIn::AddAccount(Account account) {
  std::lock_guard guard(m_lock);
  m_accounts[Lower(account.Email)] = std::move(account);
}

std::string LoginServerStandIn::AddGuest(const std::string& userName) {
  std::lock_guard guard(m_lock);
  // With the counter going from 3 to 4 the realm id is "94". The counter also numbers sessions and
  // tokens and only rises, so realm ids made from it don't repeat.
  std::string realm = std::string("9").append(std::to_string(++m_counter));
  m_guests[userName] = realm;
  return realm;
}

// The caller must already hold m_lock; this method doesn't take it. The name ends in the counter
// and the realm, such as "5-94" after the prefix. Earlier sessions of the same realm stay live.
std::string LoginServerStandIn::NewSessionLocked(const std::string& realmId, const std::string& guid) {
  std::string session = SessionPrefix + std::to_string(++m_counter) + "-" + realmId;
  m_sessions[session] = {realmId, guid};
  return session;
}

std::string LoginServerStandIn::IssueSession(const std::string& realmId, const std::string& guid) {
  std::lock_guard guard(m_lock);
  return NewSessionLocked(realmId, guid);
}

// For a test that needs a session of a fixed name; a name already known takes the new realm and
// guid.
void LoginServerStandIn::AddSession(const std::string& session, const std::string& realmId,
                                    const std::string& guid) {
  std::lock_guard guard(m_lock);
  m_sessions[session] = {realmId, guid};
}

// Gives a token without going through the account service; a login with it looks the account up by
// the lowered mail address.
std::string LoginServerStandIn::IssueAccessToken(const std::string& email) {
  std::lock_guard guard(m_lock);
  std::string token = "access." + std::to_string(++m_counter) + ".token";
  m_tokens[token] = Lower(email);
  return token;
}

bool LoginServerStandIn::IsLiveSession(const std::string& session) const {
  std::lock_guard guard(m_lock);
  return m_sessions.count(session) != 0;
}

std::string LoginServerStandIn::LinkedRealm(const std::string& email) const {
  std::lock_guard guard(m_lock);
  auto it = m_links.find(Lower(email));
  return it == m_links.end() ? std::string() : it->second;
}

std::vector<std::string> LoginServerStandIn::ActivationMails() const {
  std::lock_guard guard(m_lock);
  return m_mails;
}

std::string LoginServerStandIn::LastMergedSession() const {
  std::lock_guard guard(m_lock);
  return m_lastMergedSession;
}

// Replies are used first in, first out, one per request and whatever its path, and such a request
// changes no accounts or sessions.
void LoginServerStandIn::QueueReply(StandInReply reply) {
  std::lock_guard guard(m_lock);
  m_queued.push_back(std::move(reply));
}

std::vector<StandInRequest> LoginServerStandIn::Requests() const {
  return m_server->requests();
}

// Splits before decoding, so an encoded slash stays inside its segment: "/a%2Fb/c" gives "a/b" and
// "c".
std::vector<std::string> LoginServerStandIn::PathSegments(const std::string& target) {
  std::vector<std::string> segments = RawPathSegments(target);
  for (std::string& segment : segments) segment = PercentDecode(segment);
  return segments;
}

std::vector<std::string> LoginServerStandIn::RawPathSegments(const std::string& target) {
  std::string_view path(target);
  path = path.substr(0, path.find_first_of("?#"));
  std::vector<std::string> segments;
  size_t at = 0;
  while (at <= path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string_view::npos) end = path.size();
    // Empty segments are dropped, so "//a/" gives just "a". An empty last argument therefore makes
    // the path one shorter, and the size checks in LoginServer don't match it.
    if (end > at) segments.emplace_back(path.substr(at, end - at));
    at = end + 1;
  }
  return segments;
}

std::string LoginServerStandIn::SessionResponse(
    const std::vector<std::pair<std::string, std::string>>& elements, const std::string& session) const {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response>\n";
  for (const auto& [name, text] : elements) xml += "  " + Element(name, text) + "\n";
  for (const std::string& tag : AlternativeTags) {
    // The MAIN tag repeats the session itself; another tag is appended in lower case, so "ABC"
    // gives the session followed by "-abc". These names are only written into the reply, not
    // entered in m_sessions.
    const std::string alternative = tag == "MAIN" ? session : session + "-" + Lower(tag);
    xml += "  <ALTERNATIVE_SESSIONS>" + Element("TAG", tag) + Element("SESSION", alternative) +
           "</ALTERNATIVE_SESSIONS>\n";
  }
  xml += "</response>\n";
  return xml;
}

StandInReply LoginServerStandIn::Handle(const StandInRequest& request) {
  {
    // The guard ends with this block because LoginServer and AccountService lock m_lock
    // themselves.
    std::lock_guard guard(m_lock);
    if (!m_queued.empty()) {
      StandInReply reply = std::move(m_queued.front());
      m_queued.pop_front();
      return reply;
    }
  }
  const std::vector<std::string> path = PathSegments(request.Target);
  if (path.size() >= 2 && path[0] == "vellmoor_login") return LoginServer(request, path);
  if (path.size() >= 2 && path[0] == "auth") return AccountService(request, path);
  return StandInReply::Text(404, "not found");
}

StandInReply LoginServerStandIn::LoginServer(const StandInRequest& request,
                                             const std::vector<std::string>& path) {
  // Held for the whole request, so that checks and the changes based on them aren't mixed with
  // those of another connection, and as NewSessionLocked requires.
  std::lock_guard guard(m_lock);
  // Applies to each login server request until the test clears it; the account service isn't
  // affected.
  if (RefuseWith) return ErrorReply(403, *RefuseWith);
  const std::string& operation = path[1];

  // The link requests have just two path segments and no version, so they are handled before the
  // checks on method, length and version.
  if (request.Method == "POST" && (operation == "login_link" || operation == "register_link") &&
      path.size() == 2) {
    const std::string session = BodyValue(request.Body, "session");
    const std::string email = Lower(BodyValue(request.Body, "email"));
    const std::string password = BodyValue(request.Body, "password");
    auto live = m_sessions.find(session);
    // Checked before an account is made, so a request with a dead session leaves nothing behind.
    if (live == m_sessions.end()) return ErrorReply(401, "SESSION_TIMEOUT");
    auto account = m_accounts.find(email);
    if (operation == "register_link") {
      // A known mail address is reported ahead of a short password: registering it again with
      // "abc" gives 409, not 400.
      if (account != m_accounts.end()) return ErrorReply(409, "user_exists");
      if (password.size() < 6) return ErrorReply(400, "password__invalid");
      // The new account takes over the realm of the session it was registered with, so a guest
      // keeps the same realm.
      m_accounts[email] = {email, password, "guid-" + std::to_string(++m_counter), live->second.RealmId,
                           false};
    } else if (account == m_accounts.end() || account->second.Password != password) {
      return ErrorReply(401, "BADCREDENTIALS");
    }
    // Both operations end here, and a later link for the same mail address replaces the earlier
    // one.
    m_links[email] = live->second.RealmId;
    return StandInReply::Xml(200, "<response>" + Element("REALMID", live->second.RealmId) + "</response>");
  }

  if (request.Method != "GET" || path.size() < 3) return StandInReply::Text(404, "not found");
  // Comes before the operation is looked at, so an unknown operation with another third segment
  // gets 400 and not 404.
  if (path[2] != "122") return ErrorReply(400, "INVALID_VERSION");

  if (operation == "register_trial" && path.size() == 3) {
    // With the counter going to 7 the guest is "guest-7" with realm "97"; the session then takes
    // number 8.
    const std::string name = "guest-" + std::to_string(++m_counter);
    const std::string realm = "9" + std::to_string(m_counter);
    m_guests[name] = realm;
    const std::string session = NewSessionLocked(realm, "");
    return StandInReply::Xml(200, "<response><trial>" + Element("SERVICE_BOX", ServiceBox) +
                                      Element("SESSION", session) + Element("SAVE_TRIAL_USERNAME", name) +
                                      "</trial>" + Element("REALMID", realm) + "</response>");
  }
  if (operation == "continue_trial" && path.size() == 4) {
    auto guest = m_guests.find(path[3]);
    if (guest == m_guests.end()) return ErrorReply(404, "INVALID_TRIAL");
    // The guest returns to the same realm under a new session, registered with an empty guid
    // although the reply carries a GUID element.
    const std::string session = NewSessionLocked(guest->second, "");
    return StandInReply::Xml(200, SessionResponse({{"SERVICE_BOX", ServiceBox},
                                                   {"SESSION", session},
                                                   {"REALMID", guest->second},
                                                   {"GUID", "ignored-guid"}},
                                                  session));
  }
  if (operation == "login" && path.size() == 4) {
    // The token, optionally followed by "&session=" and the guest session to merge.
    std::string raw = RawPathSegments(request.Target)[3];
    const size_t merge = raw.find("&session=");
    // Without a separator merge is npos and substr takes the whole segment. For "tok&session=old"
    // merge is 3 and the guest session starts at 3 + 9 = 12.
    const std::string token = PercentDecode(raw.substr(0, merge));
    // Noted before the token is checked, so it is kept even when the login is refused.
    if (merge != std::string::npos) m_lastMergedSession = PercentDecode(raw.substr(merge + 9));
    auto owner = m_tokens.find(token);
    if (owner == m_tokens.end()) return ErrorReply(401, "INVALID_TOKEN");
    const Account& account = m_accounts[owner->second];
    const std::string session = NewSessionLocked(account.RealmId, account.Guid);
    return StandInReply::Xml(200, SessionResponse({{"SERVICE_BOX", ServiceBox},
                                                   {"SESSION", session},
                                                   {"REALMID", account.RealmId},
                                                   {"GUID", account.Guid}},
                                                  session));
  }
  if (operation == "refresh_session" && path.size() == 4) {
    auto old = m_sessions.find(path[3]);
    if (old == m_sessions.end()) return ErrorReply(401, "SESSION_TIMEOUT");
    // A copy, because erase invalidates the iterator. The old session dies with the refresh, and
    // using it a second time gives SESSION_TIMEOUT.
    const Session previous = old->second;
    m_sessions.erase(old);
    const std::string session = NewSessionLocked(previous.RealmId, previous.Guid);
    std::vector<std::pair<std::string, std::string>> elements = {
        {"REALM_BOX", RealmBox}, {"SESSION", session}, {"REALMID", previous.RealmId}};
    if (RefreshSendsGuid) elements.emplace_back("GUID", previous.Guid);
    return StandInReply::Xml(200, SessionResponse(elements, session));
  }
  if (operation == "get_server_address" && path.size() == 5) {
    // The session must be live but isn't renewed, so it can be used for further queries.
    if (m_sessions.count(path[3]) == 0) return ErrorReply(401, "SESSION_TIMEOUT");
    if (path[4] == "REALM")
      return StandInReply::Xml(200, "<response>" + Element("REALM_BOX", RealmBox) + "</response>");
    if (path[4] == "BATTLE")
      return StandInReply::Xml(200, "<response>" + Element("BATTLE_BOX", BattleBox) + "</response>");
    return ErrorReply(400, "NOT_FOUND");
  }
  return StandInReply::Text(404, "not found");
}

StandInReply LoginServerStandIn::AccountService(const StandInRequest& request,
                                                const std::vector<std::string>& path) {
  std::lock_guard guard(m_lock);
  if (request.Method == "POST" && path.size() == 2 && path[1] == "login") {
    const std::string email = Lower(BodyValue(request.Body, "email"));
    const std::string password = BodyValue(request.Body, "password");
    auto account = m_accounts.find(email);
    // An unknown mail address and a wrong password get the same answer. The password is checked
    // before the activation, so not_active is seen only with the right one.
    if (account == m_accounts.end() || account->second.Password != password)
      return ErrorReply(401, "BADCREDENTIALS");
    if (!account->second.Active) return ErrorReply(403, "not_active");
    const std::string access = "access." + std::to_string(++m_counter) + ".token";
    // Both tokens share one number, such as "access.5.token" and "refresh.5.token", but only the
    // access token is stored and accepted by the login operation.
    const std::string refresh = "refresh." + std::to_string(m_counter) + ".token";
    m_tokens[access] = email;
    return StandInReply::Xml(200, "<response><data><tokens>" + Element("access_token", access) +
                                      Element("refresh_token", refresh) + "</tokens><expiry>" +
                                      Element("expires_in_access", std::to_string(AccessExpiresIn)) +
                                      Element("expires_in_refresh", std::to_string(RefreshExpiresIn)) +
                                      "</expiry></data></response>");
  }
  if (request.Method == "GET" && path.size() == 3 && path[1] == "resend_activation") {
    auto account = m_accounts.find(path[2]);
    if (account == m_accounts.end()) return ErrorReply(404, "NOT_FOUND");
    if (account->second.Active) return ErrorReply(409, "wrong_state");
    // Each accepted request adds an entry, so a test can count repeated mails.
    m_mails.push_back(path[2]);
    return StandInReply::Xml(200, "<response><sent>true</sent></response>");
  }
  return StandInReply::Text(404, "not found");
}

}  // namespace test_support
