#pragma once
// A loopback TLS server for transport tests (127.0.0.1 only, ephemeral port).
//
// Each accepted connection runs on its own thread: it completes the
// handshake, reads HTTP GET requests and calls the handler once per request
// with the request target. The handler (or any other thread holding the
// connection) answers with whatever bytes it likes: headers, chunks, pieces
// of them with pauses in between, or an abrupt close. Every loop is bounded:
// the server stops by itself after its lifetime, and the destructor stops
// and joins everything.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/test_ca.h"

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace test_support {

class TestServerConnection {
 public:
  TestServerConnection(int id, int fd, SSL* ssl);
  ~TestServerConnection();

  // One write of the bytes (one or more TLS records). False once closed.
  bool send(std::string_view bytes);
  // The bytes in `pieces` writes of about equal size with a pause between.
  bool send_split(std::string_view bytes, int pieces, std::chrono::milliseconds pause);
  // Closes the TCP connection without a TLS close.
  void close();
  // Sends the TLS close (close_notify), then closes the TCP connection.
  void close_notify();
  bool is_open() const { return open_.load(); }
  int id() const { return id_; }

  static std::string chunked_header();
  static std::string chunk(std::string_view body);
  static std::string_view last_chunk() { return "0\r\n\r\n"; }

 private:
  friend class TlsTestServer;
  // Non-blocking read under the connection's lock: bytes, 0 for none yet, -1 for closed.
  long read_some(char* buffer, size_t size);

  int id_;
  int fd_;
  SSL* ssl_;
  std::mutex lock_;
  std::atomic<bool> open_{true};
};

class TlsTestServer {
 public:
  using Handler = std::function<void(const std::shared_ptr<TestServerConnection>& connection, const std::string& target)>;

  struct Options {
    TestCertificate certificate;
    bool accept_connections = true;  // false: listen, never accept
    std::chrono::milliseconds lifetime{120000};
    int max_connections = 1000;
  };

  TlsTestServer(Options options, Handler handler);
  ~TlsTestServer();
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;

  int port() const { return port_; }
  // Every raw request received (request line to blank line), in arrival order.
  std::vector<std::string> requests() const;
  int connections_accepted() const { return accepted_.load(); }
  // Closes every open connection abruptly.
  void close_all();
  void stop();

 private:
  void accept_loop();
  void serve(std::shared_ptr<TestServerConnection> connection);

  Options options_;
  Handler handler_;
  SSL_CTX* ctx_ = nullptr;
  int listen_fd_ = -1;
  int port_ = 0;
  std::chrono::steady_clock::time_point end_;
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::thread acceptor_;
  mutable std::mutex lock_;
  std::vector<std::thread> workers_;
  std::vector<std::shared_ptr<TestServerConnection>> connections_;
  std::vector<std::string> requests_;
};

}  // namespace test_support
