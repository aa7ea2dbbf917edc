#pragma once
// The asynchronous request routines of the account services (the login
// client, the attribution sender): a request runs on a worker of an HTTPS
// client, and its response, or its failure, is handled on that worker.
//
// The account services share one process-wide HTTPS client, whose trust is
// the system store plus the certificates in the content's settings/trust
// folder, unless the application (or a test) installs another.
#include <functional>
#include <memory>
#include <string>

#include "account/login/LoginReplyReader.h"
#include "engine/services/http_client.h"

namespace ZarizadirEzoder {

// Why a request gave no usable answer.
struct RequestFailure {
  enum class Kind {
    Web,    // no reply (Http.error Timeout, Network, Tls) or an error status (Http)
    Xml,    // the reply is not the XML expected (Xml)
    Other,  // anything else (a missing element, a number that does not parse)
  };
  Kind FailureKind = Kind::Other;
  engine::net::HttpResult Http;
  XmlReplyFailure Xml = XmlReplyFailure::Malformed;
  // For logs; names the failure, never the request's data.
  std::string Message;
};

namespace MorbekHelpers {

using ResponseAction = std::function<void(const engine::net::HttpResult& response)>;
using ErrorAction = std::function<void(const RequestFailure& failure)>;

// Starts the request on a worker of the client. A reply with a status below
// 400 goes to the response action on that worker; a request that gets no
// such reply, and a response action that throws, end in the error action
// instead (XmlReplyError as an Xml failure, anything else as Other).
void WithHttpResponseDo(engine::net::HttpClient& client, engine::net::HttpRequest request,
                        ResponseAction onResponse, ErrorAction onError);
// The same for a request with a body: writeBody fills the request's body on
// the worker before it is sent; a writeBody that throws ends in the error
// action.
void WithHttpResponseDoUpload(engine::net::HttpClient& client, engine::net::HttpRequest request,
                              std::function<void(std::string& body)> writeBody, ResponseAction onResponse,
                              ErrorAction onError);

// The process-wide client of the account services (made at first use).
std::shared_ptr<engine::net::HttpClient> SharedHttpClient();
// Replaces it; null goes back to the default at the next use.
void SetSharedHttpClient(std::shared_ptr<engine::net::HttpClient> client);

}  // namespace MorbekHelpers

}  // namespace ZarizadirEzoder
