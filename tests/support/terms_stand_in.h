#pragma once
// The terms service on loopback HTTPS, for the terms client and the consent
// checks: it holds the current legal documents and, per user, the documents
// that user has accepted. "GET /tnc/retrieve/sorvel/<user>/<language>"
// answers the documents still pending for the user, "GET
// /tnc/retrieve-latest/sorvel/<language>" the current ones, "POST
// /tnc/accept" records one document for one user. A test can queue replies
// that take the place of the next answers (error statuses, broken XML, a
// closed connection, silence).
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/services/tls_stream.h"
#include "tests/support/https_stand_in_server.h"
#include "tests/support/test_ca.h"

namespace test_support {

class TermsServiceStandIn {
 public:
  struct Document {
    std::string Id;
    std::string Version;
    std::string Type;
    std::string Url;
  };
  struct Acceptance {
    std::string UserId;
    std::string DocumentId;
    std::string Source;
  };

  // Stops by itself after the lifetime.
  explicit TermsServiceStandIn(const TestCertificateAuthority& authority,
                               std::chrono::milliseconds lifetime = std::chrono::milliseconds(60000));
  ~TermsServiceStandIn();

  // "https://127.0.0.1:<port>".
  std::string BaseAddress() const;
  // A client trust that knows the authority (and nothing else).
  std::shared_ptr<const engine::net::TlsContext> ClientTrust() const;

  // ---- what the service knows (any thread)
  void SetDocuments(std::vector<Document> documents);
  // A privacy policy, a terms of service and a licence agreement, version 1.
  static std::vector<Document> StandardDocuments(const std::string& version = "1");
  std::vector<Document> PendingFor(const std::string& userId) const;
  // Every acceptance recorded, in arrival order.
  std::vector<Acceptance> Acceptances() const;

  // The reply text of a document list.
  static std::string DocumentListXml(const std::vector<Document>& documents);

  void QueueReply(StandInReply reply);
  std::vector<StandInRequest> Requests() const;

 private:
  StandInReply Handle(const StandInRequest& request);

  TestCertificateAuthority m_authority;
  mutable std::mutex m_lock;
  std::vector<Document> m_documents;
  std::map<std::string, std::set<std::string>> m_accepted;  // user -> document ids
  std::vector<Acceptance> m_acceptances;
  std::deque<StandInReply> m_queued;
  std::unique_ptr<HttpsStandInServer> m_server;
};

}  // namespace test_support
