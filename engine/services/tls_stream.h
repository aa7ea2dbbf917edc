#pragma once
// A TLS client stream over one TCP socket (OpenSSL).
//
// Certificate checks always run: the chain must lead to a trust anchor and the
// certificate must name the host that was asked for; a failure ends the
// connection. Trust anchors are the system store and/or extra PEM anchors
// given by the caller. Pinned SHA-1 digests, when given, are one more
// requirement on top of those checks, never a way around them. Everything is
// scoped to the TlsContext a stream uses; nothing is installed process-wide.
//
// Blocking calls take a timeout and an optional cancel descriptor: when that
// descriptor becomes readable the call returns Cancelled at once.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;
typedef struct bio_st BIO;
typedef struct x509_store_st X509_STORE;

namespace engine::net {

#define TLS_STATUS_VALUES(V, A) \
  V(Ok)                          \
  V(Timeout)                     \
  V(Cancelled)                   \
  V(Closed)                      \
  V(ResolveFailed)               \
  V(ConnectFailed)               \
  V(CertificateRejected)         \
  V(HandshakeFailed)             \
  V(IoError)
ENGINE_ENUM(TlsStatus, int, TLS_STATUS_VALUES)

// Where a stream's trust comes from.
struct TlsTrust {
  bool use_system_store = true;
  std::vector<std::string> extra_anchors_pem;  // each text may hold several certificates
  // SHA-1 digests of acceptable server certificates (DER), 40 upper-case hex
  // digits. Empty: no pinning. Otherwise the server certificate must, after
  // passing every other check, also match one of them.
  std::vector<std::string> pinned_sha1;
  // Anchors trusted only for the servers of scoped_hosts (host names or IP
  // literals, compared without regard to case), besides everything above;
  // another host's certificate chaining to one of them is refused.
  std::vector<std::string> scoped_anchors_pem;
  std::vector<std::string> scoped_hosts;

  // Adds every *.pem file of a folder to extra_anchors_pem (a missing folder adds nothing).
  void add_anchor_files(const std::filesystem::path& folder);
  // The SHA-256 digest (64 upper-case hex digits) of every certificate of
  // extra_anchors_pem, in order, for the log; an unreadable text gives none.
  std::vector<std::string> anchor_digests() const;
};

// One OpenSSL client context built from a TlsTrust; shared read-only by streams.
class TlsContext {
 public:
  // Null when the context cannot be built (bad PEM text, no usable anchors);
  // *error says why.
  static std::shared_ptr<const TlsContext> create(const TlsTrust& trust, std::string* error = nullptr);
  ~TlsContext();
  TlsContext(const TlsContext&) = delete;
  TlsContext& operator=(const TlsContext&) = delete;

  SSL_CTX* native() const { return ctx_; }
  const std::vector<std::string>& pins() const { return pins_; }
  // The store a connection to `host` verifies with: the scoped store for a
  // scoped host, else null (the context's own store).
  X509_STORE* store_for(std::string_view host) const;

 private:
  TlsContext() = default;
  SSL_CTX* ctx_ = nullptr;
  std::vector<std::string> pins_;
  X509_STORE* scoped_store_ = nullptr;
  std::vector<std::string> scoped_hosts_;  // lower case
};

struct TlsIoResult {
  size_t bytes = 0;
  TlsStatus status = TlsStatus::Ok;
};

class TlsStream {
 public:
  explicit TlsStream(std::shared_ptr<const TlsContext> context);
  ~TlsStream();
  TlsStream(const TlsStream&) = delete;
  TlsStream& operator=(const TlsStream&) = delete;

  // Resolves host, connects within timeout_ms (TCP and handshake together),
  // sends SNI for host names, requires TLS 1.2 or later and verifies the peer.
  TlsStatus connect(std::string_view host, int port, int timeout_ms, int cancel_fd = -1);

  // Reads up to size bytes. timeout_ms 0 polls once; negative waits without
  // limit. Closed means the peer ended the stream; close_notified() then
  // tells a TLS close from a bare TCP close (which an attacker on the path
  // can forge, so data whose end is not otherwise known may be cut short).
  TlsIoResult read(void* buffer, size_t size, int timeout_ms, int cancel_fd = -1);
  // True once the peer has ended the stream with a TLS close_notify.
  bool close_notified() const { return close_notified_; }
  // Writes all bytes or fails.
  TlsIoResult write(const void* data, size_t size, int timeout_ms, int cancel_fd = -1);

  // Waits until application data may be read (Ok), one of the two
  // descriptors becomes readable (Cancelled) or the time runs out (Timeout).
  TlsStatus wait_readable(int timeout_ms, int cancel_fd = -1, int wake_fd = -1);

  void close();
  bool is_open() const { return ssl_ != nullptr; }
  // Why the last call failed, for logs (never contains transferred data).
  const std::string& last_error() const { return last_error_; }

 private:
  std::shared_ptr<const TlsContext> context_;
  int fd_ = -1;
  SSL* ssl_ = nullptr;
  std::string last_error_;
  bool close_notified_ = false;
};

namespace detail {
// A socket BIO that never raises SIGPIPE (sends with MSG_NOSIGNAL). The BIO
// does not own the descriptor.
BIO* new_socket_bio(int fd);
// Waits for events on fd (or readability of cancel_fd / wake_fd, either may
// be -1). Returns >0 when fd is ready, 0 on timeout, -1 on cancel or error.
int poll_fd(int fd, short events, int timeout_ms, int cancel_fd, int wake_fd = -1);
std::string openssl_error_text();
}  // namespace detail

}  // namespace engine::net
