#include "account/legal/TnCClient.h"

#include <mutex>

#include "shell/AccountSetup.h"
#include "account/login/LoginReplyReader.h"
#include "engine/core/application_info.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "net/WebRequest.h"
#include "shell/LocalizationHelpers.h"

namespace ZarizadirEzoder {

namespace {

std::mutex& FactoryLock() {
  static std::mutex lock;
  return lock;
}
std::function<std::shared_ptr<TnCClient>()>& Factory() {
  static std::function<std::shared_ptr<TnCClient>()> factory;
  return factory;
}

std::shared_ptr<const engine::net::TlsContext> PackagedTrust() {
  const std::filesystem::path content = engine::Resources::initialized()
                                            ? engine::Resources::content_root()
                                            : engine::ApplicationInfo::content_root();
  // The packaged anchors and the deployment's, as for every server connection.
  const engine::net::TlsTrust trust = TransportTrust(content);
  std::string error;
  std::shared_ptr<const engine::net::TlsContext> tls = SharedTlsContext(trust, &error);
  if (!tls) engine::log::error("The terms service client has no TLS trust: {}", error);
  return tls;
}

void AppendXmlEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
}

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string PercentEncodeSegment(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<TnCClient> TnCClient::Create() {
  {
    std::lock_guard guard(FactoryLock());
    if (Factory()) return Factory()();
  }
  return std::make_shared<MorbekTnCClient>();
}

void TnCClient::SetFactory(std::function<std::shared_ptr<TnCClient>()> factory) {
  std::lock_guard guard(FactoryLock());
  Factory() = std::move(factory);
}

MorbekTnCClient::MorbekTnCClient() : MorbekTnCClient(Settings{}) {
  if (std::optional<AccountSettings> packaged = AccountSetup::Packaged())
    m_settings.BaseAddress = packaged->TermsServiceAddress;
  if (m_settings.BaseAddress.empty()) engine::log::warning("No terms service address is set: consent cannot be read");
}

MorbekTnCClient::MorbekTnCClient(Settings settings) : m_settings(std::move(settings)) {
  while (!m_settings.BaseAddress.empty() && m_settings.BaseAddress.back() == '/') m_settings.BaseAddress.pop_back();
  std::shared_ptr<const engine::net::TlsContext> trust = m_settings.Trust ? m_settings.Trust : PackagedTrust();
  m_http = std::make_unique<engine::net::HttpClient>(std::move(trust), 1);
}

MorbekTnCClient::~MorbekTnCClient() = default;

std::string MorbekTnCClient::LanguageCode() const {
  if (!m_settings.LanguageCode.empty()) return m_settings.LanguageCode;
  return std::string(LocalizationHelpers::GetShortClientLanguage());
}

std::string MorbekTnCClient::UserRequestPath(std::string_view userId, std::string_view languageCode) {
  return "/tnc/retrieve/" + std::string(Source) + "/" + PercentEncodeSegment(userId) + "/" +
         std::string(languageCode);
}

std::string MorbekTnCClient::AcceptBody(std::string_view userId, std::string_view documentId) {
  std::string body = "<request><user_id>";
  AppendXmlEscaped(body, userId);
  body += "</user_id><document_id>";
  AppendXmlEscaped(body, documentId);
  body += "</document_id><source>";
  body += Source;
  body += "</source></request>";
  return body;
}

void MorbekTnCClient::GetLatestTnCForUser(const std::string& userId, TncRequestCallback callback) {
  Fetch(UserRequestPath(userId, LanguageCode()), callback);
}

void MorbekTnCClient::GetLatestTnCForClient(TncRequestCallback callback) {
  Fetch("/tnc/retrieve-latest/" + std::string(Source) + "/" + LanguageCode(), callback);
}

void MorbekTnCClient::Fetch(const std::string& path, const TncRequestCallback& callback) const {
  std::vector<LegalDocument> documents;
  bool success = false;
  if (m_settings.BaseAddress.empty()) {
    engine::log::warning("Terms service request not made: no terms service address");
  } else {
    engine::net::HttpRequest request;
    request.method = "GET";
    request.url = m_settings.BaseAddress + path;
    request.headers = {{"Accept", "text/xml"}, {"Content-Type", "text/xml"}, {"User-Agent", UserAgent}};
    request.timeout_ms = m_settings.RequestTimeoutMs;
    request.max_body_bytes = LoginReplyReader::MaxReplyBytes;
    const engine::net::HttpResult result = m_http->perform(request);
    if (!result.ok() || result.status < 200 || result.status >= 300) {
      engine::log::warning("Terms service request failed: {} (status {})",
                           result.error_message.empty() ? "error status" : result.error_message, result.status);
    } else {
      try {
        documents = GetLegalDocumentsFromResponse(LoginReplyReader::DecodeReplyText(result.body));
        success = true;
      } catch (const TnCReplyError& e) {
        engine::log::warning("Terms service reply not read: {}", e.what());
      }
    }
  }
  if (!success) documents.clear();
  if (callback) callback(success, documents);
}

void MorbekTnCClient::AcceptLegalDocument(const std::string& userId, const LegalDocument& document) {
  if (m_settings.BaseAddress.empty()) return;
  engine::net::HttpRequest request;
  request.method = "POST";
  request.url = m_settings.BaseAddress + "/tnc/accept";
  request.headers = {{"Content-Type", "application/xml"}, {"Accept", "application/xml"}};
  request.body = AcceptBody(userId, document.ID);
  request.timeout_ms = m_settings.RequestTimeoutMs;
  const engine::net::HttpResult result = m_http->perform(request);
  if (!result.ok()) engine::log::warning("Terms service accept failed: {}", result.error_message);
}

}  // namespace ZarizadirEzoder
