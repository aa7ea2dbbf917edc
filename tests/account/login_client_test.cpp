// The login client against the loopback login server and account service:
// every request, its reply lines, the stored tokens, and every kind of
// failure mapped to the text the scene shows.
#include <gtest/gtest.h>

#include "account/login/ProfileLoginAccount.h"
#include "shell/ClientProfile.h"
#include "tests/account/login_client_fixture.h"

namespace account_test {
namespace {

using test_support::LoginServerStandIn;
using test_support::StandInReply;
using ZarizadirEzoder::AccountDetails;
using ZarizadirEzoder::ClientProfile;

// The reply lines as a map.
std::map<std::string, std::string> Lines(const std::string& text) {
  // Splits at the first "=" only, so a value may contain more of them. "A=1\nB\n" gives A as "1"
  // and B as the empty text; the final line break adds no entry. A repeated key keeps its last
  // value, and the order of the lines is lost, which is why some tests also look at the raw text.
  std::map<std::string, std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    size_t equals = line.find('=');
    // Without an "=" the position is npos, and substr(0, npos) takes the whole line as the key.
    lines[line.substr(0, equals)] = equals == std::string::npos ? "" : line.substr(equals + 1);
    at = end + 1;
  }
  return lines;
}

class LoginClientTest : public LoginClientFixture {};

TEST_F(LoginClientTest, AGuestStartsAndContinuesWithTheStoredName) {
  client->StartTrial();
  std::unique_ptr<Result> started = Await();
  ASSERT_TRUE(started);
  EXPECT_EQ(started->Result, Code::Success);
  EXPECT_EQ(started->LastOperation, Operation::StartTrial);
  std::map<std::string, std::string> lines = Lines(*started->ReturnValue);
  // The map has lost the order, so the raw text shows that SERVICE_BOX comes first; the prefix is
  // 12 characters long.
  EXPECT_EQ(started->ReturnValue->substr(0, 12), "SERVICE_BOX=");
  EXPECT_EQ(lines["SERVICE_BOX"], server->ServiceBox);
  EXPECT_TRUE(server->IsLiveSession(lines["SESSION"]));
  // Stops the test here if the name is missing, because the second half continues the trial with
  // it.
  ASSERT_FALSE(lines["SAVE_TRIAL_USERNAME"].empty());
  EXPECT_FALSE(lines["REALMID"].empty());

  // The login scene stores the name; a later run continues with it.
  ClientProfile::SetTrialUserName(lines["SAVE_TRIAL_USERNAME"]);
  client->ContinueTrial(ClientProfile::TrialUserName());
  std::unique_ptr<Result> continued = Await();
  ASSERT_TRUE(continued);
  EXPECT_EQ(continued->Result, Code::Success);
  EXPECT_EQ(continued->LastOperation, Operation::ContinueTrial);
  std::map<std::string, std::string> again = Lines(*continued->ReturnValue);
  EXPECT_EQ(again["REALMID"], lines["REALMID"]);
  // count is used because operator[] would insert the missing key. A continued guest gets no GUID
  // line at all, unlike a refreshed session, which gets an empty one.
  EXPECT_EQ(again.count("GUID"), 0u);
  EXPECT_EQ(again["MAIN_SESSION"], again["SESSION"]);
  EXPECT_EQ(again["Outpost_SESSION"], again["SESSION"] + "-outpost");
  // Comparing the whole text pins what the map cannot: the order of the lines, the absence of
  // extra ones and the line break after the last.
  EXPECT_EQ(*continued->ReturnValue, "SERVICE_BOX=" + server->ServiceBox + "\nSESSION=" + again["SESSION"] +
                                         "\nREALMID=" + lines["REALMID"] +
                                         "\nMAIN_SESSION=" + again["SESSION"] +
                                         "\nOutpost_SESSION=" + again["SESSION"] + "-outpost\n");
}

TEST_F(LoginClientTest, ValuesInAddressesCannotChangeTheRequest) {
  // A guest name with every character that would steer a request elsewhere.
  const std::string name = "a/../../b?c=d#e&f%20 g";
  const std::string realm = server->AddGuest(name);
  client->ContinueTrial(name);
  std::unique_ptr<Result> result = Await();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->Result, Code::Success);
  EXPECT_EQ(Lines(*result->ReturnValue)["REALMID"], realm);
  const std::string target = server->Requests().back().Target;
  // The name must come back as one path segment. Had its "/" or ".." gone out unescaped, the
  // server would see more segments or another path; had its "%20" been left alone, it would come
  // back as a space.
  EXPECT_EQ(LoginServerStandIn::PathSegments(target),
            (std::vector<std::string>{"vellmoor_login", "continue_trial", "122", name}));
  // A raw "?" or "#" would end the path early and turn the rest of the name into a query or a
  // fragment.
  EXPECT_EQ(target.find_first_of("?#"), std::string::npos);

