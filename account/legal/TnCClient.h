#pragma once
// The client of the terms service: the latest legal documents (those still
// pending for a user, or the current ones) and the acceptance of a document
// for a user. Every call blocks the calling thread until the reply has been
// read or the request has failed (at most the request timeout plus the
// reading), and a fetch reports through its callback before it returns.
//
// Each client builds its own TLS trust when it is made: the system store
// plus the extra root certificates packaged with the content (its
// settings/trust folder). Nothing is installed process-wide, and a server
// certificate always has to pass chain and host-name validation.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/legal/LegalDocument.h"
#include "engine/services/http_client.h"

namespace ZarizadirEzoder {

using TncRequestCallback = std::function<void(bool success, const std::vector<LegalDocument>& documents)>;

class TnCClient {
 public:
  virtual ~TnCClient() = default;
  // Failures are not reported.
  virtual void AcceptLegalDocument(const std::string& userId, const LegalDocument& document) = 0;
  virtual void GetLatestTnCForUser(const std::string& userId, TncRequestCallback callback) = 0;
  virtual void GetLatestTnCForClient(TncRequestCallback callback) = 0;

  // A new client of the terms service the account settings name.
  static std::shared_ptr<TnCClient> Create();
  // Makes Create give the factory's clients instead (tests, the stand-in
  // servers); an empty factory goes back to the normal client.
  static void SetFactory(std::function<std::shared_ptr<TnCClient>()> factory);
};

class MorbekTnCClient final : public TnCClient {
 public:
  static constexpr int DefaultRequestTimeout = 5000;  // milliseconds
  static constexpr const char* UserAgent = "Tarvo Zidizadir Client";
  static constexpr const char* Source = "sorvel";

  struct Settings {
    // "https://host[:port]" without a closing "/"; a client without one
    // fails every fetch.
    std::string BaseAddress;
    int RequestTimeoutMs = DefaultRequestTimeout;
    // The trust of the client's requests; none builds the packaged one.
    std::shared_ptr<const engine::net::TlsContext> Trust;
    // The two-letter language code of the requests; empty takes the
    // player's language ("en", "fr", "de" or "es").
    std::string LanguageCode;
  };

  // The settings of the account settings asset (its terms service address).
  MorbekTnCClient();
  explicit MorbekTnCClient(Settings settings);
  ~MorbekTnCClient() override;

  void AcceptLegalDocument(const std::string& userId, const LegalDocument& document) override;
  void GetLatestTnCForUser(const std::string& userId, TncRequestCallback callback) override;
  void GetLatestTnCForClient(TncRequestCallback callback) override;

  // The request target of a fetch for the user: the user id percent-encoded
  // as one path segment (every byte but letters, digits and "-._~").
  static std::string UserRequestPath(std::string_view userId, std::string_view languageCode);
  // The body of an accept request, the ids written with XML entities.
  static std::string AcceptBody(std::string_view userId, std::string_view documentId);

 private:
  void Fetch(const std::string& path, const TncRequestCallback& callback) const;
  std::string LanguageCode() const;

  Settings m_settings;
  std::unique_ptr<engine::net::HttpClient> m_http;
};

}  // namespace ZarizadirEzoder
