// The legal service base: the mapping of a check's reply onto the policy
// records, what an update accepts, the refusals without a user, and the
// country table.
#include <gtest/gtest.h>

#include "account/legal/LegalServiceVinx.h"
#include "engine/testing/world.h"
#include "tests/legal/legal_fixture.h"

namespace legal_test {

// A base with a user of the test's choice.
class TestLegalService : public LegalServiceVinx {
 public:
  std::string User = "player";
  std::string UserID() override { return User; }
  std::string ISO2Country() override { return "GB"; }
};

}  // namespace legal_test

ENGINE_COMPONENT(legal_test::TestLegalService, "TestLegalService", engine::Behaviour);

namespace legal_test {
namespace {

// A terms client that answers from the test's documents and records accepts.
class ScriptedTnCClient : public TnCClient {
 public:
  bool Succeed = true;
  std::vector<LegalDocument> Documents;
  std::vector<std::pair<std::string, std::string>> Accepted;  // user, document id
  int Fetches = 0;

  void AcceptLegalDocument(const std::string& userId, const LegalDocument& document) override {
    Accepted.emplace_back(userId, document.ID);
  }
  void GetLatestTnCForUser(const std::string&, TncRequestCallback callback) override {
    ++Fetches;
    callback(Succeed, Succeed ? Documents : std::vector<LegalDocument>{});
  }
  void GetLatestTnCForClient(TncRequestCallback callback) override { callback(Succeed, Documents); }
};

LegalDocument Document(std::string id, std::string type, std::string version, std::string url) {
  LegalDocument d;
  d.ID = std::move(id);
  d.DocumentType = std::move(type);
  d.Version = std::move(version);
  d.Url = std::move(url);
  return d;
}

struct Reported {
  int calls = 0;
  bool success = false;
  bool hadList = false;
  std::vector<PolicyData> policies;
};

class LegalServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client = std::make_shared<ScriptedTnCClient>();
    TnCClient::SetFactory([this] { return client; });
    service = &engine::SceneObject::create("Legal").add_component<TestLegalService>();
  }
  void TearDown() override { TnCClient::SetFactory(nullptr); }

  Reported Check() {
    Reported out;
    service->CheckPolicies([&out](bool success, const std::vector<PolicyData>* policies) {
      ++out.calls;
      out.success = success;
      out.hadList = policies != nullptr;
      if (policies) out.policies = *policies;
    });
    return out;
  }

  engine::testing::World world;
  std::shared_ptr<ScriptedTnCClient> client;
  TestLegalService* service = nullptr;
};

TEST_F(LegalServiceTest, APendingPrivacyDocumentMarksThePolicyToAccept) {
  const struct {
    const char* name;
    std::vector<LegalDocument> documents;
    bool accepted;
    std::string url;
    int32_t version;
  } cases[] = {
      {"no privacy document: nothing pending", {Document("t", "ONDEK_TOS", "4", "https://t")}, true, "", 0},
      {"version 3", {Document("p", "ONDEK_PRIV", "3", "https://p")}, false, "https://p", 3},
      {"a decimal version is truncated", {Document("p", "DRAVIK_PRIV", "7.9", "https://p")}, false, "https://p", 7},
      {"the first privacy document decides",
       {Document("e", "SORVEL_EULA", "9", "https://e"), Document("p1", "ONDEK_PRIV", "2", "https://p1"),
        Document("p2", "ONDEK_PRIV", "5", "https://p2")},
       false,
       "https://p1",
       2},
  };
  for (const auto& c : cases) {
    client->Documents = c.documents;
    Reported got = Check();
    ASSERT_EQ(got.calls, 1) << c.name;
    EXPECT_TRUE(got.success) << c.name;
    ASSERT_EQ(got.policies.size(), 1u) << c.name;
    EXPECT_EQ(got.policies[0].PolicyAccepted, c.accepted) << c.name;
    EXPECT_EQ(got.policies[0].PolicyURL, c.url) << c.name;
    EXPECT_EQ(got.policies[0].PolicyVersion, c.version) << c.name;
    EXPECT_EQ(got.policies[0].PolicyID, "privacy-policy") << c.name;
    EXPECT_EQ(service->State, LegalServiceState::CheckedPolicies) << c.name;
  }
}

TEST_F(LegalServiceTest, APrivacyDocumentWithoutAddressOrVersionIsNoConsent) {
  // Such a document cannot be shown or recorded; the check reports failure
  // rather than counting it as accepted, even when a later one is complete.
  const std::vector<std::vector<LegalDocument>> replies = {
      {Document("p", "ONDEK_PRIV", "3", "")},
      {Document("p", "ONDEK_PRIV", "", "https://p"), Document("q", "ONDEK_PRIV", "4", "https://q")},
      {Document("p", "ONDEK_PRIV", "three", "https://p")},
      {Document("p", "ONDEK_PRIV", "99999999999", "https://p")},
  };
  for (const auto& documents : replies) {
    client->Documents = documents;
    Reported got = Check();
    EXPECT_EQ(got.calls, 1);
    EXPECT_FALSE(got.success);
    EXPECT_FALSE(got.hadList);
    EXPECT_EQ(service->State, LegalServiceState::CheckingPolicies);
    EXPECT_TRUE(service->LastCheckDocuments().empty());
  }
}