  // A token and a session with a "&" keep to their own parts of the path.
  const std::string token = server->IssueAccessToken("nobody@example.org");
  client->Validate(token, "guest&session=other");
  // The result is dropped because only the session the server recorded matters; waiting ensures
  // the request has been answered before that is read.
  Await();
  EXPECT_EQ(server->LastMergedSession(), "guest&session=other");
}

TEST_F(LoginClientTest, AnAccountLoginKeepsTheTokensAsTheRememberFlagSays) {
  // The fields are address, password, GUID and realm, as the checks on the validated reply below
  // show.
  server->AddAccount({"player@example.org", "pa|ss", "guid-1", "41"});
  struct Case {
    const char* name;
    bool remember;
    bool disableSave;
    bool stored;
  };
  // Three outcomes for tokens already in the profile: remembering replaces them, not remembering
  // clears them, and disabled saving leaves them as they were, even with the remember flag set.
  for (const Case& c : {Case{"remembered", true, false, true}, Case{"not remembered", false, false, false},
                        Case{"saving disabled", true, true, false}}) {
    SCOPED_TRACE(c.name);
    // Known earlier values let the checks tell "cleared" from "left untouched"; with an empty
    // profile the two would look alike.
    ClientProfile::SetAuthUserToken("earlier-access");
    ClientProfile::SetAuthRefreshToken("earlier-refresh");
    ClientProfile::SetAuthRefreshTokenExpiry(5);
    ClientProfile::SetRememberMe(c.remember);
    client->Login(AccountDetails("player@example.org", "pa|ss", false), c.disableSave);
    std::unique_ptr<Result> result = Await();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->Result, Code::Success);
    EXPECT_EQ(result->LastOperation, Operation::Login);
    // The return value carries only the access token, so the refresh token and both expiries are
    // read from the client.
    const Client::Tokens tokens = client->LastLoginTokens();
    EXPECT_EQ(*result->ReturnValue, tokens.AccessToken);
    EXPECT_NE(result->RawOutputValue->find("<refresh_token>" + tokens.RefreshToken + "</refresh_token>"),
              std::string::npos);
    // The server sends lifetimes in seconds and the client turns them into absolute times: with
    // kNow at 1700000000, a lifetime of 3600 would give 1700003600.
    EXPECT_EQ(tokens.AccessTokenExpiry, kNow + server->AccessExpiresIn);
    EXPECT_EQ(tokens.RefreshTokenExpiry, kNow + server->RefreshExpiresIn);
    // This case is tested first because its stored flag is false as well, and it would otherwise
    // fall into the branch that expects cleared tokens.
    if (c.disableSave) {
      EXPECT_EQ(ClientProfile::AuthUserToken(), "earlier-access");
      EXPECT_EQ(ClientProfile::AuthRefreshTokenExpiry(), 5);
    } else if (c.stored) {
      EXPECT_EQ(ClientProfile::AuthUserToken(), tokens.AccessToken);
      EXPECT_EQ(ClientProfile::AuthRefreshToken(), tokens.RefreshToken);
      EXPECT_EQ(ClientProfile::AuthRefreshTokenExpiry(), tokens.RefreshTokenExpiry);
      // Remembered tokens belong in the secure store; neither may turn up in the plain
      // preferences.
      EXPECT_FALSE(Prefs().has_key("UserAuth"));
      EXPECT_FALSE(Prefs().has_key("RefreshAuth"));
      EXPECT_EQ(Secure().get("RefreshAuth"), tokens.RefreshToken);
    } else {
      EXPECT_EQ(ClientProfile::AuthUserToken(), "");
      EXPECT_EQ(ClientProfile::AuthRefreshToken(), "");
      EXPECT_EQ(ClientProfile::AuthRefreshTokenExpiry(), 0);
      EXPECT_FALSE(Secure().get("RefreshAuth"));
    }

    // The login scene then validates the access token at the login server.
    client->Validate(*result->ReturnValue, "");
    std::unique_ptr<Result> validated = Await();
    ASSERT_TRUE(validated);
    EXPECT_EQ(validated->LastOperation, Operation::Validate);
    std::map<std::string, std::string> lines = Lines(*validated->ReturnValue);
    EXPECT_EQ(lines["REALMID"], "41");
    EXPECT_EQ(lines["GUID"], "guid-1");
    EXPECT_TRUE(server->IsLiveSession(lines["SESSION"]));
    ExpectNotLogged(tokens.AccessToken);
    ExpectNotLogged(tokens.RefreshToken);
  }
  // The password arrived as typed, bars included.
  const std::string body = server->Requests().front().Body;
  EXPECT_NE(body.find("<password><![CDATA[pa|ss]]></password>"), std::string::npos);
  EXPECT_NE(body.find("<source>sorvel</source>"), std::string::npos);
}

