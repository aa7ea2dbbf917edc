/*
 * Serves scripted HTTPS replies on loopback, with one accepting thread and one worker thread per
 * connection. A worker completes the TLS handshake, reads a single request, records it, asks the
 * handler for a reply and then sends, stalls or closes. The request log and the worker list are
 * shared under lock_, while stop_ and end_ are polled by the loops so that they finish. Shutdown
 * joins the acceptor first, then the workers, and the TLS context is freed last.
 */
#include "tests/support/https_stand_in_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "base/Trim.h"
#include "engine/services/tls_stream.h"

namespace test_support {

namespace {

using Clock = std::chrono::steady_clock;

// The casts matter because std::tolower is undefined for a negative char.
bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Header names and values are trimmed of blanks and tabs only.
std::string_view trim(std::string_view text) { return Trim(text, " \t"); }

const char* reason_of(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 409:
      return "Conflict";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

// One TLS connection driven with non-blocking calls and short polls.
class Connection {
 public:
  // Takes over both the descriptor and the SSL object, so each early return in serve releases
  // them.
  Connection(int fd, SSL* ssl) : fd_(fd), ssl_(ssl) {}
  ~Connection() {
    // SSL_free also frees the BIO attached to the descriptor, so it comes before the close.
    SSL_free(ssl_);
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
  }

  // 1 done, 0 not yet, -1 failed.
  int handshake() {
    // On a non-blocking socket, wanting to read or write means that the handshake is still under
    // way; the caller waits and calls again.
    int rc = SSL_accept(ssl_);
    if (rc == 1) return 1;
    int err = SSL_get_error(ssl_, rc);
    if (err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE) return 0;
    // The OpenSSL error queue belongs to the thread and SSL_get_error consults it, so a leftover
    // entry could spoil the verdict on a later call.
    ERR_clear_error();
    return -1;
  }
  // Bytes read, 0 for none yet, -1 for closed.
  long read_some(char* buffer, size_t size) {
    int n = SSL_read(ssl_, buffer, static_cast<int>(size));
    if (n > 0) return n;
    int err = SSL_get_error(ssl_, n);
    if (err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE) return 0;
    ERR_clear_error();
    return -1;
  }
  // Writes all the bytes or returns false on an error or once the deadline has passed. After a
  // "want" result done is unchanged, so the retry passes the same pointer and length, as SSL_write
  // requires.
  bool send(std::string_view bytes, Clock::time_point deadline) {
    size_t done = 0;
    while (done < bytes.size()) {
      int n = SSL_write(ssl_, bytes.data() + done, static_cast<int>(bytes.size() - done));
      if (n > 0) {
        done += static_cast<size_t>(n);
        continue;
      }
      int err = SSL_get_error(ssl_, n);
      if ((err == SSL_ERROR_WANT_WRITE || err == SSL_ERROR_WANT_READ) && Clock::now() < deadline) {
        wait(err == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN);
        continue;
      }
      ERR_clear_error();
      return false;
    }
    return true;
  }
  // The wait is cut off after 10 ms so that callers get back to their stop flag and deadline. The
  // poll result isn't needed: the next TLS call finds out what happened.
  void wait(short events) {
    pollfd fd{fd_, events, 0};
    ::poll(&fd, 1, 10);
  }

 private:
  int fd_;
  SSL* ssl_;
};

// Expects the head without its closing blank line. For "GET /a HTTP/1.1" the spaces are at 3 and
// 6, so the target is the 2 characters from 4. Returns false for a request line with fewer than
// two spaces, a header without a colon or a bad length; without a Content-Length the body counts
// as empty.
bool parse_request(const std::string& head, StandInRequest& request, size_t& content_length) {
  size_t line_end = head.find("\r\n");
  std::string_view line(head.data(), line_end == std::string::npos ? head.size() : line_end);
  size_t first = line.find(' ');
  size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  if (second == std::string_view::npos) return false;
  request.Method = std::string(line.substr(0, first));
  request.Target = std::string(line.substr(first + 1, second - first - 1));
  content_length = 0;
  size_t at = line_end == std::string::npos ? head.size() : line_end + 2;
  while (at < head.size()) {
    size_t end = head.find("\r\n", at);
    if (end == std::string::npos) end = head.size();
    std::string_view header(head.data() + at, end - at);
    at = end + 2;
    if (header.empty()) continue;
    size_t colon = header.find(':');
    if (colon == std::string_view::npos) return false;
    std::string name(trim(header.substr(0, colon)));
    std::string value(trim(header.substr(colon + 1)));
    if (iequals(name, "Content-Length")) {
      auto res = std::from_chars(value.data(), value.data() + value.size(), content_length);
      // Bodies over 4 MiB (4 << 20 = 4194304 bytes) are refused here, before the body is waited
      // for.
      if (res.ec != std::errc() || content_length > (4u << 20)) return false;
    }
    request.Headers.emplace_back(std::move(name), std::move(value));
  }
  return true;
}

}  // namespace

std::string StandInRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : Headers)
    if (iequals(key, name)) return value;
  return {};
}

