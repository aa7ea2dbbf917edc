#pragma once
// Reading the XML replies of the login server and the account service into
// what the login client hands on: the result lines of a session, a server
// address, the realm id of a link, the tokens of an account login, and the
// error codes of an error reply.
//
// A reply that is not well-formed XML throws XmlReplyError (with the kind of
// failure); a well-formed reply that lacks what is required, or holds a
// number that does not parse, throws FormatError. The error-code reader never
// throws. All of it runs on any thread.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"

namespace ZarizadirEzoder {

// Empty: no document element at all (no text, or only white space).
// Truncated: the text ends inside the document. Malformed: anything else.
#define ZARIZADIR_XML_REPLY_FAILURE_VALUES(V, A) V(Empty) V(Truncated) V(Malformed)
ENGINE_ENUM(XmlReplyFailure, int, ZARIZADIR_XML_REPLY_FAILURE_VALUES)

class XmlReplyError : public std::runtime_error {
 public:
  XmlReplyError(XmlReplyFailure kind, const std::string& message) : std::runtime_error(message), Kind(kind) {}
  XmlReplyFailure Kind;
};

namespace LoginReplyReader {

// The largest reply body that is read.
inline constexpr size_t MaxReplyBytes = 256 * 1024;

// Reply bytes as UTF-8 text, decoded by their byte-order mark (UTF-8,
// UTF-16 little or big endian, UTF-32 little or big endian; UTF-8 without
// one). Cut at MaxReplyBytes; broken sequences become U+FFFD.
std::string DecodeReplyText(std::string_view bytes);

// register_trial: the first SERVICE_BOX, SESSION, SAVE_TRIAL_USERNAME and
// REALMID elements anywhere, all required; one "key=value\n" line each, the
// values trimmed.
std::string TrialLines(std::string_view reply);

// continue_trial, login and refresh_session: the named children of the
// document element "response" in the order given (a missing one gives an
// empty value), then one "<tag>_SESSION=<session>\n" line per
// ALTERNATIVE_SESSIONS child. A tag given twice fails the reply.
std::string ResponseLines(std::string_view reply, const std::vector<std::string_view>& keys);

// get_server_address: "<key>=<value>" of the first element of that name
// anywhere (required), without a line end.
std::string AddressLine(std::string_view reply, std::string_view key);

// login_link and register_link: the text of the first REALMID element
// anywhere (required), untrimmed.
std::string LinkRealmId(std::string_view reply);

struct AccountTokens {
  std::string AccessToken;
  std::string RefreshToken;
  int32_t AccessExpiresIn = 0;   // seconds from now
  int32_t RefreshExpiresIn = 0;  // seconds from now
};
// auth/login: access_token, refresh_token, expires_in_access and
// expires_in_refresh, anywhere, all required.
AccountTokens AccountLogin(std::string_view reply);

// The error codes of an error reply's body, in order: every text that
// directly follows a run of start tags one of which is "errors", trimmed;
// when the body is not well-formed XML, the codes found before the fault and
// then the whole body, trimmed. An empty (or blank) body gives none.
std::vector<std::string> ErrorCodes(std::string_view body);

}  // namespace LoginReplyReader

}  // namespace ZarizadirEzoder