TEST_F(LoginClientTest, AStoredSessionIsRefreshedAndTheAddressesAsked) {
  const std::string stored = server->IssueSession("41", "guid-1");
  ClientProfile::SetLastSession(stored);
  client->RefreshSession(ClientProfile::LastSession());
  std::unique_ptr<Result> refreshed = Await();
  ASSERT_TRUE(refreshed);
  EXPECT_EQ(refreshed->LastOperation, Operation::RefreshSession);
  std::map<std::string, std::string> lines = Lines(*refreshed->ReturnValue);
  // The address line comes first; "REALM_BOX=" is 10 characters long.
  EXPECT_EQ(refreshed->ReturnValue->substr(0, 10), "REALM_BOX=");
  EXPECT_EQ(lines["REALM_BOX"], server->RealmBox);
  EXPECT_EQ(lines["GUID"], "guid-1");
  // A refresh replaces the session: the old one is dead at once, so a caller has to carry on with
  // the SESSION value from the reply. The last part of this test relies on that to get a stale
  // session.
  EXPECT_FALSE(server->IsLiveSession(stored));
  const std::string session = lines["SESSION"];

  client->GetRealmServerAddress(session);
  std::unique_ptr<Result> realm = Await();
  ASSERT_TRUE(realm);
  EXPECT_EQ(realm->LastOperation, Operation::GetRealmServerAddress);
  // An address reply is a single line without a line break at its end, unlike the replies that
  // list a session.
  EXPECT_EQ(*realm->ReturnValue, "REALM_BOX=" + server->RealmBox);
  client->GetBattleServerAddress(session);
  std::unique_ptr<Result> battle = Await();
  ASSERT_TRUE(battle);
  EXPECT_EQ(battle->LastOperation, Operation::GetBattleServerAddress);
  EXPECT_EQ(*battle->ReturnValue, "BATTLE_BOX=" + server->BattleBox);

  // A refresh reply without GUID still has the GUID line, empty.
  server->RefreshSendsGuid = false;
  client->RefreshSession(session);
  std::unique_ptr<Result> withoutGuid = Await();
  ASSERT_TRUE(withoutGuid);
  // The line breaks on both sides prove that the value is empty and not merely that a GUID line
  // exists.
  EXPECT_NE(withoutGuid->ReturnValue->find("\nGUID=\n"), std::string::npos);

  // The stale stored session is refused: the session has timed out.
  client->RefreshSession(stored);
  std::unique_ptr<Result> stale = Await();
  ASSERT_TRUE(stale);
  EXPECT_EQ(stale->Result, Code::Unknown);
  EXPECT_EQ(stale->LastOperation, Operation::RefreshSession);
  EXPECT_EQ(stale->GetErrorMessages(), std::vector<L>{L::Login_Message_Resp_SESSION_TIMEOUT});
  EXPECT_FALSE(stale->ReturnValue);
  for (const std::string& secret : {stored, session}) ExpectNotLogged(secret);
}

