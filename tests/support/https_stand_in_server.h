#pragma once
// A loopback HTTPS server for the stand-ins of web services (127.0.0.1 only,
// ephemeral port): it reads one HTTP/1.1 request per connection (request
// line, headers and a Content-Length body), hands it to the handler on the
// connection's thread and writes the handler's reply, then closes. A reply
// may also close the connection without a word, or hold it open silently
// until the client gives up (for timeouts).
//
// Every loop is bounded: the server stops by itself after its lifetime, and
// the destructor stops and joins everything.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/test_ca.h"

typedef struct ssl_ctx_st SSL_CTX;

namespace test_support {

struct StandInRequest {
  std::string Method;
  // The request target as sent ("/path?query").
  std::string Target;
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Body;

  // The first header of the name (case ignored); none gives "".
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
};

struct StandInReply {
  enum class Kind { Answer, Close, Stall };
  Kind How = Kind::Answer;
  int Status = 200;
  std::string ContentType = "application/xml";
  std::string Body;

  static StandInReply Xml(int status, std::string body) {
    return {Kind::Answer, status, "application/xml", std::move(body)};
  }
  static StandInReply Text(int status, std::string body) {
    return {Kind::Answer, status, "text/plain", std::move(body)};
  }
  static StandInReply Closed() { return {Kind::Close, 0, {}, {}}; }
  static StandInReply Stalled() { return {Kind::Stall, 0, {}, {}}; }
};

class HttpsStandInServer {
 public:
  using Handler = std::function<StandInReply(const StandInRequest& request)>;

  HttpsStandInServer(TestCertificate certificate, Handler handler,
                     std::chrono::milliseconds lifetime = std::chrono::milliseconds(60000));
  ~HttpsStandInServer();
  HttpsStandInServer(const HttpsStandInServer&) = delete;
  HttpsStandInServer& operator=(const HttpsStandInServer&) = delete;

  int port() const { return port_; }
  // "127.0.0.1:<port>".
  std::string address() const;
  // Every request read, in arrival order.
  std::vector<StandInRequest> requests() const;
  void stop();

 private:
  void accept_loop();
  void serve(int fd);

  Handler handler_;
  SSL_CTX* ctx_ = nullptr;
  int listen_fd_ = -1;
  int port_ = 0;
  std::chrono::steady_clock::time_point end_;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  mutable std::mutex lock_;
  std::vector<std::thread> workers_;
  std::vector<StandInRequest> requests_;
};

}  // namespace test_support
