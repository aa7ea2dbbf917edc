#pragma once
// The legal tests' surroundings: the terms service stand-in on loopback
// HTTPS, terms clients that trust its authority, and helpers that run frames
// until the consent components' requests have come back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "account/legal/TnCClient.h"
#include "engine/services/url_opener.h"
#include "tests/support/terms_stand_in.h"
#include "tests/support/test_ca.h"

namespace legal_test {

using namespace ZarizadirEzoder;
using Doc = test_support::TermsServiceStandIn::Document;

// The stand-in and the factory that makes every terms client talk to it.
class TermsService {
 public:
  TermsService() : server(authority) { Install(); }
  ~TermsService() {
    TnCClient::SetFactory(nullptr);
    engine::set_url_opener(nullptr);
  }

  std::shared_ptr<MorbekTnCClient> MakeClient(int timeoutMs = MorbekTnCClient::DefaultRequestTimeout) {
    MorbekTnCClient::Settings settings;
    settings.BaseAddress = server.BaseAddress();
    settings.Trust = server.ClientTrust();
    settings.RequestTimeoutMs = timeoutMs;
    settings.LanguageCode = "en";
    return std::make_shared<MorbekTnCClient>(std::move(settings));
  }
  void Install(int timeoutMs = MorbekTnCClient::DefaultRequestTimeout) {
    TnCClient::SetFactory([this, timeoutMs] { return MakeClient(timeoutMs); });
    engine::set_url_opener([this](const std::string& address) { Opened.push_back(address); });
  }

  test_support::TestCertificateAuthority authority;
  test_support::TermsServiceStandIn server;
  std::vector<std::string> Opened;
};

// Runs frame() until done() holds, sleeping a little between frames so the
// requests' threads get on; false when that takes longer than the patience.
inline bool RunUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                     std::chrono::milliseconds patience = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace legal_test