TEST_F(LoginClientTest, ServiceErrorsBecomeTheirTexts) {
  // The last field says whether the account is activated. With false, even the right password is
  // answered as a disabled user.
  server->AddAccount({"sleeper@example.org", "secret1", "guid-2", "42", false});
  server->AddAccount({"active@example.org", "secret1", "guid-3", "43", true});

  client->ContinueTrial("unknown-guest");
  std::unique_ptr<Result> unknownGuest = Await();
  ASSERT_TRUE(unknownGuest);
  EXPECT_EQ(unknownGuest->GetErrorMessages(), std::vector<L>{L::Login_Message_Resp_INVALID_TRIAL});

  client->Login(AccountDetails("active@example.org", "wrong", false), false);
  std::unique_ptr<Result> wrong = Await();
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->Result, Code::Unknown);
  EXPECT_EQ(wrong->LastOperation, Operation::Login);
  EXPECT_EQ(wrong->GetFirstError(), L::Login_Message_Resp_BadCredentials);
  // A wrong password must not read as a disabled account, since callers can tell the two apart
  // only by this flag.
  EXPECT_FALSE(wrong->IsUserDisabled());

  client->Login(AccountDetails("sleeper@example.org", "secret1", false), false);
  std::unique_ptr<Result> sleeping = Await();
  ASSERT_TRUE(sleeping);
  EXPECT_TRUE(sleeping->IsUserDisabled());

  client->Validate("not-a-token", "");
  std::unique_ptr<Result> badToken = Await();
  ASSERT_TRUE(badToken);
  EXPECT_EQ(badToken->GetErrorMessages(), std::vector<L>{L::Login_Message_Resp_INVALID_TOKEN});

  client->GetBattleServerAddress("no-such-session");
  std::unique_ptr<Result> noSession = Await();
  ASSERT_TRUE(noSession);
  EXPECT_EQ(noSession->LastOperation, Operation::GetBattleServerAddress);
  EXPECT_EQ(noSession->GetFirstError(), L::Login_Message_Resp_SESSION_TIMEOUT);
}

