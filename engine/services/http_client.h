#pragma once
// Single HTTP requests (HTTPS, or plain HTTP where the caller's URL says so)
// on libcurl, blocking or on the client's worker pool.
//
// The server's certificate is always verified: the chain must lead to one of
// the trust anchors of the client's TlsContext (the same store TlsStream
// uses) and the certificate must name the host of the URL; pinned digests are
// one more requirement. Redirects are not followed. Only http and https URLs
// are accepted.
//
// Outcomes: a reply with a 2xx status has error None; any other status
// (a redirect included, as none is followed) has error Http (the status and
// the body are kept); no reply at all is
// Timeout, Tls (the certificate or the handshake failed) or Network (name
// resolution, connection, a broken transfer, a bad URL). Bodies are kept up to
// the request's cap; a longer body is cut there and the transfer stopped,
// with body_truncated set.
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/services/tls_stream.h"
#include "engine/services/worker_pool.h"

namespace engine::net {

#define HTTP_ERROR_KIND_VALUES(V, A) V(None) V(Timeout) V(Http) V(Network) V(Tls)
ENGINE_ENUM(HttpErrorKind, int, HTTP_ERROR_KIND_VALUES)

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  // Sent as given, in order. A header that libcurl would add by itself
  // (Accept, Content-Type, Expect) is only sent when listed here; no
  // User-Agent is sent unless listed.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int timeout_ms = 10000;
  size_t max_body_bytes = 256 * 1024;
};

struct HttpResult {
  int status = 0;  // 0 without a reply
  std::string body;
  bool body_truncated = false;
  HttpErrorKind error = HttpErrorKind::None;
  // Why the request failed, for logs: names the failure, never the URL,
  // headers or data.
  std::string error_message;

  bool ok() const { return error == HttpErrorKind::None; }
};

class HttpClient {
 public:
  // A client over the trust given (null context: every HTTPS request fails
  // as Tls) with its own pool of worker threads.
  HttpClient(std::shared_ptr<const TlsContext> tls, size_t worker_threads = 2);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Runs the request on the calling thread.
  HttpResult perform(const HttpRequest& request) const;
  // Runs it on a worker.
  std::future<HttpResult> request(HttpRequest request);
  // Runs it on a worker and calls done with the result on that worker.
  void request(HttpRequest request, std::function<void(HttpResult)> done);
  // Runs a job on a worker (one that builds its request there and performs it).
  void post(std::function<void()> job) { pool_.submit(std::move(job)); }

  const std::shared_ptr<const TlsContext>& tls() const { return tls_; }

 private:
  std::shared_ptr<const TlsContext> tls_;
  WorkerPool pool_;
};

}  // namespace engine::net
