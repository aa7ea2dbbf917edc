// The deployment settings reader: what a deployment file may name and carry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/Deployment.h"
#include "engine/core/log.h"
#include "engine/services/http_client.h"
#include "engine/services/tls_stream.h"
#include "engine/testing/scratch_dir.h"
#include "net/WebRequest.h"
#include "tests/support/test_ca.h"
#include "tests/support/tls_test_server.h"

namespace {

namespace fs = std::filesystem;
using ZarizadirEzoder::DeploymentSettings;
using ZarizadirEzoder::ReadDeploymentSettings;

// Reads on a thread of its own, so that a read that blocks fails the test
// instead of hanging it.
std::future<std::optional<DeploymentSettings>> ReadAside(const fs::path& file) {
  auto promise = std::make_shared<std::promise<std::optional<DeploymentSettings>>>();
  auto future = promise->get_future();
  std::thread([promise, file] { promise->set_value(ReadDeploymentSettings(file)); }).detach();
  return future;
}

class DeploymentTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::log::set_stderr_enabled(false); }
  void TearDown() override { engine::log::set_stderr_enabled(true); }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path file = dir_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  fs::path Deployment(const std::string& account, const std::string& anchors = "[]") {
    return Write("deployment.json", R"({"format":"hexmarch.deployment/1","AccountSettings":)" + account +
                                        R"(,"TrustAnchors":)" + anchors + "}");
  }

  engine::testing::ScratchDir dir_{"deployment_test"};
  test_support::TestCertificateAuthority authority_;
};

