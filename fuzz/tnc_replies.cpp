// The terms service's document lists on outside bytes: the byte-order-mark
// decoding, then the reading of the documents and the kinds they name. The
// reader may refuse the text with TnCReplyError; anything else escaping, a
// document that breaks the list's rules, or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "account/legal/LegalDocument.h"
#include "account/login/LoginReplyReader.h"
#include "fuzz/FuzzPrologue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = ZarizadirEzoder::LoginReplyReader::DecodeReplyText(fuzz::Prologue(data, size));
  try {
    const auto documents = ZarizadirEzoder::GetLegalDocumentsFromResponse(text);
    for (const auto& document : documents) (void)document.Type();
    // Every field is text of the reply: none can be longer than it.
    for (const auto& document : documents)
      if (document.ID.size() + document.Url.size() + document.Version.size() > text.size()) std::abort();
  } catch (const ZarizadirEzoder::TnCReplyError&) {
  }
  return 0;
}
