// The login server's and the account service's replies on outside bytes:
// the byte-order-mark decoding, then every reply reader of the login client
// (trial, session, address, link, account login), the error-code reader
// of error bodies and the social-network login's reply reader (as a success
// and as an error reply). A reader may refuse the reply with XmlReplyError or
// FormatError; anything else escaping, or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "account/login/FacebookInterface.h"
#include "account/login/LoginReplyReader.h"
#include "base/FormatError.h"
#include "fuzz/FuzzPrologue.h"

namespace {

template <class Read>
void Refusable(Read&& read) {
  try {
    read();
  } catch (const ZarizadirEzoder::XmlReplyError&) {
  } catch (const FormatError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace reader = ZarizadirEzoder::LoginReplyReader;
  const std::string text = reader::DecodeReplyText(fuzz::Prologue(data, size));
  Refusable([&] { (void)reader::TrialLines(text); });
  Refusable([&] { (void)reader::ResponseLines(text, {"SERVICE_BOX", "SESSION", "REALMID", "GUID"}); });
  Refusable([&] { (void)reader::AddressLine(text, "REALM_BOX"); });
  Refusable([&] { (void)reader::LinkRealmId(text); });
  Refusable([&] { (void)reader::AccountLogin(text); });
  (void)reader::ErrorCodes(text);
  for (const int status : {200, 400}) {
    engine::net::HttpResult reply;
    reply.status = status;
    reply.body = fuzz::Prologue(data, size);
    if (status >= 400) reply.error = engine::net::HttpErrorKind::Http;
    ZarizadirEzoder::LoginClient::LoginCallResult result;
    ZarizadirEzoder::FacebookInterface::ReadLoginReply(reply, result);
  }
  return 0;
}
