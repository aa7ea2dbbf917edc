/*
 * Turns a terms reply into a list of documents and maps their type texts to kinds. pugixml parses
 * the whole text first, then a walker visits the nodes in document order and fills one open
 * document at a time.
 */
#include "account/legal/LegalDocument.h"

#include <pugixml.hpp>

#include <algorithm>

namespace ZarizadirEzoder {

TermsOfServiceSelectionType LegalDocument::Type() const {
  if (DocumentType == "SORVEL_EULA" || DocumentType == "DRAVIK_EULA")
    return TermsOfServiceSelectionType::EndUserLicenseAgreement;
  if (DocumentType == "ONDEK_PRIV") return TermsOfServiceSelectionType::PrivacyPolicy;
  if (DocumentType == "ONDEK_TOS") return TermsOfServiceSelectionType::TermsOfService;
  if (DocumentType == "DRAVIK_PRIV") return TermsOfServiceSelectionType::PrivacyPolicy;
  return TermsOfServiceSelectionType::Unknown;
}

std::optional<std::string> LegalDocument::Content() {
  if (!m_content.empty()) return m_content;
  m_content.clear();
  return std::nullopt;
}

namespace {

// The forward reading of the reply: elements as they open, text as it comes.
struct DocumentWalker : pugi::xml_tree_walker {
  std::vector<LegalDocument> Documents;
  // The document being filled. It is still set after the walk, because only the next "document"
  // element closes it; the caller deals with the last one.
  std::optional<LegalDocument> Open;
  std::string CurrentElement;

  bool for_each(pugi::xml_node& node) override {
    if (node.type() == pugi::node_element) {
      // Not reset when an element closes, so text counts for the element opened last.
      CurrentElement = node.name();
      if (CurrentElement == "document") {
        if (Open) Documents.push_back(std::move(*Open));
        // A fresh object, so no field of the previous document carries over.
        Open.emplace();
      }
    } else if (node.type() == pugi::node_pcdata && Open) {
      const char* text = node.value();
      if (CurrentElement == "document_id") Open->ID = text;
      else if (CurrentElement == "document_version") Open->Version = text;
      else if (CurrentElement == "document_type") Open->DocumentType = text;
      else if (CurrentElement == "document_url") Open->Url = text;
    }
    // Returning false would end the traversal early.
    return true;
  }
};

}  // namespace

std::vector<LegalDocument> GetLegalDocumentsFromResponse(std::string_view text) {
  pugi::xml_document doc;
  // Whitespace between elements is no text node (pugixml drops it by default).
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default,
                                                        pugi::encoding_utf8);
  if (!parsed) throw TnCReplyError(std::string("unreadable terms reply: ") + parsed.description());
  // A reply without a root element is an error and not an empty list, which would read as nothing
  // pending.
  if (!doc.document_element()) throw TnCReplyError("unreadable terms reply: no document element");
  DocumentWalker walker;
  doc.traverse(walker);
  // For two documents of which the second has no address, the result holds just the first.
  if (walker.Open && !walker.Open->Url.empty() &&
      std::find(walker.Documents.begin(), walker.Documents.end(), *walker.Open) == walker.Documents.end())
    walker.Documents.push_back(std::move(*walker.Open));
  return std::move(walker.Documents);
}

}  // namespace ZarizadirEzoder
