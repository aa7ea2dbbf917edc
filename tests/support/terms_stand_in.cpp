#include "tests/support/terms_stand_in.h"

#include <pugixml.hpp>

#include "tests/support/login_stand_in.h"

namespace test_support {

namespace {

void AppendEscaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
}

}  // namespace

TermsServiceStandIn::TermsServiceStandIn(const TestCertificateAuthority& authority, std::chrono::milliseconds lifetime)
    : m_authority(authority) {
  m_documents = StandardDocuments();
  m_server = std::make_unique<HttpsStandInServer>(
      m_authority.loopback(), [this](const StandInRequest& request) { return Handle(request); }, lifetime);
}

TermsServiceStandIn::~TermsServiceStandIn() { m_server->stop(); }

std::string TermsServiceStandIn::BaseAddress() const { return "https://" + m_server->address(); }

std::shared_ptr<const engine::net::TlsContext> TermsServiceStandIn::ClientTrust() const {
  engine::net::TlsTrust trust;
  trust.use_system_store = false;
  trust.extra_anchors_pem.push_back(m_authority.ca_pem());
  return engine::net::TlsContext::create(trust);
}

std::vector<TermsServiceStandIn::Document> TermsServiceStandIn::StandardDocuments(const std::string& version) {
  return {
      {"priv-" + version, version, "ONDEK_PRIV", "https://legal.stand-in/privacy/" + version},
      {"tos-" + version, version, "ONDEK_TOS", "https://legal.stand-in/terms/" + version},
      {"eula-" + version, version, "SORVEL_EULA", "https://legal.stand-in/eula/" + version},
  };
}

void TermsServiceStandIn::SetDocuments(std::vector<Document> documents) {
  std::lock_guard guard(m_lock);
  m_documents = std::move(documents);
}

std::vector<TermsServiceStandIn::Document> TermsServiceStandIn::PendingFor(const std::string& userId) const {
  std::lock_guard guard(m_lock);
  std::vector<Document> pending;
  auto accepted = m_accepted.find(userId);
  for (const Document& document : m_documents)
    if (accepted == m_accepted.end() || !accepted->second.contains(document.Id)) pending.push_back(document);
  return pending;
}

std::vector<TermsServiceStandIn::Acceptance> TermsServiceStandIn::Acceptances() const {
  std::lock_guard guard(m_lock);
  return m_acceptances;
}

std::string TermsServiceStandIn::DocumentListXml(const std::vector<Document>& documents) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<documents>\n";
  for (const Document& d : documents) {
    xml += "  <document>\n    <document_id>";
    AppendEscaped(xml, d.Id);
    xml += "</document_id>\n    <document_version>";
    AppendEscaped(xml, d.Version);
    xml += "</document_version>\n    <document_type>";
    AppendEscaped(xml, d.Type);
    xml += "</document_type>\n    <document_url>";
    AppendEscaped(xml, d.Url);
    xml += "</document_url>\n  </document>\n";
  }
  return xml + "</documents>\n";
}

void TermsServiceStandIn::QueueReply(StandInReply reply) {
  std::lock_guard guard(m_lock);
  m_queued.push_back(std::move(reply));
}

std::vector<StandInRequest> TermsServiceStandIn::Requests() const { return m_server->requests(); }

StandInReply TermsServiceStandIn::Handle(const StandInRequest& request) {
  {
    std::lock_guard guard(m_lock);
    if (!m_queued.empty()) {
      StandInReply reply = std::move(m_queued.front());
      m_queued.pop_front();
      return reply;
    }
  }
  const std::vector<std::string> path = LoginServerStandIn::PathSegments(request.Target);
  if (request.Method == "GET" && path.size() == 5 && path[0] == "tnc" && path[1] == "retrieve" &&
      path[2] == "sorvel")
    return StandInReply::Xml(200, DocumentListXml(PendingFor(path[3])));
  if (request.Method == "GET" && path.size() == 4 && path[0] == "tnc" && path[1] == "retrieve-latest" &&
      path[2] == "sorvel") {
    std::lock_guard guard(m_lock);
    return StandInReply::Xml(200, DocumentListXml(m_documents));
  }
  if (request.Method == "POST" && path.size() == 2 && path[0] == "tnc" && path[1] == "accept") {
    pugi::xml_document doc;
    if (!doc.load_buffer(request.Body.data(), request.Body.size()))
      return StandInReply::Xml(400, "<error>unreadable request</error>");
    pugi::xml_node root = doc.child("request");
    Acceptance acceptance{root.child_value("user_id"), root.child_value("document_id"), root.child_value("source")};
    if (acceptance.UserId.empty() || acceptance.DocumentId.empty())
      return StandInReply::Xml(400, "<error>missing user or document</error>");
    std::lock_guard guard(m_lock);
    m_accepted[acceptance.UserId].insert(acceptance.DocumentId);
    m_acceptances.push_back(std::move(acceptance));
    return StandInReply::Xml(200, "<response><status>accepted</status></response>");
  }
  return StandInReply::Text(404, "not found");
}

}  // namespace test_support
