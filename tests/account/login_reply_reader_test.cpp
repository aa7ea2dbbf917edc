// Reading the services' XML replies and error bodies.
#include <gtest/gtest.h>

#include "account/login/LoginReplyReader.h"
#include "base/FormatError.h"

namespace {

using ZarizadirEzoder::XmlReplyError;
using ZarizadirEzoder::XmlReplyFailure;
namespace reader = ZarizadirEzoder::LoginReplyReader;
using Strings = std::vector<std::string>;

// Feeds the reply to LinkRealmId and hands back the Kind of the XmlReplyError it throws; the realm
// id itself is dropped. An exception of another type passes through to the calling test.
XmlReplyFailure FailureOf(const std::string& reply) {
  try {
    reader::LinkRealmId(reply);
  } catch (const XmlReplyError& e) {
    return e.Kind;
  }
  // A reply that parses is recorded as a failure here, so the Malformed returned below cannot let
  // a case that expects Malformed pass.
  ADD_FAILURE() << "no XML failure for " << reply;
  return XmlReplyFailure::Malformed;
}

TEST(LoginReplyReader, TrialLinesComeFromTheFirstElementsAnywhere) {
  // Two of the elements sit one level deeper and are still found. SESSION occurs twice and the
  // first one counts. Values are trimmed, and an equals sign inside a value stays, as in "g=1".
  EXPECT_EQ(reader::TrialLines("<response><a><SERVICE_BOX> svc:1 </SERVICE_BOX><SESSION>s</SESSION></a>"
                               "<SAVE_TRIAL_USERNAME>g=1</SAVE_TRIAL_USERNAME><REALMID>7</REALMID>"
                               "<SESSION>second</SESSION></response>"),
            "SERVICE_BOX=svc:1\nSESSION=s\nSAVE_TRIAL_USERNAME=g=1\nREALMID=7\n");
  // SAVE_TRIAL_USERNAME is missing: an incomplete trial reply throws instead of giving a line with
  // an empty value.
  EXPECT_THROW(
      reader::TrialLines("<response><SERVICE_BOX>s</SERVICE_BOX><SESSION>s</SESSION><REALMID>7</REALMID>"
                         "</response>"),
      FormatError);
}

TEST(LoginReplyReader, ResponseLinesTakeTheChildrenInOrderThenTheAlternativeSessions) {
  const std::string reply =
      "<response>\n <GUID> g-1 </GUID>\n <SESSION>s-1</SESSION>\n <REALM_BOX>r:1</REALM_BOX>\n"
      " <ALTERNATIVE_SESSIONS><TAG>MAIN</TAG><SESSION> s-1 </SESSION></ALTERNATIVE_SESSIONS>\n"
      " <ALTERNATIVE_SESSIONS><TAG>Old</TAG><TAG>Outpost</TAG><SESSION>s-2</SESSION></ALTERNATIVE_SESSIONS>\n"
      " <ALTERNATIVE_SESSIONS><TAG>NoSession</TAG></ALTERNATIVE_SESSIONS>\n"
      "</response>";
  // The lines follow the list of names, not the reply, where GUID comes first. A listed name
  // without an element gives an empty value. The last of several tags names an alternative session
  // (Outpost, not Old), its value keeps its spaces, and a group without a session adds no line.
  EXPECT_EQ(reader::ResponseLines(reply, {"REALM_BOX", "SESSION", "REALMID", "GUID"}),
            "REALM_BOX=r:1\nSESSION=s-1\nREALMID=\nGUID=g-1\nMAIN_SESSION= s-1 \nOutpost_SESSION=s-2\n");
  // Both groups are tagged A and would give two A_SESSION lines, so the whole reply is rejected.
  EXPECT_THROW(
      reader::ResponseLines("<response><ALTERNATIVE_SESSIONS><TAG>A</TAG><SESSION>1</SESSION>"
                            "</ALTERNATIVE_SESSIONS><ALTERNATIVE_SESSIONS><TAG>A</TAG><SESSION>2</SESSION>"
                            "</ALTERNATIVE_SESSIONS></response>",
                            {"SESSION"}),
      FormatError);
  EXPECT_THROW(reader::ResponseLines("<reply><SESSION>s</SESSION></reply>", {"SESSION"}), FormatError);
}

TEST(LoginReplyReader, AddressAndLinkReplies) {
  EXPECT_EQ(reader::AddressLine("<response><x><BATTLE_BOX> b:7 </BATTLE_BOX></x></response>", "BATTLE_BOX"),
            "BATTLE_BOX=b:7");
  EXPECT_THROW(reader::AddressLine("<response><REALM_BOX>r</REALM_BOX></response>", "BATTLE_BOX"),
               FormatError);
  // Unlike AddressLine, LinkRealmId leaves the spaces around the value.
  EXPECT_EQ(reader::LinkRealmId("<response><REALMID> 12 </REALMID></response>"), " 12 ");
}

TEST(LoginReplyReader, AccountLoginNeedsAllFourElementsAndWholeNumbers) {
  // The root's name and the nesting do not matter here. The token is trimmed, and the lifetimes
  // may carry spaces or a plus sign.
  reader::AccountTokens tokens = reader::AccountLogin(
      "<r><a><access_token> at </access_token></a><refresh_token>rt</refresh_token>"
      "<b><expires_in_access> 60 </expires_in_access><expires_in_refresh>+120</expires_in_refresh></b></r>");
  EXPECT_EQ(tokens.AccessToken, "at");
  EXPECT_EQ(tokens.RefreshToken, "rt");
  EXPECT_EQ(tokens.AccessExpiresIn, 60);
  EXPECT_EQ(tokens.RefreshExpiresIn, 120);
  try {
    reader::AccountLogin("<r><access_token>a</access_token></r>");
    ADD_FAILURE();
  } catch (const XmlReplyError& e) {
    EXPECT_EQ(e.Kind, XmlReplyFailure::Malformed);
    EXPECT_STREQ(e.what(),
                 "Some of the required nodes (access_token, refresh_token, expires_in_access, "
                 "expires_in_refresh) were not found");
  }
  // The refresh lifetime is a valid 1, so the access lifetime is what varies: a word, nothing, a
  // fraction, and a number above the 32-bit limit of 2147483647.
  for (const char* seconds : {"soon", "", "1.5", "99999999999"})
    EXPECT_THROW(
        reader::AccountLogin(std::string("<r><access_token/><refresh_token/><expires_in_access>") + seconds +
                             "</expires_in_access><expires_in_refresh>1</expires_in_refresh></r>"),
        FormatError)
        << seconds;
}

TEST(LoginReplyReader, XmlFailuresAreToldApart) {
  EXPECT_EQ(FailureOf(""), XmlReplyFailure::Empty);
  EXPECT_EQ(FailureOf(" \r\n "), XmlReplyFailure::Empty);
  // Input that ends inside an open element or an unfinished tag is Truncated. A wrong end tag,
  // bare text or a second root is Malformed.
  EXPECT_EQ(FailureOf("<response><REALMID>1"), XmlReplyFailure::Truncated);
  EXPECT_EQ(FailureOf("<response"), XmlReplyFailure::Truncated);
  EXPECT_EQ(FailureOf("<a></b>"), XmlReplyFailure::Malformed);
  EXPECT_EQ(FailureOf("INVALID_TOKEN"), XmlReplyFailure::Malformed);
  EXPECT_EQ(FailureOf("<a/><b/>"), XmlReplyFailure::Malformed);
}

TEST(LoginReplyReader, ErrorCodesFollowARunOfStartTagsThroughErrors) {
  // A code is the text reached from errors through start tags alone. The line break after <errors>
  // ends such a run, so "hidden" is not taken, and neither is "second", which follows an end tag.
  // Text that is no XML is a code itself; a body that breaks off later adds its full text after
  // the codes already found.
  const std::pair<const char*, Strings> cases[] = {
      {"<response><errors><error>not_active</error></errors></response>", {"not_active"}},
      {"<?xml version=\"1.0\"?><errors><e> BADCREDENTIALS </e><e>second</e></errors>", {"BADCREDENTIALS"}},
      {"<errors>\n<error>hidden</error></errors>", {}},
      {"<response><message>not a code</message></response>", {}},
      {"<a><errors><x><y>deep</y></x></errors><errors><z>two</z></errors></a>", {"deep", "two"}},
      {"INVALID_TOKEN\n", {"INVALID_TOKEN"}},
      {"<errors><error>first</error></errors><broken",
       {"first", "<errors><error>first</error></errors><broken"}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& [body, codes] : cases) EXPECT_EQ(reader::ErrorCodes(body), codes) << body;
}

TEST(LoginReplyReader, RepliesAreDecodedByTheirByteOrderMark) {
  using namespace std::string_literals;
  EXPECT_EQ(reader::DecodeReplyText("\xEF\xBB\xBF<a/>"), "<a/>");
  // The s suffix keeps the zero bytes, which would otherwise end the literal.
  EXPECT_EQ(reader::DecodeReplyText("\xFF\xFE<\0a\0/\0>\0\xE9\0"s), "<a/>\xC3\xA9");
  // A surrogate pair: D83D DE00 is U+1F600, four bytes in UTF-8.
  EXPECT_EQ(reader::DecodeReplyText("\xFE\xFF\0<\0a\0/\0>\xD8\x3D\xDE\x00"s), "<a/>\xF0\x9F\x98\x80");
  // This mark begins with the two bytes of the UTF-16 one, so the longer mark has to be tried
  // first.
  EXPECT_EQ(reader::DecodeReplyText("\xFF\xFE\0\0<\0\0\0"s), "<");
  EXPECT_EQ(reader::DecodeReplyText("\0\0\xFE\xFF\0\0\0<"s), "<");
  // Without a mark the text is read as UTF-8, and a byte that is invalid there becomes U+FFFD.
  EXPECT_EQ(reader::DecodeReplyText("ok\xFF"), "ok\xEF\xBF\xBD");
  EXPECT_EQ(reader::DecodeReplyText(std::string(reader::MaxReplyBytes + 10, 'x')).size(),
            reader::MaxReplyBytes);
}

}  // namespace