bool StandInRequest::HasHeader(std::string_view name) const {
  for (const auto& header : Headers)
    if (iequals(header.first, name)) return true;
  return false;
}

// The socket is listening before the thread starts, so port() and address() are valid once the
// constructor returns, and a client that connects early waits in the backlog.
HttpsStandInServer::HttpsStandInServer(TestCertificate certificate, Handler handler,
                                       std::chrono::milliseconds lifetime)
    : handler_(std::move(handler)) {
  ctx_ = SSL_CTX_new(TLS_server_method());
  if (!ctx_) throw std::runtime_error("stand-in server: no TLS context");
  SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
  BIO* cert_bio = BIO_new_mem_buf(certificate.cert_pem.data(), static_cast<int>(certificate.cert_pem.size()));
  X509* cert = PEM_read_bio_X509(cert_bio, nullptr, nullptr, nullptr);
  BIO_free(cert_bio);
  BIO* key_bio = BIO_new_mem_buf(certificate.key_pem.data(), static_cast<int>(certificate.key_pem.size()));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(key_bio, nullptr, nullptr, nullptr);
  BIO_free(key_bio);
  // The context takes its own references to the certificate and key, so the local ones are freed
  // whether or not this worked.
  bool ok = cert && key && SSL_CTX_use_certificate(ctx_, cert) == 1 && SSL_CTX_use_PrivateKey(ctx_, key) == 1;
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!ok) throw std::runtime_error("stand-in server: unusable certificate");

  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_fd_, 64) != 0)
    throw std::runtime_error("stand-in server: cannot listen on 127.0.0.1");
  // The bind left the port at 0, which lets the kernel pick a free one; getsockname reads back
  // which it was.
  socklen_t len = sizeof addr;
  getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Set before the thread starts, because the accept loop reads it without a lock.
  end_ = Clock::now() + lifetime;
  acceptor_ = std::thread([this] { accept_loop(); });
}

HttpsStandInServer::~HttpsStandInServer() {
  // Workers create their SSL objects from ctx_, so they must be joined before it is freed.
  stop();
  if (ctx_) SSL_CTX_free(ctx_);
}

std::string HttpsStandInServer::address() const {
  return "127.0.0.1:" + std::to_string(port_);
}

std::vector<StandInRequest> HttpsStandInServer::requests() const {
  std::lock_guard guard(lock_);
  return requests_;
}

// The acceptor is joined first, so that no worker can be added after the list is taken. A later
// call finds nothing left to join or close.
void HttpsStandInServer::stop() {
  stop_ = true;
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> workers;
  {
    // The list is moved out under the lock and joined without it: a worker needs lock_ to record
    // its request, and joining while holding it would deadlock.
    std::lock_guard guard(lock_);
    workers.swap(workers_);
  }
  for (auto& worker : workers) worker.join();
  if (listen_fd_ >= 0) {
    ::close(listen_fd_);
    listen_fd_ = -1;
  }
}

