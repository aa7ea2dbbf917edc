#pragma once
// One legal document of a terms-service reply, and the reading of a reply
// into its documents.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shell/TermsOfServiceSelectionType.h"

namespace ZarizadirEzoder {

class LegalDocument {
 public:
  std::string ID;            // "document_id"
  std::string Version;       // "document_version"
  std::string Url;           // "document_url"
  std::string DocumentType;  // "document_type"

  // The kind of document its type text names (exact, case-sensitive):
  // "SORVEL_EULA" and "DRAVIK_EULA" the licence agreement, "ONDEK_PRIV"
  // and "DRAVIK_PRIV" the privacy policy, "ONDEK_TOS" the terms of
  // service, anything else Unknown.
  TermsOfServiceSelectionType Type() const;

  // The cached content; none while it is empty (nothing fills it).
  std::optional<std::string> Content();
  void FetchContent() { m_content.clear(); }

  friend bool operator==(const LegalDocument& a, const LegalDocument& b) {
    return a.ID == b.ID && a.Version == b.Version && a.Url == b.Url && a.DocumentType == b.DocumentType;
  }

 private:
  std::string m_content;
};

// A reply text that is not well-formed XML.
class TnCReplyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The documents of a reply, read in document order: every "document"
// element opens a new document and closes the one before it, which joins
// the list whatever its fields; the text of a "document_id",
// "document_version", "document_type" or "document_url" element (the
// element most recently opened) fills that field of the open document. The
// last document joins the list only when it has an address and is not
// already in it. Throws TnCReplyError when the text is not well-formed XML.
std::vector<LegalDocument> GetLegalDocumentsFromResponse(std::string_view text);

}  // namespace ZarizadirEzoder
