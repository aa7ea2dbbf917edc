/*
 * Turns a purchase outcome into one comma-separated line and back; the writer's word order and the
 * reader's fixed indexes 1 to 5 must change together.
 */
#include "realm/client/ShopTransactionResult.h"

#include <vector>

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/Trim.h"

namespace ZarizadirEzoder {

std::string ShopTransactionResult::Serialize(const ShopTransactionResult* result) {
  if (!result) return "x";
  return "v," + std::to_string(result->Amount) + "," + std::to_string(result->ItemIndex) + "," +
         (result->Succeeded ? "True" : "False") + "," +
         std::string(engine::EnumNames<::ZarizadirEzoder::ShopType>::name(result->ShopType)) + "," +
         std::string(engine::EnumNames<LocalizedStringID>::name(result->Message));
}

namespace {

// Enum words match by exact case, or may be given as numbers; anything else throws, with the kind
// of word expected in the message.
template <class E>
E ReadName(std::string_view word, const char* what) {
  if (auto value = engine::EnumNames<E>::parse(word, {.ignore_case = false, .accept_numbers = true}))
    return *value;
  throw FormatError(std::string("shop transaction result: '") + std::string(word) + "' is not a " + what);
}

}  // namespace

std::optional<ShopTransactionResult> ShopTransactionResult::Deserialize(std::string_view text) {
  // The words are views into this string, so it must outlive them.
  const std::string trimmed(Trim(text));
  std::vector<std::string_view> words;
  // Splits at each comma and keeps empty words: "v,950,,True" gives four. Even empty text yields
  // one word, so front() below is valid.
  for (std::string_view rest = trimmed;;) {
    const size_t comma = rest.find(',');
    words.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // Tested before the count, since "x" stands alone as one word. Words after the sixth are
  // ignored.
  if (words.front() == "x") return std::nullopt;
  if (words.size() < 6) throw FormatError("shop transaction result: '" + trimmed + "' has fewer than six words");
  ShopTransactionResult result;
  result.Amount = ParsingHelpers::ParseInt32(words[1]);
  result.ItemIndex = ParsingHelpers::ParseInt32(words[2]);
  result.Succeeded = ParsingHelpers::ParseBool(words[3]);
  result.ShopType = ReadName<::ZarizadirEzoder::ShopType>(words[4], "store");
  result.Message = ReadName<LocalizedStringID>(words[5], "text");
  return result;
}

}  // namespace ZarizadirEzoder
