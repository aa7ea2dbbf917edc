// The terms client against the terms service stand-in: its requests (paths,
// headers, bodies), its readings of replies, its failures, and its own TLS
// trust.
#include <gtest/gtest.h>

#include "tests/legal/legal_fixture.h"

namespace legal_test {
namespace {

struct Fetched {
  bool called = false;
  bool success = false;
  std::vector<LegalDocument> documents;
};

Fetched ForUser(TnCClient& client, const std::string& user) {
  Fetched out;
  client.GetLatestTnCForUser(user, [&out](bool success, const std::vector<LegalDocument>& documents) {
    out.called = true;
    out.success = success;
    out.documents = documents;
  });
  return out;
}

class TnCClientTest : public ::testing::Test {
 protected:
  TermsService terms;
};

TEST_F(TnCClientTest, FetchForUserSendsTheHeadersAndGetsThePendingDocuments) {
  auto client = terms.MakeClient();
  Fetched got = ForUser(*client, "player-1");
  ASSERT_TRUE(got.called);  // before the call returned
  ASSERT_TRUE(got.success);
  ASSERT_EQ(got.documents.size(), 3u);
  EXPECT_EQ(got.documents[0].Type(), TermsOfServiceSelectionType::PrivacyPolicy);
  EXPECT_EQ(got.documents[0].ID, "priv-1");
  EXPECT_EQ(got.documents[0].Url, "https://legal.stand-in/privacy/1");

  const auto requests = terms.server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Method, "GET");
  EXPECT_EQ(requests[0].Target, "/tnc/retrieve/sorvel/player-1/en");
  EXPECT_EQ(requests[0].Header("Accept"), "text/xml");
  EXPECT_EQ(requests[0].Header("Content-Type"), "text/xml");
  EXPECT_EQ(requests[0].Header("User-Agent"), "Tarvo Zidizadir Client");
}

TEST_F(TnCClientTest, TheUserIdIsOnePercentEncodedPathSegment) {
  // An e-mail with a slash, a blank and a query mark would otherwise cut
  // the path or start a query.
  EXPECT_EQ(MorbekTnCClient::UserRequestPath("a b/c?d@e.fr", "fr"), "/tnc/retrieve/sorvel/a%20b%2Fc%3Fd%40e.fr/fr");
  EXPECT_EQ(MorbekTnCClient::UserRequestPath("Zoë", "de"), "/tnc/retrieve/sorvel/Zo%C3%AB/de");
  auto client = terms.MakeClient();
  const std::string user = "odd/user name?x=1";
  client->AcceptLegalDocument(user, ForUser(*client, user).documents.at(0));
  // The service read the whole id back: the accepted document is no longer pending.
  EXPECT_EQ(terms.server.PendingFor(user).size(), 2u);
  EXPECT_EQ(ForUser(*client, user).documents.size(), 2u);
}

TEST_F(TnCClientTest, FetchForClientGetsEveryCurrentDocument) {
  auto client = terms.MakeClient();
  client->AcceptLegalDocument("someone", ForUser(*client, "someone").documents.at(0));
  Fetched got;
  client->GetLatestTnCForClient([&got](bool success, const std::vector<LegalDocument>& documents) {
    got = {true, success, documents};
  });
  EXPECT_TRUE(got.success);
  EXPECT_EQ(got.documents.size(), 3u);
  EXPECT_EQ(terms.server.Requests().back().Target, "/tnc/retrieve-latest/sorvel/en");
}

TEST_F(TnCClientTest, AcceptPostsTheIdsWithXmlEntities) {
  EXPECT_EQ(MorbekTnCClient::AcceptBody("a<b>&\"'", "d&1"),
            "<request><user_id>a&lt;b&gt;&amp;&quot;&apos;</user_id><document_id>d&amp;1</document_id>"
            "<source>sorvel</source></request>");
  auto client = terms.MakeClient();
  LegalDocument document;
  document.ID = "priv-1";
  client->AcceptLegalDocument("x</user_id><user_id>y", document);
  const auto requests = terms.server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Method, "POST");
  EXPECT_EQ(requests[0].Target, "/tnc/accept");
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/xml");
  EXPECT_EQ(requests[0].Header("Accept"), "application/xml");
  const auto accepted = terms.server.Acceptances();
  ASSERT_EQ(accepted.size(), 1u);
  EXPECT_EQ(accepted[0].UserId, "x</user_id><user_id>y");
  EXPECT_EQ(accepted[0].DocumentId, "priv-1");
  EXPECT_EQ(accepted[0].Source, "sorvel");
}

TEST_F(TnCClientTest, EveryKindOfFailedFetchReportsFailureWithoutDocuments) {
  const struct {
    const char* name;
    test_support::StandInReply reply;
  } cases[] = {
      {"error status", test_support::StandInReply::Xml(500, test_support::TermsServiceStandIn::DocumentListXml({}))},
      {"not found", test_support::StandInReply::Text(404, "gone")},
      {"broken XML", test_support::StandInReply::Xml(200, "<documents><document><document_id>")},
      {"empty body", test_support::StandInReply::Xml(200, "")},
      {"closed connection", test_support::StandInReply::Closed()},
      {"silence past the timeout", test_support::StandInReply::Stalled()},
  };
  auto client = terms.MakeClient(300);
  for (const auto& c : cases) {
    terms.server.QueueReply(c.reply);
    Fetched got = ForUser(*client, "u");
    EXPECT_TRUE(got.called) << c.name;
    EXPECT_FALSE(got.success) << c.name;
    EXPECT_TRUE(got.documents.empty()) << c.name;
  }
}

TEST_F(TnCClientTest, AcceptFailuresAreSilent) {
  auto client = terms.MakeClient(300);
  terms.server.QueueReply(test_support::StandInReply::Closed());
  LegalDocument document;
  document.ID = "priv-1";
  client->AcceptLegalDocument("u", document);  // no throw, no report
  EXPECT_TRUE(terms.server.Acceptances().empty());
}

TEST_F(TnCClientTest, EachClientHasItsOwnTrust) {
  // A client that does not know the stand-in's authority is refused, and
  // that changes nothing for a client that does (nothing is process-wide).
  MorbekTnCClient::Settings strangers;
  strangers.BaseAddress = terms.server.BaseAddress();
  engine::net::TlsTrust none;
  none.use_system_store = false;
  none.extra_anchors_pem.push_back(test_support::TestCertificateAuthority("Other Authority").ca_pem());
  strangers.Trust = engine::net::TlsContext::create(none);
  strangers.LanguageCode = "en";
  MorbekTnCClient stranger(strangers);
  auto trusted = terms.MakeClient();
  EXPECT_FALSE(ForUser(stranger, "u").success);
  EXPECT_TRUE(ForUser(*trusted, "u").success);
  EXPECT_FALSE(ForUser(stranger, "u").success);
}

TEST_F(TnCClientTest, AClientWithoutAnAddressFailsEveryFetch) {
  MorbekTnCClient::Settings settings;
  settings.Trust = terms.server.ClientTrust();
  MorbekTnCClient client(settings);
  Fetched got = ForUser(client, "u");
  EXPECT_TRUE(got.called);
  EXPECT_FALSE(got.success);
  EXPECT_TRUE(terms.server.Requests().empty());
}

}  // namespace
}  // namespace legal_test