TEST_F(LoginClientTest, EveryKindOfFailureCarriesAnErrorToShow) {
  struct Case {
    const char* name;
    StandInReply reply;
    std::vector<L> errors;
  };
  // All cases make the same call, so only the reply decides the text. Empty, truncated and
  // malformed XML each have their own text. Codes are collected from more than one errors element,
  // whatever the child tag is called, and match in either case. A trailing line break in a
  // plain-text body does no harm, but a line break before the first error element gives the
  // unknown error although not_active is a known code.
  const Case cases[] = {
      {"plain-text error body",
       StandInReply::Text(401, "INVALID_TOKEN\n"),
       {L::Login_Message_Resp_INVALID_TOKEN}},
      {"wrong state",
       StandInReply::Xml(409, "<errors><error>wrong_state</error></errors>"),
       {L::ACCOUNT_ALREADY_VERIFIED}},
      {"code without a text",
       StandInReply::Xml(400, "<errors><error>never_heard_of</error></errors>"),
       {L::Login_Message_UnknownError}},
      {"two codes, case ignored",
       StandInReply::Xml(
           400,
           "<response><errors><error>NOT_ACTIVE</error></errors><errors><e>too_many_attempts</e>"
           "</errors></response>"),
       {L::Login_Message_Resp_not_active, L::Login_Message_Resp_too_many_attempts}},
      {"error status without a body", StandInReply::Text(503, ""), {L::Login_Message_UnknownError}},
      {"code after a line break",
       StandInReply::Xml(400, "<errors>\n<error>not_active</error></errors>"),
       {L::Login_Message_UnknownError}},
      {"empty reply", StandInReply::Xml(200, ""), {L::Login_Message_Resp_EmptyXmlDocument}},
      {"truncated reply",
       StandInReply::Xml(200, "<response><REALM_BOX>r"),
       {L::Login_Message_Resp_InvalidXmlDocument}},
      {"malformed reply",
       StandInReply::Xml(200, "<response></wrong>"),
       {L::Login_Message_Resp_GeneralXmlError}},
      {"reply without the address", StandInReply::Xml(200, "<response/>"), {L::Login_Message_UnknownError}},
      {"connection closed", StandInReply::Closed(), {L::OFFLINE_CHECK_CONNECTION}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scripted reply answers the next request in place of the server's own, so it must be
    // queued before the call. The session "s" therefore does not need to exist.
    server->QueueReply(c.reply);
    client->GetRealmServerAddress("s");
    std::unique_ptr<Result> result = Await();
    ASSERT_TRUE(result);
    // Each of these failures has the code Unknown, even a closed connection; what distinguishes
    // them is the list of messages.
    EXPECT_EQ(result->Result, Code::Unknown);
    EXPECT_EQ(result->LastOperation, Operation::GetRealmServerAddress);
    EXPECT_FALSE(result->ReturnValue);
    EXPECT_EQ(result->GetErrorMessages(), c.errors);
  }
}

TEST_F(LoginClientTest, RepliesThatLackWhatTheRequestNeedsFail) {
  struct Case {
    const char* name;
    std::string reply;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*call)(Client&);
    Operation operation;
    std::vector<L> errors;
  };
  // Each reply is well-formed XML that lacks or contradicts something its request needs. In the
  // first, the tag A has both session 1 and session 2, so neither can be chosen. Missing login
  // tokens give the general XML error, while the other gaps give the unknown error.
  const Case cases[] = {
      {"alternative tag twice",
       "<response><SESSION>s</SESSION><ALTERNATIVE_SESSIONS><TAG>A</TAG><SESSION>1</SESSION></"
       "ALTERNATIVE_SESSIONS>"
       "<ALTERNATIVE_SESSIONS><TAG>A</TAG><SESSION>2</SESSION></ALTERNATIVE_SESSIONS></response>",
       [](Client& c) { c.RefreshSession("s"); },
       Operation::RefreshSession,
       {L::Login_Message_UnknownError}},
      {"a session reply that is no response",
       "<reply><SESSION>s</SESSION></reply>",
       [](Client& c) { c.ContinueTrial("g"); },
       Operation::ContinueTrial,
       {L::Login_Message_UnknownError}},
      {"a trial reply without its user name",
       "<response><SERVICE_BOX>a</SERVICE_BOX><SESSION>s</SESSION></response>",
       [](Client& c) { c.StartTrial(); },
       Operation::StartTrial,
       {L::Login_Message_UnknownError}},
      {"login tokens missing",
       "<response><access_token>a</access_token></response>",
       [](Client& c) { c.Login(AccountDetails("a@b.c", "p", false), false); },
       Operation::Login,
       {L::Login_Message_Resp_GeneralXmlError}},
      {"an expiry that is no number",
       "<r><access_token>a</access_token><refresh_token>r</refresh_token><expires_in_access>soon</"
       "expires_in_access>"
       "<expires_in_refresh>1</expires_in_refresh></r>",
       [](Client& c) { c.Login(AccountDetails("a@b.c", "p", false), false); },
       Operation::Login,
       {L::Login_Message_UnknownError}},
      {"a link reply without the realm",
       "<response/>",
       [](Client& c) { c.RegisterAndLink(Operation::Register, "s", "a@b.c", "p", false); },
       Operation::Register,
       {L::Login_Message_UnknownError}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The status is 200 throughout, so the failure has to come from reading the content and not
    // from the HTTP layer.
    server->QueueReply(StandInReply::Xml(200, c.reply));
    c.call(*client);
    std::unique_ptr<Result> result = Await();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Result, Code::Unknown);
    EXPECT_EQ(result->LastOperation, c.operation);
    EXPECT_EQ(result->GetErrorMessages(), c.errors);
  }
  // A refresh without a stored session fails like any refused refresh.
  client->RefreshSession(ClientProfile::LastSession());
  std::unique_ptr<Result> nothingStored = Await();
  ASSERT_TRUE(nothingStored);
  EXPECT_EQ(nothingStored->LastOperation, Operation::RefreshSession);
  // The text differs from that of a stale session, which reports SESSION_TIMEOUT.
  EXPECT_EQ(nothingStored->GetErrorMessages(), std::vector<L>{L::Login_Message_UnknownError});
}

