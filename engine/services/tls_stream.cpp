/*
 * Opens a TCP connection, runs the TLS handshake over it and moves bytes until a deadline or a
 * cancel descriptor ends the wait. TlsContext::create turns a TlsTrust into an OpenSSL context
 * that several streams can share, and each TlsStream owns one socket and one SSL session. The
 * socket is non-blocking, so handshake, read and write follow one pattern: try the OpenSSL call,
 * ask SSL_get_error what it wants, wait in poll_fd, try again. Until connect has succeeded, read,
 * write and wait_readable just report Closed.
 */
#include "engine/services/tls_stream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>

namespace engine::net {

namespace {

using Clock = std::chrono::steady_clock;

// Rounds up, so 0.3 ms left gives 1; rounding down would let poll return before the deadline. A
// deadline already past gives 0, a check without waiting.
int remaining_ms(Clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// ---- a SIGPIPE-free socket BIO ----------------------------------------------

int bio_write(BIO* bio, const char* data, int size) {
  int fd = static_cast<int>(reinterpret_cast<intptr_t>(BIO_get_data(bio)));
  BIO_clear_retry_flags(bio);
  ssize_t n = ::send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
  if (n < 0) {
    // The retry flag is what makes SSL_get_error answer WANT_WRITE; without it a full send buffer
    // would look like a broken connection.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) BIO_set_retry_write(bio);
    return -1;
  }
  return static_cast<int>(n);
}

int bio_read(BIO* bio, char* data, int size) {
  int fd = static_cast<int>(reinterpret_cast<intptr_t>(BIO_get_data(bio)));
  BIO_clear_retry_flags(bio);
  // A result of 0 is the peer's end of stream. It is passed on without a retry flag, so OpenSSL
  // does not wait for more.
  ssize_t n = ::recv(fd, data, static_cast<size_t>(size), 0);
  if (n < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) BIO_set_retry_read(bio);
    return -1;
  }
  return static_cast<int>(n);
}

int bio_puts(BIO* bio, const char* text) { return bio_write(bio, text, static_cast<int>(strlen(text))); }

// OpenSSL flushes the BIO during the handshake and takes 0 as a failure, so flush has to answer 1
// although nothing is buffered here.
long bio_ctrl(BIO*, int cmd, long, void*) {
  switch (cmd) {
    case BIO_CTRL_FLUSH:
      return 1;
    default:
      return 0;
  }
}

// OpenSSL refuses reads and writes on a BIO whose init flag is unset.
int bio_create(BIO* bio) {
  BIO_set_init(bio, 1);
  return 1;
}

// Leaves the descriptor open; TlsStream::close closes it after freeing the session.
int bio_destroy(BIO*) { return 1; }

BIO_METHOD* socket_bio_method() {
  static BIO_METHOD* method = [] {
    BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "hexmarch socket");
    BIO_meth_set_write(m, bio_write);
    BIO_meth_set_read(m, bio_read);
    BIO_meth_set_puts(m, bio_puts);
    BIO_meth_set_ctrl(m, bio_ctrl);
    BIO_meth_set_create(m, bio_create);
    BIO_meth_set_destroy(m, bio_destroy);
    return m;
  }();
  return method;
}

// The address bytes of an IP literal host (4 or 16), or 0 for a host name.
size_t ip_literal(const std::string& host, unsigned char (&out)[sizeof(in6_addr)]) {
  if (host.find('\0') != std::string::npos) return 0;
  if (inet_pton(AF_INET, host.c_str(), out) == 1) return 4;
  if (inet_pton(AF_INET6, host.c_str(), out) == 1) return 16;
  return 0;
}

// Writes two digits a byte, high half first: 0x3C becomes "3C", and a 20-byte SHA-1 digest becomes
// 40 digits. The digits must stay upper case, because connect compares them with the pins
// character by character. A failed digest gives an empty text, which no pin equals.
std::string digest_hex(X509* cert, const EVP_MD* md_type) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (X509_digest(cert, md_type, md, &len) != 1) return {};
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    out += kHex[md[i] >> 4];
    out += kHex[md[i] & 15];
  }
  return out;
}