TEST_F(DeploymentTest, TheTermsServiceAndTheAttributionGoOverHttpsOnly) {
  const std::pair<const char*, bool> cases[] = {
      {R"({"TermsServiceAddress":"https://terms.example"})", true},
      {R"({"TermsServiceAddress":"HTTPS://terms.example/x"})", true},
      {R"({"AttributionScheme":"https"})", true},
      {R"({"TermsServiceAddress":"http://terms.example"})", false},
      {R"({"TermsServiceAddress":"terms.example"})", false},
      {R"({"TermsServiceAddress":"ftp://terms.example"})", false},
      {R"({"AttributionScheme":"http"})", false},
      {R"({"AttributionScheme":""})", false},
  };
  for (const auto& [account, accepted] : cases) {
    SCOPED_TRACE(account);
    EXPECT_EQ(ReadDeploymentSettings(Deployment(account)).has_value(), accepted);
  }
}

TEST_F(DeploymentTest, AnchorsArePemCertificatesInSmallRegularFiles) {
  Write("ca.pem", authority_.ca_pem());
  Write("two.pem", authority_.ca_pem() + test_support::TestCertificateAuthority("Second").ca_pem());
  Write("notes.pem", "not a certificate at all\n");
  Write("mixed.pem", authority_.ca_pem() + "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n");
  Write("big.pem", std::string((1 << 20) + 1, 'A'));
  ASSERT_EQ(::mkfifo((dir_ / "fifo.pem").c_str(), 0600), 0);
  fs::create_directories(dir_ / "folder.pem");
  const std::pair<const char*, bool> cases[] = {
      {R"(["ca.pem"])", true},        {R"(["two.pem"])", true},      {R"(["notes.pem"])", false},
      {R"(["mixed.pem"])", false},    {R"(["big.pem"])", false},     {R"(["fifo.pem"])", false},
      {R"(["folder.pem"])", false},   {R"(["missing.pem"])", false},
  };
  for (const auto& [anchors, accepted] : cases) {
    SCOPED_TRACE(anchors);
    const fs::path file = Deployment("{}", anchors);
    // A FIFO nobody writes to must not hold the start up.
    auto read = ReadAside(file);
    ASSERT_EQ(read.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto settings = read.get();
    EXPECT_EQ(settings.has_value(), accepted);
    if (settings) {
      EXPECT_FALSE(settings->TrustAnchorsPem.empty());
    }
  }
  // The deployment file itself is read the same way.
  ASSERT_EQ(::mkfifo((dir_ / "fifo.json").c_str(), 0600), 0);
  auto read = ReadAside(dir_ / "fifo.json");
  ASSERT_EQ(read.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_FALSE(read.get());
}

TEST_F(DeploymentTest, TheAnchorsVouchForTheDeploymentsOwnHostsOnly) {
  // One server whose certificate, from the deployment's anchor, names both
  // 127.0.0.1 and localhost; the deployment's servers are at 127.0.0.1.
  test_support::TlsTestServer::Options options;
  options.certificate = authority_.loopback();
  options.lifetime = std::chrono::seconds(30);
  test_support::TlsTestServer server(options, [](const auto& connection, const std::string&) {
    connection->send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    connection->close_notify();
  });
  Write("ca.pem", authority_.ca_pem());
  const fs::path file = Write("deployment.json", R"({"format":"hexmarch.deployment/1",
      "ClientSettings":{"LoginBoxHost":"127.0.0.1:)" + std::to_string(server.port()) + R"("},
      "TrustAnchors":["ca.pem"]})");
  const auto settings = ReadDeploymentSettings(file);
  ASSERT_TRUE(settings);
  ASSERT_TRUE(ZarizadirEzoder::ApplyDeploymentTrustAndAccount(*settings));
  const auto context = ZarizadirEzoder::SharedTlsContext(ZarizadirEzoder::TransportTrust({}));
  ZarizadirEzoder::SetDeploymentTrustAnchors({}, {});
  ASSERT_TRUE(context);
  const std::pair<const char*, engine::net::TlsStatus> cases[] = {
      {"127.0.0.1", engine::net::TlsStatus::Ok},
      {"localhost", engine::net::TlsStatus::CertificateRejected},
  };
  // The game servers' streams and the web services' client alike.
  engine::net::HttpClient web(context, 1);
  for (const auto& [host, expected] : cases) {
    SCOPED_TRACE(host);
    engine::net::TlsStream stream(context);
    EXPECT_EQ(stream.connect(host, server.port(), 5000), expected) << stream.last_error();
    engine::net::HttpRequest request;
    request.url = "https://" + std::string(host) + ":" + std::to_string(server.port()) + "/";
    const engine::net::HttpResult result = web.perform(request);
    EXPECT_EQ(result.ok(), expected == engine::net::TlsStatus::Ok) << result.error_message;
    EXPECT_EQ(result.error == engine::net::HttpErrorKind::Tls, expected != engine::net::TlsStatus::Ok);
  }
}

TEST(DeploymentHosts, AreTheHostsOfTheAddressFieldsTheFileSets) {
  const std::pair<const char*, const char*> addresses[] = {
      {"login.example:443", "login.example"},
      {"https://Terms.Example:8443/base/?q#f", "terms.example"},
      {"https://user@terms.example/", "terms.example"},
      {"[::1]:443", "::1"},
      {"::1", "::1"},
      {"127.0.0.1", "127.0.0.1"},
      {"https://", ""},
      {"[::1", ""},
  };
  for (const auto& [address, host] : addresses) {
    SCOPED_TRACE(address);
    EXPECT_EQ(ZarizadirEzoder::AddressHost(address), host);
  }
  DeploymentSettings settings;
  settings.ClientSettings = {{"LoginBoxHost", "login.example:443"},
                             {"RealmBoxAddress", "realm.example:9000"},
                             {"BattleBoxAddress", "LOGIN.example:1"},
                             {"LegalSiteEnglish", "https://legal.example"},
                             {"ServerConnectTimeout", 10}};
  settings.AccountSettings = {{"TermsServiceAddress", "https://terms.example"},
                              {"AttributionHost", "events.example"},
                              {"StoredValueKey", "not.a.host"}};
  EXPECT_EQ(ZarizadirEzoder::DeploymentHosts(settings, "v3.game.example"),
            (std::vector<std::string>{"login.example", "realm.example", "events.example", "terms.example",
                                      "v3.game.example"}));
}

TEST_F(DeploymentTest, TheContentRootIsTheInstallsNeverTheBuildTrees) {
  // Beside the executable (the build tree's layout), or under the prefix.
  fs::create_directories(dir_ / "tree" / "app" / "content");
  fs::create_directories(dir_ / "prefix" / "bin");
  fs::create_directories(dir_ / "prefix" / "share" / "hexmarch" / "content");
  fs::create_directories(dir_ / "bare" / "bin");
  EXPECT_EQ(ZarizadirEzoder::InstalledContentRoot(dir_ / "tree" / "app" / "hexmarch"),
            fs::absolute(dir_ / "tree" / "app" / "content").lexically_normal());
  EXPECT_EQ(ZarizadirEzoder::InstalledContentRoot(dir_ / "prefix" / "bin" / "hexmarch"),
            fs::absolute(dir_ / "prefix" / "share" / "hexmarch" / "content").lexically_normal());
  EXPECT_FALSE(ZarizadirEzoder::InstalledContentRoot(dir_ / "bare" / "bin" / "hexmarch"));
  EXPECT_FALSE(ZarizadirEzoder::InstalledContentRoot({}));
  // The test binary's own path is found.
  EXPECT_TRUE(fs::exists(ZarizadirEzoder::RunningExecutable()));
}

}  // namespace