TEST_F(LoginClientTest, AServerThatStaysSilentForTenSecondsIsATimeout) {
  // The client's own settings: the ten-second request timeout.
  Client::Settings settings;
  settings.LoginServerAddress = server->LoginServerAddress();
  settings.Http = http;
  // RequestTimeoutMs is left alone above, so this checks the default that comes with Settings. The
  // timing below makes sense only if it holds.
  ASSERT_EQ(settings.RequestTimeoutMs, 10000);
  Client patient(std::move(settings));
  server->QueueReply(StandInReply::Stalled());
  const auto start = std::chrono::steady_clock::now();
  patient.StartTrial();
  // The default patience of ten seconds would run out at about the moment the request does, so the
  // wait is given 30 seconds.
  std::unique_ptr<Result> result = Await(patient, std::chrono::seconds(30));
  ASSERT_TRUE(result);
  // The lower bound shows that the client did not give up early; 100 ms are allowed for timer
  // inaccuracy.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(9900));
  // Silence has its own code, whereas the other failures tested here are Unknown.
  EXPECT_EQ(result->Result, Code::TimeOut);
  EXPECT_EQ(result->LastOperation, Operation::StartTrial);
  EXPECT_EQ(result->GetErrorMessages(), std::vector<L>{L::Login_Message_Timeout});
}

TEST_F(LoginClientTest, AServerTheClientDoesNotTrustIsOffline) {
  // The default trust does not include the fixture's test authority, so the TLS handshake fails.
  auto stranger =
      std::make_shared<engine::net::HttpClient>(engine::net::TlsContext::create(engine::net::TlsTrust{}), 1);
  Client::Settings settings;
  settings.LoginServerAddress = server->LoginServerAddress();
  settings.Http = stranger;
  Client untrusting(std::move(settings));
  untrusting.StartTrial();
  std::unique_ptr<Result> result = Await(untrusting);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->GetErrorMessages(), std::vector<L>{L::OFFLINE_CHECK_CONNECTION});
  // The connection fails before any HTTP is sent, so the server has no request on record. The user
  // sees the same text as for a closed connection.
  EXPECT_TRUE(server->Requests().empty());
}

TEST_F(LoginClientTest, ResendingTheActivationMail) {
  server->AddAccount({"sleeper@example.org", "secret1", "guid-2", "42", false});
  server->AddAccount({"active@example.org", "secret1", "guid-3", "43", true});
  client->ResendActivationEmail("Sleeper@Example.org");
  std::unique_ptr<Result> sent = Await();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->Result, Code::Success);
  EXPECT_EQ(sent->LastOperation, Operation::ResendActivationEmail);
  // ReturnValue is compared as an optional, so a missing value fails the check instead of being
  // dereferenced.
  EXPECT_EQ(sent->ReturnValue, "success");
  EXPECT_EQ(server->ActivationMails(), std::vector<std::string>{"sleeper@example.org"});
  // The address typed in mixed case reaches the server in lower case, with "@" escaped as %40 in
  // the path.
  EXPECT_EQ(server->Requests().back().Target, "/auth/resend_activation/sleeper%40example.org");

  // An error reply is an error, not a sent mail.
  client->ResendActivationEmail("active@example.org");
  std::unique_ptr<Result> verified = Await();
  ASSERT_TRUE(verified);
  EXPECT_EQ(verified->Result, Code::Unknown);
  EXPECT_EQ(verified->LastOperation, Operation::ResendActivationEmail);
  EXPECT_EQ(verified->GetErrorMessages(), std::vector<L>{L::ACCOUNT_ALREADY_VERIFIED});
  client->ResendActivationEmail("nobody@example.org");
  std::unique_ptr<Result> unknown = Await();
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->GetFirstError(), L::Login_Message_Resp_NOT_FOUND);
  // The count is still one, so neither of the two refused requests sent a mail.
  EXPECT_EQ(server->ActivationMails().size(), 1u);
}