// Connects a non-blocking TCP socket to one of the host's addresses.
TlsStatus tcp_connect(const std::string& host, int port, Clock::time_point deadline, int cancel_fd, int& out_fd,
                      std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  char port_text[16];
  auto res = std::to_chars(port_text, port_text + sizeof port_text - 1, port);
  *res.ptr = '\0';
  if (int rc = getaddrinfo(host.c_str(), port_text, &hints, &list); rc != 0 || !list) {
    error = std::string("cannot resolve host: ") + gai_strerror(rc);
    return TlsStatus::ResolveFailed;
  }
  TlsStatus status = TlsStatus::ConnectFailed;
  // Addresses are tried in the resolver's order against one common deadline. A refused address
  // leaves its error text and the next one is tried; a timeout or cancel ends the loop, since it
  // applies to the whole connect.
  for (addrinfo* ai = list; ai; ai = ai->ai_next) {
    int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) continue;
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
      int ready = detail::poll_fd(fd, POLLOUT, remaining_ms(deadline), cancel_fd);
      if (ready > 0) {
        int soerr = 0;
        socklen_t len = sizeof soerr;
        // Writability only says that the attempt has ended; SO_ERROR says how. Its code goes into
        // errno so that the message below fits immediate and delayed failures alike.
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &soerr, &len);
        rc = soerr == 0 ? 0 : -1;
        if (soerr) errno = soerr;
      } else {
        ::close(fd);
        status = ready == 0 ? TlsStatus::Timeout : TlsStatus::Cancelled;
        error = ready == 0 ? "connect timed out" : "connect cancelled";
        break;
      }
    }
    if (rc == 0) {
      out_fd = fd;
      freeaddrinfo(list);
      return TlsStatus::Ok;
    }
    error = std::string("connect failed: ") + strerror(errno);
    ::close(fd);
  }
  freeaddrinfo(list);
  return status;
}

}  // namespace

namespace detail {

BIO* new_socket_bio(int fd) {
  BIO* bio = BIO_new(socket_bio_method());
  if (bio) BIO_set_data(bio, reinterpret_cast<void*>(static_cast<intptr_t>(fd)));
  return bio;
}

int poll_fd(int fd, short events, int timeout_ms, int cancel_fd, int wake_fd) {
  // Fixed once, so an interrupted poll does not start the wait afresh: 1000 ms interrupted after
  // 400 waits 600 more.
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  for (;;) {
    // Negative descriptors are ignored by poll.
    pollfd fds[3] = {{fd, events, 0}, {cancel_fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
    int wait = timeout_ms < 0 ? -1 : remaining_ms(deadline);
    int n = ::poll(fds, 3, wait);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) return 0;
    // Looked at before the socket, so a cancel or wake wins when both are ready in the same round.
    if ((fds[1].revents & POLLIN) || (fds[2].revents & POLLIN)) return -1;
    // Errors and hang-ups count as ready too; the caller's next call on the socket then meets the
    // failure itself.
    if (fds[0].revents) return 1;
  }
}

// Empties the calling thread's error queue, oldest entry first, so a second call straight after
// gives an empty text.
std::string openssl_error_text() {
  std::string out;
  while (unsigned long code = ERR_get_error()) {
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    if (!out.empty()) out += "; ";
    out += buf;
  }
  return out;
}

}  // namespace detail

// ---- trust and context --------------------------------------------------------

void TlsTrust::add_anchor_files(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".pem") files.push_back(entry.path());
  // Directory order is unspecified; sorting by path keeps the anchors, and so their digests, in a
  // repeatable order.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    // The text is stored unparsed. A file without a certificate shows up later, when create fails
    // on it.
    extra_anchors_pem.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
}

std::vector<std::string> TlsTrust::anchor_digests() const {
  std::vector<std::string> digests;
  for (const auto& pem : extra_anchors_pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
      digests.push_back(digest_hex(cert, EVP_sha256()));
      X509_free(cert);
    }
    BIO_free(bio);
    ERR_clear_error();
  }
  return digests;
}

