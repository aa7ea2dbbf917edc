/*
 * Two kinds of lock keep the threads here apart. Each connection's lock guards its SSL object and
 * descriptor, which the worker, a handler's own threads and stop() may all use, and the server's
 * lock guards the lists of connections, workers and requests. Client sockets are non-blocking, so
 * waiting happens in timed polls after which the loops look at the stop flag and the deadlines
 * again. Shutting down depends on order: the acceptor ends first, then the connections close, then
 * the workers are joined.
 */
#include "tests/support/tls_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <stdexcept>

#include "engine/services/tls_stream.h"

namespace test_support {

namespace {

using Clock = std::chrono::steady_clock;

// Rounds up, so 0.4 ms left gives 1 and poll does not spin on a zero timeout. A passed deadline
// gives 0, because poll takes a negative timeout as waiting forever.
int ms_until(Clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

// ---- connection ----------------------------------------------------------------

TestServerConnection::TestServerConnection(int id, int fd, SSL* ssl) : id_(id), fd_(fd), ssl_(ssl) {}

// close() has to run before the lock is taken here, since it takes the same non-recursive mutex.
// SSL_free also releases the BIO that SSL_set_bio handed over.
TestServerConnection::~TestServerConnection() {
  close();
  std::lock_guard lock(lock_);
  if (ssl_) SSL_free(ssl_);
  ssl_ = nullptr;
}

void TestServerConnection::close() {
  std::lock_guard lock(lock_);
  // Only the first caller gets past the exchange. A second close of the same number could hit a
  // descriptor the system has since given to someone else.
  if (!open_.exchange(false)) return;
  ::shutdown(fd_, SHUT_RDWR);
  ::close(fd_);
}

void TestServerConnection::close_notify() {
  {
    // The inner scope ends before close(), which locks again and would otherwise deadlock.
    std::lock_guard lock(lock_);
    if (open_ && ssl_) {
      // One call sends our close_notify; the peer's answer is not awaited.
      SSL_shutdown(ssl_);
      ERR_clear_error();
    }
  }
  close();
}

bool TestServerConnection::send(std::string_view bytes) {
  // Held for the whole text, waits included, so two senders never mix their bytes. A close() from
  // another thread may have to wait until this send ends.
  std::lock_guard lock(lock_);
  if (!open_) return false;
  // One deadline for the whole text, not one for each write.
  auto deadline = Clock::now() + std::chrono::seconds(5);
  size_t done = 0;
  while (done < bytes.size()) {
    int n = SSL_write(ssl_, bytes.data() + done, static_cast<int>(bytes.size() - done));
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    int err = SSL_get_error(ssl_, n);
    if ((err == SSL_ERROR_WANT_WRITE || err == SSL_ERROR_WANT_READ) && Clock::now() < deadline) {
      pollfd fd{fd_, static_cast<short>(err == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN), 0};
      ::poll(&fd, 1, ms_until(deadline));
      // The retry passes the same pointer and length, since done has not moved. OpenSSL requires
      // that after an unfinished write.
      continue;
    }
    ERR_clear_error();
    return false;
  }
  return true;
}

// The step is rounded up: 10 bytes in 4 pieces go out as 3, 3, 3 and 1, while 5 bytes in 4 pieces
// make only three writes of 2, 2 and 1. Empty text writes nothing and returns true.
bool TestServerConnection::send_split(std::string_view bytes, int pieces, std::chrono::milliseconds pause) {
  if (pieces < 1) pieces = 1;
  size_t step = (bytes.size() + static_cast<size_t>(pieces) - 1) / static_cast<size_t>(pieces);
  if (step == 0) step = 1;
  for (size_t at = 0; at < bytes.size(); at += step) {
    // The pause falls between two sends, with the lock free, so another thread can write or close
    // in the gap.
    if (at > 0) std::this_thread::sleep_for(pause);
    if (!send(bytes.substr(at, step))) return false;
  }
  return true;
}

long TestServerConnection::read_some(char* buffer, size_t size) {
  std::lock_guard lock(lock_);
  if (!open_) return -1;
  int n = SSL_read(ssl_, buffer, static_cast<int>(size));
  if (n > 0) return n;
  int err = SSL_get_error(ssl_, n);
  if (err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE) return 0;
  // The error queue belongs to the thread, and a leftover entry would mislead the next
  // SSL_get_error call.
  ERR_clear_error();
  return -1;
}

std::string TestServerConnection::chunked_header() {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n";
}

// The size is built from its last hex digit forwards: 26 gives "a", then "1a". The do loop yields
// "0" for an empty body, which makes the same bytes as last_chunk() and so ends the response.
std::string TestServerConnection::chunk(std::string_view body) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string size;
  size_t n = body.size();
  do {
    size.insert(size.begin(), kHex[n & 15]);
    n >>= 4;
  } while (n);
  std::string out = size + "\r\n";
  out.append(body);
  out += "\r\n";
  return out;
}

// ---- server ------------------------------------------------------------------------

TlsTestServer::TlsTestServer(Options options, Handler handler)
    : options_(std::move(options)), handler_(std::move(handler)) {
  ctx_ = SSL_CTX_new(TLS_server_method());
  if (!ctx_) throw std::runtime_error("test server: no TLS context");
  SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
  BIO* cert_bio = BIO_new_mem_buf(options_.certificate.cert_pem.data(), static_cast<int>(options_.certificate.cert_pem.size()));
  X509* cert = PEM_read_bio_X509(cert_bio, nullptr, nullptr, nullptr);
  BIO_free(cert_bio);
  BIO* key_bio = BIO_new_mem_buf(options_.certificate.key_pem.data(), static_cast<int>(options_.certificate.key_pem.size()));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(key_bio, nullptr, nullptr, nullptr);
  BIO_free(key_bio);
  bool ok = cert && key && SSL_CTX_use_certificate(ctx_, cert) == 1 && SSL_CTX_use_PrivateKey(ctx_, key) == 1;
  // The context holds its own references by now, so ours are dropped whether or not the loading
  // worked.
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!ok) throw std::runtime_error("test server: unusable certificate");

  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  addr.sin_port = 0;
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_fd_, 64) != 0)
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  socklen_t len = sizeof addr;
  getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  end_ = Clock::now() + options_.lifetime;
  // Started last, because the loop uses the context, the listening socket and end_ at once.
  acceptor_ = std::thread([this] { accept_loop(); });
}

