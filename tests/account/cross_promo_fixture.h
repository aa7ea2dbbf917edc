#pragma once
// The cross-promotion tests' surroundings: a fresh engine world (its
// persistent folder holds the cache), a loopback HTTPS stand-in serving the
// metadata and the images by path, an HTTPS client that trusts it, and a
// frame pump for the download tasks.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "account/promotion/OrvoPromo.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/services/http_client.h"
#include "engine/testing/world.h"
#include "tests/support/https_stand_in_server.h"
#include "tests/support/test_ca.h"

namespace account_test {

// A PNG of noise, long enough (w × h × 4 bytes) to count as content.
inline std::string NoisePng(int width, int height, uint32_t seed) {
  engine::Texture2D texture(width, height);
  uint32_t state = seed * 2654435761u + 1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      texture.set_pixel(x, y, engine::Color((state >> 8 & 255) / 255.0f, (state >> 16 & 255) / 255.0f,
                                            (state >> 24) / 255.0f, 1));
    }
  const std::vector<uint8_t> png = texture.encode_png();
  return std::string(png.begin(), png.end());
}

inline std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteWhole(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class CrossPromoFixture : public ::testing::Test {
 protected:
  using Reply = test_support::StandInReply;

  void SetUp() override {
    ZarizadirEzoder::OrvoPromo::Shutdown();
    engine::net::TlsTrust trust;
    trust.use_system_store = false;
    trust.extra_anchors_pem.push_back(authority_.ca_pem());
    http_ = std::make_shared<engine::net::HttpClient>(engine::net::TlsContext::create(trust), 2);
    server_ = std::make_unique<test_support::HttpsStandInServer>(
        authority_.loopback(), [this](const test_support::StandInRequest& request) {
          std::lock_guard guard(lock_);
          const std::string path = request.Target.substr(0, request.Target.find('?'));
          auto it = replies_.find(path);
          return it == replies_.end() ? Reply::Text(404, "not here") : it->second;
        });
  }
  void TearDown() override { ZarizadirEzoder::OrvoPromo::Shutdown(); }

  void Serve(const std::string& path, Reply reply) {
    std::lock_guard guard(lock_);
    replies_[path] = std::move(reply);
  }
  void ServeBody(const std::string& path, std::string body) { Serve(path, Reply::Text(200, std::move(body))); }
  std::string Url(const std::string& path) const { return "https://" + server_->address() + path; }
  // The paths asked for, in order.
  std::vector<std::string> Requested() const {
    std::vector<std::string> paths;
    for (const auto& request : server_->requests()) paths.push_back(request.Target.substr(0, request.Target.find('?')));
    return paths;
  }

  // Runs frames until pred() holds (for up to 10 s of wall time).
  bool PumpUntil(const std::function<bool()>& pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      world_.frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  std::filesystem::path Persistent() const { return world_.persistent_dir(); }
  std::filesystem::path Grid() const { return world_.persistent_dir() / "grid"; }

  engine::testing::World world_;
  test_support::TestCertificateAuthority authority_;
  std::shared_ptr<engine::net::HttpClient> http_;
  std::unique_ptr<test_support::HttpsStandInServer> server_;
  std::mutex lock_;
  std::map<std::string, Reply> replies_;
};

}  // namespace account_test