std::shared_ptr<const TlsContext> TlsContext::create(const TlsTrust& trust, std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<const TlsContext> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // Owned from the start, so an early return frees whatever was already made through the
  // destructor.
  std::shared_ptr<TlsContext> context(new TlsContext());
  context->ctx_ = SSL_CTX_new(TLS_client_method());
  if (!context->ctx_) return fail("cannot create TLS context: " + detail::openssl_error_text());
  SSL_CTX* ctx = context->ctx_;
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  // With partial writes SSL_write may return after part of the data, and the loop in write carries
  // on from there. The other mode lets a retried write come from a different address.
  SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  if (trust.use_system_store && SSL_CTX_set_default_verify_paths(ctx) != 1)
    return fail("cannot load the system trust store: " + detail::openssl_error_text());
  // Adds the certificates of each text to a store; false when a text holds none.
  auto add_anchors = [](X509_STORE* store, const std::vector<std::string>& texts) {
    for (const auto& pem : texts) {
      BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
      int added = 0;
      while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, cert);
        X509_free(cert);
        ++added;
      }
      BIO_free(bio);
      ERR_clear_error();  // the end of the PEM text reads as an error
      if (added == 0) return false;
    }
    return true;
  };
  if (!add_anchors(SSL_CTX_get_cert_store(ctx), trust.extra_anchors_pem))
    return fail("a trust anchor text holds no certificate");
  if (!trust.scoped_anchors_pem.empty()) {
    // The scoped hosts verify against a store of their own: everything the
    // context trusts plus the scoped anchors, which no other host sees.
    context->scoped_store_ = X509_STORE_new();
    if (!context->scoped_store_) return fail("cannot create a trust store: " + detail::openssl_error_text());
    if (trust.use_system_store && X509_STORE_set_default_paths(context->scoped_store_) != 1)
      return fail("cannot load the system trust store: " + detail::openssl_error_text());
    ERR_clear_error();
    if (!add_anchors(context->scoped_store_, trust.extra_anchors_pem) ||
        !add_anchors(context->scoped_store_, trust.scoped_anchors_pem))
      return fail("a trust anchor text holds no certificate");
    // Taken by value because the name is lower-cased in place; store_for relies on the stored
    // names being lower case.
    for (std::string host : trust.scoped_hosts) {
      std::transform(host.begin(), host.end(), host.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (!host.empty()) context->scoped_hosts_.push_back(std::move(host));
    }
  }
  // Pins are compared as text with the upper-case output of digest_hex, so a lower-case pin could
  // never match. Refusing it here reports the mistake before the first connection.
  for (const auto& pin : trust.pinned_sha1) {
    if (pin.size() != 40) return fail("a pinned digest is not 40 hexadecimal digits");
    for (char c : pin)
      if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
        return fail("a pinned digest is not 40 upper-case hexadecimal digits");
  }
  context->pins_ = trust.pinned_sha1;
  return context;
}

TlsContext::~TlsContext() {
  if (scoped_store_) X509_STORE_free(scoped_store_);
  if (ctx_) SSL_CTX_free(ctx_);
}

// Null leaves the session on the context's own store. Only whole names match: "API.example.com"
// finds "api.example.com", while "example.com" already differs in length.
X509_STORE* TlsContext::store_for(std::string_view host) const {
  if (!scoped_store_) return nullptr;
  for (const std::string& scoped : scoped_hosts_) {
    if (scoped.size() != host.size()) continue;
    bool same = true;
    for (size_t i = 0; i < host.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(host[i])) == static_cast<unsigned char>(scoped[i]);
    if (same) return scoped_store_;
  }
  return nullptr;
}

// ---- stream ---------------------------------------------------------------------

TlsStream::TlsStream(std::shared_ptr<const TlsContext> context) : context_(std::move(context)) {}

TlsStream::~TlsStream() { close(); }

