#pragma once
// The account tests' surroundings: the stored preferences and the secure
// store in a folder of the test's own, a known stored-value key, the shell's
// services as fresh as at start, and the log collected for inspection.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shell/Encryption.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/services/secure_store.h"
#include "engine/testing/scratch_dir.h"
#include "shell/ClientServices.h"

namespace account_test {

// The NIST SP 800-38A key and vector, as Base64.
inline constexpr const char* kTestKey = "YD3rEBXKcb4rc67whX13gR81LAc7YQjXLZgQowkU3/Q=";
inline constexpr const char* kTestIV = "AAECAwQFBgcICQoLDA0ODw==";

class AccountFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Preferences::bind_shared(PersistentDir());
    engine::SecureStore::bind_shared(std::make_unique<engine::FileSecureStore>(PersistentDir()));
    ZarizadirEzoder::Encryption::SetKeyAndIV(kTestKey, kTestIV);
    ZarizadirEzoder::ClientServices::Reset();
    logToken_ =
        engine::log::add_listener([this](std::string_view message, std::string_view, engine::log::Level) {
          std::lock_guard guard(logLock_);
          logLines_.emplace_back(message);
        });
  }
  void TearDown() override {
    engine::log::remove_listener(logToken_);
    ZarizadirEzoder::ClientServices::Reset();
    ZarizadirEzoder::Encryption::ResetKeyAndIV();
    engine::SecureStore::bind_shared(std::make_unique<engine::MemorySecureStore>());
    engine::Preferences::bind_shared({});
  }

  std::filesystem::path PersistentDir() const { return dir_ / "persistent"; }
  engine::Preferences& Prefs() { return engine::Preferences::shared(); }
  engine::SecureStore& Secure() { return engine::SecureStore::shared(); }

  // A restart: both stores read again from their files.
  void Restart() {
    engine::Preferences::bind_shared(PersistentDir());
    engine::SecureStore::bind_shared(std::make_unique<engine::FileSecureStore>(PersistentDir()));
  }

  std::vector<std::string> LogLines() {
    std::lock_guard guard(logLock_);
    return logLines_;
  }
  // No log line so far holds the text.
  void ExpectNotLogged(const std::string& secret) {
    for (const std::string& line : LogLines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }

 private:
  engine::testing::ScratchDir dir_{"account_test"};
  engine::log::ListenerToken logToken_ = 0;
  std::mutex logLock_;
  std::vector<std::string> logLines_;
};

// Polls until the call gives a value, for up to `patience` of wall time.
template <class Poll>
auto AwaitResult(Poll&& poll, std::chrono::milliseconds patience = std::chrono::seconds(10)) -> decltype(poll()) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    auto value = poll();
    if (value || std::chrono::steady_clock::now() > deadline) return value;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace account_test