TEST_F(LoginClientTest, AGuestRegistersOrLogsInAndKeepsItsRealm) {
  const std::string realm = server->AddGuest("guest-x");
  // The session belongs to the guest's realm, which is how the server knows which realm to link to
  // the new account.
  const std::string session = server->IssueSession(realm);
  // The password is sent as typed: "|" and a text that would end a CDATA section.
  const std::string password = "my|pass]]>word";
  client->RegisterAndLink(Operation::Register, session, "new@example.org", password, true);
  std::unique_ptr<Result> registered = Await();
  ASSERT_TRUE(registered);
  EXPECT_EQ(registered->Result, Code::Success);
  // The operation passed in is reported only on failure. A call made with Register ends as Link
  // when it succeeds, and the return value is then the realm, here the guest's own.
  EXPECT_EQ(registered->LastOperation, Operation::Link);
  EXPECT_EQ(*registered->ReturnValue, realm);
  EXPECT_EQ(server->LinkedRealm("new@example.org"), realm);
  const test_support::StandInRequest post = server->Requests().back();
  EXPECT_EQ(post.Method, "POST");
  EXPECT_EQ(post.Target, "/vellmoor_login/register_link");
  // This request escapes the password as element text, so "]]>" becomes "]]&gt;" and "|" stays as
  // it is. The account login wraps it in a CDATA section instead.
  EXPECT_NE(post.Body.find("<password>my|pass]]&gt;word</password>"), std::string::npos);
  EXPECT_NE(post.Body.find("<accepts_marketing>True</accepts_marketing>"), std::string::npos);
  // Linking posts go out without this header, although the address request in a later test does
  // send one.
  EXPECT_FALSE(post.HasHeader("User-Agent"));

  // The address now has an account, so a second registration is refused and keeps the operation
  // Register.
  client->RegisterAndLink(Operation::Register, session, "new@example.org", password, false);
  std::unique_ptr<Result> taken = Await();
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->LastOperation, Operation::Register);
  EXPECT_EQ(taken->GetFirstError(), L::Login_Message_Resp_user_exists);

  // "my|pass" is the password up to its "]]>". If registration had cut the password there, this
  // login would succeed.
  client->LoginAndLink(Operation::Login, session, "new@example.org", "my|pass", false);
  std::unique_ptr<Result> wrong = Await();
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->LastOperation, Operation::Login);
  EXPECT_EQ(wrong->GetFirstError(), L::Login_Message_Resp_BadCredentials);
  client->LoginAndLink(Operation::Login, session, "new@example.org", password, false);
  std::unique_ptr<Result> linked = Await();
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->LastOperation, Operation::Link);
  ExpectNotLogged(session);
  // As the start of the password, this finds both the full text and a shortened one in the log.
  ExpectNotLogged("my|pass");
}

TEST_F(LoginClientTest, EachResultIsHandedOutOnceAndTheLanguageIsAnnounced) {
  ZarizadirEzoder::ProfileLoginAccount account;
  ZarizadirEzoder::ClientServices::Get().Account.Use(account);
  ClientProfile::SetLanguage(ZarizadirEzoder::Language::French);
  // Update returns null while nothing is pending, so a caller can poll it freely.
  EXPECT_FALSE(client->Update());
  client->GetBattleServerAddress(server->IssueSession("1"));
  std::unique_ptr<Result> result = Await();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->Result, Code::Success);
  // The result was moved out by Await; a second poll must not deliver it again.
  EXPECT_FALSE(client->Update());
  ASSERT_EQ(server->Requests().size(), 1u);
  // The chosen language comes first with q=1, and English follows as the fallback with q=0.5.
  EXPECT_EQ(server->Requests()[0].Header("Accept-Language"), "fr;q=1,en;q=0.5");
  EXPECT_EQ(server->Requests()[0].Header("User-Agent"), "Tarvo Zidizadir Client");
  EXPECT_EQ(server->Requests()[0].Header("Accept"), "application/xml");
}

TEST_F(LoginClientTest, AClientGoneBeforeItsAnswerDropsIt) {
  server->QueueReply(StandInReply::Stalled());
  // The stalled reply keeps the request open until its timeout; 300 ms keeps the test short
  // compared with the default of ten seconds.
  std::unique_ptr<Client> shortLived = MakeClient(300);
  shortLived->StartTrial();
  // Destroys the client while its request is still waiting for the answer.
  shortLived.reset();
  // The worker finishes into the state it shares with nobody any more.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  // The fixture's client uses the same HTTP client, so its success shows that the abandoned
  // request left the shared part usable and that its late outcome did not land here.
  client->StartTrial();
  std::unique_ptr<Result> result = Await();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->Result, Code::Success);
}

}  // namespace
}  // namespace account_test
