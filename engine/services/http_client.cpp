/*
 * Turns a request into one libcurl transfer and sorts the outcome into a status with a body, or an
 * error kind. perform does the work on the calling thread: it checks the request, sets up a fresh
 * curl handle, runs it and reads the result; both request overloads only queue a perform on the
 * pool. For https, configure_ssl_context puts the client's trust store into the connection and
 * installs verify_certificate, which adds the pins. libcurl holds bare pointers to the header
 * list, the body sink and the trust record, so these live in perform until the transfer ends.
 */
#include "engine/services/http_client.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>

namespace engine::net {

namespace {

void global_init() {
  // curl_global_init must come before other use of libcurl. The once flag lets several clients be
  // constructed at the same time with a single initialisation.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which a plain char above 127 may be, hence
           // the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool has_line_break(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string upper_hex_sha1(X509* cert) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // An empty string stands for failure, and verify_certificate takes it as matching no pin.
  if (X509_digest(cert, EVP_sha1(), md, &len) != 1) return {};
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    // High half first: byte 0xAF gives "AF". The 20 bytes of SHA-1 become 40 digits without
    // separators.
    out += kHex[md[i] >> 4];
    out += kHex[md[i] & 15];
  }
  return out;
}

// The chain check of the client's own trust store, with the pins on top.
int verify_certificate(X509_STORE_CTX* store_ctx, void* arg) {
  const auto* tls = static_cast<const TlsContext*>(arg);
  int ok = X509_verify_cert(store_ctx);
  // A failed chain is final and pins cannot rescue it. Without pins the chain's result stands
  // alone.
  if (ok != 1 || tls->pins().empty()) return ok;
  X509* leaf = X509_STORE_CTX_get0_cert(store_ctx);
  // Pins are compared with the leaf only, as exact text, so a pin must be 40 upper-case digits to
  // match.
  const std::string digest = leaf ? upper_hex_sha1(leaf) : std::string();
  for (const std::string& pin : tls->pins())
    if (!digest.empty() && pin == digest) return 1;
  // The chain check has left its status at OK, so an error is set to give the handshake failure a
  // reason.
  X509_STORE_CTX_set_error(store_ctx, X509_V_ERR_APPLICATION_VERIFICATION);
  return 0;
}

// One transfer's trust: the client's context and the host the URL names.
struct TransferTrust {
  // Not owned: the client's tls_ keeps it alive during the transfer.
  const TlsContext* tls;
  std::string host;
};

// The host part of a URL, without the brackets of an IPv6 literal; empty
// when the URL names none.
std::string url_host(const std::string& url) {
  std::string host;
  CURLU* parsed = curl_url();
  char* part = nullptr;
  if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) {
    host = part;
    // "[::1]" has five characters, and the three in the middle, "::1", are kept.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  }
  // Both cleanup calls accept null, so a URL that did not parse takes the same way out.
  curl_free(part);
  curl_url_cleanup(parsed);
  return host;
}

// libcurl's context hook: the connection trusts exactly the anchors the
// client's TlsContext gives the URL's host.
CURLcode configure_ssl_context(CURL*, void* ssl_ctx, void* arg) {
  auto* ctx = static_cast<SSL_CTX*>(ssl_ctx);
  const auto* transfer = static_cast<const TransferTrust*>(arg);
  const TlsContext* tls = transfer ? transfer->tls : nullptr;
  // An error here ends the connection before the handshake, and kind_of reports it as Tls.
  if (!tls || !tls->native()) return CURLE_SSL_CERTPROBLEM;
  X509_STORE* scoped = tls->store_for(transfer->host);
  // The set1 form takes a reference of its own, so the store still belongs to the TlsContext after
  // the connection is gone. The context's general store serves when there is none for the host.
  SSL_CTX_set1_cert_store(ctx, scoped ? scoped : SSL_CTX_get_cert_store(tls->native()));
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  // This callback replaces OpenSSL's own chain check, which is why verify_certificate has to call
  // X509_verify_cert itself. Matching the host name is left to libcurl's VERIFYHOST option.
  SSL_CTX_set_cert_verify_callback(ctx, verify_certificate, const_cast<TlsContext*>(tls));
  return CURLE_OK;
}

struct BodySink {
  std::string* body;
  size_t cap;
  bool truncated = false;
};

size_t write_body(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const size_t bytes = size * count;
  // The comparison keeps the unsigned subtraction from wrapping. With a cap of 10 and 8 bytes
  // held, room is 2: a chunk of 5 adds two bytes and stops the transfer, while a chunk of 2 fills
  // the body without marking it truncated.
  const size_t room = sink->cap > sink->body->size() ? sink->cap - sink->body->size() : 0;
  if (bytes > room) {
    sink->body->append(data, room);
    sink->truncated = true;
    return 0;  // stops the transfer
  }
  sink->body->append(data, bytes);
  return bytes;
}

// Codes not listed count as Network, so a new certificate or handshake code has to be added to the
// Tls group.
HttpErrorKind kind_of(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return HttpErrorKind::Timeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
      return HttpErrorKind::Tls;
    default:
      return HttpErrorKind::Network;
  }
}