TlsTestServer::~TlsTestServer() {
  stop();
  if (ctx_) SSL_CTX_free(ctx_);
}

void TlsTestServer::stop() {
  stop_ = true;
  // Once the acceptor has ended, no connection or worker can be added behind the steps below. A
  // second stop() finds nothing left to join or close.
  if (acceptor_.joinable()) acceptor_.join();
  close_all();
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(lock_);
    // The threads are joined outside the lock, because serve() needs it to record a request.
    workers.swap(workers_);
  }
  for (auto& w : workers) w.join();
  if (listen_fd_ >= 0) {
    ::close(listen_fd_);
    listen_fd_ = -1;
  }
  std::lock_guard lock(lock_);
  connections_.clear();
}

void TlsTestServer::close_all() {
  std::vector<std::shared_ptr<TestServerConnection>> connections;
  {
    std::lock_guard lock(lock_);
    // Works on a copy, since closing may wait for a connection that is busy sending, and the
    // server's lock should not be held that long.
    connections = connections_;
  }
  for (auto& c : connections) c->close();
}

std::vector<std::string> TlsTestServer::requests() const {
  std::lock_guard lock(lock_);
  return requests_;
}

void TlsTestServer::accept_loop() {
  while (!stop_ && Clock::now() < end_) {
    // The socket is listening already, so a client's TCP connect can succeed while its handshake
    // gets no answer.
    if (!options_.accept_connections) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    pollfd fd{listen_fd_, POLLIN, 0};
    if (::poll(&fd, 1, 20) <= 0) continue;
    int client = ::accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client < 0) continue;
    // Counts connections ever accepted, not those open now. With a limit of 2, the third client is
    // dropped at once even if the first two have gone.
    if (accepted_.load() >= options_.max_connections) {
      ::close(client);
      continue;
    }
    int one = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    SSL* ssl = SSL_new(ctx_);
    BIO* bio = engine::net::detail::new_socket_bio(client);
    SSL_set_bio(ssl, bio, bio);
    int id = accepted_++;
    auto connection = std::make_shared<TestServerConnection>(id, client, ssl);
    std::lock_guard lock(lock_);
    connections_.push_back(connection);
    workers_.emplace_back([this, connection] { serve(connection); });
  }
}

void TlsTestServer::serve(std::shared_ptr<TestServerConnection> connection) {
  // Handshake, bounded in time; a client that rejects the certificate ends it.
  auto handshake_end = Clock::now() + std::chrono::seconds(5);
  for (;;) {
    int rc;
    {
      std::lock_guard lock(connection->lock_);
      if (!connection->open_) return;
      rc = SSL_accept(connection->ssl_);
      if (rc != 1) {
        int err = SSL_get_error(connection->ssl_, rc);
        // -2 marks a failure that cannot be retried, apart from the 0 and -1 SSL_accept itself
        // returns.
        if (err != SSL_ERROR_WANT_READ && err != SSL_ERROR_WANT_WRITE) rc = -2;
      }
    }
    if (rc == 1) break;
    if (rc == -2 || stop_ || Clock::now() > handshake_end) {
      ERR_clear_error();
      connection->close();
      return;
    }
    // Polls without the connection's lock, which gives close() a chance to get in.
    pollfd fd{connection->fd_, POLLIN, 0};
    ::poll(&fd, 1, 10);
  }

  std::string pending;
  char buffer[16384];
  while (!stop_ && Clock::now() < end_ && connection->is_open()) {
    long n = connection->read_some(buffer, sizeof buffer);
    if (n < 0) break;
    if (n == 0) {
      pollfd fd{connection->fd_, POLLIN, 0};
      ::poll(&fd, 1, 10);
      continue;
    }
    pending.append(buffer, static_cast<size_t>(n));
    if (pending.size() > (1u << 20)) break;  // a client that never ends its request
    // One read can hold several requests or part of one. Complete ones are handled in turn, and
    // the rest stays in pending for the next read.
    for (size_t end = pending.find("\r\n\r\n"); end != std::string::npos; end = pending.find("\r\n\r\n")) {
      std::string request = pending.substr(0, end + 4);
      pending.erase(0, end + 4);
      {
        std::lock_guard lock(lock_);
        requests_.push_back(request);
      }
      std::string target;
      // "GET /a HTTP/1.1" gives "/a". Any other method reaches the handler with an empty target.
      if (request.compare(0, 4, "GET ") == 0) {
        size_t space = request.find(' ', 4);
        target = request.substr(4, space == std::string::npos ? std::string::npos : space - 4);
      }
      // Runs on this thread with neither lock held, so the handler may send or close. The next
      // request waits until it returns.
      if (handler_) handler_(connection, target);
    }
  }
  connection->close();
}

}  // namespace test_support
