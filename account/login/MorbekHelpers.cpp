/*
 * Runs requests on the workers of an HTTPS client and ends each in a response action or an error
 * action. Both entry points meet in Respond, which checks the result and turns exceptions of the
 * response action into a RequestFailure. The process-wide client sits behind a mutex and is made
 * on demand, so it can be fetched or replaced from different threads.
 */
#include "account/login/MorbekHelpers.h"

#include <exception>
#include <mutex>

#include "engine/core/application_info.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "net/WebRequest.h"

namespace ZarizadirEzoder::MorbekHelpers {

namespace {

// Keeps the whole result, so the error action can still read the status and the body of an error
// reply.
RequestFailure FailureOf(const engine::net::HttpResult& result) {
  RequestFailure failure;
  failure.FailureKind = RequestFailure::Kind::Web;
  failure.Http = result;
  failure.Message = result.error_message;
  return failure;
}

// Runs the response action, turning what it throws into a failure.
void Respond(const engine::net::HttpResult& result, const ResponseAction& onResponse,
             const ErrorAction& onError) {
  if (!result.ok()) {
    if (onError) onError(FailureOf(result));
    return;
  }
  RequestFailure failure;
  try {
    // Success returns from inside the try block, so the error call at the end is reached only
    // after a catch. Either action may be empty and is then skipped.
    if (onResponse) onResponse(result);
    return;
  } catch (const XmlReplyError& e) {
    failure.FailureKind = RequestFailure::Kind::Xml;
    failure.Xml = e.Kind;
    failure.Message = e.what();
  } catch (const std::exception& e) {
    failure.FailureKind = RequestFailure::Kind::Other;
    failure.Message = e.what();
  }
  // Called outside the try block, so an exception thrown by the error action is not caught here
  // and does not call it a second time.
  if (onError) onError(failure);
}

struct SharedClient {
  std::mutex lock;
  std::shared_ptr<engine::net::HttpClient> client;
};

// A function-local static is constructed at the first call, thread-safely, so callers do not
// depend on the initialization order of globals.
SharedClient& Shared() {
  static SharedClient shared;
  return shared;
}

// Runs while SharedHttpClient holds the lock, so it must not call back into the shared client
// functions.
std::shared_ptr<engine::net::HttpClient> MakeDefaultClient() {
  const std::filesystem::path content = engine::Resources::initialized()
                                            ? engine::Resources::content_root()
                                            : engine::ApplicationInfo::content_root();
  // The same anchors as the game servers' connections.
  const engine::net::TlsTrust trust = TransportTrust(content);
  std::string error;
  std::shared_ptr<const engine::net::TlsContext> tls = SharedTlsContext(trust, &error);
  // A missing TLS context is logged but does not stop the client from being made, so callers still
  // receive a non-null pointer.
  if (!tls) engine::log::error("The account services have no TLS trust: {}", error);
  return std::make_shared<engine::net::HttpClient>(std::move(tls), 2);
}

}  // namespace

void WithHttpResponseDo(engine::net::HttpClient& client, engine::net::HttpRequest request,
                        ResponseAction onResponse, ErrorAction onError) {
  client.request(std::move(request),
                 [onResponse = std::move(onResponse), onError = std::move(onError)](
                     engine::net::HttpResult result) { Respond(result, onResponse, onError); });
}

void WithHttpResponseDoUpload(engine::net::HttpClient& client, engine::net::HttpRequest request,
                              std::function<void(std::string& body)> writeBody, ResponseAction onResponse,
                              ErrorAction onError) {
  // The body is written on the worker, then the same worker sends it.
  auto job = [&client, request = std::move(request), writeBody = std::move(writeBody),
              onResponse = std::move(onResponse), onError = std::move(onError)]() mutable {
    try {
      if (writeBody) writeBody(request.body);
    } catch (const std::exception& e) {
      // FailureKind keeps its default, Other. The return leaves the request unsent.
      RequestFailure failure;
      failure.Message = e.what();
      if (onError) onError(failure);
      return;
    }
    // perform hands back its result directly, so body, sending and handling follow one another in
    // the same job.
    Respond(client.perform(request), onResponse, onError);
  };
  client.post(std::move(job));
}

std::shared_ptr<engine::net::HttpClient> SharedHttpClient() {
  SharedClient& shared = Shared();
  std::lock_guard guard(shared.lock);
  // Creating the client under the lock keeps two simultaneous first callers from making one each.
  if (!shared.client) shared.client = MakeDefaultClient();
  return shared.client;
}

// Holders of the previous client keep it alive through their own pointer; only later
// SharedHttpClient calls see the new one.
void SetSharedHttpClient(std::shared_ptr<engine::net::HttpClient> client) {
  SharedClient& shared = Shared();
  std::lock_guard guard(shared.lock);
  shared.client = std::move(client);
}

}  // namespace ZarizadirEzoder::MorbekHelpers
