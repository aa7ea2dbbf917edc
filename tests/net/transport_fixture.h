/*
 * Ties both ends of a test to one certificate authority: servers present certificates it issued,
 * and the client context built here trusts it without the system store. That context goes into
 * transport settings with short timeouts, which a test passes to its connection pool. Collector
 * supplies the callbacks for the pool and stores what they receive under a mutex, so the test
 * thread can wait for a number of items and then read copies. The callbacks keep a bare pointer to
 * their Collector, so it must outlive the last delivery.
 */
#pragma once
// Shared pieces of the transport tests: a test authority, client trust in it,
// and a collector of the responses the transport delivers.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/tls_stream.h"
#include "net/HTTPResponse.h"
#include "net/WebRequest.h"
#include "tests/support/test_ca.h"
#include "tests/support/tls_test_server.h"

namespace net_test {

// The static local is built on the first call and shared from then on. A second instance would be
// a different authority, and its certificates would not match the client's trust.
inline const test_support::TestCertificateAuthority& authority() {
  static const test_support::TestCertificateAuthority ca;
  return ca;
}

// Pins come on top of the anchor check and do not replace it. If creation fails, the test is
// marked as failed but a null context is still returned.
inline std::shared_ptr<const engine::net::TlsContext> trust_test_authority(std::vector<std::string> pins = {}) {
  engine::net::TlsTrust trust;
  trust.use_system_store = false;
  trust.extra_anchors_pem = {authority().ca_pem()};
  trust.pinned_sha1 = std::move(pins);
  std::string error;
  auto context = engine::net::TlsContext::create(trust, &error);
  EXPECT_TRUE(context) << error;
  return context;
}

// A null argument selects the test authority, so a test that wants a null Tls has to clear the
// field afterwards.
inline ZarizadirEzoder::TransportSettings fast_settings(std::shared_ptr<const engine::net::TlsContext> tls = nullptr) {
  ZarizadirEzoder::TransportSettings settings;
  settings.ConnectionAttempts = 6;
  settings.ConnectionTimeoutInMSec = 2000;
  settings.WriteTimeoutInMSec = 2000;
  settings.Tls = tls ? std::move(tls) : trust_test_authority();
  return settings;
}

struct Delivered {
  std::string kind;  // "error", "receive" or "send"
  std::string message;
  int code = 0;
  std::string body;
};

// Records what the transport hands on, from any thread.
class Collector {
 public:
  ZarizadirEzoder::IoCompletedDelegate on(const std::string& kind) {
    return [this, kind](const std::string& message, std::shared_ptr<ZarizadirEzoder::HTTPResponse> response) {
      std::lock_guard lock(lock_);
      // A callback without a response is stored with code -1 and an empty body.
      Delivered d{kind, message, response ? response->Code : -1, {}};
      // Copies just the first BytesRead bytes, since Bytes may be longer than what was read.
      if (response) d.body.assign(response->Bytes.begin(), response->Bytes.begin() + response->BytesRead);
      items_.push_back(std::move(d));
      cv_.notify_all();
    };
  }

  // Waits until `count` items of the kind arrived; false after the timeout.
  bool wait_for(const std::string& kind, size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::unique_lock lock(lock_);
    // The condition is tested before the first wait, so items that came earlier count too.
    return cv_.wait_for(lock, timeout, [&] { return count_locked(kind) >= count; });
  }

  std::vector<Delivered> of(const std::string& kind) const {
    std::lock_guard lock(lock_);
    std::vector<Delivered> out;
    for (const auto& d : items_)
      if (d.kind == kind) out.push_back(d);
    return out;
  }

  size_t count(const std::string& kind) const {
    std::lock_guard lock(lock_);
    return count_locked(kind);
  }

 private:
  // The caller must hold lock_. Calling count() from wait_for instead would lock the same
  // non-recursive mutex twice.
  size_t count_locked(const std::string& kind) const {
    size_t n = 0;
    for (const auto& d : items_) n += d.kind == kind;
    return n;
  }

  mutable std::mutex lock_;
  std::condition_variable cv_;
  std::vector<Delivered> items_;
};

// The server's requests once it has read at least `count` of them (or after the timeout).
inline std::vector<std::string> wait_for_requests(const test_support::TlsTestServer& server, size_t count,
                                                  std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  // On a timeout the list may be shorter than asked for, so callers check its size before
  // indexing.
  auto end = std::chrono::steady_clock::now() + timeout;
  while (server.requests().size() < count && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return server.requests();
}

inline std::string loopback_url(int port, const std::string& query) {
  return "https://127.0.0.1:" + std::to_string(port) + query;
}

}  // namespace net_test