// Works in any state and may be repeated. connect uses it to drop an earlier connection and to
// undo a half-made one; last_error_ is kept so that the reason outlives the cleanup.
void TlsStream::close() {
  close_notified_ = false;
  if (ssl_) {
    SSL_free(ssl_);  // no close_notify: the caller is done with the stream either way
    ssl_ = nullptr;
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

// The trust store and the expected name have to be set before the handshake, which uses both. A
// failed connect leaves the stream closed, with the reason in last_error_.
TlsStatus TlsStream::connect(std::string_view host_view, int port, int timeout_ms, int cancel_fd) {
  close();
  last_error_.clear();
  if (!context_ || !context_->native()) {
    last_error_ = "no TLS context";
    return TlsStatus::HandshakeFailed;
  }
  std::string host(host_view);
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  int fd = -1;
  TlsStatus status = tcp_connect(host, port, deadline, cancel_fd, fd, last_error_);
  if (status != TlsStatus::Ok) return status;
  // Handed to the stream at once, so close releases the descriptor on each later failure.
  fd_ = fd;

  ssl_ = SSL_new(context_->native());
  BIO* bio = ssl_ ? detail::new_socket_bio(fd_) : nullptr;
  if (!ssl_ || !bio) {
    if (bio) BIO_free(bio);
    last_error_ = "cannot create TLS session: " + detail::openssl_error_text();
    close();
    return TlsStatus::HandshakeFailed;
  }
  // One BIO serves both directions, and the session takes over its single reference. From here
  // SSL_free releases it, so it must not be freed separately.
  SSL_set_bio(ssl_, bio, bio);
  if (X509_STORE* scoped = context_->store_for(host); scoped && SSL_set1_verify_cert_store(ssl_, scoped) != 1) {
    last_error_ = "cannot set the server's trust store: " + detail::openssl_error_text();
    close();
    return TlsStatus::HandshakeFailed;
  }
  // The name (or address) the certificate must carry; without it the
  // handshake would accept any valid certificate, so a failure here ends
  // the connection. The whole text is given: a host with a NUL inside must
  // not be checked as the name before the NUL.
  unsigned char address[sizeof(in6_addr)];
  const size_t address_size = ip_literal(host, address);
  bool named = false;
  if (address_size) {
    // An address is matched against the certificate's IP entries, not its names. SNI carries host
    // names only, so none is set here.
    named = X509_VERIFY_PARAM_set1_ip(SSL_get0_param(ssl_), address, address_size) == 1;
  } else {
    named = host.find('\0') == std::string::npos && SSL_set_tlsext_host_name(ssl_, host.c_str()) == 1 &&
            X509_VERIFY_PARAM_set1_host(SSL_get0_param(ssl_), host.data(), host.size()) == 1;
  }
  if (!named) {
    last_error_ = "cannot set the name the server certificate must carry: " + detail::openssl_error_text();
    close();
    return TlsStatus::HandshakeFailed;
  }

  for (;;) {
    // SSL_get_error also looks at the thread's error queue; a leftover entry could make a plain
    // WANT_READ look like a failure.
    ERR_clear_error();
    int rc = SSL_connect(ssl_);
    if (rc == 1) break;
    int err = SSL_get_error(ssl_, rc);
    if (err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE) {
      int ready = detail::poll_fd(fd_, err == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, remaining_ms(deadline), cancel_fd);
      if (ready > 0) continue;
      last_error_ = ready == 0 ? "TLS handshake timed out" : "TLS handshake cancelled";
      close();
      return ready == 0 ? TlsStatus::Timeout : TlsStatus::Cancelled;
    }
    // Asked before the general failure is reported, so that a refused certificate gets a status of
    // its own.
    long verify = SSL_get_verify_result(ssl_);
    if (verify != X509_V_OK) {
      last_error_ = std::string("certificate rejected: ") + X509_verify_cert_error_string(verify);
      close();
      return TlsStatus::CertificateRejected;
    }
    last_error_ = "TLS handshake failed: " + detail::openssl_error_text();
    close();
    return TlsStatus::HandshakeFailed;
  }

  // The handshake verified chain and name; make sure a certificate was
  // actually presented and checked, then apply the pins on top.
  X509* peer = SSL_get1_peer_certificate(ssl_);
  if (!peer || SSL_get_verify_result(ssl_) != X509_V_OK) {
    if (peer) X509_free(peer);
    last_error_ = "server presented no verified certificate";
    close();
    return TlsStatus::CertificateRejected;
  }
  if (!context_->pins().empty()) {
    // The digest covers the whole certificate, so a renewed one needs a new pin even if its key
    // stays the same.
    std::string digest = digest_hex(peer, EVP_sha1());
    bool pinned = false;
    for (const auto& pin : context_->pins()) pinned = pinned || pin == digest;
    if (!pinned) {
      X509_free(peer);
      last_error_ = "server certificate is not one of the pinned certificates";
      close();
      return TlsStatus::CertificateRejected;
    }
  }
  X509_free(peer);
  return TlsStatus::Ok;
}

TlsStatus TlsStream::wait_readable(int timeout_ms, int cancel_fd, int wake_fd) {
  if (!ssl_) return TlsStatus::Closed;
  // Bytes already decrypted sit inside the session, where poll cannot see them; without this check
  // the wait could time out with data at hand.
  if (SSL_pending(ssl_) > 0) return TlsStatus::Ok;
  int ready = detail::poll_fd(fd_, POLLIN, timeout_ms, cancel_fd, wake_fd);
  if (ready > 0) return TlsStatus::Ok;
  return ready == 0 ? TlsStatus::Timeout : TlsStatus::Cancelled;
}

TlsIoResult TlsStream::read(void* buffer, size_t size, int timeout_ms, int cancel_fd) {
  if (!ssl_) return {0, TlsStatus::Closed};
  // SSL_read returns 0 or less for failures, so a request for no bytes is answered before it gets
  // there.
  if (size == 0) return {0, TlsStatus::Ok};
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  int chunk = size > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(size);
  for (;;) {
    ERR_clear_error();
    int n = SSL_read(ssl_, buffer, chunk);
    if (n > 0) return {static_cast<size_t>(n), TlsStatus::Ok};
    int err = SSL_get_error(ssl_, n);
    if (err == SSL_ERROR_ZERO_RETURN) {
      close_notified_ = true;
      return {0, TlsStatus::Closed};
    }
    if (err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE) {
      int wait = timeout_ms < 0 ? -1 : remaining_ms(deadline);
      // With a timeout of 0 the SSL_read above was the single attempt, so poll is not called.
      if (timeout_ms == 0) return {0, TlsStatus::Timeout};
      // A read may have to wait for writability, and a write for readability, when the protocol
      // has messages of its own to exchange.
      int ready = detail::poll_fd(fd_, err == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, wait, cancel_fd);
      if (ready > 0) continue;
      return {0, ready == 0 ? TlsStatus::Timeout : TlsStatus::Cancelled};
    }
    // The TCP connection ended without a TLS close.
    if (err == SSL_ERROR_SYSCALL && errno == 0) return {0, TlsStatus::Closed};
    // OpenSSL's report of a connection that ended without close_notify. It counts as Closed, but
    // close_notified_ stays false so the caller can tell.
    if (err == SSL_ERROR_SSL && ERR_GET_REASON(ERR_peek_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING) {
      ERR_clear_error();
      return {0, TlsStatus::Closed};
    }
    last_error_ = "TLS read failed: " + detail::openssl_error_text();
    return {0, TlsStatus::IoError};
  }
}

// Loops until all bytes are taken; on failure, bytes tells how many OpenSSL had accepted. With
// 40000 bytes and records of 16384, done goes 16384, 32768, 40000. A size of 0 gives Ok without
// touching the session.
TlsIoResult TlsStream::write(const void* data, size_t size, int timeout_ms, int cancel_fd) {
  if (!ssl_) return {0, TlsStatus::Closed};
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  const char* p = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    size_t left = size - done;
    int chunk = left > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(left);
    ERR_clear_error();
    int n = SSL_write(ssl_, p + done, chunk);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    int err = SSL_get_error(ssl_, n);
    if (err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE) {
      int wait = timeout_ms < 0 ? -1 : remaining_ms(deadline);
      int ready = detail::poll_fd(fd_, err == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, wait, cancel_fd);
      // done has not moved, so the retry offers the same bytes and length, as OpenSSL requires
      // after an unfinished write.
      if (ready > 0) continue;
      return {done, ready == 0 ? TlsStatus::Timeout : TlsStatus::Cancelled};
    }
    if (err == SSL_ERROR_ZERO_RETURN) return {done, TlsStatus::Closed};
    last_error_ = "TLS write failed: " + detail::openssl_error_text();
    return {done, TlsStatus::IoError};
  }
  return {done, TlsStatus::Ok};
}

}  // namespace engine::net