struct CurlFree {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

HttpClient::HttpClient(std::shared_ptr<const TlsContext> tls, size_t worker_threads)
    : tls_(std::move(tls)), pool_(worker_threads) {
  global_init();
}

// Members are destroyed in reverse order, so pool_ goes before the tls_ that its jobs use.
HttpClient::~HttpClient() = default;

HttpResult HttpClient::perform(const HttpRequest& request) const {
  HttpResult result;
  auto fail = [&result](HttpErrorKind kind, std::string why) {
    result.error = kind;
    result.error_message = std::move(why);
    return result;
  };

  const bool https = request.url.rfind("https://", 0) == 0;
  if (!https && request.url.rfind("http://", 0) != 0)
    return fail(HttpErrorKind::Network, "not an http or https URL");
  // A line break in the URL or method could end the request line early and start another header.
  if (has_line_break(request.url) || has_line_break(request.method) || request.method.empty())
    return fail(HttpErrorKind::Network, "malformed request line");
  if (https && (!tls_ || !tls_->native())) return fail(HttpErrorKind::Tls, "no TLS trust");

  std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
  if (!curl) return fail(HttpErrorKind::Network, "cannot create a transfer");
  CURL* c = curl.get();

  // Headers as given; the ones libcurl adds on its own are blanked unless given.
  curl_slist* raw_headers = nullptr;
  bool has_accept = false, has_content_type = false, has_expect = false;
  for (const auto& [name, value] : request.headers) {
    if (name.empty() || has_line_break(name) || has_line_break(value) || name.find(':') != std::string::npos)
      return fail(HttpErrorKind::Network, "malformed header");
    // Remembers which of libcurl's default headers the caller supplied, in whatever letter case.
    has_accept = has_accept || iequals(name, "Accept");
    has_content_type = has_content_type || iequals(name, "Content-Type");
    has_expect = has_expect || iequals(name, "Expect");
    // "Name;" sends a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    // curl_slist_append copies the text, so line may go out of scope.
    raw_headers = curl_slist_append(raw_headers, line.c_str());
  }
  // To libcurl a name with a colon and no value means "leave this header out", unlike the
  // semicolon form above.
  if (!has_accept) raw_headers = curl_slist_append(raw_headers, "Accept:");
  if (!has_content_type) raw_headers = curl_slist_append(raw_headers, "Content-Type:");
  if (!has_expect) raw_headers = curl_slist_append(raw_headers, "Expect:");
  std::unique_ptr<curl_slist, SlistFree> headers(raw_headers);

  BodySink sink{&result.body, request.max_body_bytes};
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Transfers run on worker threads, where libcurl's signal-based timeouts must not be used.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  // libcurl reads 0 as no time limit, so zero and negative values become 1 ms.
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout_ms > 0 ? request.timeout_ms : 1));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, write_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  if (request.method == "GET") {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  } else {
    if (request.method == "POST") {
      curl_easy_setopt(c, CURLOPT_POST, 1L);
    } else {
      curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    // libcurl does not copy the body, so request must stay unchanged until the transfer ends.
    // POSTFIELDS also turns the transfer into a POST, with CUSTOMREQUEST replacing just the verb.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    // An explicit size lets the body contain zero bytes, which would otherwise end it.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  // Read by the context hook during the transfer below.
  const TransferTrust transfer{tls_.get(), https ? url_host(request.url) : std::string()};
  if (https) {
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // The store comes from the client's context alone (the hook below), so
    // libcurl loads no bundle of its own.
    curl_easy_setopt(c, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, configure_ssl_context);
    // The cast only fits the void pointer parameter; the hook reads the record as const.
    curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, const_cast<TransferTrust*>(&transfer));
  }

  const CURLcode code = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  result.status = static_cast<int>(status);
  result.body_truncated = sink.truncated;

  // write_body stops an oversized transfer by causing a write error, so that error with truncated
  // set still counts as a reply.
  if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && sink.truncated)) {
    // Redirects are not followed, so a 3xx answer brings none of what was asked for.
    if (result.status < 200 || result.status >= 300) {
      result.error = HttpErrorKind::Http;
      result.error_message = "the server answered with status " + std::to_string(result.status);
    }
    return result;
  }
  // A partial body or an early status must not pass for a reply.
  result.body.clear();
  result.status = 0;
  return fail(kind_of(code), curl_easy_strerror(code));
}

std::future<HttpResult> HttpClient::request(HttpRequest request) {
  // A promise can only be moved, so the shared pointer keeps the job copyable.
  auto promise = std::make_shared<std::promise<HttpResult>>();
  std::future<HttpResult> future = promise->get_future();
  pool_.submit([this, promise, request = std::move(request)] { promise->set_value(perform(request)); });
  return future;
}

void HttpClient::request(HttpRequest request, std::function<void(HttpResult)> done) {
  pool_.submit([this, done = std::move(done), request = std::move(request)] {
    HttpResult result = perform(request);
    // An empty done is allowed, and the result is then dropped.
    if (done) done(std::move(result));
  });
}

}  // namespace engine::net
