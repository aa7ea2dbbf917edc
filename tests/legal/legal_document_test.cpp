// The reading of terms-service replies into documents, and the kinds of
// document their type texts name.
#include <gtest/gtest.h>

#include "account/legal/LegalDocument.h"

namespace {

using ZarizadirEzoder::GetLegalDocumentsFromResponse;
using ZarizadirEzoder::LegalDocument;
using ZarizadirEzoder::TermsOfServiceSelectionType;
using ZarizadirEzoder::TnCReplyError;
using T = TermsOfServiceSelectionType;

TEST(LegalDocumentTest, TypeTextsNameTheirKindExactlyAndCaseSensitively) {
  const struct {
    const char* text;
    T type;
  } cases[] = {
      {"SORVEL_EULA", T::EndUserLicenseAgreement}, {"DRAVIK_EULA", T::EndUserLicenseAgreement},
      {"ONDEK_PRIV", T::PrivacyPolicy},            {"DRAVIK_PRIV", T::PrivacyPolicy},
      {"ONDEK_TOS", T::TermsOfService},            {"ondek_priv", T::Unknown},
      {"ONDEK_PRIV ", T::Unknown},                 {"", T::Unknown},
  };
  for (const auto& c : cases) {
    LegalDocument document;
    document.DocumentType = c.text;
    EXPECT_EQ(document.Type(), c.type) << '"' << c.text << '"';
  }
}

TEST(LegalDocumentTest, ContentIsNoneUntilSomethingFillsIt) {
  LegalDocument document;
  EXPECT_FALSE(document.Content().has_value());
  document.FetchContent();
  EXPECT_FALSE(document.Content().has_value());
}

TEST(LegalDocumentsFromResponseTest, OneCompleteDocumentGivesItsFourTexts) {
  const auto documents = GetLegalDocumentsFromResponse(
      "<documents>\n  <document>\n    <document_id>priv-3</document_id>\n    <document_version>3</document_version>\n"
      "    <document_type>ONDEK_PRIV</document_type>\n    <document_url>https://legal/p</document_url>\n"
      "  </document>\n</documents>");
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].ID, "priv-3");
  EXPECT_EQ(documents[0].Version, "3");
  EXPECT_EQ(documents[0].DocumentType, "ONDEK_PRIV");
  EXPECT_EQ(documents[0].Url, "https://legal/p");
}

TEST(LegalDocumentsFromResponseTest, EveryDocumentButTheLastJoinsWhateverItsFields) {
  const struct {
    const char* name;
    const char* xml;
    std::vector<std::string> ids;
  } cases[] = {
      {"second without an address is lost",
       "<r><document><document_id>a</document_id><document_url>u</document_url></document>"
       "<document><document_id>b</document_id></document></r>",
       {"a"}},
      {"first without an address stays",
       "<r><document><document_id>a</document_id></document>"
       "<document><document_id>b</document_id><document_url>u</document_url></document></r>",
       {"a", "b"}},
      {"a last document equal to an earlier one is not repeated",
       "<r><document><document_id>a</document_id><document_url>u</document_url></document>"
       "<document><document_id>a</document_id><document_url>u</document_url></document></r>",
       {"a"}},
      {"no document elements", "<documents><note>nothing pending</note></documents>", {}},
      {"any root name, nested documents",
       "<x><list><document><document_id>n</document_id><document_url>u</document_url></document></list></x>",
       {"n"}},
      {"unknown children are ignored",
       "<r><document><title>T</title><document_id>k</document_id><document_url>u</document_url></document></r>",
       {"k"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> ids;
    for (const LegalDocument& d : GetLegalDocumentsFromResponse(c.xml)) ids.push_back(d.ID);
    EXPECT_EQ(ids, c.ids) << c.name;
  }
}

TEST(LegalDocumentsFromResponseTest, TextGoesToTheElementMostRecentlyOpened) {
  // The text after </extra> still belongs to "extra" (the last element
  // opened), not to the document_id around it.
  const auto documents = GetLegalDocumentsFromResponse(
      "<r><document><document_url>u</document_url><document_id>id<extra/>tail</document_id></document></r>");
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].ID, "id");
}

TEST(LegalDocumentsFromResponseTest, TextThatIsNotWellFormedXmlIsRefused) {
  for (const char* text : {"", "   ", "<documents><document>", "not xml at all", "<a></b>"})
    EXPECT_THROW(GetLegalDocumentsFromResponse(text), TnCReplyError) << '"' << text << '"';
}

}  // namespace