void HttpsStandInServer::accept_loop() {
  while (!stop_ && Clock::now() < end_) {
    pollfd fd{listen_fd_, POLLIN, 0};
    // The 20 ms limit lets the loop notice stop_ and the end of the lifetime even when no client
    // connects.
    if (::poll(&fd, 1, 20) <= 0) continue;
    int client = ::accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client < 0) continue;
    int one = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::lock_guard guard(lock_);
    workers_.emplace_back([this, client] { serve(client); });
  }
}

void HttpsStandInServer::serve(int fd) {
  SSL* ssl = SSL_new(ctx_);
  BIO* bio = engine::net::detail::new_socket_bio(fd);
  SSL_set_bio(ssl, bio, bio);
  Connection connection(fd, ssl);
  auto running = [this] { return !stop_ && Clock::now() < end_; };

  const auto handshake_end = Clock::now() + std::chrono::seconds(5);
  for (;;) {
    int rc = connection.handshake();
    if (rc == 1) break;
    if (rc < 0 || !running() || Clock::now() > handshake_end) return;
    connection.wait(POLLIN);
  }

  // The request: the head up to the blank line, then Content-Length bytes.
  std::string pending;
  StandInRequest request;
  size_t head_end = std::string::npos, content_length = 0;
  bool have_head = false;
  char buffer[16384];
  const auto read_end = Clock::now() + std::chrono::seconds(10);
  while (running() && Clock::now() < read_end) {
    // The 4 is the length of the blank-line marker "\r\n\r\n". With head_end 50 and a 10-byte body
    // the request is complete at 64 bytes.
    if (have_head && pending.size() >= head_end + 4 + content_length) break;
    long n = connection.read_some(buffer, sizeof buffer);
    if (n < 0) return;
    if (n == 0) {
      connection.wait(POLLIN);
      continue;
    }
    pending.append(buffer, static_cast<size_t>(n));
    if (!have_head) {
      head_end = pending.find("\r\n\r\n");
      if (head_end == std::string::npos) {
        // The head may take up to 64 KiB without its blank line being found; beyond that the
        // connection is dropped.
        if (pending.size() > (64u << 10)) return;
        continue;
      }
      if (!parse_request(pending.substr(0, head_end), request, content_length)) return;
      have_head = true;
    }
  }
  // The loop also ends on a stop or timeout, so a request that is still incomplete is dropped
  // here, neither recorded nor answered.
  if (!have_head || pending.size() < head_end + 4 + content_length) return;
  request.Body = pending.substr(head_end + 4, content_length);
  {
    // Recorded before the handler runs, so a test that has seen the reply also finds the request
    // in requests(). The lock is released first, so a slow handler doesn't hold up other
    // connections.
    std::lock_guard guard(lock_);
    requests_.push_back(request);
  }

  StandInReply reply = handler_ ? handler_(request) : StandInReply::Text(404, "");
  switch (reply.How) {
    case StandInReply::Kind::Close:
      return;
    case StandInReply::Kind::Stall:
      // Silent until the client hangs up or the server stops.
      while (running() && connection.read_some(buffer, sizeof buffer) >= 0) connection.wait(POLLIN);
      return;
    case StandInReply::Kind::Answer:
      break;
  }
  std::string out = "HTTP/1.1 " + std::to_string(reply.Status) + " " + reason_of(reply.Status) + "\r\n";
  out += "Content-Type: " + reply.ContentType + "\r\n";
  out += "Content-Length: " + std::to_string(reply.Body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  out += reply.Body;
  connection.send(out, Clock::now() + std::chrono::seconds(5));
}

}  // namespace test_support