TEST_F(LegalServiceTest, AFailedRequestReportsNoListAndLeavesTheStateChecking) {
  client->Succeed = false;
  Reported got = Check();
  EXPECT_EQ(got.calls, 1);
  EXPECT_FALSE(got.success);
  EXPECT_FALSE(got.hadList);
  EXPECT_EQ(service->State, LegalServiceState::CheckingPolicies);
}

TEST_F(LegalServiceTest, WithoutAUserNothingIsAskedAndBothOperationsRefuse) {
  service->User.clear();
  Reported got = Check();
  EXPECT_EQ(got.calls, 1);
  EXPECT_FALSE(got.success);
  EXPECT_EQ(service->State, LegalServiceState::CheckedPolicies);
  EXPECT_EQ(client->Fetches, 0);
  std::vector<PolicyData> policies(1);
  int updates = 0;
  bool result = true;
  service->UpdatePolicies(&policies, [&](bool ok) { ++updates, result = ok; });
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(result);
  EXPECT_EQ(service->State, LegalServiceState::UpdatedPolicies);
}

TEST_F(LegalServiceTest, AnUpdateAcceptsOnlyWhatThePlayerWasShownAndAcknowledged) {
  client->Documents = {Document("priv-2", "ONDEK_PRIV", "2", "https://p2"),
                       Document("tos-2", "ONDEK_TOS", "2", "https://t2"),
                       Document("eula-2", "SORVEL_EULA", "2", "https://e2"),
                       Document("priv-old", "DRAVIK_PRIV", "1", "https://p1"),
                       Document("eula-nourl", "DRAVIK_EULA", "2", ""),
                       Document("odd", "OTHER", "1", "https://o")};
  Reported checked = Check();
  ASSERT_TRUE(checked.success);
  using K = TermsOfServiceSelectionType;
  const struct {
    const char* name;
    std::vector<K> acknowledged;
    std::vector<std::string> accepted;
  } cases[] = {
      {"privacy row only", {K::PrivacyPolicy}, {"priv-2"}},
      {"privacy and licence rows", {K::PrivacyPolicy, K::EndUserLicenseAgreement}, {"priv-2", "eula-2"}},
  };
  for (const auto& c : cases) {
    client->Accepted.clear();
    int calls = 0;
    bool ok = false;
    service->UpdatePolicies(&checked.policies, [&](bool succeeded) { ++calls, ok = succeeded; }, c.acknowledged);
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_TRUE(ok) << c.name;
    std::vector<std::string> ids;
    for (const auto& [user, id] : client->Accepted) {
      EXPECT_EQ(user, "player");
      ids.push_back(id);
    }
    EXPECT_EQ(ids, c.accepted) << c.name;
    EXPECT_EQ(service->State, LegalServiceState::UpdatedPolicies) << c.name;
  }
}

TEST_F(LegalServiceTest, AnUpdateWithoutAListIsRefused) {
  int calls = 0;
  bool ok = true;
  std::vector<PolicyData> empty;
  service->UpdatePolicies(&empty, [&](bool succeeded) { ++calls, ok = succeeded; });
  service->UpdatePolicies(nullptr, nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(client->Accepted.empty());
}

TEST_F(LegalServiceTest, PolicyIdsAndTypes) {
  EXPECT_EQ(LegalServiceVinx::GetPolicyID(PolicyType::PrivacyPolicy), "privacy-policy");
  EXPECT_EQ(LegalServiceVinx::GetPolicyID(PolicyType::NUM), "");
  LegalDocument privacy = Document("p", "ONDEK_PRIV", "1", "u");
  LegalDocument terms = Document("t", "ONDEK_TOS", "1", "u");
  EXPECT_EQ(LegalServiceVinx::GetPolicyType(&privacy), PolicyType::PrivacyPolicy);
  EXPECT_EQ(LegalServiceVinx::GetPolicyType(&terms), PolicyType::NUM);
  EXPECT_EQ(LegalServiceVinx::GetPolicyType(nullptr), PolicyType::NUM);
}

TEST(CountryCodeTest, NamesAndPartsOfNamesGiveTheirCodes) {
  const struct {
    const char* name;
    const char* code;
  } cases[] = {
      {"France", "FR"},
      {"Korea", "KP"},  // the first name, in the standard's order, that contains it
      {"Korea, Republic of", "KR"},
      {"Åland Islands", "AX"},
      {"Côte d'Ivoire", "CI"},
      {"Czechia", "CZ"},
      {"Eswatini", "SZ"},
      {"Macedonia, the former Yugoslav Republic of", "MK"},
      {"Taiwan, Province of China", "TW"},
      {"United Kingdom", "GB"},
      {"land", "AX"},     // Åland Islands stands before Finland, Iceland, ...
      {"france", ""},     // case matters
      {"Atlantis", ""},
      {"", ""},           // no name is no country
  };
  for (const auto& c : cases) EXPECT_EQ(LegalServiceVinx::GetIso2CodeCountry(c.name), c.code) << c.name;
}

}  // namespace
}  // namespace legal_test
